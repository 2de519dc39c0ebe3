#!/bin/sh
# Builds a libFuzzer target with clang (the main build uses g++) and runs it for
# a bounded time. New inputs go to the work corpus; a checked-in corpus is only
# read. Temp files of the run live in a folder of its own, removed at the end.
# usage: run_fuzz.sh <clang++> <repository root> <work folder> <seconds> <max len>
#                    <rss limit MB> <checked-in corpus or -> <sources and -l flags...>
set -eu
CXX="$1"
ROOT="$2"
WORK="$3"
SECONDS_TO_RUN="$4"
MAX_LEN="$5"
RSS_MB="$6"
CORPUS="$7"
shift 7

mkdir -p "$WORK/corpus"
BIN="$WORK/fuzzer"
"$CXX" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$ROOT" "$@" -o "$BIN"

set -- "$WORK/corpus"
[ "$CORPUS" = "-" ] || set -- "$@" "$CORPUS"
status=0
rm -rf "$WORK/tmp"
mkdir -p "$WORK/tmp"
TMPDIR="$WORK/tmp" "$BIN" -max_total_time="$SECONDS_TO_RUN" -max_len="$MAX_LEN" -timeout=10 \
    -rss_limit_mb="$RSS_MB" -print_final_stats=1 -artifact_prefix="$WORK/" "$@" || status=$?
rm -rf "$WORK/tmp"
exit $status
