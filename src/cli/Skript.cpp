#include "cli/Skript.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <functional>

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

// One scripted action on one control, as its kind takes it.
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

// What the state dump shows of each kind.
void visaInget(std::FILE*, const std::string&, const Kontroll&) {}

void visaText(std::FILE* ut, const std::string& namn, const Kontroll& k) {
  std::fprintf(ut, "%s=%s\n", namn.c_str(), synlig(k.text()).c_str());
}

void visaVärde(std::FILE* ut, const std::string& namn, const Kontroll& k) {
  std::fprintf(ut, "%s=%d\n", namn.c_str(), k.värde());
}

void visaLista(std::FILE* ut, const std::string& namn, const Kontroll& k) {
  visaText(ut, namn, k);
  for (std::size_t i = 0; i < k.poster().size(); ++i)
    std::fprintf(ut, "%s(%zu)=%s;%d\n", namn.c_str(), i, synlig(k.poster()[i].text).c_str(),
                 static_cast<int>(k.poster()[i].data));
}

void visaKryss(std::FILE* ut, const std::string& namn, const Kontroll& k) {
  visaVärde(ut, namn, k);
  if (k.dekl().textVidKörning) std::fprintf(ut, "%s.Caption=%s\n", namn.c_str(), synlig(k.text()).c_str());
}

void visaLinje(std::FILE* ut, const std::string& namn, const Kontroll& k) {
  std::fprintf(ut, "%s=%d,%d,%d,%d,%s\n", namn.c_str(), heltalInomGränser(k.x1()), heltalInomGränser(k.y1()),
               heltalInomGränser(k.x2()), heltalInomGränser(k.y2()), k.synlig() ? "visible" : "hidden");
}

struct Slagsbeteende {
  Steg (*förbered)(const Åtgärd&);
  void (*visa)(std::FILE*, const std::string& namn, const Kontroll&);
};

// The one place where the headless front-end tells the kinds apart.
Slagsbeteende beteende(Slag s) {
  switch (s) {
    case Slag::Etikett: return {vägraAllt, visaText};
    case Slag::Textruta: return {skrivIRuta, visaText};
    case Slag::Kombiruta: return {väljPost, visaLista};
    case Slag::Kryssruta: return {kryssa, visaKryss};
    case Slag::Alternativ: return {välj, visaVärde};
    case Slag::Snurra: return {sättTal, visaVärde};
    case Slag::Flikar: return {sättTal, visaInget};
    case Slag::Knapp:
    case Slag::Meny: return {tryck, visaInget};
    case Slag::Linje: return {vägraAllt, visaLinje};
    case Slag::Ram:
    case Slag::Menyavdelare: break;
  }
  return {vägraAllt, visaInget};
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
  const Steg steg = beteende(k->slag()).förbered(a);
  // A click into the window makes it the active one before anything else.
  p.aktivera(*f);
  steg();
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
    beteende(k.slag()).visa(ut, namn, k);
  }
}

}  // namespace lönvimra
