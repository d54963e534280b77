#!/usr/bin/env bash
# Builds a build folder quietly: how far it is, a line at most every 15 seconds, then the
# compiler's warnings; the whole output is kept in FOLDER/build.log and shown when the build
# fails.
#   build_quietly.sh FOLDER JOBS [more options of cmake --build]
set -uo pipefail
folder=${1:?usage: build_quietly.sh FOLDER JOBS [options]}
jobs=${2:?usage: build_quietly.sh FOLDER JOBS [options]}
shift 2
log=$folder/build.log
echo "Build: $folder"
: >"$log"

# Reads the build's output into the log and tells the last percentage make gave, also while a
# long step prints nothing (a read that times out keeps what it read of a line).
progress() {
    local line pending= percent=0 shown=$SECONDS status
    while :; do
        if IFS= read -r -t 5 line; then
            line=$pending$line
            pending=
            printf '%s\n' "$line" >>"$log"
            [[ $line =~ ^\[\ *([0-9]+)%\] ]] && percent=${BASH_REMATCH[1]}
        else
            status=$?
            if [ "$status" -le 128 ]; then
                [ -n "$pending$line" ] && printf '%s\n' "$pending$line" >>"$log"
                return
            fi
            pending+=$line
        fi
        if [ $((SECONDS - shown)) -ge 15 ]; then
            echo "Build: $folder $percent%"
            shown=$SECONDS
        fi
    done
}

cmake --build "$folder" -j "$jobs" "$@" 2>&1 | progress
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
    cat "$log"
    echo "Build of $folder failed; its output is in $log"
    exit 1
fi
grep -E 'warning:' "$log" || true
