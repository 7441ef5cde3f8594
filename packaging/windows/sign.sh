#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Signs a Windows program in place with Authenticode (Debian's osslsigncode, SHA-256):
#   packaging/windows/sign.sh <program.exe>
# The certificate and its key are in the PKCS#12 file that ZUMAT_SIGN_PKCS12 names; its
# password is the first line of the file that ZUMAT_SIGN_PASSWORD_FILE names, which
# osslsigncode reads itself, so the password is never on a command line or in a log.
# When ZUMAT_SIGN_TIMESTAMP_URL is set, the signature gets an RFC 3161 time stamp from
# that server; otherwise none.
# shellcheck source=../../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/strict.sh"
[ $# -eq 1 ] || {
    echo "usage: $0 program.exe" >&2
    exit 2
}
file=$1
for var in ZUMAT_SIGN_PKCS12 ZUMAT_SIGN_PASSWORD_FILE; do
    if [ -z "${!var:-}" ] || [ ! -r "${!var}" ]; then
        echo "sign.sh: $var names no readable file" >&2
        exit 1
    fi
done
args=(sign -pkcs12 "$ZUMAT_SIGN_PKCS12" -readpass "$ZUMAT_SIGN_PASSWORD_FILE" -h sha256
    -n zumat)
if [ -n "${ZUMAT_SIGN_TIMESTAMP_URL:-}" ]; then
    args+=(-ts "$ZUMAT_SIGN_TIMESTAMP_URL")
fi
signed=$file.signed
rm -f "$signed"
if ! osslsigncode "${args[@]}" -in "$file" -out "$signed" >"$signed.log" 2>&1; then
    echo "sign.sh: osslsigncode could not sign $file:" >&2
    cat "$signed.log" >&2
    rm -f "$signed" "$signed.log"
    exit 1
fi
rm -f "$signed.log"
mv "$signed" "$file"
echo "signed $(basename "$file")"
