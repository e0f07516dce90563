#!/usr/bin/env bash
# Takes the manual's screenshots (doc/manual/*.png) of the built program on an X server of its own:
# the input chooser, the main window with the sample bitmaps added through it, and the conversion
# window at the end of their conversion, the preview of one of them, the preferences, the About and
# converter search windows and the uninstall page. Controls are pressed through the accessibility
# bus, as a screen reader does. Keys go to the focused window through XTEST: sent to a named window
# (xdotool's "key" after "windowfocus %1") the X server refused them.
#   doc/take-screenshots.sh [BUILD_FOLDER]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-build}/vantorel")
out=$(realpath doc/manual)
reader=$(realpath tests/e2e/read_window.py)
# Fixed, short paths, because they show in the pictures.
work=/tmp/tarnwick-manual
rm -rf "$work"
mkdir -p "$work/images" "$work/converted" "$work/config/Tarnwick/vantorel" "$work/runtime"
trap 'rm -rf "$work"' EXIT
cp samples/*.bmp samples/*.dib "$work/images/"
printf '\xef\xbb\xbf\r\n[File]\r\nRecent Out Folders = %s\r\n[Output]\r\nFormat = png\r\n' "$work/converted/" \
  > "$work/config/Tarnwick/vantorel/config.ini"
chmod 700 "$work/runtime"

cat > "$work/session.sh" <<SESSION
set -u
shot() { # window title pattern, picture name
  id=\$(timeout 20 xdotool search --sync --onlyvisible --name "\$1" | tail -n 1)
  [ -n "\$id" ] || { echo "no window titled \$1"; return 1; }
  sleep 0.7
  import -window "\$id" "$out/\$2.png"
}
cd "$work/images"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$exe" & pid=\$!
timeout 60 xdotool search --sync --onlyvisible --name '^Tarnwick 2\.5\$' > /dev/null
"$reader" press "Add Input Files..." &
shot '^Add Input Files' input-chooser
# The chooser's files button, then the names typed into the file dialog.
"$reader" press "Add Input File..." & sleep 1.5
xdotool type --delay 10 '"badge-alpha.bmp" "checker-os2.bmp" "plasma-rle8.bmp" "sunset.bmp" "sunset-copy.dib"'
xdotool key Return; sleep 1
shot '^Tarnwick 2\.5\$' main-window
xdotool search --onlyvisible --name '^Tarnwick 2\.5\$' windowfocus %1 sleep 0.3 key F5
shot '^Conversion complete' conversion-window
"$reader" press OK; sleep 0.5
# A double click on the sunset's row, found on the screen through the reader, opens its preview.
cell=\$("$reader" dump | grep -F '|$work/images/sunset.bmp|' | head -n 1 | cut -d'|' -f3)
IFS=, read -r x y w h <<<"\$cell"
xdotool mousemove \$((x + w / 2)) \$((y + h / 2)) click --repeat 2 --delay 100 1
"$reader" wait label 'Up to date' > /dev/null
shot '^Preview\$' preview-window
xdotool search --onlyvisible --name '^Preview\$' windowfocus %1 sleep 0.3; xdotool key Escape; sleep 0.5
"$reader" press "Preferences..." &
shot '^Preferences' preferences
"$reader" press Cancel; sleep 0.5
"$reader" press "About..." &
shot '^About' about-window
xdotool search --onlyvisible --name '^About' windowfocus %1 sleep 0.3; xdotool key Escape; sleep 0.5
"$reader" press "Find a File Converter..." &
shot '^Find a File Converter' converter-search
xdotool search --onlyvisible --name '^Find a File Converter' windowfocus %1 sleep 0.3; xdotool key Escape; sleep 0.5
kill -TERM \$pid; wait \$pid
"$exe" -U & pid=\$!
shot '^Uninstall' uninstall-page
xdotool search --onlyvisible --name '^Uninstall' windowfocus %1 sleep 0.3; xdotool key Escape
wait \$pid
SESSION

export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" & server=$!
read -r display < "$work/display"
export DISPLAY=":$display"
dbus-run-session -- bash "$work/session.sh"
kill $server; wait $server 2>/dev/null || true
# Pictures without their capture times, so that a new run over the same window changes no bytes.
for picture in "$out"/*.png; do mogrify -strip "$picture"; done
ls "$out"
