; vudizoda's setup program: the files of the Windows zip in a folder the program can write,
; a Start Menu shortcut, an entry in Apps & features with an uninstaller and, ticked by
; default, the same Run value that auto_run.reg adds. Built by the windows_setup target
; (cmake/windows-setup.cmake), which defines:
;   VERSION      the program's version (1.50)     VERSION_QUAD  the same as a.b.c.d
;   FILES_NSH    the generated lists of the zip's files (INSTALL_FILES, UNINSTALL_FILES)
;   ICON         the dog icon                     OUTFILE       the setup's path
; Silent: /S, /D=<folder> (last). The uninstaller: /S, and /USERFILES to remove dog.ini,
; task.txt and the logs as well.

Unicode true
Target amd64-unicode
RequestExecutionLevel admin
ManifestDPIAware true
ManifestSupportedOS all
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include nsDialogs.nsh
!include FileFunc.nsh
!include Sections.nsh
!include "${FILES_NSH}"

!define EXE vudizoda.exe
; The same key and value name as the program's auto_run.reg.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE Duvova_watch_dog
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\vudizoda"
!define DEFAULT_FOLDER "C:\vudizoda"

Name "$(product)"
Caption "$(product) ${VERSION}"
OutFile "${OUTFILE}"
; The program writes dog.ini, disk.tmp and log\ beside itself, so not under Program Files.
InstallDir "${DEFAULT_FOLDER}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" InstallLocation
BrandingText "vudizoda ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 ProductName "Duvova feed dog tool"
VIAddVersionKey /LANG=0 FileDescription "vudizoda ${VERSION} setup"
VIAddVersionKey /LANG=0 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileVersion "${VERSION}"
VIAddVersionKey /LANG=0 LegalCopyright "vudizoda developers"

Var logon_box
Var start_at_logon
Var closed_running

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_PAGE_CUSTOMFUNCTION_LEAVE folder_page_leave
!insertmacro MUI_PAGE_DIRECTORY
Page custom logon_page logon_page_leave
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "$(finish_title)"
!define MUI_FINISHPAGE_TEXT "$(finish_text)"
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(uninstall_warning)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The first is taken when the system's language is none of the three.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "TradChinese"

!include "${__FILEDIR__}/texts.nsh"

; The Run value for a program in $INSTDIR, into $0: what auto_run.reg writes (the bare path),
; quoted when the path has a blank, so that Windows cannot take a shorter path for the program.
Function run_command
  StrCpy $0 "$INSTDIR\${EXE}"
  StrLen $1 $0
  ${For} $2 0 $1
    StrCpy $3 $0 1 $2
    ${If} $3 == " "
      StrCpy $0 '"$INSTDIR\${EXE}"'
      ${Break}
    ${EndIf}
  ${Next}
FunctionEnd

; Functions both the setup and the uninstaller use (NSIS wants un. before the uninstaller's).
!macro SHARED_FUNCTIONS un
  ; Finds the supervisors started from $INSTDIR\vudizoda.exe; with 1 on the stack also ends
  ; them (as its Quit does: at once, nothing to save) and waits until they are gone. Pops the
  ; number that are still running. Copies in other folders feed other boards and are left.
  Function ${un}supervisors_here
    Exch $R1
    Push $0
    Push $1
    Push $2
    Push $3
    Push $4
    Push $5
    Push $6
    Push $7
    StrCpy $R0 0
    System::Alloc 65536
    Pop $1
    System::Call 'kernel32::K32EnumProcesses(p r1, i 65536, *i .r2) i .r0'
    ${If} $0 <> 0
      IntOp $2 $2 / 4
      StrCpy $3 0
      ${DoWhile} $3 < $2
        IntOp $4 $3 * 4
        System::Int64Op $1 + $4
        Pop $4
        System::Call '*$4(i .r5)'
        ; PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, and PROCESS_TERMINATE when ending.
        ${If} $R1 == 1
          System::Call 'kernel32::OpenProcess(i 0x101001, i 0, i r5) p .r6'
        ${Else}
          System::Call 'kernel32::OpenProcess(i 0x101000, i 0, i r5) p .r6'
        ${EndIf}
        ${If} $6 P<> 0
          System::Call 'kernel32::QueryFullProcessImageNameW(p r6, i 0, w .r7, *i ${NSIS_MAX_STRLEN}) i .r0'
          ${If} $0 <> 0
          ${AndIf} $7 == "$INSTDIR\${EXE}"
            ${If} $R1 == 1
              System::Call 'kernel32::TerminateProcess(p r6, i 0) i .r0'
              System::Call 'kernel32::WaitForSingleObject(p r6, i 10000) i .r0'
              ${If} $0 <> 0
                IntOp $R0 $R0 + 1
              ${EndIf}
            ${Else}
              IntOp $R0 $R0 + 1
            ${EndIf}
          ${EndIf}
          System::Call 'kernel32::CloseHandle(p r6)'
        ${EndIf}
        IntOp $3 $3 + 1
      ${Loop}
    ${EndIf}
    System::Free $1
    Pop $7
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Pop $0
    Pop $R1
    Push $R0
  FunctionEnd

  ; Ends the supervisor of this folder, asking first unless silent. Pops 1 when none runs any
  ; more (and sets $closed_running when one was ended), 0 when the user said no or it could
  ; not be ended (the user is told to quit it).
  Function ${un}close_supervisor
    Push 0
    Call ${un}supervisors_here
    Pop $0
    ${If} $0 == 0
      Push 1
      Return
    ${EndIf}
    ${IfNot} ${Silent}
      !if "${un}" == ""
        MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "$(running_close)" IDOK close
      !else
        MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "$(running_end)" IDOK close
      !endif
      Push 0
      Return
      close:
    ${EndIf}
    Push 1
    Call ${un}supervisors_here
    Pop $0
    ${If} $0 == 0
      StrCpy $closed_running 1
      Push 1
      Return
    ${EndIf}
    MessageBox MB_OK|MB_ICONSTOP "$(running_quit_by_hand)" /SD IDOK
    Push 0
  FunctionEnd
!macroend
!insertmacro SHARED_FUNCTIONS ""
!insertmacro SHARED_FUNCTIONS "un."

; The language of the system decides; Chinese of Hong Kong and Macao reads Traditional, that
; of Singapore Simplified.
!macro PICK_LANGUAGE
  System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
  ${If} $0 == 3076
  ${OrIf} $0 == 5124
    StrCpy $LANGUAGE ${LANG_TRADCHINESE}
  ${ElseIf} $0 == 4100
    StrCpy $LANGUAGE ${LANG_SIMPCHINESE}
  ${EndIf}
!macroend

Function .onInit
  !insertmacro PICK_LANGUAGE
  StrCpy $start_at_logon ${BST_CHECKED}
  StrCpy $closed_running 0
  ; An earlier copy started at logon through auto_run.reg (from the zip) is upgraded in its
  ; own folder, where its settings, schedule and logs are.
  ${If} $INSTDIR == "${DEFAULT_FOLDER}"
    ReadRegStr $0 HKLM "${RUN_KEY}" "${RUN_VALUE}"
    ; Strip the quotes and the program's name.
    StrCpy $1 $0 1
    ${If} $1 == '"'
      StrCpy $0 $0 "" 1
      StrCpy $0 $0 -1
    ${EndIf}
    StrLen $1 "\${EXE}"
    StrCpy $2 $0 "" -$1
    ${If} $2 == "\${EXE}"
      StrCpy $0 $0 -$1
      ${If} ${FileExists} "$0\${EXE}"
        StrCpy $INSTDIR $0
      ${EndIf}
    ${EndIf}
  ${EndIf}
FunctionEnd

; Pops 1 when $INSTDIR is somewhere the program can write its files, else tells why and
; pops 0.
Function folder_is_writable_place
  ${ForEach} $1 1 2 + 1
    ${If} $1 == 1
      StrCpy $0 $PROGRAMFILES64
    ${Else}
      StrCpy $0 $PROGRAMFILES32
    ${EndIf}
    StrLen $2 $0
    StrCpy $3 $INSTDIR $2
    StrCpy $4 $INSTDIR 1 $2
    ${If} $3 == $0
    ${AndIf} $4 == "\"
    ${OrIf} $INSTDIR == $0
      MessageBox MB_OK|MB_ICONEXCLAMATION "$(not_program_files)" /SD IDOK
      Push 0
      Return
    ${EndIf}
  ${Next}
  Push 1
FunctionEnd

Function folder_page_leave
  Call folder_is_writable_place
  Pop $0
  ${If} $0 == 0
    Abort
  ${EndIf}
  Call close_supervisor
  Pop $0
  ${If} $0 == 0
    Abort
  ${EndIf}
FunctionEnd

Function logon_page
  !insertmacro MUI_HEADER_TEXT "$(logon_title)" "$(logon_subtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 60u "$(logon_text)"
  Pop $0
  ${NSD_CreateCheckbox} 0 70u 100% 12u "$(logon_box)"
  Pop $logon_box
  ${NSD_SetState} $logon_box $start_at_logon
  nsDialogs::Show
FunctionEnd

Function logon_page_leave
  ${NSD_GetState} $logon_box $start_at_logon
FunctionEnd

Section "-program"
  ; Silent installs skip the pages: the same checks here.
  ${If} ${Silent}
    Call folder_is_writable_place
    Pop $0
    ${If} $0 == 0
      SetErrorLevel 2
      Abort "$(not_program_files)"
    ${EndIf}
  ${EndIf}
  Call close_supervisor
  Pop $0
  ${If} $0 == 0
    SetErrorLevel 2
    Abort "$(running_quit_by_hand)"
  ${EndIf}

  ; dog.ini, task.txt and log\ are the user's: no file of the setup has their names.
  !insertmacro INSTALL_FILES
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext all
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\$(product).lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0 \
    SW_SHOWNORMAL "" "$(product)"
  ; The uninstaller removes the shortcut by this name, whatever the language then.
  WriteRegStr HKLM "${UNINSTALL_KEY}" StartMenuShortcut "$SMPROGRAMS\$(product).lnk"

  ; The box decides: ticked, the value starts this program; cleared, a value that started it
  ; is gone (one for a copy elsewhere stays).
  Call run_command
  ${If} $start_at_logon == ${BST_CHECKED}
    WriteRegStr HKLM "${RUN_KEY}" "${RUN_VALUE}" $0
  ${Else}
    ReadRegStr $1 HKLM "${RUN_KEY}" "${RUN_VALUE}"
    ${If} $1 == "$INSTDIR\${EXE}"
    ${OrIf} $1 == '"$INSTDIR\${EXE}"'
      DeleteRegValue HKLM "${RUN_KEY}" "${RUN_VALUE}"
    ${EndIf}
  ${EndIf}

  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "$(product)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\${EXE},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "Duvova"
  WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $0

  ; The board must be fed: the supervisor starts now, in its own folder, unless a fleet's
  ; silent install of a new copy leaves that to the next logon. One that was running is
  ; always started again.
  ${If} $closed_running == 1
  ${OrIfNot} ${Silent}
    SetOutPath "$INSTDIR"
    Exec '"$INSTDIR\${EXE}"'
  ${EndIf}
SectionEnd

Section "-un.program"
  Call un.close_supervisor
  Pop $0
  ${If} $0 == 0
    SetErrorLevel 2
    Abort "$(running_quit_by_hand)"
  ${EndIf}

  ; The Run value goes only when it starts this folder's program; one that auto_run.reg of
  ; another folder wrote belongs to that copy.
  ReadRegStr $0 HKLM "${RUN_KEY}" "${RUN_VALUE}"
  ${If} $0 == "$INSTDIR\${EXE}"
  ${OrIf} $0 == '"$INSTDIR\${EXE}"'
    DeleteRegValue HKLM "${RUN_KEY}" "${RUN_VALUE}"
  ${EndIf}

  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" StartMenuShortcut
  ${If} $0 != ""
    Delete $0
  ${EndIf}
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  !insertmacro UNINSTALL_FILES
  ; What the program itself makes beside it, other than the user's files.
  Delete "$INSTDIR\disk.tmp"
  Delete "$INSTDIR\vudizoda.lock"
  Delete "$INSTDIR\auto_run.reg"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd

Section /o "un.$(user_files)" un_user_files
  Delete "$INSTDIR\dog.ini"
  Delete "$INSTDIR\task.txt"
  RMDir /r "$INSTDIR\log"
  RMDir "$INSTDIR"
SectionEnd

Function un.onInit
  !insertmacro PICK_LANGUAGE
  StrCpy $closed_running 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/USERFILES" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${un_user_files}
  ${EndIf}
FunctionEnd
