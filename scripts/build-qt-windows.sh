#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (MinGW-w64, posix threads) from Debian's own source packages, once:
# the modules the browser and Korvane use (Core, Gui, Widgets, Test, the Windows and offscreen
# platform plugins, Svg, Charts), installed into a versioned folder of the user's cache that
# `cmake --preset windows` finds. Does nothing when that folder is there. The host tools come from
# Debian's qt6-base-dev-tools of the same version (a cross build needs them, it builds none).
# The sources are fetched through an apt configuration of this script's own: the system's source
# lists stay as they are. Every compile goes through ccache.
#
# Usage: scripts/build-qt-windows.sh [--print-prefix]
set -euo pipefail
cd "$(dirname "$0")/.."

qt_version=6.4.2
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/zedrin"
prefix="$cache_root/qt-$qt_version-mingw64"
if [ "${1:-}" = "--print-prefix" ]; then
  echo "$prefix"
  exit 0
fi
if [ -d "$prefix" ]; then
  echo "build-qt-windows: Qt $qt_version for Windows is in $prefix"
  exit 0
fi

bash scripts/install-deps.sh

started=$SECONDS
current="preparing"
# The sources and build trees stay after a failure, so that the next run goes on where this one
# stopped; the install folder appears only once everything is built.
work="$prefix.work"
staging="$prefix.partial"
mkdir -p "$work"
finish() {
  local rc=$?
  rm -rf "$staging"
  if [ "$rc" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "build-qt-windows: failed while $current after $((SECONDS - started)) s; nothing installed" \
      "(the next run goes on from $work)" >&2
  fi
}
trap finish EXIT
step() {
  current="$1"
  shift
  local start=$SECONDS
  echo "build-qt-windows: $current"
  "$@"
  echo "build-qt-windows: $current took $((SECONDS - start)) s"
}

# A private apt state: the machine's own archives, as deb-src, in lists of this run's own.
apt_dir="$work/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt_dir/sources.list"
fi
for list in /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$apt_dir/sources.list.d/from-system.list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
  [ -f "$sources" ] && sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
done
apt_private=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root"
)

# qtbase must be the version of the host tools; the other two modules the archive's of the same Qt.
host_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
source_dir() { find "$work" -maxdepth 1 -type d -name "$1-*" | head -n 1; }
fetch() {
  local package=${1%%=*}
  [ -f "$work/$package.unpacked" ] && return 0
  rm -rf "$work/$package"-* "$work/$package"_*
  (cd "$work" && apt-get "${apt_private[@]}" -qq source "$1" >"$work/fetch-$package.log" 2>&1) ||
    { cat "$work/fetch-$package.log" >&2; return 1; }
  touch "$work/$package.unpacked"
}
step "reading the archive's source lists" apt-get "${apt_private[@]}" -qq update
step "fetching qt6-base" fetch "qt6-base=$host_version"
base_src=$(source_dir qt6-base)
optional=()
for package in qt6-svg qt6-charts; do
  if fetch "$package" 2>/dev/null; then
    optional+=("$(source_dir "$package")")
  else
    echo "build-qt-windows: the archive does not serve $package's sources; going on without it"
  fi
done

toolchain="$work/mingw-w64-x86_64.cmake"
cat >"$toolchain" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
EOF

# Paths inside the work folder count relative to it: a build in another home hits the same cache.
export CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
common=(
  -G Ninja
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$staging"
  -DCMAKE_PREFIX_PATH="$staging"
  -DCMAKE_C_COMPILER_LAUNCHER=ccache
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
)

# Each step's output goes to a log of its own; a failure shows its end.
logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { grep -E -B2 -A8 'FAILED:|error:|Error' "$log" | tail -n 60 >&2 || tail -n 40 "$log" >&2; return 1; }
}
build_module() {
  local src=$1 name=$2
  shift 2
  logged "$work/$name-configure.log" cmake -S "$src" -B "$work/build-$name" "${common[@]}" "$@"
  logged "$work/$name-build.log" cmake --build "$work/build-$name"
  logged "$work/$name-install.log" cmake --install "$work/build-$name"
}

# Debian's sources leave out the bundled wintab.h: no tablet events. The Windows platform plugin
# of this version does not compile without OpenGL, so it stays (dynamic, Windows' default); nor
# link without Direct2D, whose switch also takes the DirectWrite font database out of Gui.
step "building qtbase" build_module "$base_src" qtbase \
  -DBUILD_SHARED_LIBS=ON \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF
for src in "${optional[@]}"; do
  name=$(basename "$src")
  step "building ${name%%-[0-9]*}" build_module "$src" "$name"
done

current="installing"
rm -rf "$prefix"
mv "$staging" "$prefix"
echo "build-qt-windows: Qt $qt_version for Windows installed in $prefix after $((SECONDS - started)) s"
