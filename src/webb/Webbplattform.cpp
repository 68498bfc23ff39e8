/*
 * Records what the core does during one call from the page and serves the page's prepared answers
 * to the core's questions. Events gather in h_ until taHändelser hands them over and starts a
 * fresh set. Questions take svar_ in order and throw an Obesvarad when the answers run out;
 * glömFörsöket then drops what the ended attempt showed and printed. Printing builds Webbdokument
 * entries, each line copying the pen state penna_ as it stands.
 */
#include "webb/Webbplattform.h"

#include <algorithm>
#include <utility>

#include "ui/formulär.h"

namespace lönvimra {

namespace {

// Keeps each pointer once, in the order it was first reported, however often a window or control
// changes in one call.
template <class T>
void enGång(std::vector<T*>& lista, T* x) {
  if (std::find(lista.begin(), lista.end(), x) == lista.end()) lista.push_back(x);
}

}  // namespace

void Webbplattform::sättSvar(std::vector<std::string> svar) {
  svar_ = std::move(svar);
  // Answers restart from the first, whatever the previous call left unused.
  nästa_ = 0;
}

// std::exchange hands over every recorded event and leaves h_ empty for the next call.
Webbhändelser Webbplattform::taHändelser() { return std::exchange(h_, {}); }

void Webbplattform::glömFörsöket() {
  h_.meddelanden.clear();
  h_.utskrifter.clear();
  h_.adresser.clear();
  h_.visaÅret.reset();
  penna_ = {};
}

const std::string& Webbplattform::svar(Obesvarad&& fråga) {
  // Out of answers: the question itself is thrown, so the page can ask it and repeat the call.
  if (nästa_ >= svar_.size()) throw std::move(fråga);
  return svar_[nästa_++];
}

void Webbplattform::meddelande(Ikon ikon, const std::string& titel, const std::string& text) {
  h_.meddelanden.push_back({ikon, titel, text});
}

Skrivare* Webbplattform::skrivare() {
  // Each document starts in the page's default font, as a page from the
  // printer does.
  h_.utskrifter.emplace_back();
  // penna_ resets, so the new document's lines start at x 0, y 0 with no font or size set.
  penna_ = {};
  return this;
}

Webbdokument& Webbplattform::dokument() {
  // Lines written without skrivare, or after avsluta closed the last document, open a new document
  // rather than adding to a finished one.
  if (h_.utskrifter.empty() || h_.utskrifter.back().avslutat) h_.utskrifter.emplace_back();
  return h_.utskrifter.back();
}

std::string Webbplattform::hittaProgram(const std::filesystem::path&) { return "webbläsaren"; }

bool Webbplattform::startaProgram(const std::string&, const std::string& adress) {
  h_.adresser.push_back(adress);
  return true;
}

std::optional<std::filesystem::path> Webbplattform::väljFil(const std::string& titel) {
  const std::string& fil = svar({"file", titel, "", "", {}, {}});
  if (fil.empty()) return std::nullopt;
  return std::filesystem::path(fil);
}

std::optional<std::filesystem::path> Webbplattform::väljSparfil(const std::string& titel, const std::string& förslag) {
  const std::string& fil = svar({"saveFile", titel, "", förslag, {}, {}});
  if (fil.empty()) return std::nullopt;
  return std::filesystem::path(fil);
}

void Webbplattform::formulärÄndrat(Formulär& f) {
  enGång(h_.formulär, &f);
  // operator[] enters an unseen window as not loaded, so its first report while loaded counts as a
  // new load.
  bool& laddad = laddade_[&f];
  // Only the step from unloaded to loaded lists every control; a window already loaded adds only
  // the controls reported one by one.
  if (f.laddad() && !laddad)
    for (const auto& k : f.kontroller()) enGång(h_.kontroller, k.get());
  laddad = f.laddad();
}

void Webbplattform::formulärFramåt(Formulär& f) { enGång(h_.framåt, &f); }
void Webbplattform::kontrollÄndrad(Kontroll& k) { enGång(h_.kontroller, &k); }
void Webbplattform::fokusFlyttad(Kontroll& k) { enGång(h_.fokus, &k.formulär()); }
void Webbplattform::programmetAvslutas() { h_.avslutat = true; }

void Webbplattform::sättNamn(const std::string& namn) { dokument().namn = namn; }
void Webbplattform::sättStorlek(double punkter) { penna_.storlek = punkter; }
void Webbplattform::sättTeckensnitt(const std::string& namn) { penna_.teckensnitt = namn; }
void Webbplattform::sättX(int twips) { penna_.x = twips; }

void Webbplattform::sättY(int twips) {
  penna_.y = twips;
  penna_.radEfterY = 0;
}

void Webbplattform::skrivRad(const std::string& text) {
  // The line copies the pen as it stands, so a later sättStorlek or sättX changes only the lines
  // after it.
  Utskriftsrad rad = penna_;
  rad.text = text;
  dokument().rader.push_back(std::move(rad));
  penna_.x = 0;
  // Example: sättY(1440) then two lines gives radEfterY 0 and 1, both at y 1440.
  ++penna_.radEfterY;
}

bool Webbplattform::avsluta() {
  dokument().avslutat = true;
  return true;
}

std::optional<Månad> Webbplattform::frågaMånad(const std::string& titel, Månad förval) {
  const std::string& s = svar({"month", titel, "", månadstext(förval), {}, {}});
  if (s.empty()) return std::nullopt;
  if (auto m = läsMånad(s)) return m;
  // An answer that is neither empty nor a month fails the call with Felsvar rather than being
  // taken as a cancel.
  throw Felsvar{"'" + s + "' is no month; write it as YYYY-MM"};
}

std::optional<int> Webbplattform::frågaÅr(const std::string& titel, const std::string& text, int förval) {
  const std::string& s = svar({"year", titel, text, std::to_string(förval), {}, {}});
  if (s.empty()) return std::nullopt;
  // A year as every month is written: four digits, 0000 none.
  if (auto januari = s.size() == 4 ? läsMånad(s + "-01") : std::nullopt) return januari->år;
  throw Felsvar{"'" + s + "' is no year; write it as YYYY"};
}

bool Webbplattform::fråga(const std::string& titel, const std::string& text) {
  // No is the default, as on the desktop: a hand that only presses Enter
  // replaces and removes nothing.
  const std::string& s = svar({"yesNo", titel, text, "no", {}, {}});
  // Only the exact words count, so Yes or an empty answer ends in Felsvar.
  if (s == "yes") return true;
  if (s == "no") return false;
  throw Felsvar{"'" + s + "' is no answer to a question of yes or no; write yes or no"};
}

std::optional<Månad> Webbplattform::väljMånad(const std::vector<Månad>& månader, Månad förval) {
  Obesvarad fråga{"chooseMonth", "Öppna månad", "Sparade månader:", månadstext(förval), {}, {}};
  for (const auto& m : månader) {
    fråga.val.push_back(månadstext(m));
    fråga.namn.push_back(månadsnamn(m));
  }
  const std::string& s = svar(std::move(fråga));
  if (s.empty()) return std::nullopt;
  const auto m = läsMånad(s);
  // A well-formed month that was not offered is refused just like a malformed one.
  if (m && std::find(månader.begin(), månader.end(), *m) != månader.end()) return m;
  throw Felsvar{"'" + s + "' is none of the saved months"};
}

void Webbplattform::visaÅret(int år) { h_.visaÅret = år; }
void Webbplattform::arkivetÄndrat() { h_.arkivetÄndrat = true; }

}  // namespace lönvimra
