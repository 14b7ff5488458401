#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the C++ sources a change touches: the files
# changed in the working tree against HEAD, or, when there are none (a clean clone, as in CI),
# the files of the newest commit. Any finding fails the script.
# Usage: scripts/tidy.sh [BUILD, default build/default]  (BUILD must hold compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"

command -v clang-tidy >/dev/null || { echo "clang-tidy is not installed" >&2; exit 1; }
changed=$( { git diff --name-only HEAD; git ls-files --others --exclude-standard; } | sort -u)
[ -n "$changed" ] || changed=$(git diff --name-only HEAD~1 HEAD 2>/dev/null || true)

files=()
while IFS= read -r f; do
  # Only sources the build compiles: generated files and fuzz harnesses are not in the database.
  [[ "$f" == *.cpp && -f "$f" ]] && grep -q "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" &&
    files+=("$f")
done <<<"$changed"

if [ ${#files[@]} -eq 0 ]; then
  echo "== clang-tidy: no C++ source touched"
  exit 0
fi
echo "== clang-tidy over ${#files[@]} touched file(s)"
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet
