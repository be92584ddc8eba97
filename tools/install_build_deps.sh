#!/usr/bin/env bash
# Installs what the builds and the tests need on a Debian 12 host, only when
# something is missing (apt-get as root, after apt-get update).
set -euo pipefail

packages=(
  cmake ninja-build g++ make python3 zip
  g++-mingw-w64-i686 googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  debootstrap
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}; run as root (or install them) first." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
# Wait out another apt run (an unattended upgrade, a second clone's install)
# instead of stopping at its lock.
apt-get -o DPkg::Lock::Timeout=600 update -q
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
  --no-install-recommends "${missing[@]}"
