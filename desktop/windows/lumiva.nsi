; The Windows installer: Lumiva for the user who installs it, in %LOCALAPPDATA%\Programs\Lumiva, with
; no administrator rights. It adds a Start-menu shortcut and an entry in "Apps and features"; its
; uninstaller removes exactly the files, the shortcut and the entry it added, and never the user's worlds
; in %APPDATA%\Lumiva.
;
; make_packages.py writes the lists of files (FILES to install, UNFILES to remove) and passes the rest:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DVERSION4=1.0.0.0 -DOUTFILE=... -DICON=... -DFILES=...
;            -DUNFILES=... -DSIZE_KB=... -DCOMMENT=... -DPUBLISHER=... -DHOMEPAGE=... lumiva.nsi
; A 64-bit installer for the 64-bit program: it runs wherever the program does.
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel user
SetCompressor /SOLID lzma
; A second install over the first takes the same folder, also when the user chose another.
!define UNINSTALL_KEYS "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_KEYS}\io.github.lumiva.Lumiva"
InstallDir "$LOCALAPPDATA\Programs\Lumiva"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

Name "Lumiva"
OutFile "${OUTFILE}"
BrandingText "Lumiva ${VERSION}"
VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1035 "ProductName" "Lumiva"
VIAddVersionKey /LANG=1035 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1035 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1035 "FileDescription" "Lumiva ${VERSION}: asennus"
VIAddVersionKey /LANG=1035 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1035 "LegalCopyright" "${COPYRIGHT}"

!include FileFunc.nsh
!include LogicLib.nsh
!include MUI2.nsh
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; Two pages, the folder and the progress, with the program's icon and no pictures of NSIS's own.
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Finnish"

Section
  SetShellVarContext current
  ; The folder that holds the program's, and the key that holds the entry's, are the installer's too when
  ; it made them, as it makes %LOCALAPPDATA%\Programs and the user's Uninstall key on a system where no
  ; other program is installed so. The entry notes them for the uninstaller.
  ClearErrors
  EnumRegKey $1 HKCU "${UNINSTALL_KEYS}" 0
  ${If} ${Errors}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "LumivaMadeKey" 1
  ${EndIf}
  ${GetParent} "$INSTDIR" $0
  ${IfNot} ${FileExists} "$0\*.*"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "LumivaMadeFolder" "$0"
  ${EndIf}
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; Started from the menu the program keeps its world in %APPDATA%\Lumiva, as it cannot write beside
  ; itself here.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Lumiva.lnk" "$INSTDIR\lumiva.exe" "--desktop" "$INSTDIR\lumiva.exe" 0 \
    SW_SHOWNORMAL "" "${COMMENT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Lumiva"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\lumiva.exe",0'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there, each file by name: a folder that holds anything else, the user's
; own files for one, stays with them.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Lumiva.lnk"
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "LumivaMadeFolder"
  ${If} $0 != ""
    RMDir "$0"
  ${EndIf}
  ReadRegDWORD $1 HKCU "${UNINSTALL_KEY}" "LumivaMadeKey"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${If} $1 == 1
    DeleteRegKey /ifempty HKCU "${UNINSTALL_KEYS}"
  ${EndIf}
SectionEnd

; The uninstaller runs from a copy of itself in %TEMP%, which cannot delete itself while it runs: a hidden
; command, started in another folder, removes that copy and its folder (only when empty) once it has
; ended. Run in place with _?=, the uninstaller is the installed uninstall.exe, which the command removes.
Function un.onUninstSuccess
  SetOutPath "$TEMP"
  ExecShell "" "$SYSDIR\cmd.exe" '/d /q /c for /l %i in (1,1,30) do @(ping -n 2 127.0.0.1 >nul & del /f /q "$EXEPATH" 2>nul & if not exist "$EXEPATH" (rmdir "$EXEDIR" 2>nul & exit))' SW_HIDE
FunctionEnd
