# Sourced by the emulator's scripts that drive a program started on the
# device (the settings program): runs one emulator script and gives the
# checks what they read.
#   run_script EMULATOR ROOT [OPTION...]  runs ROOT.script on the device ROOT
# and leaves its output in $out; a run that failed ends the test with what
# it wrote. fail MESSAGE ends the test the same way; line KIND N is the Nth
# output line that starts with {"KIND":; bar N is the menu bar of the Nth
# description; front WINDOWS is the first of the notes and the settings form
# in a window list, with whether it is active.
run_script() {
    local emulator=$1
    root=$2
    shift 2
    # Into files: a program left running must not hold the test's output open.
    local status=0
    timeout 120 "$emulator" --device "$root" "$@" --script "$root.script" >"$root.out" \
        2>"$root.err" || status=$?
    out=$(cat "$root.out")
    [ "$status" = 0 ] || fail "the emulator's run failed with status $status"
}

fail() {
    echo "$1" >&2
    printf '%s\n' "$out" >&2
    cat "$root.err" >&2
    exit 1
}

line() { printf '%s\n' "$out" | grep "^{\"$1\":" | sed -n "$2p"; }

bar() { line forms "$1" | sed 's/.*\("menu_bar":\[.*\]\)}$/\1/'; }

front() {
    printf '%s\n' "$1" | grep -o '"class":"\(TessarineNotes\|ZorurarClass_panelconf\)"[^}]*"active":[a-z]*' |
        sed -n 1p | sed 's/"class":"\([^"]*\)".*"active":\([a-z]*\)/\1 \2/'
}
