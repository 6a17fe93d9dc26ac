# Shared by scripts/run and scripts/test: install what is missing, then configure and build in build/.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  # building the program and its tests
  cmake g++ make pkg-config qt6-base-dev libx11-dev libxtst-dev libxi-dev libxfixes-dev libcanberra-dev
  libgtest-dev libbenchmark-dev
  # running it: the timer's sound through libcanberra's ALSA backend
  libcanberra0 libasound2
  # the end-to-end tests: a private X server, a tray host, clipboard and input tools, screenshots
  xvfb xauth trayer xclip xdotool x11-utils x11-apps x11-xserver-utils x11-xkb-utils python3
  # ... the window manager of the window and script tests, the window the scripts type into
  openbox tk8.6
  # ... the private session bus of the StatusNotifierItem tray test
  dbus-daemon
  # the install check of the desktop entry
  desktop-file-utils
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# build [TARGET...]: configures build/ and builds the given targets, or everything.
build() {
  cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$top/build" -j"$(nproc)" ${1:+--target "$@"}
}
