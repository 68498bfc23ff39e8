#!/usr/bin/env bash
# The web page beside a bare page in headless chromium, the CPU slowed
# fourfold (bench/sida.py says what is measured).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paket.sh
installera_saknade chromium chromium-driver python3-selenium emscripten
scripts/wasm.sh build-bench-wasm >/dev/null
bar=build-bench-wasm/bar
mkdir -p "$bar"
cp bench/sida/index.html bench/sida/bar.js "$bar/"
NODE_PATH=/usr/share/nodejs emcc -O2 --no-entry -sEXPORTED_FUNCTIONS=_svar bench/sida/bar.c -o "$bar/bar.wasm"
/usr/bin/python3 bench/sida.py build-bench-wasm/webb "$bar"
