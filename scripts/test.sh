#!/usr/bin/env bash
# Installs what is missing, builds the player three times (optimised with warnings as
# errors, Debug with AddressSanitizer and UBSan, and with ThreadSanitizer), runs every
# test in the first two builds and the unit, widget and engine tests in the third, then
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

echo "== thread sanitizer build"
# The unit, widget and engine tests with ThreadSanitizer (tests/tsan.supp says what is
# left out and why). Tests labelled no-tsan start other programs, after which the
# sanitizer cannot follow the process's locks (tests/CMakeLists.txt); the first-play
# and track-change cases on a PulseAudio server of their own, and the length case that
# makes its file with sox, are left out for the same reason.
bash "$root/scripts/build.sh" "$root/build/tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINDREL_TSAN=ON -DTINDREL_WERROR=ON -DTINDREL_TESTS=ON
(
  unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
  export TSAN_OPTIONS="halt_on_error=0:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$root/tests/tsan.supp"
  export GST_REGISTRY="$root/build/gst-registry-tsan.bin"
  # The plugin registry is made here, by a program of its own: a scan inside a test
  # starts the plugin scanner, another program, and the sanitizer loses the locks.
  gst-inspect-1.0 >/dev/null 2>&1 || true
  cd "$root/build/tsan" && ctest --output-on-failure -j "$jobs" --timeout 900 -LE 'no-sanitizer|no-tsan' \
    -E '^Sinks/FirstPlay\..*/(pulsesink|desktop_default)_|^Sinks/TrackChanges\..*/pulsesink|^EngineExactLength\.TheEndOfTheStreamWinsOverALongerClaim$'
)

echo "== Debian package (build, lintian, install, run, remove)"
bash "$root/scripts/package.sh"

if [ -f "$root/scripts/fuzz.sh" ]; then
  echo "== short fuzz runs"
  bash "$root/scripts/fuzz.sh" 30
fi
echo "test: every test passed"
