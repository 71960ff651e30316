#!/usr/bin/env bash
# The screens a person looks at, against their goldens: the built-in demo at
# both densities (the keyboard, the lens open over a key,
# extra mode on both its pages, the whole screen after the demo), and the settings program
# started on a Pocket PC and on a Smartphone with its soft keys and the
# input-panel button between them, each screenshot compared by
# tessarine-golden. With --update the screenshots become the goldens.
#   run-goldens.sh EMULATOR GOLDEN_TOOL SETTINGS_PROGRAM GOLDENS_DIR WORK_DIR [--update]
set -euo pipefail
emulator=$1 golden_tool=$2 settings=$3 goldens=$4 work=$5 update=${6:-}
rm -rf "$work"
failed=0
# Keeps or compares one screenshot: check SHOT GOLDEN.
check() {
    if [ "$update" = --update ]; then
        mkdir -p "$(dirname "$2")"
        cp "$1" "$2"
    elif ! "$golden_tool" "$2" "$1"; then
        failed=1
    fi
}
for density in 96dpi 192dpi; do
    options=()
    [ "$density" = 192dpi ] && options=(--large)
    mkdir -p "$work/$density/device"
    "$emulator" --device "$work/$density/device" --demo "$work/$density/shots" "${options[@]}" \
        >/dev/null 2>"$work/$density/log" || { cat "$work/$density/log" >&2; exit 1; }
    for shot in 1-keyboard 3-lens 4-extra 4-extra-page2 5-done; do
        check "$work/$density/shots/$shot.png" "$goldens/$density/$shot.png"
    done
done
for class in pocketpc smartphone; do
    run="$work/settings-$class"
    mkdir -p "$run"
    # OK (the left soft key) ends the program, so the run leaves nothing behind.
    printf 'options\nwait 1500\nscreenshot settings.png\ntap-menu OK\nwait 1000\nprograms\n' \
        >"$run/script"
    (cd "$run" && timeout 120 "$emulator" --device "$run/device" --device-class "$class" \
        --panelconf "$settings" --script script >/dev/null 2>"$run/log") ||
        { cat "$run/log" >&2; exit 1; }
    check "$run/settings.png" "$goldens/96dpi/settings-$class.png"
done
if [ "$update" = --update ]; then
    echo "goldens rewritten in $goldens; look at them before committing"
elif [ "$failed" = 1 ]; then
    echo "screens differ from their goldens; after an intended change rewrite them with" \
        "'cmake --build build --target goldens-update'" >&2
fi
exit "$failed"
