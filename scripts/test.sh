#!/usr/bin/env bash
# Installs what is missing, builds the player twice (optimised with warnings as errors,
# and Debug with AddressSanitizer and UBSan) and runs every test in both builds, then
# builds, lints, installs, runs and removes the Debian package (scripts/package.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
jobs=$(nproc)

# GStreamer's plugin registry is kept warm between runs (a rebuild costs ~0.4 s a start).
export GST_REGISTRY="$root/build/gst-registry.bin"

echo "== optimised build"
bash "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINDREL_WERROR=ON -DTINDREL_TESTS=ON
(cd "$root/build/release" && ctest --output-on-failure -j "$jobs" --timeout 600)

echo "== sanitizer build"
bash "$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DTINDREL_SANITIZE=ON -DTINDREL_WERROR=ON -DTINDREL_TESTS=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:suppressions=$root/tests/asan.supp"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$root/build/asan" && ctest --output-on-failure -j "$jobs" --timeout 900 -LE no-sanitizer)

echo "== Debian package (build, lintian, install, run, remove)"
bash "$root/scripts/package.sh"

if [ -f "$root/scripts/fuzz.sh" ]; then
  echo "== short fuzz runs"
  bash "$root/scripts/fuzz.sh" 30
fi
echo "test: every test passed"
