#!/usr/bin/env bash
# Configures and builds one build tree, with warnings as errors. Usage: build.sh [normal|sanitize|release]
# KESTREL_JOBS limits the parallel jobs (default: every processor).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-normal}"
case "$kind" in
  normal) dir="$root/build"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_SANITIZE=OFF) ;;
  sanitize) dir="$root/build-sanitize"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_SANITIZE=ON) ;;
  release) dir="$root/build-release"; flags=(-DCMAKE_BUILD_TYPE=Release -DKESTREL_SANITIZE=OFF) ;;
  *) echo "build.sh: unknown build kind '$kind' (normal, sanitize or release)" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja -DKESTREL_WERROR=ON "${flags[@]}" >/dev/null
cmake --build "$dir" --parallel "${KESTREL_JOBS:-$(nproc)}"
