#!/usr/bin/env bash
# The WebAssembly core beside the native one in one run: the modules' sizes,
# raw and gzipped, the core's start-up and a month's calculation (the same
# program, natively and under node), and a whole lonvimra-calc run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paket.sh
installera_saknade cmake g++ make libsqlite3-dev gzip
cmake -S . -B build-bench-kärna -DCMAKE_BUILD_TYPE=Release -DLONVIMRA_TESTS=OFF -DLONVIMRA_BENCH=ON \
  -DLONVIMRA_DESKTOP=OFF >/dev/null
cmake --build build-bench-kärna -j"$(nproc)" --target lonvimra_bench_karnan lonvimra-calc >/dev/null
scripts/wasm.sh --bench build-bench-wasm >/dev/null

storlek() {  # file: raw and gzipped, in KB
  printf '%-28s %7.0f KB raw %7.0f KB gzipped\n' "$(basename "$1")" "$(($(stat -c %s "$1")))e-3" \
    "$(gzip -9 -c "$1" | wc -c)e-3"
}
echo "== sizes"
for fil in build-bench-wasm/lonvimra-calc.wasm build-bench-wasm/webb/*.wasm build-bench-wasm/webb/*.js; do
  [ -e "$fil" ] && storlek "$fil"
done

# The other design of the page's questions, the core waiting for the answer
# through Asyncify, measured beside the one built.
NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-bench-asyncify -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DLONVIMRA_TESTS=OFF -DLONVIMRA_BENCH=OFF -DLONVIMRA_ASYNCIFY=ON \
  -DLONVIMRA_SQLITE_KALLA="$(echo "$PWD"/build-bench-wasm/sqlite-*)" >/dev/null 2>&1
NODE_PATH=/usr/share/nodejs cmake --build build-bench-asyncify -j"$(nproc)" --target lonvimra-webb >/dev/null
echo "with Asyncify:"
storlek build-bench-asyncify/webb/lonvimra-webb.wasm

echo "== the core, in µs (native | node)"
export NODE_PATH=/usr/share/nodejs
paste <(build-bench-kärna/bench/lonvimra_bench_karnan) \
  <(node --no-experimental-fetch build-bench-wasm/bench/lonvimra_bench_karnan.js | cut -d' ' -f2-) |
  awk '{ printf "%-10s %10s %10s\n", $1, $2, $3 }'

echo "== lonvimra-calc on a settings folder, whole process, in ms (native | node)"
mapp=$(mktemp -d)
trap 'rm -rf "$mapp"' EXIT
build-bench-kärna/lonvimra-calc --dir "$mapp" ÄndraFack.txtTimfaktor=175 ÄndraFack.cmdSpara mnuAv \
  "frmÄndraNivå.txtLön(0)=24500" frmÄndraNivå.cmdSpara >/dev/null
tid() {  # the median of 11 runs of the command
  for _ in $(seq 11); do
    local a b
    a=$(date +%s%N)
    "$@" >/dev/null
    b=$(date +%s%N)
    echo $(((b - a) / 1000))
  done | sort -n | sed -n 6p
}
printf '%-10s %10.1f %10.1f\n' "start" "$(tid build-bench-kärna/lonvimra-calc --dir "$mapp")e-3" \
  "$(tid node --no-experimental-fetch build-bench-wasm/lonvimra-calc.js --dir "$mapp")e-3"
printf '%-10s %10.1f %10.1f\n' "sparad" \
  "$(tid build-bench-kärna/lonvimra-calc --dir "$mapp" --save-month 2026-03 cboAV=0 txtVardPeng=2)e-3" \
  "$(tid node --no-experimental-fetch build-bench-wasm/lonvimra-calc.js --dir "$mapp" --save-month 2026-03 cboAV=0 txtVardPeng=2)e-3"
