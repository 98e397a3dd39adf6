# Server reachability: the routines with a fake echo, and the Linux backend for real inside
# network namespaces the test makes itself.
vudizoda_add_test(test_ping SOURCES ping_test.cpp LIBS vudizoda_checks)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_package(Threads REQUIRED)
  vudizoda_add_test(test_ping_linux SOURCES ping_linux_test.cpp LIBS vudizoda_checks Threads::Threads)
endif()
