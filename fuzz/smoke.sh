#!/usr/bin/env bash
# A few seconds of every fuzz target over its committed corpus, for CI: any crash, hang, leak or
# sanitizer report fails the run. Usage: fuzz/smoke.sh [BUILD_DIR] (default build/fuzz).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build/fuzz}"
seconds="${SMOKE_SECONDS:-5}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

status=0
for target in save_file:save_file mission_script:mission_script scenario:scenario replay:replay; do
    name="fuzz_${target%%:*}"
    dict="$here/dict/${target##*:}.dict"
    binary="$build/$name"
    if [[ ! -x "$binary" ]]; then
        echo "smoke: $binary is not built (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
        exit 2
    fi
    # New inputs go to a scratch folder first, so the committed corpus is only read.
    mkdir -p "$scratch/$name"
    if "$binary" -max_total_time="$seconds" -runs=2000000 -max_len=4096 -timeout=5 -rss_limit_mb=2048 \
        -dict="$dict" -artifact_prefix="$scratch/$name-" "$scratch/$name" "$here/corpus/$name" \
        >"$scratch/$name.log" 2>&1; then
        echo "smoke: $name: $(grep -o 'Done [0-9]* runs' "$scratch/$name.log" | tail -1 || echo 'done')"
    else
        echo "smoke: $name FAILED; its log follows" >&2
        tail -n 60 "$scratch/$name.log" >&2
        for artifact in "$scratch/$name"-*; do
            [[ -e "$artifact" ]] && echo "smoke: reproducer ($artifact), base64: $(base64 -w0 "$artifact")" >&2
        done
        status=1
    fi
done
exit "$status"
