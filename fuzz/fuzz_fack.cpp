// Fack.lvi: union fee, VVK fee and the hour factor.
#include "inställningsfil.h"

using namespace lönvimra;
using namespace lönvimra::fuzz;

namespace {

// Three 4-byte singles at offsets 0, 4 and 8 make up the whole 12-byte file, listed below in that
// order: union percent, VVK fee, hour factor.
const Filformat<FackPost> Format{
    "Fack.lvi",
    12,
    {{0, Typ::Singel, 4}, {4, Typ::Singel, 4}, {8, Typ::Singel, 4}},
    kodaFack,
    avkodaFack,
    [](const FackPost& p) {
      return std::vector<Värde>{Värde::Singel(p.FackProcent), Värde::Singel(p.VVKAvgift), Värde::Singel(p.Timfaktor)};
    },
    [](const Program& p) { return p.fack.post; },
    [](Program& p) { p.fack.SparaFack(); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return prövaFil(Format, data, size);
}
