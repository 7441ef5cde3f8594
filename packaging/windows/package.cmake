# SPDX-License-Identifier: MIT
# The Windows packages: zumat-<version>-windows-x64.zip and the NSIS installer
# zumat-<version>-windows-x64-setup.exe, from the built zumat.exe, with SHA256SUMS beside
# them (the format `sha256sum -c` reads).
#   cmake -DEXE=... -DVERSION=... -DSOURCE_DIR=<tree> -DOUT=<folder>
#         -DSTRIP=<strip> -DMAKENSIS=<makensis> -DZIP=<zip> -DMTIME=<seconds> -P package.cmake
# What they hold is the list in shipped.txt. The documents are given Windows line ends.
# The packages depend on the tree only: every file carries the time MTIME (the last
# commit's), the zip lists its entries in the list's order with fixed permissions and no
# owner, and makensis is given nothing of the machine.
#
# Authenticode: when the environment names a PKCS#12 file in ZUMAT_SIGN_PKCS12 (and its
# password's file in ZUMAT_SIGN_PASSWORD_FILE), sign.sh signs zumat.exe before it is
# zipped, the installer, and the uninstaller the installer writes. Without it nothing is
# signed. With ZUMAT_SIGN_REQUIRED=1 (a release build) the build fails unless zumat.exe
# and the installer come out signed and time-stamped.
#
# The packages of an earlier build go first, and each package is written under a
# temporary name (.part) and takes its own name only once it is whole (and signed, where
# signing is asked for): a failed build leaves no package at all, rather than an
# unsigned one or the previous build's beside the new ones.
foreach(var EXE VERSION SOURCE_DIR OUT STRIP MAKENSIS ZIP MTIME)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "package.cmake: ${var} is not set")
    endif()
endforeach()

set(name zumat-${VERSION}-windows-x64)
set(folder zumat-${VERSION})
set(stage ${OUT}/stage/${folder})
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${stage})
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/shipped.txt shipped REGEX "^[^#]")
set(sign "")
if(NOT "$ENV{ZUMAT_SIGN_PKCS12}" STREQUAL "")
    set(sign ${CMAKE_CURRENT_LIST_DIR}/sign.sh)
endif()
set(sign_required "$ENV{ZUMAT_SIGN_REQUIRED}")
if(sign_required STREQUAL "" OR sign_required STREQUAL "0")
    set(sign_required FALSE)
else()
    set(sign_required TRUE)
    find_program(OSSLSIGNCODE osslsigncode REQUIRED)
endif()

# With ZUMAT_SIGN_REQUIRED: fails unless the file carries a signature whose digest is the
# file's own, with a time stamp. Whom the signature is by is for the one who publishes
# the packages to check, with the certificates they trust.
function(require_signature file)
    if(NOT sign_required)
        return()
    endif()
    execute_process(COMMAND ${OSSLSIGNCODE} verify -in ${file} OUTPUT_VARIABLE verdict
                    ERROR_VARIABLE verdict)
    get_filename_component(label ${file} NAME)
    string(REGEX MATCH "Current message digest *: *([0-9A-F]+)" current "${verdict}")
    set(current ${CMAKE_MATCH_1})
    string(REGEX MATCH "Calculated message digest *: *([0-9A-F]+)" calculated "${verdict}")
    set(calculated ${CMAKE_MATCH_1})
    if(current STREQUAL "" OR NOT current STREQUAL calculated)
        message(FATAL_ERROR "package.cmake: ${label} came out unsigned, and "
                            "ZUMAT_SIGN_REQUIRED is set")
    elseif(NOT verdict MATCHES "Timestamp time:")
        message(FATAL_ERROR "package.cmake: ${label} came out without a time stamp, and "
                            "ZUMAT_SIGN_REQUIRED is set (ZUMAT_SIGN_TIMESTAMP_URL names the "
                            "time-stamp server)")
    endif()
endfunction()

# strip writes a new PE header, whose time stamp binutils takes from SOURCE_DATE_EPOCH.
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${MTIME}
                        ${STRIP} -o ${stage}/zumat.exe ${EXE} COMMAND_ERROR_IS_FATAL ANY)
if(sign)
    execute_process(COMMAND ${sign} ${stage}/zumat.exe COMMAND_ERROR_IS_FATAL ANY)
endif()
require_signature(${stage}/zumat.exe)

function(windows_text from to)
    file(READ ${from} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${to} "${text}")
endfunction()
windows_text(${SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt)
set(ZUMAT_VERSION ${VERSION})
set(ZUMAT_PUBLISHER "the zumat developers") # the installer's publisher and the signer
configure_file(${SOURCE_DIR}/packaging/windows/README-windows.txt.in ${OUT}/stage/README.txt @ONLY)
windows_text(${OUT}/stage/README.txt ${stage}/README.txt)
windows_text(${SOURCE_DIR}/packaging/windows/THIRD-PARTY-NOTICES.txt
             ${stage}/THIRD-PARTY-NOTICES.txt)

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
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -X -q -9 ${OUT}/${name}.zip.part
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
execute_process(COMMAND ${MAKENSIS} -V2 -NOCD -INPUTCHARSET UTF8 -DVERSION=${VERSION}
                        -DPUBLISHER=${ZUMAT_PUBLISHER} -DSTAGE=${stage}
                        -DSHIPPED=${OUT}/stage/shipped.nsh -DOUTFILE=${OUT}/${name}-setup.exe.part
                        -DSIZE_KB=${size_kb} -DICON=${SOURCE_DIR}/packaging/icons/zumat.ico
                        ${sign_define} ${SOURCE_DIR}/packaging/windows/zumat.nsi
                COMMAND_ERROR_IS_FATAL ANY)
require_signature(${OUT}/${name}-setup.exe.part)

set(sums "")
foreach(package ${name}.zip ${name}-setup.exe)
    file(SHA256 ${OUT}/${package}.part sum)
    string(APPEND sums "${sum}  ${package}\n")
endforeach()
file(WRITE ${OUT}/SHA256SUMS.part "${sums}")
foreach(package ${name}.zip ${name}-setup.exe SHA256SUMS)
    file(RENAME ${OUT}/${package}.part ${OUT}/${package})
endforeach()
message(STATUS "Windows packages: ${OUT}/${name}.zip, ${OUT}/${name}-setup.exe, SHA256SUMS")
