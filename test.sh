#!/usr/bin/env bash
# Builds Lön Vimra 4 with its tests, its benchmarks and the fuzz targets'
# replays, and runs every test; the benchmarks are compiled only
# (bench/run.sh runs them). Then the same for the core built for
# WebAssembly (scripts/wasm.sh).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/paket.sh
installera_saknade cmake g++ make clang-format-14 git libgtest-dev libfast-float-dev libbenchmark-dev qt6-translations-l10n qt6-base-dev libsqlite3-dev sqlite3 fonts-liberation desktop-file-utils appstream dpkg-dev man-db libxml2-utils libglib2.0-dev shared-mime-info poppler-utils lintian
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLONVIMRA_TESTS=ON -DLONVIMRA_BENCH=ON >/dev/null
cmake --build build-test -j"$(nproc)"
(cd build-test && ctest --output-on-failure -j"$(nproc)")
# The core for WebAssembly: its tests under node, and its lonvimra-calc run
# for run against the native one just built.
scripts/wasm.sh --test --bench --jamfor build-test/lonvimra-calc build-wasm
