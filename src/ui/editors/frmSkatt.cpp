#include "ui/editors/frmSkatt.h"

#include <algorithm>
#include <cstdlib>

#include "arkiv/Skatteår.h"
#include "calc/ModulRäkna.h"
#include "calc/Skattetabell.h"
#include "ui/main/ModulArkiv.h"
#include "ui/main/frmLön4.h"
#include "ui/programyta.h"

namespace lönvimra {

const FormulärDekl& FrmSkatt::deklaration() {
  static const FormulärDekl d{
      "frmSkatt",
      "Skatt",
      6000,
      5400,
      {
          ram("Frame1", "Skatt på lönen", "", 240, 120, 5520, 2655),
          alternativ("optSkatt", 0, "Procent (väljs i huvudfönstret)", "Frame1", 240, 360, 4815, 255),
          alternativ("optSkatt", 1, "Skattetabell", "Frame1", 240, 720, 2415, 255),
          etikett("Label1", "Tabell", "Frame1", 480, 1140, 975, 255),
          kombiruta("cboTabell", "", "Frame1", 1560, 1080, 1095, 315),
          etikett("Label2", "Kolumn", "Frame1", 480, 1620, 975, 255),
          kombiruta("cboKolumn", "", "Frame1", 1560, 1560, 3735, 315),
          etikett("Label3", "Tabellen är kommunalskatten avrundad till hela procent.", "Frame1", 480, 2100, 4815, 375),
          ram("Frame2", "Skatteverkets tabeller", "", 240, 2880, 5520, 1815),
          värdeEtikett("lblÅren", "Frame2", 240, 360, 5055, 495),
          etikett("Label4", "År, om filen inte anger det", "Frame2", 240, 1020, 2655, 255),
          textruta("txtÅr", -1, "Frame2", 3000, 960, 735, 285, 4),
          knapp("cmdTaBort", "&Ta bort året", "Frame2", 2280, 1320, 1455, 375),
          knapp("cmdImportera", "&Importera...", "Frame2", 3840, 1320, 1455, 375),
          knapp("cmdStäng", "&Stäng", "", 3240, 4860, 1215, 375),
          knapp("cmdSpara", "S&para", "", 4560, 4860, 1215, 375),
      },
      {"optSkatt(0)", "optSkatt(1)", "cboTabell", "cboKolumn", "txtÅr", "cmdTaBort", "cmdImportera", "cmdStäng",
       "cmdSpara"},
      "optSkatt(0)"};
  return d;
}

FrmSkatt::FrmSkatt(Programyta& p) : Formulär(p, deklaration()) {
  påKlick("cmdSpara", [this](Kontroll&) { cmdSpara_Click(); });
  påKlick("cmdStäng", [this](Kontroll&) { cmdStäng_Click(); });
  påKlick("cmdImportera", [this](Kontroll&) { cmdImportera_Click(); });
  påKlick("cmdTaBort", [this](Kontroll&) { cmdTaBort_Click(); });
}

// Coming back shows the choice in force; an unsaved one is dropped.
void FrmSkatt::Form_Activate() {
  auto& p = program();
  const Skatteval& val = p.räkna.skatt;
  const int år = månadensÅr(p);
  auto& vald = val.skattetabell ? optSkatt1 : optSkatt0;
  vald->sättVärde(1);
  // The option group is one stop, held at its chosen button: an arrow key
  // then moves from the choice the user sees.
  if (fokus() == &*optSkatt0 || fokus() == &*optSkatt1) sättFokus(*vald);
  cboTabell->rensa();
  for (int t = FörstaSkattetabell; t <= SistaSkattetabell; ++t) cboTabell->läggTill(std::to_string(t));
  cboTabell->sättListIndex(val.tabell - FörstaSkattetabell);
  cboKolumn->rensa();
  for (int k = 1; k <= AntalSkattekolumner; ++k) {
    // A year whose meanings the program does not know names the column alone.
    const std::string innebörd = skattekolumnensInnebörd(år, k);
    cboKolumn->läggTill(innebörd.starts_with("Kolumn ") ? innebörd : std::to_string(k) + " " + innebörd);
  }
  cboKolumn->sättListIndex(val.kolumn - 1);
  if (txtÅr->text().empty()) txtÅr->sättText(std::to_string(år));
  visaÅren();
}

void FrmSkatt::visaÅren() {
  std::string text = "Inbyggda: 2026.";
  try {
    const auto år = program().skatteår.år();
    if (!år.empty()) {
      text += " Importerade:";
      for (int a : år) text += " " + std::to_string(a);
      text += ".";
    }
  } catch (const Arkivfel&) {
    // Told when the worker imports or removes a year.
    text += " Importerade: kan inte läsas ur månadsarkivet.";
  }
  text += " Månadens år: " + std::to_string(månadensÅr(program())) + ".";
  lblÅren->sättText(text);
}

void FrmSkatt::cmdSpara_Click() {
  auto& p = program();
  Skatteval val;
  val.skattetabell = optSkatt1->värde() != 0;
  if (cboTabell->listIndex() >= 0) val.tabell = FörstaSkattetabell + cboTabell->listIndex();
  if (cboKolumn->listIndex() >= 0) val.kolumn = 1 + cboKolumn->listIndex();
  p.räkna.skatt = val;
  if (sparaRäkneval(p)) p.frmLön4.visaRäkneval();
}

void FrmSkatt::cmdStäng_Click() { laddaUr(); }

// The file is read whole and checked before anything is kept; a refused
// file changes nothing and the message names its first bad line. A file that
// does not state its year is asked for it, with its name in view; any year
// the program holds, the built-in one too, is replaced only when the worker
// says so.
void FrmSkatt::cmdImportera_Click() {
  auto& p = program();
  const auto fil = p.plattform().väljFil("Importera Skatteverkets månadstabeller");
  if (!fil) return;
  const std::string namn = fil->filename().string();
  std::string innehåll;
  try {
    innehåll = Skatteår::läsFil(*fil);
  } catch (const Skattetabellfel& fel) {
    p.meddelande(Ikon::Kritisk, "Går ej att läsa", fil->string() + " går inte att läsa: " + fel.what() + ".");
    return;
  }
  std::optional<int> år = skattetabellensÅr(innehåll);
  if (!år) {
    const std::string text = txtÅr->text();
    int förval = Skatteår::åretINamnet(*fil).value_or(månadensÅr(p));
    if (!Skatteår::åretINamnet(*fil) && text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos &&
        text[0] != '0')
      förval = std::stoi(text);
    år = p.arkiv.dialog().frågaÅr("Vilket år?", namn + " anger inte vilket år tabellerna gäller. Vilket år gäller de?",
                                  förval);
    if (!år) return;
    txtÅr->sättText(std::to_string(*år));
  }
  std::optional<Skattetabeller> tabeller;
  try {
    tabeller = Skatteår::läsImport(innehåll, *år);
  } catch (const Skattetabellfel& fel) {
    p.meddelande(Ikon::Kritisk, "Filen importerades inte", namn + ", " + fel.what());
    return;
  }
  auto& skatteår = p.skatteår;
  bool importerat = false;
  p.arkiv.iArkivet([&] {
    const auto kvar = skatteår.år();
    const bool finns = std::find(kvar.begin(), kvar.end(), *år) != kvar.end();
    if ((finns || *år == 2026) &&
        !p.arkiv.dialog().fråga("Skatt", "Skattetabellerna för " + std::to_string(*år) +
                                             (finns ? " finns redan" : " är inbyggda i programmet") +
                                             ". Vill du ersätta dem med tabellerna i " + namn + "?"))
      return;
    skatteår.ersätt(*tabeller);
    importerat = true;
  });
  if (!importerat) return;
  visaÅren();
  p.meddelande(Ikon::Information, "Skatt", "Skattetabellerna för " + std::to_string(*år) + " är importerade.");
  p.frmLön4.visaRäkneval();
}

// Forgets the imported year in the year box; the built-in 2026 stays.
void FrmSkatt::cmdTaBort_Click() {
  auto& p = program();
  const std::string text = txtÅr->text();
  auto& skatteår = p.skatteår;
  bool borttaget = false;
  p.arkiv.iArkivet([&] {
    const auto år = skatteår.år();
    if (std::find(år.begin(), år.end(), std::atoi(text.c_str())) == år.end()) {
      p.meddelande(Ikon::Utrop, "Skatt", "Inga importerade skattetabeller för " + text + ".");
      return;
    }
    // A removed year is gone until its file is imported again: ask, as the
    // year window does before it removes a month.
    if (!p.arkiv.dialog().fråga("Skatt", "Vill du ta bort de importerade skattetabellerna för " + text + "?")) return;
    skatteår.taBort(std::atoi(text.c_str()));
    borttaget = true;
  });
  if (!borttaget) return;
  visaÅren();
  p.frmLön4.visaRäkneval();
}

}  // namespace lönvimra
