// The web page's face: its JSON, the windows it declares, the changes it
// tells, and the questions the page answers by calling again.
#include <map>

#include "felmiljö.h"
#include "ui/main/ModulArkiv.h"
#include "ui/main/rapport.h"
#include "webb/Json.h"
#include "webb/Webbyta.h"

namespace lönvimra::test {
namespace {

TEST(Jsontext, VarjeStyrteckenCitatteckenOchFelaktigUtf8BlirGiltigJson) {
  const std::string ers = "\xEF\xBF\xBD";
  const struct {
    const char* namn;
    std::string text, väntat;
  } fall[] = {
      {"citattecken och omvänt snedstreck", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"radbrytning, tabb, vagnretur", "\n\t\r\b\f", "\"\\n\\t\\r\\b\\f\""},
      {"övriga styrtecken", std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
      {"svenska och fyrbytestecken oförändrade", "åÄö€\xF0\x9F\x98\x80", "\"åÄö€\xF0\x9F\x98\x80\""},
      {"ensam fortsättningsbyte", "a\x80z", "\"a" + ers + "z\""},
      {"överlång form", "\xC0\x80", "\"" + ers + ers + "\""},
      {"surrogat", "\xED\xA0\x80", "\"" + ers + ers + ers + "\""},
      {"bortom U+10FFFF", "\xF4\x90\x80\x80", "\"" + ers + ers + ers + ers + "\""},
      {"avklippt tecken", "x\xC3", "\"x" + ers + "\""},
  };
  for (const auto& f : fall) EXPECT_EQ(jsonText(f.text), f.väntat) << f.namn;
  // Every ASCII character read back as it was written.
  std::string alla;
  // All 128 ASCII codes, NUL included, plus multi-byte characters, must survive jsonText and then
  // läsJson unchanged.
  for (int c = 0; c < 0x80; ++c) alla += static_cast<char>(c);
  alla += "åäö😀";
  const auto tillbaka = läsJson(jsonText(alla));
  ASSERT_TRUE(tillbaka);
  EXPECT_EQ(tillbaka->text, alla);
}

// Surrogate pairs are joined, and a lone surrogate becomes ers. Raw control characters, text after
// the value, trailing commas, leading zeros and unknown escapes are refused.
TEST(Jsonläsning, BaraJsonTasEmotOchFlyktsekvenserBlirUtf8) {
  const struct {
    const char* text;
    std::optional<std::string> väntat;  // the one string of a list; none: refused
  } fall[] = {
      {R"(["\ud83d\ude00"])", "😀"}, {R"(["\ud800x"])", "\xEF\xBF\xBDx"},
      {R"(["\u00e5\/"])", "å/"},    {"[\"a\nb\"]", std::nullopt},  // a raw control character
      {R"(["a"] x)", std::nullopt}, {R"(["a",])", std::nullopt},
      {R"([01])", std::nullopt},    {R"(["\x41"])", std::nullopt},
  };
  for (const auto& f : fall) {
    const auto v = läsJson(f.text);
    ASSERT_EQ(v.has_value(), f.väntat.has_value()) << f.text;
    if (v) {
      EXPECT_EQ(v->lista.at(0).text, *f.väntat) << f.text;
    }
  }
  // Nesting is limited: 64 levels are read, 65 are refused.
  EXPECT_FALSE(läsJson(std::string(65, '[') + std::string(65, ']')));
  EXPECT_TRUE(läsJson(std::string(64, '[') + std::string(64, ']')));
}

// The face over a folder with settings in every file.
class WebbytaTest : public ::testing::Test {
 protected:
  // Each test gets a fresh folder. The destructor removes it through an error_code, so a failed
  // removal does not throw.
  std::filesystem::path mapp = nyTestmapp();
  Webbyta yta;
  Program* p = nullptr;
  // Every control's state as the page has been told it, by form and name.
  std::map<std::string, Jsonvärde> sedd;

  void SetUp() override {
    läggNedAllt(mapp);
    // ta records any controls in the start reply, and the full window list below then sets every
    // entry.
    ta(yta.starta(mapp));
    p = yta.program();
    ASSERT_NE(p, nullptr);
    const auto fönster = läsJson(yta.fönster());
    ASSERT_TRUE(fönster);
    // sedd starts from every control of every form, so later replies need only carry what changed.
    for (const auto& f : (*fönster)["forms"]->lista)
      for (const auto& k : (*f["controls"]).lista) sedd[f["name"]->text + "." + k["name"]->text] = *k["state"];
  }
  ~WebbytaTest() override {
    std::error_code fel;
    std::filesystem::remove_all(mapp, fel);
  }

  // The reply read, its changed controls' states kept as the page keeps them.
  Jsonvärde ta(const std::string& svar) {
    // A reply that is not JSON fails the test and yields an empty value. Controls it carries
    // overwrite their form.name entries, as the page would.
    auto v = läsJson(svar);
    EXPECT_TRUE(v) << svar;
    if (!v) return {};
    if (const auto* kontroller = (*v)["controls"])
      for (const auto& k : kontroller->lista) sedd[k["form"]->text + "." + k["name"]->text] = *k["state"];
    return *v;
  }
  // Sends one scripted action, with an optional answer to a pending question, and records the
  // reply.
  Jsonvärde gör(const std::string& åtgärd, const std::string& svar = "") { return ta(yta.åtgärd(åtgärd, svar)); }
};

// Kind names are picked by Slag's numeric value, so this array must follow Slag's order.
const char* slagnamn(Slag s) {
  static const char* const namn[] = {"frame",  "label", "textbox", "combo", "check", "option",
                                     "button", "tabs",  "updown",  "line",  "menu",  "separator"};
  return namn[static_cast<int>(s)];
}

// Forms and controls must come in the program's order with their declared fields. Absent keys read
// as defaults: tab -1, other numbers 0, texts empty.
TEST_F(WebbytaTest, FönstrensJsonBärVarjeKontrollMedFulltNamnDeklarationOchTillstånd) {
  const auto v = läsJson(yta.fönster());
  ASSERT_TRUE(v);
  const auto& former = (*v)["forms"]->lista;
  ASSERT_EQ(former.size(), p->allaFormulär().size());
  for (std::size_t i = 0; i < former.size(); ++i) {
    const Formulär& f = *p->allaFormulär()[i];
    const Jsonvärde& jf = former[i];
    EXPECT_EQ(jf["name"]->text, f.namn());
    EXPECT_EQ(jf["loaded"]->boolesk, f.laddad()) << f.namn();
    EXPECT_EQ(jf["width"]->tal, f.dekl().bredd) << f.namn();
    const auto& kontroller = jf["controls"]->lista;
    ASSERT_EQ(kontroller.size(), f.kontroller().size()) << f.namn();
    for (std::size_t n = 0; n < kontroller.size(); ++n) {
      const Kontroll& k = *f.kontroller()[n];
      const KontrollDekl& d = k.dekl();
      const Jsonvärde& jk = kontroller[n];
      const std::string var = f.namn() + "." + k.fulltNamn();
      auto tal = [&](const char* nyckel, double standard = 0) { return jk[nyckel] ? jk[nyckel]->tal : standard; };
      auto text = [&](const char* nyckel) { return jk[nyckel] ? jk[nyckel]->text : std::string(); };
      EXPECT_EQ(jk["name"]->text, k.fulltNamn()) << var;
      EXPECT_EQ(text("kind"), slagnamn(d.slag)) << var;
      EXPECT_EQ(text("container"), d.behållare) << var;
      EXPECT_EQ(text("text"), d.text) << var;
      EXPECT_EQ(tal("tab", -1), d.flik) << var;
      // Lines send their end points as x1 and y2 where other kinds send x and h, so the keys
      // depend on the kind.
      const bool linje = d.slag == Slag::Linje;
      EXPECT_EQ(tal(linje ? "x1" : "x"), d.x) << var;
      EXPECT_EQ(tal(linje ? "y2" : "h"), d.h) << var;
      EXPECT_EQ(tal("maxLength"), d.maxLängd) << var;
      // border is present only when the control declares one.
      EXPECT_EQ(jk["border"] != nullptr, d.kant) << var;
      EXPECT_EQ(text("tip"), d.tips) << var;
      EXPECT_EQ(jk["font"] ? (*jk["font"])["size"]->tal : 0, d.teckensnitt.storlek) << var;
      const Jsonvärde& s = *jk["state"];
      EXPECT_EQ(s["text"]->text, k.text()) << var;
      EXPECT_EQ(s["visible"]->boolesk, k.synlig()) << var;
      // items must be present exactly for combo boxes, one per entry; 99 stands for absent on both
      // sides.
      EXPECT_EQ(s["items"] ? s["items"]->lista.size() : 99u, d.slag == Slag::Kombiruta ? k.poster().size() : 99u)
          << var;
    }
  }
}

// The state of every control as the page holds it from the replies, against
// the program's own.
void jämförMedProgrammet(const std::map<std::string, Jsonvärde>& sedd, Program& p, const std::string& fall) {
  // Every control of every form must have an entry in sedd, or at() throws and fails the test.
  for (const Formulär* f : p.allaFormulär())
    for (const auto& k : f->kontroller()) {
      const std::string namn = f->namn() + "." + k->fulltNamn();
      const Jsonvärde& s = sedd.at(namn);
      EXPECT_EQ(s["text"]->text, k->text()) << fall << ": " << namn;
      EXPECT_EQ(s["visible"]->boolesk, k->synlig()) << fall << ": " << namn;
      // -9 where the kind has no such state, and the state must not be there.
      const Slag slag = k->slag();
      const bool medVärde =
          slag == Slag::Kryssruta || slag == Slag::Alternativ || slag == Slag::Snurra || slag == Slag::Flikar;
      // value is sent only for check, option, up-down and tab controls, and listIndex only for
      // combo boxes.
      EXPECT_EQ(s["value"] ? s["value"]->tal : -9, medVärde ? k->värde() : -9) << fall << ": " << namn;
      EXPECT_EQ(s["listIndex"] ? s["listIndex"]->tal : -9, slag == Slag::Kombiruta ? k->listIndex() : -9)
          << fall << ": " << namn;
    }
}

// Each case runs on from the state the previous one left. After each case, what the page was told
// must match what the program holds.
TEST_F(WebbytaTest, ÄndringarnaGerPrecisDetProgrammetVisar) {
  const struct {
    const char* namn;
    std::vector<std::string> åtgärder;
  } fall[] = {
      {"grundlön och skatt", {"cboAV=0", "UpDownSkatt=30"}},
      {"övertid och komp", {"txtVardPeng=2,5", "txtSöndagKomp=1,2", "chkFack=1"}},
      {"en annan arbetsplats", {"optPlats(2)=1", "optPlats(1)=1", "cboAV=0"}},
      {"inställningar i ett annat fönster", {"mnuFack", "ÄndraFack.txtÄndraFackavgift=2", "ÄndraFack.cmdSpara"}},
      {"ett val i ett fönster som stängs och öppnas igen",
       {"mnuSkatt", "frmSkatt.optSkatt(1)=1", "frmSkatt:close", "mnuSkatt"}},
  };
  for (const auto& f : fall) {
    for (const auto& å : f.åtgärder) {
      // A ":close" action is a window event, not a control action, so it goes through händelse.
      const auto svar = å.find(":close") != std::string::npos ? ta(yta.händelse(å, "")) : gör(å);
      EXPECT_FALSE(svar["error"]) << f.namn << ": " << å << ": " << svar["error"]->text;
    }
    jämförMedProgrammet(sedd, *p, f.namn);
  }
}

TEST_F(WebbytaTest, MeddelandenOchUtskriftKommerISvaret) {
  // The i button explains, in one information box, how times are typed.
  const auto info = gör("cmdI");
  ASSERT_TRUE(info["messages"]);
  ASSERT_EQ(info["messages"]->lista.size(), 1u);
  EXPECT_EQ(info["messages"]->lista[0]["icon"]->text, "information");
  EXPECT_EQ(info["messages"]->lista[0]["title"]->text, "Tidsangivelse i textboxar");
  // The report, each line where the report puts it: text lines at the
  // margin of 1000 twips, blank lines at the edge, all below the top of 1000.
  gör("cboAV=0");
  const auto utskrift = gör("mnuSkrivUt");
  ASSERT_TRUE(utskrift["print"]);
  const auto& dokument = utskrift["print"]->lista.at(0);
  EXPECT_TRUE(dokument["ended"]->boolesk);
  // The print job is named after the month the main window shows.
  EXPECT_EQ(dokument["name"]->text, "Lön " + månadstext(p->frmLön4.visadMånad()));
  const auto rader = rapportRader(*p);
  const auto& tryckta = dokument["lines"]->lista;
  ASSERT_EQ(tryckta.size(), rader.size());
  for (std::size_t i = 0; i < rader.size(); ++i) {
    EXPECT_EQ(tryckta[i]["text"]->text, rader[i].text) << i;
    EXPECT_EQ(tryckta[i]["x"]->tal, rader[i].marginal ? 1000 : 0) << i;
    EXPECT_EQ(tryckta[i]["y"]->tal, 1000) << i;
    EXPECT_EQ(tryckta[i]["row"]->tal, static_cast<double>(i)) << i;
  }
}

// A refused action comes back with only the error: no controls, forms or messages, and the program
// is not ended.
TEST_F(WebbytaTest, SkriptfelKommerSomFelUtanÄndringar) {
  const struct {
    const char* åtgärd;
    const char* fel;
  } fall[] = {
      {"txtFinnsInte=1", "has no control txtFinnsInte"}, {"frmFinnsInte.x", "no window named frmFinnsInte"},
      {"frmSkatt.cmdSpara", "frmSkatt is not shown"},    {"lblAv=3", "cannot take a value"},
      {"chkFack=7", "cannot take the value 7"},
  };
  for (const auto& f : fall) {
    const auto svar = gör(f.åtgärd);
    ASSERT_TRUE(svar["error"]) << f.åtgärd;
    EXPECT_NE(svar["error"]->text.find(f.fel), std::string::npos) << svar["error"]->text;
    EXPECT_FALSE(svar["controls"] || svar["forms"] || svar["messages"]) << f.åtgärd;
    EXPECT_FALSE(svar["ended"]->boolesk) << f.åtgärd;
  }
}

TEST_F(WebbytaTest, EnAndraSparningFrågarOmDenSkaErsättasOchNejLämnarArkivet) {
  const Månad mars{2026, 3};
  // Reads March 2026 straight from the archive, not through the page, to see what each step really
  // saved.
  auto sparad = [&] { return p->arkiv.arkiv().läs(mars); };
  gör("cboAV=0");
  gör("txtVardPeng=2,5");
  const struct {
    const char* namn;
    const char* före;  // an input typed before the save, or none
    const char* svar;
    const char* fråga;  // the kind of question the reply asks, or none
    bool fel;           // the reply refuses an answer
    bool sparas;        // the month in the archive is the one on screen afterwards
  } steg[] = {
      {"första sparningen frågar månaden", nullptr, "", "month", false, false},
      {"avbruten fråga sparar inget", nullptr, R"([""])", nullptr, false, false},
      {"med månaden sparas den", nullptr, R"(["2026-03"])", nullptr, false, true},
      {"andra sparningen frågar om ersättning", "txtVardPeng=5", R"(["2026-03"])", "yesNo", false, false},
      {"ett svar frågan inte tar", nullptr, R"(["2026-03","kanske"])", nullptr, true, false},
      {"nej ersätter inget", nullptr, R"(["2026-03","no"])", nullptr, false, false},
      {"ja ersätter", nullptr, R"(["2026-03","yes"])", nullptr, false, true},
  };
  // Steps share state in order. Each answer list holds one entry per question asked so far: the
  // month first, then yes or no.
  for (const auto& s : steg) {
    if (s.före) gör(s.före);
    const auto före = sparad();
    const auto svar = gör("mnuSparaMånad", s.svar);
    const Jsonvärde* fråga = svar["question"];
    EXPECT_EQ(fråga ? (*fråga)["kind"]->text : "", s.fråga ? s.fråga : "") << s.namn;
    EXPECT_EQ(svar["error"] != nullptr, s.fel) << s.namn;
    if (fråga && s.fråga == std::string("month")) {
      // The month question offers the month on screen as its default.
      EXPECT_EQ((*fråga)["default"]->text, månadstext(p->frmLön4.visadMånad()));
    }
    if (fråga && s.fråga == std::string("yesNo")) {
      EXPECT_NE((*fråga)["text"]->text.find("mars 2026"), std::string::npos);
    }
    const auto efter = sparad();
    // archiveChanged appears only when the step saved.
    EXPECT_EQ(svar["archiveChanged"] != nullptr, s.sparas) << s.namn;
    if (s.sparas) {
      ASSERT_TRUE(efter) << s.namn;
      EXPECT_EQ(efter->inmatning, p->arkiv.inmatning()) << s.namn;
    } else {
      // When nothing is saved, the archive must hold exactly what it held before the step.
      EXPECT_EQ(efter.has_value(), före.has_value()) << s.namn;
      if (före && efter) {
        EXPECT_EQ(efter->inmatning, före->inmatning) << s.namn;
      }
    }
  }
  // The year as the year window shows it, from the same archive.
  const auto år = ta(yta.året(2026));
  const Årstabell t = p->arkiv.årstabell(2026);
  const auto& rader = (*år["table"])["rows"]->lista;
  ASSERT_EQ(rader.size(), 12u);
  EXPECT_TRUE(rader[2]["saved"]->boolesk);
  for (int k = 0; k < AntalÅrskolumner; ++k)
    EXPECT_EQ(rader[2]["cells"]->lista.at(k).text, t.cell(t.rader[2], static_cast<Årskolumn>(k))) << k;
}

// After mnuAvsluta, every further action is refused with a fixed error text.
TEST_F(WebbytaTest, EttAvslutatProgramTarInteEmotFler) {
  const auto slut = gör("mnuAvsluta");
  EXPECT_TRUE(slut["ended"]->boolesk);
  const auto sedan = gör("cboAV=0");
  ASSERT_TRUE(sedan["error"]);
  EXPECT_EQ(sedan["error"]->text, "the program has ended");
}

}  // namespace
}  // namespace lönvimra::test
