/*
 * Runs the web page's calls on the core program and answers each with JSON text built in one Json
 * writer, whose objekt/lista calls must each be closed by a matching slut. Each call but fönster
 * goes through kör: it reads the answers and hands them to the platform, runs one step, and turns
 * a question, a refused answer, a script error or any other exception into keys. It then adds,
 * through skrivÄndringar, what the platform collected since the last call. The helpers above
 * Webbyta each write one piece: a control's state or declaration, a year table, or a question.
 * fokus_ remembers each window's last reported focus, and slut_, once set, makes kör refuse every
 * later call.
 */
#include "webb/Webbyta.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "arkiv/Årsdiagram.h"
#include "arkiv/Årstabell.h"
#include "common/mappregler.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "startup/Program.h"
#include "startup/Åtgärd.h"
#include "ui/formulär.h"
#include "ui/main/ModulArkiv.h"
#include "webb/Json.h"

namespace lönvimra {

namespace {

// Fallback "label" after the switch covers a value outside the listed kinds.
const char* slagnamn(Slag s) {
  switch (s) {
    case Slag::Ram: return "frame";
    case Slag::Etikett: return "label";
    case Slag::Textruta: return "textbox";
    case Slag::Kombiruta: return "combo";
    case Slag::Kryssruta: return "check";
    case Slag::Alternativ: return "option";
    case Slag::Knapp: return "button";
    case Slag::Flikar: return "tabs";
    case Slag::Snurra: return "updown";
    case Slag::Linje: return "line";
    case Slag::Meny: return "menu";
    case Slag::Menyavdelare: return "separator";
  }
  return "label";
}

// Ikon::Ingen and any value outside the enum both give "none".
const char* ikonnamn(Ikon ikon) {
  switch (ikon) {
    case Ikon::Kritisk: return "critical";
    case Ikon::Utrop: return "exclamation";
    case Ikon::Information: return "information";
    case Ikon::Ingen: break;
  }
  return "none";
}

// Always writes text and visible, then only the fields the kind has; the final slut closes the
// object opened here.
void skrivTillstånd(Json& j, const Kontroll& k) {
  j.objekt().nyckel("text").text(k.text()).nyckel("visible").boolesk(k.synlig());
  switch (k.slag()) {
    case Slag::Kryssruta:
    case Slag::Alternativ:
    case Slag::Snurra:
    case Slag::Flikar: j.nyckel("value").heltal(k.värde()); break;
    case Slag::Kombiruta:
      j.nyckel("items").lista();
      for (const auto& post : k.poster())
        j.objekt().nyckel("text").text(post.text).nyckel("data").heltal(post.data).slut();
      // This slut closes the items list, so listIndex lands in the state object beside it.
      j.slut().nyckel("listIndex").heltal(k.listIndex());
      break;
    case Slag::Linje: j.nyckel("line").lista().tal(k.x1()).tal(k.y1()).tal(k.x2()).tal(k.y2()).slut(); break;
    default: break;
  }
  j.slut();
}

// The lambdas leave out every field at its default (empty text, false, or the given standard
// value, 0 unless named), so the page supplies defaults itself; e.g. index -1 is omitted while
// index 3 is written as "index":3.
void skrivDeklaration(Json& j, const Kontroll& k) {
  const KontrollDekl& d = k.dekl();
  auto text = [&j](const char* nyckel, const std::string& v) {
    if (!v.empty()) j.nyckel(nyckel).text(v);
  };
  auto tal = [&j](const char* nyckel, long long v, long long standard = 0) {
    if (v != standard) j.nyckel(nyckel).heltal(v);
  };
  auto sant = [&j](const char* nyckel, bool v) {
    if (v) j.nyckel(nyckel).boolesk(true);
  };
  j.objekt().nyckel("name").text(d.fulltNamn()).nyckel("group").text(d.namn);
  tal("index", d.index, -1);
  j.nyckel("kind").text(slagnamn(d.slag));
  text("text", d.text);
  text("container", d.behållare);
  tal("tab", d.flik, -1);
  // A line stores its two end points in x, y, b and h, so only the keys change, to x1, y1, x2 and
  // y2.
  const bool linje = d.slag == Slag::Linje;
  tal(linje ? "x1" : "x", d.x);
  tal(linje ? "y1" : "y", d.y);
  tal(linje ? "x2" : "w", d.b);
  tal(linje ? "y2" : "h", d.h);
  tal("maxLength", d.maxLängd);
  sant("border", d.kant);
  sant("wrap", d.radbryt);
  // Left is the omitted default; any other value that is not Höger is written as center.
  if (d.justering != Justering::Vänster) j.nyckel("align").text(d.justering == Justering::Höger ? "right" : "center");
  text("tip", d.tips);
  // The font object appears only when at least one of its three fields differs from its default.
  if (!d.teckensnitt.namn.empty() || d.teckensnitt.storlek != 0 || d.teckensnitt.fet) {
    j.nyckel("font").objekt();
    text("name", d.teckensnitt.namn);
    if (d.teckensnitt.storlek != 0) j.nyckel("size").tal(d.teckensnitt.storlek);
    sant("bold", d.teckensnitt.fet);
    j.slut();
  }
  // Colour 0 is the default and left out.
  if (d.färg != 0) {
    char färg[8];
    // Only the low 24 bits are kept, as six lowercase hex digits: 0x1FF8000 becomes "#ff8000". The
    // buffer of 8 holds '#', six digits and the terminator.
    std::snprintf(färg, sizeof färg, "#%06x", static_cast<unsigned>(d.färg & 0xFFFFFF));
    j.nyckel("color").text(färg);
  }
  // The line width's default is 1, not 0, so a width of 0 is written.
  tal("lineWidth", d.linjebredd, 1);
  tal("min", d.min);
  tal("max", d.max);
  if (!d.flikar.empty()) {
    j.nyckel("tabs").lista();
    for (const auto& sida : d.flikar) j.text(sida);
    j.slut();
  }
  sant("hidden", d.dold);
  sant("runtimeCaption", d.textVidKörning);
  // The state is nested under "state"; the slut after it closes the declaration object.
  j.nyckel("state");
  skrivTillstånd(j, k);
  j.slut();
}

// A window with no focused control writes JSON null rather than an empty name.
void skrivFokus(Json& j, const Formulär& f) {
  if (const Kontroll* k = f.fokus())
    j.text(k->fulltNamn());
  else
    j.null();
}

// Writes cells as the shown texts and values as figures, both AntalÅrskolumner long so the page
// can index them by column; an empty value is null. The last two slut calls close values and then
// the row object.
void skrivRad(Json& j, const Årstabell& t, const Årsrad& r, const std::string& namn) {
  j.objekt().nyckel("month").heltal(r.månad).nyckel("name").text(namn).nyckel("saved").boolesk(r.sparad);
  j.nyckel("cells").lista();
  for (int k = 0; k < AntalÅrskolumner; ++k) j.text(t.cell(r, static_cast<Årskolumn>(k)));
  j.slut().nyckel("values").lista();
  for (int k = 0; k < AntalÅrskolumner; ++k)
    if (r.värden[k])
      j.tal(*r.värden[k]);
    else
      j.null();
  j.slut().slut();
}

// Writes headings, the month rows, the total row (named "Summa" through the same skrivRad), the
// incoming balance and the chart built by Årsdiagram::av from the same table.
void skrivÅrstabell(Json& j, const Årstabell& t) {
  j.objekt().nyckel("year").heltal(t.år).nyckel("columns").lista();
  for (int k = 0; k < AntalÅrskolumner; ++k)
    j.objekt().nyckel("name").text(Årsrubriker[k]).nyckel("kronor").boolesk(ärKronor(static_cast<Årskolumn>(k))).slut();
  j.slut().nyckel("rows").lista();
  for (const auto& r : t.rader) skrivRad(j, t, r, månadensNamn(r.månad));
  j.slut().nyckel("total");
  skrivRad(j, t, t.summa, "Summa");
  j.nyckel("balanceIn").text(allmäntFormat(singel(t.ingående))).nyckel("balanceInFrom");
  // ingåendeFrån is optional; when absent the key gets null.
  if (t.ingåendeFrån)
    j.heltal(*t.ingåendeFrån);
  else
    j.null();
  j.nyckel("balanceInSource").text(t.ingåendeKälla()).nyckel("balanceInText").text(t.ingåendeText());
  const Årsdiagram d = Årsdiagram::av(t);
  j.nyckel("chart").objekt().nyckel("title").text(Årsdiagram::rubrik).nyckel("description").text(d.beskrivning);
  j.nyckel("bars").lista();
  for (const auto& s : d.staplar)
    j.objekt().nyckel("month").text(s.månad).nyckel("share").tal(s.andel).nyckel("label").text(s.etikett).slut();
  // These close the bars list, the chart object and the table object opened on the first line.
  j.slut().slut().slut();
}

// Text and default are written only when non-empty; choices and names only for kind chooseMonth;
// the twelve month names only for kind month.
void skrivFråga(Json& j, const Obesvarad& f) {
  j.nyckel("question").objekt().nyckel("kind").text(f.slag).nyckel("title").text(f.titel);
  if (!f.text.empty()) j.nyckel("text").text(f.text);
  if (!f.förval.empty()) j.nyckel("default").text(f.förval);
  if (f.slag == "chooseMonth") {
    j.nyckel("choices").lista();
    for (const auto& v : f.val) j.text(v);
    j.slut().nyckel("names").lista();
    for (const auto& n : f.namn) j.text(n);
    j.slut();
  }
  if (f.slag == "month") {
    // The worker picks the month by name, as in the desktop's dialog.
    j.nyckel("names").lista();
    // Names of months 1 through 12 in order, so the page's index 0 is January.
    for (int m = 1; m <= 12; ++m) j.text(månadensNamn(m));
    j.slut();
  }
  j.slut();
}

// An empty text means no answers and gives an empty list, not an error. Anything that is not a
// JSON list of texts gives nullopt, which kör reports: ["yes","2026-03"] gives two answers,
// ["yes",1] gives nullopt.
std::optional<std::vector<std::string>> läsSvar(std::string_view svar) {
  if (svar.empty()) return std::vector<std::string>{};
  const auto v = läsJson(svar);
  if (!v || v->slag != Jsonvärde::Slag::Lista) return std::nullopt;
  std::vector<std::string> lista;
  for (const auto& s : v->lista) {
    if (s.slag != Jsonvärde::Slag::Text) return std::nullopt;
    lista.push_back(s.text);
  }
  return lista;
}

// An unknown window name becomes a Skriptfel, which kör reports under "error" instead of
// dereferencing null.
Formulär& formulär(Program& p, std::string_view namn) {
  Formulär* f = p.formulär(namn);
  if (!f) throw Skriptfel("no window named " + std::string(namn));
  return *f;
}

Månad läsMånadstext(std::string_view text) {
  if (auto m = läsMånad(text)) return *m;
  throw Skriptfel("'" + std::string(text) + "' is no month; write it as YYYY-MM");
}

// Takes exactly four characters and checks them by reading January of that year: "2026" is read as
// "2026-01" and gives 2026, while "26" fails the length test and throws.
int läsÅrtal(std::string_view text) {
  if (auto januari = text.size() == 4 ? läsMånad(std::string(text) + "-01") : std::nullopt) return januari->år;
  throw Skriptfel("'" + std::string(text) + "' is no year; write it as YYYY");
}

}  // namespace

Webbyta::Webbyta() = default;
Webbyta::~Webbyta() = default;

template <class F>
std::string Webbyta::kör(std::string_view svar, F&& steg) {
  Json j;
  j.objekt();
  const auto svarslista = läsSvar(svar);
  // Refusals are checked in order: answers that cannot be read, then no program, then an ended
  // one.
  if (!svarslista) {
    j.nyckel("error").text("the answers are no JSON list of strings");
  } else if (!p_) {
    j.nyckel("error").text("the program is not started");
  } else if (slut_ || p_->avslutat()) {
    j.nyckel("error").text("the program has ended");
  } else {
    plattform_.sättSvar(*svarslista);
    bool frågat = false;
    try {
      steg(j);
    } catch (const Obesvarad& fråga) {
      plattform_.glömFörsöket();
      skrivFråga(j, fråga);
      frågat = true;
    } catch (const Felsvar& fel) {
      plattform_.glömFörsöket();
      j.nyckel("error").text(fel.text);
    } catch (const Skriptfel& fel) {
      j.nyckel("error").text(fel.what());
    } catch (const std::exception& fel) {
      // The core's state is no longer to be trusted: say why, then stop,
      // as both other front-ends do.
      plattform_.meddelande(Ikon::Kritisk, Programtitel, fel.what());
      slut_ = true;
    }
    // Skipped after a question, since the answers meant for later questions are left untaken then
    // by design.
    if (!frågat && plattform_.oanvändaSvar() > 0)
      j.nyckel("unusedAnswers").heltal(static_cast<long long>(plattform_.oanvändaSvar()));
    // Clearing the answers keeps them from reaching a later call.
    plattform_.sättSvar({});
  }
  // Changes are written even on a refusal, so messages and an end already queued still reach the
  // page.
  skrivÄndringar(j);
  j.slut();
  return j.ta();
}

void Webbyta::skrivÄndringar(Json& j) {
  // taHändelser hands over the collected events; an end among them makes slut_ permanent.
  Webbhändelser h = plattform_.taHändelser();
  if (h.avslutat) slut_ = true;
  if (!h.formulär.empty()) {
    j.nyckel("forms").lista();
    for (const Formulär* f : h.formulär)
      j.objekt()
          .nyckel("name")
          .text(f->namn())
          .nyckel("caption")
          .text(f->titel())
          .nyckel("loaded")
          .boolesk(f->laddad())
          .nyckel("visible")
          .boolesk(f->synlig())
          .slut();
    j.slut();
  }
  if (!h.kontroller.empty()) {
    j.nyckel("controls").lista();
    for (const Kontroll* k : h.kontroller) {
      j.objekt().nyckel("form").text(k->formulär().namn()).nyckel("name").text(k->fulltNamn()).nyckel("state");
      skrivTillstånd(j, *k);
      j.slut();
    }
    j.slut();
  }
  // A move the program made is told even to the control the focus was on:
  // the page then selects the box's text, as the desktop does.
  std::vector<const Formulär*> fokus(h.fokus.begin(), h.fokus.end());
  if (p_)
    for (const Formulär* f : p_->allaFormulär()) {
      // operator[] adds a null entry for a window not seen before, so a focus it already has is
      // told on first sight.
      auto& förra = fokus_[f];
      if (f->fokus() != förra && std::find(fokus.begin(), fokus.end(), f) == fokus.end()) fokus.push_back(f);
      förra = f->fokus();
    }
  if (!fokus.empty()) {
    j.nyckel("focus").lista();
    for (const Formulär* f : fokus) {
      j.objekt().nyckel("form").text(f->namn()).nyckel("control");
      skrivFokus(j, *f);
      j.slut();
    }
    j.slut();
  }
  // "active" is written on every call, null without a program or active window.
  j.nyckel("active");
  if (p_ && p_->aktivt())
    j.text(p_->aktivt()->namn());
  else
    j.null();
  if (!h.framåt.empty()) {
    j.nyckel("front").lista();
    for (const Formulär* f : h.framåt) j.text(f->namn());
    j.slut();
  }
  if (!h.meddelanden.empty()) {
    j.nyckel("messages").lista();
    for (const auto& m : h.meddelanden)
      j.objekt().nyckel("icon").text(ikonnamn(m.ikon)).nyckel("title").text(m.titel).nyckel("text").text(m.text).slut();
    j.slut();
  }
  if (!h.utskrifter.empty()) {
    j.nyckel("print").lista();
    for (const auto& d : h.utskrifter) {
      j.objekt().nyckel("name").text(d.namn).nyckel("ended").boolesk(d.avslutat).nyckel("lines").lista();
      for (const auto& r : d.rader)
        j.objekt()
            .nyckel("x")
            .heltal(r.x)
            .nyckel("y")
            .heltal(r.y)
            .nyckel("row")
            .heltal(r.radEfterY)
            .nyckel("font")
            .text(r.teckensnitt)
            .nyckel("size")
            .tal(r.storlek)
            .nyckel("text")
            .text(r.text)
            .slut();
      j.slut().slut();
    }
    j.slut();
  }
  if (!h.adresser.empty()) {
    j.nyckel("browser").lista();
    for (const auto& a : h.adresser) j.text(a);
    j.slut();
  }
  if (h.visaÅret) j.nyckel("showYear").heltal(*h.visaÅret);
  if (h.arkivetÄndrat) j.nyckel("archiveChanged").boolesk(true);
  // "ended" is written on every call: true once slut_ is set or the program reports it has ended.
  j.nyckel("ended").boolesk(slut_ || (p_ && p_->avslutat()));
}

// slut_ also blocks a second try after a failed start. The archive's dialog is the platform, so
// its questions become "question" keys. The start itself runs through kör with no answers, so its
// questions and changes come back as any action's do.
std::string Webbyta::starta(const std::filesystem::path& mapp) {
  // What went wrong before there was a program to run a step: the reason,
  // or none when the message box that says it is enough.
  auto utanProgram = [this](const char* fel) {
    Json j;
    j.objekt();
    if (fel) j.nyckel("error").text(fel);
    skrivÄndringar(j);
    return j.slut().ta();
  };
  if (p_ || slut_) return utanProgram("the program is started already");
  // As lonvimra-calc refuses an empty --dir: it would quietly mean the
  // current folder.
  if (mapp.empty()) return utanProgram("the settings folder has no name");
  // When the folders cannot be made, the reason goes into a critical message and the face ends.
  if (const Systemfel fel = skapaMappar(mapp)) {
    plattform_.meddelande(Ikon::Kritisk, Programtitel, mapp.string() + ": " + fel.text());
    slut_ = true;
    // Null writes no "error" key; the queued message already says why.
    return utanProgram(nullptr);
  }
  p_ = std::make_unique<Program>(plattform_, mapp);
  p_->arkiv.sättDialog(&plattform_);
  return kör({}, [this](Json&) { p_->starta(); });
}

// Const and never calls skrivÄndringar, so it takes no events and the next call still reports
// every change.
std::string Webbyta::fönster() const {
  Json j;
  j.objekt();
  if (!p_) return j.nyckel("error").text("the program is not started").slut().ta();
  j.nyckel("active");
  if (p_->aktivt())
    j.text(p_->aktivt()->namn());
  else
    j.null();
  j.nyckel("ended").boolesk(slut_ || p_->avslutat()).nyckel("forms").lista();
  for (const Formulär* f : p_->allaFormulär()) {
    const FormulärDekl& d = f->dekl();
    j.objekt().nyckel("name").text(f->namn()).nyckel("title").text(d.titel).nyckel("caption").text(f->titel());
    j.nyckel("width").heltal(d.bredd).nyckel("height").heltal(d.höjd);
    j.nyckel("loaded").boolesk(f->laddad()).nyckel("visible").boolesk(f->synlig()).nyckel("focus");
    skrivFokus(j, *f);
    j.nyckel("firstFocus").text(d.förstaFokus).nyckel("tabOrder").lista();
    for (const auto& namn : d.tabbordning) j.text(namn);
    j.slut().nyckel("controls").lista();
    for (const auto& k : f->kontroller()) skrivDeklaration(j, *k);
    j.slut().slut();
  }
  // Closes the forms list and then the outer object.
  return j.slut().slut().ta();
}

std::string Webbyta::åtgärd(std::string_view åtgärd, std::string_view svar) {
  return kör(svar, [&](Json&) { utförÅtgärd(*p_, åtgärd); });
}

// The text is split at its last colon into who and what; e.g. "frmLön4.txtVardPeng:focus" names
// the form frmLön4 and the control txtVardPeng. Focus is handled apart because its who carries a
// control.
std::string Webbyta::händelse(std::string_view händelse, std::string_view svar) {
  return kör(svar, [&](Json&) {
    const auto kolon = händelse.rfind(':');
    if (kolon == std::string_view::npos) throw Skriptfel(std::string(händelse) + ": no event; write FORM:EVENT");
    std::string_view vem = händelse.substr(0, kolon), vad = händelse.substr(kolon + 1);
    if (vad == "focus") {
      const auto punkt = vem.find('.');
      Formulär& f = formulär(*p_, vem.substr(0, punkt));
      // Without a dot there is no control to look up, so the event is refused.
      Kontroll* k = punkt == std::string_view::npos ? nullptr : f.hitta(vem.substr(punkt + 1));
      if (!k) throw Skriptfel(std::string(händelse) + ": " + f.namn() + " has no such control");
      if (!f.synlig()) throw Skriptfel(f.namn() + " is not shown");
      f.fokusFick(*k);
      // Recording the move here keeps skrivÄndringar from telling the page its own move.
      fokus_[&f] = k;  // the page moved it there itself
      return;
    }
    Formulär& f = formulär(*p_, vem);
    if (!f.synlig()) throw Skriptfel(f.namn() + " is not shown");
    if (vad == "close") {
      f.stängViaTitelrad();
    } else if (vad == "activate") {
      p_->aktivera(f);
    } else if (vad == "escape") {
      // Escape and the tab steps first make the window active, then act on it.
      p_->aktivera(f);
      f.Escape();
    } else if (vad == "nextTab" || vad == "previousTab") {
      p_->aktivera(f);
      f.stegaFlik(vad == "nextTab" ? 1 : -1);
    } else {
      throw Skriptfel(std::string(händelse) + ": no event " + std::string(vad));
    }
  });
}

// Years outside 1 to 9999 are refused before the archive is asked. When visaÅr gives no table, no
// "table" key is written.
std::string Webbyta::året(int år) {
  return kör({}, [&](Json& j) {
    // The years a month can be saved under, as the year window takes them.
    if (år < 1 || år > 9999) throw Skriptfel(std::to_string(år) + " is no year of the archive");
    if (auto t = p_->arkiv.visaÅr(år)) {
      j.nyckel("table");
      skrivÅrstabell(j, *t);
    }
  });
}

// E.g. "compOut:2026-03=12,5": the colon is at 7 and '=' at 15, giving vad "compOut", när
// "2026-03" (length 15 − 8) and värde "12,5". Without a colon när is empty; without '=' när runs
// to the end and värde is empty.
std::string Webbyta::årsåtgärd(std::string_view åtgärd, std::string_view svar) {
  return kör(svar, [&](Json& j) {
    const auto kolon = åtgärd.find(':');
    const auto lika = åtgärd.find('=');
    const std::string_view vad = åtgärd.substr(0, kolon);
    const std::string_view när = kolon == std::string_view::npos
                                     ? std::string_view()
                                     : åtgärd.substr(kolon + 1, lika - std::min(lika, kolon + 1));
    const std::string värde(lika == std::string_view::npos ? std::string_view() : åtgärd.substr(lika + 1));
    auto& arkiv = p_->arkiv;
    bool klar = false;
    if (vad == "open") {
      klar = arkiv.öppnaFrånÅret(läsMånadstext(när));
    } else if (vad == "remove") {
      klar = arkiv.taBort(läsMånadstext(när));
    } else if (vad == "compOut") {
      klar = arkiv.sättKompUttag(läsMånadstext(när), värde);
    } else if (vad == "balanceIn") {
      klar = arkiv.sättIngående(läsÅrtal(när), värde);
    } else if (vad == "print") {
      // A year that cannot be read or printed is told in a message.
      arkiv.skrivUt(läsÅrtal(när));
      klar = true;
    } else if (vad == "export" && !värde.empty()) {
      klar = arkiv.exportera(läsÅrtal(när), värde);
    } else {
      throw Skriptfel(std::string(åtgärd) +
                      ": no action of the year; write open:YYYY-MM, remove:YYYY-MM, compOut:YYYY-MM=HOURS, "
                      "balanceIn:YYYY=HOURS, print:YYYY or export:YYYY=FILE");
    }
    // "done" is the archive call's own result, except print, which is always reported as done.
    j.nyckel("done").boolesk(klar);
  });
}

}  // namespace lönvimra
