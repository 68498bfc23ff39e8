// One check for all six settings files, fed any bytes as the file:
//
//  - a save writes back every data byte it read, field by field at the
//    offsets the file format gives (written out here, not taken from the
//    readers, so a reader and writer that agree on a wrong offset still
//    fail); only zero bytes in a text become blanks, a non-finite single may
//    become 0, and the filler becomes zeros;
//  - reading what was saved gives the same record (texts as the fixed-width
//    assignment makes them, singles by bit pattern, since a file may hold any
//    of them), and saving that writes the same bytes again;
//  - the program itself, started in a folder holding those bytes as the
//    file, holds that record, saves those bytes, and a second start reads
//    them back to the same record; the same holds with the file behind a
//    symbolic link of the user's own.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/text.h"
#include "fuzzmiljö.h"
#include "settings/ModulAvGrupp.h"
#include "settings/ModulFack.h"
#include "settings/ModulSjuklön.h"
#include "settings/ModulÖvertid.h"
#include "settings/modulATT.h"
#include "settings/modulResultatlön.h"
#include "startup/Program.h"

namespace lönvimra::fuzz {

enum class Typ { Text, Singel, Byte };

struct Fält {
  std::size_t start;
  Typ slag;
  std::size_t bredd;  // characters of a text; 4 for a single, 1 for a byte
};

// One field of a record as the program holds it.
struct Värde {
  Typ slag;
  std::string text;
  std::uint32_t bitar = 0;
  std::size_t bredd = 0;

  static Värde Text(const std::string& t, std::size_t bredd) { return {Typ::Text, t, 0, bredd}; }
  static Värde Singel(float v) { return {Typ::Singel, {}, std::bit_cast<std::uint32_t>(v), 4}; }
  static Värde Byte(std::uint8_t b) { return {Typ::Byte, {}, b, 1}; }
  bool operator==(const Värde&) const = default;
};

template <class Post>
struct Filformat {
  const char* namn;
  std::size_t längd;       // bytes a save writes; a read sees this many, missing ones as zero
  std::vector<Fält> fält;  // in the order värden lists them
  std::vector<std::uint8_t> (*koda)(const Post&);
  Post (*avkoda)(const std::vector<std::uint8_t>&);
  std::vector<Värde> (*värden)(const Post&);
  Post (*iProgrammet)(const Program&);
  void (*spara)(Program&);
};

inline std::uint32_t läsBitar(const std::vector<std::uint8_t>& b, std::size_t i) {
  return std::uint32_t{b[i]} | std::uint32_t{b[i + 1]} << 8 | std::uint32_t{b[i + 2]} << 16 |
         std::uint32_t{b[i + 3]} << 24;
}

// The saved bytes `s` against the read bytes `l`, and the record `v` that
// was read against both.
inline void kollaSparadeBytes(const std::vector<Fält>& fält, const std::vector<Värde>& v,
                              const std::vector<std::uint8_t>& l, const std::vector<std::uint8_t>& s) {
  KRÄV(s.size() == l.size());
  std::vector<bool> data(s.size(), false);
  for (std::size_t i = 0; i < fält.size(); ++i) {
    const Fält& f = fält[i];
    KRÄV(f.start + (f.slag == Typ::Singel ? 4 : f.bredd) <= s.size());
    KRÄV(v[i].slag == f.slag);
    switch (f.slag) {
      case Typ::Text: {
        for (std::size_t k = f.start; k < f.start + f.bredd; ++k) {
          KRÄV(s[k] == (l[k] == 0 ? ' ' : l[k]));
          data[k] = true;
        }
        KRÄV(antalTecken(v[i].text) <= f.bredd);
        KRÄV(v[i].text.find('\0') == std::string::npos);
        std::string fältet(reinterpret_cast<const char*>(&s[f.start]), f.bredd);
        KRÄV(fastBredd(v[i].text, f.bredd) == frånCp1252(fältet));
        break;
      }
      case Typ::Singel: {
        std::uint32_t läst = läsBitar(l, f.start), sparat = läsBitar(s, f.start);
        bool ändlig = std::isfinite(std::bit_cast<float>(läst));
        KRÄV(sparat == läst || (!ändlig && sparat == 0));
        KRÄV(v[i].bitar == sparat);
        for (std::size_t k = 0; k < 4; ++k) data[f.start + k] = true;
        break;
      }
      case Typ::Byte:
        KRÄV(s[f.start] == l[f.start]);
        KRÄV(v[i].bitar == s[f.start]);
        data[f.start] = true;
        break;
    }
  }
  for (std::size_t k = 0; k < s.size(); ++k)
    if (!data[k]) KRÄV(s[k] == 0);
}

// A record read back from a save: every text now has its full width.
inline void kollaOmläst(const std::vector<Värde>& före, const std::vector<Värde>& efter) {
  KRÄV(före.size() == efter.size());
  for (std::size_t i = 0; i < före.size(); ++i) {
    KRÄV(efter[i].slag == före[i].slag);
    if (före[i].slag == Typ::Text) {
      KRÄV(efter[i].text == fastBredd(före[i].text, före[i].bredd));
      KRÄV(antalTecken(efter[i].text) == före[i].bredd);
    } else {
      KRÄV(efter[i].bitar == före[i].bitar);
    }
  }
}

template <class Post>
int prövaFil(const Filformat<Post>& fmt, const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> fil(data, data + size);
  std::vector<std::uint8_t> läst = fil;
  läst.resize(fmt.längd, 0);

  const Post r1 = fmt.avkoda(läst);
  const auto v1 = fmt.värden(r1);
  KRÄV(v1.size() == fmt.fält.size());
  const auto sparat = fmt.koda(r1);
  kollaSparadeBytes(fmt.fält, v1, läst, sparat);

  const Post r2 = fmt.avkoda(sparat);
  const auto v2 = fmt.värden(r2);
  kollaOmläst(v1, v2);
  KRÄV(fmt.koda(r2) == sparat);

  Tempmapp mapp;
  skrivFil(mapp / fmt.namn, fil);
  Tystplattform plattform;
  {
    Program p(plattform, mapp.sökväg());
    p.starta();
    KRÄV(fmt.värden(fmt.iProgrammet(p)) == v1);
    fmt.spara(p);
    KRÄV(läsFil(mapp / fmt.namn) == sparat);
  }
  {
    Program p(plattform, mapp.sökväg());
    p.starta();
    KRÄV(fmt.värden(fmt.iProgrammet(p)) == v2);
    fmt.spara(p);
    KRÄV(läsFil(mapp / fmt.namn) == sparat);
  }
  // The same bytes behind the user's own link: read through it, saved to
  // where it leads, and the link left a link.
  Tempmapp länkad;
  const auto mål = länkad.sökväg() / "mål";
  skrivFil(mål, fil);
  std::filesystem::create_symlink(mål, länkad / fmt.namn);
  {
    Program p(plattform, länkad.sökväg());
    p.starta();
    KRÄV(fmt.värden(fmt.iProgrammet(p)) == v1);
    fmt.spara(p);
    KRÄV(std::filesystem::is_symlink(länkad / fmt.namn));
    KRÄV(läsFil(mål) == sparat);
  }
  return 0;
}

}  // namespace lönvimra::fuzz
