// Result.lvi: the amount, then a 16-character name shown in full width.
#include "inställningsfil.h"

using namespace lönvimra;
using namespace lönvimra::fuzz;

namespace {

// The name takes bytes 4 to 19, one byte per character, so the 20 bytes hold no filler. Zero bytes
// in the name are saved back as blanks.
const Filformat<ResultatPost> Format{
    "Result.lvi",
    20,
    {{0, Typ::Singel, 4}, {4, Typ::Text, 16}},
    kodaResultat,
    avkodaResultat,
    [](const ResultatPost& post) {
      // Width 16 makes the reread check expect the name padded to its full width by fastBredd.
      return std::vector<Värde>{Värde::Singel(post.ResultatBelopp), Värde::Text(post.ResultatNamn, 16)};
    },
    [](const Program& p) { return p.resultat.post; },
    [](Program& p) { p.resultat.SparaResultat(); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return prövaFil(Format, data, size);
}
