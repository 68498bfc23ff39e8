#!/usr/bin/env bash
# The whole test suite, the desktop program's GUI tests included, built with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-san and run
# offscreen. Any report fails the run: UB is not recovered from, and the
# sanitizers' exit status fails the test that triggered it.
#
#   scripts/sanitizers.sh [CTEST ARGUMENTS ...]     (e.g. -R Fel to run some)
#
# Compiler: $CXX, else clang++ when installed, else g++. Qt's own libraries
# are not instrumented; what they do inside them goes unchecked, and the
# leaks they keep on purpose are named in scripts/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paket.sh
# The packages the tests need are those ./test.sh installs.
eval "$(grep -m1 '^installera_saknade ' test.sh)"

kompilator="${CXX:-$(command -v clang++-14 || command -v clang++ || command -v g++)}"
flaggor="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-san -DCMAKE_CXX_COMPILER="$kompilator" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLONVIMRA_TESTS=ON -DLONVIMRA_BENCH=OFF -DCMAKE_CXX_FLAGS="$flaggor" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-san -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
cd build-san
# The package test checks the shipped build's hardening, which an
# instrumented build leaves out on purpose (no _FORTIFY_SOURCE beside ASan).
ctest --output-on-failure -j"$(nproc)" -E '^debianpaket$' "$@"
