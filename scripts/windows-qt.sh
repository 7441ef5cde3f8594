#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the static Qt for Windows that the cross build links, once, into a cache outside
# the clone, and prints its folder. The cache's name carries Qt's version, the Debian
# revision of its source and a digest of the options below, so a change of either builds
# a new one beside the old.
#   scripts/windows-qt.sh          build when missing, print the folder
#   scripts/windows-qt.sh --path   only print the folder (present or not)
#   scripts/windows-qt.sh --help   this text
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"
check_options --path -- "$@"
[ $# -le 1 ] || usage_error "too many arguments: $*"

# Debian's own source of the Linux build's Qt: the same version on both platforms, read
# from the installed qt6-base-dev (or, before it is installed, the version apt would
# install), so a Debian update of qt6-base moves both builds together.
linux_qt_version() {
    local v
    v=$(dpkg-query -W -f='${Status} ${Version}' qt6-base-dev 2>/dev/null |
        sed -n 's/^install ok installed //p')
    [ -n "$v" ] || v=$(apt-cache policy qt6-base-dev 2>/dev/null | sed -n 's/^ *Candidate: //p')
    case $v in
    "" | "(none)") echo "windows-qt.sh: cannot tell the version of qt6-base-dev" >&2; return 1 ;;
    esac
    echo "$v"
}
if [ "${1:-}" != --path ]; then
    "$top/scripts/deps.sh" "${WINDOWS_BUILD_PACKAGES[@]}" dpkg-dev >&2
fi
qt_source_version=$(linux_qt_version)
# A Qt made for zumat: built for size (-Os), with only what the program, its tests and the
# windows platform plugin use. What stays on, and why:
#  - Core, Gui, Widgets, Test; the windows platform plugin and the windows and windowsvista
#    styles (the vista style needs animation);
#  - accessibility (screen readers), the clipboard, drag and drop (drops are refused, but
#    they must arrive to be refused), high-DPI scaling, the input-method hooks;
#  - Direct2D and DirectWrite: 6.4.2 builds its DirectWrite font database into Gui only
#    with Direct2D, while the windows plugin links to it whenever DirectWrite 3 is there;
#  - HarfBuzz (text widths), PNG (the style's own images), the message box (the command
#    line's answer without a console), the process API (the tests start zumat.exe).
# OpenGL goes with INPUT_opengl=no (FEATURE_opengl=OFF alone keeps dynamicgl and breaks the
# plugin), which also drops the opengl32sw.dll fallback. FreeType goes: DirectWrite and GDI
# draw the text. wintab is not in Debian's source, hence no tablet events.
qt_options=(
    -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_optimize_size=ON
    # The prefix is the exe's own folder at run time: no build-machine path in the exe,
    # and nothing read from such a path at start.
    -DFEATURE_relocatable=ON
    -DINPUT_opengl=no
    -DFEATURE_dbus=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_sql_sqlite=OFF
    # Core
    -DFEATURE_mimetype=OFF
    -DFEATURE_sha3_fast=OFF
    -DFEATURE_sharedmemory=OFF
    -DFEATURE_systemsemaphore=OFF
    -DFEATURE_proxymodel=OFF
    -DFEATURE_stringlistmodel=OFF
    -DFEATURE_timezone=OFF
    -DFEATURE_jalalicalendar=OFF
    -DFEATURE_hijricalendar=OFF
    -DFEATURE_xmlstream=OFF
    -DFEATURE_gestures=OFF
    # Gui
    -DFEATURE_freetype=OFF
    -DFEATURE_direct2d1_1=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_movie=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_pdf=OFF
    -DFEATURE_sessionmanager=OFF
    -DFEATURE_systemtrayicon=OFF
    -DFEATURE_undocommand=OFF
    -DFEATURE_standarditemmodel=OFF
    -DFEATURE_filesystemmodel=OFF
    -DFEATURE_whatsthis=OFF
    -DFEATURE_raster_64bit=OFF
    -DFEATURE_raster_fp=OFF
    # Widgets
    -DFEATURE_style_fusion=OFF
    -DFEATURE_style_stylesheet=OFF
    -DFEATURE_graphicsview=OFF
    -DFEATURE_itemviews=OFF
    -DFEATURE_textedit=OFF
    -DFEATURE_mainwindow=OFF
    -DFEATURE_menubar=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_tabbar=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_stackedwidget=OFF
    -DFEATURE_splitter=OFF
    -DFEATURE_spinbox=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_progressbar=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_statusbar=OFF
    -DFEATURE_sizegrip=OFF
    -DFEATURE_rubberband=OFF
    -DFEATURE_scroller=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_commandlinkbutton=OFF
    -DFEATURE_formlayout=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_filedialog=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_inputdialog=OFF
    -DFEATURE_progressdialog=OFF
    -DFEATURE_wizard=OFF
    -DFEATURE_errormessage=OFF
)
# Qt's own objects are hardened like zumat's, and name their source and build folders by
# relative names only (also in __FILE__), so the same source gives the same bytes on any
# machine. The folders are known only below; the digest takes this line as written.
qt_flags_template='-fstack-protector-strong -D_FORTIFY_SOURCE=2 -ffile-prefix-map=@SRC@=qtbase -ffile-prefix-map=@BUILD@=qtbuild'
# Fixes of zumat's own to Qt's source, for the features left out above (6.4.2 does not
# build without them): applied in name order after Debian's patches.
qt_patches=("$top"/packaging/windows/qt-patches/*.patch)
digest=$(printf '%s\n' "$qt_source_version" "${qt_options[@]}" "$qt_flags_template" \
    "$(cat "$top/packaging/windows/mingw-w64-x86_64.cmake" "${qt_patches[@]}")" |
    sha256sum | cut -c1-10)
cache=$ZUMAT_CACHE_DIR
prefix="$cache/qt-${qt_source_version%%+*}-mingw64-static-$digest"

if [ "${1:-}" = --path ]; then
    echo "$prefix"
    exit 0
fi
if [ -x "$prefix/bin/qt-cmake" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/work-$digest"
mkdir -p "$work"
src="$work/qt6-base-${qt_source_version%-*}"
if [ ! -d "$src" ]; then
    # The same Debian archive the machine installs from, as a source entry.
    if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
        sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        echo "Adding deb-src entries for the machine's Debian archive" >&2
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
                $sudo tee /etc/apt/sources.list.d/zumat-deb-src.sources >/dev/null
        else
            sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list |
                $sudo tee /etc/apt/sources.list.d/zumat-deb-src.list >/dev/null
        fi
        $sudo apt-get update -qq
    fi
    (cd "$work" && apt-get source -qq "qt6-base=$qt_source_version") >&2
    for patch in "${qt_patches[@]}"; do
        patch -d "$src" -p1 --forward --quiet <"$patch" >&2
    done
fi
started=$SECONDS
qt_flags=${qt_flags_template//@SRC@/$src}
qt_flags=${qt_flags//@BUILD@/$work/build}
# rcc writes each file's time into the resources, unless told the source's date: the
# date of the Debian source's last change.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
cmake -G Ninja -S "$src" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$top/packaging/windows/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${qt_options[@]}" \
    -DCMAKE_C_FLAGS="$qt_flags" -DCMAKE_CXX_FLAGS="$qt_flags" \
    -DCMAKE_EXE_LINKER_FLAGS=-fstack-protector-strong \
    -DCMAKE_SHARED_LINKER_FLAGS=-fstack-protector-strong \
    -DCMAKE_MODULE_LINKER_FLAGS=-fstack-protector-strong >&2
cmake --build "$work/build" --parallel "$(nproc)" >&2
cmake --install "$work/build" >&2
printf '%s\n' "${qt_options[@]}" "$qt_flags_template" >"$prefix/zumat-qt-options.txt"
# The notices a program that links this Qt ships with (its licence, the bundled parts').
cmake -DQT_SOURCE="$src" -DOUT="$prefix/share/zumat-notices" -DQT_PACKAGE="$qt_source_version" \
    -P "$top/packaging/windows/qt-notices.cmake"
echo "Qt for Windows built in $((SECONDS - started)) s" >&2
rm -rf "$work"
echo "$prefix"
