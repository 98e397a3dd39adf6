# Graphics adapter check: shared entry text, and one backend per platform.
target_sources(vudizoda_checks PRIVATE graphics.cpp)
if(WIN32)
  target_sources(vudizoda_checks PRIVATE graphics_windows.cpp wmi_windows.cpp)
  target_link_libraries(vudizoda_checks PRIVATE ole32 oleaut32 wbemuuid)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_package(PkgConfig REQUIRED)
  # GLOBAL: the static library hands libpci on to executables in other folders.
  pkg_check_modules(LIBPCI REQUIRED IMPORTED_TARGET GLOBAL libpci)
  target_sources(vudizoda_checks PRIVATE graphics_linux.cpp)
  target_link_libraries(vudizoda_checks PRIVATE PkgConfig::LIBPCI)
endif()
