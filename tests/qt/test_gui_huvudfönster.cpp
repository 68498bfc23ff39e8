// The main window driven with mouse and keyboard, held against what
// lonvimra-calc prints for the same actions.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <fstream>
#include <iterator>

#include "gui_fixtur.h"
#include "ui/main/frmLön4.h"

namespace lönvimra::guitest {

// Each test in this suite starts from the program already running: the base `SetUp` runs first,
// then `startaMedInställningar`.
class Huvudfönster : public GuiFixtur {
 protected:
  void SetUp() override {
    GuiFixtur::SetUp();
    startaMedInställningar();
  }
};

TEST_F(Huvudfönster, TypingFollowsEachKey) {
  utför({"cboAV=1", "cboAtt=0", "UpDownSkatt=30"});
  auto* ruta = w<QLineEdit>(program->frmLön4, "txtVardPeng");
  ASSERT_NE(ruta, nullptr);
  ruta->setFocus();
  const std::vector<std::string> före{"cboAV=1", "cboAtt=0", "UpDownSkatt=30"};
  // Each entry is the whole text the box should hold after one more key. Only its last character
  // is typed, so "1", "1," and "1,5" send the keys '1', ',' and '5' in turn.
  for (const char* tangenter : {"1", "1,", "1,5"}) {
    SCOPED_TRACE(tangenter);
    // `strlen` minus one picks the newest character. The earlier keys are still in the box, so
    // after this click it must hold the whole prefix.
    QTest::keyClick(ruta, tangenter[std::strlen(tangenter) - 1]);
    EXPECT_EQ(ruta->text(), tangenter);
    // The fixed actions are copied fresh each round, so lonvimra-calc gets exactly one
    // `txtVardPeng` entry carrying the full text typed so far.
    auto åtgärder = före;
    åtgärder.push_back(std::string("txtVardPeng=") + tangenter);
    sammaSomKalk(åtgärder);
  }
  EXPECT_NE(etikett("lblVardPengMån"), "");
}

TEST_F(Huvudfönster, WorkplaceAndJobLevelFromTheList) {
  auto* lista = w<QComboBox>(program->frmLön4, "cboAV");
  ASSERT_NE(lista, nullptr);
  struct Fall {
    const char* plats;
    int nivå;
  } fall[] = {{"optPlats(1)", 1}, {"optPlats(2)", 0}, {"optPlats(1)", 0}};
  for (const auto& f : fall) {
    SCOPED_TRACE(f.plats);
    utför(std::string(f.plats) + "=1");
    // Choosing a workplace refills the list and clears the chosen salary.
    EXPECT_EQ(etikett("lblAv"), "");
    // lonvimra-calc lists entries as "cboAV(n)=text;value". For "cboAV(0)=Truckförare;19800" the
    // text compared below is "Truckförare".
    const auto kalkens = kalk({std::string(f.plats) + "=1"});
    const std::string post = "cboAV(" + std::to_string(f.nivå) + ")=";
    for (const auto& rad : kalkens)
      if (rad.rfind(post, 0) == 0) {
        // The length runs from the end of the prefix to the ';'. If there is no ';', `find` gives
        // `npos` and `substr` takes the rest of the line.
        EXPECT_EQ(lista->itemText(f.nivå).toStdString(), rad.substr(post.size(), rad.find(';') - post.size()));
      }
    välj(lista, f.nivå);
    EXPECT_EQ(lista->currentIndex(), f.nivå);
    sammaSomKalk({std::string(f.plats) + "=1", "cboAV=" + std::to_string(f.nivå)});
  }
}

TEST_F(Huvudfönster, TaxStopsAtItsLimits) {
  auto* snurra = w<QWidget>(program->frmLön4, "UpDownSkatt");
  ASSERT_NE(snurra, nullptr);
  // The tax control is found as a plain widget whose arrows are its two child tool buttons, named
  // "ner" and "upp".
  auto* ner = snurra->findChild<QToolButton*>("ner");
  auto* upp = snurra->findChild<QToolButton*>("upp");
  ASSERT_TRUE(ner && upp);
  // The left arrow lowers, the right one raises; the arrow keys do the same
  // while the control has the focus.
  struct Steg {
    const char* vad;
    QToolButton* knapp;
    Qt::Key tangent;
    int gånger;
    // `väntat` is the value after all `gånger` presses. Steps are never reset, so each starts
    // where the last ended: after three ups it is 3, five lefts clamp it at 0, 65 rights clamp it
    // at 60, two more ups keep 60, and one Down gives 59.
    int väntat;
  } steg[] = {
      {"down past 0 by the button", ner, Qt::Key_unknown, 2, 0},
      {"up by the button", upp, Qt::Key_unknown, 3, 3},
      {"down by the key", nullptr, Qt::Key_Left, 5, 0},
      {"up past 60 by the key", nullptr, Qt::Key_Right, 65, 60},
      {"up past 60 by the button", upp, Qt::Key_unknown, 2, 60},
      {"down from 60 by the key", nullptr, Qt::Key_Down, 1, 59},
  };
  std::vector<std::string> vägen;
  for (const auto& s : steg) {
    SCOPED_TRACE(s.vad);
    snurra->setFocus();
    for (int n = 0; n < s.gånger; ++n) {
      // A null button means the step presses `tangent` on the focused control instead.
      if (s.knapp)
        QTest::mouseClick(s.knapp, Qt::LeftButton);
      else
        QTest::keyClick(snurra, s.tangent);
    }
    // This reads the core's value of the control, not the widget's, so the clamping must reach the
    // core.
    EXPECT_EQ(program->frmLön4.k("UpDownSkatt").värde(), s.väntat);
    // lonvimra-calc, taken through the same values, shows the same.
    vägen.push_back("UpDownSkatt=" + std::to_string(s.väntat));
    for (const auto& rad : kalk(vägen))
      if (rad.rfind("lblSkattProcent=", 0) == 0) {
        // 16 is the length of "lblSkattProcent=", so only the label's text is compared.
        EXPECT_EQ(etikett("lblSkattProcent").toStdString(), rad.substr(16));
      }
  }
}

TEST_F(Huvudfönster, OvertimeRatesBadAndGood) {
  const auto fil = mapp / "Overtid.lvi";
  // Tab 2 must be in front before the overtime boxes can be used; the two visibility checks below
  // confirm it.
  utför("SSTab1=2");
  auto* flikar = w<QTabWidget>(program->frmLön4, "SSTab1");
  ASSERT_EQ(flikar->currentIndex(), 2);
  ASSERT_TRUE(w<QLineEdit>(program->frmLön4, "txtÄndraÖvMån")->isVisible());
  EXPECT_FALSE(w<QLineEdit>(program->frmLön4, "txtVardPeng")->isVisible());
  struct Fall {
    const char* ruta;
    const char* text;
    // `sparas` true means the file must change and no box may appear; false means one warning box
    // and an unchanged file.
    bool sparas;
  } fall[] = {{"txtÄndraÖvMån", "abc", false},
              {"txtÄndraÖvSönProd", "", false},
              {"txtÄndraÖvMån", "55,5", true},
              {"txtÄndraÖvFria", "1,2,3", false}};
  for (const auto& f : fall) {
    SCOPED_TRACE(std::string(f.ruta) + "=" + f.text);
    const std::string före = filinnehåll(fil);
    const std::vector<std::string> åtgärder{"SSTab1=2", std::string(f.ruta) + "=" + f.text, "cmdSparaÖvertid"};
    std::vector<std::string> kalkensMeddelanden;
    // lonvimra-calc runs the same actions, and its "message " lines set how many boxes the window
    // must show.
    for (const auto& rad : kalk(åtgärder))
      if (rad.rfind("message ", 0) == 0) kalkensMeddelanden.push_back(rad);
    // This is set before the actions that raise the box: 0 for a good entry, 1 for a refused one.
    väntadeMeddelanden = f.sparas ? 0 : 1;
    const auto antal = meddelanden.size();
    utför(std::string(f.ruta) + "=" + f.text);
    utför("cmdSparaÖvertid");
    ASSERT_EQ(meddelanden.size() - antal, kalkensMeddelanden.size());
    if (f.sparas) {
      EXPECT_NE(filinnehåll(fil), före);
      EXPECT_EQ(filinnehåll(fil).size(), 24u);
    } else {
      EXPECT_EQ(filinnehåll(fil), före);
      EXPECT_EQ(meddelanden.back().ikon, QMessageBox::Warning);
      // The window's box is rewritten into lonvimra-calc's line form. A warning icon is printed
      // there as "exclamation".
      EXPECT_EQ("message exclamation " + meddelanden.back().titel + ": " + meddelanden.back().text,
                kalkensMeddelanden.at(0));
      utför(std::string(f.ruta) + "=50");  // put it right for the next case
    }
  }
}

TEST_F(Huvudfönster, MaximumLengthHoldsBackTypingAndPastingOnly) {
  auto* ruta = w<QLineEdit>(program->frmLön4, "txtKarens");  // five characters at most
  ASSERT_NE(ruta, nullptr);
  struct Fall {
    const char* vad;
    const char* före;
    const char* inmatat;
    bool klistra;
    const char* väntat;
  } fall[] = {
      {"typing stops at the limit", "", "1234567", false, "12345"},
      {"a paste keeps what fits", "", "987654321", true, "98765"},
      {"a paste into a full box changes nothing", "12345", "9", true, "12345"},
      {"a paste into a part-filled box", "1", "2345678", true, "12345"},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.vad);
    // Select-all then Delete empties the box. The start text is typed, and `end(false)` puts the
    // cursor after it with nothing selected, so a paste adds to the text rather than replacing it.
    ruta->setFocus();
    ruta->selectAll();
    QTest::keyClick(ruta, Qt::Key_Delete);
    QTest::keyClicks(ruta, f.före);
    ruta->end(false);
    if (f.klistra) {
      QApplication::clipboard()->setText(f.inmatat);
      QTest::keyClick(ruta, Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClicks(ruta, f.inmatat);
    }
    EXPECT_EQ(ruta->text(), f.väntat);
    // The core's text must be cut the same way, not just the widget's.
    EXPECT_EQ(program->frmLön4.k("txtKarens").text(), f.väntat);
  }
  // Text that the program sets is shown whole.
  plattform->kör([&] { program->frmLön4.k("txtKarens").sättText("1234567"); });
  EXPECT_EQ(ruta->text(), "1234567");
}

TEST_F(Huvudfönster, LabelsEqualLonvimraCalc) {
  // The third script feeds texts that are not numbers ("x", "--1") and must still match
  // lonvimra-calc.
  const std::vector<std::vector<std::string>> skript{
      {"optPlats(1)=1", "cboAV=1", "cboAtt=1", "chkResult=1", "UpDownSkatt=31", "chkFack=1", "chkVVK=1",
       "txtVardPeng=2,5", "txtSöndagKomp=4", "txtKarens=1", "txtSjukHemma=2"},
      {"optPlats(2)=1", "cboAV=0", "txtVardPeng=3", "txtHemTidigare=1,5", "txtVårdaBarn=1", "SSTab1=1",
       "txtVardProdPeng=6"},
      {"cboAV=0", "UpDownSkatt=0", "txtVardPeng=x", "txtFriVardKomp=--1"},
  };
  for (std::size_t n = 0; n < skript.size(); ++n) {
    SCOPED_TRACE("script " + std::to_string(n));
    // From the second script on, the program is reset before the platform and started again with
    // `starta`, so no script sees another's input.
    if (n > 0) {
      program.reset();
      plattform.reset();
      starta();
    }
    utför(skript[n]);
    sammaSomKalk(skript[n]);
  }
}

// The pages behind the one in front are built after the first paint, or
// when first reached; either way showing what the core holds by then.
TEST_F(Huvudfönster, PagesBuiltLateShowTheCoresState) {
  const std::pair<const char*, std::function<void()>> fall[] = {
      {"after the first paint", [] { QApplication::processEvents(QEventLoop::AllEvents, 100); }},
      {"the core's tab switch", [this] { plattform->kör([this] { program->frmLön4.SSTab1->sättVärde(1); }); }},
      {"menu Inställningar, Övertid", [this] { meny(program->frmLön4, "mnuÖvertid"); }}};
  // Each case restarts the program and then takes one route that should build the pages behind the
  // one in front.
  for (const auto& [namn, väg] : fall) {
    SCOPED_TRACE(namn);
    program.reset(), plattform.reset(), starta();
    auto& form = program->frmLön4;
    // `txtVardProdPeng` sits on a page not in front, so it must have no widget before that route
    // runs.
    ASSERT_EQ(fönster(form)->widget(form.k("txtVardProdPeng")), nullptr) << "built before the first paint";
    väg();
    for (const auto& k : form.kontroller()) {
      // Only controls placed in `SSTab1` are checked.
      if (k->dekl().behållare != "SSTab1") continue;
      auto* w = fönster(form)->widget(*k);
      ASSERT_NE(w, nullptr) << k->namn();
      // A widget must be visible exactly when the core marks it visible and its tab is the core's
      // current one.
      EXPECT_EQ(w->isVisibleTo(fönster(form)), k->synlig() && k->dekl().flik == form.SSTab1->värde()) << k->namn();
      // Only widgets with a text property are compared with the core's text.
      if (w->property("text").isValid()) EXPECT_EQ(w->property("text").toString().toStdString(), k->text());
    }
  }
  // This is checked after the loop, so it holds for the last route only: the Övertid menu puts
  // focus on `txtÄndraÖvMån`.
  EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>(program->frmLön4, "txtÄndraÖvMån"));
}

}  // namespace lönvimra::guitest
