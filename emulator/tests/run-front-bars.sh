#!/usr/bin/env bash
# The shell's bars show what the program in front has: its title-bar OK
# button and its menu bar. With the settings program behind the notes:
#   run-front-bars.sh EMULATOR ROOT
# Passes when the notes in front show their own bar (Options) and no OK
# button, so that a tap where the settings program's OK button was leaves
# it running; when bringing the settings program forward shows its soft
# keys again; when Options, tapped through the script and by the pen,
# hands over to the running program, whose form comes in front with its
# soft keys, the second start ending with exit code 0; and when the title
# bar's OK button then ends it. The screens are kept as ROOT-settings.png
# and ROOT-notes.png to look at.
set -euo pipefail
. "$(dirname "$0")/program-run.sh"
emulator=$1 root=$2
rm -rf "$root" "$root-settings.png" "$root-notes.png"
mkdir -p "$(dirname "$root")"
# The 240 x 320 screen: the title bar's OK button at its top right, the
# notes' Options at the right end of the bottom bar.
cat >"$root.script" <<SCRIPT
options
wait-window ZorurarClass_panelconf
describe
screenshot $root-settings.png
activate Notes
describe
screenshot $root-notes.png
tap 222 13
wait 500
programs
activate ZorurarClass_panelconf
describe
activate Notes
tap-menu Options
windows
describe
activate Notes
tap 210 307
windows
programs
tap 222 13
wait 500
programs
SCRIPT
run_script "$emulator" "$root"
soft_keys='"menu_bar":[{"text":"OK","rect":[0,294,102,26],"enabled":true},{"text":"","rect":[138,294,102,26],"enabled":true}]'
notes_bar='"menu_bar":[{"text":"Options","rect":[180,294,60,26],"enabled":true}]'
[ "$(bar 1)" = "$soft_keys" ] || fail "the settings program in front did not show its soft keys alone"
[ "$(bar 2)" = "$notes_bar" ] || fail "the notes in front did not show their own bar"
case "$(line programs 1)" in
    '{"programs":[{"name":"panelconf.exe","running":true,"exit_code":null}]}') ;;
    *) fail "a tap on the title bar closed the settings program behind the notes" ;;
esac
[ "$(bar 3)" = "$soft_keys" ] || fail "the settings program brought forward did not show its soft keys"
[ "$(front "$(line windows 1)")" = "ZorurarClass_panelconf true" ] ||
    fail "Options did not bring the running settings program to the front"
[ "$(bar 4)" = "$soft_keys" ] || fail "the settings program handed over to did not show its soft keys"
[ "$(front "$(line windows 2)")" = "ZorurarClass_panelconf true" ] ||
    fail "a tap on the notes' Options did not bring the running settings program to the front"
case "$(line programs 2)" in
    '{"programs":[{"name":"panelconf.exe","running":true,"exit_code":null},{"name":"panelconf.exe","running":false,"exit_code":0},{"name":"panelconf.exe","running":false,"exit_code":0}]}') ;;
    *) fail "the second starts did not end at once with exit code 0 beside the running one" ;;
esac
case "$(line programs 3)" in
    '{"programs":[{"name":"panelconf.exe","running":false,"exit_code":0}'*) ;;
    *) fail "the title bar's OK button did not end the settings program in front" ;;
esac
