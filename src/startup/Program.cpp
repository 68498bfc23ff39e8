#include "startup/Program.h"

#include <algorithm>

namespace lönvimra {

Program::Program(Plattform& plattform, std::filesystem::path mapp)
    : plattform_(plattform),
      mapp_(std::move(mapp)),
      fack(*this),
      att(*this),
      avGrupp(*this),
      resultat(*this),
      övertid(*this),
      sjuk(*this),
      räkna(*this),
      statistik(*this),
      arkiv(*this),
      frmLön4(*this),
      frmÄndraNivå(*this),
      ÄndraATT(*this),
      ÄndraFack(*this),
      frmÄndraResultatlön(*this),
      frmSjuk(*this),
      frmStatistik(*this),
      frmOm(*this) {}

Program::~Program() = default;

std::vector<Formulär*> Program::allaFormulär() {
  return {&frmLön4, &frmÄndraNivå, &ÄndraATT, &ÄndraFack, &frmÄndraResultatlön, &frmSjuk, &frmStatistik, &frmOm};
}

Formulär* Program::formulär(std::string_view namn) {
  for (auto* f : allaFormulär())
    if (f->namn() == namn) return f;
  return nullptr;
}

void Program::starta() {
  frmLön4.ladda();
  if (avslutat_) return;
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
