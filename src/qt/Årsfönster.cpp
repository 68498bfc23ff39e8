#include "qt/Årsfönster.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include "arkiv/ModulArkiv.h"
#include "common/tal.h"
#include "qt/Qtplattform.h"
#include "qt/Stapeldiagram.h"
#include "qt/Årsmodell.h"

namespace lönvimra {

namespace {

QPushButton* knapp(const char* text, const char* namn, QWidget* förälder) {
  auto* b = new QPushButton(QString::fromUtf8(text), förälder);
  b->setObjectName(QString::fromUtf8(namn));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

Årsfönster::Årsfönster(Qtplattform& plattform, ModulArkiv& arkiv, QWidget* förälder)
    : QWidget(förälder, Qt::Window), plattform_(plattform), arkiv_(arkiv) {
  setObjectName(QStringLiteral("frmÅret"));
  setAttribute(Qt::WA_DeleteOnClose, false);

  auto* föregående = knapp("◀ &Föregående år", "cmdFöregående", this);
  auto* nästa = knapp("&Nästa år ▶", "cmdNästa", this);
  årtal_ = new QLabel(this);
  årtal_->setObjectName(QStringLiteral("lblÅr"));
  årtal_->setAlignment(Qt::AlignCenter);
  QFont stor = årtal_->font();
  stor.setPointSizeF(stor.pointSizeF() * 1.5);
  stor.setBold(true);
  årtal_->setFont(stor);
  auto* överst = new QHBoxLayout;
  överst->addWidget(föregående);
  överst->addWidget(årtal_, 1);
  överst->addWidget(nästa);

  modell_ = new Årsmodell(this);
  modell_->kompUttagen = [this](int månad, const std::string& text) {
    bool tagen = false;
    plattform_.kör([&] { tagen = arkiv_.sättKompUttag({år_, månad}, text); });
    return tagen;
  };
  tabell_ = new QTableView(this);
  tabell_->setObjectName(QStringLiteral("tabell"));
  tabell_->setAccessibleName(QStringLiteral("Årets månader"));
  tabell_->setModel(modell_);
  tabell_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabell_->setSelectionMode(QAbstractItemView::SingleSelection);
  // F2 or a double click edits; typing straight into a cell would take the
  // window's Alt shortcuts away while the table has the focus.
  tabell_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  tabell_->setTabKeyNavigation(false);
  tabell_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tabell_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // A double click opens the month, except in the one column typed into.
  connect(tabell_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (!(modell_->flags(i) & Qt::ItemIsEditable)) öppna();
  });
  connect(modell_, &QAbstractItemModel::modelReset, this, [this] { knappar(); });

  ingående_ = new QLineEdit(this);
  ingående_->setObjectName(QStringLiteral("txtIngående"));
  ingående_->setMaximumWidth(80);
  ingående_->setAlignment(Qt::AlignRight);
  auto* ingåendeText = new QLabel(QStringLiteral("Kompsaldo från förra å&ret (timmar):"), this);
  ingåendeText->setBuddy(ingående_);
  connect(ingående_, &QLineEdit::editingFinished, this, [this] { sättIngående(); });
  auto* mitten = new QHBoxLayout;
  mitten->addWidget(ingåendeText);
  mitten->addWidget(ingående_);
  mitten->addStretch(1);

  diagram_ = new Stapeldiagram(this);

  öppna_ = knapp("Ö&ppna", "cmdÖppna", this);
  taBort_ = knapp("&Ta bort", "cmdTaBort", this);
  auto* exportera = knapp("&Exportera...", "cmdExportera", this);
  auto* skrivUt = knapp("S&kriv ut...", "cmdSkrivUt", this);
  auto* stäng = knapp("&Stäng", "cmdStäng", this);
  auto* nederst = new QHBoxLayout;
  for (auto* b : {öppna_, taBort_, exportera, skrivUt}) nederst->addWidget(b);
  nederst->addStretch(1);
  nederst->addWidget(stäng);

  auto* lager = new QVBoxLayout(this);
  lager->addLayout(överst);
  lager->addWidget(tabell_, 1);
  lager->addLayout(mitten);
  lager->addWidget(diagram_);
  lager->addLayout(nederst);

  connect(föregående, &QPushButton::clicked, this, [this] { visaÅr(år_ - 1); });
  connect(nästa, &QPushButton::clicked, this, [this] { visaÅr(år_ + 1); });
  connect(öppna_, &QPushButton::clicked, this, [this] { öppna(); });
  connect(taBort_, &QPushButton::clicked, this, [this] { taBort(); });
  connect(exportera, &QPushButton::clicked, this, [this] { this->exportera(); });
  connect(skrivUt, &QPushButton::clicked, this, [this] { this->skrivUt(); });
  connect(stäng, &QPushButton::clicked, this, [this] { close(); });
  connect(tabell_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { knappar(); });
  resize(760, 600);
  // The months are what the worker came for; the keys work on them first.
  tabell_->setFocus();
}

void Årsfönster::visaÅr(int år) {
  if (år < 1 || år > 9999) return;
  år_ = år;
  const QString titel = QStringLiteral("Året %1").arg(år);
  setWindowTitle(titel);
  årtal_->setText(QString::number(år));
  std::optional<Årstabell> t;
  plattform_.kör([&] { t = arkiv_.visaÅr(år); });
  // An archive that cannot be read shows an empty year; the message has
  // said why.
  const int rad = tabell_->currentIndex().row();
  if (!t) {
    Årsdata tomt;
    tomt.år = år;
    t = Årstabell::av(tomt);
  }
  modell_->sätt(*t);
  if (rad >= 0) tabell_->selectRow(rad);
  ingående_->setText(QString::fromStdString(allmäntFormat(singel(modell_->tabell().ingående))));
  std::array<std::optional<double>, 12> netto;
  for (std::size_t m = 0; m < 12; ++m) netto[m] = modell_->tabell().rader[m].värden[Nettolön];
  diagram_->sätt(netto);
  knappar();
}

int Årsfönster::valdMånad() const {
  const auto rader = tabell_->selectionModel()->selectedRows();
  return rader.isEmpty() ? 0 : modell_->månad(rader.first().row());
}

void Årsfönster::knappar() {
  const int m = valdMånad();
  const Årsrad* rad = m ? &modell_->tabell().rader[static_cast<std::size_t>(m - 1)] : nullptr;
  öppna_->setEnabled(rad && rad->sparad);
  taBort_->setEnabled(rad && (rad->sparad || rad->värden[KompUttagen]));
}

void Årsfönster::öppna() {
  const int m = valdMånad();
  if (!m || !modell_->tabell().rader[static_cast<std::size_t>(m - 1)].sparad) return;
  plattform_.kör([&] { arkiv_.öppnaFrånÅret({år_, m}); });
}

void Årsfönster::taBort() {
  if (const int m = valdMånad()) plattform_.kör([&] { arkiv_.taBort({år_, m}); });
}

void Årsfönster::exportera() {
  QString mapp = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (mapp.isEmpty() || !QDir(mapp).exists()) mapp = QDir::homePath();
  QFileDialog dialog(this, QStringLiteral("Exportera året"), mapp, QStringLiteral("CSV-filer (*.csv)"));
  dialog.setObjectName(QStringLiteral("exportera"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.selectFile(QDir(mapp).filePath(QStringLiteral("Året %1.csv").arg(år_)));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string fil = dialog.selectedFiles().constFirst().toStdString();
  plattform_.kör([&] { arkiv_.exportera(år_, fil); });
}

void Årsfönster::skrivUt() {
  plattform_.kör([&] { arkiv_.skrivUt(år_); });
}

void Årsfönster::sättIngående() {
  const std::string text = ingående_->text().toStdString();
  if (text == allmäntFormat(singel(modell_->tabell().ingående))) return;
  bool tagen = false;
  plattform_.kör([&] { tagen = arkiv_.sättIngående(år_, text); });
  // A refused text goes back to the balance as it stands.
  if (!tagen) ingående_->setText(QString::fromStdString(allmäntFormat(singel(modell_->tabell().ingående))));
}

void Årsfönster::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace lönvimra
