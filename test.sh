#!/usr/bin/env bash
# Builds Lön Vimra 4 with its tests, its benchmarks and the fuzz targets'
# replays, and runs every test; the benchmarks are compiled only
# (bench/run.sh runs them).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/paket.sh
installera_saknade cmake g++ make clang-format-14 git libgtest-dev libbenchmark-dev qt6-translations-l10n qt6-base-dev libsqlite3-dev sqlite3 fonts-liberation desktop-file-utils appstream dpkg-dev man-db libxml2-utils libglib2.0-dev shared-mime-info poppler-utils lintian
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLONVIMRA_TESTS=ON -DLONVIMRA_BENCH=ON >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test && ctest --output-on-failure -j"$(nproc)"
