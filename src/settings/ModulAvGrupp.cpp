#include "settings/ModulAvGrupp.h"

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "common/text.h"
#include "settings/Inställningsfil.h"
#include "startup/Program.h"
#include "ui/editors/frmÄndraNivå.h"
#include "ui/main/frmLön4.h"

namespace lönvimra {

namespace {
constexpr const char* Filnamn = "Avgrupp.lvi";
constexpr std::size_t Lönestart = AvNivåer * AvTextbredd;  // 160
}  // namespace

std::vector<std::uint8_t> kodaAvGrupp(const AvGruppPost& post) {
  std::vector<std::uint8_t> b(AvPostlängd, 0);
  for (std::size_t n = 1; n <= AvNivåer; ++n) skrivTextfält(&b[AvTextbredd * (n - 1)], AvTextbredd, post.Befattning[n]);
  for (std::size_t j = 0; j < AvNivåer; ++j) skrivSingel(&b[Lönestart + 4 * j], post.Lön[j]);
  return b;
}

AvGruppPost avkodaAvGrupp(const std::vector<std::uint8_t>& b) {
  AvGruppPost post;
  for (std::size_t n = 1; n <= AvNivåer; ++n) post.Befattning[n] = läsFält(&b[AvTextbredd * (n - 1)], AvTextbredd);
  for (std::size_t j = 0; j < AvNivåer; ++j) post.Lön[j] = läsSingel(&b[Lönestart + 4 * j]);
  return post;
}

void ModulAvGrupp::LäsAvGrupp() {
  // One read of the whole file; each record is taken from its own offset.
  auto fil = läsPost(p_.fil(Filnamn), 0, 3 * AvPostlängd);
  for (std::size_t r = 1; r <= 3; ++r) {
    auto start = fil.begin() + static_cast<std::ptrdiff_t>((r - 1) * AvPostlängd);
    AvLöner[r] = avkodaAvGrupp(std::vector<std::uint8_t>(start, start + AvDatalängd));
  }
}

void ModulAvGrupp::SparaAvGrupp() {
  std::vector<std::uint8_t> fil;
  fil.reserve(3 * AvPostlängd);
  for (std::size_t r = 1; r <= 3; ++r) {
    auto post = kodaAvGrupp(AvLöner[r]);
    fil.insert(fil.end(), post.begin(), post.end());
  }
  sparaInställningar(p_, Filnamn, fil);
}

void ModulAvGrupp::FyllAvGruppLista() {
  if (ValdPlats < 1 || ValdPlats > 3) return;
  const auto& post = AvLöner[ValdPlats];
  auto& cbo = *p_.frmLön4.cboAV;
  cbo.rensa();
  cbo.sättText("Välj AV-grupp");
  for (std::size_t n = 1; n <= AvNivåer; ++n) {
    cbo.läggTill(trimma(post.Befattning[n]));
    cbo.sättPostdata(static_cast<int>(n - 1), heltalJämnt(post.Lön[n - 1]));
  }
}

void ModulAvGrupp::VisaAvGrupp() {
  if (RedigeradPlats < 1 || RedigeradPlats > 3) return;
  const auto& post = AvLöner[RedigeradPlats];
  auto& f = p_.frmÄndraNivå;
  for (std::size_t n = 1; n <= AvNivåer; ++n) f.txtBefa[static_cast<int>(n)].sättText(trimma(post.Befattning[n]));
  for (std::size_t j = 0; j < AvNivåer; ++j) f.txtLön[static_cast<int>(j)].sättText(allmäntFormat(post.Lön[j]));
}

bool ModulAvGrupp::HämtaAvGrupp() {
  if (RedigeradPlats < 1 || RedigeradPlats > 3) return false;
  auto& post = AvLöner[RedigeradPlats];
  auto& f = p_.frmÄndraNivå;
  for (std::size_t n = 1; n <= AvNivåer; ++n)
    post.Befattning[n] = fastBredd(f.txtBefa[static_cast<int>(n)].text(), AvTextbredd);
  // A salary that cannot be converted keeps its old value; the editor has
  // already refused any such text, so this is only a safeguard.
  for (std::size_t j = 0; j < AvNivåer; ++j)
    if (auto v = tillSingel(f.txtLön[static_cast<int>(j)].text())) post.Lön[j] = *v;
  // The job-level take-over has always gone on past a failed write without
  // a word: the table keeps what was typed for this run, the file what it
  // held, and the editor still refreshes the list.
  try {
    SparaAvGrupp();
  } catch (const Programslut&) {
  }
  return true;
}

}  // namespace lönvimra
