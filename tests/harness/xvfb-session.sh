#!/usr/bin/env bash
# Runs one test process on a virtual X display of its own with a window
# manager (openbox, no compositor), as a desktop would run it:
#   tests/harness/xvfb-session.sh [--no-wm] COMMAND [ARGS...]
# Xvfb picks a free display itself (-displayfd), so any number of these may run
# at once; QUILLIX_XVFB_SCREEN=WxH sets its screen size (1920x1080). The command runs with DISPLAY set and the xcb Qt platform; Xvfb and
# openbox are stopped when it ends. Run it inside tests/harness/test-env.sh, so
# that openbox's settings and the command's are the sandbox's.
# --no-wm: the X server only; the command starts (and stops) openbox itself.
#
# When Xvfb or openbox is missing, or the display does not come up, the
# command still runs, without DISPLAY and with QUILLIX_NO_DISPLAY_REASON
# saying why: a test that needs X skips with that reason, or fails where the
# run requires a display (QUILLIX_REQUIRE_DISPLAY=1, as CI sets it;
# tests/harness/XDisplay.h).
set -u

with_wm=1
if [ "${1:-}" = "--no-wm" ]; then
  with_wm=0
  shift
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillix-xvfb.XXXXXX")
xvfb=""
wm=""
stop_display() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  wm=""
  xvfb=""
}
trap 'stop_display; rm -rf "$work"' EXIT

# Waits up to 10 s for the command "$@" to succeed while process $pid runs.
pid=""
wait_for() {
  for _ in $(seq 200); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || { "$@"; return; }
    sleep 0.05
  done
  return 1
}

reason=""
start_display() {
  for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { reason="$tool is not installed (scripts/install-deps.sh)"; return 1; }
  done
  # Xvfb writes the display number to fd 3 once it takes connections. It
  # does not reset when its last client leaves (-noreset): the next test of a
  # program whose tests start and end every client themselves finds it ready.
  Xvfb -displayfd 3 -screen 0 "${QUILLIX_XVFB_SCREEN:-1920x1080}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  pid=$xvfb
  wait_for grep -q . "$work/display" || { reason="Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"; return 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  [ "$with_wm" = 1 ] || return 0
  # openbox runs its start-up command once it manages the screen.
  openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
  wm=$!
  pid=$wm
  wait_for test -e "$work/wm-ready" || { reason="openbox did not start: $(tail -n 3 "$work/openbox.log")"; return 1; }
}

if start_display; then
  QT_QPA_PLATFORM=xcb "$@"
else
  stop_display
  echo "xvfb-session: $reason" >&2
  unset DISPLAY
  QUILLIX_NO_DISPLAY_REASON=$reason "$@"
fi
status=$?
exit $status
