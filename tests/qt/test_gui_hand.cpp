// The desktop program in a worker's hands: decimals typed key by key, where
// the focus goes when the tab changes, the keys every desktop user expects,
// the secondary windows, and what the windows look like and say.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <fstream>
#include <iterator>
#include <memory>

#include "calc/ModulRäkna.h"
#include "gui_fixtur.h"
#include "settings/ModulAvGrupp.h"
#include "settings/ModulFack.h"
#include "settings/ModulÖvertid.h"
#include "ui/main/frmLön4.h"

namespace lönvimra::guitest {

class Hand : public GuiFixtur {
 protected:
  void SetUp() override {
    GuiFixtur::SetUp();
    startaMedInställningar();
    aktivera(program->frmLön4);
  }

  // Makes the window the active one, as a click on its title bar does.
  void aktivera(Formulär& f) {
    auto* fö = fönster(f);
    ASSERT_NE(fö, nullptr);
    fö->raise();
    fö->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), fö);
  }

  QLineEdit* ruta(const char* namn) { return w<QLineEdit>(program->frmLön4, namn); }

  // The main window's control whose widget has the focus (a tab strip is
  // its tab control's), or nullptr.
  const Kontroll* fokus() const {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (auto* k = program->frmLön4.hitta(w->objectName().toStdString())) return k;
    return nullptr;
  }

  // The user clicks into the box and types over what it holds.
  void skrivÖver(QLineEdit* t, const QString& text) {
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(t, Qt::LeftButton);
    t->selectAll();
    QTest::keyClick(t, Qt::Key_Delete);
    skriv(t, text);
  }
};

// The text of txtKarens and txtSjukHemma stays as typed until the edit is
// finished; the figures follow each key all the same.
TEST_F(Hand, DecimalsTypedKeyByKeyStayUntilTheEditIsFinished) {
  const std::vector<std::string> före{"cboAV=1", "cboAtt=0", "UpDownSkatt=30"};
  utför(före);
  aktivera(program->frmLön4);  // a list's popup took the activation offscreen
  struct Fall {
    const char* ruta;
    const char* tangenter;
    Qt::Key klar;  // the key that finishes the edit
    const char* sedan;
  } fall[] = {
      {"txtSjukHemma", "0,5", Qt::Key_Tab, "0,5"},  {"txtSjukHemma", "1,05", Qt::Key_Return, "1,05"},
      {"txtSjukHemma", "1,50", Qt::Key_Tab, "1,5"}, {"txtSjukHemma", "02", Qt::Key_Return, "2"},
      {"txtKarens", "0,5", Qt::Key_Return, "0,5"},  {"txtKarens", "1,05", Qt::Key_Tab, "1,05"},
      {"txtKarens", "1,50", Qt::Key_Return, "1,5"}, {"txtKarens", "02", Qt::Key_Tab, "2"},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(std::string(f.ruta) + " " + f.tangenter);
    auto* t = ruta(f.ruta);
    skrivÖver(t, "");
    const std::string tangenter = f.tangenter;
    for (std::size_t n = 1; n <= tangenter.size(); ++n) {
      const std::string hittills = tangenter.substr(0, n);
      SCOPED_TRACE(hittills);
      QTest::keyClick(t, tangenter[n - 1]);
      EXPECT_EQ(t->text().toStdString(), hittills);
      EXPECT_EQ(program->frmLön4.k(f.ruta).text(), hittills);
      auto åtgärder = före;
      åtgärder.push_back(std::string(f.ruta) + "=" + hittills);
      sammaSomKalk(åtgärder);
    }
    QTest::keyClick(t, f.klar);
    EXPECT_EQ(t->text().toStdString(), f.sedan);
    EXPECT_EQ(program->frmLön4.k(f.ruta).text(), f.sedan);
    auto åtgärder = före;
    åtgärder.push_back(std::string(f.ruta) + "=" + f.tangenter);
    sammaSomKalk(åtgärder);
    const auto kalkens = kalk(åtgärder);
    EXPECT_NE(std::find(kalkens.begin(), kalkens.end(), std::string(f.ruta) + "=" + f.sedan), kalkens.end());
    skrivÖver(t, "");
    QTest::keyClick(t, Qt::Key_Tab);
  }
}

// However the tab changes, the focus never stays behind in a box of
// another frame, and what the worker types next lands where he expects.
TEST_F(Hand, TheFocusFollowsTheTab) {
  enum class Hur { Meny, Tangent, Klick };
  struct Fall {
    const char* namn;
    Hur hur;
    Qt::Key tangent;
    Qt::KeyboardModifiers mod;
    int sida;           // the tab in front afterwards
    const char* fokus;  // the control that has the focus afterwards
  } fall[] = {
      {"menu Inställningar, Övertid", Hur::Meny, Qt::Key_unknown, {}, 2, "txtÄndraÖvMån"},
      {"Ctrl+Tab", Hur::Tangent, Qt::Key_Tab, Qt::ControlModifier, 1, "txtVardProdPeng"},
      {"Ctrl+PgDn", Hur::Tangent, Qt::Key_PageDown, Qt::ControlModifier, 1, "txtVardProdPeng"},
      {"Ctrl+Shift+Tab", Hur::Tangent, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2, "txtÄndraÖvMån"},
      {"Ctrl+PgUp", Hur::Tangent, Qt::Key_PageUp, Qt::ControlModifier, 2, "txtÄndraÖvMån"},
      {"click on a tab's caption", Hur::Klick, Qt::Key_unknown, {}, 1, "SSTab1"},
  };
  const char* sjukrutor[] = {"txtHemTidigare", "txtKarens", "txtSjukHemma", "txtVårdaBarn"};
  auto* flikar = w<QTabWidget>(program->frmLön4, "SSTab1");
  ASSERT_NE(flikar, nullptr);
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    utför("SSTab1=0");
    auto* timmar = ruta("txtVardPeng");
    skrivÖver(timmar, "2");
    std::vector<std::string> sjukFöre;
    for (const char* s : sjukrutor) sjukFöre.push_back(program->frmLön4.k(s).text());

    switch (f.hur) {
      case Hur::Meny: meny(program->frmLön4, "mnuÖvertid"); break;
      case Hur::Tangent: QTest::keyClick(timmar, f.tangent, f.mod); break;
      case Hur::Klick:
        QTest::mouseClick(flikar->tabBar(), Qt::LeftButton, {}, flikar->tabBar()->tabRect(f.sida).center());
        break;
    }
    QApplication::processEvents();
    EXPECT_EQ(flikar->currentIndex(), f.sida);
    EXPECT_EQ(program->frmLön4.k("SSTab1").värde(), f.sida);
    const Kontroll* k = fokus();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->fulltNamn(), f.fokus);
    EXPECT_TRUE(k->namn() == "SSTab1" || (k->dekl().behållare == "SSTab1" && k->dekl().flik == f.sida))
        << k->fulltNamn() << " is not on the new page";

    skriv(QApplication::focusWidget(), "45");
    for (std::size_t i = 0; i < std::size(sjukrutor); ++i)
      EXPECT_EQ(program->frmLön4.k(sjukrutor[i]).text(), sjukFöre[i]) << sjukrutor[i];
    if (auto* t = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
      EXPECT_EQ(t->text(), "45");  // the box's own text was replaced, not added to
      t->selectAll();
      QTest::keyClick(t, Qt::Key_Delete);
    }
    EXPECT_EQ(timmar->text(), "2");
  }
  // The rates typed above were never saved.
  EXPECT_EQ(program->övertid.post.ÖvMån, 50.0f);
}

// A window that is open behind another one comes to the front from its
// menu item, and its activation handling runs as when the user clicks it.
TEST_F(Hand, AnOpenWindowComesForwardFromItsMenuItem) {
  utför("cboAV=1");  // the statistics need a salary
  aktivera(program->frmLön4);
  struct Fall {
    const char* meny;
    Formulär* form;
  } fall[] = {
      {"mnuAv", &form("frmÄndraNivå")}, {"mnuAtt", &form("ÄndraATT")},
      {"mnuFack", &form("ÄndraFack")},  {"mnuResultatlön", &form("frmÄndraResultatlön")},
      {"mnuSjuklön", &form("frmSjuk")}, {"mnuStatistik", &form("frmStatistik")},
      {"mnuOm", &form("frmOm")},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.meny);
    meny(program->frmLön4, f.meny);
    ASSERT_NE(fönster(*f.form), nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), fönster(*f.form));
    const QPoint plats = fönster(*f.form)->pos();
    // It opened beside the main window, not over it.
    EXPECT_FALSE(fönster(*f.form)->frameGeometry().intersects(fönster(program->frmLön4)->frameGeometry()));

    aktivera(program->frmLön4);
    EXPECT_EQ(program->aktivt(), &program->frmLön4);
    meny(program->frmLön4, f.meny);
    QTRY_COMPARE(QApplication::activeWindow(), fönster(*f.form));
    EXPECT_EQ(program->aktivt(), f.form);
    EXPECT_TRUE(fönster(*f.form)->isVisible());
    EXPECT_EQ(fönster(*f.form)->pos(), plats);  // brought forward where it stood
    aktivera(program->frmLön4);
  }
  // The result-pay editor rereads its record whenever it becomes active:
  // an unsaved entry goes when it is brought forward again.
  auto* belopp = w<QLineEdit>(form("frmÄndraResultatlön"), "txtÄndraResultatlön");
  meny(program->frmLön4, "mnuResultatlön");
  skrivÖver(belopp, "1234");
  aktivera(program->frmLön4);
  meny(program->frmLön4, "mnuResultatlön");
  EXPECT_EQ(belopp->text(), "900");
}

// Enter or Return on a focused button presses it: each "Spara" saves.
TEST_F(Hand, ReturnOnAFocusedButtonPressesIt) {
  struct Fall {
    const char* meny;  // nullptr: on the main window's rate tab
    Formulär* form;
    const char* ruta;
    const char* värde;
    const char* knapp;
    const char* fil;
    Qt::Key tangent;
  } fall[] = {
      {"mnuFack", &form("ÄndraFack"), "txtTimfaktor", "160", "cmdSpara", "Fack.lvi", Qt::Key_Return},
      {"mnuAtt", &form("ÄndraATT"), "txtErsättning(0)", "300", "cmdSpara", "Att.lvi", Qt::Key_Enter},
      {"mnuResultatlön", &form("frmÄndraResultatlön"), "txtÄndraResultatlön", "950", "cmdSpara", "Result.lvi",
       Qt::Key_Return},
      {"mnuSjuklön", &form("frmSjuk"), "txtTimmarHeldag", "7,5", "cmdSpara", "Sjuk.lvi", Qt::Key_Return},
      {nullptr, &program->frmLön4, "txtÄndraÖvMån", "55", "cmdSparaÖvertid", "Overtid.lvi", Qt::Key_Enter},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.fil);
    if (f.meny)
      meny(program->frmLön4, f.meny);
    else
      utför("SSTab1=2");
    QTRY_COMPARE(QApplication::activeWindow(), fönster(*f.form));
    const std::string före = filinnehåll(mapp / f.fil);
    utför(f.form->namn() + "." + f.ruta + "=" + f.värde);
    EXPECT_EQ(filinnehåll(mapp / f.fil), före);  // typing saves nothing
    auto* knapp = w<QPushButton>(*f.form, f.knapp);
    ASSERT_NE(knapp, nullptr);
    knapp->setFocus();
    QTest::keyClick(knapp, f.tangent);
    QApplication::processEvents();
    EXPECT_NE(filinnehåll(mapp / f.fil), före);
    if (f.meny) aktivera(program->frmLön4);
  }
  EXPECT_EQ(program->fack.post.Timfaktor, 160.0f);
  EXPECT_EQ(program->övertid.post.ÖvMån, 55.0f);
}

// Escape closes a secondary window as its close box does, unsaved edits
// and all; on the main window it does nothing.
TEST_F(Hand, EscapeClosesEverySecondaryWindow) {
  utför("cboAV=1");
  aktivera(program->frmLön4);
  struct Fall {
    const char* meny;
    Formulär* form;
    const char* ruta;  // a box typed into and not saved, or nullptr
    const char* sparat;
  } fall[] = {
      {"mnuAv", &form("frmÄndraNivå"), nullptr, nullptr},
      {"mnuAtt", &form("ÄndraATT"), "txtErsättning(0)", "250"},
      {"mnuFack", &form("ÄndraFack"), "txtTimfaktor", "175"},
      {"mnuResultatlön", &form("frmÄndraResultatlön"), "txtÄndraResultatlön", "900"},
      {"mnuSjuklön", &form("frmSjuk"), "txtTimmarHeldag", "8"},
      {"mnuStatistik", &form("frmStatistik"), nullptr, nullptr},
      {"mnuOm", &form("frmOm"), nullptr, nullptr},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.meny);
    meny(program->frmLön4, f.meny);
    QTRY_COMPARE(QApplication::activeWindow(), fönster(*f.form));
    if (f.ruta) utför(f.form->namn() + "." + f.ruta + "=999");
    QWidget* mål = QApplication::focusWidget() ? QApplication::focusWidget() : fönster(*f.form);
    QTest::keyClick(mål, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(f.form->synlig());
    EXPECT_FALSE(fönster(*f.form)->isVisible());
    EXPECT_FALSE(plattform->slut());
    if (f.ruta) {
      meny(program->frmLön4, f.meny);
      EXPECT_EQ(w<QLineEdit>(*f.form, f.ruta)->text(), f.sparat);
      fönster(*f.form)->close();
    }
    aktivera(program->frmLön4);
  }
  QTest::keyClick(ruta("txtVardPeng"), Qt::Key_Escape);
  EXPECT_FALSE(plattform->slut());
  EXPECT_TRUE(fönster(program->frmLön4)->isVisible());
}

// Every opening of a window starts as the first did: the focus in its first
// box and nothing selected, wherever the worker left them when he closed it.
TEST_F(Hand, AReopenedWindowStartsAsItsFirstOpening) {
  utför("cboAV=1");
  const struct {
    const char *meny, *form, *första;
    int tabbar;
  } fall[] = {
      {"mnuAv", "frmÄndraNivå", "txtBefa(1)", 5},
      {"mnuAtt", "ÄndraATT", "txtErsättning(0)", 6},
      {"mnuFack", "ÄndraFack", "txtÄndraFackavgift", 2},
      {"mnuResultatlön", "frmÄndraResultatlön", "txtÄndraResultatlön", 1},
      {"mnuSjuklön", "frmSjuk", "txtProcentSjuklön", 2},
      {"mnuStatistik", "frmStatistik", "cmdUppdatera", 1},
      {"mnuOm", "frmOm", "cmdStäng", 0},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.meny);
    Formulär& form = this->form(f.form);
    for (int gång = 1; gång <= 2; ++gång) {
      aktivera(program->frmLön4);
      meny(program->frmLön4, f.meny);
      QTRY_COMPARE(QApplication::activeWindow(), fönster(form));
      QWidget* första = fönster(form)->widget(*form.hitta(f.första));
      EXPECT_EQ(QApplication::focusWidget(), första) << gång;
      EXPECT_EQ(form.fokus(), form.hitta(f.första)) << gång;
      for (auto* t : fönster(form)->findChildren<QLineEdit*>()) EXPECT_FALSE(t->hasSelectedText()) << gång;
      // Tabbing into a box selects its text; Escape closes the window.
      for (int i = 0; i < f.tabbar; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget() != första, f.tabbar > 0);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      QTRY_VERIFY(!form.synlig());
    }
  }
}

// An option group is one Tab stop, at its chosen button or else its first;
// the arrows move within it and choose, as a click does; Space keeps it.
TEST_F(Hand, AnOptionGroupIsOneTabStopWhoseArrowsChoose) {
  const struct {
    const char *meny, *form, *grupp, *efter;
    std::uint8_t ModulAvGrupp::*plats;  // what the group's click handling sets
  } fall[] = {{nullptr, "frmLön4", "optPlats", "cboAV", &ModulAvGrupp::ValdPlats},
              {"mnuAv", "frmÄndraNivå", "optBef", "txtBefa(1)", &ModulAvGrupp::RedigeradPlats}};
  for (const auto& f : fall) {
    SCOPED_TRACE(f.form);
    Formulär& form = this->form(f.form);
    if (f.meny) meny(program->frmLön4, f.meny);
    aktivera(form);
    auto knapp = [&](int i) { return fönster(form)->widget(form.k(f.grupp, i)); };
    QWidget* efter = fönster(form)->widget(*form.hitta(f.efter));
    efter->setFocus();
    QTest::keyClick(efter, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), knapp(1));
    QTest::keyClick(knapp(1), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), knapp(2));
    EXPECT_EQ(program->avGrupp.*f.plats, 2);
    QTest::keyClick(knapp(2), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), efter);
    QTest::keyClick(efter, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), knapp(2));
    QTest::keyClick(knapp(2), Qt::Key_Space);
    EXPECT_EQ(form.k(f.grupp, 2).värde(), 1);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(knapp(2))->isChecked());
  }
}

// The tax control: PageUp and PageDown move it by ten, the wheel by one a
// notch, each step through its change handling, held within 0 and 60.
TEST_F(Hand, TheTaxControlAnswersPagesAndTheWheel) {
  utför("cboAV=1");
  aktivera(program->frmLön4);
  auto* skatt = w<QWidget>(program->frmLön4, "UpDownSkatt");
  ASSERT_NE(skatt, nullptr);
  auto hjul = [&](int vinkel) {
    const QPointF mitt = QRectF(skatt->rect()).center();
    QWheelEvent e(mitt, skatt->mapToGlobal(mitt), {}, {0, vinkel}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(skatt, &e);
  };
  struct Fall {
    const char* namn;
    int från;
    std::function<void()> steg;
    int till;
  } fall[] = {
      {"PageUp", 0, [&] { QTest::keyClick(skatt, Qt::Key_PageUp); }, 10},
      {"PageUp near the top", 55, [&] { QTest::keyClick(skatt, Qt::Key_PageUp); }, 60},
      {"PageUp at the top", 60, [&] { QTest::keyClick(skatt, Qt::Key_PageUp); }, 60},
      {"PageDown", 30, [&] { QTest::keyClick(skatt, Qt::Key_PageDown); }, 20},
      {"PageDown near the bottom", 4, [&] { QTest::keyClick(skatt, Qt::Key_PageDown); }, 0},
      {"wheel, three notches up", 30, [&] { hjul(3 * 120); }, 33},
      {"wheel, two half notches down", 30, [&] { hjul(-60), hjul(-60); }, 29},
      {"wheel down past the bottom", 1, [&] { hjul(-5 * 120); }, 0},
      {"wheel up past the top", 59, [&] { hjul(5 * 120); }, 60},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    utför("UpDownSkatt=" + std::to_string(f.från));
    skatt->setFocus();
    const long före = program->frmLön4.antalKörningar();
    f.steg();
    EXPECT_EQ(program->frmLön4.k("UpDownSkatt").värde(), f.till);
    EXPECT_EQ(etikett("lblSkattProcent").toStdString(), std::to_string(f.till) + "%");
    EXPECT_EQ(program->räkna.SkattProcent, static_cast<float>(f.till));
    if (f.till == f.från) {
      EXPECT_EQ(program->frmLön4.antalKörningar(), före);
    } else {
      EXPECT_GT(program->frmLön4.antalKörningar(), före);
    }
  }
  // With the focus it shows a mark; without it, none.
  skatt->setFocus();
  QApplication::processEvents();
  const QImage med = skatt->grab().toImage();
  ruta("txtVardPeng")->setFocus();
  QApplication::processEvents();
  ASSERT_FALSE(skatt->hasFocus());
  EXPECT_NE(skatt->grab().toImage(), med);
}

// A value label is named by its figure, and an empty one by nothing; the
// caption beside it describes it.
TEST_F(Hand, ValueLabelsAreNamedByTheirFigures) {
  struct Fall {
    const char* etikett;
    const char* namn;
    const char* beskrivning;
  };
  auto pröva = [&](std::initializer_list<Fall> fall) {
    for (const auto& f : fall) {
      SCOPED_TRACE(f.etikett);
      auto* ai = QAccessible::queryAccessibleInterface(w<QWidget>(program->frmLön4, f.etikett));
      ASSERT_NE(ai, nullptr);
      EXPECT_EQ(ai->text(QAccessible::Name), QString::fromUtf8(f.namn));
      EXPECT_TRUE(ai->text(QAccessible::Description).startsWith(QString::fromUtf8(f.beskrivning)))
          << ai->text(QAccessible::Description).toStdString();
    }
  };
  pröva({{"lblGrundlönBrutto", "", "Grundinkomst brutto"},
         {"lblFackavgift", "", "Fackföreningsavgift"},
         {"lblSummaFörlustSjukdom", "", "Förlust sjukdom netto"}});
  utför("cboAV=1");
  pröva({{"lblGrundlönBrutto", "21800,00", "Grundinkomst brutto"},
         {"lblFackavgift", "", "Fackföreningsavgift"},
         {"lblSummaFörlustSjukdom", "0,00", "Förlust sjukdom netto"}});
}

// A value label's border shows on all four sides, on a tab page as in a
// frame; the menus' separators are plain lines.
TEST_F(Hand, BordersAndSeparatorsShow) {
  for (const char* namn : {"lblVardPengTim", "lblSöndagKompMån", "lblAv", "lblSummaFörlustSjukdom"}) {
    SCOPED_TRACE(namn);
    auto* l = w<QLabel>(program->frmLön4, namn);
    ASSERT_NE(l, nullptr);
    const QImage bild = l->grab().toImage();
    const int b = bild.width(), h = bild.height();
    const QColor inne = bild.pixelColor(b / 2, h / 2);
    const QPoint kanter[] = {{b / 2, 0}, {b / 2, h - 1}, {0, h / 2}, {b - 1, h / 2}};
    for (const QPoint& p : kanter)
      EXPECT_LT(bild.pixelColor(p).lightness() + 40, inne.lightness()) << p.x() << "," << p.y();
  }
  int avdelare = 0;
  for (auto* a : fönster(program->frmLön4)->menuBar()->findChildren<QAction*>()) {
    if (!a->isSeparator()) continue;
    ++avdelare;
    EXPECT_EQ(a->text(), "");
  }
  // Every separator the menus declare is drawn, and each as a bare line.
  const auto deklarerade = std::count_if(program->frmLön4.kontroller().begin(), program->frmLön4.kontroller().end(),
                                         [](const auto& k) { return k->slag() == Slag::Menyavdelare; });
  EXPECT_EQ(avdelare, deklarerade);
  EXPECT_GE(avdelare, 3);
}

// Qt's own texts speak Swedish where its translation is installed.
TEST_F(Hand, QtsOwnTextsAreSwedish) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qt_sv.qm"))
    GTEST_SKIP() << "qt6-translations-l10n is not installed";
  QDialogButtonBox knappar(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(knappar.button(QDialogButtonBox::Cancel)->text(), "Avbryt");
  EXPECT_EQ(knappar.button(QDialogButtonBox::Save)->text().remove('&'), "Spara");
  std::unique_ptr<QMenu> meny(ruta("txtKarens")->createStandardContextMenu());
  QStringList texter;
  for (auto* a : meny->actions()) texter << a->text().remove('&').section('\t', 0, 0);
  EXPECT_TRUE(texter.contains("Markera alla")) << texter.join(", ").toStdString();
  EXPECT_TRUE(texter.contains("Klistra in")) << texter.join(", ").toStdString();
}

}  // namespace lönvimra::guitest
