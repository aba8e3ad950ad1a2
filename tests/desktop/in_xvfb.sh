#!/usr/bin/env bash
# Runs a command under a private Xvfb display and ends with the command's own exit status.
# xvfb-run ends with 5 when it cannot remove its temporary folder afterwards (seen on a
# loaded machine), which would hide the status the tests check.
#   in_xvfb.sh COMMAND [ARGS...]
set -uo pipefail
status_file="$(mktemp)"
trap 'rm -f "$status_file"' EXIT
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '"${@:2}"; status=$?; echo $status >"$1"; exit $status' _ "$status_file" "$@"
xvfb_status=$?
status="$(cat "$status_file")"
[ -n "$status" ] || exit "$xvfb_status"  # the command did not run to its end
[ "$status" -eq "$xvfb_status" ] \
    || echo "in_xvfb.sh: xvfb-run ended with $xvfb_status, the command with $status" >&2
exit "$status"
