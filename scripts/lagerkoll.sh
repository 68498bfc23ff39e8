#!/usr/bin/env bash
# Fails, naming the file and the include, when a source of src/ includes a
# header from a layer above its own. The core's layers go from the bottom up;
# each front-end sees the whole core, and the desktop program and the
# headless one also the printed page; the web page draws its own.
set -euo pipefail
cd "$(dirname "$0")/../src"
declare -A under=(
  [common]="common"
  [settings]="common settings"
  [calc]="common settings calc"
  [arkiv]="common settings calc arkiv"
  [ui]="common settings calc arkiv ui"
  [startup]="common settings calc arkiv ui startup"
  [sida]="common settings calc arkiv ui startup sida"
  [qt]="common settings calc arkiv ui startup sida qt"
  [cli]="common settings calc arkiv ui startup sida cli"
  [webb]="common settings calc arkiv ui startup webb"
)
fel=0
while IFS= read -r rad; do
  fil=${rad%%:*}
  inkl=${rad#*\"}
  inkl=${inkl%%\"*}
  lager=${fil%%/*}
  if [[ -z ${under[$lager]+x} ]]; then
    echo "a folder of no layer: $fil"
    fel=1
  elif [[ $inkl != */* || " ${under[$lager]} " != *" ${inkl%%/*} "* ]]; then
    echo "$fil includes $inkl, above its layer"
    fel=1
  fi
done < <(grep -rH '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.cpp' --include='*.h' -- *)
exit $fel
