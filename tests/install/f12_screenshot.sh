#!/usr/bin/env bash
# F12 in a real window (under Xvfb) with no --out: the picture goes to Bopwick/ in the
# pictures folder that ~/.config/user-dirs.dirs names, and the program says where.
#   f12_screenshot.sh BOPWICK
set -euo pipefail
program="$1"
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null \
    || { echo "xvfb-run and xdotool are needed: run scripts/deps" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.config"
printf 'XDG_PICTURES_DIR="$HOME/Bilder"\n' >"$work/home/.config/user-dirs.dirs"
# See run_program.sh's window mode for the leak check left out here.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy HOME="$work/home" \
    "$(dirname "$(realpath "$0")")/../desktop/in_xvfb.sh" bash -c '
        "$1" --mute --frames 600 --data-dir "$2/data" >"$2/out" 2>"$2/err" & pid=$!
        xdotool search --sync --name "^Bopwick$" windowfocus --sync sleep 0.5 key F12
        wait "$pid"' _ "$program" "$work" || { cat "$work/err" >&2; exit 1; }
shots=("$work"/home/Bilder/Bopwick/screenshot-frame-*.png)
[ -s "${shots[0]}" ] || { echo "no picture in ~/Bilder/Bopwick" >&2; cat "$work/out" >&2; exit 1; }
grep -qxF "bopwick: screenshot saved as ${shots[0]}" "$work/out" \
    || { echo "the program did not say where the picture went" >&2; cat "$work/out" >&2; exit 1; }
echo "F12 saved ${shots[0]#"$work/"} and said so"
