# Server reachability: the routines with a fake echo, and the Linux backend for real inside
# network namespaces the test makes itself.
vudizoda_add_test(test_ping SOURCES ping_test.cpp LIBS vudizoda_checks)
if(WIN32)
  # Loopback only; skipped with a reason where the system refuses ICMP to this user.
  vudizoda_add_test(test_ping_windows SOURCES ping_windows_test.cpp LIBS vudizoda_checks)
  # The servers beside Text3's: TCP and names on loopback, the listener on Winsock.
  vudizoda_add_test(test_net_probe SOURCES net_probe_test.cpp LIBS vudizoda_checks ws2_32)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_package(Threads REQUIRED)
  vudizoda_add_test(test_ping_linux SOURCES ping_linux_test.cpp LIBS vudizoda_checks Threads::Threads)
  # The servers beside Text3's: TCP and names on loopback.
  vudizoda_add_test(test_net_probe SOURCES net_probe_test.cpp LIBS vudizoda_checks Threads::Threads)
endif()
