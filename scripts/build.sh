#!/usr/bin/env bash
# Configures and builds one build tree. Usage: build.sh [normal|sanitize]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-normal}"
case "$kind" in
  normal) dir="$root/build"; flags=(-DKESTREL_SANITIZE=OFF) ;;
  sanitize) dir="$root/build-sanitize"; flags=(-DKESTREL_SANITIZE=ON) ;;
  *) echo "build.sh: unknown build kind '$kind' (normal or sanitize)" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
