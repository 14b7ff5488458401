#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and be tested, when any is missing.
# Sourced by ./run and ./test; safe to run again.
set -euo pipefail

VR_PACKAGES=(
  cmake ninja-build g++ pkg-config clang libclang-rt-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libgl-dev libicu-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  libgtest-dev googletest libbenchmark-dev
  xvfb xauth poppler-utils mupdf-tools
  cups printer-driver-cups-pdf libcups2-dev
  dpkg-dev desktop-file-utils appstream
  python3
)

vr_install_deps() {
  local missing=()
  for p in "${VR_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"; }; then
    echo "Could not install these Debian packages; install them and try again:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

vr_build() { # preset
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}
