#!/usr/bin/env bash
# Scripts the emulator must refuse, each with its exit status and the
# message a person reads on the standard error:
#   run-refusals.sh EMULATOR ROOT
# A case is a script (text written to a file, or a path such as /dev/zero
# or a folder), the status, and a piece of the message.
set -uo pipefail
emulator=$1 root=$2
rm -rf "$root" && mkdir -p "$root/scripts" "$root/device"
failures=0

check() {
    local name=$1 script=$2 status=$3 message=$4
    local out err got
    err=$(timeout 60 "$emulator" --device "$root/device" --script "$script" 2>&1 >/dev/null)
    got=$?
    if [ "$got" != "$status" ]; then
        echo "FAIL $name: exit $got, wanted $status; stderr: $err" >&2
        failures=$((failures + 1))
    elif [[ "$err" != *"$message"* ]]; then
        echo "FAIL $name: the message lacks '$message'; stderr: $err" >&2
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

# A script file of the given text.
script() {
    local file=$root/scripts/$1.txt
    printf '%b' "$2" >"$file"
    printf '%s' "$file"
}

folder=$root/scripts/a-folder
mkdir -p "$folder"
check "a folder" "$folder" 3 "cannot read the script $folder: it is a folder"
check "a device without line ends" /dev/zero 3 "/dev/zero:1: the line is longer than 2097152 bytes"
check "a missing file" "$root/scripts/none.txt" 3 "cannot read the script $root/scripts/none.txt"

long=$root/scripts/long.txt
{ printf 'wait 1\n'; head -c 2097153 /dev/zero | tr '\0' '#'; printf '\n'; } >"$long"
check "a line one byte over the bound" "$long" 3 "$long:2: the line is longer than 2097152 bytes"

s=$(script expect 'type ab\n# the next line fails\nexpect a"b\\\\\n')
check "a failed expectation" "$s" 1 "$s:3: expectation failed: wanted \"a\\\"b\\\\\", the notes hold \"ab\""
for point in "240 10" "-1 10" "10 320" "10 -5"; do
    s=$(script "tap-${point// /_}" "tap $point\n")
    check "tap $point" "$s" 2 "$s:1: tap $point lies off the screen (240 x 320)"
done
s=$(script activate-none 'activate NoSuchWindow\n')
check "activating a window that is not there" "$s" 2 "$s:1: no window NoSuchWindow to activate"

[ "$failures" = 0 ]
