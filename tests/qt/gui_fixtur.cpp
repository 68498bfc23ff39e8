/*
 * Carries out the GUI test fixture: each test gets a fresh folder under the temp directory, a
 * timer that looks every 20 ms for a modal message box, and the real Qt platform driving the
 * program. Settings are laid down by running lonvimra-calc on that folder. The figures the window
 * is compared with come from running the same program on a copy of the folder. Actions written in
 * lonvimra-calc's syntax are replayed as mouse clicks and key presses on widgets found by their
 * object name, and events are processed after each one so the program has reacted before the next.
 * Every lookup of a window or widget goes through plattform and program, so starta must have run
 * first.
 */
#include "gui_fixtur.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

#include "common/binär.h"
#include "ui/main/frmLön4.h"

namespace lönvimra::guitest {

// A random number in the folder's name keeps apart the folders of tests that run side by side, and
// create_directories also makes any missing parents.
void GuiFixtur::SetUp() {
  std::random_device slump;
  mapp = std::filesystem::temp_directory_path() / ("lonvimra-gui-" + std::to_string(slump()));
  std::filesystem::create_directories(mapp);
  // The watchdog: a modal box is answered at once; one the test did not
  // expect is a failure, reported with its text.
  vakt_.setInterval(20);
  // The timer fires whenever an event loop runs, including the nested loop of a message box being
  // shown. That is why a box raised inside a click can be recorded and answered from here.
  QObject::connect(&vakt_, &QTimer::timeout, [this] {
    auto* ruta = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!ruta) return;
    // The owner is the top-level window of the box's parent; a box without a parent is recorded
    // with an empty owner name and an empty owner rectangle.
    auto* ägare = ruta->parentWidget() ? ruta->parentWidget()->window() : nullptr;
    meddelanden.push_back({ruta->icon(), ruta->windowTitle().toStdString(), ruta->text().toStdString(),
                           ägare ? ägare->objectName().toStdString() : "", ruta->frameGeometry(),
                           ägare && ägare->isVisible() ? ägare->frameGeometry() : QRect()});
    // The count of expected boxes goes down by one per box and never below zero; once it is zero,
    // every further box is still recorded and answered, but the test is marked failed.
    if (väntadeMeddelanden > 0)
      --väntadeMeddelanden;
    else
      ADD_FAILURE() << "unexpected message box: " << meddelanden.back().titel << ": " << meddelanden.back().text;
    // Clicking Ok ends the box's modal loop, so the code that raised it goes on.
    ruta->button(QMessageBox::Ok)->click();
  });
  vakt_.start();
}

void GuiFixtur::TearDown() {
  // Stopped first so that no box is polled for while the program and its windows are taken apart.
  vakt_.stop();
  // A program that ended has told the application to quit, and until an
  // application loop has run again every modal loop would return at once.
  if (plattform && plattform->slut()) {
    // The zero-delay timer is queued on qApp and quits the loop that exec starts. exec therefore
    // only runs what is pending and returns, with the quit request used up.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }
  // The program goes before the platform, since it was made with a reference to *plattform.
  program.reset();
  plattform.reset();
  std::error_code fel;
  // The error_code form keeps a failed removal from throwing out of TearDown.
  std::filesystem::remove_all(mapp, fel);
}

// The platform is made first because Program holds a reference to it, and koppla links the two
// before the program starts through kör. processEvents then handles what start-up queued, such as
// windows being shown, before the test looks at them.
void GuiFixtur::starta() {
  plattform = std::make_unique<Qtplattform>();
  program = std::make_unique<Program>(*plattform, mapp);
  plattform->koppla(*program);
  plattform->kör([&] { program->starta(); });
  QApplication::processEvents();
}

void GuiFixtur::startaMedInställningar() {
  läggUppInställningar();
  starta();
  // läggUppInställningar runs in a separate process, so only boxes raised by the start itself can
  // land in meddelanden here. As with any gtest ASSERT in a void helper, a failure returns only
  // from this function.
  ASSERT_TRUE(meddelanden.empty());
}

std::string GuiFixtur::filinnehåll(const std::filesystem::path& fil) {
  std::ifstream in(fil, std::ios::binary);
  // A file that cannot be opened leaves the stream failed, and the two iterators then meet at
  // once, giving an empty string.
  return {std::istreambuf_iterator<char>(in), {}};
}

// The file is truncated and gets the three values as 4-byte singles in this order, 12 bytes in
// all; for example, skrivFack(1.5, 30, 175) writes procent, VVK and hour factor back to back.
void GuiFixtur::skrivFack(float procent, float vvk, float timfaktor) {
  std::ofstream ut(mapp / "Fack.lvi", std::ios::binary);
  for (float v : {procent, vvk, timfaktor}) {
    std::uint8_t b[4];
    skrivSingel(b, v);
    ut.write(reinterpret_cast<const char*>(b), 4);
  }
}

QString GuiFixtur::etikett(const char* namn) const {
  auto* l = w<QLabel>(program->frmLön4, namn);
  // A missing label gives a placeholder naming it, so a comparison fails with the name shown
  // instead of dereferencing null.
  return l ? l->text() : QStringLiteral("<no label %1>").arg(QString::fromUtf8(namn));
}

void GuiFixtur::läggUppInställningar() {
  // The steps run in this order inside lonvimra-calc. Decimals use a comma, as in "21800,5". The
  // Avgrupp window is saved twice: once with optBef(1) chosen and once after switching to
  // optBef(2). Each save carries its own titles and salaries.
  const std::vector<std::string> steg{"ÄndraFack.txtÄndraFackavgift=1,5",
                                      "ÄndraFack.txtÄndraVVK=50",
                                      "ÄndraFack.txtTimfaktor=175",
                                      "ÄndraFack.cmdSpara",
                                      "ÄndraFack.cmdStäng",
                                      "mnuAv",
                                      "frmÄndraNivå.optBef(1)=1",
                                      "frmÄndraNivå.txtBefa(1)=Montör",
                                      "frmÄndraNivå.txtLön(0)=20500",
                                      "frmÄndraNivå.txtBefa(2)=Svetsare",
                                      "frmÄndraNivå.txtLön(1)=21800,5",
                                      "frmÄndraNivå.cmdSpara",
                                      "frmÄndraNivå.optBef(2)=1",
                                      "frmÄndraNivå.txtBefa(1)=Förrådsman",
                                      "frmÄndraNivå.txtLön(0)=19900",
                                      "frmÄndraNivå.cmdSpara",
                                      "mnuAtt",
                                      "ÄndraATT.txtBeskrivningAtt(0)=Efter 1 år",
                                      "ÄndraATT.txtErsättning(0)=250",
                                      "ÄndraATT.txtBeskrivningAtt(1)=Efter 3 år",
                                      "ÄndraATT.txtErsättning(1)=475,5",
                                      "ÄndraATT.cmdSpara",
                                      "mnuResultatlön",
                                      "frmÄndraResultatlön.txtÄndraResultatlön=900",
                                      "frmÄndraResultatlön.txtÄndraNamnResultatlön=Kvalitet",
                                      "frmÄndraResultatlön.cmdSpara",
                                      "mnuSjuklön",
                                      "frmSjuk.chkAV=1",
                                      "frmSjuk.chkATT=1",
                                      "frmSjuk.txtProcentSjuklön=80",
                                      "frmSjuk.txtProcentVårdBarn=80",
                                      "frmSjuk.txtTimmarHeldag=8",
                                      "frmSjuk.cmdSpara",
                                      "SSTab1=2",
                                      "txtÄndraÖvMån=50",
                                      "txtÄndraÖvMånProd=60",
                                      "txtÄndraÖvFria=70",
                                      "txtÄndraÖvFriaProd=80",
                                      "txtÄndraÖvSön=100",
                                      "txtÄndraÖvSönProd=120",
                                      "cmdSparaÖvertid"};
  QStringList argument{QStringLiteral("--dir"), QString::fromStdString(mapp.string())};
  for (const auto& s : steg) argument << QString::fromStdString(s);
  QProcess p;
  // LONVIMRA_CALC names the program to run. A run that does not finish within 30 seconds, or exits
  // non-zero, fails the assertion, and the failure message carries its standard error.
  p.start(QStringLiteral(LONVIMRA_CALC), argument);
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

std::vector<std::string> GuiFixtur::kalk(const std::vector<std::string>& åtgärder) const {
  // The copy is a sibling folder with "-kalk" added to the name, so the run cannot change the
  // files the GUI program reads. It is removed first in case an earlier run left it behind, and
  // only regular files are copied.
  const auto kopia = mapp.parent_path() / (mapp.filename().string() + "-kalk");
  std::filesystem::remove_all(kopia);
  std::filesystem::create_directories(kopia);
  for (const auto& f : std::filesystem::directory_iterator(mapp))
    if (f.is_regular_file()) std::filesystem::copy_file(f.path(), kopia / f.path().filename());
  QStringList argument{QStringLiteral("--dir"), QString::fromStdString(kopia.string())};
  for (const auto& s : åtgärder) argument << QString::fromStdString(s);
  QProcess p;
  p.start(QStringLiteral(LONVIMRA_CALC), argument);
  p.waitForFinished(30000);
  std::filesystem::remove_all(kopia);
  std::vector<std::string> rader;
  std::istringstream in(p.readAllStandardOutput().toStdString());
  // The output is split at newlines into one entry per line, in the order printed.
  for (std::string rad; std::getline(in, rad);) rader.push_back(rad);
  return rader;
}

void GuiFixtur::sammaSomKalk(const std::vector<std::string>& åtgärder) {
  int jämförda = 0;
  for (const auto& rad : kalk(åtgärder)) {
    const auto lika = rad.find('=');
    // Lines without '=' and lines starting with "message " carry no widget value and are skipped.
    if (lika == std::string::npos || rad.rfind("message ", 0) == 0) continue;
    std::string namn = rad.substr(0, lika);
    const QString väntat = QString::fromStdString(rad.substr(lika + 1));
    // ".Caption" is 8 characters, and the size check leaves at least one character of name. For
    // example, "chkAV.Caption=x" is looked up as chkAV and compared with the check box text, with
    // its line breaks turned into spaces. A name that matches neither a label nor a captioned
    // check box is skipped without being counted.
    const bool caption = namn.size() > 8 && namn.ends_with(".Caption");
    if (caption) namn.resize(namn.size() - 8);
    auto* w = this->w<QWidget>(program->frmLön4, namn.c_str());
    if (auto* l = qobject_cast<QLabel*>(w)) {
      EXPECT_EQ(l->text(), väntat) << namn;
      ++jämförda;
    } else if (auto* c = qobject_cast<QCheckBox*>(w); c && caption) {
      EXPECT_EQ(c->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), väntat) << namn;
      ++jämförda;
    }
  }
  // Requiring more than 60 matches makes a run that found few widgets fail, for example one where
  // lonvimra-calc printed nothing.
  EXPECT_GT(jämförda, 60);  // every value label and caption of the window
}

void GuiFixtur::välj(QComboBox* lista, int index) {
  ASSERT_NE(lista, nullptr);
  lista->showPopup();
  QAbstractItemView* vy = lista->view();
  // QTRY_VERIFY polls, processing events, until the popup is shown or its timeout passes.
  QTRY_VERIFY(vy->isVisible());
  const QRect ruta = vy->visualRect(vy->model()->index(index, 0));
  // An index past the end of the model has no valid rectangle, so this catches a wrong index
  // before anything is clicked.
  ASSERT_TRUE(ruta.isValid()) << "entry " << index << " is not in the list";
  vy->scrollTo(vy->model()->index(index, 0));
  // The rectangle is taken again after scrollTo, since scrolling moves the entry within the
  // viewport.
  QTest::mouseClick(vy->viewport(), Qt::LeftButton, {}, vy->visualRect(vy->model()->index(index, 0)).center());
  // Waiting for the popup to close makes sure the click has chosen the entry before the caller
  // goes on.
  QTRY_VERIFY(!vy->isVisible());
}

void GuiFixtur::skriv(QWidget* mål, const QString& text) {
  for (QChar c : text) {
    // ASCII characters go through keyClick, which maps a char to its key code; other characters
    // are sent as event text with Key_unknown.
    if (c.unicode() < 0x80)
      QTest::keyClick(mål, static_cast<char>(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, mål, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

Formulär& GuiFixtur::form(std::string_view namn) const {
  if (auto* f = program->formulär(namn)) return *f;
  // Throws rather than asserting, since the function must return a reference.
  throw std::runtime_error("no window " + std::string(namn));
}

void GuiFixtur::meny(Formulär& f, const char* namn) {
  // The item is found by object name among the window's QAction children and triggered directly,
  // without opening its menu.
  auto* a = fönster(f) ? fönster(f)->findChild<QAction*>(QString::fromUtf8(namn)) : nullptr;
  ASSERT_NE(a, nullptr) << "no menu item " << namn;
  a->trigger();
  QApplication::processEvents();
}

namespace {

// The centre of the check or radio indicator in the button's own coordinates, as the current style
// lays it out.
QPoint indikator(QAbstractButton* b) {
  QStyleOptionButton val;
  val.initFrom(b);
  const auto del = qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
  return b->style()->subElementRect(del, &val, b).center();
}

}  // namespace

// For example, "frmÄndraNivå.txtLön(0)=20500" splits into the window frmÄndraNivå, the widget name
// txtLön(0) and the value 20500. A name without a dot means the main window, frmLön4.
void GuiFixtur::utför(const std::string& åtgärd) {
  SCOPED_TRACE(åtgärd);
  const auto lika = åtgärd.find('=');
  std::string namn = åtgärd.substr(0, lika);
  const std::string värde = lika == std::string::npos ? std::string() : åtgärd.substr(lika + 1);
  Formulär* form = &program->frmLön4;
  if (const auto punkt = namn.find('.'); punkt != std::string::npos) {
    form = nullptr;
    for (auto* f : program->allaFormulär())
      if (f->namn() == namn.substr(0, punkt)) form = f;
    ASSERT_NE(form, nullptr) << "no window " << namn.substr(0, punkt);
    namn = namn.substr(punkt + 1);
  }
  Fönster* fö = fönster(*form);
  ASSERT_NE(fö, nullptr) << form->namn() << " is not shown";
  const QString qnamn = QString::fromStdString(namn);
  // With no '=', the name is tried as a push button first and otherwise as a menu item.
  if (lika == std::string::npos) {
    if (auto* b = fö->findChild<QPushButton*>(qnamn)) {
      QTest::mouseClick(b, Qt::LeftButton);
    } else {
      meny(*form, namn.c_str());
    }
  } else if (auto* t = fö->findChild<QLineEdit*>(qnamn)) {
    // The user selects what the box holds and types over it.
    t->setFocus();
    t->selectAll();
    // Since the whole text is selected, Delete empties the box, and typing replaces it.
    if (värde.empty())
      QTest::keyClick(t, Qt::Key_Delete);
    else
      skriv(t, QString::fromStdString(värde));
  } else if (auto* c = fö->findChild<QComboBox*>(qnamn)) {
    // std::stoi throws on a value that is not a number.
    välj(c, std::stoi(värde));
  } else if (auto* c = fö->findChild<QCheckBox*>(qnamn)) {
    // A user clicks the box itself, not the empty space beyond its caption.
    if (c->isChecked() != (värde == "1")) QTest::mouseClick(c, Qt::LeftButton, {}, indikator(c));
  } else if (auto* r = fö->findChild<QRadioButton*>(qnamn)) {
    // A radio button is clicked whatever the value, since clicking one only ever selects it.
    QTest::mouseClick(r, Qt::LeftButton, {}, indikator(r));
  } else if (auto* f = fö->findChild<QTabWidget*>(qnamn)) {
    // The value is the tab's index; the click lands at the centre of that tab in the tab bar.
    QTest::mouseClick(f->tabBar(), Qt::LeftButton, {}, f->tabBar()->tabRect(std::stoi(värde)).center());
  } else if (auto* p = fö->findChild<QWidget*>(qnamn); p && p->findChild<QToolButton*>("upp")) {
    // A widget with an "upp" child is stepped with its arrow buttons until the form's control
    // reaches the value. For example, going from 3 to 5 clicks "upp" twice. The loop stops after
    // 100 clicks if the value is never reached.
    const int mål = std::stoi(värde);
    auto& k = form->k(namn);
    for (int n = 0; n < 100 && k.värde() != mål; ++n)
      QTest::mouseClick(p->findChild<QToolButton*>(k.värde() < mål ? "upp" : "ner"), Qt::LeftButton);
  } else {
    FAIL() << "no widget for " << namn;
  }
  // Lets the program react to the action before the next one is done or checked.
  QApplication::processEvents();
}

}  // namespace lönvimra::guitest
