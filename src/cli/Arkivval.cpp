#include "cli/Arkivval.h"

#include <exception>

#include "arkiv/ModulArkiv.h"
#include "arkiv/Årscsv.h"
#include "cli/Synligtext.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "startup/Program.h"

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
  if (namn != "--open-month" && namn != "--save-month" && namn != "--year" && namn != "--csv" && namn != "--komp-out")
    return false;
  if (!medLikhet) {
    if (i + 1 >= argc) {
      användningsfel = namn + " needs a value";
      return true;
    }
    värde = argv[++i];
  }
  if (namn == "--open-month") öppna_ = värde;
  if (namn == "--save-month") spara_ = värde;
  if (namn == "--year") år_ = värde;
  if (namn == "--komp-out") kompUt_.push_back(värde);
  if (namn == "--csv") {
    if (värde.empty()) användningsfel = "--csv needs a file";
    csv_ = värde;
  }
  return true;
}

int Arkivval::föreÅtgärder(Program& p) const {
  if (!csv_.empty() && år_.empty()) return vägra("--csv needs --year");
  return iArkivet([&] {
    // Every date is checked before anything is written.
    std::vector<std::pair<Månad, float>> uttag;
    for (const auto& k : kompUt_) {
      const auto lika = k.find('=');
      const Månad m = månad("--komp-out", k.substr(0, lika));
      const auto timmar = lika == std::string::npos ? std::nullopt : tillSingel(k.substr(lika + 1));
      if (!timmar) throw Vägran{"--komp-out: '" + k + "' needs hours as YYYY-MM=HOURS, e.g. 2026-03=7,5"};
      uttag.emplace_back(m, *timmar);
    }
    std::optional<Månad> öppna, spara;
    if (!öppna_.empty()) öppna = månad("--open-month", öppna_);
    if (!spara_.empty()) spara = månad("--save-month", spara_);
    if (!år_.empty() && (!läsMånad(år_ + "-01"))) throw Vägran{"--year: '" + år_ + "' is no year; write it as YYYY"};

    // A refused run changes nothing, so the month is looked for first.
    if (öppna && !p.arkiv.arkiv().finns(*öppna))
      throw Vägran{"no month " + öppna_ + " is saved in " + p.arkiv.arkiv().fil().string()};
    for (const auto& [m, timmar] : uttag) p.arkiv.arkiv().sättKompUttag(m, timmar);
    if (öppna) p.arkiv.öppnaMånad(*öppna);
    return 0;
  });
}

int Arkivval::efterÅtgärder(Program& p, std::FILE* ut) const {
  return iArkivet([&] {
    if (!spara_.empty()) {
      if (std::string varför = p.arkiv.utanUträkning(); !varför.empty()) throw Vägran{std::move(varför)};
      p.arkiv.sparaMånad(*läsMånad(spara_));
    }
    if (år_.empty()) return -1;
    const auto tabell = p.arkiv.årstabell(läsMånad(år_ + "-01")->år);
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
