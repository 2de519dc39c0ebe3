#!/bin/sh
# Builds the widget text fuzzer with clang and runs it for a bounded time.
# usage: run_fuzz.sh <clang++> <repository root> <work folder> <seconds>
set -eu
CXX="$1"
ROOT="$2"
WORK="$3"
SECONDS_TO_RUN="$4"

mkdir -p "$WORK/corpus"
BIN="$WORK/ui_text_fuzz"
"$CXX" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$ROOT" \
    "$ROOT/platform/ui/fuzz/TextFuzz.cpp" \
    "$ROOT/platform/ui/RichText.cpp" \
    "$ROOT/platform/ui/InputRules.cpp" \
    "$ROOT/platform/ui/Utf8.cpp" \
    -o "$BIN"

"$BIN" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix="$WORK/" "$WORK/corpus"
