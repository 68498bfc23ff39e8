/*
 * Runs the life of a window built from its static declaration. The constructor makes one Kontroll
 * per declared control, indexes them by full name, checks every name the declaration refers to and
 * registers the window with the Programyta. ladda, visa, dölj and laddaUr move the window between
 * unloaded, loaded but hidden, and shown, and they tell the platform after each change. Handlers
 * registered by control name receive the click, change and edit-finished events the controls
 * raise. Ruta and Rutgrupp are the handles module code holds, and touching one loads its window.
 */
#include "ui/formulär.h"

#include <stdexcept>

#include "ui/programyta.h"

namespace lönvimra {

Formulär::Formulär(Programyta& program, const FormulärDekl& dekl) : program_(program), dekl_(dekl), titel_(dekl.titel) {
  kontroller_.reserve(dekl_.kontroller.size());
  for (const auto& d : dekl_.kontroller) {
    kontroller_.push_back(std::make_unique<Kontroll>(*this, d));
    // A duplicate full name, such as a second txtLön(3), stops construction with std::logic_error.
    if (!efterNamn_.emplace(d.fulltNamn(), kontroller_.back().get()).second)
      throw std::logic_error(dekl_.namn + " declares " + d.fulltNamn() + " twice");
  }
  prövaDeklarationen();
  // Registered only after every check has passed.
  program_.formulär_.push_back(this);
}

// Every name a declaration refers to is one of its own controls, so that the
// renderers and the headless front-end never meet a name they cannot place.
void Formulär::prövaDeklarationen() const {
  auto fullt = [this](const std::string& namn, std::string_view var) {
    if (!hitta(namn)) throw std::logic_error(dekl_.namn + " has no control " + namn + " (" + std::string(var) + ")");
  };
  for (const auto& d : dekl_.kontroller)
    if (!d.behållare.empty()) fullt(d.behållare, "container of " + d.fulltNamn());
  for (const auto& namn : dekl_.tabbordning) fullt(namn, "tab order");
  if (!dekl_.förstaFokus.empty()) fullt(dekl_.förstaFokus, "first focus");
}

void Formulär::kräv(std::string_view namn, std::string_view var) const {
  // Compares the plain name, so a group such as txtLön passes when any of its indexed members is
  // declared.
  for (const auto& k : kontroller_)
    if (k->namn() == namn) return;
  throw std::logic_error(dekl_.namn + " has no control " + std::string(namn) + " (" + std::string(var) + ")");
}

void Formulär::påKlick(std::string namn, Hanterare h) {
  kräv(namn, "click handler");
  // A second handler for the same name replaces the first.
  klickHanterare_[std::move(namn)] = std::move(h);
}

void Formulär::påÄndring(std::string namn, Hanterare h) {
  kräv(namn, "change handler");
  ändringHanterare_[std::move(namn)] = std::move(h);
}

void Formulär::påRedigeringKlar(std::string namn, Hanterare h) {
  kräv(namn, "edit-finished handler");
  klarHanterare_[std::move(namn)] = std::move(h);
}

Formulär::~Formulär() { std::erase(program_.formulär_, this); }

void Formulär::sättTitel(std::string titel) {
  if (titel == titel_) return;
  titel_ = std::move(titel);
  program_.plattform().formulärÄndrat(*this);
}

Kontroll* Formulär::hitta(std::string_view fulltNamn) const {
  auto it = efterNamn_.find(std::string(fulltNamn));
  return it == efterNamn_.end() ? nullptr : it->second;
}

Kontroll& Formulär::k(std::string_view namn, int index) {
  std::string nyckel(namn);
  // An index of 0 or more is appended, so k("txtLön", 3) looks up "txtLön(3)"; -1 means a single
  // control.
  if (index >= 0) nyckel += "(" + std::to_string(index) + ")";
  auto it = efterNamn_.find(nyckel);
  if (it == efterNamn_.end()) throw std::logic_error(dekl_.namn + " has no control " + nyckel);
  // The window loads only after the name is found, so a bad name throws without loading it.
  ladda();
  return *it->second;
}

void Formulär::ladda() {
  if (laddad_) return;
  // Marked loaded first: Form_Load may touch the window's own controls, and a
  // touch must not load it a second time.
  laddad_ = true;
  titel_ = dekl_.titel;
  // The reset happens here, not in laddaUr, so after a close the controls keep their last values
  // until the next loading.
  for (auto& k : kontroller_) k->återställ();
  // Every loading starts as the first did, with the focus in the declared
  // box, wherever the user left it before the window was closed.
  fokus_ = dekl_.förstaFokus.empty() ? nullptr : hitta(dekl_.förstaFokus);
  program_.plattform().formulärÄndrat(*this);
  Form_Load();
}

void Formulär::visa() {
  ladda();
  if (!laddad_) return;  // Form_Load may have closed it again
  if (!synlig_) {
    synlig_ = true;
    program_.plattform().formulärÄndrat(*this);
  } else {
    program_.plattform().formulärFramåt(*this);
  }
  program_.aktivera(*this);
}

void Formulär::dölj() {
  if (!synlig_) return;
  synlig_ = false;
  program_.plattform().formulärÄndrat(*this);
  program_.fönsterBorta(*this);
}

void Formulär::laddaUr() {
  if (!laddad_) return;
  laddad_ = false;
  synlig_ = false;
  fokus_ = nullptr;
  program_.plattform().formulärÄndrat(*this);
  program_.fönsterBorta(*this);
}

void Formulär::sättFokus(Kontroll& k) {
  fokus_ = &k;
  program_.plattform().fokusFlyttad(k);
}

bool Formulär::fokusPåSida(const Kontroll& flikar, int sida) const {
  return fokus_ && fokus_->dekl().behållare == flikar.namn() && fokus_->dekl().flik == sida;
}

Kontroll* Formulär::förstaPåSida(const Kontroll& flikar, int sida) const {
  for (const auto& namn : dekl_.tabbordning)
    if (auto* k = hitta(namn); k && k->synlig() && k->dekl().behållare == flikar.namn() && k->dekl().flik == sida)
      return k;
  return nullptr;
}

bool Formulär::stegaFlik(int steg) {
  Kontroll* flikar = nullptr;
  for (const auto& k : kontroller_) {
    if (k->slag() != Slag::Flikar) continue;
    if (!flikar) flikar = k.get();
    // A tab control that holds the focus, directly or through a control placed on one of its
    // pages, wins over the first one declared.
    if (fokus_ && (fokus_ == k.get() || fokus_->dekl().behållare == k->namn())) {
      flikar = k.get();
      break;
    }
  }
  if (!flikar) return false;
  const int antal = static_cast<int>(flikar->dekl().flikar.size());
  if (antal < 2) return false;
  // Wraps both ways: with three pages, page 0 and steg -1 give ((0 - 1) % 3 + 3) % 3 = 2.
  const int ny = ((flikar->värde() + steg) % antal + antal) % antal;
  // Read before sättVärde changes the page. sättVärde leaves the focus on the tab control, and the
  // lines below move it on when the new page has a visible control in the tab order.
  const bool påSidan = fokusPåSida(*flikar, flikar->värde());
  flikar->sättVärde(ny);
  if (påSidan)
    if (auto* första = förstaPåSida(*flikar, ny)) sättFokus(*första);
  return true;
}

void Formulär::klick(Kontroll& k) {
  auto it = klickHanterare_.find(k.namn());
  if (it != klickHanterare_.end()) it->second(k);
}

void Formulär::ändring(Kontroll& k) {
  auto it = ändringHanterare_.find(k.namn());
  if (it != ändringHanterare_.end()) it->second(k);
}

void Formulär::redigeringKlar(Kontroll& k) {
  auto it = klarHanterare_.find(k.namn());
  if (it != klarHanterare_.end()) it->second(k);
}

void Formulär::stängViaTitelrad() {
  if (laddad_) Form_QueryUnload();
}

bool Formulär::Escape() {
  // A hidden or unloaded window leaves the key to others.
  if (!synlig_) return false;
  stängViaTitelrad();
  return true;
}

Ruta::Ruta(Formulär& form, std::string_view namn)
    : form_(form), k_([&]() -> Kontroll& {
        auto* k = form.hitta(namn);
        // Runs while the derived window's members are built, after the base constructor has filled
        // the name index.
        if (!k) throw std::logic_error(form.namn() + " has no control " + std::string(namn) + " (lookup)");
        return *k;
      }()) {}

Kontroll& Ruta::operator*() const {
  form_.ladda();
  return k_;
}

Rutgrupp::Rutgrupp(Formulär& form, std::string_view namn) : form_(form), namn_(namn) { form.kräv(namn, "lookup"); }

// Each access builds the full name and goes through k, so a missing index throws and a found one
// loads the window.
Kontroll& Rutgrupp::operator[](int index) const { return form_.k(namn_, index); }
}  // namespace lönvimra
