#!/usr/bin/env bash
# Installs every Debian package the project needs, when it is missing.
# This is the one place where the project's dependencies are named.
# It checks first and runs apt-get only when something must be installed.
set -euo pipefail

packages=(
  # compiler and build tools
  build-essential g++ cmake ninja-build pkg-config git
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # engine: window, drawing, text, sound
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  # preference store and static data
  libsqlite3-dev nlohmann-json3-dev
  # web requests over http:// and https:// (libcurl with OpenSSL, the system's certificates) and the
  # password hashes of the local backend (libcrypto)
  libcurl4-openssl-dev libssl-dev ca-certificates
  # the video player: MP4 demuxing, H.264 decoding, pixel conversion (FFmpeg; its libavcodec also
  # brings the H.264 encoder libx264 that the tests make their videos with)
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  # Korean fonts
  fonts-nanum
  # asset generators and small scripts
  python3
  # fuzzing the save-text reader with libFuzzer (tools/fuzz)
  clang libclang-rt-14-dev
  # the format check of ./test
  clang-format
  # a short match in a real X11 window, run by ./test under CI
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
