#include "arkiv/Skatteår.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "common/postfil.h"

namespace lönvimra {

namespace {

constexpr std::string_view Förled = "Skattetabell-", Efterled = ".txt";

// The year a file of the earlier versions is named for; 0 for any other name.
int filensÅr(std::string_view namn) {
  if (namn.size() != Förled.size() + 4 + Efterled.size() || !namn.starts_with(Förled) || !namn.ends_with(Efterled))
    return 0;
  const std::string siffror(namn.substr(Förled.size(), 4));
  return siffror.find_first_not_of("0123456789") == std::string::npos ? std::stoi(siffror) : 0;
}

// Larger than any year of Skatteverket's tables in any of its forms.
constexpr std::size_t StörstaSkattefil = 64 * 1024 * 1024;

}  // namespace

std::filesystem::path Skatteår::filnamn(int år) {
  return std::string(Förled) + std::to_string(år) + std::string(Efterled);
}

int Skatteår::filnamnetsÅr(std::string_view namn) { return filensÅr(namn); }

// The earlier versions kept each imported year as a file in the settings
// folder. Each is moved into the archive on first use, one transaction a
// year, and removed only once its year is committed; a file that no longer
// reads, or whose year the archive holds already, is left where it is. Where
// the archive cannot be written, the year is read from its file instead.
// The files are held to the folder rules as the state file is: a file, or a
// link, that another user left in a shared folder would set the worker's
// tax, so it stays where it is and the year says why it has no tables.
void Skatteår::flyttaFiler() {
  if (flyttat_) return;
  flyttat_ = true;
  lämnadeFiler_ = false;
  const std::filesystem::path mapp = arkiv_.fil().parent_path();
  std::vector<int> filår;
  std::error_code fel;
  for (const auto& post : std::filesystem::directory_iterator(mapp.empty() ? "." : mapp, fel))
    if (int år = filensÅr(post.path().filename().string())) filår.push_back(år);
  if (filår.empty()) return;
  std::vector<int> kvar;
  try {
    kvar = arkiv_.skatteår();
  } catch (const Arkivfel&) {
    // Told when the archive itself is asked for.
  }
  std::sort(filår.begin(), filår.end());
  for (int år : filår) {
    if (std::find(kvar.begin(), kvar.end(), år) != kvar.end()) continue;
    const auto fil = mapp / filnamn(år);
    std::string text;
    if (const Systemfel e = läsEgenFil(fil, StörstaSkattefil, text)) {
      if (e == Systemfel(EPERM)) {
        varför_[år] = fil.filename().string() + " tillhör en annan användare och används inte.";
        lämnadeFiler_ = true;
      }
      continue;
    }
    std::unique_ptr<const Skattetabeller> tabeller;
    try {
      tabeller = std::make_unique<const Skattetabeller>(läsSkattetabeller(text, år));
    } catch (const Skattetabellfel&) {
      continue;
    }
    try {
      arkiv_.sparaSkatteår(*tabeller);
      std::filesystem::remove(fil, fel);
    } catch (const Arkivfel&) {
      iFiler_.insert(år);
    }
    lästa_[år] = std::move(tabeller);
  }
}

std::string Skatteår::läsFil(const std::filesystem::path& fil) {
  // Some forty times the largest form of a real year (the open data's JSON).
  constexpr std::size_t Högst = 16 << 20;
  // Opened without waiting, so that a FIFO cannot hold the program up.
  const int fd = ::open(fil.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  std::string innehåll;
  const Systemfel fel = fd < 0 ? Systemfel(errno) : läsVanligFil(fd, Högst, innehåll);
  if (fd >= 0) ::close(fd);
  switch (fel.nummer()) {
    case 0: return innehåll;
    case ENOENT: throw Skattetabellfel(0, "filen finns inte", "");
    case EACCES: throw Skattetabellfel(0, "du har inte behörighet att läsa filen", "");
    case EISDIR: throw Skattetabellfel(0, "det är en mapp, inte en fil", "");
    case ENODEV: throw Skattetabellfel(0, "det är ingen vanlig fil", "");
    case EFBIG: throw Skattetabellfel(0, "filen är större än 16 MB, långt större än ett års skattetabeller", "");
    default: throw Skattetabellfel(0, fel.text(), "");
  }
}

std::optional<int> Skatteår::åretINamnet(const std::filesystem::path& fil) {
  // The last four digits standing alone in the name: "tabeller-2027.csv",
  // not a part of "12027".
  const std::string namn = fil.filename().string();
  std::optional<int> år;
  auto siffra = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i + 4 <= namn.size(); ++i) {
    if ((i > 0 && siffra(namn[i - 1])) || (i + 4 < namn.size() && siffra(namn[i + 4]))) continue;
    if (std::all_of(namn.begin() + static_cast<std::ptrdiff_t>(i), namn.begin() + static_cast<std::ptrdiff_t>(i + 4),
                    siffra) &&
        namn[i] != '0')
      år = std::stoi(namn.substr(i, 4));
  }
  return år;
}

Skattetabeller Skatteår::läsImport(std::string_view innehåll, int år) {
  Skattetabeller t = läsSkattetabeller(innehåll, år);
  if (år == 2026) {
    std::vector<int> saknas;
    for (int tabell : standardtabeller2026().tabeller())
      if (!t.harTabell(tabell)) saknas.push_back(tabell);
    if (!saknas.empty())
      throw Skattetabellfel(0,
                            "filen saknar " + tabellnamn(saknas) +
                                ", som finns inbyggda för 2026. Importera hela årets fil, så att ingen tabell går "
                                "förlorad",
                            "");
  }
  return t;
}

std::vector<int> Skatteår::år() {
  flyttaFiler();
  std::vector<int> år = arkiv_.skatteår();
  år.insert(år.end(), iFiler_.begin(), iFiler_.end());
  std::sort(år.begin(), år.end());
  år.erase(std::unique(år.begin(), år.end()), år.end());
  return år;
}

const Skattetabeller* Skatteår::tabeller(int år) {
  flyttaFiler();
  auto it = lästa_.find(år);
  if (it == lästa_.end()) {
    std::unique_ptr<const Skattetabeller> lästa;
    try {
      // A year built in keeps every table it has, whatever was imported.
      if (auto t = arkiv_.läsSkatteår(år))
        lästa = std::make_unique<const Skattetabeller>(år == 2026 ? kompletterade(std::move(*t), standardtabeller2026())
                                                                  : std::move(*t));
    } catch (const Arkivfel& fel) {
      varför_[år] = fel.what();
    }
    it = lästa_.emplace(år, std::move(lästa)).first;
  }
  if (it->second) return it->second.get();
  if (år == 2026) return &standardtabeller2026();
  return nullptr;
}

std::string Skatteår::varförSaknas(int år) const {
  const auto lästa = lästa_.find(år);
  if (år == 2026 || (lästa != lästa_.end() && lästa->second)) return {};
  const auto v = varför_.find(år);
  return v == varför_.end() ? std::string() : v->second;
}

void Skatteår::glömSaknade() {
  std::erase_if(lästa_, [](const auto& år) { return !år.second; });
  varför_.clear();
  // Looked at again, so that the reason is told again, or the file, given
  // back to the worker meanwhile, is moved in.
  if (lämnadeFiler_) flyttat_ = false;
}

void Skatteår::ersätt(const Skattetabeller& tabeller) {
  flyttaFiler();
  arkiv_.sparaSkatteår(tabeller);
  lästa_[tabeller.år()] = std::make_unique<const Skattetabeller>(tabeller);
  varför_.erase(tabeller.år());
  std::error_code fel;
  if (iFiler_.erase(tabeller.år())) std::filesystem::remove(arkiv_.fil().parent_path() / filnamn(tabeller.år()), fel);
}

void Skatteår::taBort(int år) {
  flyttaFiler();
  std::error_code fel;
  if (iFiler_.erase(år))
    std::filesystem::remove(arkiv_.fil().parent_path() / filnamn(år), fel);
  else
    arkiv_.taBortSkatteår(år);
  lästa_.erase(år);
}

}  // namespace lönvimra
