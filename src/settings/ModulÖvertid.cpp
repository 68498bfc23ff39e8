/*
 * Keeps the six overtime rates as 4-byte numbers in the 24-byte Overtid.lvi record, in the order
 * övertidsfält gives. Reading and saving both show the record again afterwards.
 */
#include "settings/ModulÖvertid.h"

#include <array>

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "settings/Inställningsfil.h"

namespace lönvimra {

namespace {
constexpr const char* Filnamn = "Overtid.lvi";
}  // namespace

std::array<float ÖvertidPost::*, 6> övertidsfält() {
  return {&ÖvertidPost::ÖvMån,      &ÖvertidPost::ÖvMånProd, &ÖvertidPost::ÖvFria,
          &ÖvertidPost::ÖvFriaProd, &ÖvertidPost::ÖvSön,     &ÖvertidPost::ÖvSönProd};
}

std::vector<std::uint8_t> kodaÖvertid(const ÖvertidPost& post) {
  std::vector<std::uint8_t> b(ÖvertidPostlängd, 0);
  auto f = övertidsfält();
  // Rate i goes to offset 4i (0 up to 20); six rates of 4 bytes fill all 24 bytes with no filler.
  for (std::size_t i = 0; i < f.size(); ++i) skrivSingel(&b[4 * i], post.*f[i]);
  return b;
}

ÖvertidPost avkodaÖvertid(const std::vector<std::uint8_t>& b) {
  ÖvertidPost post;
  auto f = övertidsfält();
  for (std::size_t i = 0; i < f.size(); ++i) post.*f[i] = läsSingel(&b[4 * i]);
  return post;
}

void ModulÖvertid::LäsÖvertid() {
  post = avkodaÖvertid(läsPost(mapp_ / Filnamn, 0, ÖvertidPostlängd));
  VisaÖvertid();
}

void ModulÖvertid::SparaÖvertid() {
  // Shown after saving, so every window that uses the rates shows the saved values.
  sparaInställningar(mapp_, Filnamn, kodaÖvertid(post));
  VisaÖvertid();
}

}  // namespace lönvimra
