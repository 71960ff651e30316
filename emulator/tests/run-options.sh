#!/usr/bin/env bash
# The options request starts the settings program placed at its device
# path, and a second request while it runs hands over to it:
#   run-options.sh EMULATOR ROOT
# Passes when the settings form shows, a second start (with the notes
# brought to the front meanwhile) ends with exit code 0 and brings the
# running program's form in front of the notes, active, and OK ends it.
set -euo pipefail
emulator=$1 root=$2
rm -rf "$root"
mkdir -p "$(dirname "$root")"
cat >"$root.script" <<'SCRIPT'
options
wait-window ZorurarClass_panelconf
describe
activate Notes
windows
options
windows
programs
tap-menu OK
wait 500
programs
SCRIPT
# Into files: a program left running must not hold the test's output open.
status=0
timeout 120 "$emulator" --device "$root" --script "$root.script" >"$root.out" 2>"$root.err" ||
    status=$?
out=$(cat "$root.out")
fail() {
    echo "$1" >&2
    printf '%s\n' "$out" >&2
    cat "$root.err" >&2
    exit 1
}
# A run that failed shows what it wrote before the failure.
[ "$status" = 0 ] || fail "the emulator's run failed with status $status"
line() { printf '%s\n' "$out" | grep "^{\"$1\":" | sed -n "$2p"; }
# The first of the notes and the settings form in the window stack, and
# whether it is active.
front() {
    printf '%s\n' "$1" | grep -o '"class":"\(TessarineNotes\|ZorurarClass_panelconf\)"[^}]*"active":[a-z]*' |
        sed -n 1p | sed 's/"class":"\([^"]*\)".*"active":\([a-z]*\)/\1 \2/'
}
case "$(line forms 1)" in
    *'"form":"Settings"'*'"text":"Interface language"'*) ;;
    *) fail "the settings form did not show" ;;
esac
[ "$(front "$(line windows 1)")" = "TessarineNotes true" ] || fail "the notes did not come to the front"
[ "$(front "$(line windows 2)")" = "ZorurarClass_panelconf true" ] ||
    fail "the second start did not bring the running settings program to the front"
case "$(line programs 1)" in
    '{"programs":[{"name":"panelconf.exe","running":true,"exit_code":null},{"name":"panelconf.exe","running":false,"exit_code":0}]}') ;;
    *) fail "the second start did not end at once with exit code 0 beside the running one" ;;
esac
case "$(line programs 2)" in
    '{"programs":[{"name":"panelconf.exe","running":false,"exit_code":0}'*) ;;
    *) fail "OK did not end the settings program" ;;
esac
