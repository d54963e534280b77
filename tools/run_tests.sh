#!/usr/bin/env bash
# Runs the tests of a build folder quietly: a failing test with its whole output, the summary,
# and for each test that skipped, why (its own words from the log).
#   run_tests.sh BUILD JOBS TIMEOUT
set -uo pipefail
build=${1:?usage: run_tests.sh BUILD JOBS TIMEOUT}
jobs=${2:?usage: run_tests.sh BUILD JOBS TIMEOUT}
timeout=${3:?usage: run_tests.sh BUILD JOBS TIMEOUT}
cd "$build" || exit 1

summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
# The lines of the tests that started and passed are left out; everything else shows, and
# how many tests are done, a line at most every 15 seconds while none of that comes.
filter() {
    local line pending= finished=0 total=? shown=$SECONDS status
    while :; do
        if IFS= read -r -t 5 line; then
            line=$pending$line
            pending=
            if [[ $line =~ ^\ *([0-9]+)/([0-9]+)\ Test\ +# ]]; then
                finished=${BASH_REMATCH[1]}
                total=${BASH_REMATCH[2]}
            fi
            if ! [[ $line =~ ^Test\ project\ |^\ +Start\ +[0-9]+:\ |^\ *[0-9]+/[0-9]+\ Test\ +#[0-9]+:\ .*\ Passed\ +[0-9.]+\ sec$ ]]; then
                printf '%s\n' "$line"
                shown=$SECONDS
            fi
        else
            status=$?
            if [ "$status" -le 128 ]; then
                [ -n "$pending$line" ] && printf '%s\n' "$pending$line"
                return
            fi
            pending+=$line
        fi
        if [ $((SECONDS - shown)) -ge 15 ]; then
            echo "Tests: $build $finished of $total done"
            shown=$SECONDS
        fi
    done
}
ctest --output-on-failure -j "$jobs" --timeout "$timeout" | filter | tee "$summary"
status=${PIPESTATUS[0]}

# A skipped test passes the run; its reason is what it printed: a test's "SKIP:" lines, or
# the message after GoogleTest's "Skipped".
sed -n 's/^\t *[0-9]* - \(.*\) (Skipped)$/\1/p' "$summary" | while IFS= read -r name; do
    reason=$(awk -v name="$name" '
        $0 ~ "^[0-9]+/[0-9]+ Testing: " && substr($0, index($0, ": ") + 2) == name { mine = 1; next }
        mine && /^<end of output>$/ { exit }
        mine && /^\[  SKIPPED \]/ { told = 0 }
        mine && told && NF { print }
        mine && /: Skipped$/ { told = 1 }
        mine && /^SKIP/ { print }
    ' Testing/Temporary/LastTest.log | head -n 3)
    echo "Skipped $name: ${reason:-(it gave no reason)}"
done
exit "$status"
