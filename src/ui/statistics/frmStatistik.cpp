/*
 * Builds the statistics window from a declaration of bars, legend and buttons, and fills it from
 * the main window's month. RäknaStatistik passes the pay parts and the tax and fee rates to
 * räknaAndelar. It sets each bar's visibility from the result. When the shares add up to anything,
 * it writes each percentage, moves each bar's top end and shows the window. Showing can load the
 * window, and loading calls Form_Load, so körs_ marks a run in progress and keeps that load from
 * starting a second run.
 */
#include "ui/statistics/frmStatistik.h"

#include <algorithm>
#include <cmath>

#include "calc/ModulRäkna.h"
#include "calc/ModulStatistik.h"
#include "common/tal.h"
#include "settings/ModulFack.h"
#include "settings/modulResultatlön.h"
#include "ui/main/frmLön4.h"
#include "ui/programyta.h"

namespace lönvimra {

namespace {

// The declaration below repeats 3840 as literals for the axis, the "0%" row and both starting ends
// of every bar, so a change here must be made there too.
constexpr double Nollinje = 3840;       // y of every bar's foot
// Example: 25 % gives 3840 − 25 × 36 = 2940, so a larger share draws a taller bar, since a smaller
// y is higher in the window.
constexpr double TwipsPerProcent = 36;  // 100 % reaches the "100%" tick at y = 240

// Where a bar of this share ends. A share beyond reason (a damaged settings
// file, a sum near zero) ends at the window's edge instead of somewhere
// off the screen or beyond what a coordinate can hold.
float stapelslut(double procent, double fönsterhöjd) {
  // std::clamp would hand a NaN straight back, so an undefined share such as 0/0 draws a bar of no
  // height at the foot instead.
  if (std::isnan(procent)) return static_cast<float>(Nollinje);
  // A share above about 106.7 % would go below 0 and is held at the top edge. A negative share is
  // held at the window's height: −20 % gives 4560, held at 4425.
  return singel(std::clamp(Nollinje - procent * TwipsPerProcent, 0.0, fönsterhöjd));
}

constexpr std::uint32_t Röd = 0xFF0000, Gul = 0xFFFF00, Grön = 0x00FF00, Blå = 0x0000FF, Orange = 0xFF8000,
                        Magenta = 0xFF00FF;

// A bar stands on the zero line; its top end is moved by each run.
KontrollDekl stapel(std::string namn, int x, std::uint32_t färg) {
  // Both ends start at (x, 3840), so the bar has no length and stays hidden until a run sets its
  // visibility and its top end.
  return linje(std::move(namn), "", x, 3840, x, 3840).medLinjebredd(5).medFärg(färg).somDold();
}

KontrollDekl förklaring(std::string namn, std::string text, int x, int y, int b) {
  return etikett(std::move(namn), std::move(text), "", x, y, b, 255).med(Justering::Höger);
}

// The colour key beside each legend text, 240 twips long, in the same colour as the matching bar.
KontrollDekl färgprov(std::string namn, int y, std::uint32_t färg) {
  return linje(std::move(namn), "", 5160, y, 5400, y).medLinjebredd(5).medFärg(färg);
}

// Starts with no text; each run with a nonzero sum writes the share's percentage here.
KontrollDekl andel(std::string namn, int y) {
  return etikett(std::move(namn), "", "", 5640, y, 615, 255).medTextVidKörning();
}

}  // namespace

// Built on the first call and kept for the program's life. Bars from x 960 to 2760 in steps of 360
// and legend rows from y 840 to 2640 in steps of 360 run in the same order, so the nth bar and the
// nth legend row share a colour.
const FormulärDekl& FrmStatistik::deklaration() {
  static const FormulärDekl d{"frmStatistik",
                              "Statistik",
                              6780,
                              4425,
                              {
                                  etikett("Label6", "Statistiken visar andelarna av lönen", "", 3480, 120, 2655, 375),
                                  etikett("Label10", "100%", "", 120, 120, 495, 255),
                                  etikett("Label9", "0%", "", 240, 3720, 255, 255),
                                  linje("Line7", "", 720, 3840, 720, 240).medLinjebredd(2),
                                  linje("Line4", "", 3120, 3840, 600, 3840).medLinjebredd(2),
                                  linje("Line13", "", 600, 240, 820, 240).medLinjebredd(2),
                                  stapel("LineAv", 960, Röd),
                                  stapel("LineAtt", 1320, Gul),
                                  stapel("LineResult", 1680, Grön),
                                  stapel("LineÖvertid", 2040, Blå),
                                  stapel("LineFack", 2400, Orange),
                                  stapel("LineSkatt", 2760, Magenta),
                                  förklaring("Label1", "Av-grupp", 4200, 840, 735),
                                  färgprov("Line8", 960, Röd),
                                  andel("lblStaAvgrupp", 840),
                                  förklaring("Label2", "Anställningstidstillägg", 3360, 1200, 1575),
                                  färgprov("Line9", 1320, Gul),
                                  andel("lblStaATT", 1200),
                                  förklaring("Label3", "Resultatlön", 4080, 1560, 855),
                                  färgprov("Line10", 1680, Grön),
                                  andel("lblStaResult", 1560),
                                  förklaring("Label4", "Övertid", 4080, 1920, 855),
                                  färgprov("Line12", 2040, Blå),
                                  andel("lblStaÖvertid", 1920),
                                  förklaring("Label7", "Fackföreningsavgift", 3480, 2280, 1455),
                                  färgprov("Line15", 2400, Orange),
                                  andel("lblStaFack", 2280),
                                  förklaring("Label5", "Skatt", 4080, 2640, 855),
                                  färgprov("Line11", 2760, Magenta),
                                  andel("lblStaSkatt", 2640),
                                  knapp("cmdUppdatera", "Uppdatera", "", 4080, 3600, 1095, 375),
                                  knapp("cmdStäng", "Stäng", "", 5400, 3600, 1095, 375),
                              },
                              {"cmdUppdatera", "cmdStäng"},
                              "cmdUppdatera"};
  return d;
}

// Only the two buttons are wired here; every other control comes from the declaration.
FrmStatistik::FrmStatistik(Programyta& p) : Formulär(p, deklaration()) {
  påKlick("cmdUppdatera", [this](Kontroll&) { cmdUppdatera_Click(); });
  påKlick("cmdStäng", [this](Kontroll&) { cmdStäng_Click(); });
}

void FrmStatistik::Form_Load() {
  // A run that touches the window loads it; that run goes on by itself, and
  // a second one would only repeat it (and its message).
  if (!körs_) RäknaStatistik();
}

void FrmStatistik::cmdUppdatera_Click() { RäknaStatistik(); }

// In table mode the tax's share is the month's effective rate.
static float skatteprocent(const ModulRäkna& r) {
  if (!r.skatt.skattetabell) return r.SkattProcent;
  return static_cast<float>(r.senaste.värden.EffektivSkattProcent.value_or(0.0));
}

void FrmStatistik::RäknaStatistik() {
  // Körning sets körs_ for the length of the run and clears it in its destructor, so the flag
  // drops again even when a call below throws.
  struct Körning {
    bool& flagga;
    explicit Körning(bool& f) : flagga(f) { flagga = true; }
    ~Körning() { flagga = false; }
  } körning(körs_);

  auto& p = program();
  const auto& r = p.räkna;
  const Statistikandelar a =
      räknaAndelar({r.AvGruppLön, r.AttTillägg, r.ResultatTillägg, skatteprocent(r), p.fack.post.FackProcent,
                    p.resultat.post.ResultatBelopp, p.frmLön4.chkResult->värde() != 0},
                   r.senaste);
  const struct {
    const Andel& andel;
    const Ruta& etikett;
    const Ruta& stapel;
  } andelar[] = {
      {a.skatt, lblStaSkatt, LineSkatt},      {a.avGrupp, lblStaAvgrupp, LineAv},      {a.att, lblStaATT, LineAtt},
      {a.resultat, lblStaResult, LineResult}, {a.övertid, lblStaÖvertid, LineÖvertid}, {a.fack, lblStaFack, LineFack},
  };
  // Visibility is set before the sum is checked, so even a run that ends with the message leaves
  // each bar shown or hidden as this month calls for.
  for (const auto& x : andelar) x.stapel->sättSynlig(x.andel.stapel);

  // Nothing calculated yet: the message is given and the window is not shown, and labels and bar
  // heights keep what an earlier run set.
  if (a.summa == 0) {
    p.meddelande(Ikon::Ingen, Programtitel, "Räkna ut lönen i programmet innan du väljer Statistik");
    return;
  }
  for (const auto& x : andelar) {
    x.etikett->sättText(x.andel.text);
    x.stapel->sättY2(stapelslut(x.andel.procent, dekl().höjd));
  }
  visa();
}

// Closing unloads the window rather than hiding it.
void FrmStatistik::cmdStäng_Click() { laddaUr(); }

}  // namespace lönvimra
