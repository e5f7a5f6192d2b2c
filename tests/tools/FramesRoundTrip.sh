#!/bin/sh
# kesto-data frames: packet lines encoded to connection bytes and decoded back give the same packets.
set -eu
tool="$1"
lines='seq=5 payload=0700020102030405
seq=9999 payload=0300ff01'
expected='seq=5 flags=0,0 payload=0700020102030405
seq=9999 flags=0,0 payload=0300ff01'
actual=$(printf '%s\n' "$lines" | "$tool" frames encode | "$tool" frames decode)
if [ "$actual" != "$expected" ]; then
    printf 'expected:\n%s\nactual:\n%s\n' "$expected" "$actual" >&2
    exit 1
fi
# A byte that is no frame in front of the bytes is skipped: the packets still come through.
actual=$(printf '%s\n' "$lines" | "$tool" frames encode | { printf 'xx'; cat; } | "$tool" frames decode)
[ "$actual" = "$expected" ]
