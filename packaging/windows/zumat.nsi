; SPDX-License-Identifier: MIT
; zumat's installer for 64-bit Windows. makensis is given:
;   VERSION  the program's version, 1.0.0.0
;   PUBLISHER who publishes and signs it
;   STAGE    the folder holding zumat.exe and the documents
;   OUTFILE  the installer to write
;   SIZE_KB  the installed size in KiB, ICON the icon
;   SHIPPED  the File and Delete lines of what it installs, written from shipped.txt
;   SIGN     (when signing) the command that signs a program in place: it signs the
;            uninstaller before it is stored in the installer, and the installer
; It installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\zumat: a one-file tool that changes nothing of the system
; needs no elevation, and every user of a machine may install it. The uninstaller is
; registered under Apps & features (HKCU) and removes exactly what was installed.
; It never installs among someone's files: a folder that exists, is not empty and is not
; the earlier installation is refused, on the directory page and with /D= (a silent
; install then ends with exit status 2). An earlier installation, where the uninstall
; entry says it is, is uninstalled first, so that an upgrade or a reinstall into another
; folder leaves no orphan behind.
; The uninstaller removes the uninstall entry and itself only once every file it installed
; is gone: while zumat runs, Windows refuses to delete zumat.exe, and the uninstaller then
; asks the user to close zumat (a silent uninstall ends with exit status 2), having
; removed nothing; the entry and uninstall.exe stay, so that the folder is still known as
; zumat's, to uninstall again or to install into.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS Win10
ManifestDPIAware true

!include "${SHIPPED}"
!ifdef SIGN
    !finalize '"${SIGN}" "%1"' = 0
    !uninstfinalize '"${SIGN}" "%1"' = 0
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\zumat"

Name "zumat"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\zumat"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "zumat ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "zumat"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "zumat ${VERSION} setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT License"

!include "LogicLib.nsh"
!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\zumat.exe"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE LeaveDirectoryPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The user's own language where it is one of these, English otherwise.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

; A line that ends in a backslash goes on in the next, whose spaces are kept.
LangString FolderInUse ${LANG_ENGLISH} "$INSTDIR already holds other files and is no \
installation of zumat. Installing there would overwrite files of the same names, and \
uninstalling would delete them.$\r$\n$\r$\nChoose an empty folder or a new one."
LangString FolderInUse ${LANG_JAPANESE} "$INSTDIR には既に他のファイルがあり、zumat の\
インストール先ではありません。ここにインストールすると同じ名前のファイルが上書きされ、\
アンインストールで削除されます。$\r$\n$\r$\n空のフォルダーか新しいフォルダーを選んでください。"
LangString RemovingEarlier ${LANG_ENGLISH} "Uninstalling the earlier installation in"
LangString RemovingEarlier ${LANG_JAPANESE} "以前のインストールをアンインストールしています:"
LangString EarlierNotRemoved ${LANG_ENGLISH} "The earlier installation could not be \
uninstalled. If zumat is running, close it and try again."
LangString EarlierNotRemoved ${LANG_JAPANESE} "以前のインストールをアンインストールできませんでした。\
zumat が実行中の場合は閉じてから、もう一度お試しください。"
LangString ZumatRunning ${LANG_ENGLISH} "$INSTDIR\zumat.exe cannot be removed: zumat is \
probably running.$\r$\n$\r$\nClose zumat, then choose Retry."
LangString ZumatRunning ${LANG_JAPANESE} "$INSTDIR\zumat.exe を削除できません。zumat が実行中の\
可能性があります。$\r$\n$\r$\nzumat を閉じてから [再試行] を選んでください。"
LangString FilesNotRemoved ${LANG_ENGLISH} "Some files in $INSTDIR could not be removed. \
Close every program that uses them, then uninstall zumat again."
LangString FilesNotRemoved ${LANG_JAPANESE} "$INSTDIR の一部のファイルを削除できませんでした。\
それらを使っているプログラムをすべて閉じてから、もう一度 zumat をアンインストールしてください。"

Var Earlier  ; the earlier installation's folder (FindEarlierInstallation)
Var FolderOk ; 1 when $INSTDIR may be installed into (CheckInstallFolder)

; The folder of the earlier installation, as the uninstall entry records it; "" when there
; is none: no entry, or no uninstaller left in that folder.
Function FindEarlierInstallation
    ReadRegStr $Earlier HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $Earlier != ""
    ${AndIfNot} ${FileExists} "$Earlier\uninstall.exe"
        StrCpy $Earlier ""
    ${EndIf}
FunctionEnd

; $INSTDIR may be installed into when it does not exist yet, is an empty folder or is the
; earlier installation's folder; not when it is a file or a folder with anything in it.
Function CheckInstallFolder
    Push $0
    Push $1
    StrCpy $FolderOk 1
    Call FindEarlierInstallation
    ${If} ${FileExists} "$INSTDIR\*.*"
        ${If} $INSTDIR != $Earlier ; LogicLib compares without regard to case, as Windows
            FindFirst $0 $1 "$INSTDIR\*.*"
            ${DoWhile} $1 != ""
                ${If} $1 != "."
                ${AndIf} $1 != ".."
                    StrCpy $FolderOk 0
                    ${Break}
                ${EndIf}
                FindNext $0 $1
            ${Loop}
            FindClose $0
        ${EndIf}
    ${ElseIf} ${FileExists} "$INSTDIR"
        StrCpy $FolderOk 0
    ${EndIf}
    Pop $1
    Pop $0
FunctionEnd

Function LeaveDirectoryPage
    Call CheckInstallFolder
    ${If} $FolderOk != 1
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(FolderInUse)"
        Abort ; stays on the page
    ${EndIf}
FunctionEnd

; /D= with /S comes past no page: the folder is checked before anything is done.
Function .onInit
    ${If} ${Silent}
        Call CheckInstallFolder
        ${If} $FolderOk != 1
            SetErrorLevel 2
            Quit
        ${EndIf}
    ${EndIf}
FunctionEnd

; The earlier installation's own uninstaller removes it. _?= runs the uninstaller where it
; is and waits for it; it cannot delete itself there, which is left to this function.
Function RemoveEarlierInstallation
    Push $0
    Call FindEarlierInstallation
    ${If} $Earlier != ""
        DetailPrint "$(RemovingEarlier) $Earlier"
        ClearErrors
        ExecWait '"$Earlier\uninstall.exe" /S _?=$Earlier' $0
        ${If} ${Errors}
        ${OrIf} $0 != 0
            Abort "$(EarlierNotRemoved)"
        ${EndIf}
        Delete "$Earlier\uninstall.exe"
        RMDir "$Earlier"
    ${EndIf}
    Pop $0
FunctionEnd

Section "zumat"
    Call RemoveEarlierInstallation
    SetOutPath "$INSTDIR"
    !insertmacro ZUMAT_INSTALL_FILES
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\zumat.lnk" "$INSTDIR\zumat.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "zumat"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zumat.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Delete sets the error flag for a file that exists and cannot be deleted (not for one that
; is already gone): a file in use stops the uninstall before the entry and uninstall.exe
; go, and running the uninstaller again finishes it. zumat.exe goes first, so that a running
; zumat stops it before anything is removed; Retry tries again once zumat is closed. Abort
; ends the uninstall, silent or not, with exit status 2.
Section "Uninstall"
    retry:
    ClearErrors
    Delete "$INSTDIR\zumat.exe"
    ${If} ${Errors}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ZumatRunning)" /SD IDCANCEL IDRETRY retry
        Abort "$(ZumatRunning)"
    ${EndIf}
    !insertmacro ZUMAT_DELETE_FILES
    Delete "$SMPROGRAMS\zumat.lnk"
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(FilesNotRemoved)" /SD IDOK
        Abort "$(FilesNotRemoved)"
    ${EndIf}
    ; Run by a newer installer (_?=, RemoveEarlierInstallation), the uninstaller cannot
    ; delete itself, nor therefore the folder: the installer does.
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
