#include "startup/Åtgärd.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <functional>
#include <string>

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

// One action on one control, as its kind takes it.
struct Åtgärd {
  Program& p;
  Formulär& f;
  Kontroll& k;
  bool harVärde;
  std::string_view värde;
  std::string fel;

  [[noreturn]] void vägra(const std::string& vad) const { throw Skriptfel(fel + vad); }
  [[noreturn]] void vägraVärde() const { vägra(harVärde ? "the value " + std::string(värde) : "a press"); }
};

using Steg = std::function<void()>;

// Each kind first checks the action, before anything changes (not even the
// active window), and then hands back what the action does.
Steg vägraAllt(const Åtgärd& a) { a.vägra(a.harVärde ? "a value" : "a press"); }

Steg skrivIRuta(const Åtgärd& a) {
  if (!a.harVärde) a.vägra("a press");
  return [&a] {
    std::string text(a.värde);
    if (a.k.dekl().maxLängd > 0) text = förstaTecken(text, static_cast<std::size_t>(a.k.dekl().maxLängd));
    // One action is one whole edit, typed and finished.
    a.k.skriv(std::move(text));
    if (!a.p.avslutat()) a.k.redigeringKlar();
  };
}

Steg kryssa(const Åtgärd& a) {
  if (!a.harVärde || (a.värde != "0" && a.värde != "1")) a.vägraVärde();
  return [&a] { a.k.sättVärde(a.värde == "1" ? 1 : 0); };
}

Steg välj(const Åtgärd& a) {
  if (!a.harVärde || a.värde != "1") a.vägraVärde();
  return [&a] { a.k.sättVärde(1); };
}

Steg väljPost(const Åtgärd& a) {
  long long tal = 0;
  if (!a.harVärde || !läsHeltal(a.värde, tal) || tal < 0 || tal >= static_cast<long long>(a.k.poster().size()))
    a.vägraVärde();
  return [&a, tal] { a.k.sättListIndex(static_cast<int>(tal)); };
}

Steg sättTal(const Åtgärd& a) {
  long long tal = 0;
  if (!a.harVärde || !läsHeltal(a.värde, tal)) a.vägraVärde();
  return [&a, tal] { a.k.sättVärde(static_cast<int>(std::clamp<long long>(tal, INT_MIN, INT_MAX))); };
}

Steg tryck(const Åtgärd& a) {
  if (a.harVärde) a.vägra("a value");
  // An item that only opens a submenu has no action of its own.
  return [&a] {
    if (!harUndermeny(a.f, a.k)) a.f.klick(a.k);
  };
}

// The one place where the actions tell the kinds apart.
Steg (*förberedelse(Slag s))(const Åtgärd&) {
  switch (s) {
    case Slag::Textruta: return skrivIRuta;
    case Slag::Kombiruta: return väljPost;
    case Slag::Kryssruta: return kryssa;
    case Slag::Alternativ: return välj;
    case Slag::Snurra:
    case Slag::Flikar: return sättTal;
    case Slag::Knapp:
    case Slag::Meny: return tryck;
    case Slag::Etikett:
    case Slag::Linje:
    case Slag::Ram:
    case Slag::Menyavdelare: break;
  }
  return vägraAllt;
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

  const Åtgärd a{p, *f, *k, harVärde, värde, std::string(åtgärd) + ": " + k->fulltNamn() + " cannot take "};
  const Steg steg = förberedelse(k->slag())(a);
  // A click into the window makes it the active one before anything else.
  p.aktivera(*f);
  steg();
}

}  // namespace lönvimra
