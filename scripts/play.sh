#!/usr/bin/env bash
# Sets up, builds, and runs the main job: the sandbox scene with its script, events on stdout:
# readable lines on a terminal, JSON lines when piped or redirected (or as --format says).
# Other arguments go to the runner: `--window` plays the script in a window on the wall clock
# until the window is closed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
# Only the runner: the tests and benchmarks are not needed to play.
"$root/scripts/build.sh" normal kestrel
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
format=()
if [[ -t 1 ]]; then
  format=(--format text)
  for arg in "$@"; do
    [[ "$arg" == --format || "$arg" == --format=* ]] && format=()
  done
fi
"$root/build/app/kestrel" --scene Sandbox --script "$root/content/scripts/sandbox.json" \
  --events - --data-dir "$data" --seed 1 ${format[@]+"${format[@]}"} "$@"
