# SPDX-License-Identifier: MIT
# Run by cpack once it has written the packages (CPACK_POST_BUILD_SCRIPTS): SHA256SUMS
# beside them in the build folder, one line a package in the format `sha256sum -c` reads.
set(sums "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(SHA256 ${package} sum)
    get_filename_component(package_name ${package} NAME)
    string(APPEND sums "${sum}  ${package_name}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${sums}")
message(STATUS "checksums: ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS")
