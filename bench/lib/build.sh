# Sourced by the benchmarks: installs what is missing and builds the player's
# application folder. Sets root, build (TINDREL_BUILD, default build/release) and app.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${TINDREL_BUILD:-$root/build/release}
bash "$root/scripts/install-deps.sh" >&2
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
fi
cmake --build "$build" --target tindrel tindrel_skins >&2
app=$build/app
# GStreamer's plugin registry stays warm between runs (a rebuild costs ~0.4 s a start).
export GST_REGISTRY=${GST_REGISTRY:-$build/gst-registry-bench.bin}
python=/usr/bin/python3
# Nothing is written beside the sources (no __pycache__ in the checkout).
export PYTHONDONTWRITEBYTECODE=1
