#include "qt/Qtplattform.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <exception>

#include "arkiv/ModulArkiv.h"
#include "qt/Arkivdialoger.h"
#include "qt/Fönster.h"
#include "qt/Fönsterplacering.h"
#include "qt/Skrivbordsprogram.h"
#include "sida/Utskrift.h"
#include "startup/Program.h"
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

void Qtplattform::kör(const std::function<void()>& steg) {
  if (slut_) return;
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
  const QString namn = QStringLiteral("Lön %1.pdf").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
  QFileDialog dialog(ägare(), QStringLiteral("Spara rapporten som PDF"), mapp, QStringLiteral("PDF-filer (*.pdf)"));
  dialog.setObjectName(QStringLiteral("sparaPdf"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(QDir(mapp).filePath(namn));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string fil = dialog.selectedFiles().constFirst().toStdString();
  if (auto fel = sparaPdf(sida, fil); !fel.empty()) meddelande(Ikon::Kritisk, "Går ej att spara", fel);
}

Fönster* Qtplattform::fönster(const Formulär& f) const {
  auto it = fönster_.find(&f);
  return it == fönster_.end() ? nullptr : it->second.get();
}

QWidget* Qtplattform::ägare() const {
  if (program_ && program_->aktivt())
    if (auto* f = fönster(*program_->aktivt()); f && f->isVisible()) return f;
  if (program_)
    for (auto* form : program_->allaFormulär())
      if (auto* f = fönster(*form); f && f->isVisible()) return f;
  return nullptr;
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
  ruta.exec();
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
    }
    return;
  }
  if (!w) {
    // A window is built the first time it is shown; the core keeps the
    // state of hidden ones, so start-up builds no more than it shows.
    // Dialogs belong to the main window, which is therefore built first.
    QWidget* förälder = nullptr;
    if (&f != &program_->frmLön4) {
      förälder = fönster(program_->frmLön4);
      if (!förälder) {
        auto huvud = std::make_unique<Fönster>(*this, program_->frmLön4, nullptr);
        huvud->visaAllt();
        förälder = huvud.get();
        fönster_.emplace(&program_->frmLön4, std::move(huvud));
      }
    }
    w = fönster_.emplace(&f, std::make_unique<Fönster>(*this, f, förälder)).first->second.get();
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
  Fönster* huvud = fönster(program_->frmLön4);
  if (&f != &program_->frmLön4) {
    if (huvud) placeraBredvid(w, *huvud, false);
    return;
  }
  // The main window opens beside a window that is already open (the fee
  // editor at the first start), to its left.
  for (auto* annan : program_->allaFormulär())
    if (auto* a = fönster(*annan); a && a != &w && a->isVisible()) {
      placeraBredvid(w, *a, true);
      return;
    }
}

void Qtplattform::kontrollÄndrad(Kontroll& k) {
  if (auto* w = fönster(k.formulär())) w->visa(k);
}

void Qtplattform::fokusFlyttad(Kontroll& k) {
  if (auto* w = fönster(k.formulär())) w->sättFokus(k);
}

void Qtplattform::programmetAvslutas() { avsluta(0); }

void Qtplattform::avsluta(int status) {
  if (slut_) return;
  slut_ = true;
  slutstatus_ = status;
  for (auto& [form, w] : fönster_) w->hide();
  // Leaves every event loop, a message box's included.
  QCoreApplication::exit(status);
}

}  // namespace lönvimra
