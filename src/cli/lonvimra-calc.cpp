// lonvimra-calc: the program without a screen, for scripts, tests and batch
// use. It starts as the desktop program does, carries out the actions given
// on the command line as a user's actions, and prints what the user would see.
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "arkiv/Månadsarkiv.h"
#include "arkiv/Skatteår.h"
#include "calc/ModulRäkna.h"
#include "calc/Skattetabell.h"
#include "cli/Arkivval.h"
#include "cli/Konsolplattform.h"
#include "cli/Skript.h"
#include "cli/Synligtext.h"
#include "common/mappregler.h"
#include "common/postfil.h"
#include "settings/Programtillstånd.h"
#include "startup/Program.h"
#include "startup/Start.h"
#include "startup/Åtgärd.h"
#include "ui/main/frmLön4.h"
#ifdef LONVIMRA_PDF
#include "sida/Utskrift.h"
#endif

using namespace lönvimra;

namespace {

constexpr const char* Användning =
    "usage: lonvimra-calc [--dir DIR] [--all] [--pdf FILE] [ACTION ...]\n"
    "  ACTION is CONTROL=VALUE or FORM.CONTROL=VALUE, or CONTROL / FORM.CONTROL\n"
    "  alone to press a button or choose a menu item.\n"
    "  --pdf FILE also writes each printed page to FILE as a PDF.\n"
    "  --tax-table TABLE[:COLUMN] takes the tax from Skatteverket's monthly\n"
    "  table (29-42) and column (1-6, 1 when left out), as the tax window does.\n"
    "  --import-tax YEAR=FILE imports a year's tax tables and exits.\n";

int användningsfel(const std::string& text) {
  std::fprintf(stderr, "lonvimra-calc: %s\n%s%s", text.c_str(), Användning, Arkivval::Hjälp);
  return 2;
}

// "33" or "33:3"; none for anything else.
std::optional<Skatteval> läsSkatteval(const std::string& text) {
  const auto kolon = text.find(':');
  const std::string tabell = text.substr(0, kolon);
  const std::string kolumn = kolon == std::string::npos ? "1" : text.substr(kolon + 1);
  auto tal = [](const std::string& t) -> int {
    if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(t);
  };
  Skatteval val{true, tal(tabell), tal(kolumn)};
  if (val.tabell < FörstaSkattetabell || val.tabell > SistaSkattetabell || val.kolumn < 1 ||
      val.kolumn > AntalSkattekolumner)
    return std::nullopt;
  return val;
}

// YEAR=FILE: the year checked first, then the whole file, and only then is
// anything kept.
int importeraSkatt(const std::filesystem::path& mapp, const std::string& text) {
  const auto lika = text.find('=');
  const std::string år = text.substr(0, lika);
  // A year as every other option takes one: 0000 is none.
  const auto januari = lika == std::string::npos || år.size() != 4 ? std::nullopt : läsMånad(år + "-01");
  if (!januari || lika + 1 == text.size()) return användningsfel("--import-tax needs YEAR=FILE");
  const std::filesystem::path fil = text.substr(lika + 1);
  try {
    const std::string innehåll = Skatteår::läsFil(fil);
    // The archive lonvimra-calc saves months in, replaced without a question
    // as the option says.
    Månadsarkiv arkiv(mapp / Arkivfilnamn);
    Skatteår(arkiv).ersätt(Skatteår::läsImport(innehåll, januari->år));
  } catch (const std::exception& fel) {
    std::fprintf(stderr, "lonvimra-calc: %s: %s\n", synlig(fil.string()).c_str(), synlig(fel.what()).c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path mapp;
  std::filesystem::path pdf;
  bool allt = false;
  Arkivval arkivval;
  std::optional<Skatteval> skatteval;
  std::optional<std::string> skatteimport;
  std::vector<std::string> åtgärder;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (!åtgärder.empty() || arg.rfind("--", 0) != 0) {
      åtgärder.push_back(arg);
    } else if (arg == "--dir") {
      // An empty folder name would quietly mean the program's own folder.
      if (++i >= argc || !*argv[i]) return användningsfel("--dir needs a folder");
      mapp = argv[i];
    } else if (arg.rfind("--dir=", 0) == 0) {
      if (arg.size() == 6) return användningsfel("--dir needs a folder");
      mapp = arg.substr(6);
    } else if (arg == "--pdf") {
      if (++i >= argc || !*argv[i]) return användningsfel("--pdf needs a file");
      pdf = argv[i];
    } else if (arg.rfind("--pdf=", 0) == 0) {
      if (arg.size() == 6) return användningsfel("--pdf needs a file");
      pdf = arg.substr(6);
    } else if (arg == "--tax-table" || arg.rfind("--tax-table=", 0) == 0) {
      std::string värde = arg.size() > 11 ? arg.substr(12) : ++i < argc ? argv[i] : "";
      if (värde.empty()) return användningsfel("--tax-table needs TABLE[:COLUMN]");
      skatteval = läsSkatteval(värde);
      if (!skatteval) return användningsfel("--tax-table: no table " + synlig(värde) + " (29-42, column 1-6)");
    } else if (arg == "--import-tax" || arg.rfind("--import-tax=", 0) == 0) {
      skatteimport = arg.size() > 12 ? arg.substr(13) : ++i < argc ? argv[i] : "";
      if (skatteimport->empty()) return användningsfel("--import-tax needs YEAR=FILE");
    } else if (arg == "--all") {
      allt = true;
    } else if (arkivval.ta(i, argc, argv)) {
      if (!arkivval.användningsfel.empty()) return användningsfel(arkivval.användningsfel);
    } else if (arg == "--help") {
      std::fputs(Användning, stdout);
      std::fputs(Arkivval::Hjälp, stdout);
      return 0;
    } else {
      return användningsfel("unknown option " + synlig(arg));
    }
  }
  Konsolplattform plattform(stdout);
  try {
    if (mapp.empty()) {
      mapp = inställningsmapp(programmapp());
    } else if (const Systemfel fel = skapaMappar(mapp)) {
      throw Programslut(mapp.string() + ": " + fel.text());
    }
  } catch (const Programslut& fel) {
    plattform.meddelande(Ikon::Kritisk, Programtitel, fel.what());
    return 1;
  }
  if (skatteimport) return importeraSkatt(mapp, *skatteimport);
  if (int status = arkivval.föreStart(mapp)) return status;

  // A PDF that was asked for and not written fails the run, whatever the
  // program goes on to do.
  bool pdfMisslyckades = false;
#ifdef LONVIMRA_PDF
  // Qt comes up only for a run that asked for the PDF, and then offscreen.
  std::optional<Pdfmiljö> pdfmiljö;
  if (!pdf.empty()) {
    pdfmiljö.emplace();
    plattform.konsolskrivare().sidslut = [&pdf, &pdfMisslyckades](const Sida& sida) {
      // Only a regular file or a new name: a FIFO would hold the run up for
      // a reader that may never come, and a device is no document.
      Filmål mål;
      std::string fel;
      if (const Systemfel e = säkertMål(pdf, mål))
        fel = e.text();
      else
        fel = sparaPdf(sida, pdf);
      if (fel.empty()) return true;
      pdfMisslyckades = true;
      std::fflush(stdout);
      std::fprintf(stderr, "lonvimra-calc: %s: %s\n", synlig(pdf.string()).c_str(), synlig(fel).c_str());
      return false;
    };
  }
#else
  if (!pdf.empty()) return användningsfel("--pdf needs the program built with Qt");
#endif
  Program p(plattform, mapp);
  try {
    p.starta();
    // The choice holds for the run at once, and is kept only by a run that
    // is not refused, with the rest of what the run writes.
    if (skatteval && !p.avslutat()) {
      p.räkna.skatt = *skatteval;
      if (p.fack.post.Timfaktor != 0) p.frmLön4.RäknaUtLön();
    }
    auto behållSkatteval = [&] {
      if (!skatteval) return;
      p.räkna.skriv(p.tillstånd);
      p.tillstånd.spara();
    };
    if (!p.avslutat())
      if (int status = arkivval.föreÅtgärder(p)) return status;
    for (const auto& åtgärd : åtgärder) {
      if (p.avslutat()) break;
      utförÅtgärd(p, åtgärd);
    }
    if (p.avslutat()) {
      if (!pdfMisslyckades) behållSkatteval();
      return pdfMisslyckades ? 1 : 0;
    }
    if (int status = arkivval.efterÅtgärder(p, stdout, !pdfMisslyckades, behållSkatteval); status >= 0)
      return status != 0 ? status : pdfMisslyckades ? 1 : 0;
    if (allt) {
      for (auto* f : p.allaFormulär())
        if (f->laddad()) skrivTillstånd(stdout, *f, true);
    } else {
      skrivTillstånd(stdout, p.frmLön4, false);
    }
  } catch (const Skriptfel& fel) {
    std::fflush(stdout);
    std::fprintf(stderr, "lonvimra-calc: %s\n", synlig(fel.what()).c_str());
    return 2;
  } catch (const Programslut& fel) {
    plattform.meddelande(Ikon::Kritisk, Programtitel, fel.what());
    return 1;
  } catch (const std::exception& fel) {
    plattform.meddelande(Ikon::Kritisk, Programtitel, fel.what());
    return 1;
  }
  return pdfMisslyckades ? 1 : 0;
}
