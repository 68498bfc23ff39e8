#include "ui/statistics/ModulStatistik.h"

#include <algorithm>
#include <cmath>

#include "calc/ModulRäkna.h"
#include "common/tal.h"
#include "settings/ModulFack.h"
#include "settings/modulResultatlön.h"
#include "startup/Program.h"
#include "ui/main/frmLön4.h"
#include "ui/statistics/frmStatistik.h"

namespace lönvimra {

namespace {

constexpr double Nollinje = 3840;       // y of every bar's foot
constexpr double TwipsPerProcent = 36;  // 100 % reaches the "100%" tick at y = 240

// Where a bar of this share ends. A share beyond reason (a damaged settings
// file, a sum near zero) ends at the window's edge instead of somewhere
// off the screen or beyond what a coordinate can hold.
float stapelslut(double procent, double fönsterhöjd) {
  if (std::isnan(procent)) return static_cast<float>(Nollinje);
  return singel(std::clamp(Nollinje - procent * TwipsPerProcent, 0.0, fönsterhöjd));
}

}  // namespace

void ModulStatistik::RäknaStatistik() {
  struct Körning {
    bool& flagga;
    explicit Körning(bool& f) : flagga(f) { flagga = true; }
    ~Körning() { flagga = false; }
  } körning(körs_);

  auto& r = p_.räkna;
  auto& f = p_.frmStatistik;
  const double av = r.AvGruppLön, att = r.AttTillägg, resultat = r.ResultatTillägg, övertid = r.ÖvertidBrutto;
  const double skatt = r.SkattProcent, fack = r.FackProcentAvgift;

  StatBrutto = singel(av + att + resultat + övertid);

  // The job-level salary counts whether or not a union fee is paid: a worker
  // outside the union still earns it.
  const bool medAv = r.AvGruppLön != 0;
  StatAvNetto = medAv ? singel(av - (av * skatt / 100 + av * fack / 100)) : 0.0f;
  f.LineAv->sättSynlig(medAv);

  const bool medAtt = r.AttTillägg != 0;
  StatAttNetto = medAtt ? singel(att - (att * skatt / 100 + att * fack / 100)) : 0.0f;
  f.LineAtt->sättSynlig(medAtt);

  // The share is the settings amount, the gross above what the calculation
  // included; they differ only while the two are out of step.
  const double belopp = p_.resultat.post.ResultatBelopp;
  const bool medResultat = p_.resultat.post.ResultatBelopp != 0 && p_.frmLön4.chkResult->värde() != 0;
  StatResultatNetto = medResultat ? singel(belopp - (belopp * skatt / 100 + belopp * fack / 100)) : 0.0f;
  f.LineResult->sättSynlig(medResultat);

  const bool medÖvertid = r.ÖvertidBrutto > 0;
  StatÖvertidNetto = medÖvertid ? singel(övertid - övertid * (skatt + fack) / 100) : 0.0f;
  f.LineÖvertid->sättSynlig(medÖvertid);

  StatFack = p_.fack.post.FackProcent > 0 ? singel(fack * StatBrutto / 100) : 0.0f;
  f.LineFack->sättSynlig(StatFack > 0);

  // From the unrounded sum, not from StatBrutto.
  StatSkatt = singel((av + att + resultat + övertid) * skatt / 100);
  f.LineSkatt->sättSynlig(r.SkattProcent > 0);

  StatSumma = singel(static_cast<double>(StatSkatt) + StatFack + StatÖvertidNetto + StatResultatNetto + StatAttNetto +
                     StatAvNetto);

  if (StatSumma == 0) {
    p_.meddelande(Ikon::Ingen, Programtitel, "Räkna ut lönen i programmet innan du väljer Statistik");
    return;
  }

  const struct {
    float andel;
    const Ruta& etikett;
    const Ruta& stapel;
  } andelar[] = {
      {StatSkatt, f.lblStaSkatt, f.LineSkatt},
      {StatAvNetto, f.lblStaAvgrupp, f.LineAv},
      {StatAttNetto, f.lblStaATT, f.LineAtt},
      {StatResultatNetto, f.lblStaResult, f.LineResult},
      {StatÖvertidNetto, f.lblStaÖvertid, f.LineÖvertid},
      {StatFack, f.lblStaFack, f.LineFack},
  };
  for (const auto& a : andelar) {
    const double procent = static_cast<double>(a.andel) / StatSumma * 100;
    a.etikett->sättText(fastFormat(singel(procent)) + "%");
    a.stapel->sättY2(stapelslut(procent, f.dekl().höjd));
  }

  f.visa();
}

}  // namespace lönvimra
