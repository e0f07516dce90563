#!/usr/bin/env bash
# Installs every Debian package needed to build vantorel and run its tests.
# Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  # build
  build-essential cmake pkg-config
  # image and drawing libraries the program links
  libfreeimage-dev libdevil-dev libjxr-dev libopenjp2-7-dev libtiff-dev libarchive-dev libpng-dev libjpeg-dev
  libdeflate-dev
  libcairo2-dev libpango1.0-dev libglib2.0-dev fontconfig fonts-liberation fonts-dejavu-core
  qt6-base-dev
  # Qt's keyboard support, which its CMake package looks for at configure time
  libxkbcommon-dev
  # the window's pictures are drawn as SVG and rendered at build time
  librsvg2-bin
  # tests: GoogleTest and independent decoders for the outputs
  libgtest-dev imagemagick libjxr-tools openexr libopenjp2-tools
  # the peak memory of a whole run, which the tests of hostile inputs bound
  time
  # window mode opens manuals and addresses with the desktop's opener
  xdg-utils
  # window-mode tests: a real X server, a way to close the window from outside as a desktop does, and
  # the accessibility bus through which the tests read the window as a screen reader does
  xvfb xauth xdotool dbus-daemon at-spi2-core python3-pyatspi
  # and xprop, which reads the window's class and icon as a task bar does
  x11-utils
  # a terminal that reflows its rows when narrowed, as most users' terminals do, for the console's
  # progress line
  tmux
  # packaging: the Debian package's library dependencies (dpkg-shlibdeps reads the linked libraries
  # with file), the desktop entry, the man page checks and lintian's check of the package
  dpkg-dev file desktop-file-utils groff man-db lintian
  # the locale definitions from which a test builds a locale with a decimal comma
  locales
  # the recipes for runs on several machines: GNU parallel runs one, and the Kubernetes manifest is
  # read as YAML
  parallel python3-yaml
  # fuzzing (scripts/fuzz.sh and its short run among the tests): clang and its libFuzzer runtime
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

here=$(dirname "$0")
export DEBIAN_FRONTEND=noninteractive
bash "$here/as-root.sh" apt-get update -q
bash "$here/as-root.sh" apt-get install -y -q --no-install-recommends "${missing[@]}"
