# Helpers of the process tests, sourced by their scripts: a work folder that
# goes (with every process listed in $pids) when the script ends, waits on
# output files, failures that show every log, and a cloudserver on a free port.

work=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Blocks until FILE holds a line matching PATTERN, or SECONDS pass; the tail
# ends with the process PID.
#   wait_for FILE PATTERN SECONDS PID
wait_for() {
    timeout "$3" sh -c "tail -n +1 -f --pid=$4 '$1' | grep -q -m1 -e '$2'"
}

fail() {
    echo "$1"
    for f in "$work"/*.log "$work"/*.out; do
        [ -f "$f" ] && { echo "--- $f"; cat "$f"; }
    done
    exit 1
}

# Starts CLOUDSERVER on a free port (its store in the work folder) and sets
# $cloud to its address.
#   start_cloudserver CLOUDSERVER
start_cloudserver() {
    : >"$work/cloud.log"
    "$1" --db "$work/cloud.db" --port 0 --hash-memory-mib 19 --hash-ops 2 \
        >"$work/cloud.log" 2>&1 &
    cloud_pid=$!
    pids="$pids $cloud_pid"
    wait_for "$work/cloud.log" "listening on 127.0.0.1:" 20 "$cloud_pid" || fail "no cloudserver"
    cloud=$(sed -n 's/.*listening on \(127\.0\.0\.1:[0-9]*\).*/\1/p' "$work/cloud.log" | head -n 1)
}
