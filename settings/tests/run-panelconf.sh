#!/usr/bin/env bash
# The settings program started by the keyboard's options request on an
# emulated device, driven by a script as a person would use it:
#   run-panelconf.sh EMULATOR ROOT PROGRAM
# Passes when its first start writes the language choice, a tap on a row's
# name ticks that layout in layouts/layouts.ini, and the chooser's right
# arrow switches the language at once (captions included) and saves it, its
# soft keys are described where it draws them (OK at the bottom's left end),
# and `tap-menu OK` ends it with exit code 0, its soft keys going with it.
set -euo pipefail
. "$(dirname "$0")/device-run.sh"
run_on_device "$@" <<'SCRIPT'
options
wait-window ZorurarClass_panelconf
describe
tap-control Settings.panel_white_list.gridProjects 1
wait 300
tap-control Settings.panel_white_list.panelBoost.btnRight
wait 300
describe
tap-menu OK
wait 500
programs
describe
SCRIPT
case "$(nth_output '{"forms":' 1)" in
    *'"form":"Settings"'*'"text":"Interface language"'*'"text":"Active keyboard layouts"'*) ;;
    *) fail "the form did not show in English" ;;
esac
case "$(nth_output '{"forms":' 2)" in
    *'"text":"Langue de l'"'"'interface"'*'"text":"Dispositions actives"'*) ;;
    *) fail "the right arrow did not switch the texts to French" ;;
esac
# OK, the left soft key, left of the input-panel button along the bottom of
# the 240 x 320 screen; then the right one. They go with the program.
case "$(nth_output '{"forms":' 2)" in
    *'"menu_bar":[{"text":"OK","rect":[0,294,102,26],"enabled":true},{"text":'*) ;;
    *) fail "the soft keys were not described" ;;
esac
# Once it has gone the notes' own bar shows again, Options alone.
case "$(nth_output '{"forms":' 3)" in
    *'"menu_bar":[{"text":"Options","rect":[180,294,60,26],"enabled":true}]'*) ;;
    *) fail "the soft keys outlived the program" ;;
esac
[ "$(text_of lng/lng.ini)" = "language french" ] || fail "the language was not saved"
text_of layouts/layouts.ini | grep -qx 'french= ' || fail "the tap on french did not tick it"
case "$(nth_output '{"programs":' 1)" in
    *'"running":false,"exit_code":0'*) ;;
    *) fail "OK did not end the program with exit code 0" ;;
esac
