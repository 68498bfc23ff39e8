#include "qt/Årsfönster.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/tal.h"
#include "qt/Qtplattform.h"
#include "qt/Stapeldiagram.h"
#include "qt/Årsmodell.h"
#include "ui/main/ModulArkiv.h"

namespace lönvimra {

namespace {

// The current cell framed inside the selected row, so that the keyboard
// user sees which cell a figure typed goes to.
class Cellram : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& val, const QModelIndex& i) const override {
    QStyledItemDelegate::paint(p, val, i);
    if (!(val.state & QStyle::State_HasFocus)) return;
    p->save();
    p->setPen(QPen(val.palette.color(QPalette::HighlightedText), 1, Qt::DashLine));
    p->drawRect(val.rect.adjusted(1, 1, -2, -2));
    p->restore();
  }
};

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
    kör([&] { tagen = arkiv_.sättKompUttag({år_, månad}, text); });
    // The message that refused the text took the focus from the cell's
    // editor, which is gone when it returns; the cell gets it back.
    if (!tagen)
      QTimer::singleShot(0, tabell_, [this, i = QPersistentModelIndex(tabell_->currentIndex())] {
        if (i.isValid()) tabell_->setCurrentIndex(i);
        tabell_->setFocus();
      });
    return tagen;
  };
  tabell_ = new QTableView(this);
  tabell_->setObjectName(QStringLiteral("tabell"));
  tabell_->setAccessibleName(QStringLiteral("Årets månader"));
  tabell_->setModel(modell_);
  tabell_->setItemDelegate(new Cellram(tabell_));
  tabell_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabell_->setSelectionMode(QAbstractItemView::SingleSelection);
  // F2, a double click or a figure typed on the cell edits it; the filter
  // keeps letters from doing so, and Alt with a letter stays the window's.
  tabell_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
  tabell_->installEventFilter(this);
  tabell_->setTabKeyNavigation(false);
  tabell_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tabell_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // A double click opens the month, except in the one column typed into.
  connect(tabell_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (!(modell_->flags(i) & Qt::ItemIsEditable)) öppna();
  });
  connect(modell_, &QAbstractItemModel::modelReset, this, [this] { knappar(); });
  // The month of the current cell is the one the buttons act on, however
  // the cell got there.
  connect(tabell_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
    if (i.isValid() && !tabell_->selectionModel()->isRowSelected(i.row(), {}))
      tabell_->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  });

  ingående_ = new QLineEdit(this);
  ingående_->setObjectName(QStringLiteral("txtIngående"));
  ingående_->setMaximumWidth(80);
  ingående_->setAlignment(Qt::AlignRight);
  auto* ingåendeText = new QLabel(QStringLiteral("Kompsaldo från förra å&ret (timmar):"), this);
  ingåendeText->setBuddy(ingående_);
  connect(ingående_, &QLineEdit::editingFinished, this, [this] { sättIngående(); });
  ingåendeKälla_ = new QLabel(this);
  ingåendeKälla_->setObjectName(QStringLiteral("lblIngåendeKälla"));
  auto* mitten = new QHBoxLayout;
  mitten->addWidget(ingåendeText);
  mitten->addWidget(ingående_);
  mitten->addWidget(ingåendeKälla_);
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
  // The months are what the worker came for; the keys work on them first.
  tabell_->setFocus();
}

void Årsfönster::kör(const std::function<void()>& steg) { plattform_.kör(steg, this); }

void Årsfönster::väljMånad(int månad) {
  if (månad >= 1 && månad <= 12) tabell_->setCurrentIndex(modell_->index(månad - 1, 0));
}

void Årsfönster::minstaStorlek() {
  // Every month and every column in view at the smallest size: the year
  // is what the window is for.
  tabell_->resizeColumnsToContents();
  tabell_->resizeRowsToContents();
  const int ram = 2 * tabell_->frameWidth();
  tabell_->setMinimumSize(tabell_->verticalHeader()->width() + tabell_->horizontalHeader()->length() + ram,
                          tabell_->horizontalHeader()->height() + tabell_->verticalHeader()->length() + ram);
  if (!isVisible()) return;
  // A year with wider figures widens the window to the right; it stays on
  // the screen, where its buttons can be reached.
  layout()->activate();
  if (QScreen* skärm = screen()) {
    const QRect yta = skärm->availableGeometry(), r = frameGeometry();
    const int x = std::clamp(r.left(), yta.left(), std::max(yta.left(), yta.right() + 1 - r.width()));
    const int y = std::clamp(r.top(), yta.top(), std::max(yta.top(), yta.bottom() + 1 - r.height()));
    if (x != r.left() || y != r.top()) move(x, y);
  }
}

void Årsfönster::visaÅr(int år) {
  if (år < 1 || år > 9999) return;
  år_ = år;
  const QString titel = QStringLiteral("Året %1").arg(år);
  setWindowTitle(titel);
  årtal_->setText(QString::number(år));
  std::optional<Årstabell> t;
  kör([&] { t = arkiv_.visaÅr(år); });
  // An archive that cannot be read shows an empty year; the message has
  // said why.
  const int rad = tabell_->currentIndex().row();
  if (!t) {
    Årsdata tomt;
    tomt.år = år;
    t = Årstabell::av(tomt);
  }
  const int kolumn = std::max(0, tabell_->currentIndex().column());
  modell_->sätt(*t);
  if (rad >= 0) tabell_->setCurrentIndex(modell_->index(rad, kolumn));
  minstaStorlek();
  const auto& tabell = modell_->tabell();
  ingående_->setText(QString::fromStdString(allmäntFormat(singel(tabell.ingående))));
  // A balance brought from the year before follows that year; only the
  // first year of the archive has one to type.
  ingående_->setReadOnly(tabell.ingåendeFrån.has_value());
  ingående_->setFrame(!ingående_->isReadOnly());
  ingåendeKälla_->setText(QString::fromStdString(tabell.ingåendeKälla()));
  ingående_->setToolTip(tabell.ingåendeFrån ? QStringLiteral("Saldot när %1 slutade").arg(*tabell.ingåendeFrån)
                                            : QStringLiteral("Skriv saldot som året började med"));
  diagram_->sätt(Årsdiagram::av(modell_->tabell()));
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
  kör([&] { arkiv_.öppnaFrånÅret({år_, m}); });
}

void Årsfönster::taBort() {
  if (const int m = valdMånad()) kör([&] { arkiv_.taBort({år_, m}); });
}

void Årsfönster::exportera() {
  QString mapp = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (mapp.isEmpty() || !QDir(mapp).exists()) mapp = QDir::homePath();
  QFileDialog dialog(this, QStringLiteral("Exportera året"), mapp, QStringLiteral("CSV-filer (*.csv)"));
  dialog.setObjectName(QStringLiteral("exportera"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.selectFile(QDir(mapp).filePath(QStringLiteral("Året %1.csv").arg(år_)));
  if (plattform_.visaModalt(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string fil = dialog.selectedFiles().constFirst().toStdString();
  kör([&] { arkiv_.exportera(år_, fil); });
}

void Årsfönster::skrivUt() {
  kör([&] { arkiv_.skrivUt(år_); });
}

void Årsfönster::sättIngående() {
  const std::string text = ingående_->text().toStdString();
  if (ingående_->isReadOnly() || text == allmäntFormat(singel(modell_->tabell().ingående))) return;
  bool tagen = false;
  kör([&] { tagen = arkiv_.sättIngående(år_, text); });
  // A refused text goes back to the balance as it stands.
  if (!tagen) ingående_->setText(QString::fromStdString(allmäntFormat(singel(modell_->tabell().ingående))));
}

bool Årsfönster::eventFilter(QObject* mottagare, QEvent* e) {
  if (mottagare == tabell_ && e->type() == QEvent::KeyPress) return tabellensTangent(static_cast<QKeyEvent&>(*e));
  return QWidget::eventFilter(mottagare, e);
}

bool Årsfönster::tabellensTangent(QKeyEvent& e) {
  // An open editor keeps its own keys; only those it leaves reach the table.
  if (QApplication::focusWidget() && QApplication::focusWidget() != tabell_) return false;
  const auto mod = e.modifiers() & ~Qt::KeypadModifier;
  if ((e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) && mod == Qt::NoModifier) {
    öppna();
    return true;
  }
  // Only a figure starts an edit of the hours; a letter finds a month by
  // its name, as in every other column.
  const QModelIndex i = tabell_->currentIndex();
  if (!e.text().isEmpty() && e.text().front().isPrint() &&
      !(mod & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && (modell_->flags(i) & Qt::ItemIsEditable) &&
      !QStringLiteral("0123456789,.-").contains(e.text().front())) {
    tabell_->keyboardSearch(e.text());
    return true;
  }
  return false;
}

void Årsfönster::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace lönvimra
