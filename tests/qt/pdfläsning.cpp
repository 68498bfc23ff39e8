/*
 * Reads the first page of a PDF through poppler's command-line tools and checks it against an
 * expected text layout. läsPdf parses the bounding-box XML from pdftotext into words grouped into
 * rows, and pdfTeckensnitt lists the font names that pdffonts reports. väntaSida checks that each
 * non-blank expected line lands on an evenly spaced row, and that each word starts at its column
 * times a fixed character width.
 */
#include "pdfläsning.h"

#include <QProcess>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace lönvimra::guitest {

namespace {

// A run that times out, crashes or exits non-zero adds a test failure and gives empty output, so
// the caller goes on with no data instead of stopping.
QByteArray kör(const QString& program, const QStringList& argument) {
  QProcess p;
  p.start(program, argument);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return {};
  }
  return p.readAllStandardOutput();
}

// A word starting in column c is expected at the left margin plus c × 7.2; column 10, for example,
// lies 72 points in.
constexpr double Tecken = 7.2;  // points per character at 12 points

}  // namespace

Pdfsida läsPdf(const std::filesystem::path& fil) {
  Pdfsida sida;
  std::vector<Pdford> ord;
  // -f 1 -l 1 limits the output to the first page, and "-" sends the XML to standard output.
  QXmlStreamReader xml(kör(QStringLiteral("pdftotext"),
                           {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                            QStringLiteral("1"), QString::fromStdString(fil.string()), QStringLiteral("-")}));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto a = xml.attributes();
    if (xml.name() == QLatin1String("page")) {
      sida.bredd = a.value(QLatin1String("width")).toDouble();
      sida.höjd = a.value(QLatin1String("height")).toDouble();
    } else if (xml.name() == QLatin1String("word")) {
      Pdford o;
      o.x = a.value(QLatin1String("xMin")).toDouble();
      o.y = a.value(QLatin1String("yMin")).toDouble();
      o.text = xml.readElementText().toStdString();
      ord.push_back(o);
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // poppler splits a row into blocks where the gaps are wide; the rows are
  // put back together by their height on the page.
  std::sort(ord.begin(), ord.end(),
            [](const Pdford& a, const Pdford& b) { return std::abs(a.y - b.y) > 1 ? a.y < b.y : a.x < b.x; });
  for (const auto& o : ord) {
    // A word starts a new row when it lies more than 1 point from the height of the last row,
    // which is the height of that row's first word.
    if (sida.rader.empty() || std::abs(sida.rader.back().y - o.y) > 1) sida.rader.push_back({o.y, {}});
    sida.rader.back().ord.push_back(o);
  }
  return sida;
}

std::vector<std::string> pdfTeckensnitt(const std::filesystem::path& fil) {
  std::vector<std::string> namn;
  const auto rader = QString::fromUtf8(kör(QStringLiteral("pdffonts"), {QString::fromStdString(fil.string())}))
                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 2; i < rader.size(); ++i) {  // past the heading and its rule
    QString n = rader[i].section(QLatin1Char(' '), 0, 0);
    // Embedded subset fonts carry a six-letter tag and '+' before the base name, which is stripped
    // here.
    if (n.size() > 7 && n[6] == QLatin1Char('+')) n = n.mid(7);
    namn.push_back(n.toStdString());
  }
  return namn;
}

void väntaSida(const Pdfsida& sida, const std::vector<std::string>& rader, double vänster, double topp) {
  // The rows that carry text, with where they are among all rows.
  std::vector<std::pair<std::size_t, QString>> medText;
  for (std::size_t i = 0; i < rader.size(); ++i)
    if (!QString::fromStdString(rader[i]).trimmed().isEmpty())
      medText.emplace_back(i, QString::fromStdString(rader[i]));
  // Rows are paired with the expected lines by order alone, so the counts must match before the
  // pairing means anything.
  ASSERT_EQ(sida.rader.size(), medText.size()) << "rows with text on the page";
  ASSERT_GE(medText.size(), 2u);

  const auto& först = sida.rader.front();
  const auto& sist = sida.rader.back();
  const double radhöjd = (sist.y - först.y) / static_cast<double>(medText.back().first - medText.front().first);
  EXPECT_GT(radhöjd, 12.0) << "a 12-point line";
  EXPECT_LT(radhöjd, 16.0) << "a 12-point line";
  EXPECT_NEAR(först.y - static_cast<double>(medText.front().first) * radhöjd, topp, 1.0) << "top margin";

  for (std::size_t r = 0; r < medText.size(); ++r) {
    const auto& [plats, text] = medText[r];
    const auto& rad = sida.rader[r];
    SCOPED_TRACE("line " + std::to_string(plats + 1) + ": \"" + text.toStdString() + "\"");
    EXPECT_NEAR(rad.y, först.y + static_cast<double>(plats - medText.front().first) * radhöjd, 0.5);
    // The expected words, each with the column it starts in.
    std::vector<std::pair<qsizetype, QString>> ord;
    // Words are runs between spaces, each kept with its starting column; "  Lön  500", for
    // example, gives Lön at column 2 and 500 at column 7.
    for (qsizetype i = 0; i < text.size();) {
      if (text[i] == QLatin1Char(' ')) {
        ++i;
        continue;
      }
      qsizetype slut = text.indexOf(QLatin1Char(' '), i);
      if (slut < 0) slut = text.size();
      ord.emplace_back(i, text.mid(i, slut - i));
      i = slut;
    }
    ASSERT_EQ(rad.ord.size(), ord.size());
    for (std::size_t o = 0; o < ord.size(); ++o) {
      EXPECT_EQ(rad.ord[o].text, ord[o].second.toStdString());
      EXPECT_NEAR(rad.ord[o].x, vänster + static_cast<double>(ord[o].first) * Tecken, 0.5)
          << "column " << ord[o].first << " of " << ord[o].second.toStdString();
    }
  }
}

}  // namespace lönvimra::guitest
