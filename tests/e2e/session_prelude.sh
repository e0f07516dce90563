# Sourced by the window tests' session scripts: an X server of the session's own, and waits for
# what a step needs (a window shown, the keyboard on it, a window closed, the program ended, a line
# written) instead of sleeps of a guessed length, so that a busy machine only makes a test slower.
# Each wait looks every tenth of a second and gives up after $WAIT_LIMIT seconds (60 unless set):
# it then prints "timed out: WHAT" on the session's log, which the tests fail on, and fails, so
# that what depends on it is skipped. read_window.py's waits keep the same limit.
export WAIT_LIMIT=${WAIT_LIMIT:-60}
# The session's log, reachable from inside $(...) too.
exec 4>&1

timed_out() { echo "timed out: $*" >&4; return 1; }

# wait_until COMMAND...: runs COMMAND until it succeeds; fails when the limit passes first.
wait_until() {
  local end=$((SECONDS + WAIT_LIMIT))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
window_closed() { ! window_shown "$1"; }
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
has_lines() { [ "$(cat "$1" 2>/dev/null | wc -l)" -ge "$2" ]; }

# Whether the X server gives the keyboard to window $1; if not, asks it to: there is no window
# manager to do so, and a window that was not yet ready may have missed the first request.
has_keyboard() {
  [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ] && return 0
  xdotool windowfocus "$1" 2>/dev/null
  return 1
}

# wait_window TITLE: prints the id of a shown window whose title matches TITLE (a regular
# expression, as xdotool's --name takes it).
wait_window() {
  wait_until window_shown "$1" || { timed_out "missed: $1"; return 1; }
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# focus_window TITLE: waits for the window and gives it the keyboard, until the X server has the
# focus on it and, in a session with the accessibility reader ($read), the program counts it as
# its active window: only then do keys sent to it arrive where a user's would.
focus_window() {
  local window
  window=$(wait_window "$1") || return 1
  wait_until has_keyboard "$window" || { timed_out "no keyboard: $1"; return 1; }
  [ -z "${read:-}" ] || /usr/bin/python3 "$read" active "$1"
}

# keys_to TITLE KEY...: presses the keys in the window once it has the keyboard; sends none else.
keys_to() { focus_window "$1" && xdotool key "${@:2}"; }

wait_closed() { wait_until window_closed "$1" || timed_out "still open: $1"; }
wait_ended() { wait_until program_ended || timed_out "the program still runs"; }
# wait_lines FILE COUNT: until FILE holds at least COUNT lines.
wait_lines() { wait_until has_lines "$1" "$2" || timed_out "fewer than $2 lines in $1"; }

# start_display WIDTHxHEIGHT: starts an X server on a display it picks itself (so parallel tests
# never collide), points DISPLAY at it and sets $server to its process. Without -noreset the server
# resets whenever its last client leaves, as the waits' short-lived xdotool clients do before the
# program is up, and drops a program connecting just then.
start_display() {
  mkfifo "$XDG_RUNTIME_DIR/display"
  # Its own log: a display number another server holds makes it say so and try the next one, which is
  # no part of what a session prints.
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$1x24" 3>"$XDG_RUNTIME_DIR/display" 2>"$XDG_RUNTIME_DIR/xvfb.log" &
  server=$!
  local display
  read -r display <"$XDG_RUNTIME_DIR/display"
  export DISPLAY=":$display"
}
