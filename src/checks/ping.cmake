# Server reachability: shared routines and the ICMP echo backend of the platform.
target_sources(vudizoda_checks PRIVATE ping.cpp net_probe.cpp)
if(WIN32)
  target_sources(vudizoda_checks PRIVATE ping_windows.cpp net_probe_windows.cpp)
  target_link_libraries(vudizoda_checks PRIVATE iphlpapi ws2_32)
else()
  target_sources(vudizoda_checks PRIVATE ping_linux.cpp net_probe_posix.cpp)
endif()
