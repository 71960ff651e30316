#!/usr/bin/env bash
# A started program on the device's one screen, three times over:
#   run-started-program.sh EMULATOR PROGRAM SCRIPT FOLDER
# PROGRAM is placed as the settings program and started by the script's
# options request. Passes when every run succeeds, the windows and programs
# it prints are those of the started program above the notes and below the
# input panel, the keys reached the program, and the three runs wrote the
# same screenshots byte for byte.
set -euo pipefail
emulator=$1 program=$2 script=$3 folder=$4
rm -rf "$folder"
for run in 1 2 3; do
    mkdir -p "$folder/$run"
    (cd "$folder/$run" && "$emulator" --device device --panelconf "$program" \
        --script "$script" >out.txt 2>err.txt)
done
# The started programs end when their device folder goes, at the end.
trap 'rm -rf "$folder"/*/device' EXIT
out=$folder/1/out.txt
first_windows=$(grep -m1 '^{"windows"' "$out")
probe='{"title":"Probe","class":"ProbeWindow","rect":[20,60,200,160],"program":"panelconf.exe","visible":true,"active":true}'
in_front=${first_windows%%"$probe"*}
if [[ "$first_windows" != *"$probe"* || "$in_front" != *'"title":"SIP"'* ||
    "$in_front" == *'"title":"Notes"'* ]]; then
    echo "unexpected windows: $first_windows" >&2
    exit 1
fi
grep -qx '{"programs":\[{"name":"panelconf.exe","running":true,"exit_code":null}\]}' "$out" ||
    { echo "unexpected programs: $(grep '^{"programs"' "$out")" >&2; exit 1; }
log=$folder/1/device/probe.log
grep -q '^down 40 40$' "$log" || { echo "the tap did not reach the program" >&2; exit 1; }
[ "$(grep '^char' "$log" | tr '\n' ' ')" = "char 104 char 105 " ] ||
    { echo "the keys did not reach the program: $(cat "$log")" >&2; exit 1; }
tail -n 1 "$out" | grep -qx '{"text":""}' || { echo "the notes took the keys" >&2; exit 1; }
for shot in started tapped typed; do
    for run in 2 3; do
        cmp -s "$folder/1/$shot.png" "$folder/$run/$shot.png" ||
            { echo "$shot.png differs in run $run" >&2; exit 1; }
    done
done
