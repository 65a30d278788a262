#!/usr/bin/env bash
# Start-up time (from launch to the editor's first paint) and peak memory of the editor beside a bare Qt
# window, under one Xvfb server, runs of the two taking turns so that a busy machine slows both alike.
# Both programs ask for a maximized window, which only a window manager carries out: without one, the bare
# window paints at its own 256x192 pixels and the editor at its template's size, six and a half times the area.
# So the runs take place under Openbox, as on a desktop, where both fill the screen; TESSALIN_BENCH_WM=none
# runs them without a window manager. Each program reports the size its window had when it painted.
# Then the memory each holds once idle: its resident size TESSALIN_BENCH_IDLE_SECONDS (3) after launch, when the
# window is up and the work queued behind the first paint (the desktop theme's icons, the clipboard) is done.
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
wm=${TESSALIN_BENCH_WM:-openbox}
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
# A display number of its own, so that runs started side by side do not share or kill one server.
Xvfb -displayfd 3 -screen 0 1600x1000x24 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
export DISPLAY=:$(head -1 "$work/display") XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
if [[ $wm == openbox ]]; then
    if ! command -v openbox >/dev/null; then
        echo "openbox is not installed (scripts/setup.sh installs it); TESSALIN_BENCH_WM=none runs without it" >&2
        exit 1
    fi
    # Openbox runs the start-up command once it manages the screen.
    openbox --startup "touch $work/managing" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [[ -e $work/managing ]] && break
        sleep 0.1
    done
    [[ -e $work/managing ]] || { echo "openbox did not start" >&2; exit 1; }
fi
stamp=$work/painted
usage=$work/usage

# One run: prints milliseconds from launch to first paint, peak memory in KiB and the window's size then.
run() {
    rm -f "$stamp"
    local start=${EPOCHREALTIME/[.,]/}
    TESSALIN_QUIT_AFTER_PAINT=$stamp /usr/bin/time -o "$usage" -f '%M' "$@" >/dev/null 2>&1
    if [[ ! -s $stamp ]]; then
        echo "$* did not paint" >&2
        exit 1
    fi
    local painted size
    read -r painted size <"$stamp" || true  # the file ends without a newline
    echo "$(( (painted / 1000 - start) / 1000 )) $(tail -1 "$usage") $size"
}

# One idle run: prints the resident size in KiB of the program left alone after launch.
idle_run() {
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$idle_seconds"
    local resident
    resident=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$resident"
}

median() {
    sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

programs=("$build/bench/bare_editor" "$build/tessalin")
names=("bare Qt" "Tessalin")
idle_seconds=${TESSALIN_BENCH_IDLE_SECONDS:-3}
declare -a times=("" "") memory=("" "") sizes=("" "") idle=("" "")
for i in 0 1; do run "${programs[$i]}" >/dev/null; done  # warm-up
for _ in $(seq "$runs"); do
    for i in 0 1; do
        read -r t m size < <(run "${programs[$i]}")
        times[$i]+="$t"$'\n'
        memory[$i]+="$m"$'\n'
        sizes[$i]=$size
    done
done
for _ in $(seq "$runs"); do
    for i in 0 1; do
        idle[$i]+="$(idle_run "${programs[$i]}")"$'\n'
    done
done
echo "window manager: $wm"
declare -a t m r
for i in 0 1; do
    t[$i]=$(printf '%s' "${times[$i]}" | median)
    m[$i]=$(printf '%s' "${memory[$i]}" | median)
    r[$i]=$(printf '%s' "${idle[$i]}" | median)
    printf '%-10s median to first paint %5d ms   median peak memory %6.1f MiB   median idle memory %6.1f MiB   window %s\n' \
        "${names[$i]}" "${t[$i]}" "$(echo "${m[$i]}/1024" | bc -l)" "$(echo "${r[$i]}/1024" | bc -l)" "${sizes[$i]}"
done
printf 'Tessalin / bare Qt: first paint %.2fx   peak memory %.3fx   idle memory %.3fx\n' \
    "$(echo "${t[1]}/${t[0]}" | bc -l)" "$(echo "${m[1]}/${m[0]}" | bc -l)" "$(echo "${r[1]}/${r[0]}" | bc -l)"
