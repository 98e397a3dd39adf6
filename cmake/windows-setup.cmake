# Makes vudizoda-<version>-setup.exe from the unpacked zip folder with NSIS. Run in script mode
# (cmake -P) by the windows_setup target with:
#   MAKENSIS  makensis         NSI      dist/windows/vudizoda.nsi     ICON  the dog icon
#   FOLDER    the unpacked zip  VERSION  the program's version        OUT   the setup to make
# The setup installs exactly the zip's files: their lists for installing and removing are
# written to <OUT>.files.nsh from what the folder holds.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files RELATIVE "${FOLDER}" "${FOLDER}/*")
list(SORT files)
set(install "!macro INSTALL_FILES\n")
set(uninstall "!macro UNINSTALL_FILES\n")
set(folders "")
set(current "-")
foreach(file IN LISTS files)
  get_filename_component(dir "${file}" DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(REPLACE "/" "\\" windows_dir "${dir}")
  if(NOT dir STREQUAL current)
    set(current "${dir}")
    if(dir STREQUAL "")
      string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install "  SetOutPath \"$INSTDIR\\${windows_dir}\"\n")
      list(APPEND folders "${windows_dir}")
    endif()
  endif()
  string(APPEND install "  File \"${FOLDER}/${file}\"\n")
  string(APPEND uninstall "  Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
# Deepest first, so each is empty when its turn comes.
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(dir IN LISTS folders)
  string(APPEND uninstall "  RMDir \"$INSTDIR\\${dir}\"\n")
endforeach()
file(WRITE "${OUT}.files.nsh" "${install}!macroend\n${uninstall}!macroend\n")

# VERSIONINFO wants four numbers.
string(REPLACE "." ";" parts "${VERSION}")
list(LENGTH parts n)
while(n LESS 4)
  list(APPEND parts 0)
  math(EXPR n "${n} + 1")
endwhile()
list(JOIN parts "." quad)

file(REMOVE "${OUT}")
execute_process(
  COMMAND "${MAKENSIS}" -V2 -INPUTCHARSET UTF8
    "-DVERSION=${VERSION}" "-DVERSION_QUAD=${quad}" "-DICON=${ICON}"
    "-DFILES_NSH=${OUT}.files.nsh" "-DOUTFILE=${OUT}" "${NSI}"
  COMMAND_ERROR_IS_FATAL ANY)
