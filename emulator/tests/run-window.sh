#!/usr/bin/env bash
# With a display the emulator opens the device's window: under a virtual X
# server, the screen shows the device with its keyboard (many colours, not
# a blank or black screen), and closing the program ends the run.
#   run-window.sh EMULATOR ROOT
set -euo pipefail
emulator=$1 root=$2
rm -rf "$root" && mkdir -p "$root"
shot=$root.png
exec xvfb-run -a -s "-screen 0 640x800x24" bash -c '
    "$1" --device "$2" >"$2.log" 2>&1 &
    pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    # The window is up once the screen holds the drawn device: poll for it.
    for _ in $(seq 1 100); do
        if import -window root "$3" 2>/dev/null &&
            [ "$(identify -format %k "$3")" -gt 40 ]; then
            echo "window shown: $(identify -format "%k colours" "$3")"
            exit 0
        fi
        kill -0 $pid 2>/dev/null || { cat "$2.log" >&2; exit 1; }
        sleep 0.2
    done
    echo "no device on the screen" >&2
    exit 1
' run-window "$emulator" "$root" "$shot"
