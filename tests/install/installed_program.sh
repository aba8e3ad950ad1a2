#!/usr/bin/env bash
# Installs the build into a prefix of its own and plays the installed program as a player
# would start it: from another folder, with no --res, in a home of its own.
#   installed_program.sh BUILD_DIR WORK_DIR
set -euo pipefail
build="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
fail() { echo "$*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" \
    || { cat "$work/install.log" >&2; fail "cmake --install failed"; }

for file in bin/bopwick share/bopwick/res/InGameGFX/GameSprites.plist \
    share/bopwick/res/Levels/XML/level1.xml share/applications/org.bopwick.Bopwick.desktop \
    share/metainfo/org.bopwick.Bopwick.metainfo.xml share/man/man6/bopwick.6.gz; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/bopwick" ] || fail "bin/bopwick is not executable"
# Each icon is a PNG of the size its folder names (the width and height of its header).
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/bopwick.png"
    [ -s "$icon" ] || fail "no ${size}px icon"
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w $h" = "$size $size" ] || fail "the ${size}px icon is $w x $h"
done
gzip -dc "$prefix/share/man/man6/bopwick.6.gz" | grep -q 'screenshot\\-at' \
    || fail "the manual page does not hold the program's options"

# played from a folder of its own, twice: where it was installed, and after the whole tree
# was moved (the resources are found beside the program, not where it was built for).
play() {  # PREFIX NAME
    local where="$work/$2"
    mkdir -p "$where/home"
    status=0
    (cd "$where" && env -u DISPLAY -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$where/home" \
        SDL_AUDIODRIVER=dummy "$1/bin/bopwick" --headless --frames 20 --screenshot-at 19 \
        >"$where/out" 2>"$where/err") || status=$?
    [ "$status" -eq 0 ] || { cat "$where/err" >&2; fail "$2: exit $status"; }
    grep -qxF "D/main: reading the game's files from $1/share/bopwick/res" "$where/err" \
        || { cat "$where/err" >&2; fail "$2: the game's files were not read from $1"; }
    # With no --out and no --data-dir: the XDG pictures and data folders.
    shot="$where/home/Pictures/Bopwick/frame-000019.png"
    [ -s "$shot" ] || fail "$2: no screenshot at $shot"
    head -c 8 "$shot" | od -An -tx1 | grep -q '89 50 4e 47' || fail "$2: $shot is not a PNG"
    [ -s "$where/home/.local/share/bopwick/settings.txt" ] || fail "$2: no settings saved"
}
play "$prefix" installed
# --res still wins over the files beside the program.
status=0
env -u DISPLAY SDL_AUDIODRIVER=dummy "$prefix/bin/bopwick" --headless --frames 5 \
    --res "$work/nowhere" --data-dir "$work/data" >/dev/null 2>"$work/res.err" || status=$?
[ "$status" -eq 1 ] && grep -q "^bopwick: .*$work/nowhere" "$work/res.err" \
    || { cat "$work/res.err" >&2; fail "--res did not win: exit $status"; }
mv "$prefix" "$work/moved"
play "$work/moved" moved
echo "installed, played, moved and played again"
