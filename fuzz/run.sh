#!/usr/bin/env bash
# A longer fuzzing run: builds every fuzz target with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (the core instrumented too)
# in build-fz, and fuzzes each in turn from its corpus.
#
#   fuzz/run.sh [SECONDS-PER-TARGET] [TARGET ...]     (default 300, all targets)
#
# New inputs that reach new code go to build-fz/corpus/TARGET, not into the
# repository; copy the few worth keeping into fuzz/corpus/TARGET (or merge
# with -merge=1). A failing input is written to build-fz/fynd/ and the run
# stops with the fuzzer's status; add it to fuzz/corpus/TARGET with the fix,
# so the replay in ./test.sh keeps it found.
set -euo pipefail
cd "$(dirname "$0")/.."

sekunder="${1:-300}"
shift || true
namn=("$@")

clang="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$clang" ]; then
  echo "fuzz/run.sh: clang++ is needed for libFuzzer (apt-get install clang)" >&2
  exit 2
fi

flaggor="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B build-fz -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLONVIMRA_FUZZ=ON -DLONVIMRA_TESTS=OFF -DLONVIMRA_BENCH=OFF -DLONVIMRA_DESKTOP=OFF \
  -DCMAKE_CXX_FLAGS="$flaggor" >/dev/null
# Every target unless named: the list is fuzz/targets.cmake's, as configured.
if [ ${#namn[@]} -eq 0 ]; then
  mapfile -t namn <build-fz/fuzz/targets.txt
fi
cmake --build build-fz -j"$(nproc)" --target "${namn[@]}"

# Every input starts the program over a settings folder of its own, and every
# save is flushed to the disk: in memory that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

mkdir -p build-fz/fynd
for m in "${namn[@]}"; do
  mkdir -p "build-fz/corpus/$m"
  extra=()
  [ -f "fuzz/${m#fuzz_}.dict" ] && extra+=("-dict=fuzz/${m#fuzz_}.dict")
  echo "== $m, ${sekunder} s"
  "build-fz/fuzz/$m" "build-fz/corpus/$m" "fuzz/corpus/$m" \
    -max_total_time="$sekunder" -print_final_stats=1 \
    -artifact_prefix="build-fz/fynd/$m-" "${extra[@]}"
done
