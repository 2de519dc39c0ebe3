#!/bin/sh
# Builds the cloud request fuzzer with clang and runs it for a bounded time.
# usage: run_fuzz.sh <clang++> <repository root> <work folder> <seconds>
# Inputs that crash are left in <work folder>/crash-*; copy them into
# platform/cloud/fuzz/corpus so the normal tests replay them.
set -eu
CXX="$1"
ROOT="$2"
WORK="$3"
SECONDS_TO_RUN="$4"

mkdir -p "$WORK/corpus"
BIN="$WORK/cloud_request_fuzz"
C="$ROOT/platform/cloud"
"$CXX" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$ROOT" \
    "$C/fuzz/RequestFuzz.cpp" "$C/CloudValue.cpp" "$C/CloudJson.cpp" "$C/CloudLimits.cpp" \
    "$C/CloudTypes.cpp" "$C/CloudProtocol.cpp" "$C/PasswordHasher.cpp" "$C/CloudDatabase.cpp" \
    "$C/CloudServiceCore.cpp" "$C/CloudRequestHandler.cpp" "$ROOT/platform/base/Log.cpp" \
    -lsqlite3 -lsodium -o "$BIN"

# New inputs go to the work corpus; the checked-in corpus is only read. The store files of the
# run live in a temp folder of its own, removed at the end.
status=0
rm -rf "$WORK/tmp"
mkdir -p "$WORK/tmp"
TMPDIR="$WORK/tmp" "$BIN" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$WORK/" \
    "$WORK/corpus" "$ROOT/platform/cloud/fuzz/corpus" || status=$?
rm -rf "$WORK/tmp"
exit $status
