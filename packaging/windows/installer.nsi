; The Windows installer: the program into Program Files, a Start-menu entry, an uninstaller
; registered with Windows that removes exactly what was installed.
;   makensis -DOUTFILE=<setup.exe> -DVERSION=<x.y.z> -DVERSION4=<x.y.z.w> -DSTAGE=<folder>
;            -DFILES=<install.nsh> -DUNFILES=<uninstall.nsh> -DSIZE_KB=<n> -DLICENSE=<LICENSE.txt>
;            [-DICON=<ico>] installer.nsi
; STAGE holds what is installed (the portable zip's content and the starter); FILES and UNFILES
; list it, made by make-downloads.sh.
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define PRODUCT "Brannholt's VSK-Utilities"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VSK-Utilities"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define MANUAL_SHORTCUT "$SMPROGRAMS\${PRODUCT} - Handbuch.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\VSK-Utilities"
InstallDirRegKey HKLM "${UNINST_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_TEXT "${PRODUCT} ist installiert. Sie starten es über das Startmenü; \
  Ihre Berichte speichert es im Ordner „VSK-Utilities“ in Ihren Dokumenten."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Installation von ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION4}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION4}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "GPL-3.0-or-later"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Programm"
  SectionIn RO
  ; An earlier installation is removed first by its own uninstaller, so that none of its files
  ; stays behind unlisted. Run in place (_?=) it finishes before this goes on.
  ReadRegStr $R0 HKLM "${UNINST_KEY}" "InstallLocation"
  ${If} $R0 != ""
  ${AndIf} ${FileExists} "$R0\uninstall.exe"
    DetailPrint "Die bisherige Installation in $R0 wird entfernt."
    ExecWait '"$R0\uninstall.exe" /S _?=$R0'
    Delete "$R0\uninstall.exe"
    RMDir "$R0"
  ${EndIf}
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The entry starts the starter, which runs the program in the user's own report folder.
  CreateShortCut "${SHORTCUT}" "$INSTDIR\vsk-utilities-start.exe" "" "$INSTDIR\vsk-utilities.exe" 0 \
    SW_SHOWNORMAL "" "Waffen, Kreaturen, Städte und Gebäude für VSK beschreiben"
  CreateShortCut "${MANUAL_SHORTCUT}" "$INSTDIR\VSKUtils.doc" "" "" 0 SW_SHOWNORMAL "" \
    "Das Handbuch von ${PRODUCT}"

  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "Brannholt's Werkstatt"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\vsk-utilities.exe,0"
  WriteRegStr HKLM "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  ; Only what the installer put there: the reports live in the users' documents, and a folder
  ; that still holds something not installed here stays.
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  Delete "${MANUAL_SHORTCUT}"
  DeleteRegKey HKLM "${UNINST_KEY}"
SectionEnd
