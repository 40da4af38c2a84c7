#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and benchmarks with.
# Idempotent: does nothing (and touches no network) when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config re2c ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev libinih-dev libxxhash-dev
  qt6-base-dev qt6-base-dev-tools libx11-dev qt6-webengine-dev qt6-webchannel-dev
  qt6-translations-l10n qt6-charts-dev qt6-svg-dev
  xvfb xdotool x11-apps imagemagick
  wine wine64
  binutils-mingw-w64-i686 g++-mingw-w64-x86-64-posix
  clang libclang-rt-14-dev clang-format clang-tidy
  locales dpkg-dev
)

# The Windows tests run zedrin-cli.exe under Wine in a Russian locale (code pages 1251 and 866).
need_locale() { ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; }
make_locale() {
  if need_locale; then
    $sudo localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -eq 0 ]; then
  make_locale
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
make_locale
