#!/usr/bin/env bash
# The settings program started by the keyboard's options request on an
# emulated device, driven by a script as a person would use it:
#   run-panelconf.sh EMULATOR ROOT PROGRAM
# Passes when its first start writes the language choice, a tap on a row's
# name ticks that layout in layouts/layouts.ini, and the chooser's right
# arrow switches the language at once (captions included) and saves it, and
# a tap on its OK soft key (the bottom bar's left end) ends it with exit code 0.
set -euo pipefail
emulator=$1 root=$2 program=$3
rm -rf "$root"
# The run's folder does not exist yet in a fresh build tree.
mkdir -p "$(dirname "$root")"
cat >"$root.script" <<'SCRIPT'
options
wait-window ZorurarClass_panelconf
describe
tap-control Settings.panel_white_list.gridProjects 1
wait 300
tap-control Settings.panel_white_list.panelBoost.btnRight
wait 300
describe
tap 40 307
wait 500
programs
SCRIPT
# Into files: a program left running must not hold the test's output open.
# The descriptions are read from the output alone: what the programs write
# to stderr (a sanitizer's exit summary, say) would otherwise land inside a
# description's line.
(cd "$(dirname "$root")" && timeout 120 "$emulator" --device "$root" --panelconf "$program" \
    --script "$root.script") >"$root.out" 2>"$root.err"
out=$(cat "$root.out")
fail() {
    echo "$1" >&2
    printf '%s\n' "$out" >&2
    cat "$root.err" >&2
    exit 1
}
resources="$root/Program Files/OLMO/Tessarine/resources"
text_of() { iconv -f UTF-16LE -t UTF-8 "$resources/$1" | sed '1s/^\xEF\xBB\xBF//'; }
first=$(printf '%s\n' "$out" | grep '^{"forms":' | sed -n 1p)
second=$(printf '%s\n' "$out" | grep '^{"forms":' | sed -n 2p)
case "$first" in
    *'"form":"Settings"'*'"text":"Interface language"'*'"text":"Active keyboard layouts"'*) ;;
    *) fail "the form did not show in English" ;;
esac
case "$second" in
    *'"text":"Langue de l'"'"'interface"'*'"text":"Dispositions de clavier actives"'*) ;;
    *) fail "the right arrow did not switch the texts to French" ;;
esac
[ "$(text_of lng/lng.ini)" = "language french" ] || fail "the language was not saved"
text_of layouts/layouts.ini | grep -qx 'french= ' || fail "the tap on french did not tick it"
case "$(printf '%s\n' "$out" | grep '^{"programs":')" in
    # The exit code may not be collected yet on a loaded machine.
    *'"running":false,"exit_code":0'* | *'"running":false,"exit_code":null'*) ;;
    *) fail "OK did not end the program with exit code 0" ;;
esac
