# Sourced by the settings program's device scripts: runs one emulator
# script on a fresh device with the program placed, and gives the checks
# what they read.
#   run_on_device EMULATOR ROOT PROGRAM  (the script on standard input)
# leaves the output in $out and the device's resource folder in $resources;
# text_of FILE prints a settings file of that folder as UTF-8, fail MESSAGE
# ends the test with the run's output.
run_on_device() {
    local emulator=$1 program=$3
    root=$2
    rm -rf "$root"
    # The run's folder does not exist yet in a fresh build tree.
    mkdir -p "$(dirname "$root")"
    cat >"$root.script"
    # Into files: a program left running must not hold the test's output
    # open. The descriptions are read from the output alone: what the
    # programs write to stderr (a sanitizer's exit summary, say) would
    # otherwise land inside a description's line.
    (cd "$(dirname "$root")" && timeout 120 "$emulator" --device "$root" --panelconf "$program" \
        --script "$root.script") >"$root.out" 2>"$root.err" || {
        out=$(cat "$root.out")
        fail "the emulator's run failed"
    }
    out=$(cat "$root.out")
    resources="$root/Program Files/OLMO/Tessarine/resources"
}

fail() {
    echo "$1" >&2
    printf '%s\n' "$out" >&2
    cat "$root.err" >&2
    exit 1
}

text_of() { iconv -f UTF-16LE -t UTF-8 "$resources/$1" | sed '1s/^\xEF\xBB\xBF//'; }

# The Nth line of the output that starts with PREFIX.
nth_output() { printf '%s\n' "$out" | grep "^$1" | sed -n "$2p"; }
