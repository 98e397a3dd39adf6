# Server reachability: shared routines and the ICMP echo backend of the platform.
target_sources(vudizoda_checks PRIVATE ping.cpp)
if(WIN32)
  target_sources(vudizoda_checks PRIVATE ping_windows.cpp)
else()
  target_sources(vudizoda_checks PRIVATE ping_linux.cpp)
endif()
