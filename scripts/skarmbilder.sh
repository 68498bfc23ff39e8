#!/usr/bin/env bash
# The README's pictures, made from the real program: builds it, starts it on
# a screen of its own (Xvfb with openbox), lets a worker's year of months be
# saved, fills in December key by key, and saves the main window and the
# year window as docs/bilder/huvudfonster.png and docs/bilder/aret.png.
# Rerun it whenever the windows change. The settings and months it uses live
# in a folder of its own that is removed afterwards.
#
#   scripts/skarmbilder.sh [DISPLAY]      (default :97; must be free)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paket.sh
installera_saknade cmake g++ make qt6-translations-l10n qt6-base-dev libsqlite3-dev fonts-liberation \
  libglib2.0-dev shared-mime-info xvfb openbox xdotool imagemagick
skarm=${1:-:97}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLONVIMRA_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target lonvimra lonvimra-calc

mapp=$(mktemp -d)
pids=()
stada() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$mapp"
}
trap stada EXIT

# A portable copy keeps its settings beside itself, here in the scratch folder.
cp build/lonvimra "$mapp/"
kalk() { build/lonvimra-calc --dir "$mapp" "$@" >/dev/null; }
kalk ÄndraFack.txtÄndraFackavgift=1,5 ÄndraFack.txtÄndraVVK=50 ÄndraFack.txtTimfaktor=175 ÄndraFack.cmdSpara \
  ÄndraFack.cmdStäng \
  mnuAv 'frmÄndraNivå.optBef(1)=1' \
  'frmÄndraNivå.txtBefa(1)=Montör' 'frmÄndraNivå.txtLön(0)=24350' \
  'frmÄndraNivå.txtBefa(2)=Svetsare' 'frmÄndraNivå.txtLön(1)=25100' \
  'frmÄndraNivå.txtBefa(3)=Reparatör' 'frmÄndraNivå.txtLön(2)=25900' frmÄndraNivå.cmdSpara \
  mnuAtt 'ÄndraATT.txtBeskrivningAtt(0)=Efter 1 år' 'ÄndraATT.txtErsättning(0)=250' \
  'ÄndraATT.txtBeskrivningAtt(1)=Efter 3 år' 'ÄndraATT.txtErsättning(1)=475' ÄndraATT.cmdSpara \
  mnuResultatlön frmÄndraResultatlön.txtÄndraResultatlön=900 frmÄndraResultatlön.txtÄndraNamnResultatlön=Kvalitet \
  frmÄndraResultatlön.cmdSpara \
  mnuSjuklön frmSjuk.chkAV=1 frmSjuk.chkATT=1 frmSjuk.txtProcentSjuklön=80 frmSjuk.txtProcentVårdBarn=80 \
  frmSjuk.txtTimmarHeldag=8 frmSjuk.cmdSpara \
  SSTab1=2 txtÄndraÖvMån=55 txtÄndraÖvMånProd=65 txtÄndraÖvFria=75 txtÄndraÖvFriaProd=85 txtÄndraÖvSön=110 \
  txtÄndraÖvSönProd=130 cmdSparaÖvertid
# January to November, each with its own overtime and comp time.
for m in 1 2 3 4 5 6 7 8 9 10 11; do
  kalk --save-month "$(printf '2025-%02d' "$m")" cboAV=1 cboAtt=1 chkResult=1 chkFack=1 UpDownSkatt=31 \
    txtVardPeng=$((m % 4 * 2)) txtVardKomp=$((m % 3)) txtSöndagPeng=$((m % 5))
done
kalk --komp-out 2025-07=6
# December 2024 brings its comp time into 2025.
kalk --save-month 2024-12 cboAV=1 cboAtt=1 chkResult=1 chkFack=1 UpDownSkatt=31 txtVardKomp=4

Xvfb "$skarm" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$skarm
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$mapp/lonvimra" >/dev/null 2>&1 &
pids+=($!)
huvud=$(xdotool search --sync --name '^Lön Vimra 4$' | head -1)
xdotool windowactivate --sync "$huvud"
sleep 0.5

tangent() { xdotool key --delay 60 "$@"; sleep 0.2; }
# December as a worker enters it: job level, seniority, result pay, union
# fee, 31 % tax (the tax control takes ten a PageUp), then the hours.
tangent Tab Down Tab Down Down Tab space Tab space Tab Tab Prior Prior Prior Right
tangent Tab Tab 6 Tab 2 Tab Tab Tab 3
xdotool mousemove 0 0
sleep 0.5
mkdir -p docs/bilder
import -frame -window "$huvud" docs/bilder/huvudfonster.png

# Saved as December 2025: the year field first, then the month list.
tangent alt+a m
sleep 0.5
tangent 2 0 2 5 Tab End Return
sleep 0.5
tangent alt+v r
aret=$(xdotool search --sync --name '^Året 2025$' | head -1)
sleep 1
import -frame -window "$aret" docs/bilder/aret.png
xdotool windowactivate --sync "$huvud"
tangent alt+a a

for bild in docs/bilder/huvudfonster.png docs/bilder/aret.png; do
  convert "$bild" -strip -colors 96 "PNG8:$bild"
done
ls -l docs/bilder
