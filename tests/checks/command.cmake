# The administrator's own check and repair commands: the words of a command line alike on every
# platform, and running them with each system's processes.
if(WIN32)
  # The command the test runs, from the test's own folder.
  add_executable(vdz_command_helper windows_command_helper.cpp)
  target_link_libraries(vdz_command_helper PRIVATE vudizoda_base)
  if(MINGW)
    target_link_options(vdz_command_helper PRIVATE -municode)
  endif()
  vudizoda_add_test(test_command_run_windows
    SOURCES command_words_test.cpp command_run_windows_test.cpp LIBS vudizoda_checks)
  add_dependencies(test_command_run_windows vdz_command_helper)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  vudizoda_add_test(test_command_run
    SOURCES command_words_test.cpp command_run_test.cpp LIBS vudizoda_checks)
endif()
