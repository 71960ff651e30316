#!/usr/bin/env bash
# Installs every Debian package that the build, the tests, the tools and the
# emulator need. Idempotent: quiet and quick when everything is there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    clang libclang-rt-14-dev clang-format
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libfreetype-dev libfontconfig-dev fonts-dejavu-core libpixman-1-dev
    libpng-dev zlib1g-dev libjpeg62-turbo-dev libgif-dev
    libpugixml-dev libsdl2-dev nlohmann-json3-dev
    libspng-dev libstb-dev libdeflate-dev
    xvfb xauth imagemagick xdotool
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
