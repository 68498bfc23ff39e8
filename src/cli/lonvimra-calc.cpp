// lonvimra-calc: the program without a screen, for scripts, tests and batch
// use. It starts as the desktop program does, carries out the actions given
// on the command line as a user's actions, and prints what the user would see.
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/Arkivval.h"
#include "cli/Konsolplattform.h"
#include "cli/Skript.h"
#include "common/postfil.h"
#include "startup/Program.h"
#include "startup/Start.h"
#ifdef LONVIMRA_PDF
#include "sida/Utskrift.h"
#endif

using namespace lönvimra;

namespace {

constexpr const char* Användning =
    "usage: lonvimra-calc [--dir DIR] [--all] [--pdf FILE] [ACTION ...]\n"
    "  ACTION is CONTROL=VALUE or FORM.CONTROL=VALUE, or CONTROL / FORM.CONTROL\n"
    "  alone to press a button or choose a menu item.\n"
    "  --pdf FILE also writes each printed page to FILE as a PDF.\n";

int användningsfel(const std::string& text) {
  std::fprintf(stderr, "lonvimra-calc: %s\n%s%s", text.c_str(), Användning, Arkivval::Hjälp);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path mapp;
  std::filesystem::path pdf;
  bool allt = false;
  Arkivval arkivval;
  std::vector<std::string> åtgärder;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (!åtgärder.empty() || arg.rfind("--", 0) != 0) {
      åtgärder.push_back(arg);
    } else if (arg == "--dir") {
      if (++i >= argc) return användningsfel("--dir needs a folder");
      mapp = argv[i];
    } else if (arg.rfind("--dir=", 0) == 0) {
      mapp = arg.substr(6);
    } else if (arg == "--pdf") {
      if (++i >= argc || !*argv[i]) return användningsfel("--pdf needs a file");
      pdf = argv[i];
    } else if (arg.rfind("--pdf=", 0) == 0) {
      if (arg.size() == 6) return användningsfel("--pdf needs a file");
      pdf = arg.substr(6);
    } else if (arg == "--all") {
      allt = true;
    } else if (arkivval.ta(i, argc, argv)) {
      if (!arkivval.användningsfel.empty()) return användningsfel(arkivval.användningsfel);
    } else if (arg == "--help") {
      std::fputs(Användning, stdout);
      std::fputs(Arkivval::Hjälp, stdout);
      return 0;
    } else {
      return användningsfel("unknown option " + arg);
    }
  }
  if (mapp.empty()) {
    mapp = inställningsmapp(programmapp());
  } else {
    std::error_code fel;
    std::filesystem::create_directories(mapp, fel);
  }

  Konsolplattform plattform(stdout);
#ifdef LONVIMRA_PDF
  // Qt comes up only for a run that asked for the PDF, and then offscreen.
  std::optional<Pdfmiljö> pdfmiljö;
  if (!pdf.empty()) {
    pdfmiljö.emplace();
    plattform.konsolskrivare().sidslut = [&pdf](const Sida& sida) {
      auto fel = sparaPdf(sida, pdf);
      if (fel.empty()) return true;
      std::fflush(stdout);
      std::fprintf(stderr, "lonvimra-calc: %s: %s\n", pdf.c_str(), fel.c_str());
      return false;
    };
  }
#else
  if (!pdf.empty()) return användningsfel("--pdf needs the program built with Qt");
#endif
  Program p(plattform, mapp);
  try {
    p.starta();
    if (!p.avslutat())
      if (int status = arkivval.föreÅtgärder(p)) return status;
    for (const auto& åtgärd : åtgärder) {
      if (p.avslutat()) break;
      utförÅtgärd(p, åtgärd);
    }
    if (p.avslutat()) return 0;
    if (int status = arkivval.efterÅtgärder(p, stdout); status >= 0) return status;
    if (allt) {
      for (auto* f : p.allaFormulär())
        if (f->laddad()) skrivTillstånd(stdout, *f, true);
    } else {
      skrivTillstånd(stdout, p.frmLön4, false);
    }
  } catch (const Skriptfel& fel) {
    std::fflush(stdout);
    std::fprintf(stderr, "lonvimra-calc: %s\n", fel.what());
    return 2;
  } catch (const Programslut& fel) {
    plattform.meddelande(Ikon::Kritisk, Programtitel, fel.what());
    return 1;
  } catch (const std::exception& fel) {
    plattform.meddelande(Ikon::Kritisk, Programtitel, fel.what());
    return 1;
  }
  return 0;
}
