#!/usr/bin/env bash
# Start-up time (from launch to the editor's first paint) and peak memory of the editor beside a bare Qt
# window, under one Xvfb server, runs of the two taking turns so that a busy machine slows both alike.
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
work=$(mktemp -d)
# A display number of its own, so that runs started side by side do not share or kill one server.
Xvfb -displayfd 3 -screen 0 1600x1000x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
export DISPLAY=:$(head -1 "$work/display") XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
stamp=$work/painted
usage=$work/usage

# One run: prints milliseconds from launch to first paint and peak memory in KiB.
run() {
    rm -f "$stamp"
    local start=${EPOCHREALTIME/[.,]/}
    TESSALIN_QUIT_AFTER_PAINT=$stamp /usr/bin/time -o "$usage" -f '%M' "$@" >/dev/null 2>&1
    if [[ ! -s $stamp ]]; then
        echo "$* did not paint" >&2
        exit 1
    fi
    echo "$(( ($(cat "$stamp") / 1000 - start) / 1000 )) $(tail -1 "$usage")"
}

median() {
    sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

programs=("$build/bench/bare_editor" "$build/tessalin")
names=("bare Qt" "Tessalin")
declare -a times=("" "") memory=("" "")
for i in 0 1; do run "${programs[$i]}" >/dev/null; done  # warm-up
for _ in $(seq "$runs"); do
    for i in 0 1; do
        read -r t m < <(run "${programs[$i]}")
        times[$i]+="$t"$'\n'
        memory[$i]+="$m"$'\n'
    done
done
for i in 0 1; do
    t=$(printf '%s' "${times[$i]}" | median)
    m=$(printf '%s' "${memory[$i]}" | median)
    printf '%-10s median to first paint %5d ms   median peak memory %6.1f MiB\n' "${names[$i]}" "$t" \
        "$(echo "$m/1024" | bc -l)"
done
