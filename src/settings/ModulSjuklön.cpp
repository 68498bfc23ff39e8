#include "settings/ModulSjuklön.h"

#include <array>

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "settings/Inställningsfil.h"
#include "startup/Program.h"
#include "ui/editors/frmSjuk.h"

namespace lönvimra {

namespace {
constexpr const char* Filnamn = "Sjuk.lvi";

std::array<std::uint8_t SjukPost::*, 4> flaggor() {
  return {&SjukPost::SjukMedAv, &SjukPost::SjukMedAtt, &SjukPost::SjukMedResultat, &SjukPost::SjukMedÖvertid};
}
std::array<const Ruta*, 4> kryssrutor(const FrmSjuk& f) { return {&f.chkAV, &f.chkATT, &f.chkResult, &f.chkÖvertid}; }

std::array<float SjukPost::*, 3> tal() {
  return {&SjukPost::ProcentSjuklön, &SjukPost::ProcentVårdBarn, &SjukPost::TimmarHeldag};
}
std::array<const Ruta*, 3> rutor(const FrmSjuk& f) {
  return {&f.txtProcentSjuklön, &f.txtProcentVårdBarn, &f.txtTimmarHeldag};
}
}  // namespace

std::vector<std::uint8_t> kodaSjuk(const SjukPost& post) {
  std::vector<std::uint8_t> b(SjukPostlängd, 0);
  auto f = flaggor();
  for (std::size_t i = 0; i < f.size(); ++i) b[i] = post.*f[i];
  auto t = tal();
  for (std::size_t i = 0; i < t.size(); ++i) skrivSingel(&b[4 + 4 * i], post.*t[i]);
  return b;
}

SjukPost avkodaSjuk(const std::vector<std::uint8_t>& b) {
  SjukPost post;
  auto f = flaggor();
  for (std::size_t i = 0; i < f.size(); ++i) post.*f[i] = b[i];
  auto t = tal();
  for (std::size_t i = 0; i < t.size(); ++i) post.*t[i] = läsSingel(&b[4 + 4 * i]);
  return post;
}

void ModulSjuklön::LäsSjuk() {
  post = avkodaSjuk(läsPost(p_.fil(Filnamn), 0, SjukPostlängd));
  VisaSjuk();
}

void ModulSjuklön::SparaSjuk() {
  sparaInställningar(p_, Filnamn, kodaSjuk(post));
  VisaSjuk();
}

void ModulSjuklön::HämtaSjuk() {
  const auto kryss = kryssrutor(p_.frmSjuk);
  auto fl = flaggor();
  for (std::size_t i = 0; i < fl.size(); ++i) post.*fl[i] = static_cast<std::uint8_t>((*kryss[i])->värde());
  const auto text = rutor(p_.frmSjuk);
  auto t = tal();
  for (std::size_t i = 0; i < t.size(); ++i) post.*t[i] = omvandlaKontrollerad((*text[i])->text());
  SparaSjuk();
}

void ModulSjuklön::VisaSjuk() {
  const auto kryss = kryssrutor(p_.frmSjuk);
  auto fl = flaggor();
  // A damaged file may hold any byte; anything above the greyed state shows
  // as ticked rather than as a state the check box does not have.
  for (std::size_t i = 0; i < fl.size(); ++i) {
    int flagga = post.*fl[i];
    (*kryss[i])->sättVärde(flagga > 2 ? 1 : flagga);
  }
  const auto text = rutor(p_.frmSjuk);
  auto t = tal();
  for (std::size_t i = 0; i < t.size(); ++i) (*text[i])->sättText(allmäntFormat(post.*t[i]));
}

}  // namespace lönvimra
