#include "cli/Skript.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "cli/Synligtext.h"
#include "common/tal.h"
#include "common/text.h"
#include "startup/Program.h"
#include "ui/main/frmLön4.h"

namespace lönvimra {

namespace {

bool läsHeltal(std::string_view text, long long& värde) {
  if (text.empty()) return false;
  const char* b = text.data();
  const char* e = b + text.size();
  if (*b == '+') ++b;
  auto [slut, fel] = std::from_chars(b, e, värde);
  if (slut != e) return false;
  if (fel == std::errc::result_out_of_range) {
    värde = text.front() == '-' ? LLONG_MIN : LLONG_MAX;  // held to its limits later anyway
    return true;
  }
  return fel == std::errc();
}

bool harUndermeny(const Formulär& f, const Kontroll& k) {
  for (const auto& annan : f.kontroller())
    if (annan->dekl().behållare == k.namn() && (annan->slag() == Slag::Meny || annan->slag() == Slag::Menyavdelare))
      return true;
  return false;
}

}  // namespace

void utförÅtgärd(Program& p, std::string_view åtgärd) {
  std::string_view vänster = åtgärd, värde;
  bool harVärde = false;
  if (auto lika = åtgärd.find('='); lika != std::string_view::npos) {
    vänster = åtgärd.substr(0, lika);
    värde = åtgärd.substr(lika + 1);
    harVärde = true;
  }
  Formulär* f = &p.frmLön4;
  std::string_view kontrollnamn = vänster;
  if (auto punkt = vänster.find('.'); punkt != std::string_view::npos) {
    f = p.formulär(vänster.substr(0, punkt));
    if (!f) throw Skriptfel("no window named " + std::string(vänster.substr(0, punkt)));
    kontrollnamn = vänster.substr(punkt + 1);
  }
  Kontroll* k = f->hitta(kontrollnamn);
  if (!k) throw Skriptfel(f->namn() + " has no control " + std::string(kontrollnamn));
  if (!f->synlig()) throw Skriptfel(f->namn() + " is not shown");

  const std::string fel = std::string(åtgärd) + ": " + k->fulltNamn() + " cannot take ";
  auto vägra = [&](const std::string& vad) { throw Skriptfel(fel + vad); };
  long long tal = 0;
  switch (k->slag()) {
    case Slag::Textruta:
      if (!harVärde) vägra("a press");
      break;
    case Slag::Kryssruta:
      if (!harVärde || (värde != "0" && värde != "1")) vägra(harVärde ? "the value " + std::string(värde) : "a press");
      break;
    case Slag::Alternativ:
      if (!harVärde || värde != "1") vägra(harVärde ? "the value " + std::string(värde) : "a press");
      break;
    case Slag::Kombiruta:
      if (!harVärde || !läsHeltal(värde, tal) || tal < 0 || tal >= static_cast<long long>(k->poster().size()))
        vägra(harVärde ? "the value " + std::string(värde) : "a press");
      break;
    case Slag::Snurra:
    case Slag::Flikar:
      if (!harVärde || !läsHeltal(värde, tal)) vägra(harVärde ? "the value " + std::string(värde) : "a press");
      break;
    case Slag::Knapp:
    case Slag::Meny:
      if (harVärde) vägra("a value");
      break;
    default: vägra(harVärde ? "a value" : "a press");
  }

  // A click into the window makes it the active one before anything else.
  p.aktivera(*f);
  switch (k->slag()) {
    case Slag::Textruta: {
      std::string text(värde);
      if (k->dekl().maxLängd > 0) text = förstaTecken(text, static_cast<std::size_t>(k->dekl().maxLängd));
      // One action is one whole edit, typed and finished.
      k->skriv(std::move(text));
      if (!p.avslutat()) k->redigeringKlar();
      break;
    }
    case Slag::Kryssruta: k->sättVärde(värde == "1" ? 1 : 0); break;
    case Slag::Alternativ: k->sättVärde(1); break;
    case Slag::Kombiruta: k->sättListIndex(static_cast<int>(tal)); break;
    case Slag::Snurra:
    case Slag::Flikar: k->sättVärde(static_cast<int>(std::clamp<long long>(tal, INT_MIN, INT_MAX))); break;
    case Slag::Knapp:
    case Slag::Meny:
      // An item that only opens a submenu has no action of its own.
      if (!harUndermeny(*f, *k)) f->klick(*k);
      break;
    default: break;
  }
}

void skrivTillstånd(std::FILE* ut, Formulär& f, bool medPrefix) {
  const std::string prefix = medPrefix ? f.namn() + "." : "";
  if (medPrefix) {
    std::fprintf(ut, "%sCaption=%s\n", prefix.c_str(), synlig(f.titel()).c_str());
    std::fprintf(ut, "%sVisible=%d\n", prefix.c_str(), f.synlig() ? 1 : 0);
  }
  for (const auto& kp : f.kontroller()) {
    const Kontroll& k = *kp;
    const std::string namn = prefix + k.fulltNamn();
    switch (k.slag()) {
      case Slag::Etikett:
      case Slag::Textruta: std::fprintf(ut, "%s=%s\n", namn.c_str(), synlig(k.text()).c_str()); break;
      case Slag::Kombiruta:
        std::fprintf(ut, "%s=%s\n", namn.c_str(), synlig(k.text()).c_str());
        for (std::size_t i = 0; i < k.poster().size(); ++i)
          std::fprintf(ut, "%s(%zu)=%s;%d\n", namn.c_str(), i, synlig(k.poster()[i].text).c_str(),
                       static_cast<int>(k.poster()[i].data));
        break;
      case Slag::Kryssruta:
        std::fprintf(ut, "%s=%d\n", namn.c_str(), k.värde());
        if (k.dekl().textVidKörning) std::fprintf(ut, "%s.Caption=%s\n", namn.c_str(), synlig(k.text()).c_str());
        break;
      case Slag::Alternativ:
      case Slag::Snurra: std::fprintf(ut, "%s=%d\n", namn.c_str(), k.värde()); break;
      case Slag::Linje:
        std::fprintf(ut, "%s=%d,%d,%d,%d,%s\n", namn.c_str(), heltalInomGränser(k.x1()), heltalInomGränser(k.y1()),
                     heltalInomGränser(k.x2()), heltalInomGränser(k.y2()), k.synlig() ? "visible" : "hidden");
        break;
      default: break;
    }
  }
}

}  // namespace lönvimra
