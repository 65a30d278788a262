#!/usr/bin/env bash
# Start-up time and peak memory of the editor beside a bare Qt window, under one Xvfb server.
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
Xvfb :97 -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
export DISPLAY=:97 TESSALIN_QUIT_AFTER_SHOW=1 XDG_CONFIG_HOME=$(mktemp -d)
stamp=$(mktemp)

measure() {
    local name=$1; shift
    local times=() rss=()
    "$@" >/dev/null 2>&1  # warm-up
    for _ in $(seq "$runs"); do
        local out
        /usr/bin/time -o "$stamp" -f '%e %M' "$@" >/dev/null 2>&1
        out=$(tail -1 "$stamp")
        times+=("$(echo "$out" | cut -d' ' -f1)")
        rss+=("$(echo "$out" | cut -d' ' -f2)")
    done
    local t m
    t=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    m=$(printf '%s\n' "${rss[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    printf '%-12s median start %6.0f ms   median peak memory %6.1f MiB\n' "$name" "$(echo "$t*1000" | bc)" \
        "$(echo "$m/1024" | bc -l)"
}

measure "bare Qt" "$build/bench/bare_editor"
measure "Tessalin" "$build/tessalin"
