#!/usr/bin/env bash
# Sets up and builds a Release tree (build only: the packager's build type must build), then builds
# and runs every test twice: once in a normal build, once under the sanitizers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="${KESTREL_JOBS:-$(nproc)}"
echo "== build (release build, no tests)"
"$root/scripts/build.sh" release
# The drawing tests need a display: without one, every test run goes through a virtual one.
display=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  display=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
export KESTREL_REQUIRE_DISPLAY=1
status=0
for kind in normal sanitize; do
  # What the tests need (the release tree above built everything, benchmarks included).
  "$root/scripts/build.sh" "$kind" test_programs
  dir="$root/build"; [ "$kind" = sanitize ] && dir="$root/build-sanitize"
  echo "== tests ($kind build)"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ${display[@]+"${display[@]}"} ctest --test-dir "$dir" --output-on-failure -j "$jobs"; then
    status=1
  fi
done
exit $status
