#!/usr/bin/env bash
# A message box of the device shows over the window's screen as a box with
# a real button, and only a tap on the button takes it away: a keyboard
# whose skin is damaged says "Failed to read skin xml", then
# "Initialization Fails". Under a virtual X server, with xdotool's clicks
# when it is there:
#   run-window-box.sh EMULATOR ROOT
set -euo pipefail
emulator=$1 root=$2
rm -rf "$root" && mkdir -p "$root"
"$emulator" --device "$root" --script /dev/null >/dev/null
echo "<damaged" >"$root/Program Files/OLMO/Tessarine/resources/good_skin.xml"
exec xvfb-run -a -s "-screen 0 640x800x24" bash -c '
    "$1" --device "$2" >"$2.log" 2>&1 &
    pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    shot=$3
    # The button face colour is drawn by nothing but a box button.
    face="#DEE4EE"
    shows_box() {
        import -window root "$shot" 2>/dev/null &&
            convert "$shot" -format %c histogram:info:- | grep -qi "$face"
    }
    # Waits until the screen shows a box (yes) or none (no).
    wait_for() {
        for _ in $(seq 1 50); do
            if shows_box; then [ "$1" = yes ] && return 0; else [ "$1" = no ] && return 0; fi
            kill -0 $pid 2>/dev/null || { cat "$2.log" >&2; exit 1; }
            sleep 0.2
        done
        return 1
    }
    # Clicks the middle of the button, found by its face colour.
    click_button() {
        read -r x y w h < <(convert "$shot" -fill black +opaque "$face" -fill white \
            -opaque "$face" -trim -format "%X %Y %w %h" info:)
        xdotool mousemove $(( ${x#+} + w / 2 )) $(( ${y#+} + h / 2 )) click 1
    }
    wait_for yes || { echo "no message box on the screen" >&2; exit 1; }
    echo "the box shows with its button"
    command -v xdotool >/dev/null || exit 0
    # Clicks beside the box (the notes above it, the bar below) leave it.
    xdotool mousemove 200 220 click 1
    sleep 0.3
    xdotool mousemove 200 700 click 1
    sleep 0.3
    shows_box || { echo "a click beside the box took it away" >&2; exit 1; }
    # Its button takes it away; the second box follows; its button too.
    click_button
    sleep 0.5
    wait_for yes || { echo "the second box did not follow" >&2; exit 1; }
    shows_box
    click_button
    wait_for no || { echo "the button did not take the box away" >&2; exit 1; }
    echo "each box went at a click on its button"
' run-window-box "$emulator" "$root" "$root.png"
