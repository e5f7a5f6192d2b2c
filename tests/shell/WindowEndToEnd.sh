#!/usr/bin/env bash
# The real kesto program in a window on a private X server, on a copy of the demo folder: it opens,
# draws frames (written by --dump-frames and the script's shots), closes by itself on the script's quit,
# at --exit-after or on SIGTERM with exit status 0, and writes ClientIni.ini each time; and the same
# program without a display, where a sanitizer build also checks it for leaks. Nothing here counts on
# how many frames the machine manages in a while: the script waits for the windows it needs, with
# time-outs far beyond what a slow or loaded machine takes.
# Usage: WindowEndToEnd.sh KESTO DEMO_FOLDER. Exits 77 (ctest's skip) when xvfb-run is missing.
set -euo pipefail

if [[ "${1:-}" != "--inside" ]]; then
    if ! command -v xvfb-run >/dev/null; then
        echo "SKIP: xvfb-run is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" --inside "$@"
fi
kesto=$2
demo=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
# The system libraries SDL loads (X, D-Bus, GL) keep allocations until the process ends, so the leak
# check runs only on the run without a display.
windowed=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$kesto" --windowed)

fail() {
    echo "FAIL: $*"
    exit 1
}

# A copy of the demo folder without settings, its server list pointing at port 1, where nothing listens,
# so no server running on this machine takes part.
fresh_game() {
    rm -rf "$work/game"
    cp -r "$demo" "$work/game"
    rm -f "$work/game/ClientIni.ini"
    LC_ALL=C sed -i 's/^\([^,]*\),[0-9]*,/\1,1,/' "$work/game/line.brv"
}

# 1. A scripted run: the intro picture, after its 7 seconds the logon window in its place (a wait that
# fails ends the run with status 3), then the script's quit. Each shot comes two seconds after its window
# showed, time enough for the frame loop to present it; --exit-after only stops a run that hangs.
fresh_game
cat >"$work/script.txt" <<'SCRIPT'
0    wait FrmIntro visible 6000
+200 shot intro
+0   wait FrmLogOn visible 6000
+0   wait FrmIntro hidden 0
+200 shot logon
+0   quit
SCRIPT
status=0
"${windowed[@]}" --game-dir "$work/game" --exit-after 30000 --input-script "$work/script.txt" \
    --dump-frames "$work/frames" --dump-every 10 || status=$?
[[ $status -eq 0 ]] || fail "the scripted run exited with status $status"
first=$(find "$work/frames" -name '[0-9]*.png' -printf '%f\n' | sort | head -n 1)
[[ $first =~ ^[0-9]{10}\.png$ ]] || fail "frame file named '$first'"
[[ -s "$work/frames/intro.png" && -s "$work/frames/logon.png" ]] || fail "the shots are missing"
! cmp -s "$work/frames/intro.png" "$work/frames/logon.png" || fail "the logon window left the picture as it was"
[[ -f "$work/game/ClientIni.ini" ]] || fail "ClientIni.ini was not written at the close"
if [[ -n "${KESTO_KEEP_FRAMES:-}" ]]; then
    mkdir -p "$KESTO_KEEP_FRAMES"
    cp "$work/frames"/*.png "$KESTO_KEEP_FRAMES"/
fi

# 2. SIGTERM while running closes the client normally.
fresh_game
"${windowed[@]}" --game-dir "$work/game" --dump-frames "$work/term-frames" &
pid=$!
# The first picture shows that the client runs (and has its signal handlers); a minute for it to come.
for _ in $(seq 600); do
    [[ -n "$(find "$work/term-frames" -name '*.png' 2>/dev/null | head -n 1)" ]] && break
    sleep 0.1
done
[[ -n "$(find "$work/term-frames" -name '*.png' 2>/dev/null | head -n 1)" ]] || fail "no picture within a minute"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "the client exited with status $status after SIGTERM"
[[ -f "$work/game/ClientIni.ini" ]] || fail "ClientIni.ini was not written after SIGTERM"

# 3. Without a display: a shot, then a line that names no window ends the run with status 2.
fresh_game
printf '+10 shot first\n+50 wait FrmNope visible\n' >"$work/bad.txt"
status=0
"$kesto" --headless --game-dir "$work/game" --input-script "$work/bad.txt" --dump-frames "$work/headless" \
    2>"$work/stderr.txt" || status=$?
[[ $status -eq 2 ]] || fail "the headless run exited with status $status, not 2"
grep -q "bad.txt: line 2: there is no window FrmNope" "$work/stderr.txt" || fail "no message: $(cat "$work/stderr.txt")"
[[ -s "$work/headless/first.png" && -f "$work/game/ClientIni.ini" ]] || fail "the headless run wrote no shot or settings"

# 4. --exit-after closes the client normally when the game clock reaches it, without a script.
fresh_game
status=0
"$kesto" --headless --game-dir "$work/game" --exit-after 50 || status=$?
[[ $status -eq 0 ]] || fail "the run with --exit-after exited with status $status"
[[ -f "$work/game/ClientIni.ini" ]] || fail "ClientIni.ini was not written at --exit-after"

# 5. Without a display, a sprite file that fails the check is reported on standard error (no one would
# see a box), and the client exits with status 1.
fresh_game
printf 'x' >>"$(find "$work/game" -ipath '*/sprite/000.brv' | head -n 1)"
status=0
"$kesto" --headless --game-dir "$work/game" --exit-after 50 2>"$work/stderr.txt" || status=$?
[[ $status -eq 1 ]] || fail "the run with a changed sprite file exited with status $status, not 1"
grep -qF "用戶端檔案已遭篡改" "$work/stderr.txt" || fail "no message: $(cat "$work/stderr.txt")"

echo "PASS: frames, shots and settings written; SIGTERM and --exit-after closed the client normally; headless runs"
