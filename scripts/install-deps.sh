#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
# Runs as root on CI; on a developer machine it asks for sudo when needed.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  libbox2d-dev libpolyclipping-dev
  libsdl2-dev libsdl2-ttf-dev fonts-wqy-microhei
  libstb-dev libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
