#!/usr/bin/env bash
# The options request starts the settings program placed at its device
# path, and a second request while it runs hands over to it:
#   run-options.sh EMULATOR ROOT
# Passes when the settings form shows, a second start (with the notes
# brought to the front meanwhile) ends with exit code 0 and brings the
# running program's form in front of the notes, active, and OK ends it.
set -euo pipefail
. "$(dirname "$0")/program-run.sh"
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
run_script "$emulator" "$root"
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
