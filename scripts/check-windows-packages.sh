#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Windows packages that the windows_packages target wrote, as a user or a
# distributor would:
# - SHA256SUMS beside them holds the zip and the installer, and `sha256sum -c` passes;
# - the commit built again from a clone in another folder, whose name has Japanese letters,
#   gives the very same zumat.exe (as linked, and as shipped), zip, installer and
#   SHA256SUMS (cmp); where they differ, what differs is shown;
# - no string of what ships (zumat.exe, each file of the zip, the installer, its
#   decompressed payload and the uninstaller in it) names a folder of the build machine;
# - the exe check and that build-path check fail on copies doctored with the faults they
#   are there to catch (tests/doctored_checks.sh);
# - signed with a throwaway self-signed certificate made here (openssl) and time-stamped by
#   a server of this check's own, zumat.exe in the zip, the installer and the uninstaller
#   the installer writes (installed under Wine) carry a valid Authenticode signature with
#   an RFC 3161 time stamp (osslsigncode verify); the signed zumat.exe less its signature
#   is the unsigned one, byte for byte; without a time-stamp URL there is no time stamp;
# - makensis is not older than the fix of CVE-2023-37378;
# - a signing that fails leaves no package: with a signing command that fails on the
#   installer, and with ZUMAT_SIGN_REQUIRED=1 when nothing is signed, or signed without a
#   time stamp, the build fails and the packages folder holds no zip, installer or
#   SHA256SUMS.
#
#   scripts/check-windows-packages.sh [build-dir]   (default: build-windows, with its
#                                                   packages built)
#   scripts/check-windows-packages.sh --help        this text
#
# The folders below take up to about 125 MB in a temporary folder (TMPDIR moves it).
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"
check_options -- "$@"
[ $# -le 1 ] || usage_error "too many arguments: $*"
build=$(cd "${1:-$top/build-windows}" && pwd)
"$top/scripts/deps.sh" git coreutils unzip osslsigncode openssl python3 binutils-mingw-w64-x86-64 \
    p7zip-full

packages=$build/packages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=zumat-$version-windows-x64
artefacts=(zumat.exe "packages/stage/zumat-$version/zumat.exe" "packages/$name.zip"
    "packages/$name-setup.exe" packages/SHA256SUMS)

# --- The sums -------------------------------------------------------------------------
if [ "$(cut -d' ' -f3 "$packages/SHA256SUMS" | paste -sd ' ')" != "$name.zip $name-setup.exe" ]; then
    fail "SHA256SUMS does not list $name.zip and $name-setup.exe: $(cat "$packages/SHA256SUMS")"
elif out=$(cd "$packages" && sha256sum -c SHA256SUMS 2>&1); then
    pass "sha256sum -c SHA256SUMS: $(paste -sd ' ' <<<"$out")"
else
    fail "sha256sum -c SHA256SUMS: $out"
fi

# --- makensis ----------------------------------------------------------------------------
# The uninstaller of NSIS before 3.09 runs on from a temporary folder that another local
# user could write into (CVE-2023-37378). Debian 12 carries the fix from 3.08-3+deb12u1,
# and its makensis names that revision (-VERSION: v3.08-3+deb12u1); upstream's 3.08 says
# v3.08, Debian's unfixed 3.08-3 v3.08-3. dpkg orders all of them and 3.09 on.
makensis=$(sed -n 's/^ZUMAT_MAKENSIS:FILEPATH=//p' "$build/CMakeCache.txt")
nsis_version=$("${makensis:-makensis}" -VERSION 2>/dev/null | sed 's/^v//') || true
if dpkg --compare-versions "${nsis_version:-0}" ge 3.08-3+deb12u1; then
    pass "makensis $nsis_version has the fix of CVE-2023-37378 ($makensis)"
else
    fail "makensis ${nsis_version:-of unknown version} ($makensis) is older than the fix of CVE-2023-37378: NSIS 3.09, or Debian's 3.08-3+deb12u1"
fi

# --- The same packages again ----------------------------------------------------------
# As for the .deb: the commit built in another folder, later, must give the same bytes. The
# build checked above is the first one when the working tree is the commit itself (as in
# CI); otherwise a first clone is built too.
package_clone() { # folder log: clones the commit there and builds its Windows packages
    (
        git clone -q --no-checkout "$top" "$1" && git -C "$1" checkout -q --detach "$commit" &&
            cd "$1" && cmake --preset windows &&
            cmake --build --preset windows --parallel "$(nproc)" --target windows_packages
    ) >"$2" 2>&1
}
# show_difference <first> <second>: what differs between two builds of one artefact.
show_difference() {
    local a=$1 b=$2
    echo "  $(cmp -l "$a" "$b" 2>/dev/null | wc -l) bytes differ; sizes $(stat -c %s "$a") and $(stat -c %s "$b")" >&2
    case $a in
    *.exe)
        diff <(x86_64-w64-mingw32-objdump -h -p "$a" | sed 1,2d) \
            <(x86_64-w64-mingw32-objdump -h -p "$b" | sed 1,2d) | head -n 20 >&2 || true
        diff <(strings -n 8 "$a") <(strings -n 8 "$b") | head -n 10 >&2 || true
        ;;
    *.zip) diff <(zipinfo -v "$a" | sed 1,2d) <(zipinfo -v "$b" | sed 1,2d) | head -n 20 >&2 || true ;;
    esac
    cmp -l "$a" "$b" | head -n 5 >&2 || true
}
commit=$(git -C "$top" rev-parse HEAD)
first=$build
if [ -n "$(git -C "$top" status --porcelain)" ]; then
    first=$work/first/zumat/build-windows
    package_clone "$work/first/zumat" "$work/first.log" ||
        fail "first clone's packages: $(tail -n 5 "$work/first.log")"
fi
# The second folder's name has Japanese letters, which no ANSI code page of a Western
# Windows holds: every build step must take such a path.
again=$work/built/again/別の場所/zumat
started=$SECONDS
if ! package_clone "$again" "$work/again.log"; then
    fail "second clone's packages: $(tail -n 15 "$work/again.log")"
else
    echo "built again in $again in $((SECONDS - started)) s"
    for artefact in "${artefacts[@]}"; do
        if cmp -s "$first/$artefact" "$again/build-windows/$artefact"; then
            pass "built twice, byte-identical: ${artefact#packages/} ($(stat -c %s "$first/$artefact") bytes, sha256 $(sha256sum <"$first/$artefact" | cut -c1-16)…)"
        else
            fail "two builds of $commit give different ${artefact#packages/}:"
            show_difference "$first/$artefact" "$again/build-windows/$artefact"
        fi
    done
fi

# --- No path of the build machine -----------------------------------------------------
# What ships names no folder of the machine that built it: not the clone, not the build,
# not the user's home. The shipped zumat.exe, every file in the zip and the installer are
# searched as UTF-8 and UTF-16 text, and so are the installer's decompressed payload (its
# script's strings and the files it installs) and the uninstaller in it
# (check-build-paths.sh).
machine_paths=("$top" "$build" "$HOME")
if out=$("$top/scripts/check-build-paths.sh" "${machine_paths[@]/#/-p}" \
    "$packages/stage/zumat-$version/zumat.exe" "$packages/$name.zip" "$packages/$name-setup.exe" 2>&1); then
    pass "$out: zumat.exe, the zip and the installer"
else
    fail "paths of the build machine in what ships: $(paste -sd ';' <<<"$out")"
fi

# --- Checks that fail on doctored copies ----------------------------------------------
# The exe check and the build-path check above, each made to fail on a copy doctored with
# the fault it is there to catch.
if out=$("$top/tests/doctored_checks.sh" "$build" 2>&1); then
    pass "the exe and build-path checks fail on each doctored copy: $(grep -c '^ok: ' <<<"$out") cases"
else
    fail "a check passed a doctored copy: $(grep -v '^ok: ' <<<"$out" | paste -sd ';')"
fi

# --- Signed with a throwaway certificate ----------------------------------------------
# The certificates live for this check only: one to sign with, whose password is random
# and stays in a file, and one for a time-stamp server of this check's own
# (tests/timestamp_server.py on 127.0.0.1, answered by openssl ts).
cert=$work/certificate
mkdir -m 700 "$cert"
(
    umask 077
    head -c 24 /dev/urandom | base64 >"$cert/password"
)
cat >"$cert/tsa.cnf" <<CONFIG
[ req ]
distinguished_name = name
[ name ]
[ tsa_certificate ]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
[ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = $cert/tsa.serial
signer_cert = $cert/tsa.pem
signer_key = $cert/tsa.key
signer_digest = sha256
default_policy = 1.3.6.1.4.1.4146.2.3
digests = sha256, sha384, sha512
ess_cert_id_alg = sha256
CONFIG
echo 01 >"$cert/tsa.serial"
exec {from_tsa}< <(exec python3 "$top/tests/timestamp_server.py" "$cert/tsa.cnf" 2>"$work/tsa.log")
tsa_pid=$!
trap 'kill "$tsa_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
tsa_port=""
read -r -t 10 -u "$from_tsa" tsa_port || true
# verify <file>: osslsigncode's verdict on a signature by the throwaway certificate, and on
# its time stamp when it has one; verdict: the lines of it that say what was verified.
verify() {
    osslsigncode verify -CAfile "$cert/trusted.pem" -TSA-CAfile "$cert/trusted.pem" -in "$1" \
        >"$work/verify.log" 2>&1
}
verdict() {
    grep -E '^Signature verification:|^Number of verified|^Timestamp Server Signature|^Timestamp is not' \
        "$work/verify.log" | paste -sd ',' | sed 's/,/, /g'
}
if ! {
    openssl req -x509 -newkey rsa:3072 -nodes -days 1 -keyout "$cert/key.pem" \
        -out "$cert/cert.pem" -subj "/CN=zumat throwaway test certificate" \
        -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" &&
        openssl pkcs12 -export -inkey "$cert/key.pem" -in "$cert/cert.pem" \
            -out "$cert/cert.p12" -passout "file:$cert/password" &&
        openssl req -x509 -newkey rsa:3072 -nodes -days 1 -keyout "$cert/tsa.key" \
            -out "$cert/tsa.pem" -subj "/CN=zumat throwaway time-stamp authority" \
            -config "$cert/tsa.cnf" -extensions tsa_certificate &&
        cat "$cert/cert.pem" "$cert/tsa.pem" >"$cert/trusted.pem"
} >"$work/openssl.log" 2>&1; then
    fail "openssl could not make the throwaway certificates: $(tail -n 5 "$work/openssl.log")"
elif [ -z "$tsa_port" ]; then
    fail "the time-stamp server did not start: $(cat "$work/tsa.log")"
elif [ ! -d "$again/build-windows" ]; then
    fail "no second build to sign"
elif ! (cd "$again" && ZUMAT_SIGN_PKCS12=$cert/cert.p12 ZUMAT_SIGN_PASSWORD_FILE=$cert/password \
    ZUMAT_SIGN_TIMESTAMP_URL=http://127.0.0.1:$tsa_port ZUMAT_SIGN_REQUIRED=1 \
    cmake --build --preset windows --target windows_packages) >"$work/signed.log" 2>&1; then
    fail "the signed packages: $(tail -n 10 "$work/signed.log")"
else
    signed=$again/build-windows/packages
    unzip -p "$signed/$name.zip" "zumat-$version/zumat.exe" >"$work/zumat.exe"
    for file in "$work/zumat.exe" "$signed/$name-setup.exe"; do
        label=$(basename "$file")
        [ "$file" != "$work/zumat.exe" ] || label="zumat.exe in the zip"
        if verify "$file" && grep -q '^Timestamp Server Signature verification: ok' "$work/verify.log"; then
            pass "$label signed and time-stamped: $(verdict)"
        else
            fail "$label carries no valid signature with a time stamp: $(tail -n 8 "$work/verify.log")"
        fi
    done
    # Signing also pads the file to 8 bytes before the signature and writes the PE header's
    # checksum; removing the signature leaves both. Without them the rest must be the
    # unsigned zumat.exe.
    osslsigncode remove-signature -in "$work/zumat.exe" -out "$work/unsigned.exe" >/dev/null 2>&1 || true
    plain=$first/packages/stage/zumat-$version/zumat.exe
    size=$(stat -c %s "$plain")
    checksum_at=$(($(od -An -tu4 -j60 -N4 "$plain" | tr -d ' ') + 88)) # in the optional header
    head -c "$size" "$plain" >"$work/plain.cut"
    head -c "$size" "$work/unsigned.exe" >"$work/unsigned.cut"
    for file in "$work/plain.cut" "$work/unsigned.cut"; do
        printf '\0\0\0\0' | dd of="$file" bs=1 seek="$checksum_at" conv=notrunc status=none
    done
    padding=$(tail -c +$((size + 1)) "$work/unsigned.exe" | od -An -tx1 | tr -d ' \n')
    if cmp -s "$work/plain.cut" "$work/unsigned.cut" && [[ $padding =~ ^(00){0,7}$ ]]; then
        pass "the signed zumat.exe less its signature is the unsigned one, byte for byte but for the PE checksum and $((${#padding} / 2)) bytes of padding"
    else
        fail "the signed zumat.exe less its signature differs from the unsigned one: $(cmp "$work/plain.cut" "$work/unsigned.cut" 2>&1), padding ${padding:-none}"
    fi
    # The uninstaller exists as a file only once the installer has written it.
    if ZUMAT_SIGNED_BY=$cert/trusted.pem "$top/tests/installer_wine.sh" "$signed/$name-setup.exe" \
        >"$work/installer.log" 2>&1; then
        pass "the signed installer installs and uninstalls under Wine; $(grep '^installed uninstall.exe:' \
            "$work/installer.log")"
    else
        fail "the signed installer under Wine: $(tail -n 15 "$work/installer.log")"
    fi
    # Without a time-stamp server's address the signature has no time stamp.
    cp "$first/packages/stage/zumat-$version/zumat.exe" "$work/plain.exe"
    if ZUMAT_SIGN_PKCS12=$cert/cert.p12 ZUMAT_SIGN_PASSWORD_FILE=$cert/password \
        ZUMAT_SIGN_TIMESTAMP_URL="" "$top/packaging/windows/sign.sh" "$work/plain.exe" >/dev/null &&
        verify "$work/plain.exe" && grep -q '^Timestamp is not available' "$work/verify.log"; then
        pass "signed without a time-stamp URL: $(verdict)"
    else
        fail "signed without a time-stamp URL: $(tail -n 8 "$work/verify.log")"
    fi
fi

# --- A signing that fails ------------------------------------------------------------
# The second clone's packages built again, each time in a way that must fail: the build
# fails, saying why, and leaves no package under its name, so that nothing unsigned or
# from an earlier build can be taken for the release.
# refused_packages <label> <what the build says> [env arguments...]
refused_packages() {
    local label=$1 says=$2 left=() package
    shift 2
    if (cd "$again" && env "$@" cmake --build --preset windows --target windows_packages) \
        >"$work/refused.log" 2>&1; then
        fail "$label: the packages were built"
        return
    fi
    if ! grep -q "$says" "$work/refused.log"; then
        fail "$label: the build failed, but not saying '$says': $(tail -n 10 "$work/refused.log")"
        return
    fi
    for package in "$name.zip" "$name-setup.exe" SHA256SUMS; do
        [ ! -e "$again/build-windows/packages/$package" ] || left+=("$package")
    done
    if [ ${#left[@]} -eq 0 ]; then
        pass "$label: the build failed ('$says') and left no package"
    else
        fail "$label: the build failed but left ${left[*]}"
    fi
}
if [ -d "$again/build-windows" ] && [ -f "$cert/cert.p12" ]; then
    # osslsigncode as sign.sh finds it on PATH, failing when it is given the installer:
    # zumat.exe and the uninstaller are signed, and makensis's last step fails.
    mkdir "$work/failing-signer"
    cat >"$work/failing-signer/osslsigncode" <<SIGNER
#!/bin/sh
case "\$*" in
*-setup.exe*) echo "osslsigncode: this signer fails on the installer" >&2 && exit 1 ;;
esac
exec "$(command -v osslsigncode)" "\$@"
SIGNER
    chmod +x "$work/failing-signer/osslsigncode"
    refused_packages "a signing command that fails on the installer" \
        "could not sign .*-setup\.exe" "PATH=$work/failing-signer:$PATH" \
        "ZUMAT_SIGN_PKCS12=$cert/cert.p12" "ZUMAT_SIGN_PASSWORD_FILE=$cert/password"
    refused_packages "ZUMAT_SIGN_REQUIRED=1 without signing" "came out unsigned" \
        -u ZUMAT_SIGN_PKCS12 ZUMAT_SIGN_REQUIRED=1
    refused_packages "ZUMAT_SIGN_REQUIRED=1, signed without a time stamp" \
        "came out without a time stamp" "ZUMAT_SIGN_PKCS12=$cert/cert.p12" \
        "ZUMAT_SIGN_PASSWORD_FILE=$cert/password" ZUMAT_SIGN_TIMESTAMP_URL= ZUMAT_SIGN_REQUIRED=1
else
    fail "no second build and certificate to try a failing signing with"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures Windows package check(s) failed" >&2
    exit 1
fi
echo "All Windows package checks passed."
