# The main build's side of the fuzz targets: configure and build this folder with clang as an
# external project, and let the main ctest run the tests it defines.
find_program(VUDIZODA_CLANG_CXX NAMES clang++ clang++-16 clang++-15 clang++-14)
find_program(VUDIZODA_CLANG_C NAMES clang clang-16 clang-15 clang-14)
if(NOT VUDIZODA_CLANG_CXX OR NOT VUDIZODA_CLANG_C OR CMAKE_CROSSCOMPILING)
  message(STATUS "Fuzz targets: no clang here, skipped (scripts/install-deps installs it)")
  return()
endif()

include(ExternalProject)
set(fuzz_build ${CMAKE_CURRENT_BINARY_DIR}/build)
set(fuzz_args
  -DCMAKE_C_COMPILER=${VUDIZODA_CLANG_C}
  -DCMAKE_CXX_COMPILER=${VUDIZODA_CLANG_CXX}
  -DCMAKE_BUILD_TYPE=Debug
  "-DCMAKE_PREFIX_PATH=${CMAKE_PREFIX_PATH}")
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(APPEND fuzz_args -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
ExternalProject_Add(vudizoda_fuzz
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}
  BINARY_DIR ${fuzz_build}
  CMAKE_ARGS ${fuzz_args}
  BUILD_ALWAYS ON  # its own build tool decides what is out of date
  INSTALL_COMMAND "")

# ctest reads the fuzz build's tests once it exists.
set(include_file ${CMAKE_CURRENT_BINARY_DIR}/fuzz_tests.cmake)
file(WRITE ${include_file}
  "if(EXISTS \"${fuzz_build}/CTestTestfile.cmake\")\n"
  "  include(\"${fuzz_build}/CTestTestfile.cmake\")\n"
  "endif()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
