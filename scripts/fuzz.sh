#!/usr/bin/env bash
# Builds the libFuzzer targets with the fuzz preset (clang) and runs each one for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
# The corpus grows in build/fuzz/corpus/<target>, seeded from the test fixtures; a crash leaves
# its input in build/fuzz/ as crash-<hash>, to be replayed with: build/fuzz/bin/<target> <file>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

missing=()
command -v clang++ >/dev/null || missing+=(clang)
dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null | grep -q 'install ok installed' ||
  missing+=(libclang-rt-dev)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target settings_reader_fuzz newoldcp_fuzz

run() { # target dictionary seed-files...
  local target=$1 dict=$2
  shift 2
  local corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  cp "$@" "$corpus"/
  echo "== fuzz $target for ${seconds}s"
  (cd build/fuzz && "bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -dict="../../$dict" "corpus/$target")
}

run settings_reader_fuzz tests/fuzz/settings_reader.dict tests/files/fixtures/*.ini

# newoldcp.sys has no fixtures of its own: seeds as the launcher writes the file, one with
# old-format and code page 932 entries, and a short one.
seeds=build/fuzz/seeds/newoldcp
mkdir -p "$seeds"
printf 'vrparcela\r\nvrparceld\r\nvrparcelc\r\nvrparcelb\r\nvrparcele\r\n\r\n\r\n\r\n' \
  >"$seeds/built-in.sys"
printf '_vrparcela\r\n_\x95\x81\x92\xca\r\nvrparcelc\r\nvrparcelb\r\nvrparcele\r\n\r\n\r\n\r\n' \
  >"$seeds/old-format.sys"
printf '_vrparcela\r\n_vrparceld' >"$seeds/short.sys"
run newoldcp_fuzz tests/fuzz/newoldcp.dict "$seeds"/*.sys
