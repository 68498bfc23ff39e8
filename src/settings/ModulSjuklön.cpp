/*
 * Stores the sick-pay rules as the 16-byte Sjuk.lvi record: four one-byte check-box states at
 * 0..3, then three 4-byte numbers from offset 4. The member-pointer tables fix the file order for
 * encoding and decoding alike, so a new field means changing a table and the record length
 * together.
 */
#include "settings/ModulSjuklön.h"

#include <array>

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "settings/Inställningsfil.h"

namespace lönvimra {

namespace {
constexpr const char* Filnamn = "Sjuk.lvi";
}  // namespace

std::array<std::uint8_t SjukPost::*, 4> sjukflaggor() {
  return {&SjukPost::SjukMedAv, &SjukPost::SjukMedAtt, &SjukPost::SjukMedResultat, &SjukPost::SjukMedÖvertid};
}

std::array<float SjukPost::*, 3> sjuktal() {
  return {&SjukPost::ProcentSjuklön, &SjukPost::ProcentVårdBarn, &SjukPost::TimmarHeldag};
}

std::vector<std::uint8_t> kodaSjuk(const SjukPost& post) {
  std::vector<std::uint8_t> b(SjukPostlängd, 0);
  auto f = sjukflaggor();
  for (std::size_t i = 0; i < f.size(); ++i) b[i] = post.*f[i];
  auto t = sjuktal();
  // Number i goes to 4 + 4i, that is 4, 8 and 12, ending at byte 16, the record length.
  for (std::size_t i = 0; i < t.size(); ++i) skrivSingel(&b[4 + 4 * i], post.*t[i]);
  return b;
}

SjukPost avkodaSjuk(const std::vector<std::uint8_t>& b) {
  SjukPost post;
  auto f = sjukflaggor();
  // Each flag byte is copied as it stands, so 2 (greyed) survives a round trip and no range is
  // checked.
  for (std::size_t i = 0; i < f.size(); ++i) post.*f[i] = b[i];
  auto t = sjuktal();
  for (std::size_t i = 0; i < t.size(); ++i) post.*t[i] = läsSingel(&b[4 + 4 * i]);
  return post;
}

void ModulSjuklön::LäsSjuk() {
  post = avkodaSjuk(läsPost(mapp_ / Filnamn, 0, SjukPostlängd));
  VisaSjuk();
}

void ModulSjuklön::SparaSjuk() {
  sparaInställningar(mapp_, Filnamn, kodaSjuk(post));
  // The windows are shown again after the save, so they reflect the values just written.
  VisaSjuk();
}

}  // namespace lönvimra
