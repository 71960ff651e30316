#!/usr/bin/env bash
# A device larger than the host's screen (480 x 640 on a 640 x 480 virtual
# X screen) opens in a window that lies wholly on the screen: both of the
# shell's bars are seen, the top one at the screen's top and the bottom
# one at its bottom.
#   run-window-fit.sh EMULATOR ROOT
set -euo pipefail
emulator=$1 root=$2
rm -rf "$root" && mkdir -p "$root"
shot=$root.png
exec xvfb-run -a -s "-screen 0 640x480x24" bash -c '
    "$1" --device "$2" --large >"$2.log" 2>&1 &
    pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    bar="srgb(16,40,96)"
    for _ in $(seq 1 100); do
        if import -window root "$3" 2>/dev/null &&
            [ "$(identify -format %k "$3")" -gt 40 ]; then
            top=$(convert "$3" -format "%[pixel:p{200,4}]" info:)
            bottom=$(convert "$3" -format "%[pixel:p{200,476}]" info:)
            if [ "$top" = "$bar" ] && [ "$bottom" = "$bar" ]; then
                grep -q "to fit the screen" "$2.log" || { echo "no word of the fit" >&2; exit 1; }
                echo "the window lies on the screen"
                exit 0
            fi
        fi
        kill -0 $pid 2>/dev/null || { cat "$2.log" >&2; exit 1; }
        sleep 0.2
    done
    echo "the bars are not both on the screen: top $top, bottom $bottom" >&2
    exit 1
' run-window-fit "$emulator" "$root" "$shot"
