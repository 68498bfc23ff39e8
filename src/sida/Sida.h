// A printed page kept as the printer was told it: every font, size,
// position and line in order. The same page is then drawn on a real printer
// or into a PDF, so that the two cannot drift apart.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/plattform.h"

namespace lönvimra {

struct Sidsteg {
  enum class Art { Storlek, Teckensnitt, X, Y, Rad };
  Art art;
  double tal = 0;    // points for Storlek, twips for X and Y
  std::string text;  // the font's name for Teckensnitt, the line for Rad
};

struct Sida {
  std::string namn;  // the document's, "Lön 2026-11"; empty when none was given
  std::vector<Sidsteg> steg;

  std::vector<std::string> rader() const {
    std::vector<std::string> r;
    for (const auto& s : steg)
      if (s.art == Sidsteg::Art::Rad) r.push_back(s.text);
    return r;
  }
};

// A printer that records its page; what ending the document does is left
// to the printer that derives from it.
class Sidskrivare : public Skrivare {
 public:
  void sättNamn(const std::string& namn) override { sida_.namn = namn; }
  void sättStorlek(double punkter) override { sida_.steg.push_back({Sidsteg::Art::Storlek, punkter, {}}); }
  void sättTeckensnitt(const std::string& namn) override { sida_.steg.push_back({Sidsteg::Art::Teckensnitt, 0, namn}); }
  void sättX(int twips) override { sida_.steg.push_back({Sidsteg::Art::X, static_cast<double>(twips), {}}); }
  void sättY(int twips) override { sida_.steg.push_back({Sidsteg::Art::Y, static_cast<double>(twips), {}}); }
  void skrivRad(const std::string& text) override { sida_.steg.push_back({Sidsteg::Art::Rad, 0, text}); }

 protected:
  // The page told so far; the next one starts empty.
  Sida taSidan() { return std::exchange(sida_, Sida{}); }

 private:
  Sida sida_;
};

}  // namespace lönvimra
