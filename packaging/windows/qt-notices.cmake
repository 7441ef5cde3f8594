# SPDX-License-Identifier: MIT
# Writes the notices of what a static Qt links into a Windows program, from a qtbase source
# tree: Qt's own licence (LGPL-3), and each bundled third-party part that Qt's
# qt_attribution.json files list, with its copyright and licence text.
#   cmake -DQT_SOURCE=<qtbase source> -DOUT=<folder> -DQT_PACKAGE=<source package version>
#         -P qt-notices.cmake
# Parts that a Windows build of Core, Gui and Widgets does not contain are left out: other
# platforms' code, modules that are not built (network, D-Bus, Vulkan), JPEG (off), tools
# and tests.
foreach(var QT_SOURCE OUT QT_PACKAGE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "qt-notices.cmake: ${var} is not set")
    endif()
endforeach()

set(skipped_dirs util/gradientgen src/gui/vulkan src/network src/3rdparty/libpsl
    src/3rdparty/libjpeg src/3rdparty/VulkanMemoryAllocator src/3rdparty/wasm src/3rdparty/xcb
    src/3rdparty/forkfd src/3rdparty/android src/3rdparty/gradle src/3rdparty/pixman src/dbus
    src/plugins/platforms/cocoa src/testlib cmake tests)

file(GLOB_RECURSE attributions RELATIVE ${QT_SOURCE} ${QT_SOURCE}/*/qt_attribution.json)
list(SORT attributions)
file(MAKE_DIRECTORY ${OUT})
set(text "")
string(APPEND text
       "zumat.exe contains Qt ${QT_PACKAGE} (qtbase: Core, Gui, Widgets and the Windows\n"
       "platform plugin), linked statically, built from Debian's source package qt6-base,\n"
       "version ${QT_PACKAGE} (https://snapshot.debian.org/package/qt6-base/${QT_PACKAGE}/;\n"
       "`apt-get source qt6-base=${QT_PACKAGE}` on Debian 12). Qt is licensed under the GNU\n"
       "Lesser General Public License version 3 (LGPL-3.0-only.txt beside this file). You may\n"
       "relink zumat against a modified Qt: zumat's own source is published under the MIT\n"
       "licence and builds with that Qt as its README describes.\n\n"
       "Qt bundles the following third-party parts, each under its own licence:\n\n")
foreach(attribution IN LISTS attributions)
    get_filename_component(dir ${attribution} DIRECTORY)
    set(skip FALSE)
    foreach(skipped IN LISTS skipped_dirs)
        string(FIND "${dir}/" "${skipped}/" at)
        if(at EQUAL 0)
            set(skip TRUE)
        endif()
    endforeach()
    if(skip)
        continue()
    endif()
    file(READ ${QT_SOURCE}/${attribution} json)
    string(JSON type TYPE "${json}")
    if(type STREQUAL "OBJECT")
        set(json "[${json}]")
    endif()
    string(JSON count LENGTH "${json}")
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON name GET "${json}" ${i} Name)
        string(JSON license ERROR_VARIABLE none GET "${json}" ${i} License)
        string(JSON copyright ERROR_VARIABLE none GET "${json}" ${i} Copyright)
        string(JSON license_file ERROR_VARIABLE no_file GET "${json}" ${i} LicenseFile)
        string(JSON usage ERROR_VARIABLE none GET "${json}" ${i} QtUsage)
        string(APPEND text "==============================================================\n"
               "${name}\n  ${usage}\n  Licence: ${license}\n  ${copyright}\n\n")
        if(NOT no_file AND EXISTS ${QT_SOURCE}/${dir}/${license_file})
            file(READ ${QT_SOURCE}/${dir}/${license_file} license_text)
            string(APPEND text "${license_text}\n")
        endif()
    endforeach()
endforeach()
file(WRITE ${OUT}/THIRD-PARTY-NOTICES.txt "${text}")
file(COPY_FILE ${QT_SOURCE}/LICENSES/LGPL-3.0-only.txt ${OUT}/LGPL-3.0-only.txt)
file(COPY_FILE ${QT_SOURCE}/LICENSES/GPL-3.0-only.txt ${OUT}/GPL-3.0-only.txt)
