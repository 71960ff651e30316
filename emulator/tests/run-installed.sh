#!/usr/bin/env bash
# An install works on its own: installed into a prefix and moved elsewhere,
# the emulator runs its demo from an empty folder (the default device root
# is made there), the keyboard types, and the options request starts the
# installed settings program; the tool answers too.
#   run-installed.sh CMAKE BUILD_DIR WORK_DIR
set -euo pipefail
cmake=$1 build=$2 work=$3
rm -rf "$work"
mkdir -p "$work/empty"
"$cmake" --install "$build" --prefix "$work/staging" >/dev/null
mv "$work/staging" "$work/prefix"
prefix=$work/prefix
for file in bin/tessarine-emulator bin/tessarine-tool bin/tessarine-skinc lib/libtess_platform.so \
    lib/tessarine/lenspanel.so lib/tessarine/panelconf share/tessarine/scripts/lay-device.sh \
    share/tessarine/assets/good_skin.xml; do
    [ -e "$prefix/$file" ] || { echo "the install lacks $file" >&2; exit 1; }
done
cd "$work/empty"
out=$(env -u TESSARINE_DEVICE "$prefix/bin/tessarine-emulator" --demo shots)
[ "$(printf '%s\n' "$out" | tail -n 1)" = '{"text":"Hello, World!\nThe lens types 42 keys."}' ] ||
    { echo "the installed demo typed: $out" >&2; exit 1; }
for shot in 1-keyboard 2-typed 3-lens 4-extra; do
    [ -s "shots/$shot.png" ] || { echo "no $shot.png" >&2; exit 1; }
done
[ -s "out/device/Program Files/OLMO/Tessarine/resources/good_skin.xml" ] ||
    { echo "the installed emulator laid no resource tree" >&2; exit 1; }
"$prefix/bin/tessarine-tool" --device out/device layouts | grep -q '"layouts"' ||
    { echo "the installed tool cannot read the device" >&2; exit 1; }
# The installed settings program shows its form; OK ends it.
printf 'options\nwait-window ZorurarClass_panelconf\ndescribe\ntap-menu OK\nwait 500\nprograms\n' >options.txt
out=$("$prefix/bin/tessarine-emulator" --script options.txt) ||
    { echo "the installed settings program did not show: $out" >&2; exit 1; }
case "$out" in
    *'"form":"Settings"'*'{"programs":[{"name":"panelconf.exe","running":false'*) ;;
    *) echo "the installed settings program did not run: $out" >&2; exit 1 ;;
esac
