#!/usr/bin/env bash
# Builds Lön Vimra 4 and starts the desktop program. The settings files live
# beside the program in build/, so this copy keeps its settings between runs.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/paket.sh
installera_saknade cmake g++ make qt6-translations-l10n qt6-base-dev libsqlite3-dev fonts-liberation libglib2.0-dev shared-mime-info
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLONVIMRA_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target lonvimra lonvimra-calc
exec build/lonvimra "$@"
