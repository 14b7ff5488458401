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
  python3 ccache clang-tidy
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
  # A compiler cache makes a second build of an unchanged file free. The paths are taken relative
  # to the checkout, so that another clone of the same sources finds the same entries.
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  fi
  cmake --preset "$1" "${launcher[@]}" >/dev/null
  cmake --build --preset "$1"
}
