#include "cli/Arkivval.h"

#include <cerrno>
#include <exception>
#include <system_error>

#include "arkiv/Säkerhetskopia.h"
#include "arkiv/Årscsv.h"
#include "cli/Synligtext.h"
#include "common/mappregler.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "startup/Program.h"
#include "ui/main/ModulArkiv.h"

namespace lönvimra {

namespace {

// A refused run: one line on standard error and exit status 1.
struct Vägran {
  std::string text;
};

Månad månad(const std::string& val, const std::string& text) {
  if (auto m = läsMånad(text)) return *m;
  throw Vägran{val + ": '" + text + "' is no month; write it as YYYY-MM"};
}

int vägra(const std::string& text) {
  std::fflush(stdout);
  std::fprintf(stderr, "lonvimra-calc: %s\n", synlig(text).c_str());
  return 1;
}

// The archive's own failures are whole sentences that name the file.
template <class F>
int iArkivet(F&& steg) {
  try {
    return steg();
  } catch (const Vägran& v) {
    return vägra(v.text);
  } catch (const Arkivfel& fel) {
    return vägra(fel.what());
  } catch (const Sparfel& fel) {
    return vägra(fel.what());
  }
}

}  // namespace

bool Arkivval::ta(int& i, int argc, char** argv) {
  const std::string arg = argv[i];
  std::string namn = arg, värde;
  const bool medLikhet = arg.find('=') != std::string::npos && arg.rfind("--", 0) == 0;
  if (medLikhet) {
    namn = arg.substr(0, arg.find('='));
    värde = arg.substr(arg.find('=') + 1);
  }
  if (namn != "--open-month" && namn != "--save-month" && namn != "--year" && namn != "--csv" && namn != "--komp-out" &&
      namn != "--backup" && namn != "--restore")
    return false;
  if (!medLikhet) {
    if (i + 1 >= argc) {
      användningsfel = namn + " needs a value";
      return true;
    }
    värde = argv[++i];
  }
  // An empty value would quietly do nothing.
  if (värde.empty()) användningsfel = namn == "--csv" ? "--csv needs a file" : namn + " needs a value";
  // The usage text stays as it was for every other command line; these two
  // tell what they are for where they are used wrong.
  if (värde.empty() && (namn == "--backup" || namn == "--restore"))
    användningsfel = namn +
                     " needs a file (--backup FILE writes the settings folder's backup copy after the actions, "
                     "--restore FILE reads one back before them)";
  if (namn == "--backup") kopia_ = värde;
  if (namn == "--restore") återställ_ = värde;
  if (namn == "--open-month") öppna_ = värde;
  if (namn == "--save-month") spara_ = värde;
  if (namn == "--year") år_ = värde;
  if (namn == "--komp-out") kompUt_.push_back(värde);
  if (namn == "--csv") csv_ = värde;
  return true;
}

int Arkivval::föreÅtgärder(Program& p) {
  if (!csv_.empty() && år_.empty()) return vägra("--csv needs --year");
  return iArkivet([&] {
    // Everything is checked before anything is written.
    for (const auto& k : kompUt_) {
      const auto lika = k.find('=');
      const Månad m = månad("--komp-out", k.substr(0, lika));
      const auto timmar = lika == std::string::npos ? std::nullopt : tillSingel(k.substr(lika + 1));
      if (!timmar || !ModulArkiv::rimligaTimmar(*timmar))
        throw Vägran{"--komp-out: '" + k +
                     "' needs hours as YYYY-MM=HOURS, less than 10000 either way, e.g. 2026-03=7,5"};
      uttag_.emplace_back(m, *timmar);
    }
    std::optional<Månad> öppna;
    if (!öppna_.empty()) öppna = månad("--open-month", öppna_);
    if (!spara_.empty()) sparas_ = månad("--save-month", spara_);
    if (!år_.empty()) {
      const auto januari = läsMånad(år_ + "-01");
      if (!januari) throw Vägran{"--year: '" + år_ + "' is no year; write it as YYYY"};
      årtal_ = januari->år;
    }
    if (!csv_.empty()) {
      // The table never takes the place of something that is no file, or of
      // the program's own files, and a folder that is not there is found now.
      Filmål mål;
      if (const Systemfel e = säkertMål(csv_, mål)) throw Vägran{csv_.string() + ": " + e.text()};
      switch (p.arkiv.programmetsFil(csv_)) {
        case ModulArkiv::Egenfil::Ingen: break;
        case ModulArkiv::Egenfil::ArkivEllerInställningar:
          throw Vägran{csv_.string() +
                       ": is the month archive or a settings file; write the table to a file of its own"};
        case ModulArkiv::Egenfil::Övrig:
          throw Vägran{csv_.string() +
                       ": is one of the program's own files (its state file or a tax table); write the table to a "
                       "file of its own"};
      }
      std::error_code fel;
      const auto mapp = mål.väg.parent_path();
      if (!std::filesystem::is_directory(mapp.empty() ? "." : mapp, fel))
        throw Vägran{csv_.string() + ": " + (fel ? fel.message() : systemtext(ENOTDIR))};
    }

    // A refused run changes nothing, so the month is looked for first.
    if (öppna && !p.arkiv.arkiv().finns(*öppna))
      throw Vägran{"no month " + öppna_ + " is saved in " + p.arkiv.arkiv().fil().string()};
    if (öppna) p.arkiv.öppnaMånad(*öppna);
    return 0;
  });
}

int Arkivval::föreStart(const std::filesystem::path& mapp) const {
  return iArkivet([&] {
    if (!kopia_.empty()) {
      Filmål mål;
      if (const Systemfel e = säkertMål(kopia_, mål)) throw Vägran{kopia_.string() + ": " + e.text()};
      if (ärMappensFil(mapp, kopia_))
        throw Vägran{kopia_.string() +
                     ": is one of the settings folder's own files; write the copy to a file of its own"};
      std::error_code fel;
      const auto dess = mål.väg.parent_path();
      if (!std::filesystem::is_directory(dess.empty() ? "." : dess, fel))
        throw Vägran{kopia_.string() + ": " + (fel ? fel.message() : systemtext(ENOTDIR))};
    }
    if (!återställ_.empty()) återställSäkerhetskopia(mapp, läsSäkerhetskopia(återställ_));
    return 0;
  });
}

int Arkivval::efterÅtgärder(Program& p, std::FILE* ut, bool skriva, const std::function<void()>& föreSkrivning) const {
  return iArkivet([&] {
    if (skriva) {
      // A month without a calculation is refused before anything of the run
      // is written, the comp hours taken out and the tax choice included.
      if (sparas_) {
        if (std::string varför = p.arkiv.utanUträkning(); !varför.empty()) throw Vägran{std::move(varför)};
        if (std::string varför = p.arkiv.utanSkattetabell(*sparas_); !varför.empty()) throw Vägran{std::move(varför)};
      }
      föreSkrivning();
      for (const auto& [m, timmar] : uttag_) p.arkiv.arkiv().sättKompUttag(m, timmar);
      if (sparas_) p.arkiv.sparaMånad(*sparas_);
      // The copy holds what the run leaves in the folder.
      if (!kopia_.empty()) sparaSäkerhetskopia(p.mapp(), kopia_);
    }
    if (år_.empty()) return -1;
    const auto tabell = p.arkiv.årstabell(årtal_);
    if (!csv_.empty()) {
      sparaÅrstabellSomCsv(tabell, csv_);
    } else {
      const std::string text = årstabellSomCsv(tabell);
      std::fwrite(text.data(), 1, text.size(), ut);
    }
    return 0;
  });
}

}  // namespace lönvimra
