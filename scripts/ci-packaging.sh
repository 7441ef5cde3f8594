#!/usr/bin/env bash
# Checks that zumat installs like a desktop program: the desktop entry and the metainfo
# validate, `cmake --install` writes exactly the expected files, the Debian package carries
# them with the right metadata and dependencies, the Windows resource compiles, and the
# package installed with apt starts a window on an X server (also at a scale factor of 2).
#
#   scripts/ci-packaging.sh [build-dir]     (default: build; it must be built already)
#
# The installation check needs root or sudo; it removes the package again afterwards.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
"$top/scripts/deps.sh" cmake dpkg binutils desktop-file-utils appstream \
    binutils-mingw-w64-x86-64 cpp fonts-ipafont-gothic fontconfig \
    xvfb xauth x11-utils xdotool

pkg=$top/packaging
app_id=io.github.zumat
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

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
desktop_key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
# desktop-file-validate exits 0 on warnings; only its hints (two main categories,
# Utility and Network, on purpose) are acceptable.
if out=$(desktop-file-validate "$desktop" 2>&1) && ! grep -qE ': (error|warning):' <<<"$out"; then
    pass "desktop-file-validate $app_id.desktop"
else
    fail "desktop-file-validate: $out"
fi
[ "$(desktop_key Icon)" = "$app_id" ] || fail "desktop entry Icon is not $app_id"
[ "$(desktop_key Exec)" = zumat ] || fail "desktop entry Exec is not zumat"
[ "$(desktop_key Name)" = zumat ] || fail "desktop entry Name is not zumat"
grep -q '^Comment\[ja\]=.' "$desktop" || fail "desktop entry has no Japanese comment"
[ "$(desktop_key Categories)" = "Utility;Network;" ] || fail "desktop entry categories"
[ "$(desktop_key Keywords)" = "IP;IPv4;subnet;netmask;CIDR;calculator;" ] ||
    fail "desktop entry keywords"
wm_class=$(desktop_key StartupWMClass)
[ -n "$wm_class" ] || fail "desktop entry has no StartupWMClass"
# The program names its desktop file, which is how Wayland docks find the entry.
grep -q "setDesktopFileName(QStringLiteral(\"$app_id\"))" "$top/ui/zumat.cpp" ||
    fail "ui/zumat.cpp does not set the desktop file name $app_id"

# --- AppStream metainfo ---------------------------------------------------------------
metainfo=$pkg/$app_id.metainfo.xml
if out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
    pass "appstreamcli validate $app_id.metainfo.xml"
else
    fail "appstreamcli validate: $out"
fi
grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"

# --- Staged install -------------------------------------------------------------------
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
icon_sizes=(16 22 24 32 48 64 128 256)
expected=(/usr/bin/zumat "/usr/share/applications/$app_id.desktop"
    "/usr/share/metainfo/$app_id.metainfo.xml"
    "/usr/share/icons/hicolor/scalable/apps/$app_id.svg")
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
    [ "$w" -eq "$size" ] && [ "$ht" -eq "$size" ] ||
        fail "hicolor ${size}x$size icon is ${w}x$ht"
    if [ "$size" -eq 32 ]; then
        # The classic icon: 4-bit palette image (16 colours).
        [ "${h[8]}" -eq 4 ] && [ "${h[9]}" -eq 3 ] ||
            fail "32 px icon is not a 16-colour palette image (depth ${h[8]}, type ${h[9]})"
    fi
done

# --- Debian package -------------------------------------------------------------------
rm -f "$build"/zumat_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
arch=$(dpkg --print-architecture)
deb=$build/zumat_${version}_$arch.deb
if [ ! -f "$deb" ]; then
    fail "cpack wrote no $(basename "$deb")"
else
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = zumat ] || fail "deb Package is $(field Package)"
    [ "$(field Version)" = "$version" ] || fail "deb Version is $(field Version)"
    [ "$(field Architecture)" = "$arch" ] || fail "deb Architecture is $(field Architecture)"
    [ "$(field Section)" = utils ] || fail "deb Section is $(field Section)"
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
            dpkg -S "$p" 2>/dev/null | head -n 1 | cut -d: -f1 && return 0
        done
        return 1
    }
    dpkg-deb -x "$deb" "$work/deb"
    for lib in $(objdump -p "$work/deb/usr/bin/zumat" | awk '/NEEDED/ {print $2}'); do
        path=$(ldd "$work/deb/usr/bin/zumat" | awk -v l="$lib" '$1 == l {print $3}')
        p=$(owner "$path") || {
            fail "no package ships $lib ($path)"
            continue
        }
        grep -qx "$p" <<<"$depends_names" || fail "zumat needs $lib from $p, not a dependency"
    done
    xcb=$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' | head -n 1)
    p=$(owner "$xcb") && grep -qx "$p" <<<"$depends_names" ||
        fail "the xcb platform plugin's package (${p:-none}) is not a dependency"
    font=$(fc-list :family=IPAPGothic file | head -n 1 | sed 's/: *$//')
    p=$(owner "$font") && grep -qx "$p" <<<"$depends_names" ||
        fail "the package of the IPAPGothic font (${p:-none}) is not a dependency"
    # The package holds the staged files, under the same names.
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's/^\.//' | sort >"$work/debfiles"
    if diff -u "$work/expected" "$work/debfiles"; then
        pass "$(basename "$deb"): $(stat -c %s "$deb") bytes, Depends: $depends"
    else
        fail "deb file list differs (- expected, + in the package)"
    fi
    sections=$(objdump -h "$work/deb/usr/bin/zumat")
    ! grep -qF .debug_info <<<"$sections" || fail "the packaged program is not stripped"
fi

# --- Windows resource -----------------------------------------------------------------
# windres looks for the icon on the include path, as the Windows build has it; the host's
# C preprocessor stands in for the MinGW one.
if x86_64-w64-mingw32-windres --preprocessor=cpp -I "$pkg" -i "$pkg/zumat.rc" -O res \
    -o "$work/zumat.res" 2>"$work/windres.err"; then
    x86_64-w64-mingw32-windres -i "$work/zumat.res" -O rc >"$work/zumat.decompiled.rc"
    rc_ok=1
    commas=${version//./, }
    for want in '"MAINICON" 14 /\* RT_GROUP_ICON \*/' \
        '"\\040\\040\\020\\000", 1, 4,' \
        "^ FILEVERSION $commas\$" "^ PRODUCTVERSION $commas\$" \
        '^ *BLOCK "041103A4"$' \
        "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
        'VALUE "ProductName", "zumat"' 'VALUE "InternalName", "zumat"' \
        'VALUE "OriginalFilename", "zumat.exe"' 'VALUE "Translation", 0x411, 932'; do
        grep -qE -- "$want" "$work/zumat.decompiled.rc" || {
            fail "compiled resource lacks /$want/"
            rc_ok=0
        }
    done
    [ "$rc_ok" -eq 1 ] && pass "windres compiles zumat.rc: MAINICON 32x32x16, version block 041103A4"
else
    fail "windres rejects zumat.rc: $(cat "$work/windres.err")"
fi

# --- Install with apt and start the installed program on Xvfb --------------------------
if [ ! -f "$deb" ]; then
    fail "no package to install"
elif [ "$(dpkg-query -W -f='${Status}' zumat 2>/dev/null)" = "install ok installed" ]; then
    fail "zumat is installed on this machine already; not replacing it (remove it and rerun)"
else
    dpkg-query -W -f='${Package}\n' | sort >"$work/before"
    cleanup_steps+=("remove_installed")
    remove_installed() {
        DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq zumat >/dev/null
        # Whatever apt brought in for zumat goes too.
        local extra
        mapfile -t extra < <(dpkg-query -W -f='${Package}\n' | sort | comm -13 "$work/before" -)
        [ ${#extra[@]} -eq 0 ] ||
            DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq "${extra[@]}" >/dev/null
        [ "$(dpkg-query -W -f='${Status}' zumat 2>/dev/null)" != "install ok installed" ]
    }
    cp "$deb" "$work/"
    chmod a+r "$work/$(basename "$deb")"
    chmod a+rx "$work"
    if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$work/$(basename "$deb")" \
        >"$work/apt.log" 2>&1; then
        fail "apt-get install $(basename "$deb"): $(tail -n 5 "$work/apt.log")"
    else
        pass "apt-get install $(basename "$deb")"
        [ "$(command -v zumat)" = /usr/bin/zumat ] || fail "zumat is not on PATH as /usr/bin/zumat"
        for size in "${icon_sizes[@]}"; do
            [ -f "/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png" ] ||
                fail "installed icon ${size}x$size missing"
        done

        exec 3>"$work/display"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        exec 3>&-
        cleanup_steps=("kill $xvfb; wait $xvfb 2>/dev/null" "${cleanup_steps[@]}")
        for _ in $(seq 50); do
            [ -s "$work/display" ] && break
            sleep 0.1
        done
        DISPLAY=":$(cat "$work/display")"
        XDG_RUNTIME_DIR=$work/runtime
        export DISPLAY XDG_RUNTIME_DIR
        mkdir -m 700 "$XDG_RUNTIME_DIR"

        # start_and_check <label> <width> <height> <icon> [VAR=value...]: starts the
        # installed program, waits for its window and checks the window's size, its class
        # and that its icon comes in the size <icon> (the 32 px icon times the scale).
        start_and_check() {
            local label=$1 width=$2 height=$3 icon=$4 pid win info props before=$failures
            shift 4
            env QT_QPA_PLATFORM=xcb "$@" /usr/bin/zumat >"$work/zumat.log" 2>&1 &
            pid=$!
            win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^zumat$' \
                2>/dev/null | head -n 1) || true
            if [ -z "$win" ]; then
                fail "$label: no visible window titled zumat within 20 s: $(cat "$work/zumat.log")"
            else
                info=$(xwininfo -id "$win")
                grep -q 'Map State: IsViewable' <<<"$info" || fail "$label: window not mapped"
                grep -q "Width: $width\$" <<<"$info" && grep -q "Height: $height\$" <<<"$info" ||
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
        start_and_check "installed zumat" 316 200 32
        # At a scale factor of 2 the layout keeps its shape at twice the size.
        start_and_check "installed zumat, QT_SCALE_FACTOR=2" 632 400 64 QT_SCALE_FACTOR=2
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures packaging check(s) failed" >&2
    exit 1
fi
echo "All packaging checks passed."
