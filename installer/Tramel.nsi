; The installer of Tramel, for one user: no administrator needed. It puts Tramel.exe (the 64-bit
; program on a 64-bit Windows, the 32-bit one otherwise) and the guide into the user's own
; program folder, a shortcut into the user's Start menu, and registers its uninstaller in the
; user's "Programmes et fonctionnalités". Silent with /S. Uninstalling removes exactly that.
;
; Given by the build (makensis -D...): VERSION, TRAMEL64, TRAMEL32, GUIDE, SORTIE; SIGNER
; when a certificate is given.

Unicode true
; No switch is needed against DLLs planted beside the installer (a downloads folder): the stub
; of NSIS 3 calls SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) where Windows has it
; and loads the DLLs it uses from the system folder; construire.sh checks that the stub does.
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS all
; Given the signing script (SIGNER, only when a certificate is given), the uninstaller is signed as
; it is written, before it goes into the installer.
!ifdef SIGNER
    !uninstfinalize 'bash "${SIGNER}" "%1"'
!endif

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tramel"

Name "Tramel ${VERSION}"
OutFile "${SORTIE}"
InstallDir "$LOCALAPPDATA\Programs\Tramel"
ShowInstDetails show
ShowUninstDetails show
BrandingText "Tramel ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "Tramel"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Tramel"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" ""

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Tramel.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer Tramel"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\Guide-Tramel.html"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Lire le guide de Tramel"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section "Tramel"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    ${If} ${RunningX64}
        File "/oname=Tramel.exe" "${TRAMEL64}"
    ${Else}
        File "/oname=Tramel.exe" "${TRAMEL32}"
    ${EndIf}
    File "/oname=Guide-Tramel.html" "${GUIDE}"
    WriteUninstaller "$INSTDIR\Desinstaller.exe"
    CreateShortcut "$SMPROGRAMS\Tramel.lnk" "$INSTDIR\Tramel.exe"

    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayName" "Tramel"
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\Tramel.exe"
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\Desinstaller.exe"'
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\Desinstaller.exe" /S'
    WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "NoModify" 1
    WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "NoRepair" 1
SectionEnd

; Only what the installer put there: a file the user added to the folder keeps the folder.
Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Tramel.lnk"
    Delete "$INSTDIR\Tramel.exe"
    Delete "$INSTDIR\Guide-Tramel.html"
    Delete "$INSTDIR\Desinstaller.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${CLE_DESINSTALLATION}"
SectionEnd
