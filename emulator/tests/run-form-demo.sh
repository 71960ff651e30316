#!/usr/bin/env bash
# The framework's test program placed as the settings program and started
# by the options request; the emulator's scripts describe its form and tap
# its controls from their own process:
#   run-form-demo.sh EMULATOR ROOT PROGRAM SKIN
# Passes when the form is described with its two fields, a tap moves the
# focus to the second, the edit field taking the focus brings the hidden
# keyboard up and giving it away takes it down again, what is typed on the
# keyboard lands in the edit field, and a tap on the title bar's OK button,
# which the program's form asked for, clicks its OK field and so ends the
# program.
set -euo pipefail
emulator=$1 root=$2 program=$3 skin=$4
rm -rf "$root"
skins="$root/Program Files/OLMO/Tessarine/resources/skins"
mkdir -p "$skins"
cp "$skin" "$skins/demo_form.skin"
cat >"$root.script" <<'SCRIPT'
options
wait-window Loading...
describe
tap-control Demo.second
describe
screenshot form-demo.png
sip hide
tap-control Demo.name
windows
type hello
expect-control Demo.name hello
screenshot form-demo-edit.png
tap-control Demo.second
windows
tap 222 10
wait 500
programs
SCRIPT
# Into a file: a program left running must not hold the test's output open.
(cd "$(dirname "$root")" && timeout 120 "$emulator" --device "$root" --panelconf "$program" \
    --script "$root.script") >"$root.out"
out=$(cat "$root.out")
fail() { echo "$1" >&2; printf '%s\n' "$out" >&2; exit 1; }
first=$(printf '%s\n' "$out" | grep '^{"forms":' | sed -n 1p)
second=$(printf '%s\n' "$out" | grep '^{"forms":' | sed -n 2p)
case "$first" in
    *'"form":"Demo"'*'"name":"first"'*'"name":"second"'*) ;;
    *) fail "the form was not described with its fields" ;;
esac
case "$second" in
    *'"name":"second","class":"FaceControl","rect":[20,70,160,30]'*'"focused":true'*) ;;
    *) fail "the tap did not focus the second field" ;;
esac
# Whether the keyboard's panel is visible in the window list $1.
panel_visible() {
    printf '%s\n' "$1" | grep -o '"class":"TessarineSipPanel","rect":\[[0-9,]*\],"program":"[^"]*","visible":[a-z]*' |
        sed 's/.*"visible":\([a-z]*\)/\1/'
}
windows1=$(printf '%s\n' "$out" | grep '^{"windows":' | sed -n 1p)
windows2=$(printf '%s\n' "$out" | grep '^{"windows":' | sed -n 2p)
[ "$(panel_visible "$windows1")" = true ] || fail "the edit field taking the focus did not bring the keyboard up"
[ "$(panel_visible "$windows2")" = false ] || fail "the edit field giving the focus away did not take the keyboard down"
case "$(printf '%s\n' "$out" | grep '^{"programs":')" in
    *'"running":false'*) ;;
    *) fail "the title bar's OK button did not end the program" ;;
esac
