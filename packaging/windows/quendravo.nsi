; The Windows installer: quendravo.exe and its Tamselspiel folder in Program Files, a Start menu
; entry that starts the program in its own folder (it reads Tamselspiel\ from the current
; directory), and an uninstaller that Add/Remove Programs lists.
;   makensis -DDIST=DIR -DVERSION=X.Y -DOUTFILE=FILE quendravo.nsi
; DIST holds quendravo.exe beside Tamselspiel\ with the 36 pictures.

!ifndef DIST | VERSION | OUTFILE
  !error "DIST, VERSION and OUTFILE must be defined"
!endif

Unicode true
; The 64-bit stub: the default 32-bit one does not start under a 64-bit-only Wine.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define Product "Quendravo Problem"
!define UninstallKey "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quendravo"

Name "${Product}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Quendravo"
InstallDirRegKey HKLM "${UninstallKey}" "InstallLocation"

!include "MUI2.nsh"
!include "x64.nsh"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; What the setup program's properties show, as the program's own do. Windows counts a version in
; four numbers: 1.0 is 1.0.0.0 there.
!searchparse /noerrors "${VERSION}" "" VERSION_MAJOR "." VERSION_MINOR "." VERSION_PATCH "." VERSION_TWEAK
!ifndef VERSION_PATCH
  !define VERSION_PATCH 0
!endif
!ifndef VERSION_TWEAK
  !define VERSION_TWEAK 0
!endif
VIProductVersion "${VERSION_MAJOR}.${VERSION_MINOR}.${VERSION_PATCH}.${VERSION_TWEAK}"
VIFileVersion "${VERSION_MAJOR}.${VERSION_MINOR}.${VERSION_PATCH}.${VERSION_TWEAK}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${Product}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${Product} installieren"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "The Quendravo developers"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "Copyright 2026 The Quendravo developers"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "${Product} braucht ein 64-Bit-Windows." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  File "${DIST}\quendravo.exe"
  SetOutPath "$INSTDIR\Tamselspiel"
  File "${DIST}\Tamselspiel\*.jpg"

  ; The shortcut takes the current output folder as its working folder.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${Product}.lnk" "$INSTDIR\quendravo.exe"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UninstallKey}" "DisplayName" "${Product}"
  WriteRegStr HKLM "${UninstallKey}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UninstallKey}" "DisplayIcon" "$INSTDIR\quendravo.exe"
  WriteRegStr HKLM "${UninstallKey}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UninstallKey}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UninstallKey}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UninstallKey}" "NoModify" 1
  WriteRegDWORD HKLM "${UninstallKey}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${Product}.lnk"
  Delete "$INSTDIR\Tamselspiel\*.jpg"
  RMDir "$INSTDIR\Tamselspiel"
  Delete "$INSTDIR\quendravo.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UninstallKey}"
  ; The uninstaller runs from a copy of itself in a temporary folder, which no program can delete
  ; while it runs from it: both go at the next start of Windows. NSIS asks for the folder before
  ; the file, which leaves the folder behind; asked again after the file, it goes too.
  Delete /REBOOTOK "$EXEPATH"
  RMDir /REBOOTOK "$EXEDIR"
SectionEnd
