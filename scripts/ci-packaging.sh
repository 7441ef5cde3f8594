#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that zumat installs like a desktop program and that its Debian package is one a
# distribution could take: the desktop entry and the metainfo validate, `cmake --install`
# writes exactly the expected files, the package carries them with its licence, changelog
# and manual page and the dependencies dpkg-shlibdeps found, lintian reports no error or
# warning (and every informational tag has its reason in packaging/lintian-notes), the
# packaged program is hardened (readelf), the Windows resource compiles, and the packaged
# program starts a window on an X server (also at a scale factor of 2). The package is built
# a second time from a clone in another folder, which must give the very same bytes.
#
#   scripts/ci-packaging.sh [build-dir]     (default: build, the release preset; it must be
#                                           built already)
#
# It installs nothing but missing tools: the package is unpacked into a scratch folder
# (dpkg-deb -x) and started from there, and apt-get only simulates its installation
# (apt-get -s) to show that its dependencies resolve and are all present on this machine.
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"
"$top/scripts/deps.sh" cmake git dpkg dpkg-dev binutils desktop-file-utils appstream lintian \
    man-db locales gzip binutils-mingw-w64-x86-64 cpp fonts-ipafont-gothic fontconfig \
    xvfb x11-utils xdotool

pkg=$top/packaging
app_id=io.github.zumat

work=$(mktemp -d)
cleanup_steps=()
cleanup() {
    local step
    for step in "${cleanup_steps[@]}"; do eval "$step" || true; done
    rm -rf "$work"
}
trap cleanup EXIT

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || {
    echo "No project version in $build/CMakeCache.txt: is $build a configured build?" >&2
    exit 1
}

# --- Desktop entry ------------------------------------------------------------------
desktop=$pkg/$app_id.desktop
desktop_key() { sed -n "/^$1=/{s///p;q}" "$desktop"; }
# Not even a hint: two main categories, say, would show the program twice in some menus.
if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
    pass "desktop-file-validate $app_id.desktop"
else
    fail "desktop-file-validate: $out"
fi
[ "$(desktop_key Icon)" = "$app_id" ] || fail "desktop entry Icon is not $app_id"
[ "$(desktop_key Exec)" = zumat ] || fail "desktop entry Exec is not zumat"
[ "$(desktop_key Name)" = zumat ] || fail "desktop entry Name is not zumat"
grep -q '^Comment\[ja\]=.' "$desktop" || fail "desktop entry has no Japanese comment"
[ "$(desktop_key Categories)" = "Utility;Calculator;" ] || fail "desktop entry categories"
[ "$(desktop_key Keywords)" = "IP;IPv4;subnet;netmask;CIDR;network;calculator;" ] ||
    fail "desktop entry keywords"
[ "$(desktop_key 'Keywords\[ja\]')" = "IP;IPv4;サブネット;ネットマスク;CIDR;ネットワーク;計算機;" ] ||
    fail "desktop entry Japanese keywords"
wm_class=$(desktop_key StartupWMClass)
[ -n "$wm_class" ] || fail "desktop entry has no StartupWMClass"
# The program names its desktop file, which is how Wayland docks find the entry.
grep -q "setDesktopFileName(QStringLiteral(\"$app_id\"))" "$top/qt/zumat.cpp" ||
    fail "qt/zumat.cpp does not set the desktop file name $app_id"

# --- AppStream metainfo, licence, changelog, manual page --------------------------------
metainfo=$pkg/$app_id.metainfo.xml
if out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); then
    pass "appstreamcli validate --pedantic $app_id.metainfo.xml"
else
    fail "appstreamcli validate: $out"
fi
grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo: licence is not MIT"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" ||
    fail "metainfo: metadata licence is not CC0-1.0"
[ "$(head -n 1 "$top/LICENSE")" = "MIT License" ] || fail "LICENSE is not the MIT licence"
# The package's copyright file carries the same licence text as LICENSE, in Debian's
# machine-readable form (a paragraph's empty lines written as " .").
awk '{ line[NR] = $0 } /^License: Expat$/ { last = NR }
    END { for (i = last + 1; i <= NR; i++) print line[i] }' "$pkg/copyright" |
    sed 's/^ //; s/^\.$//' >"$work/copyright.text"
if [ "$(head -n 1 "$pkg/copyright")" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] &&
    grep -qx 'Files: \*' "$pkg/copyright" &&
    diff -q <(tail -n +5 "$top/LICENSE") "$work/copyright.text" >/dev/null; then
    pass "packaging/copyright: machine-readable, the licence text of LICENSE"
else
    fail "packaging/copyright is not DEP-5 with LICENSE's text"
fi
[ "$(head -n 1 "$pkg/changelog.in")" = "zumat (@PROJECT_VERSION@) unstable; urgency=medium" ] ||
    fail "packaging/changelog.in does not start with the project version"
grep -q "^\.TH ZUMAT 1 .* \"zumat $version\"" "$pkg/zumat.1" ||
    fail "the manual page does not name version $version"
# The manual page renders without a warning in the C locale, where it gives the window's
# captions in English, and in a Japanese UTF-8 one, where it shows them as the window does.
mkdir "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2>/dev/null ||
    fail "localedef cannot make ja_JP.UTF-8"
man_before=$failures
for loc in C:"number of addresses" ja_JP.UTF-8:"ホスト数"; do
    page=$(LOCPATH=$work/locale LC_ALL=${loc%%:*} MANWIDTH=80 man --warnings -l "$pkg/zumat.1" \
        2>"$work/man.err")
    [ ! -s "$work/man.err" ] || fail "man zumat in ${loc%%:*} warns: $(head -n 3 "$work/man.err")"
    grep -q "${loc#*:}" <<<"$page" || fail "man zumat in ${loc%%:*} lacks '${loc#*:}'"
    for want in '^EXAMPLES$' '^SEE ALSO$' 'ipcalc(1), sipcalc(1)' '^ENVIRONMENT$'; do
        grep -q "$want" <<<"$page" || fail "man zumat in ${loc%%:*} lacks /$want/"
    done
done
[ "$failures" -ne "$man_before" ] ||
    pass "man zumat renders without warnings in C and ja_JP.UTF-8, with its examples"
# The version has one source, the project's: the program's code takes it from the
# generated version.h and writes it nowhere itself.
if grep -rnF "\"$version\"" "$top/calc" "$top/controls" "$top/ui" >"$work/version.grep"; then
    fail "the version written out in the program's code: $(cat "$work/version.grep")"
fi

# --- Staged install -------------------------------------------------------------------
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
icon_sizes=(16 22 24 32 48 64 128 256)
expected=(/usr/bin/zumat "/usr/share/applications/$app_id.desktop"
    "/usr/share/metainfo/$app_id.metainfo.xml"
    "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    /usr/share/man/man1/zumat.1.gz /usr/share/doc/zumat/copyright
    /usr/share/doc/zumat/changelog.gz)
for size in "${icon_sizes[@]}"; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
(cd "$stage" && find . ! -type d | sed 's/^\.//' | sort) >"$work/staged"
if diff -u "$work/expected" "$work/staged"; then
    pass "cmake --install writes exactly the ${#expected[@]} expected files"
else
    fail "cmake --install file list differs (- expected, + installed)"
fi
# A PNG's width and height are the big-endian words at bytes 16 and 20, its bit depth and
# colour type the bytes 24 and 25.
png_header() { od -An -tu1 -j16 -N10 "$1" | tr -s ' \n' ' '; }
for size in "${icon_sizes[@]}"; do
    f=$stage/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [ -f "$f" ] || continue
    read -r -a h <<<"$(png_header "$f")"
    w=$(((h[0] << 24) | (h[1] << 16) | (h[2] << 8) | h[3]))
    ht=$(((h[4] << 24) | (h[5] << 16) | (h[6] << 8) | h[7]))
    { [ "$w" -eq "$size" ] && [ "$ht" -eq "$size" ]; } ||
        fail "hicolor ${size}x$size icon is ${w}x$ht"
    if [ "$size" -eq 32 ]; then
        # The classic icon: 4-bit palette image (16 colours).
        { [ "${h[8]}" -eq 4 ] && [ "${h[9]}" -eq 3 ]; } ||
            fail "32 px icon is not a 16-colour palette image (depth ${h[8]}, type ${h[9]})"
    fi
done

# --- Debian package -------------------------------------------------------------------
root=$work/root # the package, unpacked
rm -f "$build"/zumat_*.deb "$build/SHA256SUMS"
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || fail "cpack: $(tail -n 5 "$work/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$build/zumat_${version}_$arch.deb
if [ ! -f "$deb" ]; then
    fail "cpack wrote no $(basename "$deb")"
else
    # A user checks a download against SHA256SUMS, which cpack writes beside the package.
    if [ "$(cut -d' ' -f3 "$build/SHA256SUMS" 2>/dev/null)" != "$(basename "$deb")" ]; then
        fail "SHA256SUMS beside the package does not list $(basename "$deb") alone"
    elif out=$(cd "$build" && sha256sum -c SHA256SUMS 2>&1); then
        pass "sha256sum -c SHA256SUMS: $out"
    else
        fail "sha256sum -c SHA256SUMS: $out"
    fi
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = zumat ] || fail "deb Package is $(field Package)"
    [ "$(field Version)" = "$version" ] || fail "deb Version is $(field Version)"
    [ "$(field Architecture)" = "$arch" ] || fail "deb Architecture is $(field Architecture)"
    [ "$(field Section)" = utils ] || fail "deb Section is $(field Section)"
    grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' <<<"$(field Maintainer)" ||
        fail "deb Maintainer is not 'name <address>': $(field Maintainer)"
    depends=$(field Depends)
    depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/ //g')
    for need in libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic; do
        grep -qx "$need" <<<"$depends_names" || fail "deb does not depend on $need"
    done
    # Every package a library of the program comes from must be a dependency; so must
    # the packages of the xcb platform plugin and of the Japanese font the window uses.
    owner() { # file -> package that ships it (merged /usr: try both spellings)
        local f=$1 p
        for p in "$f" "$(readlink -f "$f")" "/usr$f" "${f#/usr}"; do
            dpkg -S "$p" 2>/dev/null | awk -F: 'NR == 1 {print $1; found = 1} END {exit !found}' && return 0
        done
        return 1
    }
    dpkg-deb -x "$deb" "$root"
    for lib in $(objdump -p "$root/usr/bin/zumat" | awk '/NEEDED/ {print $2}'); do
        path=$(ldd "$root/usr/bin/zumat" | awk -v l="$lib" '$1 == l {print $3}')
        p=$(owner "$path") || {
            fail "no package ships $lib ($path)"
            continue
        }
        grep -qx "$p" <<<"$depends_names" || fail "zumat needs $lib from $p, not a dependency"
    done
    xcb=$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' -print -quit)
    { p=$(owner "$xcb") && grep -qx "$p" <<<"$depends_names"; } ||
        fail "the xcb platform plugin's package (${p:-none}) is not a dependency"
    font=$(fc-list :family=IPAPGothic file | sed -n '1s/: *$//p')
    { p=$(owner "$font") && grep -qx "$p" <<<"$depends_names"; } ||
        fail "the package of the IPAPGothic font (${p:-none}) is not a dependency"
    # The package holds the staged files, under the same names.
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's/^\.//' | sort >"$work/debfiles"
    if diff -u "$work/expected" "$work/debfiles"; then
        pass "$(basename "$deb"): $(stat -c %s "$deb") bytes, Depends: $depends"
    else
        fail "deb file list differs (- expected, + in the package)"
    fi
    sections=$(objdump -h "$root/usr/bin/zumat")
    ! grep -qF .debug_info <<<"$sections" || fail "the packaged program is not stripped"

    # lintian: no error and no warning; an informational, pedantic or experimental tag
    # may stay only with its reason in packaging/lintian-notes ("tag: why").
    if ! lintian --display-info --display-experimental --pedantic --fail-on none \
        --no-tag-display-limit "$deb" >"$work/lintian.out" 2>"$work/lintian.err"; then
        fail "lintian did not run: $(cat "$work/lintian.err")"
    fi
    tags=0
    lintian_before=$failures
    while read -r kind _ tag rest; do
        case $kind in
        E: | W:) fail "lintian: $kind $tag $rest" ;;
        I: | P: | X: | O:)
            if grep -q "^$tag:" "$pkg/lintian-notes"; then
                echo "lintian $kind $tag $rest (kept: $(sed -n "s/^$tag: *//p" "$pkg/lintian-notes"))"
            else
                fail "lintian: $kind $tag $rest, with no reason in packaging/lintian-notes"
            fi
            ;;
        *) continue ;;
        esac
        tags=$((tags + 1))
    done <"$work/lintian.out"
    [ "$failures" -ne "$lintian_before" ] ||
        pass "lintian $(lintian --print-version): no error, no warning, $tags other tag(s)"

    # Hardening, read off the packaged program: a position-independent executable, the
    # relocations read-only (RELRO) and bound at start (BIND_NOW), the stack protector and
    # fortified libc calls (the *_chk variants). -Werror=format-security acts at compile
    # time only and leaves no trace in the binary.
    bin=$root/usr/bin/zumat
    dynamic=$(readelf -dW "$bin")
    symbols=$(readelf --dyn-syms -W "$bin" | awk '$7 == "UND" {sub(/@.*/, "", $8); print $8}')
    fortified=$(grep -E '^__[a-z0-9_]+_chk$' <<<"$symbols" | grep -vx __stack_chk_fail |
        paste -sd ' ' || true)
    hardening_before=$failures
    { readelf -hW "$bin" | grep -E 'Type: +DYN' >/dev/null && grep -qE 'Flags:.* PIE' <<<"$dynamic"; } ||
        fail "hardening: the program is not a position-independent executable"
    readelf -lW "$bin" | grep GNU_RELRO >/dev/null || fail "hardening: no RELRO segment"
    grep -qE '\(BIND_NOW\)|\(FLAGS_1\).* NOW' <<<"$dynamic" || fail "hardening: not bound now"
    grep -qx __stack_chk_fail <<<"$symbols" || fail "hardening: no stack protector"
    # A program may have no libc call that can be fortified (zumat has none today), so the
    # fortify flag is also read off the build's compile commands.
    if [ -z "$fortified" ]; then
        if grep -q -- '-D_FORTIFY_SOURCE=2.*qt/zumat\.cpp' "$build/compile_commands.json"; then
            fortified="none to fortify; compiled with -D_FORTIFY_SOURCE=2"
        else
            fail "hardening: no fortified libc call, and zumat.cpp not compiled with fortify"
        fi
    fi
    [ "$failures" -ne "$hardening_before" ] ||
        pass "hardened (readelf): PIE, RELRO, BIND_NOW, stack protector, fortified: $fortified"
fi

# --- The same package again -----------------------------------------------------------
# The commit is built once more from a clone in another folder, later, and must give a
# byte-identical package: no path or time of the build may reach it. The package above is
# the first build when the working tree is the commit itself (as in CI); otherwise a first
# clone is built too, so that uncommitted changes do not count as a difference.
package_clone() { # folder log: clones the commit there, builds the release preset and
    (                # its package
        git clone -q --no-checkout "$top" "$1" && git -C "$1" checkout -q --detach "$commit" &&
            cd "$1" && cmake --preset release &&
            cmake --build --preset release --parallel "$(nproc)" && cd build && cpack -G DEB
    ) >"$2" 2>&1
}
commit=$(git -C "$top" rev-parse HEAD)
first=$deb
if [ -n "$(git -C "$top" status --porcelain)" ]; then
    first=$work/first/zumat/build/$(basename "$deb")
    package_clone "$work/first/zumat" "$work/first.log" ||
        fail "first clone's package: $(tail -n 5 "$work/first.log")"
fi
again=$work/built/again/elsewhere/zumat
package_clone "$again" "$work/again.log" ||
    fail "second clone's package: $(tail -n 5 "$work/again.log")"
if [ -f "$first" ] && [ -f "$again/build/$(basename "$deb")" ]; then
    if cmp -s "$first" "$again/build/$(basename "$deb")"; then
        pass "the package built twice is byte-identical: sha256 $(sha256sum <"$first" | cut -c1-64)"
    else
        fail "two builds of $commit give different packages:"
        # What differs: the file list with times and modes, then the files themselves.
        for n in 1 2; do
            f=$first
            [ "$n" -eq 1 ] || f=$again/build/$(basename "$deb")
            dpkg-deb --fsys-tarfile "$f" | tar tv --full-time >"$work/list$n"
            mkdir -p "$work/unpacked$n"
            dpkg-deb -R "$f" "$work/unpacked$n"
        done
        diff "$work/list1" "$work/list2" >&2 || true
        diff -rq "$work/unpacked1" "$work/unpacked2" >&2 || true
    fi
fi

# --- Windows resource -----------------------------------------------------------------
# windres looks for the icon and the manifest on the include path and takes the version
# from the command line, as the Windows build has them; the host's C preprocessor stands in
# for the MinGW one.
sed "s/@ZUMAT_RC_VERSION_DOTTED@/$version/" "$pkg/windows/zumat.manifest" >"$work/zumat.manifest"
if x86_64-w64-mingw32-windres --preprocessor=cpp -I "$pkg" -I "$work" \
    -D "ZUMAT_RC_VERSION=${version//./,}" -D "ZUMAT_RC_VERSION_DOTTED=$version" \
    -i "$pkg/zumat.rc" -O res -o "$work/zumat.res" 2>"$work/windres.err"; then
    x86_64-w64-mingw32-windres -i "$work/zumat.res" -O rc >"$work/zumat.decompiled.rc"
    rc_ok=1
    commas=${version//./, }
    for want in '"MAINICON" 14 /\* RT_GROUP_ICON \*/' \
        '"\\040\\040\\020\\000", 1, 4,' \
        "^ FILEVERSION $commas\$" "^ PRODUCTVERSION $commas\$" \
        '^ *BLOCK "041103A4"$' \
        "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
        'VALUE "ProductName", "zumat"' 'VALUE "InternalName", "zumat"' \
        'VALUE "OriginalFilename", "zumat.exe"' 'VALUE "Translation", 0x411, 932' \
        '^1 24 /\* RT_MANIFEST \*/'; do
        grep -qE -- "$want" "$work/zumat.decompiled.rc" || {
            fail "compiled resource lacks /$want/"
            rc_ok=0
        }
    done
    [ "$rc_ok" -eq 1 ] && pass "windres compiles zumat.rc: MAINICON 32x32x16, version block 041103A4, manifest"
else
    fail "windres rejects zumat.rc: $(cat "$work/windres.err")"
fi

# --- The package's dependencies, and the packaged program on Xvfb --------------------
if [ ! -f "$deb" ]; then
    fail "no package to start"
else
    # apt resolves the package against this machine without installing it (a simulation):
    # the only package it would add is zumat itself, so every dependency is present and the
    # start below runs against the libraries and the font the package will have.
    if ! LC_ALL=C apt-get -s --no-install-recommends install "$deb" >"$work/apt.out" 2>&1; then
        fail "apt-get -s install $(basename "$deb"): $(tail -n 5 "$work/apt.out")"
    else
        missing=$(awk '$1 == "Inst" && $2 != "zumat" {print $2}' "$work/apt.out" | paste -sd ' ')
        if [ -n "$missing" ]; then
            fail "apt-get -s: zumat's dependencies $missing are not installed here"
        else
            pass "apt-get -s install $(basename "$deb"): resolves, every dependency present"
        fi
    fi

    { out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/zumat" --version 2>&1) &&
        [ "$out" = "zumat $version" ]; } ||
        fail "the packaged zumat --version with no display printed: $out"

    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    exec 3>&-
    cleanup_steps+=("kill $xvfb; wait $xvfb 2>/dev/null")
    for _ in $(seq 50); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    DISPLAY=":$(cat "$work/display")"
    XDG_RUNTIME_DIR=$work/runtime
    export DISPLAY XDG_RUNTIME_DIR
    mkdir -m 700 "$XDG_RUNTIME_DIR"

    # start_and_check <label> <width> <height> <icon> [VAR=value...]: starts the packaged
    # program, waits for its window and checks the window's size, its class and that its
    # icon comes in the size <icon> (the 32 px icon times the scale).
    start_and_check() {
        local label=$1 width=$2 height=$3 icon=$4 pid win info props before=$failures
        shift 4
        env QT_QPA_PLATFORM=xcb "$@" "$root/usr/bin/zumat" >"$work/zumat.log" 2>&1 &
        pid=$!
        win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^zumat$' \
            2>/dev/null | head -n 1) || true
        if [ -z "$win" ]; then
            fail "$label: no visible window titled zumat within 20 s: $(cat "$work/zumat.log")"
        else
            info=$(xwininfo -id "$win")
            grep -q 'Map State: IsViewable' <<<"$info" || fail "$label: window not mapped"
            { grep -q "Width: $width\$" <<<"$info" && grep -q "Height: $height\$" <<<"$info"; } ||
                fail "$label: window is not ${width}x$height: $(grep -E 'Width|Height' <<<"$info" | tr -s ' \n' ' ')"
            props=$(xprop -id "$win" WM_CLASS WM_NAME)
            grep -q "WM_CLASS(STRING) = \"[^\"]*\", \"$wm_class\"" <<<"$props" ||
                fail "$label: WM_CLASS does not match StartupWMClass=$wm_class: $props"
            # (Captured first: grep -q would end the pipe early and xprop fail on it.)
            props=$(xprop -id "$win" _NET_WM_ICON)
            grep -q "Icon ($icon x $icon)" <<<"$props" ||
                fail "$label: window carries no ${icon}x$icon icon"
            [ "$failures" -ne "$before" ] ||
                pass "$label: window zumat mapped at ${width}x$height, class $wm_class, icon ${icon}x$icon"
        fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    }
    start_and_check "packaged zumat" 316 200 32
    # At a scale factor of 2 the layout keeps its shape at twice the size.
    start_and_check "packaged zumat, QT_SCALE_FACTOR=2" 632 400 64 QT_SCALE_FACTOR=2
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures packaging check(s) failed" >&2
    exit 1
fi
echo "All packaging checks passed."
