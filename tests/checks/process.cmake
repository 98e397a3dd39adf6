# Watched process check: the flag rules and the /proc table on small fixture trees, and the
# window ping on an X server of the test's own with two small window programs. On Windows the
# WMI table and IsHungAppWindow with two small helper programs.
if(WIN32)
  # Distinctive names: the check finds these programs by name among all processes. The test
  # starts them from its own folder.
  add_executable(vdz_wait_helper windows_wait_helper.cpp)
  add_executable(vdz_hung_window windows_hung_window.cpp)
  if(MINGW)
    target_link_options(vdz_hung_window PRIVATE -municode)
  endif()
  target_link_libraries(vdz_hung_window PRIVATE user32)
  vudizoda_add_test(test_process_windows SOURCES process_windows_test.cpp LIBS vudizoda_checks)
  add_dependencies(test_process_windows vdz_wait_helper vdz_hung_window)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  vudizoda_add_test(test_process_check SOURCES process_check_test.cpp LIBS vudizoda_checks)
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND VUDIZODA_QT_TESTS)
  # Distinctive names: the check finds these programs by name among all processes.
  add_executable(vdz_answering_qt_window answering_qt_window.cpp)
  target_link_libraries(vdz_answering_qt_window PRIVATE Qt6::Widgets)
  add_executable(vdz_hung_x_client hung_x_client.cpp)
  target_link_libraries(vdz_hung_x_client PRIVATE PkgConfig::xcb)

  vudizoda_add_test(test_process_window_ping SOURCES process_window_ping_test.cpp
    LIBS vudizoda_checks PkgConfig::xcb)
  add_dependencies(test_process_window_ping vdz_answering_qt_window vdz_hung_x_client)
  target_compile_definitions(test_process_window_ping PRIVATE
    PROCESS_TEST_QT_WINDOW="$<TARGET_FILE:vdz_answering_qt_window>"
    PROCESS_TEST_X_CLIENT="$<TARGET_FILE:vdz_hung_x_client>")
endif()
