#!/usr/bin/env bash
# Builds the core for WebAssembly with Debian's emscripten, into build-wasm
# (or the folder given): lonvimra-calc.js beside its .wasm, which
#   node --no-experimental-fetch build-wasm/lonvimra-calc.js ARGS
# runs with the native program's command line, and the page's module in
# build-wasm/webb. With --test also the core's tests for node, run there,
# and, with --jamfor PROGRAM, the run-for-run comparison with that native
# lonvimra-calc.
#
# SQLite is built in from Debian's own source of the version the machine
# has (apt-get source, through an apt configuration of the build's own: the
# machine's sources are not touched).
#
# --bench builds the core's benchmark for node too (bench/wasm.sh runs it).
#
# usage: scripts/wasm.sh [--test] [--bench] [--jamfor NATIVE_CALC] [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paket.sh
installera_saknade cmake make emscripten libfast-float-dev libgtest-dev dpkg-dev tcl xz-utils libsqlite3-dev

tester=OFF
bench=OFF
jamfor=""
while [ $# -gt 0 ]; do
  case $1 in
    --test) tester=ON ;;
    --bench) bench=ON ;;
    --jamfor) jamfor=$(realpath "$2"); shift ;;
    *) break ;;
  esac
  shift
done
# The page's test drives Debian's chromium.
[ "$tester" = ON ] && installera_saknade chromium chromium-driver python3-selenium
bygge=$(realpath -m "${1:-build-wasm}")
mkdir -p "$bygge"
# emscripten's own node modules are Debian's.
export NODE_PATH=/usr/share/nodejs

# Debian's sqlite3 source, patched as Debian builds it, made into the
# amalgamation once per version.
version=$(dpkg-query -W -f='${Version}' libsqlite3-dev)
sqlite="$bygge/sqlite-$version"
if [ ! -s "$sqlite/sqlite3.c" ]; then
  echo "wasm: SQLite $version from Debian's source"
  apt="$bygge/apt"
  rm -rf "$apt" "$sqlite.tmp"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$sqlite.tmp"
  # The same archives the machine installs from, as source.
  . /etc/os-release
  cat >"$apt/sources.list" <<KÄLLOR
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $VERSION_CODENAME main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $VERSION_CODENAME-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $VERSION_CODENAME-security main
KÄLLOR
  aptval=(-q -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${aptval[@]}" update >"$apt/logg" 2>&1 || { cat "$apt/logg" >&2; exit 1; }
  (cd "$sqlite.tmp" && apt-get "${aptval[@]}" source --download-only "sqlite3=$version") >>"$apt/logg" 2>&1 ||
    { cat "$apt/logg" >&2; exit 1; }
  (cd "$sqlite.tmp" && dpkg-source -x ./*.dsc källa) >>"$apt/logg" 2>&1 || { cat "$apt/logg" >&2; exit 1; }
  mkdir -p "$sqlite.tmp/bygge"
  (cd "$sqlite.tmp/bygge" && ../källa/configure --disable-tcl && make sqlite3.c) >>"$apt/logg" 2>&1 ||
    { tail -n 30 "$apt/logg" >&2; exit 1; }
  mkdir -p "$sqlite"
  cp "$sqlite.tmp/bygge/sqlite3.c" "$sqlite.tmp/bygge/sqlite3.h" "$sqlite/"
  rm -rf "$sqlite.tmp" "$apt"
fi

# For size (-Os): a phone compiles a quarter less code at every first
# visit; the core's calculation, slower by half or more, is still some tens
# of microseconds, and a keystroke in the page takes no longer
# (bench/README.md).
emcmake cmake -S . -B "$bygge" -DCMAKE_BUILD_TYPE=MinSizeRel -DLONVIMRA_TESTS=$tester -DLONVIMRA_BENCH=$bench \
  -DLONVIMRA_SQLITE_KALLA="$sqlite" -DLONVIMRA_JAMFOR_MOT="$jamfor" >/dev/null
cmake --build "$bygge" -j"$(nproc)"
if [ "$tester" = ON ]; then
  cd "$bygge" && ctest --output-on-failure -j"$(nproc)"
fi
