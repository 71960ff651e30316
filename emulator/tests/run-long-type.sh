#!/usr/bin/env bash
# A `type` line of 10,000 characters goes through the keyboard whole and the
# notes hold exactly it, wrapped over many lines (the speed of it is a
# benchmark's, not this test's):
#   run-long-type.sh EMULATOR ROOT
set -euo pipefail
emulator=$1 root=$2
rm -rf "$root" && mkdir -p "$root/device"
text=$(for _ in $(seq 1 1000); do printf 'word tens '; done)
printf 'type %s\nexpect %s\n' "$text" "$text" >"$root/long.txt"
out=$("$emulator" --device "$root/device" --script "$root/long.txt")
[ "${#text}" = 10000 ]
[ "$(printf '%s\n' "$out" | tail -n 1)" = "{\"text\":\"$text\"}" ]
echo "10,000 characters typed"
