#!/usr/bin/env bash
# Start-up benchmark: starts the game and a bare Qt window RUNS times each under Xvfb, every
# start from a fresh temporary folder, and prints the median and spread of
#   (a) milliseconds from exec until the window is mapped and painted,
#   (b) resident memory once shown,
#   (c) CPU time used over IDLE idle seconds, and how often the process woke up in them,
# with the game's figures as ratios to the bare window's.
set -euo pipefail

build=${1:-build}
runs=${RUNS:-20}
idle=${IDLE:-20}
bin=$(cd "$build/bin" && pwd)
watch="$bin/startwatch"

for tool in Xvfb "$watch" "$bin/bare_window" "$bin/morix"; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# -noreset: the server would otherwise reset whenever its last client leaves, and refuse a
# program that connects during the reset.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

# CPU time in microseconds and context switches, summed over the process's threads: the
# scheduler's own account, finer than the clock ticks of /proc/PID/stat.
# A thread may end between the listing and the read; the others still count.
cpu_us() {
    { cat /proc/"$1"/task/*/schedstat 2>/dev/null || true; } |
        awk '{ns += $1} END {printf "%d", ns / 1000}'
}
wakeups() {
    { cat /proc/"$1"/task/*/status 2>/dev/null || true; } |
        awk '/ctxt_switches/ {n += $2} END {printf "%d", n}'
}

# start NAME PROBE X Y PROGRAM I [SETTINGS]: the I-th start of PROGRAM from a fresh folder,
# with the settings file SETTINGS beside it if given; appends "shown_ms rss_kib pid" to
# $work/NAME.start.
start() {
    local name=$1 probe=$2 x=$3 y=$4 program=$5 i=$6 settings=${7:-}
    local dir="$work/$name-$i"
    mkdir -p "$dir"
    cp "$program" "$dir/"
    [ -n "$settings" ] && cp "$settings" "$dir/morix.ini"
    [ -f "$bin/morix.hlp" ] && cp "$bin/morix.hlp" "$dir/"
    "$watch" "$probe" "$x" "$y" -- "$dir/$(basename "$program")" >>"$work/$name.start"
}

# idle NAME...: with every instance still open, their CPU and wake-ups over the same idle
# stretch; then "shown_ms rss_kib cpu_ms wakeups" per run into $work/NAME, and the
# instances end.
idle() {
    local name pids=() before=() after=() woken=() slept=()
    for name in "$@"; do
        while read -r _ _ pid; do pids+=("$pid"); done <"$work/$name.start"
    done
    for p in "${pids[@]}"; do before+=("$(cpu_us "$p")"); woken+=("$(wakeups "$p")"); done
    sleep "$idle"
    for p in "${pids[@]}"; do after+=("$(cpu_us "$p")"); slept+=("$(wakeups "$p")"); done
    local n=0 cpu
    for name in "$@"; do
        : >"$work/$name"
        while read -r shown rss _; do
            cpu=$(awk -v a="${after[n]}" -v b="${before[n]}" 'BEGIN { printf "%.2f", (a - b) / 1000 }')
            echo "$shown $rss $cpu $((slept[n] - woken[n]))" >>"$work/$name"
            n=$((n + 1))
        done <"$work/$name.start"
    done
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do while kill -0 "$p" 2>/dev/null; do sleep 0.05; done; done
}

# stats FILE COLUMN -> "median min max"
stats() {
    sort -g -k"$2","$2" "$1" | awk -v c="$2" '{v[NR]=$c} END {
        m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2;
        printf "%g %g %g", m, v[1], v[NR] }'
}

# The bare window paints itself gray all over; the game's Panel1 is gray at its left margin.
# The two take turns, so that whatever else the machine does weighs on both alike.
# The settings of a first run, then other programs' lines up to 1 MiB exactly.
large="$work/large.ini"
printf '[Paleta]\n1=10\n2=1\n3=3\n4=13\n5=12\n6=16\n[ShodaBarev]\nAno/Ne=0\n[Jine]\n' >"$large"
head -c $((1048576 - $(stat -c %s "$large"))) < <(yes 'klic=hodnota') >>"$large"
: >"$work/bare.start"
: >"$work/game.start"
: >"$work/large.start"
for i in $(seq "$runs"); do
    start bare 808080 100 100 "$bin/bare_window" "$i"
    start game 808080 324 150 "$bin/morix" "$i"
    start large 808080 324 150 "$bin/morix" "$i" "$large"
done
idle bare game large

echo "Start-up benchmark: $runs starts each, idle CPU over ${idle} s, $(nproc) cores"
printf '%-28s %14s %24s %8s\n' figure "bare window" "MORIX (min..max)" ratio
report() {
    local label=$1 column=$2 unit=$3
    read -r bm bmin bmax <<<"$(stats "$work/bare" "$column")"
    read -r gm gmin gmax <<<"$(stats "$work/game" "$column")"
    local ratio
    # No ratio to a floor that is next to nothing.
    ratio=$(awk -v g="$gm" -v b="$bm" 'BEGIN { if (b > 0.5) printf "%.2f", g / b; else print "-" }')
    printf '%-28s %10s %-3s %10s %-3s (%s..%s) %8s\n' "$label" "$bm" "$unit" "$gm" "$unit" "$gmin" "$gmax" "$ratio"
}
report "first window (median)" 1 ms
read -r gm _ _ <<<"$(stats "$work/game" 1)"
read -r bm _ _ <<<"$(stats "$work/bare" 1)"
read -r lm lmin lmax <<<"$(stats "$work/large" 1)"
printf '%-28s %14s %10s %-3s (%s..%s) %8s  (%s of the normal start)\n' "  with a 1 MiB morix.ini" "" \
    "$lm" ms "$lmin" "$lmax" "$(awk -v g="$lm" -v b="$bm" 'BEGIN { printf "%.2f", g / b }')" \
    "$(awk -v g="$lm" -v b="$gm" 'BEGIN { printf "%.2f", g / b }')"
report "resident memory (median)" 2 KiB
report "idle CPU over ${idle} s" 3 ms
report "wake-ups over ${idle} s" 4 ""
