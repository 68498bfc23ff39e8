// Every window as the user sees it: title, size, readable captions, names
// for screen readers, and how the program ends.
#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "gui_fixtur.h"
#include "ui/editors/frmSjuk.h"
#include "ui/editors/frmÄndraNivå.h"
#include "ui/editors/frmÄndraResultatlön.h"
#include "ui/editors/ÄndraATT.h"
#include "ui/editors/ÄndraFack.h"
#include "ui/main/frmLön4.h"
#include "ui/main/frmOm.h"
#include "ui/statistics/frmStatistik.h"

namespace lönvimra::guitest {

namespace {

// Where the text of a caption does not fit its widget, one line per fault.
QStringList avklippt(QWidget* fö) {
  QStringList fel;
  auto namn = [](QWidget* w) { return w->window()->objectName() + "." + w->objectName(); };
  for (auto* l : fö->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(fö) || l->text().isEmpty()) continue;
    const QFontMetrics fm(l->font());
    const QRect inre = l->contentsRect().adjusted(l->indent() > 0 ? l->indent() : 0, 0, 0, 0);
    const QRect behov = fm.boundingRect(QRect(0, 0, inre.width(), 10000),
                                        (l->wordWrap() ? Qt::TextWordWrap : 0) | int(l->alignment()), l->text());
    // One line must show its letters whole; more lines must all fit.
    const bool enRad = behov.height() < 2 * fm.lineSpacing();
    const QRect bläck = fm.tightBoundingRect(l->text());
    const int höjd = enRad ? bläck.height() : behov.height();
    const int bredd = enRad ? bläck.width() : behov.width();
    if (höjd > inre.height() + 1 || bredd > inre.width())
      fel << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                 .arg(namn(l), l->text())
                 .arg(bredd)
                 .arg(höjd)
                 .arg(inre.width())
                 .arg(inre.height());
  }
  for (auto* b : fö->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(fö) || b->text().isEmpty() || b->objectName().isEmpty()) continue;
    const QFontMetrics fm(b->font());
    const QSize behov =
        qobject_cast<QPushButton*>(b) ? fm.size(Qt::TextShowMnemonic, b->text()) + QSize(4, 0) : b->sizeHint();
    if (behov.width() > b->width() || behov.height() > b->height() + 2) fel << namn(b) + " \"" + b->text() + "\"";
  }
  for (auto* g : fö->findChildren<QGroupBox*>()) {
    const QFontMetrics fm(g->font());
    if (g->isVisibleTo(fö) && fm.horizontalAdvance(g->title()) + 16 > g->width())
      fel << namn(g) + " \"" + g->title() + "\"";
  }
  for (auto* t : fö->findChildren<QTabWidget*>())
    if (t->tabBar()->sizeHint().width() > t->width()) fel << namn(t) + " tabs";
  return fel;
}

}  // namespace

class Fönsterfixtur : public GuiFixtur {
 protected:
  void SetUp() override {
    GuiFixtur::SetUp();
    läggUppInställningar();
    starta();
    // The statistics window needs a month to show.
    utför({"cboAV=1", "cboAtt=0", "UpDownSkatt=30"});
  }
};

// Each window from its menu: its title, a client area of the declared size
// that cannot be resized, and no caption cut off.
TEST_F(Fönsterfixtur, EachWindowHasItsTitleSizeAndWholeCaptions) {
  struct Fall {
    const char* meny;
    Formulär* form;
  } fall[] = {{nullptr, &program->frmLön4},
              {"mnuAv", &program->frmÄndraNivå},
              {"mnuAtt", &program->ÄndraATT},
              {"mnuFack", &program->ÄndraFack},
              {"mnuResultatlön", &program->frmÄndraResultatlön},
              {"mnuSjuklön", &program->frmSjuk},
              {"mnuStatistik", &program->frmStatistik},
              {"mnuOm", &program->frmOm}};
  for (const auto& f : fall) {
    SCOPED_TRACE(f.form->namn());
    if (f.meny) meny(program->frmLön4, f.meny);
    Fönster* fö = fönster(*f.form);
    ASSERT_NE(fö, nullptr);
    ASSERT_TRUE(fö->isVisible());
    EXPECT_EQ(fö->windowTitle().toStdString(), f.form->titel());
    const QSize klient(qRound(f.form->dekl().bredd / 15.0), qRound(f.form->dekl().höjd / 15.0));
    auto* yta = fö->findChild<QWidget*>("yta");
    EXPECT_EQ(yta->size(), klient);
    EXPECT_EQ(fö->minimumSize(), fö->maximumSize());
    const int meny = fö->menuWidget() && fö->menuWidget()->isVisible() ? fö->menuWidget()->height() : 0;
    EXPECT_EQ(fö->height(), klient.height() + meny);
    EXPECT_EQ(avklippt(fö).join("\n").toStdString(), "");
  }
  EXPECT_EQ(fönster(program->frmLön4)->windowTitle(), "Lön Vimra 4");
  EXPECT_EQ(fönster(program->frmLön4)->findChild<QWidget*>("yta")->size(), QSize(665, 477));
}

// The tabs and the sick-pay boxes hold figures the captions must also fit.
TEST_F(Fönsterfixtur, CaptionsFitOnEveryTab) {
  auto* flikar = w<QTabWidget>(program->frmLön4, "SSTab1");
  for (int sida = 0; sida < 3; ++sida) {
    SCOPED_TRACE(sida);
    utför("SSTab1=" + std::to_string(sida));
    EXPECT_EQ(flikar->currentIndex(), sida);
    EXPECT_EQ(avklippt(fönster(program->frmLön4)).join("\n").toStdString(), "");
  }
  EXPECT_EQ(flikar->tabText(2), "Inställningar övertid ");
}

TEST_F(Fönsterfixtur, ScreenReadersHearCaptionsAndValues) {
  utför("UpDownSkatt=25");
  struct Fall {
    const char* kontroll;
    QAccessible::Text vad;
    const char* väntat;
  } fall[] = {
      // A box or spin control is named by the caption beside it; a lone
      // sign such as the tax control's "-" names nothing.
      {"txtKarens", QAccessible::Name, "Antalet karensdagar"},
      {"txtHemTidigare", QAccessible::Name, "Timmar du stämplat ut tidigare, t.ex. vid sjukdom"},
      {"UpDownSkatt", QAccessible::Name, "Välj din skatt"},
      {"UpDownSkatt", QAccessible::Value, "25"},
      // Buttons and check boxes by their captions, without the access key.
      {"chkFack", QAccessible::Name, "Fackföreningsavgift"},
      {"cmdSparaÖvertid", QAccessible::Name, "Spara"},
      // A value label keeps its shown text and is described by its caption.
      {"lblSkattProcent", QAccessible::Name, "25%"},
      {"lblSkattProcent", QAccessible::Description, "Välj din skatt"},
      {"lblFackavgift", QAccessible::Description, "Fackföreningsavgift"},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(std::string(f.kontroll) + " " + std::to_string(f.vad));
    auto* w = this->w<QWidget>(program->frmLön4, f.kontroll);
    ASSERT_NE(w, nullptr);
    QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->text(f.vad), QString::fromUtf8(f.väntat));
  }
}

TEST_F(Fönsterfixtur, ClosingTheMainWindowEndsTheProgramWhateverIsOpen) {
  struct Fall {
    const char* vad;
    bool avslutaMeny;
  } fall[] = {{"title bar", false}, {"Arkiv, Avsluta", true}};
  for (const auto& f : fall) {
    SCOPED_TRACE(f.vad);
    if (program->avslutat()) {
      program.reset();
      plattform.reset();
      starta();
    }
    meny(program->frmLön4, "mnuFack");
    meny(program->frmLön4, "mnuSjuklön");
    ASSERT_TRUE(fönster(program->ÄndraFack)->isVisible());
    if (f.avslutaMeny)
      meny(program->frmLön4, "mnuAvsluta");
    else
      fönster(program->frmLön4)->close();
    EXPECT_TRUE(plattform->slut());
    EXPECT_EQ(plattform->slutstatus(), 0);
    EXPECT_TRUE(program->avslutat());
    for (auto* form : program->allaFormulär())
      if (auto* fö = fönster(*form)) {
        EXPECT_FALSE(fö->isVisible()) << form->namn();
      }
  }
}

TEST_F(Fönsterfixtur, ClosingAnEditorByItsTitleBarHidesOnlyIt) {
  meny(program->frmLön4, "mnuAtt");
  ASSERT_TRUE(fönster(program->ÄndraATT)->isVisible());
  fönster(program->ÄndraATT)->close();
  EXPECT_FALSE(fönster(program->ÄndraATT)->isVisible());
  EXPECT_FALSE(program->ÄndraATT.synlig());
  EXPECT_FALSE(plattform->slut());
  // It opens again from its menu.
  meny(program->frmLön4, "mnuAtt");
  EXPECT_TRUE(fönster(program->ÄndraATT)->isVisible());
}

// The program's style draws a tall frame a band at a time, which must leave
// every pixel where Fusion itself puts it.
TEST(Ramar, DrawnPixelForPixelAsFusionDrawsThem) {
  struct Fall {
    const char* vad;
    bool flikar;  // a tab control, else a group box
    int höjd;
  } fall[] = {{"low group box", false, 60},  {"group box", false, 230},  {"tall group box", false, 700},
              {"low tab control", true, 40}, {"tab control", true, 285}, {"tall tab control", true, 700}};
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  for (const auto& f : fall) {
    SCOPED_TRACE(f.vad);
    std::unique_ptr<QWidget> w;
    if (f.flikar) {
      auto* t = new QTabWidget;
      t->addTab(new QWidget, QStringLiteral("Övertid"));
      t->addTab(new QWidget, QStringLiteral("Produktionsövertid"));
      w.reset(t);
    } else {
      w = std::make_unique<QGroupBox>(QStringLiteral("Grund inkomst"));
    }
    w->resize(360, f.höjd);
    // Each reads the frame's image itself: ours as a PNG, Fusion's through Qt.
    QPixmapCache::clear();
    const QImage vår = w->grab().toImage();
    QPixmapCache::clear();
    w->setStyle(fusion.get());
    EXPECT_EQ(w->grab().toImage(), vår);
  }
  // The menu bar's overflow icon, made only when first drawn.
  for (const int sida : {16, 32}) {
    const auto ikon = [&](const QStyle* s) {
      return s->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(sida).toImage();
    };
    EXPECT_EQ(ikon(QApplication::style()), ikon(fusion.get())) << sida;
  }
}

// When start-up cannot read a settings file, its message comes first and
// the program then ends with status 1.
TEST_F(GuiFixtur, AnUnreadableSettingsFileEndsTheProgramAfterItsMessage) {
  std::filesystem::create_directories(mapp / "Att.lvi");
  väntadeMeddelanden = 1;
  starta();
  ASSERT_EQ(meddelanden.size(), 1u);
  EXPECT_EQ(meddelanden[0].ikon, QMessageBox::Critical);
  EXPECT_FALSE(meddelanden[0].text.empty());
  EXPECT_TRUE(plattform->slut());
  EXPECT_EQ(plattform->slutstatus(), 1);
  const auto kalkens = kalk({});
  // lonvimra-calc says the same; it runs on a copy without the folder, so
  // only the kind of message is compared here.
  EXPECT_FALSE(kalkens.empty());
}

}  // namespace lönvimra::guitest
