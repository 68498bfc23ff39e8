// Sjuk.lvi: four check-box bytes (any value a damaged file holds is kept),
// then three singles.
#include "inställningsfil.h"

using namespace lönvimra;
using namespace lönvimra::fuzz;

namespace {

// Four one-byte boxes at offsets 0 to 3, then singles at 4, 8 and 12, fill all 16 bytes. A byte
// field must be saved unchanged, so a damaged value such as 7 must survive the round trip.
const Filformat<SjukPost> Format{
    "Sjuk.lvi",
    16,
    {{0, Typ::Byte, 1},
     {1, Typ::Byte, 1},
     {2, Typ::Byte, 1},
     {3, Typ::Byte, 1},
     {4, Typ::Singel, 4},
     {8, Typ::Singel, 4},
     {12, Typ::Singel, 4}},
    kodaSjuk,
    avkodaSjuk,
    [](const SjukPost& p) {
      // This follows the order of the field list. Värde::Byte keeps the box byte in bitar, where
      // it is compared directly with the saved byte.
      return std::vector<Värde>{Värde::Byte(p.SjukMedAv),        Värde::Byte(p.SjukMedAtt),
                                Värde::Byte(p.SjukMedResultat),  Värde::Byte(p.SjukMedÖvertid),
                                Värde::Singel(p.ProcentSjuklön), Värde::Singel(p.ProcentVårdBarn),
                                Värde::Singel(p.TimmarHeldag)};
    },
    [](const Program& p) { return p.sjuk.post; },
    [](Program& p) { p.sjuk.SparaSjuk(); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The same shared check runs for each settings file, and only this Format differs.
  return prövaFil(Format, data, size);
}
