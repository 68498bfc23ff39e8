#include "sida/Sidritning.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

namespace lönvimra {

namespace {

constexpr double TwipsPerTum = 1440;

struct Tvilling {
  const char* windows;
  const char* liberation;
};
constexpr Tvilling Tvillingar[] = {
    {"Courier New", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};

}  // namespace

QString tillgängligFamilj(const std::string& namn) {
  QString familj = QString::fromStdString(namn);
  // fontconfig would alias the Windows name on its own, but only where its
  // alias rules are installed; choosing the twin here makes the text the
  // same on every machine that has it.
  if (!QFontDatabase::families().contains(familj, Qt::CaseInsensitive))
    for (const auto& t : Tvillingar)
      if (familj.compare(QLatin1String(t.windows), Qt::CaseInsensitive) == 0 &&
          QFontDatabase::families().contains(QLatin1String(t.liberation)))
        familj = QLatin1String(t.liberation);
  return familj;
}

QFont sidteckensnitt(const std::string& namn, double punkter) {
  const QString familj = tillgängligFamilj(namn);
  QFont f(familj);
  f.setPointSizeF(punkter);
  if (familj.contains(QLatin1String("Courier"), Qt::CaseInsensitive) ||
      familj.contains(QLatin1String("Mono"), Qt::CaseInsensitive)) {
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
  }
  // Hinting would bend the advances to the device's pixels, and the printer
  // and the PDF have different ones.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  return f;
}

void ritaSida(const Sida& sida, QPainter& målare) {
  QPaintDevice* enhet = målare.device();
  const double perTwipX = enhet->logicalDpiX() / TwipsPerTum;
  const double perTwipY = enhet->logicalDpiY() / TwipsPerTum;
  std::string namn = "Courier New";
  double punkter = 12;
  QFont font = sidteckensnitt(namn, punkter);
  double x = 0, y = 0;  // twips
  for (const auto& s : sida.steg) {
    switch (s.art) {
      case Sidsteg::Art::Storlek:
        punkter = s.tal;
        font = sidteckensnitt(namn, punkter);
        break;
      case Sidsteg::Art::Teckensnitt:
        namn = s.text;
        font = sidteckensnitt(namn, punkter);
        break;
      case Sidsteg::Art::X: x = s.tal; break;
      case Sidsteg::Art::Y: y = s.tal; break;
      case Sidsteg::Art::Rad: {
        // The position is the top of the line; Qt draws from the baseline.
        QFontMetricsF mått(font, enhet);
        målare.setFont(font);
        målare.drawText(QPointF(x * perTwipX, y * perTwipY + mått.ascent()), QString::fromStdString(s.text));
        y += mått.lineSpacing() / perTwipY;
        x = 0;
        break;
      }
    }
  }
}

bool skrivUt(const Sida& sida, QPagedPaintDevice& enhet) {
  QPainter målare;
  if (!målare.begin(&enhet)) return false;
  ritaSida(sida, målare);
  return målare.end();
}

}  // namespace lönvimra
