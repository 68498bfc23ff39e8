// The month archive on the desktop: the menu items and their dialogs, the
// year window with its table, chart and buttons, driven key by key.
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <fstream>
#include <functional>

#include "arkiv/ModulArkiv.h"
#include "arkiv/Månadsarkiv.h"
#include "gui_fixtur.h"
#include "qt/Arkivdialoger.h"
#include "qt/Årsfönster.h"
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

}  // namespace lönvimra::guitest
