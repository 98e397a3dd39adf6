# Graphics adapter check: entry text, and the Linux backend against small sysfs trees.
if(WIN32)
  vudizoda_add_test(test_graphics_windows SOURCES graphics_windows_test.cpp LIBS vudizoda_checks)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  vudizoda_add_test(test_graphics SOURCES graphics_test.cpp LIBS vudizoda_checks)
endif()
