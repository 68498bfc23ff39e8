#!/usr/bin/env bash
# Fails, naming the file and the include, when a source of src/ includes a
# header from a layer above its own. The core's layers go from the bottom up;
# each front-end sees the whole core, and the desktop program and the
# headless one also the printed page; the web page draws its own. Inside ui
# the windows' folders hold to the directions the README's Architecture
# gives: a header of another folder is named here by folder, or by file
# where a folder may reach only that one.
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
declare -A uiregel=(
  [ui]="ui"
  [ui/programyta.cpp]="ui ui/main ui/editors ui/statistics"
  [ui/main]="ui ui/main ui/editors ui/statistics"
  [ui/editors]="ui ui/editors ui/main/frmLön4.h ui/main/ModulArkiv.h"
  [ui/statistics]="ui ui/statistics ui/main/frmLön4.h"
)
# Sets del to ui's top files, or to the folder under ui, that a path of ui
# is in.
uidel() {
  local rest=${1#ui/}
  if [[ $rest == */* ]]; then del="ui/${rest%%/*}"; else del=ui; fi
}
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
  elif [[ $lager == ui && $inkl == ui/* ]]; then
    del=$fil
    [[ -n ${uiregel[$del]+x} ]] || uidel "$fil"
    far=${uiregel[$del]-}
    uidel "$inkl"
    if [[ -z $far ]]; then
      echo "a folder of ui the rule does not name: $fil"
      fel=1
    elif [[ " $far " != *" $del "* && " $far " != *" $inkl "* ]]; then
      echo "$fil includes $inkl, which its part of ui may not"
      fel=1
    fi
  fi
done < <(grep -rH '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.cpp' --include='*.h' -- *)
exit $fel
