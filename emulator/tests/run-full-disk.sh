#!/usr/bin/env bash
# A screenshot that the disk cannot take leaves nothing behind: no empty or
# cut PNG, and a picture of that name from before stays whole. The disk is
# made full for the second run by a file-size limit (writes past it fail as
# on a full disk), after a first run has installed the device.
#   run-full-disk.sh EMULATOR ROOT
set -uo pipefail
emulator=$1 root=$2
rm -rf "$root" && mkdir -p "$root/device" "$root/shots"
fail() { echo "FAIL $*" >&2; exit 1; }

printf 'screenshot %s\n' "$root/shots/old.png" >"$root/first.txt"
"$emulator" --device "$root/device" --script "$root/first.txt" >/dev/null ||
    fail "the first screenshot was not written"
[ -s "$root/shots/old.png" ] || fail "no first screenshot"
cp "$root/shots/old.png" "$root/before.png"

printf 'type abc\nscreenshot %s\n' "$root/shots/old.png" >"$root/over.txt"
printf 'screenshot %s\n' "$root/shots/new.png" >"$root/new.txt"
for script in over new; do
    err=$(
        ulimit -f 4
        trap '' XFSZ
        "$emulator" --device "$root/device" --script "$root/$script.txt" 2>&1 >/dev/null
    )
    status=$?
    [ "$status" = 2 ] || fail "$script: exit $status, wanted 2 ($err)"
    [[ "$err" == *"$script.txt:"*": cannot write $root/shots/"* ]] || fail "$script: message: $err"
done
cmp -s "$root/shots/old.png" "$root/before.png" || fail "the picture from before was changed"
leftovers=$(ls -A "$root/shots")
[ "$leftovers" = old.png ] || fail "left in the folder: $leftovers"
echo "a full disk leaves no picture behind"
