# SPDX-License-Identifier: MIT
# The Windows packages: zumat-<version>-windows-x64.zip and the NSIS installer
# zumat-<version>-windows-x64-setup.exe, from the built zumat.exe.
#   cmake -DEXE=... -DVERSION=... -DNOTICES=<folder> -DSOURCE_DIR=<tree> -DOUT=<folder>
#         -DSTRIP=<strip> -DMAKENSIS=<makensis> -DMTIME=<seconds> -P package.cmake
# The documents are given Windows line ends; every file of the zip carries the time MTIME
# (the last commit's), so that the zip depends on the tree only.
foreach(var EXE VERSION NOTICES SOURCE_DIR OUT STRIP MAKENSIS MTIME)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "package.cmake: ${var} is not set")
    endif()
endforeach()

set(name zumat-${VERSION}-windows-x64)
set(stage ${OUT}/stage/zumat-${VERSION})
file(REMOVE_RECURSE ${OUT}/stage)
file(MAKE_DIRECTORY ${stage})

execute_process(COMMAND ${STRIP} -o ${stage}/zumat.exe ${EXE} COMMAND_ERROR_IS_FATAL ANY)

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

file(GLOB staged RELATIVE ${OUT}/stage ${stage}/*)
list(SORT staged)
foreach(file IN LISTS staged)
    execute_process(COMMAND touch -d @${MTIME} ${OUT}/stage/${file})
endforeach()
execute_process(COMMAND touch -d @${MTIME} ${stage})
set(ENV{SOURCE_DATE_EPOCH} ${MTIME})
string(TIMESTAMP mtime_text "%Y-%m-%d %H:%M:%S UTC" UTC)
file(REMOVE ${OUT}/${name}.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT}/${name}.zip --format=zip
                        "--mtime=${mtime_text}" zumat-${VERSION}
                WORKING_DIRECTORY ${OUT}/stage COMMAND_ERROR_IS_FATAL ANY)

file(SIZE ${stage}/zumat.exe exe_size)
math(EXPR size_kb "(${exe_size} + 1023) / 1024 + 200") # the exe, the documents, uninstall.exe
execute_process(COMMAND ${MAKENSIS} -V2 -NOCD -DVERSION=${VERSION} -DSTAGE=${stage}
                        -DOUTFILE=${OUT}/${name}-setup.exe -DSIZE_KB=${size_kb}
                        -DICON=${SOURCE_DIR}/packaging/icons/zumat.ico
                        ${SOURCE_DIR}/packaging/windows/zumat.nsi
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Windows packages: ${OUT}/${name}.zip, ${OUT}/${name}-setup.exe")
