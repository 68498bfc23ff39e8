// Att.lvi: fourteen texts of 12 characters, then fourteen singles.
#include "inställningsfil.h"

using namespace lönvimra;
using namespace lönvimra::fuzz;

namespace {

// Offsets in bytes: the texts fill 0 to 167 (14 × 12), so the singles start at 168, and the last
// one ends at 168 + 13 × 4 + 4 = 224, the size given below.
std::vector<Fält> layout() {
  std::vector<Fält> f;
  for (std::size_t i = 0; i < 14; ++i) f.push_back({12 * i, Typ::Text, 12});
  for (std::size_t i = 0; i < 14; ++i) f.push_back({168 + 4 * i, Typ::Singel, 4});
  return f;
}

const Filformat<AttPost> Format{
    "Att.lvi",
    224,
    layout(),
    kodaAtt,
    avkodaAtt,
    [](const AttPost& post) {
      // Texts first, then amounts, in the same order as the layout's fields.
      std::vector<Värde> v;
      for (const auto& t : post.AttText) v.push_back(Värde::Text(t, 12));
      for (float b : post.AttBelopp) v.push_back(Värde::Singel(b));
      return v;
    },
    [](const Program& p) { return p.att.post; },
    [](Program& p) { p.att.SparaAtt(); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return prövaFil(Format, data, size);
}
