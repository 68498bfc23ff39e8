#include "ui/main/ModulArkiv.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <variant>

#include "arkiv/Månadskolumner.h"
#include "arkiv/Skatteår.h"
#include "arkiv/Säkerhetskopia.h"
#include "arkiv/Årscsv.h"
#include "common/mappregler.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "common/text.h"
#include "settings/Inställningsfil.h"
#include "settings/ModulAvGrupp.h"
#include "settings/ModulFack.h"
#include "settings/Programtillstånd.h"
#include "settings/modulResultatlön.h"
#include "ui/main/frmLön4.h"
#include "ui/programyta.h"

namespace lönvimra {

namespace {

constexpr const char* Arkivtitel = "Månadsarkivet";

std::string nu() {
  const std::time_t t = std::time(nullptr);
  std::tm tid{};
  localtime_r(&t, &tid);
  char buf[32];
  return std::string(buf, std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tid));
}

// Characters, not bytes, so that "Bruttolön" lines up with "Skatt".
std::string högerställd(const std::string& s, std::size_t bredd) {
  const std::size_t n = antalTecken(s);
  return (n < bredd ? std::string(bredd - n, ' ') : std::string()) + s;
}
std::string vänsterställd(const std::string& s, std::size_t bredd) {
  const std::size_t n = antalTecken(s);
  return s + (n < bredd ? std::string(bredd - n, ' ') : std::string());
}

// A column's value as its control shows it: a list's chosen index and the
// text of that entry, a check box's or an up-down control's value, a box's
// text.
void läsKontroll(const Kontroll& k, const Fält& fält) {
  const bool lista = k.slag() == Slag::Kombiruta;
  if (auto* text = std::get_if<std::string*>(&fält)) {
    const int i = k.listIndex();
    **text = !lista                                              ? k.text()
             : i >= 0 && i < static_cast<int>(k.poster().size()) ? k.poster()[static_cast<std::size_t>(i)].text
                                                                 : std::string();
  } else if (auto* tal = std::get_if<int*>(&fält)) {
    **tal = lista ? k.listIndex() : k.värde();
  }
}

// The value back into its control, as the worker would give it: a list
// takes only an entry it has, and the entry's text follows its index.
void sättKontroll(Kontroll& k, const Fält& fält) {
  const bool lista = k.slag() == Slag::Kombiruta;
  if (auto* text = std::get_if<std::string*>(&fält)) {
    if (!lista) k.sättText(**text);
  } else if (auto* tal = std::get_if<int*>(&fält)) {
    if (!lista)
      k.sättVärde(**tal);
    else if (**tal >= 0 && **tal < static_cast<int>(k.poster().size()))
      k.sättListIndex(**tal);
  }
}

}  // namespace

ModulArkiv::ModulArkiv(Programyta& p) : p_(p), arkiv_(p.fil(Arkivfilnamn)) {}

template <class F>
bool ModulArkiv::medArkiv(F&& steg) {
  try {
    steg();
    return true;
  } catch (const Arkivfel& fel) {
    p_.meddelande(Ikon::Kritisk, Arkivtitel, fel.what());
  }
  return false;
}

bool ModulArkiv::iArkivet(const std::function<void()>& steg) { return medArkiv(steg); }

Sparadmånad ModulArkiv::nuvarande(Månad m) const {
  Sparadmånad s;
  s.månad = m;
  s.inmatning = inmatning();
  s.figurer = månadensFigurer(p_.räkna);
  s.sparad = nu();
  return s;
}

std::vector<ModulArkiv::Kolumnkontroll> ModulArkiv::kontroller() const {
  std::vector<Kolumnkontroll> ut;
  for (const auto& kolumn : månadskolumner())
    if (!kolumn.kontroll.empty() && !kolumn.ärFigur() && &kolumn != &månadskolumn("arbetsplats"))
      ut.push_back({&kolumn, &p_.frmLön4.k(kolumn.kontroll)});
  return ut;
}

Månadsinmatning ModulArkiv::inmatning() const {
  auto& f = p_.frmLön4;
  Sparadmånad s;
  auto& in = s.inmatning;
  for (int plats = 1; plats <= 3; ++plats)
    if (f.optPlats[plats].värde() != 0) in.plats = plats;
  for (const auto& [kolumn, k] : kontroller()) läsKontroll(*k, kolumn->i(s));
  in.skatteval = p_.räkna.skatt;
  in.skatteår = månadensÅr(p_);
  return in;
}

std::string ModulArkiv::utanUträkning() const {
  if (p_.frmLön4.cboAV->listIndex() < 0)
    return "Månaden kan inte sparas utan uträkning: ingen AV-grupp är vald. Välj AV-grupp först.";
  if (p_.fack.post.Timfaktor == 0)
    return "Månaden kan inte sparas utan uträkning: timfaktorn saknas. Skriv den under Inställningar, "
           "Fackavgift och VVK.";
  return {};
}

std::string ModulArkiv::utanSkattetabell(Månad m) {
  if (!p_.räkna.skatt.skattetabell) return {};
  const Skattetabeller* t = p_.skatteår.tabeller(m.år);
  const std::string varför = p_.skatteår.varförSaknas(m.år);
  if (t && t->harTabell(p_.räkna.skatt.tabell)) return {};
  // An archive that cannot be read, or a file left by another user, is the
  // reason itself: the import the usual advice points to would not help.
  if (!varför.empty()) return "Månaden kan inte sparas för " + std::to_string(m.år) + ". " + varför;
  if (t)
    return "Månaden kan inte sparas för " + std::to_string(m.år) + ". " + saknadTabell(m.år, p_.räkna.skatt.tabell);
  return "Månaden kan inte sparas för " + std::to_string(m.år) +
         ": programmet har inga skattetabeller för året. "
         "Importera årets tabeller eller välj Procent under Inställningar, Skatt.";
}

bool ModulArkiv::återställ(const Sparadmånad& m) {
  auto& f = p_.frmLön4;
  const auto& in = m.inmatning;
  if (in.plats >= 1 && in.plats <= 3) {
    auto& knapp = f.optPlats[in.plats];
    // Choosing the workplace already chosen does nothing for a worker
    // either; his job-level list is then already that workplace's.
    if (knapp.värde() == 0 || in.avIndex < 0) {
      if (knapp.värde() == 0)
        knapp.sättVärde(1);
      else
        f.optPlats_Click(in.plats);
    }
  }
  // The hour and day boxes come last, as the worker fills them in once the
  // month's choices are made.
  Sparadmånad kopia = m;
  const auto alla = kontroller();
  for (const auto& [kolumn, k] : alla)
    if (k->slag() != Slag::Textruta) sättKontroll(*k, kolumn->i(kopia));
  // The month's tax becomes the choice in force, kept as the tax window
  // keeps it: the window, the state file and the month on screen never
  // disagree on how the tax is taken.
  if (p_.räkna.skatt != in.skatteval) {
    p_.räkna.skatt = in.skatteval;
    sparaRäkneval(p_);
    f.visaRäkneval();
  }
  for (const auto& [kolumn, k] : alla)
    if (k->slag() == Slag::Textruta) sättKontroll(*k, kolumn->i(kopia));

  // A choice's figure the first version kept no number for (an empty
  // label) is no figure to compare.
  bool lika = true;
  const Månadsfigurer nu = månadensFigurer(p_.räkna);
  for (std::size_t i = 0; i < nu.size(); ++i)
    if ((m.figurer[i] || i >= AntalValfigurer) && !sammaFigur(Figurkolumner[i].enhet, m.figurer[i], nu[i]))
      lika = false;
  if (!lika)
    p_.meddelande(Ikon::Information, "Inställningarna har ändrats",
                  "Inställningarna har ändrats sedan " + månadsnamn(m.månad) +
                      " sparades. Lönen visas räknad med dagens inställningar.");
  return lika;
}

void ModulArkiv::sparaMånad(Månad m) {
  // The window shows a settings change only from the next input, but the
  // month kept is the month by the settings in force, taxed by the tables of
  // its own year; otherwise opening it at once would call the settings
  // changed since.
  auto& f = p_.frmLön4;
  const auto förra = f.sparadEllerÖppnad();
  f.räknaFör(m);
  try {
    arkiv_.spara(nuvarande(m));
  } catch (const Arkivfel&) {
    // Nothing was kept: the screen stays the month it was, its figures
    // computed again only where its year taxes them otherwise.
    f.sättVisadMånad(förra);
    if (p_.räkna.skatt.skattetabell && f.visadMånad().år != m.år) f.RäknaUtLön();
    throw;
  }
  räknaSomSparad();
  dialog_->arkivetÄndrat();
}

// A saved month reaches the main window only as a worker's input could: a
// workplace 1 to 3 or none, each check box 0 or 1, the tax percent within
// its control's limits, a table and column the tax window offers, and no
// control character in a box. A text longer
// than its box takes is cut, as the box cuts what is typed into it.
void ModulArkiv::granska(Sparadmånad& m) const {
  bool hel = inomKolumnreglerna(m);
  for (const auto& [kolumn, k] : kontroller()) {
    const auto& dekl = k->dekl();
    const Fält fält = kolumn->i(m);
    if (auto* tal = std::get_if<int*>(&fält); tal && k->slag() == Slag::Snurra)
      hel = hel && **tal >= dekl.min && **tal <= dekl.max;
    if (auto* text = std::get_if<std::string*>(&fält); text && k->slag() == Slag::Textruta) {
      hel = hel && !harStyrtecken(**text);
      if (dekl.maxLängd > 0) **text = förstaTecken(**text, static_cast<std::size_t>(dekl.maxLängd));
    }
  }
  if (!hel) arkiv_.skadadMånad(m.månad);
}

bool ModulArkiv::öppnaMånad(Månad m) {
  auto sparad = arkiv_.läs(m);
  if (!sparad) return false;
  granska(*sparad);
  visaSparad(*sparad);
  return true;
}

void ModulArkiv::visaSparad(const Sparadmånad& m) {
  p_.frmLön4.sättVisadMånad(m.månad);
  återställ(m);
  räknaSomSparad();
}

Årstabell ModulArkiv::årstabell(int år) const { return Årstabell::av(arkiv_.läsÅrMedFöregående(år)); }

void ModulArkiv::mnuSparaMånad_Click() {
  if (const std::string varför = utanUträkning(); !varför.empty()) {
    p_.meddelande(Ikon::Utrop, "Spara månaden", varför);
    return;
  }
  const auto m = dialog_->frågaMånad("Spara månaden", p_.frmLön4.visadMånad());
  if (!m) return;
  if (const std::string varför = utanSkattetabell(*m); !varför.empty()) {
    p_.meddelande(Ikon::Utrop, "Spara månaden", varför);
    return;
  }
  medArkiv([&] {
    if (arkiv_.finns(*m) && !dialog_->fråga("Spara månaden", "Det finns redan en sparad månad för " + månadsnamn(*m) +
                                                                 ". Vill du ersätta den?"))
      return;
    sparaMånad(*m);
  });
}

void ModulArkiv::mnuÖppnaMånad_Click() {
  std::vector<Månad> månader;
  if (!medArkiv([&] { månader = arkiv_.månader(); })) return;
  if (månader.empty()) {
    p_.meddelande(Ikon::Information, "Öppna månad",
                  "Det finns inga sparade månader ännu. Spara månaden med Arkiv, Spara månaden.");
    return;
  }
  Månad förval = månader.front();
  if (const auto& senaste = p_.frmLön4.sparadEllerÖppnad();
      senaste && std::find(månader.begin(), månader.end(), *senaste) != månader.end())
    förval = *senaste;
  if (auto m = dialog_->väljMånad(månader, förval)) öppnaFrånÅret(*m);
}

void ModulArkiv::mnuÅret_Click() {
  const int år = p_.frmLön4.visadMånad().år;
  if (visaÅr(år)) dialog_->visaÅret(år);
}

void ModulArkiv::mnuSparaKopia_Click() {
  const std::time_t t = std::time(nullptr);
  std::tm tid{};
  localtime_r(&t, &tid);
  char förslag[64];
  const std::string namn(förslag, std::strftime(förslag, sizeof förslag, "Lön Vimra %Y-%m-%d", &tid));
  const auto fil = p_.plattform().väljSparfil("Spara säkerhetskopia", namn + Kopiaändelse);
  if (!fil) return;
  if (medArkiv([&] { sparaSäkerhetskopia(p_.mapp(), *fil); }))
    p_.meddelande(Ikon::Information, "Spara säkerhetskopia",
                  "Inställningarna och månaderna är sparade i " + fil->string() + ".");
}

void ModulArkiv::mnuLäsKopia_Click() {
  const auto fil = p_.plattform().väljFil(LäsKopiaTitel);
  if (!fil) return;
  // The whole copy is checked before the question: a copy that would be
  // refused is told at once, and nothing is asked for nothing.
  std::optional<Säkerhetskopia> kopia;
  if (!medArkiv([&] { kopia = läsSäkerhetskopia(*fil); })) return;
  if (!dialog_->fråga("Läs in säkerhetskopia", "Vill du ersätta inställningarna och månaderna med säkerhetskopian " +
                                                   fil->string() + "? Det som finns nu går inte att få tillbaka."))
    return;
  if (!medArkiv([&] { återställSäkerhetskopia(p_.mapp(), *kopia); })) return;
  läsInställningarnaIgen();
  p_.meddelande(Ikon::Information, "Läs in säkerhetskopia",
                "Inställningarna och månaderna från " + fil->string() + " är inlästa.");
}

// Every window shows the settings read back, as at start-up; the month on
// screen keeps what the worker typed, counted by the new settings.
void ModulArkiv::läsInställningarnaIgen() {
  auto& f = p_.frmLön4;
  const bool förstaPlatsen = f.optPlats[1].värde() != 0;
  p_.startsekvens();
  // Choosing the workplace already chosen does nothing, so its list is
  // filled again from the job levels read back.
  if (förstaPlatsen) f.optPlats_Click(1);
  p_.avGrupp.VisaAvGrupp();
  p_.resultat.VisaResultat();
  f.sättVisadMånad(std::nullopt);
  behållen_.reset();
  dialog_->arkivetÄndrat();
}

std::optional<Årstabell> ModulArkiv::visaÅr(int år) {
  std::optional<Årstabell> t;
  medArkiv([&] { t = årstabell(år); });
  return t;
}

bool ModulArkiv::öppnaFrånÅret(Månad m) {
  std::optional<Sparadmånad> sparad;
  if (!medArkiv([&] {
        sparad = arkiv_.läs(m);
        if (sparad) granska(*sparad);
      }))
    return false;
  if (!sparad) {
    p_.meddelande(Ikon::Utrop, "Öppna månad", "Det finns ingen sparad månad för " + månadsnamn(m) + ".");
    return false;
  }
  // The worker's typing is his only copy of a month not saved yet.
  if (månadenÄndrad() && !dialog_->fråga("Öppna månad", "Månaden på skärmen är inte sparad. Öppna ändå?")) return false;
  visaSparad(*sparad);
  // The worker opened it to see its figures: the main window comes forward.
  p_.frmLön4.visa();
  return true;
}

std::optional<double> ModulArkiv::timmar(const std::string& text) {
  // An emptied box means no hours, as everywhere in the program.
  if (text.find_first_not_of(' ') == std::string::npos) return 0.0;
  if (auto v = tillSingel(text); v && rimligaTimmar(*v)) return *v;
  p_.meddelande(Ikon::Utrop, "Fel tecken", "Skriv timmarna som ett tal med högst ett decimaltecken, t.ex. 7,5.");
  return std::nullopt;
}

bool ModulArkiv::sättKompUttag(Månad m, const std::string& text) {
  auto v = timmar(text);
  return v && medArkiv([&] {
           arkiv_.sättKompUttag(m, *v);
           dialog_->arkivetÄndrat();
         });
}

bool ModulArkiv::sättIngående(int år, const std::string& text) {
  auto v = timmar(text);
  return v && medArkiv([&] {
           arkiv_.sättIngående(år, *v);
           dialog_->arkivetÄndrat();
         });
}

bool ModulArkiv::taBort(Månad m) {
  if (!dialog_->fråga("Ta bort", "Vill du ta bort " + månadsnamn(m) + " ur månadsarkivet?")) return false;
  return medArkiv([&] {
    arkiv_.taBort(m);
    dialog_->arkivetÄndrat();
  });
}

ModulArkiv::Egenfil ModulArkiv::programmetsFil(const std::filesystem::path& fil) const {
  namespace fs = std::filesystem;
  Filmål mål;
  const fs::path väg = !säkertMål(fil, mål) ? mål.väg : fil;  // what a save would replace
  std::error_code fel;
  const fs::path mapp = fs::weakly_canonical(väg.parent_path().empty() ? "." : väg.parent_path(), fel);
  const bool iMappen = !fel && mapp == fs::weakly_canonical(p_.mapp(), fel) && !fel;
  const std::string namn = väg.filename().string();
  std::vector<std::string> egna(Inställningsfiler.begin(), Inställningsfiler.end());
  egna.emplace_back(Arkivfilnamn);
  for (const auto& egen : egna) {
    // Another name for the same file counts as much as its own name.
    if (fs::equivalent(väg, p_.fil(egen), fel)) return Egenfil::ArkivEllerInställningar;
    if (iMappen && (namn == egen || ärTillfälligtNamn(namn, egen))) return Egenfil::ArkivEllerInställningar;
  }
  for (const char* slut : {"-journal", "-wal", "-shm"})
    if (iMappen && namn == Arkivfilnamn + std::string(slut)) return Egenfil::ArkivEllerInställningar;
  const std::string tillstånd = Programtillstånd::Filnamn;
  if (fs::equivalent(väg, p_.fil(tillstånd), fel)) return Egenfil::Övrig;
  if (iMappen && (namn == tillstånd || ärTillfälligtNamn(namn, tillstånd) || Skatteår::filnamnetsÅr(namn)))
    return Egenfil::Övrig;
  // An earlier version's tax table is any year's, under any other name.
  for (const auto& post : fs::directory_iterator(p_.mapp(), fel))
    if (Skatteår::filnamnetsÅr(post.path().filename().string()) && fs::equivalent(väg, post.path(), fel))
      return Egenfil::Övrig;
  return Egenfil::Ingen;
}

bool ModulArkiv::exportera(int år, const std::filesystem::path& fil) {
  switch (programmetsFil(fil)) {
    case Egenfil::Ingen: break;
    case Egenfil::ArkivEllerInställningar:
      p_.meddelande(Ikon::Kritisk, "Går ej att exportera",
                    fil.string() + " är månadsarkivet eller en av programmets inställningsfiler. Välj en annan fil.");
      return false;
    case Egenfil::Övrig:
      p_.meddelande(Ikon::Kritisk, "Går ej att exportera",
                    fil.string() + " är en av programmets egna filer (" + Programtillstånd::Filnamn +
                        " eller en skattetabell). Välj en annan fil.");
      return false;
  }
  std::optional<Årstabell> t = visaÅr(år);
  if (!t) return false;
  try {
    sparaÅrstabellSomCsv(*t, fil);
    return true;
  } catch (const Sparfel& fel) {
    p_.meddelande(Ikon::Kritisk, "Går ej att exportera", fel.what());
  }
  return false;
}

void ModulArkiv::skrivUt(int år) {
  std::optional<Årstabell> t = visaÅr(år);
  if (!t) return;
  auto& plattform = p_.plattform();
  if (Skrivare* s = plattform.skrivare()) {
    // The year's columns need a smaller type than the report's to fit
    // across the page: a line of 130 characters at 7 points, the widest the
    // page takes at that size, and smaller type for a longer line. A column
    // is as wide as its heading or its figures.
    constexpr std::size_t Månadsbredd = 10, Sifferbredd = 11, Radbredd = 130;
    std::array<std::size_t, AntalÅrskolumner> bredd{};
    std::size_t hela = Månadsbredd;
    for (int k = 0; k < AntalÅrskolumner; ++k)
      hela += bredd[k] = std::max(Sifferbredd, antalTecken(Årsrubriker[k]) + 1);
    s->sättNamn("Året " + std::to_string(år));
    s->sättStorlek(7.0 * static_cast<double>(std::min(Radbredd, hela)) / static_cast<double>(hela));
    s->sättTeckensnitt("Courier New");
    s->sättY(1000);
    // Each line starts at the margin; a printed line returns to the edge.
    auto skriv = [s](const std::string& text) {
      s->sättX(700);
      s->skrivRad(text);
    };
    skriv("Året " + std::to_string(år));
    skriv(" ");
    std::string rubrik = vänsterställd("Månad", Månadsbredd);
    for (int k = 0; k < AntalÅrskolumner; ++k) rubrik += högerställd(Årsrubriker[k], bredd[k]);
    skriv(rubrik);
    skriv(std::string(hela, '-'));
    auto rad = [&](const std::string& först, const Årsrad& r) {
      std::string text = vänsterställd(först, Månadsbredd);
      for (int k = 0; k < AntalÅrskolumner; ++k) text += högerställd(t->cell(r, static_cast<Årskolumn>(k)), bredd[k]);
      skriv(text);
    };
    for (const auto& r : t->rader) rad(månadensNamn(r.månad), r);
    skriv(std::string(hela, '-'));
    rad("Summa", t->summa);
    skriv(" ");
    skriv("Kompsaldo från förra året " + t->ingåendeText());
    if (s->avsluta()) return;
  }
  plattform.meddelande(Ikon::Utrop, "Går ej att skriva ut",
                       "Årets tabell kunde inte skrivas ut. Kontrollera att en skrivare är installerad och påslagen.");
}

}  // namespace lönvimra
