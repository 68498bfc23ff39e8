#!/usr/bin/env bash
# Builds the web page (scripts/wasm.sh) and serves it on this machine only,
# at http://127.0.0.1:PORT/ (8080 when none is given), until Ctrl+C. A
# browser counts 127.0.0.1 as a secure origin, so the service worker and
# the storage work as they do from a real server over https.
#
# usage: scripts/sida.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paket.sh
installera_saknade python3
scripts/wasm.sh build-wasm
port=${1:-8080}
echo "Lön Vimra: http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory build-wasm/webb "$port"
