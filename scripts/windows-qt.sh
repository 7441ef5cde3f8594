#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the static Qt for Windows that the cross build links, once, into a cache outside
# the clone, and prints its folder. The cache's name carries Qt's version, the Debian
# revision of its source and a digest of the options below, so a change of either builds
# a new one beside the old.
#   scripts/windows-qt.sh          build when missing, print the folder
#   scripts/windows-qt.sh --path   only print the folder (present or not)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"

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
# What zumat does not use is left out; Core, Gui, Widgets, Test, the windows platform
# plugin and the windowsvista style stay. OpenGL stays on: 6.4.2's windows plugin does
# not compile without it. Direct2D stays on too: 6.4.2 builds its DirectWrite font
# database into Gui only with Direct2D, while the windows plugin links to it whenever
# DirectWrite 3 is there. wintab is not in Debian's source, hence no tablet events.
qt_options=(
    -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_sql_sqlite=OFF
)
digest=$(printf '%s\n' "$qt_source_version" "${qt_options[@]}" \
    "$(cat "$top/packaging/windows/mingw-w64-x86_64.cmake")" | sha256sum | cut -c1-10)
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
fi
started=$SECONDS
cmake -G Ninja -S "$src" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$top/packaging/windows/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${qt_options[@]}" >&2
cmake --build "$work/build" --parallel "$(nproc)" >&2
cmake --install "$work/build" >&2
printf '%s\n' "${qt_options[@]}" >"$prefix/zumat-qt-options.txt"
# The notices a program that links this Qt ships with (its licence, the bundled parts').
cmake -DQT_SOURCE="$src" -DOUT="$prefix/share/zumat-notices" -DQT_PACKAGE="$qt_source_version" \
    -P "$top/packaging/windows/qt-notices.cmake"
echo "Qt for Windows built in $((SECONDS - started)) s" >&2
rm -rf "$work"
echo "$prefix"
