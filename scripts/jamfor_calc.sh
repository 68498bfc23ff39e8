#!/usr/bin/env bash
# Compares lonvimra-calc built at a base commit with the one built from the
# working tree. Each action set and each random month runs once with either
# program, in a settings folder made afresh the same way at the same path;
# standard output, standard error, exit status and every file the folder
# holds afterwards must be the same byte for byte, but for the month archive:
# its layout may change between versions, so it is compared by what each
# version shows from it (every year's table as CSV and every saved month
# opened again), read from a copy by the same program that wrote it.
#
# usage: scripts/jamfor_calc.sh BASE [RANDOM_MONTHS [SEED]]
#        scripts/jamfor_calc.sh --program PROGRAM PROGRAM [RANDOM_MONTHS [SEED]]
#   BASE           a commit, e.g. main or 4fdb2f4
#   PROGRAM        two builds to compare as they are, e.g. the native
#                  lonvimra-calc and the WebAssembly one (a .js, run by node)
#   RANDOM_MONTHS  how many random months to run (1000)
#   SEED           the seed of the random months (20)
# The builds and the runs are kept in $JAMFOR_MAPP (/tmp/lonvimra-jamfor-…);
# the base build is reused while its commit stays the same. The random
# months' runs are kept too when JAMFOR_BEHALL is set.
set -euo pipefail

if [ $# -lt 1 ] || { [ "$1" = --program ] && [ $# -lt 3 ]; }; then
  sed -n '2,17s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
declare -A program=()
if [ "$1" = --program ]; then
  program=([bas]=$(realpath "$2") [ny]=$(realpath "$3"))
  bas=${program[bas]}
  basnamn=$bas
  shift 3
else
  bas=$(git -C "$repo" rev-parse --verify "$1^{commit}")
  basnamn=${bas:0:12}
  shift
fi
antal_slump=${1:-1000}
fro=${2:-20}
# One folder per working tree, so that two trees can compare at once.
arbete=${JAMFOR_MAPP:-/tmp/lonvimra-jamfor-$(id -u)-$(printf %s "$repo" | md5sum | cut -c1-8)}
mkdir -p "$arbete"

if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$repo")} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi

if [ -z "${program[bas]:-}" ]; then
bygg() {  # source folder, build folder
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLONVIMRA_TESTS=OFF -DLONVIMRA_BENCH=OFF >"$2.logg" 2>&1 &&
    cmake --build "$2" -j"$(nproc)" --target lonvimra-calc >>"$2.logg" 2>&1 ||
    { tail -n 30 "$2.logg" >&2; echo "jamfor_calc: the build in $2 failed" >&2; exit 1; }
}

basmapp="$arbete/bas-$bas"
if [ ! -x "$basmapp/bygge/lonvimra-calc" ]; then
  echo "building lonvimra-calc at ${bas:0:12}" >&2
  rm -rf "$basmapp"
  mkdir -p "$basmapp/källa" "$basmapp/bygge"
  git -C "$repo" archive "$bas" | tar -x -C "$basmapp/källa"
  bygg "$basmapp/källa" "$basmapp/bygge"
fi
echo "building lonvimra-calc from the working tree" >&2
mkdir -p "$arbete/arbetskopia"
bygg "$repo" "$arbete/arbetskopia"
program=([bas]="$basmapp/bygge/lonvimra-calc" [ny]="$arbete/arbetskopia/lonvimra-calc")
fi

# The archive stamps each saved month with the time and offers today's month:
# both runs see the same fixed clock.
cat >"$arbete/fast_tid.c" <<'EOF'
#include <time.h>
time_t time(time_t* t) {
  const time_t nu = 1773576000; /* 2026-03-15 12:00:00 UTC */
  if (t) *t = nu;
  return nu;
}
EOF
cc -shared -fPIC -O2 -o "$arbete/fast_tid.so" "$arbete/fast_tid.c"
# The WebAssembly build asks JavaScript's Date.
cat >"$arbete/fast_tid.cjs" <<'EOF'
const Äkta = Date;
const nu = 1773576000000;
globalThis.Date = class extends Äkta {
  constructor(...a) {
    if (a.length) super(...a);
    else super(nu);
  }
  static now() {
    return nu;
  }
};
EOF

# Runs $BIN under the fixed clock, a .js by node.
starta() {
  if [[ $BIN == *.js ]]; then
    env TZ=UTC LC_ALL=C.UTF-8 node --no-experimental-fetch --require "$arbete/fast_tid.cjs" "$BIN" "$@"
  else
    env LD_PRELOAD="$arbete/fast_tid.so" TZ=UTC LC_ALL=C.UTF-8 "$BIN" "$@"
  fi
}

# --- Settings folders -------------------------------------------------------

# Writes the settings files of the named kind into the folder: "vanlig" an
# ordinary factory, "udda" odd decimals and a negative supplement, "stora"
# amounts near the largest single with a tiny hour factor, "negativ" a
# negative hour factor, "tom" nothing at all (start-up asks for the hour
# factor).
gör_mall() {
  perl -e '
    use strict;
    my ($slag, $mapp) = @ARGV;
    exit 0 if $slag eq "tom";
    sub fil { my ($namn, $bytes) = @_; open(my $f, ">:raw", "$mapp/$namn") or die; print $f $bytes; close $f; }
    sub text { my ($t, $n) = @_; return substr($t . (" " x $n), 0, $n); }
    my %s = (
      vanlig  => { fack => [1.5, 30, 175], lon => 20000, steg => 850, att => 500, res => [1000, "Bonus"],
                   ov => [40, 60, 45.5, 65, 80, 100], sjuk => [1, 1, 0, 0, 80, 80, 8.2] },
      udda    => { fack => [1.37, 0, 173.33], lon => 19876.55, steg => 333.25, att => -250.5, res => [0, "Kvartalsresultat"],
                   ov => [41.25, 59.9, 0.01, 65.5, 80.75, 101.3], sjuk => [0, 2, 1, 1, 90, 75, 7.75] },
      stora   => { fack => [1.5, 30, 1e-30], lon => 3.4e38, steg => 0, att => 3.4e38, res => [3.4e38, "Bonus"],
                   ov => [3.4e38, 3.4e38, 3.4e38, 3.4e38, 3.4e38, 3.4e38], sjuk => [1, 1, 1, 1, 80, 80, 8] },
      negativ => { fack => [2, 45, -160], lon => 25000, steg => 1000, att => 700, res => [1200, "Kvalitet"],
                   ov => [40, 60, 45.5, 65, 80, 100], sjuk => [1, 1, 0, 0, 80, 80, 8.2] },
    );
    my $v = $s{$slag} or die "no settings kind $slag\n";
    fil("Fack.lvi", pack("f<3", @{$v->{fack}}));
    my @titlar = ("Mont\xf6r", "Svetsare", "Truckf\xf6rare", "Lagerarbetare", "Maskinoperat\xf6r", "Kontrollant",
                  "Reparat\xf6r", "F\xf6rman med l\xe5ng titel h\xe4r");
    my $avgrupp = "";
    for my $plats (0 .. 2) {
      my $post = join("", map { text($titlar[($_ + $plats) % 8], 20) } 0 .. 7);
      $post .= pack("f<8", map { $v->{lon} + $v->{steg} * ($_ + 3 * $plats) } 0 .. 7);
      $avgrupp .= $post . ("\0" x (585 - length($post)));
    }
    fil("Avgrupp.lvi", $avgrupp);
    my @ar = map { "$_ \xe5r" } (1 .. 14);
    fil("Att.lvi", join("", map { text($_, 12) } @ar) . pack("f<14", map { $v->{att} * $_ } 1 .. 14));
    fil("Result.lvi", pack("f<", $v->{res}[0]) . text($v->{res}[1], 16));
    fil("Overtid.lvi", pack("f<6", @{$v->{ov}}));
    my @sj = @{$v->{sjuk}};
    fil("Sjuk.lvi", pack("C4f<3", @sj));
  ' "$1" "$2"
}

for slag in vanlig udda stora negativ tom; do
  rm -rf "$arbete/mall-$slag"
  mkdir -p "$arbete/mall-$slag"
  gör_mall "$slag" "$arbete/mall-$slag"
done

# --- Running and comparing --------------------------------------------------

MAPP="$arbete/mapp"  # the settings folder every run uses
UT=""                # where the current version's runs of the current set go
BIN=""
steg=0

mall() {  # starts the set's folder afresh from a kind of settings
  rm -rf "$MAPP"
  cp -a "$arbete/mall-$1" "$MAPP"
}

# One run of the program with the folder, then what it printed, its status
# and the folder's files as they are now.
kör() {
  steg=$((steg + 1))
  local status=0
  starta --dir "$MAPP" "$@" >"$UT/$steg.ut" 2>"$UT/$steg.fel" </dev/null || status=$?
  echo "$status" >"$UT/$steg.status"
  cp -a "$MAPP" "$UT/$steg.mapp"
  arkivinnehåll "$UT/$steg.mapp"
}

# Puts what the program shows from the folder's archive in place of its bytes.
arkivinnehåll() {
  local mapp=$1 kopia="$arbete/arkivkopia" ar manad
  [ -e "$mapp/Manader.db" ] || return 0
  rm -rf "$kopia"
  cp -a "$mapp" "$kopia"
  local arlista manadslista
  arlista=$(sqlite3 -readonly "$kopia/Manader.db" \
    'SELECT ar FROM manader UNION SELECT ar FROM komp_uttag UNION SELECT ar FROM komp_ingaende UNION SELECT 2026' \
    2>/dev/null || echo 2026)
  manadslista=$(sqlite3 -readonly -separator - "$kopia/Manader.db" \
    "SELECT ar, substr('0' || manad, -2) FROM manader ORDER BY ar, manad" 2>/dev/null || true)
  {
    for ar in $arlista; do
      echo "== --year $ar"
      starta --dir "$kopia" --year "$ar" 2>&1 </dev/null || echo "status $?"
    done
    for manad in $manadslista; do
      echo "== --open-month $manad"
      starta --dir "$kopia" --open-month "$manad" 2>&1 </dev/null || echo "status $?"
    done
  } >"$mapp/Manader.db.visat"
  rm -f "$mapp/Manader.db"
}

# Options put before --dir, for the runs that test the command line itself.
kör_utan_mapp() {
  steg=$((steg + 1))
  local status=0
  starta "$@" >"$UT/$steg.ut" 2>"$UT/$steg.fel" </dev/null || status=$?
  echo "$status" >"$UT/$steg.status"
}

jamforda=0
olika=0
# Each action set's runs are kept in ut/NAME/{bas,ny}; a random month's only
# when they differ.
jämför() {  # name of the runs' folder, function that runs the set
  local namn=$1
  shift
  rm -rf "$arbete/ut/$namn"
  for version in bas ny; do
    UT="$arbete/ut/$namn/$version"
    mkdir -p "$UT"
    BIN=${program[$version]}
    steg=0
    "$@"
  done
  jamforda=$((jamforda + 1))
  if ! diff -r "$arbete/ut/$namn/bas" "$arbete/ut/$namn/ny" >"$arbete/ut/$namn/skillnad" 2>&1; then
    olika=$((olika + 1))
    echo "DIFFERS: $namn ($arbete/ut/$namn)" >&2
    head -n 40 "$arbete/ut/$namn/skillnad" >&2
    if [ "$olika" -ge 5 ]; then
      echo "jamfor_calc: stopping after 5 differences" >&2
      exit 1
    fi
  elif [[ $namn == slump-* && -z ${JAMFOR_BEHALL:-} ]]; then
    rm -rf "${arbete:?}/ut/$namn"
  fi
}

# --- The action sets --------------------------------------------------------

rutor=(txtVardPeng txtVardKomp txtFriVardPeng txtFriVardKomp txtSöndagPeng txtSöndagKomp
  txtVardProdPeng txtVardProdKomp txtFriVardProdPeng txtFriVardProdKomp txtSöndagProdPeng txtSöndagProdKomp
  txtHemTidigare txtKarens txtSjukHemma txtVårdaBarn)
hel_manad=(cboAV=0 cboAtt=0 chkResult=1 chkFack=1 chkVVK=1 UpDownSkatt=30 txtVardPeng=2 txtVardKomp=1,5
  txtFriVardPeng=1 txtFriVardKomp=0,5 txtSöndagPeng=3 txtSöndagKomp=2,25 txtVardProdPeng=1 txtVardProdKomp=1
  txtFriVardProdPeng=4 txtFriVardProdKomp=1,75 txtSöndagProdPeng=0,5 txtSöndagProdKomp=6 txtHemTidigare=2,5
  txtKarens=1 txtSjukHemma=2 txtVårdaBarn=1)
stor=999999999999999999999999999999999999999999

uppsattningar=()
def() { uppsattningar+=("$1"); }

s_tom() { mall tom; kör; }; def s_tom
s_tom_allt() { mall tom; kör --all; }; def s_tom_allt
s_tom_huvudfönstret_dolt() { mall tom; kör txtVardPeng=2; }; def s_tom_huvudfönstret_dolt
s_tom_timfaktor() {
  mall tom
  kör ÄndraFack.txtTimfaktor=175 ÄndraFack.txtÄndraFackavgift=1,5 ÄndraFack.cmdSpara ÄndraFack.cmdStäng txtVardPeng=2
  kör --all txtVardPeng=3 txtKarens=02
}; def s_tom_timfaktor
s_vanlig() { mall vanlig; kör; }; def s_vanlig
s_vanlig_allt() { mall vanlig; kör --all; }; def s_vanlig_allt
s_hel_månad() { mall vanlig; kör "${hel_manad[@]}"; }; def s_hel_månad
s_hel_månad_allt() { mall vanlig; kör --all "${hel_manad[@]}" mnuStatistik mnuSkrivUt; }; def s_hel_månad_allt
s_utan_skatt() { mall vanlig; kör "${hel_manad[@]}" UpDownSkatt=0 mnuSkrivUt; }; def s_utan_skatt
s_ny_arbetsplats() { mall vanlig; kör optPlats\(2\)=1 cboAV=3 UpDownSkatt=31 txtVardPeng=2 optPlats\(3\)=1 mnuSkrivUt; }
def s_ny_arbetsplats
s_omskrivning() {
  mall vanlig
  kör cboAV=1 UpDownSkatt=30 txtKarens=02 txtSjukHemma=1,50 "txtHemTidigare=02,50" "txtVårdaBarn= 1 " \
    "txtSjukHemma= 3 " txtKarens=ett txtSjukHemma=1,23456789
}; def s_omskrivning
s_orimliga_rutor() {
  mall vanlig
  kör cboAV=0 chkFack=1 chkVVK=1 UpDownSkatt=30 txtFriVardPeng=x txtSöndagKomp=-1,5 "txtVardProdPeng=$stor" \
    txtSöndagProdPeng=1e5 txtFriVardProdPeng=1.5 "txtVardProdKomp=1$(printf '0%.0s' {1..38})" txtHemTidigare=99999 \
    txtVardPeng=999999 "txtSöndagPeng=  " txtVardKomp=,5 txtFriVardKomp=5, txtSöndagProdKomp=+2
}; def s_orimliga_rutor
s_skatt_gränser() { mall vanlig; kör cboAV=2 UpDownSkatt=99 UpDownSkatt=-3 UpDownSkatt=60 UpDownSkatt=0 mnuSkrivUt; }
def s_skatt_gränser
s_tangent_för_tangent() { mall vanlig; kör cboAV=0 txtVardPeng=1 txtVardPeng=1, txtVardPeng=1,5 txtSjukHemma=0, txtSjukHemma=0,5; }
def s_tangent_för_tangent
s_statistik_utan_lön() { mall vanlig; kör --all mnuStatistik; }; def s_statistik_utan_lön
s_statistik_uppdatera() {
  mall vanlig
  kör --all "${hel_manad[@]}" mnuStatistik chkResult=0 frmStatistik.cmdUppdatera optPlats\(2\)=1 frmStatistik.cmdUppdatera
}; def s_statistik_uppdatera
s_statistik_stäng() { mall vanlig; kör --all cboAV=5 UpDownSkatt=25 mnuStatistik frmStatistik.cmdStäng; }; def s_statistik_stäng
s_statistik_utan_skatt() { mall vanlig; kör --all cboAV=5 chkFack=1 mnuStatistik; }; def s_statistik_utan_skatt
s_skriv_ut_först() { mall vanlig; kör mnuSkrivUt; }; def s_skriv_ut_först
s_övertidssatser() {
  mall vanlig
  kör --all cboAV=0 txtVardPeng=2 mnuÖvertid txtÄndraÖvMån=50 txtÄndraÖvMånProd=70,5 txtÄndraÖvFria=55 \
    txtÄndraÖvFriaProd=75 txtÄndraÖvSön=90 txtÄndraÖvSönProd=110 cmdSparaÖvertid txtVardPeng=3
}; def s_övertidssatser
s_övertidssatser_fel() { mall vanlig; kör SSTab1=2 txtÄndraÖvMån= txtÄndraÖvSön=1,2,3 cmdSparaÖvertid SSTab1=1; }
def s_övertidssatser_fel
s_nivåer() {
  mall vanlig
  kör --all mnuAv frmÄndraNivå.optBef\(2\)=1 "frmÄndraNivå.txtBefa(1)=Ny titel" "frmÄndraNivå.txtLön(0)=23456,5" \
    frmÄndraNivå.cmdSpara optPlats\(2\)=1 cboAV=0 frmÄndraNivå.cmdStäng
}; def s_nivåer
s_att() { mall vanlig; kör --all mnuAtt "ÄndraATT.txtErsättning(0)=777" "ÄndraATT.txtBeskrivningAtt(0)=Ett år" ÄndraATT.cmdSpara cboAtt=0; }
def s_att
s_fack() {
  mall vanlig
  kör --all mnuFack ÄndraFack.txtTimfaktor=160 ÄndraFack.txtÄndraFackavgift=2 ÄndraFack.txtÄndraVVK=45 ÄndraFack.cmdSpara \
    cboAV=0 chkFack=1 chkVVK=1 UpDownSkatt=32
}; def s_fack
s_resultat() {
  mall vanlig
  kör mnuResultatlön frmÄndraResultatlön.txtÄndraResultatlön=1500 frmÄndraResultatlön.txtÄndraNamnResultatlön=Kvartal \
    frmÄndraResultatlön.cmdSpara chkResult=1 cboAV=1 mnuSkrivUt
}; def s_resultat
s_sjuk() {
  mall vanlig
  kör --all mnuSjuklön frmSjuk.chkAV=0 frmSjuk.chkÖvertid=1 frmSjuk.txtProcentSjuklön=90 frmSjuk.txtTimmarHeldag=8 \
    frmSjuk.cmdSpara cboAV=0 txtSjukHemma=2 txtKarens=1 frmSjuk.cmdStäng
}; def s_sjuk
s_hjälp() { mall vanlig; kör --all cmdI mnuTimlön mnuInformationÖvertid mnuBeräkningAvSjuklön mnuOm frmOm.cmdStäng; }
def s_hjälp
s_koppla() { mall vanlig; kör mnuKoppla; }; def s_koppla
s_undermenyer() { mall vanlig; kör mnuArkiv mnuVisa mniInställningar mnuHjälp mnuMånadslön mnuHjälpÖvertid mnuHjälpSjuklön mnuNätet; }
def s_undermenyer
s_avsluta() { mall vanlig; kör cboAV=0 mnuAvsluta txtVardPeng=2; }; def s_avsluta
s_flikar() { mall vanlig; kör --all SSTab1=1 SSTab1=2 SSTab1=7 txtVardProdPeng=2; }; def s_flikar
s_vägrad_etikett() { mall vanlig; kör cboAV=0 lblAv=1; }; def s_vägrad_etikett
s_vägrad_ram() { mall vanlig; kör Frame1; }; def s_vägrad_ram
s_vägrad_linje() { mall vanlig; kör cboAV=0 mnuStatistik frmStatistik.LineAv=1; }; def s_vägrad_linje
s_vägrad_avdelare() { mall vanlig; kör mArkiv; }; def s_vägrad_avdelare
s_vägrade_värden() {
  mall vanlig
  kör cboAV=9
  kör chkFack=2
  kör optPlats\(1\)=0
  kör UpDownSkatt=abc
  kör txtNoll=1
  kör frmFinnsEj.x=1
  kör frmStatistik.cmdUppdatera
  kör mnuStatistik=1
}; def s_vägrade_värden
s_kommandorad() {
  mall vanlig
  kör_utan_mapp --help
  kör_utan_mapp --okänd
  kör_utan_mapp --dir
  kör --save-month
  kör --csv "$MAPP/år.csv"
  kör --pdf
}; def s_kommandorad
s_arkiv() {
  mall vanlig
  kör --save-month 2026-03 "${hel_manad[@]}"
  kör --year 2026
  kör --all --open-month 2026-03
  kör --save-month 2026-04 cboAV=2
  kör --year 2026 --komp-out 2026-04=7,5 --komp-out 2026-03=1
}; def s_arkiv
s_arkiv_menyer() {
  mall vanlig
  kör "${hel_manad[@]}" mnuSparaMånad
  kör mnuÖppnaMånad mnuÅret
  kör --year 2026 --csv "$MAPP/år.csv"
}; def s_arkiv_menyer
s_arkiv_vägrat() {
  mall vanlig
  kör --open-month 2026-13
  kör --open-month 2025-01
  kör --komp-out 2026-03
  kör --komp-out 2026-03=x
  kör --year abc
  kör --csv "$MAPP/år.csv" cboAV=0
  kör --save-month 26-03 cboAV=0
}; def s_arkiv_vägrat
s_arkiv_ändrade_inställningar() {
  mall vanlig
  kör --save-month 2026-02 "${hel_manad[@]}"
  kör mnuFack ÄndraFack.txtTimfaktor=170 ÄndraFack.cmdSpara
  kör --all --open-month 2026-02
  kör --year 2026
}; def s_arkiv_ändrade_inställningar
s_udda() { mall udda; kör --all "${hel_manad[@]}" mnuStatistik mnuSkrivUt; }; def s_udda
s_udda_negativt_tillägg() { mall udda; kör --all cboAV=4 cboAtt=3 UpDownSkatt=0 mnuStatistik; }; def s_udda_negativt_tillägg
s_stora() { mall stora; kör --all "${hel_manad[@]}" mnuStatistik mnuSkrivUt; }; def s_stora
s_stora_utan_fack() { mall stora; kör --all cboAV=0 cboAtt=0 UpDownSkatt=30 txtVardPeng=10 mnuStatistik; }
def s_stora_utan_fack
s_negativ() { mall negativ; kör --all cboAV=0 txtVardPeng=2 txtHemTidigare=3 txtKarens=1 UpDownSkatt=20 mnuStatistik; }
def s_negativ

# --- Random months ----------------------------------------------------------

texter=("" 0 1 2 02 1,5 1,50 " 3 " -1,5 0, ,5 7,25 12345 999999 1e5 abc 1.5 3,333333 0,0001 "$stor" +2 -0 "  " 8,2
  1,23456789 100 -7 0,5 4,75)
# Leaves the text in REPLY: a command substitution would draw from a
# freshly seeded generator of its own.
slumptext() {
  if ((RANDOM % 4 == 0)); then
    REPLY="$((RANDOM % 60)),$((RANDOM % 100))"
  else
    REPLY=${texter[RANDOM % ${#texter[@]}]}
  fi
}
mallar=(vanlig vanlig vanlig udda negativ stora tom)

# The random month is drawn once and kept in these, so both versions get
# the very same one.
slump_mall=""
slump_atgarder=()
slump_arkiv=()
dra_månad() {
  slump_mall=${mallar[RANDOM % ${#mallar[@]}]}
  local a=()
  ((RANDOM % 4 == 0)) && a+=("optPlats($((RANDOM % 3 + 1)))=1")
  ((RANDOM % 5)) && a+=("cboAV=$((RANDOM % 8))")
  ((RANDOM % 3)) && a+=("cboAtt=$((RANDOM % 14))")
  local k
  for k in chkResult chkFack chkVVK; do ((RANDOM % 2)) && a+=("$k=$((RANDOM % 2))"); done
  ((RANDOM % 4)) && a+=("UpDownSkatt=$((RANDOM % 70 - 5))")
  for k in "${rutor[@]}"; do
    if ((RANDOM % 3 == 0)); then
      slumptext
      a+=("$k=$REPLY")
    fi
  done
  if ((RANDOM % 10 == 0)); then
    slumptext
    a+=("txtÄndraÖvMån=$REPLY")
    slumptext
    a+=("txtÄndraÖvSönProd=$REPLY" cmdSparaÖvertid)
  fi
  ((RANDOM % 8 == 0)) && a+=("optPlats($((RANDOM % 3 + 1)))=1")
  # A random order: a later change of workplace, box or tax runs on what
  # came before it.
  local i j t
  for ((i = ${#a[@]} - 1; i > 0; i--)); do
    j=$((RANDOM % (i + 1)))
    t=${a[i]}
    a[i]=${a[j]}
    a[j]=$t
  done
  local allt=$((RANDOM % 4 == 0))
  # The statistics window shows in the output only with every window's.
  if ((RANDOM % 5 == 0)); then
    a+=(mnuStatistik)
    allt=1
  fi
  ((RANDOM % 6 == 0)) && a+=(mnuSkrivUt)
  ((allt)) && a=(--all "${a[@]}")
  slump_atgarder=("${a[@]}")
  slump_arkiv=()
  if ((RANDOM % 8 == 0)); then
    printf -v t %02d $((RANDOM % 12 + 1))
    slump_arkiv=("2026-$t")
  fi
}
slumpmånad() {
  mall "$slump_mall"
  cp "$arbete/slumpmånad" "$UT/månaden"
  if ((${#slump_arkiv[@]})); then
    kör --save-month "${slump_arkiv[0]}" "${slump_atgarder[@]}"
    kör --open-month "${slump_arkiv[0]}"
    kör --year 2026
  else
    kör "${slump_atgarder[@]}"
  fi
}

rm -rf "$arbete/ut"
for s in "${uppsattningar[@]}"; do jämför "$s" "$s"; done
echo "${#uppsattningar[@]} action sets compared" >&2
RANDOM=$fro
for ((n = 1; n <= antal_slump; n++)); do
  dra_månad
  echo "$slump_mall ${slump_atgarder[*]} ${slump_arkiv[*]}" >"$arbete/slumpmånad"
  jämför "slump-$n" slumpmånad
done

if [ "$olika" -ne 0 ]; then
  echo "jamfor_calc: $olika of $jamforda runs differ from $basnamn" >&2
  exit 1
fi
echo "jamfor_calc: all $jamforda runs (${#uppsattningar[@]} action sets, $antal_slump random months) match $basnamn"
