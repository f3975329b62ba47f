#!/usr/bin/env bash
# Fuzzes the program's file readers with libFuzzer: builds every target
# fuzz/<name>_fuzz.cpp with clang and AddressSanitizer into build-fuzz/,
# replays the crash inputs kept in fuzz/corpus/<name>/ as regression cases,
# then fuzzes each target for FUZZ_SECONDS (default 60) from its corpus.
# Fails when a target crashes; the crashing input is left in
# fuzz/corpus/<name>/ (crash-*, leak-*, timeout-*, oom-*) to be kept.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --fuzz-packages-only

seconds=${FUZZ_SECONDS:-60}
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DHALVEX_FUZZ=ON -DBUILD_TESTING=OFF \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,fuzzer-no-link -D_GLIBCXX_ASSERTIONS -fno-omit-frame-pointer" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_targets

failed=0
for source in fuzz/*_fuzz.cpp; do
    target=$(basename "$source" .cpp)
    name=${target%_fuzz}
    corpus=fuzz/corpus/$name
    work=build-fuzz/corpus/$name
    mkdir -p "$corpus" "$work"

    kept=()
    for f in "$corpus"/crash-* "$corpus"/leak-* "$corpus"/timeout-* "$corpus"/oom-*; do
        [[ -e $f ]] && kept+=("$f")
    done
    if ((${#kept[@]} > 0)); then
        echo "== $name: replaying ${#kept[@]} kept crash input(s)"
        if ! "build-fuzz/fuzz/$target" -timeout=10 "${kept[@]}"; then
            echo "FAIL: $name still fails on a kept input"
            failed=1
            continue
        fi
    fi

    echo "== $name: fuzzing for $seconds s"
    # New inputs go to the working corpus in build-fuzz; fuzz/corpus keeps
    # the seeds and the crash inputs only.
    if ! "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$corpus/" -print_final_stats=1 "$work" "$corpus"; then
        echo "FAIL: $name crashed; the input is kept in $corpus/"
        failed=1
    fi
done
exit $failed
