# Watched process check: the flag rules and the /proc table on small fixture trees, and the
# window ping on an X server of the test's own with two small window programs.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  vudizoda_add_test(test_process_check SOURCES process_check_test.cpp LIBS vudizoda_checks)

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
