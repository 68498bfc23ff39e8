#include "settings/ModulÖvertid.h"

#include <array>

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "settings/Inställningsfil.h"
#include "startup/Program.h"
#include "ui/main/frmLön4.h"

namespace lönvimra {

namespace {
constexpr const char* Filnamn = "Overtid.lvi";

// The rates in file order, each with its box on the main window's rate tab.
std::array<float ÖvertidPost::*, 6> fält() {
  return {&ÖvertidPost::ÖvMån,      &ÖvertidPost::ÖvMånProd, &ÖvertidPost::ÖvFria,
          &ÖvertidPost::ÖvFriaProd, &ÖvertidPost::ÖvSön,     &ÖvertidPost::ÖvSönProd};
}
}  // namespace

std::vector<std::uint8_t> kodaÖvertid(const ÖvertidPost& post) {
  std::vector<std::uint8_t> b(ÖvertidPostlängd, 0);
  auto f = fält();
  for (std::size_t i = 0; i < f.size(); ++i) skrivSingel(&b[4 * i], post.*f[i]);
  return b;
}

ÖvertidPost avkodaÖvertid(const std::vector<std::uint8_t>& b) {
  ÖvertidPost post;
  auto f = fält();
  for (std::size_t i = 0; i < f.size(); ++i) post.*f[i] = läsSingel(&b[4 * i]);
  return post;
}

void ModulÖvertid::LäsÖvertid() {
  post = avkodaÖvertid(läsPost(p_.fil(Filnamn), 0, ÖvertidPostlängd));
  VisaÖvertid();
}

void ModulÖvertid::SparaÖvertid() {
  sparaInställningar(p_, Filnamn, kodaÖvertid(post));
  VisaÖvertid();
}

void ModulÖvertid::HämtaÖvertid() {
  auto f = fält();
  const auto& r = p_.frmLön4.satsrutor;
  for (std::size_t i = 0; i < f.size(); ++i) post.*f[i] = omvandlaKontrollerad((*r[i])->text());
  SparaÖvertid();
}

void ModulÖvertid::VisaÖvertid() {
  auto f = fält();
  const auto& r = p_.frmLön4.satsrutor;
  for (std::size_t i = 0; i < f.size(); ++i) (*r[i])->sättText(allmäntFormat(post.*f[i]));
}

}  // namespace lönvimra
