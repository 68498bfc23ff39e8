/*
 * Helpers shared by every binding: twip and string conversion, support calls that send a binding's
 * work through the platform, and the factory choosing a binding by kind.
 */
#include "qt/Bindning.h"

#include "common/tal.h"
#include "qt/Fönster.h"
#include "qt/Qtplattform.h"
#include "startup/Program.h"
#include "ui/formulär.h"

namespace lönvimra {

// Example: 1500 twips give 100.0, which heltalInomGränser then turns into the int 100.
int px(double twips) { return heltalInomGränser(twips / 15.0); }

QString qs(const std::string& s) { return QString::fromStdString(s); }

void Bindningsstöd::användare(const std::function<void()>& steg) const {
  // Activation and step run inside one kör call, activation first, so the step works with this
  // form as the active one.
  plattform->kör([&] {
    form->program().aktivera(*form);
    steg();
  });
}

void Bindningsstöd::kör(const std::function<void()>& steg) const { plattform->kör(steg); }

void Bindningsstöd::visa(Kontroll& k) const { fönster->visa(k); }

std::unique_ptr<Bindning> bind(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) {
  switch (k.slag()) {
    case Slag::Ram: return bindRam(k, i);
    case Slag::Etikett: return bindEtikett(k, i);
    case Slag::Textruta: return bindTextruta(k, i, stöd);
    case Slag::Kombiruta: return bindKombiruta(k, i, stöd);
    case Slag::Kryssruta: return bindKryssruta(k, i, stöd);
    case Slag::Alternativ: return bindAlternativ(k, i, stöd);
    case Slag::Knapp: return bindKnapp(k, i, stöd);
    case Slag::Flikar: return bindFlikar(k, i, stöd);
    case Slag::Snurra: return bindSnurra(k, i, stöd);
    case Slag::Linje: return bindLinje(k, i);
    case Slag::Meny:
    case Slag::Menyavdelare: break;
  }
  // Menus and separators get no binding; Fönster builds them as actions and menus itself.
  return nullptr;
}

}  // namespace lönvimra
