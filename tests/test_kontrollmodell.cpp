// The window object model: what raises an event, loading on first touch, and
// which window is active.
#include <functional>
#include <set>
#include <stdexcept>

#include "testmiljö.h"

namespace lönvimra::test {
namespace {

// Built once as a function-local static and shared by every Provformulär and the group lookup
// test. It declares one text box, one check box, two options under the single name optVal with
// indices 1 and 2, a combo box, a spinner whose last two arguments 0 and 60 are the bounds the
// spinner checks clamp to, and a line declared hidden with y2 of 40.
const FormulärDekl& provdekl() {
  static const FormulärDekl d{"frmProv",
                              "Prov",
                              3000,
                              2000,
                              {
                                  textruta("txtRuta", -1, "", 0, 0, 600, 285, 4),
                                  kryssruta("chkRuta", "Ruta", "", 0, 300, 600, 255),
                                  alternativ("optVal", 1, "Ett", "", 0, 600, 600, 255),
                                  alternativ("optVal", 2, "Två", "", 0, 900, 600, 255),
                                  kombiruta("cboLista", "Välj", "", 0, 1200, 600, 315),
                                  snurra("UpDown", "", 0, 1500, 600, 255, 0, 60),
                                  linje("Streck", "", 10, 20, 30, 40).somDold(),
                              },
                              {},
                              ""};
  return d;
}

// Each handler appends a short string, so a test checks both which events fired and their order by
// comparing one vector.
class Provformulär : public Formulär {
 public:
  explicit Provformulär(Program& p) : Formulär(p, provdekl()) {
    // The handlers are registered in the constructor, before the window is loaded, and capture
    // this so they write into the fixture's own vectors.
    påÄndring("txtRuta", [this](Kontroll& k) { ändringar.push_back(k.text()); });
    påKlick("chkRuta", [this](Kontroll& k) { klick.push_back("chk" + std::to_string(k.värde())); });
    påKlick("optVal", [this](Kontroll& k) { klick.push_back("opt" + std::to_string(k.index())); });
    påKlick("cboLista", [this](Kontroll& k) { klick.push_back("cbo" + std::to_string(k.listIndex())); });
    påÄndring("UpDown", [this](Kontroll& k) { ändringar.push_back("upp" + std::to_string(k.värde())); });
  }
  // The text set here raises txtRuta's change handler and records "x", which is why the text-box
  // test clears ändringar before its own edits.
  void Form_Load() override {
    ++laddningar;
    k("txtRuta").sättText("x");  // touching its own control must not load it again
  }
  void Form_Activate() override { ++aktiveringar; }
  int laddningar = 0, aktiveringar = 0;
  std::vector<std::string> ändringar, klick;
};

class Kontrollmodell : public ProgramTest {
 protected:
  // Declared in the derived fixture, so it is built after ProgramTest has set up p; building it
  // does not load the window.
  Provformulär prov{*p};
};

TEST_F(Kontrollmodell, AttRöraEnKontrollLaddarFönstretDoltEnGång) {
  EXPECT_FALSE(prov.laddad());
  // A lookup alone, with no read or write, is what triggers the load.
  prov.k("chkRuta");
  EXPECT_TRUE(prov.laddad());
  EXPECT_FALSE(prov.synlig());
  EXPECT_EQ(prov.laddningar, 1);
  prov.k("txtRuta");
  EXPECT_EQ(prov.laddningar, 1);
  // The unknown name throws only after the window has already loaded.
  EXPECT_THROW(prov.k("txtFinnsInte"), std::logic_error);
}

TEST_F(Kontrollmodell, EnTextrutaRapporterarVarjeVerkligÄndring) {
  auto& ruta = prov.k("txtRuta");
  prov.ändringar.clear();
  ruta.sättText("1");
  ruta.sättText("1");  // the same text is no change
  ruta.sättText("1,");
  ruta.sättText("");
  // The repeated "1" leaves one entry, while clearing "1," to "" is recorded, so an empty text
  // counts as a change.
  EXPECT_EQ(prov.ändringar, (std::vector<std::string>{"1", "1,", ""}));
}

TEST_F(Kontrollmodell, KryssAlternativListaOchSnurraHöjerSinaHändelser) {
  prov.k("chkRuta").sättVärde(1);
  prov.k("chkRuta").sättVärde(1);
  prov.k("optVal", 2).sättVärde(1);
  // Choosing option 1 after option 2 records "opt2" and then "opt1", keyed by the option's index
  // rather than by its value.
  prov.k("optVal", 1).sättVärde(1);
  EXPECT_EQ(prov.k("optVal", 2).värde(), 0);  // one group: choosing one unchooses the other
  auto& lista = prov.k("cboLista");
  lista.läggTill("a");
  lista.läggTill("b");
  lista.sättPostdata(1, 42);
  lista.sättListIndex(1);
  lista.sättListIndex(1);  // picking the same entry again still clicks
  EXPECT_EQ(lista.text(), "b");
  EXPECT_EQ(lista.poster()[1].data, 42);
  // Only one "chk1" appears, because setting the check box to 1 a second time raises no click,
  // unlike picking the same list entry again.
  EXPECT_EQ(prov.klick, (std::vector<std::string>{"chk1", "opt2", "opt1", "cbo1", "cbo1"}));
  lista.sättText("eget");  // typing in the edit field leaves no entry chosen
  EXPECT_EQ(lista.listIndex(), -1);

  prov.ändringar.clear();
  auto& upp = prov.k("UpDown");
  // 75 is above the upper bound 60 and is held there, so "upp60" is recorded. Later, -3 is held at
  // 0 and recorded as "upp0".
  upp.sättVärde(75);
  upp.sättVärde(61);  // held at 60 already: no change
  upp.sättVärde(-3);
  EXPECT_EQ(prov.ändringar, (std::vector<std::string>{"upp60", "upp0"}));
}

TEST_F(Kontrollmodell, AttLaddaUrÅterställerDetDeklareradeTillståndet) {
  prov.visa();
  prov.k("chkRuta").sättVärde(1);
  prov.k("Streck").sättY2(99);
  prov.k("Streck").sättSynlig(true);
  prov.laddaUr();
  EXPECT_FALSE(prov.laddad());
  EXPECT_FALSE(prov.synlig());
  // This lookup loads the window again, so after laddaUr the values seen are the declared ones and
  // laddningar reaches 2.
  EXPECT_EQ(prov.k("chkRuta").värde(), 0);
  EXPECT_EQ(prov.k("Streck").y2(), 40.0f);
  EXPECT_FALSE(prov.k("Streck").synlig());
  EXPECT_EQ(prov.laddningar, 2);
}

TEST_F(Kontrollmodell, BaraEttByteAvAktivtFönsterKörAktiveringen) {
  medTimfaktor(175);
  starta();
  prov.visa();
  EXPECT_EQ(p->aktivt(), &prov);
  EXPECT_EQ(prov.aktiveringar, 1);
  // Activating the window that is already active does not run Form_Activate again.
  p->aktivera(prov);
  EXPECT_EQ(prov.aktiveringar, 1);
  p->aktivera(p->frmLön4);
  // Switching away to frmLön4 and back is a real change of active window, so the count rises to 2.
  p->aktivera(prov);
  EXPECT_EQ(prov.aktiveringar, 2);
  // Closing the active window hands activation to the one before it.
  prov.laddaUr();
  EXPECT_EQ(p->aktivt(), &p->frmLön4);
  p->frmLön4.dölj();
  // Once frmLön4 is hidden no shown window remains, so aktivt() reports none.
  EXPECT_EQ(p->aktivt(), nullptr);
}

// --- Names --------------------------------------------------------------------

// Building the program builds every window it has, and each window checks
// every name it refers to while it is built: its containers, tab order and
// first focus, its handlers and the controls the code reaches. So one
// program built and every window loaded proves all names, also of a window
// added later.
TEST(Kontrollnamn, VarjeFönsterByggsOchLaddasMedSinaNamn) {
  const auto mapp = nyTestmapp();
  Testplattform plattform;
  {
    // The program lives inside the inner block, so it is destroyed before its folder is removed
    // below.
    std::unique_ptr<Program> p;
    ASSERT_NO_THROW(p = std::make_unique<Program>(plattform, mapp));
    const auto& alla = p->allaFormulär();
    ASSERT_FALSE(alla.empty());
    // The main window is listed first.
    EXPECT_EQ(alla.front(), &p->frmLön4);
    std::set<std::string> namn;
    for (auto* f : alla) {
      // set::insert returns false in .second for a name already present, which flags two windows
      // sharing one name.
      EXPECT_TRUE(namn.insert(f->namn()).second) << f->namn();
      EXPECT_EQ(p->formulär(f->namn()), f);
      // Each window is loaded here, whether or not anything else would have loaded it.
      EXPECT_NO_THROW(f->ladda()) << f->namn();
    }
  }
  std::filesystem::remove_all(mapp);
}

// A window whose every name is right, and one wrong name in each place a
// name can stand.
struct Felnamn {
  const char* fall;
  std::function<void(FormulärDekl&)> ändraDekl;
  std::function<void(Formulär&)> iKonstruktorn;
  std::string felNamn;
};

class Felformulär : public Formulär {
 public:
  // The step runs inside the constructor, while the window is still being built, which is when
  // names are checked. The using lines below make the protected registration methods reachable
  // through a cast to Felformulär.
  Felformulär(Program& p, const FormulärDekl& d, const std::function<void(Formulär&)>& steg) : Formulär(p, d) {
    if (steg) steg(*this);
  }
  using Formulär::påKlick;
  using Formulär::påRedigeringKlar;
  using Formulär::påÄndring;
};

// Within kontroller, index 1 is txtIRam and index 4 is mnuAvsluta under mnuArkiv. The cases below
// change those indices, and optVal has only index 1, so "optVal(2)" names nothing.
FormulärDekl rättDekl() {
  return {"frmNamn",
          "Namn",
          3000,
          2000,
          {ram("Ram1", "", "", 0, 0, 2000, 1000), textruta("txtIRam", -1, "Ram1", 0, 0, 600, 285),
           alternativ("optVal", 1, "Ett", "Ram1", 0, 300, 600, 255), meny("mnuArkiv", "&Arkiv"),
           meny("mnuAvsluta", "&Avsluta", "mnuArkiv")},
          {"txtIRam", "optVal(1)"},
          "txtIRam"};
}

class Namnkontroll : public ProgramTest {};

TEST_F(Namnkontroll, EttFelstavatNamnFällerFönstretNärDetByggsMedFönstretsOchNamnetsText) {
  // The unchanged declaration must build first, so that each failure below comes only from its
  // single wrong name.
  ASSERT_NO_THROW(Felformulär(*p, rättDekl(), nullptr));
  const Felnamn fallen[] = {
      {"behållare", [](FormulärDekl& d) { d.kontroller[1].behållare = "Ram2"; }, nullptr, "Ram2"},
      {"föräldermeny", [](FormulärDekl& d) { d.kontroller[4].behållare = "mnuArkiw"; }, nullptr, "mnuArkiw"},
      {"tabbordning", [](FormulärDekl& d) { d.tabbordning[1] = "optVal(2)"; }, nullptr, "optVal(2)"},
      {"första fokus", [](FormulärDekl& d) { d.förstaFokus = "txtIRamm"; }, nullptr, "txtIRamm"},
      {"samma namn två gånger", [](FormulärDekl& d) { d.kontroller.push_back(d.kontroller[1]); }, nullptr, "txtIRam"},
      {"klickhanterare", nullptr,
       [](Formulär& f) { static_cast<Felformulär&>(f).påKlick("mnuAvslut", [](Kontroll&) {}); }, "mnuAvslut"},
      {"ändringshanterare", nullptr,
       [](Formulär& f) { static_cast<Felformulär&>(f).påÄndring("txtRam", [](Kontroll&) {}); }, "txtRam"},
      {"redigering klar", nullptr,
       [](Formulär& f) { static_cast<Felformulär&>(f).påRedigeringKlar("txtIRan", [](Kontroll&) {}); }, "txtIRan"},
      {"ruta", nullptr, [](Formulär& f) { Ruta r(f, "txtIRam(1)"); }, "txtIRam(1)"},
      {"rutgrupp", nullptr, [](Formulär& f) { Rutgrupp g(f, "optVäl"); }, "optVäl"},
  };
  for (const auto& fall : fallen) {
    SCOPED_TRACE(fall.fall);
    FormulärDekl dekl = rättDekl();
    if (fall.ändraDekl) fall.ändraDekl(dekl);
    try {
      // A build that does not throw reaches ADD_FAILURE. Only std::logic_error is caught, so any
      // other exception ends the test.
      Felformulär f(*p, dekl, fall.iKonstruktorn);
      ADD_FAILURE() << "built with " << fall.felNamn;
    } catch (const std::logic_error& fel) {
      const std::string text = fel.what();
      EXPECT_NE(text.find("frmNamn"), std::string::npos) << text;
      // The message must name both the window and the wrong name.
      EXPECT_NE(text.find(fall.felNamn), std::string::npos) << text;
    }
    // A window that failed to build leaves nothing behind.
    for (auto* f : p->allaFormulär()) EXPECT_NE(f->namn(), "frmNamn");
  }
}

TEST_F(Namnkontroll, EttIndexUtanförGruppenFällerUppslagningen) {
  Felformulär f(*p, provdekl(), nullptr);
  // The declaration gives optVal the indices 1 and 2, so index 2 resolves to "optVal(2)" and index
  // 3 has no member.
  Rutgrupp val(f, "optVal");
  EXPECT_EQ(val[2].fulltNamn(), "optVal(2)");
  EXPECT_THROW(val[3], std::logic_error);
}

}  // namespace
}  // namespace lönvimra::test
