#!/usr/bin/env bash
# package.sh [OUT]: builds the Debian package tindrel_VERSION_amd64.deb into OUT
# (default build/package/) from a copy of the tree, so the checkout stays clean; checks
# it with lintian (no error allowed); then, as root, runs the installed-copy end-to-end
# tests against it: its files beside those of `cmake --install`, and the package
# installed with apt, the player started by an ordinary user, the package purged again.
# Installs its own tools (scripts/packages.txt). Running it twice is fine: OUT is made
# anew, and a package left installed by an interrupted run is purged first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/package}
bash "$root/scripts/install-deps.sh"

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
project=$(sed -n 's/^project(Tindrel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
if [ "$version" != "$project" ]; then
  echo "package: debian/changelog says $version, CMakeLists.txt says $project" >&2
  exit 1
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
purge() {
  if dpkg-query -W -f='${Status}' tindrel 2>/dev/null | grep -q "ok installed"; then
    $sudo dpkg --purge tindrel >/dev/null
  fi
}
if dpkg-query -W -f='${Status}' tindrel 2>/dev/null | grep -q "ok installed"; then
  echo "package: removing the tindrel package left installed by an earlier run"
  purge
fi
trap purge EXIT

# The checkout's state, to show the build left it as it was.
state() { git -C "$root" status --porcelain --ignored=no 2>/dev/null || true; }
before=$(state)

# The copy: the tree without the builds, the version control and what a package build
# inside the tree may have left.
rm -rf "$out"
src="$out/tindrel-$version"
mkdir -p "$src"
tar -C "$root" --exclude=./build --exclude='./build-*' --exclude=./.git \
    --exclude='./obj-*' --exclude=./debian/.debhelper --exclude=./debian/tindrel \
    --exclude=./debian/tmp --exclude=./debian/debhelper-build-stamp \
    --exclude=./debian/files --exclude='./debian/*.substvars' -cf - . | tar -C "$src" -xf -

echo "== Debian package: build"
# ccache, when the machine has it, keeps a second build short.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$src"
fi
(cd "$src" && dpkg-buildpackage -b -us -uc) >"$out/build.log" 2>&1 || {
  tail -n 40 "$out/build.log" >&2
  echo "package: dpkg-buildpackage failed, the whole log is $out/build.log" >&2
  exit 1
}
deb="$out/tindrel_${version}_amd64.deb"
[ -f "$deb" ] || { echo "package: dpkg-buildpackage made no $deb" >&2; exit 1; }
echo "package: $deb"
if [ "$(state)" != "$before" ]; then
  echo "package: the build changed the checkout:" >&2
  diff <(echo "$before") <(state) >&2 || true
  exit 1
fi

echo "== Debian package: lintian"
# Errors fail the step; warnings and notes are shown.
lint=0
lintian --fail-on error -I "$deb" >"$out/lintian.log" 2>&1 || lint=$?
grep -v "^running with root privileges" "$out/lintian.log" || true
if [ "$lint" -ne 0 ]; then
  echo "package: lintian found errors in $deb (status $lint)" >&2
  exit 1
fi

echo "== Debian package: install and run"
if [ "$(id -u)" -ne 0 ]; then
  echo "package: the install test installs the package and runs the player as another" \
       "user: run as root for it (skipped)"
  exit 0
fi
export GST_REGISTRY="$root/build/gst-registry-package.bin"
PYTHONDONTWRITEBYTECODE=1 python3 "$root/tests/e2e/test_install.py" \
  --build "$src/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)" --deb "$deb" \
  PackageFilesTest PackagedPlayerTest
echo "package: built, lint-clean, installed, played and removed"
