# Shared by scripts/run and scripts/test: install what is missing, then configure and build in build/.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(cmake g++ make pkg-config qt6-base-dev libx11-dev libxtst-dev libxi-dev libcanberra-dev
          libgtest-dev libbenchmark-dev xvfb xauth trayer xclip xdotool x11-utils python3
          desktop-file-utils x11-apps openbox tk8.6 x11-xserver-utils)

# The private session bus of the StatusNotifierItem tray test.
packages+=(dbus-daemon)

packages+=(openbox)  # the window manager of the end-to-end window tests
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

# XFixes tells the clipboard reader why the clipboard's owner changed.
packages+=(libxfixes-dev)
# The timer's sound (libcanberra's ALSA backend; the end-to-end test plays into an ALSA file device).
packages+=(libcanberra0 libasound2)

build() {
  cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$top/build" -j"$(nproc)"
}
