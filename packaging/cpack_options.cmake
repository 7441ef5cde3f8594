# SPDX-License-Identifier: MIT
# Read by cpack before it writes a package. CPack takes every time stamp of a .deb from
# SOURCE_DATE_EPOCH; unless the environment sets one, it is the time of the last commit, so
# that the package does not depend on when it was made. Outside a git checkout (a source
# archive) the variable stays unset and cpack uses the current time.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_ZUMAT_GIT)
    execute_process(COMMAND "${CPACK_ZUMAT_GIT}" -C "${CPACK_ZUMAT_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_failed ERROR_QUIET)
    if(NOT git_failed AND commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
    endif()
endif()
