#!/usr/bin/env bash
# Installs everything the editor, its tests and its benchmarks need on Debian 12.
# Idempotent: packages already present are left alone and apt is not touched at all
# when nothing is missing.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config git clang-format mold ccache
  # the frame-table check of the programs (scripts/check-frame-tables.py)
  python3
  # vector arithmetic with run-time choice of the instruction set (the response curves)
  libhwy-dev
  # tests and benchmarks (QCustomPlot only for the plot engine benchmark's comparison)
  googletest libgtest-dev libgmock-dev libbenchmark-dev libqcustomplot-dev
  # fuzzing and sanitizer runtimes (clang's libFuzzer)
  clang libclang-rt-dev
  # network namespace for the test run
  util-linux iproute2
  # platform host and pictures (the toolkit's private headers: a window shown while the user works
  # in another application is made modal once it maps, framework/controls/TopLevelWindow.cpp)
  qt6-base-dev qt6-base-private-dev libgl-dev libjpeg-dev libpng-dev zlib1g-dev libudev-dev
  libfontconfig-dev
  # the pinned fonts every rendering uses
  fontconfig fonts-liberation fonts-dejavu-core fonts-noto-cjk
  # the real-window tests: a virtual X server, a window manager, the toolkit's X11 platform, and
  # XTest to drive them (tests/realwindow)
  xvfb openbox qt6-qpa-plugins libx11-dev libxcb1-dev libxtst-dev
  # a second window manager for them, which reads a program's size hints in its own way
  fluxbox
  # a third, which publishes none of the desktop's extended hints (no frame extents, no work area)
  twm
  # a fourth, which prevents focus stealing as the desktops of GNOME and KDE do
  metacity
  # a fifth, whose focus follows the pointer as Debian sets it up for a new user
  jwm
  # a sixth, Xfce's, which raises every window it maps, and the session bus its settings come over
  xfwm4 dbus-daemon
  # a seventh, which gives a new window that belongs to no other the keys as it maps, and an
  # eighth, which shows one window at a time over the whole screen
  icewm matchbox-window-manager
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi

# Another install may hold the package manager's lock for a while (a desktop's automatic updates
# run at its first start): apt-get then stops at once. It is tried again until the lock is free,
# for up to DSP_APT_LOCK_WAIT seconds (default 600), DSP_APT_LOCK_RETRY seconds apart (default 5).
lock_wait=${DSP_APT_LOCK_WAIT:-600}
lock_retry=${DSP_APT_LOCK_RETRY:-5}
apt_log=$(mktemp)
trap 'rm -f "$apt_log"' EXIT

apt_get() {
  local deadline=$((SECONDS + lock_wait)) waiting=0
  while true; do
    if "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>&1 | tee "$apt_log"; then
      return 0
    fi
    if ! grep -q -E 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock' \
      "$apt_log"; then
      return 1
    fi
    if ((SECONDS >= deadline)); then
      echo "install-deps: another program has held the package manager's lock for ${lock_wait} s" \
        "(an automatic update or another install); let it finish, then run this again" >&2
      return 1
    fi
    if ((!waiting)); then
      echo "install-deps: another program holds the package manager's lock (an automatic update" \
        "or another install); waiting up to ${lock_wait} s for it to finish" >&2
      waiting=1
    fi
    sleep "$lock_retry"
  done
}

echo "installing: ${missing[*]}"
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
