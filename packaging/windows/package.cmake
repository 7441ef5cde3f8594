# SPDX-License-Identifier: MIT
# The Windows packages: zumat-<version>-windows-x64.zip and the NSIS installer
# zumat-<version>-windows-x64-setup.exe, from the built zumat.exe, with SHA256SUMS beside
# them (the format `sha256sum -c` reads).
#   cmake -DEXE=... -DVERSION=... -DNOTICES=<folder> -DSOURCE_DIR=<tree> -DOUT=<folder>
#         -DSTRIP=<strip> -DMAKENSIS=<makensis> -DZIP=<zip> -DMTIME=<seconds> -P package.cmake
# What they hold is the list in shipped.txt. The documents are given Windows line ends.
# The packages depend on the tree only: every file carries the time MTIME (the last
# commit's), the zip lists its entries in the list's order with fixed permissions and no
# owner, and makensis is given nothing of the machine.
#
# Authenticode: when the environment names a PKCS#12 file in ZUMAT_SIGN_PKCS12 (and its
# password's file in ZUMAT_SIGN_PASSWORD_FILE), sign.sh signs zumat.exe before it is
# zipped, the installer, and the uninstaller the installer writes. Without it nothing is
# signed.
foreach(var EXE VERSION NOTICES SOURCE_DIR OUT STRIP MAKENSIS ZIP MTIME)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "package.cmake: ${var} is not set")
    endif()
endforeach()

set(name zumat-${VERSION}-windows-x64)
set(folder zumat-${VERSION})
set(stage ${OUT}/stage/${folder})
file(REMOVE_RECURSE ${OUT}/stage)
file(MAKE_DIRECTORY ${stage})
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/shipped.txt shipped REGEX "^[^#]")
set(sign "")
if(NOT "$ENV{ZUMAT_SIGN_PKCS12}" STREQUAL "")
    set(sign ${CMAKE_CURRENT_LIST_DIR}/sign.sh)
endif()

# strip writes a new PE header, whose time stamp binutils takes from SOURCE_DATE_EPOCH.
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${MTIME}
                        ${STRIP} -o ${stage}/zumat.exe ${EXE} COMMAND_ERROR_IS_FATAL ANY)
if(sign)
    execute_process(COMMAND ${sign} ${stage}/zumat.exe COMMAND_ERROR_IS_FATAL ANY)
endif()

function(windows_text from to)
    file(READ ${from} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${to} "${text}")
endfunction()
windows_text(${SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt)
set(ZUMAT_VERSION ${VERSION})
configure_file(${SOURCE_DIR}/packaging/windows/README-windows.txt.in ${OUT}/README.txt @ONLY)
windows_text(${OUT}/README.txt ${stage}/README.txt)
foreach(notice THIRD-PARTY-NOTICES.txt LGPL-3.0-only.txt GPL-3.0-only.txt)
    if(NOT EXISTS ${NOTICES}/${notice})
        message(FATAL_ERROR "package.cmake: ${NOTICES}/${notice} is missing; the Qt cache "
                            "is older than its notices: build it again (scripts/windows-qt.sh)")
    endif()
    windows_text(${NOTICES}/${notice} ${stage}/${notice})
endforeach()

# What was made must be the list: a file cannot reach one package and not the other.
file(GLOB made RELATIVE ${stage} ${stage}/*)
set(listed ${shipped})
list(SORT made)
list(SORT listed)
if(NOT made STREQUAL listed)
    message(FATAL_ERROR "package.cmake: made ${made}, but shipped.txt lists ${listed}")
endif()

set(entries ${folder}/)
foreach(file IN LISTS shipped)
    list(APPEND entries ${folder}/${file})
    file(CHMOD ${stage}/${file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
file(CHMOD ${stage} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
           GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
list(TRANSFORM entries PREPEND ${OUT}/stage/ OUTPUT_VARIABLE paths)
execute_process(COMMAND touch -d @${MTIME} ${paths} COMMAND_ERROR_IS_FATAL ANY)

# A zip entry's time is the local time of the one who zips (hence UTC); -X leaves out the
# owner and the extra time fields.
file(REMOVE ${OUT}/${name}.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -X -q -9 ${OUT}/${name}.zip
                        ${entries}
                WORKING_DIRECTORY ${OUT}/stage COMMAND_ERROR_IS_FATAL ANY)

# The installer's File and Delete lines.
set(install_lines "")
set(delete_lines "")
foreach(file IN LISTS shipped)
    string(APPEND install_lines "    File \"\${STAGE}\\${file}\"\n")
    string(APPEND delete_lines "    Delete \"\$INSTDIR\\${file}\"\n")
endforeach()
file(WRITE ${OUT}/stage/shipped.nsh
     "; Written by package.cmake from shipped.txt.\n"
     "!macro ZUMAT_INSTALL_FILES\n${install_lines}!macroend\n"
     "!macro ZUMAT_DELETE_FILES\n${delete_lines}!macroend\n")

file(SIZE ${stage}/zumat.exe exe_size)
math(EXPR size_kb "(${exe_size} + 1023) / 1024 + 200") # the exe, the documents, uninstall.exe
set(sign_define "")
if(sign)
    set(sign_define -DSIGN=${sign})
endif()
file(REMOVE ${OUT}/${name}-setup.exe)
execute_process(COMMAND ${MAKENSIS} -V2 -NOCD -INPUTCHARSET UTF8 -DVERSION=${VERSION} -DSTAGE=${stage}
                        -DSHIPPED=${OUT}/stage/shipped.nsh -DOUTFILE=${OUT}/${name}-setup.exe
                        -DSIZE_KB=${size_kb} -DICON=${SOURCE_DIR}/packaging/icons/zumat.ico
                        ${sign_define} ${SOURCE_DIR}/packaging/windows/zumat.nsi
                COMMAND_ERROR_IS_FATAL ANY)

set(sums "")
foreach(package ${name}.zip ${name}-setup.exe)
    file(SHA256 ${OUT}/${package} sum)
    string(APPEND sums "${sum}  ${package}\n")
endforeach()
file(WRITE ${OUT}/SHA256SUMS "${sums}")
message(STATUS "Windows packages: ${OUT}/${name}.zip, ${OUT}/${name}-setup.exe, SHA256SUMS")
