#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them all: the headless figures
# from Google Benchmark, then the desktop program beside bare Qt.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paket.sh
installera_saknade cmake g++ make qt6-base-dev qt6-translations-l10n libsqlite3-dev libglib2.0-dev fonts-liberation libbenchmark-dev
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DLONVIMRA_TESTS=OFF -DLONVIMRA_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target lonvimra_bench lonvimra_bench_gui lonvimra_bench_arkiv
build-bench/bench/lonvimra_bench --benchmark_filter='RäknaUtLön|Tangent|Start'
echo
build-bench/bench/lonvimra_bench_gui
echo
build-bench/bench/lonvimra_bench_arkiv
echo
bench/wasm.sh
echo
bench/sida.sh
