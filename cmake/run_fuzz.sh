#!/bin/sh
# Runs a fuzz target the way its ctest entry does (see skirmish_fuzz_test in Skirmish.cmake).
#
#   run_fuzz.sh fuzz <fuzzer> <work folder> <seconds> <max len> <rss limit MB> [corpus]
#       libFuzzer for a bounded time. New inputs go to <work folder>/corpus; the checked-in
#       corpus is only read (libFuzzer first runs every input of both). A crash leaves its input
#       in the work folder: fix the fault, then add the input to the checked-in corpus.
#   run_fuzz.sh replay <replay program> <work folder> <corpus>
#       every input of the corpus once, through the entry point built by the main compiler.
#
# A longer run by hand, from the repository root after a debug build, for example:
#   sh cmake/run_fuzz.sh fuzz build/debug/fuzz/bin/sk_net_fuzz_message_decoder /tmp/net 480 \
#       8192 1024 platform/net/fuzz/corpus
# Temporary files of a run live in a folder of its own, removed at the end.
set -eu
MODE="$1"
BIN="$2"
WORK="$3"
shift 3

mkdir -p "$WORK"
# Temporary files (the SQLite stores of some targets) go to memory where the machine has it:
# on a busy disk a store's syncs can stall one input past the timeout.
tmp_base="$WORK"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    tmp_base=/dev/shm
fi
TMP=$(mktemp -d "$tmp_base/skirmish-fuzz.XXXXXX")
trap 'rm -rf "$TMP"' EXIT
trap 'exit 143' INT TERM
status=0
case "$MODE" in
fuzz)
    SECONDS_TO_RUN="$1"
    MAX_LEN="$2"
    RSS_MB="$3"
    shift 3
    mkdir -p "$WORK/corpus"
    # -timeout catches a hang on one input (generous: the machine may be shared); ctest's own
    # timeout the rest.
    TMPDIR="$TMP" "$BIN" -max_total_time="$SECONDS_TO_RUN" -max_len="$MAX_LEN" -timeout=30 \
        -rss_limit_mb="$RSS_MB" -print_final_stats=1 -artifact_prefix="$WORK/" \
        "$WORK/corpus" "$@" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "run_fuzz: $(basename "$BIN") failed; its input is in $WORK/ (crash-*, leak-*," \
            "timeout-* or oom-*). Once the fault is fixed, add the input to ${1:-a checked-in corpus}."
    fi
    ;;
replay)
    TMPDIR="$TMP" "$BIN" "$@" || status=$?
    ;;
*)
    echo "run_fuzz: unknown mode $MODE" >&2
    status=2
    ;;
esac
exit $status
