#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the game need, then configures
# the two builds: build/release (the game) and build/test (the tests, with ASan and UBSan).
# Safe to run again: apt-get skips what is there and CMake only reconfigures.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential clang libclang-rt-14-dev cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  libbox2d-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev nlohmann-json3-dev
  libpugixml-dev libspdlog-dev libgtest-dev libgmock-dev libbenchmark-dev
  libenet-dev libcpp-httplib-dev libnotify-dev openssl ca-certificates
  libsodium-dev  # sealed relay datagrams
  libpqxx-dev postgresql  # the services' second storage and its test cluster
  xvfb xauth  # xvfb-run: a real window on a machine without a display
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The game builds with clang: g++ 12 destroys some awaited temporaries of coroutines twice.
configure() {
  local dir=$1
  shift
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}
configure build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWG_SANITIZE=OFF -DWG_TESTS=OFF
configure build/test -DCMAKE_BUILD_TYPE=Debug -DWG_SANITIZE=ON
