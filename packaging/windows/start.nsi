; The Start-menu entry's program: it starts vsk-utilities.exe in the folder "VSK-Utilities" in the
; user's documents, made when missing, because the program writes its reports into the folder it
; runs in and Program Files takes no files from a user. A shortcut's "Start in" can name a folder
; but not make one, and differs from user to user; this runs as the user who clicks.
;   makensis -DOUTFILE=<exe> -DVERSION=<x.y.z.w> [-DICON=<ico>] start.nsi
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SilentInstall silent
SetCompressor /SOLID lzma
Name "Brannholt's VSK-Utilities"
OutFile "${OUTFILE}"
!ifdef ICON
  Icon "${ICON}"
!endif
VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "Brannholt's VSK-Utilities"
VIAddVersionKey /LANG=0 "FileDescription" "Brannholt's VSK-Utilities im Ordner Dokumente\VSK-Utilities starten"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "GPL-3.0-or-later"

Section
  SetShellVarContext current
  StrCpy $0 "$DOCUMENTS\VSK-Utilities"
  ClearErrors
  CreateDirectory "$0"
  IfFileExists "$0\*.*" folder_ready
    MessageBox MB_ICONSTOP|MB_OK "Der Ordner „$0“ für die Berichte konnte nicht angelegt werden."
    Abort
  folder_ready:
  ; Exec starts the program in the output folder.
  SetOutPath "$0"
  ClearErrors
  Exec '"$EXEDIR\vsk-utilities.exe"'
  IfErrors 0 started
    MessageBox MB_ICONSTOP|MB_OK "Das Programm „$EXEDIR\vsk-utilities.exe“ konnte nicht gestartet werden."
  started:
SectionEnd
