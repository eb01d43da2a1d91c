#!/usr/bin/env bash
# Installs the Debian packages the build needs, and any named as arguments,
# when any is missing. Qt 6 Widgets builds the windows' renderer (platform/qtui),
# whose pictures show Chinese texts in the Noto CJK faces.
set -euo pipefail
packages=(g++ cmake ninja-build ccache lld pkg-config libgtest-dev libgmock-dev
          libpugixml-dev nlohmann-json3-dev libsqlite3-dev libxlsxwriter-dev libicu-dev libminizip-dev libasio-dev libssl-dev
          qt6-base-dev fonts-noto-cjk
          "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "bootstrap: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
