#include "calc/ModulStatistik.h"

#include "common/tal.h"

namespace lönvimra {

Statistikandelar räknaAndelar(const Statistikunderlag& u, const Månadsresultat& senaste) {
  Statistikandelar a;
  const double av = u.AvGruppLön, att = u.AttTillägg, resultat = u.ResultatTillägg;
  const double övertid = senaste.värden.ÖvertidBrutto;
  const double skatt = u.SkattProcent, fack = senaste.värden.FackProcentAvgift;

  a.brutto = singel(av + att + resultat + övertid);

  // The job-level salary counts whether or not a union fee is paid: a worker
  // outside the union still earns it.
  a.avGrupp.stapel = u.AvGruppLön != 0;
  if (a.avGrupp.stapel) a.avGrupp.kronor = singel(av - (av * skatt / 100 + av * fack / 100));

  a.att.stapel = u.AttTillägg != 0;
  if (a.att.stapel) a.att.kronor = singel(att - (att * skatt / 100 + att * fack / 100));

  // The share is the settings amount, the gross above what the calculation
  // included; they differ only while the two are out of step.
  const double belopp = u.ResultatBelopp;
  a.resultat.stapel = u.ResultatBelopp != 0 && u.resultatIkryssad;
  if (a.resultat.stapel) a.resultat.kronor = singel(belopp - (belopp * skatt / 100 + belopp * fack / 100));

  a.övertid.stapel = senaste.värden.ÖvertidBrutto > 0;
  if (a.övertid.stapel) a.övertid.kronor = singel(övertid - övertid * (skatt + fack) / 100);

  if (u.FackProcent > 0) a.fack.kronor = singel(fack * a.brutto / 100);
  a.fack.stapel = a.fack.kronor > 0;

  // From the unrounded sum, not from the gross above.
  a.skatt.kronor = singel((av + att + resultat + övertid) * skatt / 100);
  a.skatt.stapel = u.SkattProcent > 0;

  a.summa = singel(static_cast<double>(a.skatt.kronor) + a.fack.kronor + a.övertid.kronor + a.resultat.kronor +
                   a.att.kronor + a.avGrupp.kronor);
  if (a.summa == 0) return a;

  for (Andel* andel : {&a.skatt, &a.avGrupp, &a.att, &a.resultat, &a.övertid, &a.fack}) {
    andel->procent = static_cast<double>(andel->kronor) / a.summa * 100;
    andel->text = fastFormat(singel(andel->procent)) + "%";
  }
  return a;
}

}  // namespace lönvimra
