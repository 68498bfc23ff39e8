#include "startup/Program.h"

#include <algorithm>

#include "calc/ModulRäkna.h"
#include "settings/ModulAvGrupp.h"
#include "settings/ModulFack.h"
#include "settings/ModulSjuklön.h"
#include "settings/ModulÖvertid.h"
#include "settings/Programtillstånd.h"
#include "settings/modulATT.h"
#include "settings/modulResultatlön.h"
#include "ui/editors/frmSjuk.h"
#include "ui/editors/frmÄndraNivå.h"
#include "ui/editors/frmÄndraResultatlön.h"
#include "ui/editors/ÄndraATT.h"
#include "ui/editors/ÄndraFack.h"
#include "ui/main/ModulArkiv.h"
#include "ui/main/frmLön4.h"
#include "ui/main/frmOm.h"
#include "ui/statistics/frmStatistik.h"

namespace lönvimra {

struct Program::Delar {
  explicit Delar(Program& p)
      : fack(p),
        att(p),
        avGrupp(p),
        resultat(p),
        övertid(p),
        sjuk(p),
        räkna(),
        arkiv(p),
        tillstånd(p.fil(Programtillstånd::Filnamn)),
        frmLön4(p),
        frmÄndraNivå(p),
        ÄndraATT(p),
        ÄndraFack(p),
        frmÄndraResultatlön(p),
        frmSjuk(p),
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
  Programtillstånd tillstånd;
  FrmLön4 frmLön4;
  FrmÄndraNivå frmÄndraNivå;
  FormÄndraATT ÄndraATT;
  FormÄndraFack ÄndraFack;
  FrmÄndraResultatlön frmÄndraResultatlön;
  FrmSjuk frmSjuk;
  FrmStatistik frmStatistik;
  FrmOm frmOm;
};

Program::Program(Plattform& plattform, std::filesystem::path mapp)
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
      tillstånd(delar_->tillstånd),
      frmLön4(delar_->frmLön4),
      frmÄndraNivå(delar_->frmÄndraNivå),
      ÄndraATT(delar_->ÄndraATT),
      ÄndraFack(delar_->ÄndraFack),
      frmÄndraResultatlön(delar_->frmÄndraResultatlön),
      frmSjuk(delar_->frmSjuk),
      frmStatistik(delar_->frmStatistik),
      frmOm(delar_->frmOm) {}

Program::~Program() = default;

Formulär* Program::formulär(std::string_view namn) {
  for (auto* f : allaFormulär())
    if (f->namn() == namn) return f;
  return nullptr;
}

void Program::starta() {
  frmLön4.ladda();
  if (avslutat_) return;
  // What start-up chose is no month the worker typed.
  arkiv.räknaSomSparad();
  frmLön4.visa();
  // The fee editor that start-up opened for the missing hour factor stays
  // the window the worker types in; the main window opening beside it must
  // not take that over.
  if (ÄndraFack.synlig()) ÄndraFack.visa();
}

void Program::avsluta() {
  if (avslutat_) return;
  avslutat_ = true;
  aktivt_ = nullptr;
  ordning_.clear();
  plattform_.programmetAvslutas();
}

void Program::aktivera(Formulär& f) {
  ordning_.erase(std::remove(ordning_.begin(), ordning_.end(), &f), ordning_.end());
  ordning_.insert(ordning_.begin(), &f);
  if (aktivt_ == &f) return;
  aktivt_ = &f;
  f.Form_Activate();
}

void Program::fönsterBorta(Formulär& f) {
  ordning_.erase(std::remove(ordning_.begin(), ordning_.end(), &f), ordning_.end());
  if (aktivt_ != &f) return;
  aktivt_ = nullptr;
  for (auto* nästa : ordning_)
    if (nästa->synlig()) {
      aktivera(*nästa);
      return;
    }
}

void Program::meddelande(Ikon ikon, const std::string& titel, const std::string& text) {
  plattform_.meddelande(ikon, titel, text);
}

}  // namespace lönvimra
