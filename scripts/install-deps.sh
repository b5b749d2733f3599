#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Uses sudo when not root.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libhidapi-dev libudev-dev libpng-dev libgif-dev zlib1g-dev libfontconfig-dev
    libgtest-dev libgmock-dev
    qt6-base-dev fonts-roboto fonts-crosextra-carlito
    libglib2.0-dev libx11-dev libxi-dev libxtst-dev gsettings-desktop-schemas dconf-gsettings-backend
    xvfb xdotool x11-xserver-utils dbus
    ninja-build ccache clang libclang-rt-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
