#!/usr/bin/env bash
# Configures and builds one build tree, with warnings as errors, as a unity build.
# Usage: build.sh [normal|sanitize|release] [target...] (no target: everything).
# KESTREL_JOBS limits the parallel jobs (default: every processor). ccache is used when installed
# (CCACHE_DISABLE=1 turns it off), so repeated builds, CI's among them, compile only what changed;
# lld links when installed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-normal}"
shift || true
case "$kind" in
  normal) dir="$root/build"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_SANITIZE=OFF) ;;
  sanitize) dir="$root/build-sanitize"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_SANITIZE=ON) ;;
  release) dir="$root/build-release"; flags=(-DCMAKE_BUILD_TYPE=Release -DKESTREL_SANITIZE=OFF) ;;
  *) echo "build.sh: unknown build kind '$kind' (normal, sanitize or release)" >&2; exit 2 ;;
esac
flags+=(-DKESTREL_UNITY=ON)
# lld links the test programs in about a quarter of the default linker's time.
command -v ld.lld >/dev/null && flags+=(-DKESTREL_LINKER=lld)
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths below the tree are hashed relative to it, and the build folder is left out of the hash,
  # so a clone in another folder (CI's fresh clone) still hits for sources that do not expand
  # their own path.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
cmake -S "$root" -B "$dir" -G Ninja -DKESTREL_WERROR=ON "${flags[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" --parallel "${KESTREL_JOBS:-$(nproc)}" ${targets[@]+"${targets[@]}"}
