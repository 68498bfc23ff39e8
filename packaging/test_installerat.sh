#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr, as the package does,
# and checks that each part lies where Debian looks for it, that the
# validators accept the desktop entry and the AppStream file, that the man
# pages format cleanly and that the installed programs run.
# Arguments: build folder, application id, 1 when the desktop program is built.
set -euo pipefail
bygge=$1 id=$2 skrivbord=$3
for verktyg in desktop-file-validate appstreamcli man xmllint; do
  command -v "$verktyg" >/dev/null || { echo "needs $verktyg (see test.sh)"; exit 1; }
done
rot=$(mktemp -d)
trap 'rm -rf "$rot"' EXIT
DESTDIR="$rot" cmake --install "$bygge" --prefix /usr >/dev/null
fel=0
brist() { echo "FAIL: $*"; fel=1; }
finns() { [ -f "$rot/$1" ] || brist "$1 not installed"; }

finns usr/bin/lonvimra-calc
finns usr/share/man/man1/lonvimra-calc.1.gz
sidor=(lonvimra-calc)
if [ "$skrivbord" = 1 ]; then
  skrivbordsfil=usr/share/applications/$id.desktop
  metainfo=usr/share/metainfo/$id.metainfo.xml
  ikon=usr/share/icons/hicolor/scalable/apps/$id.svg
  for f in usr/bin/lonvimra usr/share/man/man1/lonvimra.1.gz "$skrivbordsfil" "$metainfo" "$ikon"; do finns "$f"; done
  sidor+=(lonvimra)
  desktop-file-validate "$rot/$skrivbordsfil" || brist "desktop-file-validate"
  appstreamcli validate --no-net --explain "$rot/$metainfo" || brist "appstreamcli validate"
  xmllint --noout "$rot/$ikon" || brist "the icon is not well-formed XML"
  # The three must point at each other and at the installed program.
  grep -qx "Icon=$id" "$rot/$skrivbordsfil" || brist "the desktop entry's Icon is not $id"
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$rot/$skrivbordsfil")
  [ -x "$rot/usr/bin/$exec" ] || brist "the desktop entry starts '$exec', which is not in usr/bin"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$rot/$metainfo" ||
    brist "the AppStream file does not launch $id.desktop"
  grep -q "<id>$id</id>" "$rot/$metainfo" || brist "the AppStream id is not $id"
fi

for sida in "${sidor[@]}"; do
  fil="$rot/usr/share/man/man1/$sida.1.gz"
  [ -f "$fil" ] || continue  # already reported
  varningar=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$fil" 2>&1 >/dev/null)
  [ -z "$varningar" ] || brist "$sida(1) formats with warnings: $varningar"
done

# Every option lonvimra-calc accepts is described in its manual page.
mapp="$rot/inställningar"
hjalp=$("$rot/usr/bin/lonvimra-calc" --help)
manual=$(gzip -dc "$rot/usr/share/man/man1/lonvimra-calc.1.gz")
for flagga in $(grep -o -- '--[a-z][a-z-]*' <<<"$hjalp" | sort -u); do
  grep -qF -- "${flagga//-/\\-}" <<<"$manual" || brist "lonvimra-calc(1) does not describe $flagga"
done

# The installed programs start: the headless one prints the main window of a
# fresh settings folder, the desktop one is still running when stopped.
ut=$("$rot/usr/bin/lonvimra-calc" --dir "$mapp" txtVardPeng=2) || brist "installed lonvimra-calc failed"
grep -qx 'txtVardPeng=2' <<<"$ut" || brist "installed lonvimra-calc did not print the main window"
[ -f "$mapp/Fack.lvi" ] || brist "installed lonvimra-calc made no settings files in --dir"
if [ "$skrivbord" = 1 ]; then
  status=0
  HOME="$rot/hem" XDG_DATA_HOME="$rot/data" QT_QPA_PLATFORM=offscreen timeout 2 "$rot/usr/bin/lonvimra" \
    >/dev/null 2>&1 || status=$?
  [ "$status" = 124 ] || brist "installed lonvimra ended with status $status instead of running"
fi
exit $fel
