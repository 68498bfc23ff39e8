// The month archive on the desktop: the menu items and their dialogs, the
// year window with its table, chart and buttons, driven key by key.
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <fstream>
#include <functional>

#include "arkiv/Månadsarkiv.h"
#include "gui_fixtur.h"
#include "qt/Arkivdialoger.h"
#include "qt/Årsfönster.h"
#include "sida/Sida.h"
#include "ui/main/ModulArkiv.h"
#include "ui/main/frmLön4.h"

namespace lönvimra::guitest {

namespace {

// Answers the next modal dialog of that name when it comes up, with keys.
void svara(const char* namn, std::function<void(QDialog*)> svar) {
  auto* vakt = new QTimer;
  vakt->setInterval(10);
  QObject::connect(vakt, &QTimer::timeout, [vakt, namn, svar] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || d->objectName() != QString::fromUtf8(namn)) return;
    vakt->stop();
    vakt->deleteLater();
    QApplication::setActiveWindow(d);
    svar(d);
  });
  vakt->start();
}

// While it lives, answers every modal dialog but a message box (the
// fixture's) with `svar`, and records whose it was and whether it stood
// centred over its owner.
class Dialogsvar {
 public:
  struct Sedd {
    std::string namn, ägare;
    bool centrerad;
  };
  std::vector<Sedd> sedda;

  explicit Dialogsvar(std::function<void(QDialog*)> svar) {
    QObject::connect(&vakt_, &QTimer::timeout, [this, svar] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d || qobject_cast<QMessageBox*>(d) || d->property("sedd").toBool()) return;
      d->setProperty("sedd", true);
      QWidget* ä = d->parentWidget()->window();
      sedda.push_back({d->objectName().toStdString(), ä->objectName().toStdString(),
                       (d->frameGeometry().center() - ä->frameGeometry().center()).manhattanLength() <= 2});
      QApplication::setActiveWindow(d);
      svar(d);
    });
    vakt_.start(10);
  }

 private:
  QTimer vakt_;
};

}  // namespace

class Året : public GuiFixtur {
 protected:
  void SetUp() override {
    GuiFixtur::SetUp();
    startaMedInställningar();
  }

  // Saves the main window's month through the menu, choosing the month in
  // the dialog with the keyboard as a worker does.
  void sparaSom(int år, int månad) {
    svara("frågaMånad", [år, månad](QDialog* d) {
      auto* årsruta = d->findChild<QSpinBox*>(QStringLiteral("år"));
      årsruta->setFocus();
      QTest::keyClick(årsruta, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(årsruta, QString::number(år));
      auto* månader = d->findChild<QComboBox*>(QStringLiteral("månad"));
      månader->setFocus();
      QTest::keyClick(månader, Qt::Key_Home);
      for (int m = 1; m < månad; ++m) QTest::keyClick(månader, Qt::Key_Down);
      QTest::keyClick(d, Qt::Key_Return);
    });
    meny(program->frmLön4, "mnuSparaMånad");
  }

  Årsfönster* årsfönster() const { return plattform->arkivdialoger().årsfönster(); }
  QString cell(int rad, Årskolumn k) const {
    auto* m = årsfönster()->tabell()->model();
    return m->data(m->index(rad, k)).toString();
  }
};

TEST_F(Året, MenynÖppnarÅretMedDeSparadeMånadernaOchKomputtagetRedigeras) {
  utför(std::vector<std::string>{"cboAV=0", "UpDownSkatt=30", "txtVardKomp=6"});
  const QString netto = etikett("lblNettoAllt");
  sparaSom(2026, 3);
  utför(std::vector<std::string>{"UpDownSkatt=32"});
  sparaSom(2026, 5);
  ASSERT_TRUE(meddelanden.empty());

  meny(program->frmLön4, "mnuÅret");
  Årsfönster* f = årsfönster();
  ASSERT_NE(f, nullptr);
  QTRY_VERIFY(f->isVisible());
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Året 2026"));
  EXPECT_EQ(cell(2, Nettolön), netto);
  EXPECT_EQ(cell(4, Skatt).isEmpty(), false);
  EXPECT_EQ(cell(0, Nettolön), QString());
  EXPECT_EQ(cell(2, KompIntjänad), QStringLiteral("6"));
  EXPECT_EQ(f->tabell()->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("Mars"));
  EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("diagram"))->accessibleDescription().count(QStringLiteral("mars ")),
            1)
      << f->findChild<QWidget*>(QStringLiteral("diagram"))->accessibleDescription().toStdString();

  // Komp taken out in March: type it into the cell and press Enter.
  auto* vy = f->tabell();
  vy->setFocus();
  vy->setCurrentIndex(vy->model()->index(2, KompUttagen));
  QTest::keyClick(vy, Qt::Key_F2);
  auto* redigerare = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(redigerare, nullptr);
  redigerare->selectAll();
  QTest::keyClicks(redigerare, QStringLiteral("2,5"));
  QTest::keyClick(redigerare, Qt::Key_Return);
  QTRY_COMPARE(cell(2, KompUttagen), QStringLiteral("2,5"));
  EXPECT_EQ(cell(2, KompSaldo), QStringLiteral("3,5"));
  EXPECT_EQ(cell(12, KompUttagen), QStringLiteral("2,5"));
  EXPECT_EQ(Månadsarkiv(mapp / Arkivfilnamn).läsÅr(2026).kompUttag.at(3), 2.5);

  // The balance brought in moves every balance after it.
  auto* ingående = f->findChild<QLineEdit*>(QStringLiteral("txtIngående"));
  ingående->setFocus();
  ingående->selectAll();
  QTest::keyClicks(ingående, QStringLiteral("10"));
  QTest::keyClick(ingående, Qt::Key_Return);
  QTRY_COMPARE(cell(2, KompSaldo), QStringLiteral("13,5"));
  EXPECT_EQ(cell(12, KompSaldo), QStringLiteral("19,5"));

  // A typed text that is no number is refused with a message.
  väntadeMeddelanden = 1;
  vy->setFocus();
  vy->setCurrentIndex(vy->model()->index(4, KompUttagen));
  QTest::keyClick(vy, Qt::Key_F2);
  redigerare = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(redigerare, nullptr);
  QTest::keyClicks(redigerare, QStringLiteral("fem"));
  QTest::keyClick(redigerare, Qt::Key_Return);
  QTRY_COMPARE(meddelanden.size(), 1u);
  EXPECT_EQ(meddelanden[0].titel, "Fel tecken");
  EXPECT_EQ(cell(4, KompUttagen), QString());

  // The next year is empty; Escape closes the window.
  QApplication::setActiveWindow(f);
  vy->setFocus();
  // A button's access key clicks it a moment later, as a click is animated.
  QTest::keyClick(vy, Qt::Key_N, Qt::AltModifier);
  QTRY_COMPARE(f->windowTitle(), QStringLiteral("Året 2027"));
  EXPECT_EQ(cell(2, Nettolön), QString());
  QTest::keyClick(f, Qt::Key_Escape);
  QTRY_VERIFY(!f->isVisible());
}

TEST_F(Året, ÖppnaIÅretGerMånadensSiffrorOchErsättFrågarFörst) {
  utför(std::vector<std::string>{"cboAV=0", "UpDownSkatt=30", "txtVardPeng=2"});
  const QString netto = etikett("lblNettoAllt");
  sparaSom(2025, 11);
  utför(std::vector<std::string>{"UpDownSkatt=20", "txtVardPeng=1"});
  ASSERT_NE(etikett("lblNettoAllt"), netto);

  // Saving over November asks, and No leaves it as it was.
  svara("fråga", [](QDialog* d) { QTest::keyClick(d, Qt::Key_N, Qt::AltModifier); });
  sparaSom(2025, 11);
  EXPECT_EQ(Månadsarkiv(mapp / Arkivfilnamn).läs({2025, 11})->inmatning.skatt, 30);

  meny(program->frmLön4, "mnuÅret");
  Årsfönster* f = årsfönster();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Året 2025"));
  f->tabell()->selectRow(10);
  auto* öppna = f->findChild<QPushButton*>(QStringLiteral("cmdÖppna"));
  ASSERT_TRUE(öppna->isEnabled());
  // The month on screen was changed and not saved: Ja lets it go.
  svara("fråga", [](QDialog* d) { QTest::keyClick(d, Qt::Key_J, Qt::AltModifier); });
  QTest::mouseClick(öppna, Qt::LeftButton);
  EXPECT_EQ(etikett("lblNettoAllt"), netto);
  EXPECT_EQ(w<QLineEdit>(program->frmLön4, "txtVardPeng")->text(), QStringLiteral("2"));
  EXPECT_TRUE(meddelanden.empty());

  // Removing asks too; Yes removes the month from the table.
  f->tabell()->selectRow(10);
  svara("fråga", [](QDialog* d) { QTest::keyClick(d, Qt::Key_J, Qt::AltModifier); });
  QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("cmdTaBort")), Qt::LeftButton);
  QTRY_COMPARE(cell(10, Nettolön), QString());
  EXPECT_FALSE(Månadsarkiv(mapp / Arkivfilnamn).finns({2025, 11}));
}

TEST_F(Året, ÖppnaMånadFrånMenynVäljerUrListan) {
  utför(std::vector<std::string>{"cboAV=0", "UpDownSkatt=30"});
  sparaSom(2026, 1);
  utför(std::vector<std::string>{"UpDownSkatt=31"});
  sparaSom(2026, 2);
  svara("väljMånad", [](QDialog* d) {
    auto* lista = d->findChild<QListWidget*>(QStringLiteral("månader"));
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("februari 2026"));
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
  });
  meny(program->frmLön4, "mnuÖppnaMånad");
  EXPECT_EQ(etikett("lblSkattProcent"), QStringLiteral("30%"));
}

TEST_F(Året, EttSkadatArkivGerEttMeddelandeOchFönstretFortsätter) {
  {
    std::ofstream ut(mapp / Arkivfilnamn, std::ios::binary);
    ut << std::string(4096, 'x');
  }
  väntadeMeddelanden = 1;
  meny(program->frmLön4, "mnuÅret");
  QTRY_COMPARE(meddelanden.size(), 1u);
  EXPECT_EQ(meddelanden[0].titel, "Månadsarkivet");
  EXPECT_EQ(årsfönster(), nullptr);
  utför(std::vector<std::string>{"cboAV=0", "UpDownSkatt=30"});
  EXPECT_EQ(etikett("lblSkattProcent"), QStringLiteral("30%"));
  EXPECT_EQ(std::filesystem::file_size(mapp / Arkivfilnamn), 4096u);
}

// Opening a month asks first when the month on screen changed since it was
// started, saved or opened; Nej, the default, keeps the screen as it is.
TEST_F(Året, EnMånadÖppnasÖverEttOsparatFörstEfterEnFråga) {
  utför(std::vector<std::string>{"cboAV=0", "UpDownSkatt=30"});
  sparaSom(2026, 3);
  const struct {
    const char *namn, *ändring;
    bool frågas;
  } fall[] = {
      {"inget ändrat", nullptr, false}, {"timmar skrivna", "txtVardPeng=9", true}, {"skatten", "UpDownSkatt=31", true}};
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    if (f.ändring) utför(f.ändring);
    const QString skatt = etikett("lblSkattProcent");
    Dialogsvar svar([](QDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    meny(program->frmLön4, "mnuÖppnaMånad");
    EXPECT_EQ(svar.sedda.size() == 2 && svar.sedda[1].namn == "fråga", f.frågas);
    EXPECT_EQ(etikett("lblSkattProcent"), skatt);
    EXPECT_EQ(w<QLineEdit>(program->frmLön4, "txtVardPeng")->text(), f.ändring ? "9" : "");
  }
}

// The year table by keyboard: the current cell's month is the one chosen, a
// figure typed on "Komp uttagen" edits it, Return opens the month.
TEST_F(Året, TabellenVäljerRedigerarOchÖppnarMedTangenter) {
  utför(std::vector<std::string>{"cboAV=0", "UpDownSkatt=30", "txtVardKomp=6"});
  sparaSom(2026, 3);
  utför(std::vector<std::string>{"UpDownSkatt=32"});
  sparaSom(2026, 5);
  meny(program->frmLön4, "mnuÅret");
  Årsfönster* f = årsfönster();
  QApplication::setActiveWindow(f);
  auto* vy = f->tabell();
  vy->setFocus();
  auto vald = [vy] { return vy->selectionModel()->selectedRows().value(0).row(); };
  EXPECT_EQ(vald(), 4);  // May, saved last
  for (auto tangent : {Qt::Key_Up, Qt::Key_Up, Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_3})
    QTest::keyClick(QApplication::focusWidget(), tangent);
  EXPECT_EQ(vald(), 2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTRY_COMPARE(cell(2, KompUttagen), QStringLiteral("3"));
  QTest::keyClick(vy, Qt::Key_X);  // a letter edits nothing
  EXPECT_EQ(QApplication::focusWidget(), vy);
  QTest::keyClick(vy, Qt::Key_Return);
  EXPECT_EQ(etikett("lblSkattProcent"), QStringLiteral("30%"));
  QTest::keyClick(vy, Qt::Key_Escape);  // still the window's, also on that column
  EXPECT_FALSE(f->isVisible());
}

// What the year window asks or says stands centred over it, and it is the
// active window again once answered.
TEST_F(Året, FönstretsFrågorStårÖverDetOchDetÄrAktivtEfteråt) {
  utför(std::vector<std::string>{"cboAV=0", "UpDownSkatt=30"});
  sparaSom(2026, 3);
  meny(program->frmLön4, "mnuÅret");
  Årsfönster* f = årsfönster();
  plattform->qtskrivare().utskrift = [](const Sida&) { return false; };
  const struct {
    const char* knapp;
    std::size_t meddelanden, dialoger;
  } fall[] = {{"cmdTaBort", 0, 1}, {"cmdSkrivUt", 1, 1}};  // a question; a message, then the PDF dialog
  for (const auto& fa : fall) {
    SCOPED_TRACE(fa.knapp);
    f->väljMånad(3);
    f->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), f);
    väntadeMeddelanden = static_cast<int>(fa.meddelanden);
    Dialogsvar svar([](QDialog* d) { d->reject(); });
    QTest::mouseClick(f->findChild<QPushButton*>(QString::fromUtf8(fa.knapp)), Qt::LeftButton);
    QTRY_COMPARE(meddelanden.size(), fa.meddelanden);
    QTRY_COMPARE(svar.sedda.size(), fa.dialoger);
    for (const auto& m : meddelanden) {
      EXPECT_EQ(m.ägare, "frmÅret") << m.titel;
      EXPECT_LE((m.ruta.center() - m.ägarruta.center()).manhattanLength(), 2) << m.titel;
    }
    for (const auto& d : svar.sedda)
      EXPECT_EQ(d.ägare + (d.centrerad ? " mitt över" : ""), "frmÅret mitt över") << d.namn;
    QTRY_COMPARE(QApplication::activeWindow(), f);
    meddelanden.clear();
  }
}

// A year with wider figures widens the window; at the screen's right edge
// it moves left rather than out of reach.
TEST_F(Året, EttBredareÅrHållerFönstretPåSkärmen) {
  const int år = QDate::currentDate().year();
  meny(program->frmLön4, "mnuÅret");
  Årsfönster* f = årsfönster();
  QTRY_VERIFY(f->isVisible());
  utför(std::vector<std::string>{"cboAV=0", "UpDownSkatt=30", "txtVardPeng=2000"});
  sparaSom(år + 1, 3);
  const QRect yta = f->screen()->availableGeometry();
  f->move(yta.right() + 1 - f->frameGeometry().width(), f->y());
  const int bredd = f->frameGeometry().width();
  f->activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), f);
  QTest::keyClick(f->tabell(), Qt::Key_N, Qt::AltModifier);
  QTRY_COMPARE(f->windowTitle(), QStringLiteral("Året %1").arg(år + 1));
  QTRY_VERIFY(f->frameGeometry().width() > bredd);
  EXPECT_LE(f->frameGeometry().right(), yta.right());
}

}  // namespace lönvimra::guitest
