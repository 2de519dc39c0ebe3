#!/bin/sh
# Builds the message decoder fuzzer with clang and runs it for a bounded time.
# usage: run_fuzz.sh <clang++> <repository root> <work folder> <seconds>
# Inputs that crash are left in <work folder>/crash-*; copy them into
# platform/net/fuzz/corpus so the normal tests replay them.
set -eu
CXX="$1"
ROOT="$2"
WORK="$3"
SECONDS_TO_RUN="$4"

mkdir -p "$WORK/corpus"
BIN="$WORK/message_decode_fuzz"
"$CXX" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$ROOT" \
    "$ROOT/platform/net/fuzz/MessageDecodeFuzz.cpp" \
    "$ROOT/platform/net/MessageCodec.cpp" \
    "$ROOT/platform/net/Messages.cpp" \
    "$ROOT/platform/net/Value.cpp" \
    -o "$BIN"

# New inputs go to the work corpus; the checked-in corpus is only read.
"$BIN" -max_total_time="$SECONDS_TO_RUN" -max_len=8192 -timeout=10 -rss_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix="$WORK/" \
    "$WORK/corpus" "$ROOT/platform/net/fuzz/corpus"
