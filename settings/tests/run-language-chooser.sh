#!/usr/bin/env bash
# The language chooser of the settings program on an emulated device, held
# and tapped as a person would:
#   run-language-chooser.sh EMULATOR ROOT PROGRAM
# Passes when a held right arrow steps the chooser while every text stays
# in the language it had; when its release switches every text, captions
# included, to the language the chooser then shows; and when the arrow
# past the last language wraps to the first and switches back at once.
set -euo pipefail
. "$(dirname "$0")/device-run.sh"
emulator=$1 base=$2 program=$3
arrow=Settings.panel_white_list.panelBoost.btnRight

# Where the arrow is on the screen, from the form's description.
run_on_device "$emulator" "$base-probe" "$program" <<'SCRIPT'
options
wait-window ZorurarClass_panelconf
describe
tap-menu OK
wait 500
SCRIPT
rect_numbers() { grep -o "$1\"rect\":\[[0-9,]*\]" | head -1 | sed 's/.*\[\(.*\)\]/\1/' | tr ',' ' '; }
read -r fx fy _ _ <<<"$(nth_output '{"forms":' 1 | rect_numbers '"form":"Settings","title":"[^"]*",')"
read -r ax ay aw ah <<<"$(nth_output '{"forms":' 1 | rect_numbers '"name":"btnRight","class":"[A-Za-z]*",')"
[ -n "${ah:-}" ] || fail "the form does not describe its right arrow"
x=$((fx + ax + aw / 2)) y=$((fy + ay + ah / 2))

# Held for 0.9 s: steps at 0.5, 0.75 and 0.875 s. The release steps once
# more, and the stylus lifted on the arrow clicks it.
run_on_device "$emulator" "$base" "$program" <<SCRIPT
options
wait-window ZorurarClass_panelconf
down $x $y
wait 900
describe
up $x $y
wait 300
describe
tap-control $arrow
wait 300
tap-control $arrow
wait 300
describe
tap-menu OK
wait 500
SCRIPT
# The text a control shows in a description (which writes what is not
# ASCII as \u escapes), and a key of a language file.
shown() {
    printf '%b' "$(printf '%s\n' "$1" | grep -o "\"name\":\"$2\",[^{}]*\"text\":\"[^\"]*\"" |
        head -1 | sed 's/.*"text":"\([^"]*\)"$/\1/')"
}
translated() { text_of "lng/$1.lng" | sed -n "s/^$2 //p"; }
expect_language() {
    local description=$1 language=$2 key
    [ "$(shown "$description" btnItem)" = "$language" ] ||
        fail "the chooser does not show $language"
    for key in InterfaceLanguage ActiveLayouts; do
        [ "$(shown "$description" $key)" = "$(translated "$language" $key)" ] ||
            fail "$key is not in $language"
    done
    [ "$(shown "$description" btn_white_list)" = "$(translated "$language" tabLayouts)" ] ||
        fail "the tab is not in $language"
}

held=$(nth_output '{"forms":' 1)
[ "$(shown "$held" btnItem)" = greek ] || fail "the held arrow did not step three times"
[ "$(shown "$held" InterfaceLanguage)" = "$(translated english InterfaceLanguage)" ] ||
    fail "the language switched while the arrow was held"
expect_language "$(nth_output '{"forms":' 2)" russian
expect_language "$(nth_output '{"forms":' 3)" english
[ "$(text_of lng/lng.ini)" = "language english" ] || fail "the wrapped choice was not saved"
