#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from what clang-format
# makes of it; `clang-format-14 -i FILE` puts a file right. The output is
# compared rather than using --dry-run, whose check of a namespace comment
# miscounts the bytes of a name such as lönvimra.
set -euo pipefail
cd "$(dirname "$0")/.."
fel=0
while IFS= read -r -d '' fil; do
  if ! clang-format-14 "$fil" | cmp -s - "$fil"; then
    echo "not formatted: $fil"
    fel=1
  fi
done < <(git ls-files -z '*.cpp' '*.h')
exit $fel
