# Makes <OUT>/ and <OUT>.zip: vudizoda.exe with everything it needs beside it, a short
# read-me and the licence notices of what it ships; nothing else.
# Run in script mode (cmake -P) by the windows_zip target with:
#   EXE       the built vudizoda.exe
#   QT_DLLS   Qt6Core/Gui/Widgets.dll (a ;-list)
#   PLATFORM  platforms/qwindows.dll      STYLE  styles/qwindowsvistastyle.dll
#   CXX       the MinGW compiler, which knows where its runtime DLLs are
#   STRIP     the MinGW strip
#   OUT       the folder to make, named like the zip
#   DIST      dist/windows: the read-me and the licence notices of what the zip ships
#   VERSION   the program's version        QT_VERSION  Qt's
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${OUT}" "${OUT}.zip")
file(MAKE_DIRECTORY "${OUT}/platforms" "${OUT}/styles")
file(COPY "${EXE}" ${QT_DLLS} DESTINATION "${OUT}")
file(COPY "${PLATFORM}" DESTINATION "${OUT}/platforms")
file(COPY "${STYLE}" DESTINATION "${OUT}/styles")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CXX}" -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "the MinGW runtime ${dll} is not where ${CXX} says: ${path}")
  endif()
  file(COPY "${path}" DESTINATION "${OUT}")
endforeach()

set(QT_VERSION "${QT_VERSION}")
configure_file("${DIST}/README.txt.in" "${OUT}/README.txt" @ONLY)
configure_file("${DIST}/licenses/README.txt.in" "${OUT}/licenses/README.txt" @ONLY)
file(GLOB notices "${DIST}/licenses/*.txt")
file(COPY ${notices} DESTINATION "${OUT}/licenses")

file(GLOB_RECURSE binaries "${OUT}/*.exe" "${OUT}/*.dll")
execute_process(COMMAND "${STRIP}" --strip-unneeded ${binaries} COMMAND_ERROR_IS_FATAL ANY)

get_filename_component(parent "${OUT}" DIRECTORY)
get_filename_component(name "${OUT}" NAME)
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${OUT}.zip" --format=zip "${name}"
  WORKING_DIRECTORY "${parent}" COMMAND_ERROR_IS_FATAL ANY)
