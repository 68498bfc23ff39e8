/*
 * Builds every module and window of the running program in one owned block, exposes each through a
 * reference, and links settings records to the windows that show them through callbacks. It also
 * keeps the order in which shown windows were active: aktivera moves a window to the front and
 * runs its activation handler only when the active window changes, fönsterBorta drops a window and
 * activates the most recent visible one left, and avsluta clears both and tells the platform once.
 */
#include "ui/programyta.h"

#include <algorithm>

#include "arkiv/Skatteår.h"
#include "calc/ModulRäkna.h"
#include "settings/ModulAvGrupp.h"
#include "settings/ModulFack.h"
#include "settings/ModulSjuklön.h"
#include "settings/ModulÖvertid.h"
#include "settings/Programtillstånd.h"
#include "settings/modulATT.h"
#include "settings/modulResultatlön.h"
#include "ui/editors/frmSjuk.h"
#include "ui/editors/frmSkatt.h"
#include "ui/editors/frmÄndraNivå.h"
#include "ui/editors/frmÄndraResultatlön.h"
#include "ui/editors/ÄndraATT.h"
#include "ui/editors/ÄndraFack.h"
#include "ui/main/ModulArkiv.h"
#include "ui/main/frmLön4.h"
#include "ui/main/frmOm.h"
#include "ui/statistics/frmStatistik.h"

namespace lönvimra {

struct Programyta::Delar {
  // Members are built in declaration order, so skatteår can use arkiv.arkiv() only because arkiv
  // is declared above it. räkna is default-built. The windows get p before its reference members
  // are bound, so their constructors must not use them.
  explicit Delar(Programyta& p)
      : fack(p.mapp()),
        att(p.mapp()),
        avGrupp(p.mapp()),
        resultat(p.mapp()),
        övertid(p.mapp()),
        sjuk(p.mapp()),
        arkiv(p),
        skatteår(arkiv.arkiv()),
        tillstånd(p.fil(Programtillstånd::Filnamn)),
        frmLön4(p),
        frmÄndraNivå(p),
        ÄndraATT(p),
        ÄndraFack(p),
        frmÄndraResultatlön(p),
        frmSjuk(p),
        frmSkatt(p),
        frmStatistik(p),
        frmOm(p) {}

  ModulFack fack;
  ModulATT att;
  ModulAvGrupp avGrupp;
  ModulResultatlön resultat;
  ModulÖvertid övertid;
  ModulSjuklön sjuk;
  ModulRäkna räkna;
  ModulArkiv arkiv;
  Skatteår skatteår;
  Programtillstånd tillstånd;
  FrmLön4 frmLön4;
  FrmÄndraNivå frmÄndraNivå;
  FormÄndraATT ÄndraATT;
  FormÄndraFack ÄndraFack;
  FrmÄndraResultatlön frmÄndraResultatlön;
  FrmSjuk frmSjuk;
  FrmSkatt frmSkatt;
  FrmStatistik frmStatistik;
  FrmOm frmOm;
};

// The reference members are bound from delar_ after it is made, which holds because they are
// declared after delar_.
Programyta::Programyta(Plattform& plattform, std::filesystem::path mapp)
    : plattform_(plattform),
      mapp_(std::move(mapp)),
      delar_(std::make_unique<Delar>(*this)),
      fack(delar_->fack),
      att(delar_->att),
      avGrupp(delar_->avGrupp),
      resultat(delar_->resultat),
      övertid(delar_->övertid),
      sjuk(delar_->sjuk),
      räkna(delar_->räkna),
      arkiv(delar_->arkiv),
      skatteår(delar_->skatteår),
      tillstånd(delar_->tillstånd),
      frmLön4(delar_->frmLön4),
      frmÄndraNivå(delar_->frmÄndraNivå),
      ÄndraATT(delar_->ÄndraATT),
      ÄndraFack(delar_->ÄndraFack),
      frmÄndraResultatlön(delar_->frmÄndraResultatlön),
      frmSjuk(delar_->frmSjuk),
      frmSkatt(delar_->frmSkatt),
      frmStatistik(delar_->frmStatistik),
      frmOm(delar_->frmOm) {
  // A settings record shows itself in the windows that edit and use it;
  // the record knows nothing of them.
  fack.visning = [this] { ÄndraFack.VisaFack(); };
  att.visning = [this] { ÄndraATT.VisaAtt(); };
  // The ATT record has two callbacks: its editor shows it, and the main window refills its list
  // from it.
  att.listning = [this] { frmLön4.FyllAttLista(); };
  avGrupp.visning = [this] { frmÄndraNivå.VisaAvGrupp(); };
  resultat.visning = [this] { frmÄndraResultatlön.VisaResultat(); };
  övertid.visning = [this] { frmLön4.VisaÖvertid(); };
  sjuk.visning = [this] { frmSjuk.VisaSjuk(); };
}

// Defined here, where Delar is complete, so the unique_ptr can destroy it.
Programyta::~Programyta() = default;

// A linear search in build order; the first name match wins, nullptr when none matches.
Formulär* Programyta::formulär(std::string_view namn) {
  for (auto* f : allaFormulär())
    if (f->namn() == namn) return f;
  return nullptr;
}

void Programyta::avsluta() {
  // Repeat calls do nothing, so the platform hears of the end only once.
  if (avslutat_) return;
  avslutat_ = true;
  aktivt_ = nullptr;
  ordning_.clear();
  plattform_.programmetAvslutas();
}

void Programyta::aktivera(Formulär& f) {
  // Removing before inserting keeps each window in the order at most once: with [B, A], activating
  // A gives [A, B].
  ordning_.erase(std::remove(ordning_.begin(), ordning_.end(), &f), ordning_.end());
  ordning_.insert(ordning_.begin(), &f);
  // The order is updated even when f was already active; only Form_Activate is skipped.
  if (aktivt_ == &f) return;
  aktivt_ = &f;
  f.Form_Activate();
}

void Programyta::fönsterBorta(Formulär& f) {
  ordning_.erase(std::remove(ordning_.begin(), ordning_.end(), &f), ordning_.end());
  if (aktivt_ != &f) return;
  // Cleared first so that aktivera below sees a change and runs the next window's activation;
  // windows in the order that are no longer visible are skipped, and if none is left no window is
  // active.
  aktivt_ = nullptr;
  for (auto* nästa : ordning_)
    if (nästa->synlig()) {
      aktivera(*nästa);
      return;
    }
}

void Programyta::meddelande(Ikon ikon, const std::string& titel, const std::string& text) {
  // Forwards to the platform's modal box, which returns only once it is answered.
  plattform_.meddelande(ikon, titel, text);
}

}  // namespace lönvimra
