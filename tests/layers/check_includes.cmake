# Fails on an include that runs against the arrows between the program's libraries:
#   app -> dialogs, schedule, cli -> lang -> link, checks, log -> base
# (cli stands beside dialogs and schedule; schedule -> schedule_core -> link, log;
# app -> supervisor). Also refused: a path that climbs out of its folder, QtWidgets below
# lang, any Qt at all in schedule_core and supervisor, and the main window's header anywhere
# but in app.
# Run: cmake -DSRC=<src folder> -DWIDGETS=<QtWidgets include folder> -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SRC OR NOT WIDGETS)
  message(FATAL_ERROR "usage: cmake -DSRC=<src> -DWIDGETS=<QtWidgets headers> -P check_includes.cmake")
endif()

set(below_lang link checks log base)
set(allowed_base base)
set(allowed_link link base)
set(allowed_checks checks base)
set(allowed_log log base)
set(allowed_lang lang ${below_lang})
set(allowed_dialogs dialogs lang ${below_lang})
set(allowed_schedule_core schedule_core link log base)
set(allowed_schedule schedule schedule_core lang ${below_lang})
set(allowed_cli cli lang ${below_lang})
set(allowed_supervisor supervisor schedule_core ${below_lang})
set(allowed_app app dialogs schedule schedule_core supervisor cli lang ${below_lang})
set(layers base link checks log lang dialogs schedule_core supervisor schedule cli app)
set(no_widgets link checks log base)
set(no_qt schedule_core supervisor)

# The class names QtWidgets installs as headers (<QLabel>, <QtWidgets/QLabel>, <qlabel.h>).
file(GLOB widget_headers RELATIVE ${WIDGETS} ${WIDGETS}/*)
list(APPEND widget_headers QtWidgets)

set(faults "")
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" layer "${file}")
  if(NOT layer IN_LIST layers)
    string(APPEND faults "  ${file}: folder '${layer}' is not one of the libraries\n")
    continue()
  endif()
  file(STRINGS ${SRC}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      if(target MATCHES "(^|/)\\.\\.(/|$)")
        string(APPEND faults "  ${file}: climbs out of its folder: ${target}\n")
      elseif(target MATCHES "^([^/]+)/")
        set(to "${CMAKE_MATCH_1}")
        if(NOT to IN_LIST allowed_${layer})
          string(APPEND faults "  ${file}: ${layer} may not include ${target}\n")
        endif()
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(target "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "^QtWidgets/" "" name "${target}")
      if(layer IN_LIST no_qt AND target MATCHES "^Q")
        string(APPEND faults "  ${file}: ${layer} may not use Qt: <${target}>\n")
      elseif(layer IN_LIST no_widgets AND (target MATCHES "^QtWidgets" OR name IN_LIST widget_headers))
        string(APPEND faults "  ${file}: ${layer} may not use QtWidgets: <${target}>\n")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes against the layers:\n${faults}")
endif()
message(STATUS "includes follow the layers (${SRC})")
