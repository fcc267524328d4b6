; The Windows installer of Corvane SE: a per-machine install of the program
; folder under Program Files, a Start-menu shortcut, an optional start with
; Windows and an uninstaller in the system's list of programs.
;
; Windows starts no program that asks for administrator rights from the Run
; key at logon, so starting with Windows is a logon task of the Task
; Scheduler, "run with highest privileges", which the program itself makes
; and removes ("CorvaneSE.exe /autostart on|off", exit code 0 when done):
; the same task as the check item of its tray menu.
;
; installer/make_packages.cmake runs makensis in the program folder with
;   VERSION       the program's version (1.2.3), VERSION_QUAD the same as 1.2.3.0
;   ICON          the program's icon, OUTFILE the setup program to write
;   FILE_LIST     the generated macros CorvaneInstallProgramFiles,
;                 CorvaneInstallEmulator and CorvaneRemoveInstalledFiles
;   EMULATOR      the keyboard emulator's name (its program is EMULATOR.exe)
;
; Command line (besides /S and /D=folder, which comes last):
;   setup:     /EMULATOR  also install the keyboard emulator
;              /AUTOSTART start Corvane SE with Windows (a logon task of the
;                         installing user)
;   uninstall: /REMOVEDATA remove the user's data without asking
;                         (a silent uninstall keeps it otherwise)

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma
SetCompressorDictSize 64

!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include WinMessages.nsh
!include WinCore.nsh
!include MUI2.nsh

!define PRODUCT "Corvane SE"
!define PUBLISHER "Orvex"
!define PROGRAM_EXE "CorvaneSE.exe"
!define UNINSTALLER "Uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\CorvaneSE"
; Where installs before the logon task put the start with Windows.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "${PRODUCT}"
; The program names the user's task "Corvane SE (user)"; the scheduler keeps
; each task as a file of that name.
!define TASK_FILE_PREFIX "$WINDIR\System32\Tasks\${PRODUCT}"
; The running program is found by its main window's class and waited for
; through its single-instance mutex, which it owns until its process ends.
!define MAIN_WINDOW_CLASS "KBUIMainFrame"
!define INSTANCE_MUTEX "CorvaneSE"
!define STOP_WAIT_MS 15000
!define WAIT_TIMEOUT 0x102

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

; The program's version resource carries no copyright either.
!pragma warning disable 9100
VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM_EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!include "${FILE_LIST}"

; Closes a running Corvane SE as its system menu's Close does and waits for
; its process to end; files in use could be neither replaced nor removed.
!macro DefineStopRunningProgram prefix
Function ${prefix}StopRunningProgram
    retry:
    FindWindow $0 "${MAIN_WINDOW_CLASS}"
    ${If} $0 <> 0
        DetailPrint "Closing the running ${PRODUCT}"
        SendMessage $0 ${WM_SYSCOMMAND} ${SC_CLOSE} 0 /TIMEOUT=5000
    ${EndIf}
    System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${INSTANCE_MUTEX}") p.r1'
    ${If} $1 P= 0
        Return
    ${EndIf}
    System::Call 'kernel32::WaitForSingleObject(p r1, i ${STOP_WAIT_MS}) i.r2'
    ; Holding the mutex, even released, would make the next start of the
    ; program take itself for a second copy: close it at once.
    ${If} $2 <> ${WAIT_TIMEOUT}
        System::Call 'kernel32::ReleaseMutex(p r1)'
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r1)'
    ${If} $2 = ${WAIT_TIMEOUT}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "${PRODUCT} is still running and could not be closed.$\r$\nClose it, then choose Retry." \
            /SD IDCANCEL IDRETRY retry
        Abort "${PRODUCT} is still running."
    ${EndIf}
FunctionEnd
!macroend
!insertmacro DefineStopRunningProgram ""
!insertmacro DefineStopRunningProgram "un."

; An earlier install is removed by its own uninstaller, silently, which keeps
; the user's data; files the earlier version had and this one has not go with it.
Function RemovePreviousVersion
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
        DetailPrint "Removing the earlier version in $0"
        ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
    ${EndIf}
FunctionEnd

; The program runs with administrator rights and starts what its files name:
; only administrators and the system may change the folder that holds them.
; Program Files gives that already; a folder of one's own (/D=C:\Tools\...)
; would inherit what its parent lets users do, so its list is set outright
; (owner the administrators, users may read and run). A refusal is not fatal:
; the program checks the folder itself at every start.
Function ProtectInstallFolder
    nsExec::Exec 'icacls "$INSTDIR" /setowner *S-1-5-32-544 /T /C /Q'
    Pop $0
    nsExec::Exec 'icacls "$INSTDIR" /inheritance:r /grant:r *S-1-5-32-544:(OI)(CI)F *S-1-5-18:(OI)(CI)F *S-1-5-32-545:(OI)(CI)RX /T /C /Q'
    Pop $0
    DetailPrint "Access to $INSTDIR for administrators only: $0"
FunctionEnd

Section "${PRODUCT}" SecProgram
    SectionIn RO
    Call StopRunningProgram
    Call RemovePreviousVersion
    !insertmacro CorvaneInstallProgramFiles
    SetOutPath "$INSTDIR"
    Call ProtectInstallFolder
    ; The start with Windows of earlier installs, which Windows skips.
    DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM_EXE}" "" "$INSTDIR\${PROGRAM_EXE}" 0
SectionEnd

Section /o "Keyboard emulator (for trying without a keyboard)" SecEmulator
    !insertmacro CorvaneInstallEmulator
SectionEnd

Section /o "Start with Windows" SecAutostart
    ExecWait '"$INSTDIR\${PROGRAM_EXE}" /autostart on' $0
    ${If} $0 != 0
        DetailPrint "The logon task of ${PRODUCT} could not be made ($0)"
    ${EndIf}
SectionEnd

Section "-Register the uninstaller"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_EXE},0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; The installed files in KiB, the user's data not counted.
    SectionGetSize ${SecProgram} $0
    ${If} ${SectionIsSelected} ${SecEmulator}
        SectionGetSize ${SecEmulator} $1
        IntOp $0 $0 + $1
    ${EndIf}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Components from the command line, and the ones an earlier install had.
Function .onInit
    SetShellVarContext all
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/EMULATOR" $R2
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SecEmulator}
    ${EndIf}
    ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R1 != ""
    ${AndIf} ${FileExists} "$R1\${EMULATOR}.exe"
        !insertmacro SelectSection ${SecEmulator}
    ${EndIf}
    ReadRegStr $R3 HKCU "${RUN_KEY}" "${RUN_VALUE}"
    ReadEnvStr $R4 USERNAME
    ClearErrors
    ${GetOptions} $R0 "/AUTOSTART" $R2
    ${IfNot} ${Errors}
    ${OrIf} $R3 != ""
    ${OrIf} ${FileExists} "${TASK_FILE_PREFIX} ($R4)"
        !insertmacro SelectSection ${SecAutostart}
    ${EndIf}
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

; The user's data: what the programs write beside themselves.
Function un.RemoveUsersData
    Delete "$INSTDIR\config.ini"
    RMDir /r "$INSTDIR\profile"
    RMDir /r "$INSTDIR\macro_files"
    Delete "$INSTDIR\${EMULATOR}.state"
    Delete "$INSTDIR\${EMULATOR}.state.unreadable"
FunctionEnd

Function un.HasUsersData
    StrCpy $0 0
    ${If} ${FileExists} "$INSTDIR\config.ini"
    ${OrIf} ${FileExists} "$INSTDIR\profile\*.*"
    ${OrIf} ${FileExists} "$INSTDIR\macro_files\*.*"
    ${OrIf} ${FileExists} "$INSTDIR\${EMULATOR}.state"
        StrCpy $0 1
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Call un.StopRunningProgram
    ${If} ${FileExists} "$INSTDIR\${PROGRAM_EXE}"
        ExecWait '"$INSTDIR\${PROGRAM_EXE}" /autostart off' $0
    ${EndIf}
    !insertmacro CorvaneRemoveInstalledFiles
    Delete "$INSTDIR\${UNINSTALLER}"
    Delete "${SHORTCUT}"
    DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"

    Call un.HasUsersData
    ${If} $0 = 1
        ${GetParameters} $R0
        ClearErrors
        ${GetOptions} $R0 "/REMOVEDATA" $R1
        ${If} ${Errors}
            MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
                "Also remove your settings, profiles and macros?$\r$\n$\r$\nThey are config.ini, the profile folder and macro_files in $INSTDIR." \
                /SD IDNO IDNO keep_data
        ${EndIf}
        Call un.RemoveUsersData
        keep_data:
    ${EndIf}
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
