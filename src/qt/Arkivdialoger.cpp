#include "qt/Arkivdialoger.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "qt/Fönster.h"
#include "qt/Fönsterplacering.h"
#include "qt/Qtplattform.h"
#include "qt/Årsfönster.h"
#include "startup/Program.h"
#include "ui/main/ModulArkiv.h"
#include "ui/main/frmLön4.h"

namespace lönvimra {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QDialogButtonBox* knappar(QDialog& d, QDialogButtonBox::StandardButtons vilka) {
  auto* k = new QDialogButtonBox(vilka, &d);
  if (auto* b = k->button(QDialogButtonBox::Ok)) b->setText(QStringLiteral("OK"));
  if (auto* b = k->button(QDialogButtonBox::Cancel)) b->setText(QStringLiteral("Avbryt"));
  if (auto* b = k->button(QDialogButtonBox::Yes)) b->setText(QStringLiteral("&Ja"));
  if (auto* b = k->button(QDialogButtonBox::No)) b->setText(QStringLiteral("&Nej"));
  QObject::connect(k, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(k, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  return k;
}

}  // namespace

std::optional<Månad> Arkivdialoger::frågaMånad(const std::string& titel, Månad förval) {
  QDialog d(plattform_.ägare());
  d.setObjectName(QStringLiteral("frågaMånad"));
  d.setWindowTitle(qs(titel));
  d.setMinimumWidth(300);  // room for the whole title
  auto* år = new QSpinBox(&d);
  år->setObjectName(QStringLiteral("år"));
  år->setRange(1, 9999);
  år->setValue(förval.år);
  auto* månad = new QComboBox(&d);
  månad->setObjectName(QStringLiteral("månad"));
  for (int m = 1; m <= 12; ++m) månad->addItem(QString::fromUtf8(månadensNamn(m)));
  månad->setCurrentIndex(förval.månad - 1);
  auto* lager = new QFormLayout(&d);
  lager->addRow(QStringLiteral("&År:"), år);
  lager->addRow(QStringLiteral("&Månad:"), månad);
  lager->addRow(knappar(d, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
  // The year first, as the worker reads a date, selected so that a year
  // typed replaces it.
  QWidget::setTabOrder(år, månad);
  år->setFocus();
  år->selectAll();
  if (plattform_.visaModalt(d) != QDialog::Accepted) return std::nullopt;
  return Månad{år->value(), månad->currentIndex() + 1};
}

std::optional<int> Arkivdialoger::frågaÅr(const std::string& titel, const std::string& text, int förval) {
  QDialog d(plattform_.ägare());
  d.setObjectName(QStringLiteral("frågaÅr"));
  d.setWindowTitle(qs(titel));
  d.setMinimumWidth(340);
  auto* lager = new QVBoxLayout(&d);
  auto* etikett = new QLabel(qs(text), &d);
  etikett->setWordWrap(true);
  lager->addWidget(etikett);
  auto* år = new QSpinBox(&d);
  år->setObjectName(QStringLiteral("år"));
  år->setRange(1, 9999);
  år->setValue(förval);
  auto* rad = new QFormLayout;
  rad->addRow(QStringLiteral("&År:"), år);
  lager->addLayout(rad);
  lager->addWidget(knappar(d, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
  // Selected, so that a year typed replaces the suggestion.
  år->setFocus();
  år->selectAll();
  if (plattform_.visaModalt(d) != QDialog::Accepted) return std::nullopt;
  return år->value();
}

bool Arkivdialoger::fråga(const std::string& titel, const std::string& text) {
  QDialog d(plattform_.ägare());
  d.setObjectName(QStringLiteral("fråga"));
  d.setWindowTitle(qs(titel));
  d.setMinimumWidth(340);  // a question of two short sentences on one line
  auto* lager = new QVBoxLayout(&d);
  auto* etikett = new QLabel(qs(text), &d);
  etikett->setWordWrap(true);
  lager->addWidget(etikett);
  auto* k = knappar(d, QDialogButtonBox::Yes | QDialogButtonBox::No);
  QObject::connect(k->button(QDialogButtonBox::Yes), &QPushButton::clicked, &d, &QDialog::accept);
  QObject::connect(k->button(QDialogButtonBox::No), &QPushButton::clicked, &d, &QDialog::reject);
  // Nothing is replaced or removed by a hand that only presses Enter.
  k->button(QDialogButtonBox::No)->setDefault(true);
  k->button(QDialogButtonBox::No)->setFocus();
  lager->addWidget(k);
  return plattform_.visaModalt(d) == QDialog::Accepted;
}

std::optional<Månad> Arkivdialoger::väljMånad(const std::vector<Månad>& månader, Månad förval) {
  QDialog d(plattform_.ägare());
  d.setObjectName(QStringLiteral("väljMånad"));
  d.setWindowTitle(QStringLiteral("Öppna månad"));
  auto* lista = new QListWidget(&d);
  lista->setObjectName(QStringLiteral("månader"));
  for (const auto& m : månader) {
    lista->addItem(qs(månadsnamn(m)));
    if (m == förval) lista->setCurrentRow(lista->count() - 1);
  }
  auto* rubrik = new QLabel(QStringLiteral("&Sparade månader:"), &d);
  rubrik->setBuddy(lista);
  auto* lager = new QVBoxLayout(&d);
  lager->addWidget(rubrik);
  lager->addWidget(lista);
  lager->addWidget(knappar(d, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
  QObject::connect(lista, &QListWidget::itemActivated, &d, &QDialog::accept);
  lista->setFocus();
  if (plattform_.visaModalt(d) != QDialog::Accepted || lista->currentRow() < 0) return std::nullopt;
  return månader[static_cast<std::size_t>(lista->currentRow())];
}

void Arkivdialoger::visaÅret(int år) {
  auto* huvud = plattform_.fönster(program_.frmLön4);
  if (!årsfönster_) årsfönster_ = new Årsfönster(plattform_, program_.arkiv, huvud);
  årsfönster_->visaÅr(år);
  if (!årsfönster_->isVisible()) {
    // Opens on the month on screen, or this month, so that the keys have a
    // month to work on from the start.
    if (!årsfönster_->tabell()->currentIndex().isValid()) {
      const Månad m = program_.frmLön4.visadMånad();
      årsfönster_->väljMånad(m.år == år ? m.månad : 1);
    }
    // Beside the main window or below it, where its screen has room.
    årsfönster_->resize(årsfönster_->sizeHint().expandedTo(årsfönster_->minimumSizeHint()));
    if (huvud) placeraBredvid(*årsfönster_, *huvud, false);
  }
  årsfönster_->show();
  årsfönster_->raise();
  årsfönster_->activateWindow();
}

void Arkivdialoger::arkivetÄndrat() {
  // Later, not now: the change may come from the table's own editor, which
  // must be done with its cell before the table is read again.
  if (årsfönster_ && årsfönster_->isVisible())
    QTimer::singleShot(0, årsfönster_, [f = årsfönster_] {
      if (f) f->läsOm();
    });
}

}  // namespace lönvimra
