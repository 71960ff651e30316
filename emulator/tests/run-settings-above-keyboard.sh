#!/usr/bin/env bash
# The settings program, its own process, places its form in the visible
# desktop that the emulator's input panel leaves:
#   run-settings-above-keyboard.sh EMULATOR ROOT
# Passes when the form ends where the shown keyboard begins, reaches down
# to the bottom bar once the keyboard hides, and ends above it again when
# it comes back; the last screen is kept as ROOT.png to look at.
set -euo pipefail
. "$(dirname "$0")/program-run.sh"
emulator=$1 root=$2
rm -rf "$root" "$root.png"
mkdir -p "$(dirname "$root")"
cat >"$root.script" <<SCRIPT
options
wait-window ZorurarClass_panelconf
describe
windows
sip hide
wait 500
describe
windows
sip show
wait 500
describe
windows
screenshot $root.png
tap-menu OK
wait 500
programs
SCRIPT
run_script "$emulator" "$root"
# "X Y W H" of the settings form in a description of the forms.
form_rect() {
    printf '%s\n' "$1" | grep -o '"form":"Settings","title":"[^"]*","rect":\[[0-9,]*\]' |
        sed 's/.*"rect":\[\([0-9,]*\)\]/\1/' | tr ',' ' '
}
# "X Y W H" of the first window of class $2 (and title $3) in a window list.
window_rect() {
    printf '%s\n' "$1" | grep -o "\"title\":\"$3\",\"class\":\"$2\",\"rect\":\[[0-9,]*\]" |
        sed -n 1p | sed 's/.*"rect":\[\([0-9,]*\)\]/\1/' | tr ',' ' '
}
bottom() { set -- $1; echo $(($2 + $4)); }
top() { set -- $1; echo "$2"; }
for round in 1 2 3; do
    form=$(form_rect "$(line forms "$round")")
    windows=$(line windows "$round")
    [ -n "$form" ] || fail "round $round: the settings form was not described"
    panel=$(window_rect "$windows" TessarineSipPanel SIP)
    bar=$(window_rect "$windows" TessarineShellBar bottom)
    case $round in
        1 | 3) want=$(top "$panel") what="the keyboard's top" ;;
        2) want=$(top "$bar") what="the bottom bar" ;;
    esac
    [ "$(bottom "$form")" = "$want" ] ||
        fail "round $round: the form ($form) does not end at $what ($want)"
done
case "$(line programs 1)" in
    '{"programs":[{"name":"panelconf.exe","running":false,"exit_code":0}'*) ;;
    *) fail "OK did not end the settings program" ;;
esac
[ -s "$root.png" ] || fail "no screenshot"
