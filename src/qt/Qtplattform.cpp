#include "qt/Qtplattform.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <exception>

#include "common/postfil.h"
#include "qt/Arkivdialoger.h"
#include "qt/Fönster.h"
#include "qt/Fönsterplacering.h"
#include "qt/Skrivbordsprogram.h"
#include "settings/Programtillstånd.h"
#include "sida/Utskrift.h"
#include "startup/Program.h"
#include "ui/main/ModulArkiv.h"
#include "ui/main/frmLön4.h"

namespace lönvimra {

Qtskrivare::Qtskrivare() : utskrift(skrivUtPåStandardskrivaren) {}

bool Qtskrivare::avsluta() {
  Sida sida = taSidan();
  if (utskrift && utskrift(sida)) return true;
  outskriven_ = std::move(sida);
  return false;
}

Qtplattform::Qtplattform() {
  // The core keeps where the focus is, to decide where it goes next. A
  // program that runs without widgets (a plain QCoreApplication) has no
  // focus to follow.
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  fokusbyte_ = QObject::connect(app, &QApplication::focusChanged, [this](QWidget*, QWidget* nu) {
    if (nu && !slut_)
      if (auto* f = dynamic_cast<Fönster*>(nu->window())) f->fokusFick(nu);
  });
}

Qtplattform::~Qtplattform() {
  // Windows going away move the focus and end edits; none of it may reach
  // a program that is gone.
  QObject::disconnect(fokusbyte_);
  slut_ = true;
  fönster_.clear();
}

void Qtplattform::koppla(Program& p) {
  program_ = &p;
  arkivdialoger_ = std::make_unique<Arkivdialoger>(*this, p);
  p.arkiv.sättDialog(arkivdialoger_.get());
}

void Qtplattform::kör(const std::function<void()>& steg, QWidget* fönster) {
  if (slut_) return;
  // The outermost step says whose it is, for the dialogs of all inside it
  // and for the PDF offer after it; once it is over, no window's.
  struct Släpp {
    QPointer<QWidget>* p;
    ~Släpp() {
      if (p) *p = nullptr;
    }
  } släpp{djup_ == 0 ? &frågande_ : nullptr};
  if (djup_ == 0) frågande_ = fönster;
  ++djup_;
  try {
    steg();
  } catch (const std::exception& fel) {
    // The core's state is no longer to be trusted: say why, then stop.
    --djup_;
    meddelande(Ikon::Kritisk, Programtitel, fel.what());
    avsluta(1);
    return;
  }
  --djup_;
  if (djup_ == 0 && !slut_) aktiveraFramåt();
  // The core has said by now that the page was not printed; the offer
  // follows its message, and only once the outermost step is over, not from
  // a window activation that ran while the message box was open.
  if (djup_ == 0 && !slut_)
    if (auto sida = skrivaren_.taOutskriven()) erbjudPdf(*sida);
}

void Qtplattform::erbjudPdf(const Sida& sida) {
  QString mapp = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (mapp.isEmpty() || !QDir(mapp).exists()) mapp = QDir::homePath();
  const QString namn =
      (sida.namn.empty() ? QStringLiteral("Lön %1").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM")))
                         : QString::fromStdString(sida.namn)) +
      QStringLiteral(".pdf");
  QFileDialog dialog(ägare(), QStringLiteral("Spara rapporten som PDF"), mapp, QStringLiteral("PDF-filer (*.pdf)"));
  dialog.setObjectName(QStringLiteral("sparaPdf"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(QDir(mapp).filePath(namn));
  if (visaModalt(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string fil = dialog.selectedFiles().constFirst().toStdString();
  if (auto fel = sparaPdf(sida, fil); !fel.empty()) meddelande(Ikon::Kritisk, "Går ej att spara", fel);
}

int Qtplattform::visaModalt(QDialog& d) {
  // Qt centres a dialog over the window of its parent by itself.
  const QPointer<QWidget> ägaren = d.parentWidget() ? d.parentWidget()->window() : nullptr;
  const int svar = d.exec();
  if (ägaren && ägaren->isVisible() && !slut_) {
    ägaren->raise();
    ägaren->activateWindow();
  }
  return svar;
}

Fönster* Qtplattform::fönster(const Formulär& f) const {
  auto it = fönster_.find(&f);
  return it == fönster_.end() ? nullptr : it->second.get();
}

QWidget* Qtplattform::ägare() const {
  if (frågande_ && frågande_->isVisible()) return frågande_;
  if (program_ && program_->aktivt())
    if (auto* f = fönster(*program_->aktivt()); f && f->isVisible()) return f;
  if (program_)
    for (auto* form : program_->allaFormulär())
      if (auto* f = fönster(*form); f && f->isVisible()) return f;
  return nullptr;
}

std::optional<std::filesystem::path> Qtplattform::väljFil(const std::string& titel) {
  const QString filter = titel == LäsKopiaTitel
                             ? QStringLiteral("Säkerhetskopior (*%1);;Alla filer (*)").arg(QLatin1String(Kopiaändelse))
                             : QStringLiteral("Skattetabeller (*.txt *.csv *.json);;Alla filer (*)");
  const QString fil = QFileDialog::getOpenFileName(ägare(), QString::fromStdString(titel), QString(), filter);
  if (fil.isEmpty()) return std::nullopt;
  return std::filesystem::path(fil.toStdString());
}

// Offered in the home folder, where a phone's copy is easily found again.
std::optional<std::filesystem::path> Qtplattform::väljSparfil(const std::string& titel, const std::string& förslag) {
  const QString start = QDir::home().filePath(QString::fromStdString(förslag));
  const QString fil = QFileDialog::getSaveFileName(
      ägare(), QString::fromStdString(titel), start,
      QStringLiteral("Säkerhetskopior (*%1);;Alla filer (*)").arg(QLatin1String(Kopiaändelse)));
  if (fil.isEmpty()) return std::nullopt;
  return std::filesystem::path(fil.toStdString());
}

void Qtplattform::meddelande(Ikon ikon, const std::string& titel, const std::string& text) {
  QMessageBox::Icon qikon = QMessageBox::NoIcon;
  switch (ikon) {
    case Ikon::Kritisk: qikon = QMessageBox::Critical; break;
    case Ikon::Utrop: qikon = QMessageBox::Warning; break;
    case Ikon::Information: qikon = QMessageBox::Information; break;
    case Ikon::Ingen: break;
  }
  QMessageBox ruta(qikon, QString::fromStdString(titel), QString::fromStdString(text), QMessageBox::Ok, ägare());
  ruta.setObjectName(QStringLiteral("meddelande"));
  visaModalt(ruta);
}

// There is always a printer to tell the page to; whether a real one takes
// it shows when the document ends.
Skrivare* Qtplattform::skrivare() {
  skrivaren_.börja();
  return &skrivaren_;
}

// On this platform a program is a desktop-file id, which is how the
// desktop itself knows how to start it.
std::string Qtplattform::hittaProgram(const std::filesystem::path& fil) { return standardprogram(fil); }

bool Qtplattform::startaProgram(const std::string& program, const std::string& adress) {
  return startaSkrivbordsprogram(program, adress);
}

void Qtplattform::formulärÄndrat(Formulär& f) {
  Fönster* w = fönster(f);
  if (!f.laddad() || !f.synlig()) {
    if (w) {
      w->setWindowTitle(QString::fromStdString(f.titel()));
      w->hide();
      if (!f.laddad()) w->laddadUr();
    }
    return;
  }
  if (!w) {
    // A window is built the first time it is shown; the core keeps the
    // state of hidden ones, so start-up builds no more than it shows.
    // Dialogs belong to the main window, which is therefore built first.
    Fönster& huvud = huvudfönster();
    w = &f == &program_->frmLön4
            ? &huvud
            : fönster_.emplace(&f, std::make_unique<Fönster>(*this, f, &huvud)).first->second.get();
  }
  w->visaAllt();
  if (!w->isVisible()) placera(f, *w);
  // Which window ends up active is the core's to say, once its step is
  // over; a window manager that gives every new window the focus would
  // otherwise hand it to the last one opened.
  w->setAttribute(Qt::WA_ShowWithoutActivating);
  w->show();
  formulärFramåt(f);
}

void Qtplattform::formulärFramåt(Formulär& f) {
  Fönster* w = fönster(f);
  if (!w || !w->isVisible()) return;
  w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
  w->raise();
  framåt_ = &f;
  if (djup_ == 0) aktiveraFramåt();
}

void Qtplattform::aktiveraFramåt() {
  const Formulär* f = std::exchange(framåt_, nullptr);
  Fönster* w = f ? fönster(*f) : nullptr;
  if (!w || !w->isVisible()) return;
  w->raise();
  w->activateWindow();
}

void Qtplattform::placera(Formulär& f, Fönster& w) {
  // The main window stays where it was put when it was built.
  if (&f != &program_->frmLön4) placeraBredvid(w, huvudfönster(), false);
}

namespace {
constexpr const char* LägeX = "huvudfönster.x";
constexpr const char* LägeY = "huvudfönster.y";
}  // namespace

Fönster& Qtplattform::huvudfönster() {
  if (auto* w = fönster(program_->frmLön4)) return *w;
  auto& w =
      *fönster_.emplace(&program_->frmLön4, std::make_unique<Fönster>(*this, program_->frmLön4, nullptr)).first->second;
  w.visaAllt();
  std::optional<QPoint> läge;
  const auto& t = program_->tillstånd;
  if (auto x = t.heltal(LägeX), y = t.heltal(LägeY); x && y) läge = QPoint(*x, *y);
  placeraFörst(w, läge);
  return w;
}

void Qtplattform::sparaLäge() {
  Fönster* w = program_ ? fönster(program_->frmLön4) : nullptr;
  if (!w || !w->isVisible()) return;
  auto& t = program_->tillstånd;
  // The corner of the window's contents: the frame is the window manager's,
  // and not known before the window is shown again.
  t.sätt(LägeX, w->geometry().x());
  t.sätt(LägeY, w->geometry().y());
  try {
    t.spara();
  } catch (const Sparfel&) {
    // Only the place of a window is lost; the next start finds one.
  }
}

void Qtplattform::kontrollÄndrad(Kontroll& k) {
  if (auto* w = fönster(k.formulär())) w->visa(k);
}

void Qtplattform::fokusFlyttad(Kontroll& k) {
  if (auto* w = fönster(k.formulär())) w->sättFokus(k);
}

void Qtplattform::programmetAvslutas() {
  sparaLäge();
  avsluta(0);
}

void Qtplattform::avsluta(int status) {
  if (slut_) return;
  slut_ = true;
  slutstatus_ = status;
  for (auto& [form, w] : fönster_) w->hide();
  // Leaves every event loop, a message box's included.
  QCoreApplication::exit(status);
}

}  // namespace lönvimra
