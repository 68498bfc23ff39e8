// Overtid.lvi: six singles.
#include "inställningsfil.h"

using namespace lönvimra;
using namespace lönvimra::fuzz;

namespace {

// Each entry gives offset, kind and byte width. The six singles fill all 24 bytes, so no filler
// byte has to be saved as zero.
const Filformat<ÖvertidPost> Format{
    "Overtid.lvi",
    24,
    {{0, Typ::Singel, 4},
     {4, Typ::Singel, 4},
     {8, Typ::Singel, 4},
     {12, Typ::Singel, 4},
     {16, Typ::Singel, 4},
     {20, Typ::Singel, 4}},
    kodaÖvertid,
    avkodaÖvertid,
    [](const ÖvertidPost& p) {
      // The values are listed in the same order as the fields above, because kollaSparadeBytes
      // pairs them by index to find each one's offset.
      return std::vector<Värde>{Värde::Singel(p.ÖvMån),      Värde::Singel(p.ÖvMånProd), Värde::Singel(p.ÖvFria),
                                Värde::Singel(p.ÖvFriaProd), Värde::Singel(p.ÖvSön),     Värde::Singel(p.ÖvSönProd)};
    },
    [](const Program& p) { return p.övertid.post; },
    [](Program& p) { p.övertid.SparaÖvertid(); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Every failed check aborts inside prövaFil, which otherwise returns 0.
  return prövaFil(Format, data, size);
}
