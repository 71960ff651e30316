#!/usr/bin/env bash
# The screens a person looks at, against their goldens: the built-in demo at
# both densities (the keyboard, the lens open over a key,
# extra mode, the whole screen after the demo), each screenshot compared by
# tessarine-golden. With --update the screenshots become the goldens.
#   run-goldens.sh EMULATOR GOLDEN_TOOL GOLDENS_DIR WORK_DIR [--update]
set -euo pipefail
emulator=$1 golden_tool=$2 goldens=$3 work=$4 update=${5:-}
rm -rf "$work"
failed=0
for density in 96dpi 192dpi; do
    options=()
    [ "$density" = 192dpi ] && options=(--large)
    mkdir -p "$work/$density/device"
    "$emulator" --device "$work/$density/device" --demo "$work/$density/shots" "${options[@]}" \
        >/dev/null 2>"$work/$density/log" || { cat "$work/$density/log" >&2; exit 1; }
    for shot in 1-keyboard 3-lens 4-extra 5-done; do
        if [ "$update" = --update ]; then
            mkdir -p "$goldens/$density"
            cp "$work/$density/shots/$shot.png" "$goldens/$density/$shot.png"
        elif ! "$golden_tool" "$goldens/$density/$shot.png" "$work/$density/shots/$shot.png"; then
            failed=1
        fi
    done
done
if [ "$update" = --update ]; then
    echo "goldens rewritten in $goldens; look at them before committing"
elif [ "$failed" = 1 ]; then
    echo "screens differ from their goldens; after an intended change rewrite them with" \
        "'cmake --build build --target goldens-update'" >&2
fi
exit "$failed"
