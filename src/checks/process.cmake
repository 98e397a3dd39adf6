# Watched process check: the shared flag rules, and one backend per platform (a process
# table and a window prober).
target_sources(vudizoda_checks PRIVATE process_check.cpp)
if(WIN32)
  # WMI's query code comes with the graphics backend.
  target_sources(vudizoda_checks PRIVATE process_windows.cpp)
  target_link_libraries(vudizoda_checks PRIVATE ole32 oleaut32 wbemuuid user32)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_package(PkgConfig REQUIRED)
  # GLOBAL: the static library hands libxcb on to executables in other folders, and the
  # tests' X client helper links it too.
  pkg_check_modules(xcb REQUIRED IMPORTED_TARGET GLOBAL xcb)
  target_sources(vudizoda_checks PRIVATE process_linux.cpp window_ping_xcb.cpp)
  target_link_libraries(vudizoda_checks PRIVATE PkgConfig::xcb)
endif()
