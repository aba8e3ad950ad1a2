#!/usr/bin/env bash
# Runs the bopwick program as a player would and checks what it leaves behind.
#   run_program.sh headless BOPWICK   - 120 frames, two screenshots, no display
#   run_program.sh window BOPWICK     - a real window under Xvfb for 2 seconds of frames
#   run_program.sh signals BOPWICK    - SIGTERM and SIGINT stop a long headless recording
#                                       cleanly, and the recording plays back
#   run_program.sh broken BOPWICK RES - a missing or broken file the game needs ends the run
#                                       with one clear error naming it; a missing sound does not
#   run_program.sh outputs BOPWICK    - an unwritable --out or --record (a folder, FIFO, link,
#                                       device or missing parent where a file goes), or a
#                                       screenshot past the run's end, stops the program before
#                                       it runs
#   run_program.sh pause BOPWICK      - a replay paused and resumed on the way ends where the
#                                       same input without the pause does, and a frame saved
#                                       during the pause is written
#   run_program.sh stop BOPWICK RES LEVEL CLOSE_WINDOW - every way out (SIGTERM, SIGINT,
#                                       SIGHUP, a closed window, Q from the pause, a signal in
#                                       the pause) keeps the coins taken and the level played in
#                                       a real settings file, and a recording that replays there
#   run_program.sh raster BOPWICK REPLAY - the replay ends in the same state whether every
#                                       frame is drawn or only the saved ones
#   run_program.sh title BOPWICK      - in a window the game stands still under the title card
#                                       until a key, and --level goes straight into the game;
#                                       every menu page can be pictured headless at 16:9 and 4:3
set -euo pipefail
mode="$1"
program="$2"
work="$(mktemp -d)"
in_xvfb="$(dirname "$(realpath "$0")")/in_xvfb.sh"
trap 'rm -rf "$work"' EXIT

case "$mode" in
    pause)
        header=$'bopwick-replay 1\nlevel 1\ndesign 640 360\n'
        printf '%s30 R\nbackground\n20 -\nforeground\n30 R\n' "$header" >"$work/paused.replay"
        printf '%s60 R\n' "$header" >"$work/straight.replay"
        play() {  # REPLAY [options...]: the final position
            env -u DISPLAY SDL_AUDIODRIVER=dummy "$program" --headless --replay "$@" \
                --data-dir "$work/data" 2>/dev/null | sed -n 's/^state \(.*\) at \([^ ]* [^ ]*\) .*/\1 \2/p'
        }
        paused="$(play "$work/paused.replay" --screenshot-at 40 --out "$work/shots")"
        straight="$(play "$work/straight.replay")"
        [ -n "$paused" ] && [ "$paused" = "$straight" ] \
            || { echo "paused: '$paused', without the pause: '$straight'" >&2; exit 1; }
        [ -s "$work/shots/frame-000040.png" ] || { echo "no frame saved while paused" >&2; exit 1; }
        ;;
    stop)
        res="$3" level="$4" close_window="$5"
        for tool in xvfb-run xdotool; do
            command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
        done
        # Level 2 is a room where the hero falls through three coins at once.
        cp -rs "$res" "$work/res"
        rm "$work/res/Levels/XML/level2.xml"
        cp "$level" "$work/res/Levels/XML/level2.xml"
        coin_digits=KQWZRTXMBH  # the saved coin count's table, entry d for the digit d
        decode() { local text="$1" n="" i; for ((i = 0; i < ${#text}; i++)); do
            n+="$(expr index "$coin_digits" "${text:i:1}" - 1)"; done; echo "$((10#${n:-0}))"; }
        # In a window: the program under Xvfb, and after 3 s of play what the player does.
        windowed() {  # DATA RECORD ACTION
            ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
                "$in_xvfb" bash -c '
                    "$1" --mute --res "$2" --data-dir "$3" --record "$4" & pid=$!
                    sleep 3
                    case "$5" in
                        close) "$6" Bopwick ;;
                        quit) xdotool search --sync --name "^Bopwick$" windowfocus --sync \
                                  key Escape sleep 0.5 key q ;;
                        paused-TERM) xdotool search --sync --name "^Bopwick$" windowfocus \
                                  --sync key Escape sleep 0.5; kill -TERM "$pid" ;;
                    esac
                    wait "$pid"' _ "$program" "$work/res" "$1" "$2" "$3" "$close_window"
        }
        # Each way out: the exit code it ends with.
        ways=(TERM:143 INT:130 HUP:129 close:0 quit:0 paused-TERM:143)
        for entry in "${ways[@]}"; do
            way="${entry%%:*}" want="${entry##*:}"
            data="$work/data-$way" record="$work/$way.replay"
            mkdir -p "$data"
            printf 'bopwick-settings 1\nAppVersion=K\nCurrentLevel=level2\nend\n' >"$data/settings.txt"
            status=0
            case "$way" in
                TERM | INT | HUP)
                    env -u DISPLAY SDL_AUDIODRIVER=dummy "$program" --headless --frames 100000000 \
                        --res "$work/res" --data-dir "$data" --record "$record" 2>"$work/$way.log" &
                    pid=$!
                    sleep 2
                    kill -s "$way" "$pid"
                    wait "$pid" || status=$?
                    ;;
                *) windowed "$data" "$record" "$way" 2>"$work/$way.log" || status=$? ;;
            esac
            fail() { echo "$way: $*" >&2; cat "$work/$way.log" >&2; cat "$data/settings.txt" >&2; exit 1; }
            [ "$status" -eq "$want" ] || fail "exit $status, not $want"
            saved_coins="$(decode "$(sed -n 's/^AppVersion=//p' "$data/settings.txt")")"
            [ "$saved_coins" -eq 3 ] || fail "$saved_coins coins saved, not the 3 taken"
            grep -qx 'CurrentLevel=level2' "$data/settings.txt" || fail "the level played is not kept"
            [ -s "$record" ] || fail "no recording"
            env -u DISPLAY SDL_AUDIODRIVER=dummy "$program" --headless --replay "$record" \
                --res "$work/res" --data-dir "$work/replay-data" >"$work/$way.state" 2>/dev/null \
                || fail "the recording does not play back"
            grep -q '^state level 2 room 0 .* coins 3 ' "$work/$way.state" \
                || fail "the recording replays elsewhere: $(cat "$work/$way.state")"
            echo "$way: exit $status, 3 coins and level 2 saved, the recording replays there"
        done
        ;;
    headless)
        env -u DISPLAY "$program" --headless --frames 120 --screenshot-at 60,119 \
            --out "$work/shots" --data-dir "$work/data"
        for frame in 000060 000119; do
            file="$work/shots/frame-$frame.png"
            [ -s "$file" ] || { echo "missing $file" >&2; exit 1; }
            head -c 8 "$file" | od -An -tx1 | grep -q '89 50 4e 47' || { echo "$file is not a PNG" >&2; exit 1; }
        done
        ;;
    title)
        for tool in xvfb-run xdotool; do
            command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
        done
        # F12 in the window, Return, F12 again, then the pause and Q: the frame numbers the two
        # screenshots carry tell whether the game stood still at first.
        windowed() {  # NAME [options...]
            mkdir -p "$work/$1"
            ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
                "$in_xvfb" bash -c '
                    cd "$2" && "$1" --mute --data-dir "$2/data" --out "$2" "${@:3}" >/dev/null 2>&1 & pid=$!
                    xdotool search --sync --name "^Bopwick$" windowfocus --sync >/dev/null
                    sleep 1.5; xdotool key F12; sleep 0.5; xdotool key Return; sleep 1
                    xdotool key F12; sleep 0.5; xdotool key Escape; sleep 0.5; xdotool key q
                    wait "$pid"' _ "$(realpath "$program")" "$work/$1" "${@:2}" \
                || { echo "$1: the program failed" >&2; exit 1; }
            ls "$work/$1" | grep '^screenshot-' | tr '\n' ' '
        }
        # Under the title: a still picture of frame 0, then the game running.
        titled="$(windowed titled)"
        [[ " $titled" == *" screenshot-paused-1-frame-000000.png "* &&
            " $titled" =~ \ screenshot-frame-0*[1-9][0-9]*\.png ]] \
            || { echo "under the title card: $titled" >&2; exit 1; }
        # With --level: two pictures of the game running, none of it standing still.
        straight="$(windowed straight --level 1)"
        [[ "$straight" =~ ^screenshot-frame-0*[1-9][0-9]*\.png\ screenshot-frame-[0-9]+\.png\ $ ]] \
            || { echo "with --level: $straight" >&2; exit 1; }
        for size in 1280x720 960x720; do
            for page in title pause options keys help; do
                env -u DISPLAY SDL_AUDIODRIVER=dummy "$program" --headless --size "$size" \
                    --show "$page" --frames 2 --screenshot-at 1 --data-dir "$work/data" \
                    --out "$work/$page-$size" >/dev/null 2>&1 \
                    && [ -s "$work/$page-$size/frame-000001.png" ] \
                    || { echo "no picture of $page at $size" >&2; exit 1; }
            done
        done
        ;;
    window)
        command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed" >&2; exit 1; }
        # The X display stack (dbus, the GL driver loaded at run time) leaves a few blocks
        # behind at exit that LeakSanitizer cannot attribute; the headless run above keeps
        # leak checking for the game's own code, so it is switched off for this one only.
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
            "$in_xvfb" \
            "$program" --frames 120 --mute --data-dir "$work/data" --screenshot-at 119 --out "$work/shots"
        [ -s "$work/shots/frame-000119.png" ] || { echo "the window drew no frame 119" >&2; exit 1; }
        ;;
    signals)
        for signal in TERM INT; do
            record="$work/$signal.replay"
            env -u DISPLAY SDL_AUDIODRIVER=dummy "$program" --headless --frames 100000000 \
                --data-dir "$work/data" --record "$record" 2>"$work/$signal.log" &
            pid=$!
            sleep 2
            kill -s "$signal" "$pid"
            # A clean stop takes a frame or two; a program that ignores the signal is killed
            # after 20 s and fails the test.
            for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
            if kill -0 "$pid" 2>/dev/null; then
                kill -KILL "$pid"
                echo "SIG$signal did not stop the headless run" >&2
                exit 1
            fi
            status=0
            wait "$pid" || status=$?
            expected=$((128 + $(kill -l "$signal")))
            [ "$status" -eq "$expected" ] || { echo "SIG$signal: exit $status, not $expected" >&2; cat "$work/$signal.log" >&2; exit 1; }
            [ -s "$record" ] || { echo "SIG$signal: no recording at $record" >&2; exit 1; }
            ls "$work" | grep -q '\.tmp$' && { echo "SIG$signal left a temporary file" >&2; exit 1; }
            env -u DISPLAY SDL_AUDIODRIVER=dummy "$program" --headless --replay "$record" \
                --data-dir "$work/data" >"$work/$signal.state" \
                || { echo "SIG$signal: the recording does not play back" >&2; exit 1; }
            grep -q '^state level 1 ' "$work/$signal.state" || { echo "SIG$signal: no final state" >&2; exit 1; }
        done
        ;;
    broken)
        res="$3"
        # Each case starts from a copy of res/ made of links, then breaks one thing in it.
        fresh() { rm -rf "$work/res"; cp -rs "$res" "$work/res"; }
        expect_error() {  # NAME TEXT-THE-ERROR-NAMES [options...]; EXIT_CODE overrides 1
            local name="$1" names="$2" want="${EXIT_CODE:-1}"; shift 2
            rm -rf "$work/data"  # no level saved by the case before
            status=0
            env -u DISPLAY SDL_AUDIODRIVER=dummy "$program" --headless --frames 5 \
                --data-dir "$work/data" "$@" >"$work/out" 2>"$work/err" || status=$?
            [ "$status" -eq "$want" ] || { echo "$name: exit $status, not $want" >&2; cat "$work/err" >&2; exit 1; }
            grep '^bopwick: ' "$work/err" | grep -qF "$names" \
                || { echo "$name: the error does not name $names" >&2; cat "$work/err" >&2; exit 1; }
        }
        gfx="$work/res/InGameGFX"
        expect_error "no res folder" "$work/nowhere" --res "$work/nowhere"
        fresh; rm "$gfx/GameSprites.plist"
        expect_error "no sheet list" "$gfx/GameSprites.plist" --res "$work/res"
        fresh; rm "$gfx/GameSprites.plist"; echo '<plist><dict>' >"$gfx/GameSprites.plist"
        expect_error "corrupt sheet list" "$gfx/GameSprites.plist" --res "$work/res"
        fresh; rm "$gfx/GameSprites.png"
        expect_error "no sheet picture" "$gfx/GameSprites.png" --res "$work/res"
        fresh; rm "$gfx/GameSprites.png"; echo 'not a picture' >"$gfx/GameSprites.png"
        expect_error "corrupt sheet picture" "$gfx/GameSprites.png" --res "$work/res"
        # A picture that claims 100000 × 100000 pixels: one line keeps the reason.
        fresh; rm "$gfx/GameSprites.png"
        printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0\0\0\0\0' \
            >"$gfx/GameSprites.png"
        expect_error "huge sheet picture" "100000 x 100000 pixels, more than 8192" --res "$work/res"
        [ "$(grep -vc '^D/' "$work/err")" -eq 1 ] \
            || { echo "huge sheet picture: more than one line said" >&2; cat "$work/err" >&2; exit 1; }
        fresh; rm "$work/res/Levels/XML/level1.xml"
        expect_error "no level" "Levels/XML/level1.xml" --res "$work/res"
        # A level asked for on the command line that the build does not hold is a usage error.
        fresh; rm "$work/res/Levels/XML/level2.xml"
        EXIT_CODE=2 expect_error "--level of a level not built" "Levels/XML/level2.xml" \
            --res "$work/res" --level 2
        fresh; rm "$work/res/Levels/XML/level1.xml"; echo '<level><room>' >"$work/res/Levels/XML/level1.xml"
        expect_error "corrupt level" "Levels/XML/level1.xml" --res "$work/res"
        # A level past what a room can hold is refused at once, the room named.
        fresh; rm "$work/res/Levels/XML/level1.xml"
        sed '0,/subBlockCoord="{[^}]*}"/s//subBlockCoord="{0, -2147483648}"/' \
            "$res/Levels/XML/level1.xml" >"$work/res/Levels/XML/level1.xml"
        expect_error "cell past the bounds" "Levels/XML/level1.xml: room 0: object" --res "$work/res"
        # A saved level this build lacks (a settings file from a fuller build) starts level 1.
        fresh; rm -rf "$work/data"; mkdir -p "$work/data"
        printf 'bopwick-settings 1\nCurrentLevel=level16\nend\n' >"$work/data/settings.txt"
        rm -f "$work/res/Levels/XML/level16.xml"
        env -u DISPLAY SDL_AUDIODRIVER=dummy "$program" --headless --frames 5 \
            --data-dir "$work/data" --res "$work/res" >/dev/null 2>"$work/err" \
            || { echo "a saved level not built stopped the game" >&2; cat "$work/err" >&2; exit 1; }
        grep -q '^bopwick: warning: .*level16.*level 1' "$work/err" \
            || { echo "no warning for the saved level not built" >&2; cat "$work/err" >&2; exit 1; }
        grep -qx 'CurrentLevel=level1' "$work/data/settings.txt" \
            || { echo "level 1 was not the level started" >&2; exit 1; }
        # Sounds are not needed to play: the game runs silent.
        fresh; rm -rf "$work/res/Sounds"
        env -u DISPLAY SDL_AUDIODRIVER=dummy "$program" --headless --frames 5 \
            --data-dir "$work/data" --res "$work/res" >/dev/null 2>"$work/err" \
            || { echo "a missing sound stopped the game" >&2; cat "$work/err" >&2; exit 1; }
        ;;
    outputs)
        # A regular file where a folder should be: unwritable even for root.
        echo 'in the way' >"$work/blocker"
        refuse() {  # NAME TEXT-THE-ERROR-HOLDS [options...]
            local name="$1" says="$2"; shift 2
            status=0
            env -u DISPLAY SDL_AUDIODRIVER=dummy timeout 20 "$program" --data-dir "$work/data" \
                "$@" >/dev/null 2>"$work/err" || status=$?
            [ "$status" -eq 2 ] || { echo "$name: exit $status, not 2" >&2; cat "$work/err" >&2; exit 1; }
            grep -qF -- "$says" "$work/err" || { echo "$name: no word of $says" >&2; cat "$work/err" >&2; exit 1; }
        }
        refuse "headless --out" "--out" --headless --frames 5 --screenshot-at 4 --out "$work/blocker/shots"
        # Before any window opens: no display is needed to be told.
        refuse "windowed --out" "--out" --frames 5 --out "$work/blocker/shots"
        refuse "headless --record" "--record" --headless --frames 5 --record "$work/blocker/run.replay"
        refuse "windowed --record" "--record" --frames 5 --record "$work/blocker/run.replay"
        # What stands at the path: anything but a file (or nothing) would be lost to the run
        # or replaced by the recording's rename. Refused before the first frame of a run that
        # would otherwise go on for hours.
        mkdir "$work/folder"
        mkfifo "$work/fifo"
        echo 'kept' >"$work/target"
        ln -s "$work/target" "$work/link"
        ln -s "$work/nowhere" "$work/dangling"
        long=(--headless --frames 100000000)
        for entry in "folder:$work/folder" "FIFO:$work/fifo" "link:$work/link" \
            "device:/dev/null" "missing parent:$work/no/such/run.replay"; do
            refuse "--record at a ${entry%%:*}" "--record" "${long[@]}" --record "${entry#*:}"
        done
        for entry in "file:$work/target" "FIFO:$work/fifo" "device:/dev/null" \
            "dangling link:$work/dangling"; do
            refuse "--out at a ${entry%%:*}" "--out" "${long[@]}" --screenshot-at 4 --out "${entry#*:}"
        done
        [ -p "$work/fifo" ] && [ -L "$work/link" ] && [ "$(cat "$work/target")" = kept ] \
            && [ -c /dev/null ] || { echo "a refused path was changed" >&2; exit 1; }
        refuse "past --frames" "--screenshot-at" --headless --frames 5 --screenshot-at 5 --out "$work/shots"
        refuse "past the default run" "--screenshot-at" --headless --screenshot-at 600 --out "$work/shots"
        printf 'bopwick-replay 1\nlevel 1\ndesign 640 360\n10 R\n' >"$work/short.replay"
        refuse "past a replay's end" "past the last frame" --headless --replay "$work/short.replay" \
            --screenshot-at 5,10 --out "$work/shots"
        refuse "--frames with --replay" "--frames" --headless --replay "$work/short.replay" --frames 5
        [ ! -e "$work/shots/frame-000005.png" ] || { echo "a refused run ran" >&2; exit 1; }
        ;;
    raster)
        replay="$3"
        for how in skip all; do
            extra=()
            [ "$how" = all ] && extra=(--raster-every-frame)
            env -u DISPLAY SDL_AUDIODRIVER=dummy "$program" --headless --replay "$replay" \
                --data-dir "$work/data" --screenshot-at 100 --out "$work/$how" "${extra[@]}" \
                >"$work/$how.state"
        done
        grep -q '^state ' "$work/skip.state" || { echo "no state line" >&2; exit 1; }
        diff "$work/all.state" "$work/skip.state" || { echo "the state differs when frames are skipped" >&2; exit 1; }
        cmp "$work/all/frame-000100.png" "$work/skip/frame-000100.png" \
            || { echo "a saved frame differs when the frames before it are not drawn" >&2; exit 1; }
        ;;
    *)
        echo "unknown mode $mode" >&2
        exit 2
        ;;
esac
