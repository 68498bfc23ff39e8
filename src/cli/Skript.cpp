/*
 * Prints a window's state dump. skrivTillstånd walks the controls in order and asks visning for
 * the printer that fits each control's kind, so each line is NAME=VALUE. The name carries the
 * window's prefix when one is asked for. Kinds with no value of their own fall to visaInget and
 * print nothing.
 */
#include "cli/Skript.h"

#include <string>

#include "cli/Synligtext.h"
#include "common/tal.h"
#include "ui/formulär.h"

namespace lönvimra {

namespace {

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
  // After the shown text comes one line per list entry with its index, text and data, e.g.
  // NAME(0)=text;3.
  for (std::size_t i = 0; i < k.poster().size(); ++i)
    std::fprintf(ut, "%s(%zu)=%s;%d\n", namn.c_str(), i, synlig(k.poster()[i].text).c_str(),
                 static_cast<int>(k.poster()[i].data));
}

void visaKryss(std::FILE* ut, const std::string& namn, const Kontroll& k) {
  visaVärde(ut, namn, k);
  // The caption is printed only for boxes whose declaration sets textVidKörning.
  if (k.dekl().textVidKörning) std::fprintf(ut, "%s.Caption=%s\n", namn.c_str(), synlig(k.text()).c_str());
}

void visaLinje(std::FILE* ut, const std::string& namn, const Kontroll& k) {
  // Each end point passes through heltalInomGränser before it is printed as an int, and visibility
  // follows as a word.
  std::fprintf(ut, "%s=%d,%d,%d,%d,%s\n", namn.c_str(), heltalInomGränser(k.x1()), heltalInomGränser(k.y1()),
               heltalInomGränser(k.x2()), heltalInomGränser(k.y2()), k.synlig() ? "visible" : "hidden");
}

using Visning = void (*)(std::FILE*, const std::string& namn, const Kontroll&);

// The one place where the state dump tells the kinds apart.
Visning visning(Slag s) {
  switch (s) {
    case Slag::Etikett:
    case Slag::Textruta: return visaText;
    case Slag::Kombiruta: return visaLista;
    case Slag::Kryssruta: return visaKryss;
    case Slag::Alternativ:
    case Slag::Snurra: return visaVärde;
    case Slag::Linje: return visaLinje;
    case Slag::Flikar:
    case Slag::Knapp:
    case Slag::Meny:
    case Slag::Ram:
    case Slag::Menyavdelare: break;
  }
  return visaInget;
}

}  // namespace

void skrivTillstånd(std::FILE* ut, Formulär& f, bool medPrefix) {
  const std::string prefix = medPrefix ? f.namn() + "." : "";
  if (medPrefix) {
    std::fprintf(ut, "%sCaption=%s\n", prefix.c_str(), synlig(f.titel()).c_str());
    std::fprintf(ut, "%sVisible=%d\n", prefix.c_str(), f.synlig() ? 1 : 0);
  }
  for (const auto& kp : f.kontroller()) {
    const Kontroll& k = *kp;
    visning(k.slag())(ut, prefix + k.fulltNamn(), k);
  }
}

}  // namespace lönvimra
