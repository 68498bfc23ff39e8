// "Skriv ut...": the page that reaches the printer, and the PDF offered
// when no printer takes it, read back as a reader of the file would see it.
#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <cstring>
#include <fstream>
#include <optional>

#include "../miljövariabel.h"
#include "common/text.h"
#include "gui_fixtur.h"
#include "pdfläsning.h"
#include "settings/ModulAvGrupp.h"
#include "settings/modulResultatlön.h"
#include "sida/Sidritning.h"
#include "sida/Utskrift.h"
#include "ui/main/frmLön4.h"
#include "ui/main/rapport.h"

namespace lönvimra::guitest {
namespace {

constexpr double Marginal = 1000.0 / 20;  // 1000 twips in points
constexpr double PunkterPerMm = 72 / 25.4;

class Utskrift : public GuiFixtur {
 protected:
  std::optional<std::string> dialogsvar;  // the file the dialog is answered with; none cancels it
  std::vector<std::string> föreslaget;    // the file each save dialog proposed, in order
  std::vector<Sida> utskrivna;            // the pages the printer took
  bool skrivareFinns = false;

  void SetUp() override {
    GuiFixtur::SetUp();
    skrivFack(1, 50, 175);
    AvGruppPost plats;
    plats.Befattning[1] = fastBredd("Montör", AvTextbredd);
    plats.Lön[0] = 20500;
    std::ofstream ut(mapp / "Avgrupp.lvi", std::ios::binary);
    for (int i = 0; i < 3; ++i) {
      auto post = kodaAvGrupp(plats);
      ut.write(reinterpret_cast<const char*>(post.data()), static_cast<std::streamsize>(post.size()));
    }
    ut.close();
    auto resultat = kodaResultat({1000, fastBredd("Bonus", ResultatNamnbredd)});
    std::ofstream(mapp / "Result.lvi", std::ios::binary)
        .write(reinterpret_cast<const char*>(resultat.data()), static_cast<std::streamsize>(resultat.size()));

    dialogvakt_.setInterval(20);
    QObject::connect(&dialogvakt_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      föreslaget.push_back(dialog->selectedFiles().value(0).toStdString());
      if (!dialogsvar) {
        dialog->reject();
        return;
      }
      // The user types the whole name into the name box. selectFile()
      // leaves a box that has the focus alone, so whether it took would
      // depend on when the dialog got the focus.
      auto* namnruta = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(namnruta, nullptr);
      namnruta->setText(QString::fromStdString(*dialogsvar));
      static_cast<QDialog*>(dialog)->accept();  // checks the name as the Save button does
    });
    dialogvakt_.start();
  }
  void TearDown() override {
    dialogvakt_.stop();
    GuiFixtur::TearDown();
  }

  // Starts the program with a printer that prints, or with none, and
  // gives the month some figures.
  void startaMedMånad() {
    starta();
    plattform->qtskrivare().utskrift = [this](const Sida& s) {
      if (skrivareFinns) utskrivna.push_back(s);
      return skrivareFinns;
    };
    plattform->kör([&] {
      auto& f = program->frmLön4;
      f.k("cboAV").sättListIndex(0);
      f.k("chkResult").sättVärde(1);
      f.k("UpDownSkatt").sättVärde(30);
      f.k("txtVardPeng").sättText("2");
    });
  }
  // Chooses "Skriv ut..." in the menu, as the user does.
  void väljSkrivUt() {
    auto* menyval = fönster(program->frmLön4)->findChild<QAction*>(QStringLiteral("mnuSkrivUt"));
    ASSERT_NE(menyval, nullptr);
    menyval->trigger();
    QApplication::processEvents();
  }
  std::vector<std::string> rapport() const {
    std::vector<std::string> t;
    for (const auto& r : rapportRader(*program)) t.push_back(r.text);
    return t;
  }

 private:
  QTimer dialogvakt_;
};

TEST_F(Utskrift, UtanSkrivareSägsDetOchSidanBlirPdfDärDialogenSäger) {
  const auto hem = mapp / "hem";
  std::filesystem::create_directories(hem / "Documents");
  test::Miljövariabel h("HOME", hem.string());
  test::Miljövariabel k("XDG_CONFIG_HOME", (hem / ".config").string());
  startaMedMånad();
  ASSERT_EQ(program->frmLön4.k("lblGrundlönBrutto").text(), "21500,00");  // the figures are there to print

  const auto pdf = mapp / "Min lön.pdf";
  dialogsvar = pdf.string();
  väntadeMeddelanden = 1;
  väljSkrivUt();
  ASSERT_EQ(meddelanden.size(), 1u);
  EXPECT_EQ(meddelanden[0].titel, "Går ej att skriva ut");
  EXPECT_EQ(meddelanden[0].ikon, QMessageBox::Warning);
  ASSERT_EQ(föreslaget.size(), 1u);
  const auto namn = "Lön " + QDate::currentDate().toString(QStringLiteral("yyyy-MM")).toStdString() + ".pdf";
  EXPECT_EQ(föreslaget[0], (hem / "Documents" / namn).string());

  ASSERT_TRUE(std::filesystem::exists(pdf));
  väntaSida(läsPdf(pdf), rapport(), Marginal, Marginal);
  const auto teckensnitt = pdfTeckensnitt(pdf);
  ASSERT_EQ(teckensnitt.size(), 1u);
  EXPECT_TRUE(teckensnitt[0] == "CourierNewPSMT" || teckensnitt[0] == "LiberationMono") << teckensnitt[0];
}

TEST_F(Utskrift, EnSkrivareSomTarSidanFårDenOchIngenPdfErbjuds) {
  skrivareFinns = true;
  startaMedMånad();
  väljSkrivUt();
  väljSkrivUt();
  EXPECT_TRUE(meddelanden.empty());
  EXPECT_TRUE(föreslaget.empty());
  ASSERT_EQ(utskrivna.size(), 2u);
  EXPECT_EQ(utskrivna[0].rader(), rapport());
  // Each document starts on a fresh page.
  EXPECT_EQ(utskrivna[1].steg.size(), utskrivna[0].steg.size());
}

// The system's text for an error number as the program shows it: Qt speaks
// Swedish where its translation has the text.
std::string systemtext(int fel) { return QCoreApplication::translate("QIODevice", std::strerror(fel)).toStdString(); }

// What the system says when a file is made in this folder; empty when it can.
std::string felNärFilGörsI(const std::filesystem::path& mapp) {
  const auto prov = mapp / "lonvimra-prov";
  const int fd = ::open(prov.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return systemtext(errno);
  ::close(fd);
  ::unlink(prov.c_str());
  return {};
}

TEST_F(Utskrift, AvbrytenDialogOchEnFilSomInteKanSkrivas) {
  // sysfs takes no new files, not even from root, who may write anywhere else.
  const std::filesystem::path oskrivbar = "/sys";
  const std::string systemetsFel = felNärFilGörsI(oskrivbar);
  ASSERT_NE(systemetsFel, "") << "the test needs a folder where no file can be made";
  struct Fall {
    const char* namn;
    std::optional<std::string> svar;
    std::string fel;  // the second message's text; empty for no second message
  };
  const Fall fall[] = {
      {"cancelled", std::nullopt, ""},
      {"folder takes no files", (oskrivbar / "lön.pdf").string(), systemetsFel},
  };
  startaMedMånad();
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    meddelanden.clear();
    föreslaget.clear();
    dialogsvar = f.svar;
    väntadeMeddelanden = f.fel.empty() ? 1 : 2;
    väljSkrivUt();
    EXPECT_EQ(föreslaget.size(), 1u);
    ASSERT_EQ(meddelanden.size(), f.fel.empty() ? 1u : 2u);
    EXPECT_EQ(meddelanden[0].titel, "Går ej att skriva ut");
    if (!f.fel.empty()) {
      EXPECT_EQ(meddelanden[1].ikon, QMessageBox::Critical);
      EXPECT_EQ(meddelanden[1].titel, "Går ej att spara");
      EXPECT_EQ(meddelanden[1].text, f.fel);
    }
  }
  // Cancelling saved nothing where the dialog pointed.
  for (const auto& post : std::filesystem::directory_iterator(mapp))
    EXPECT_NE(post.path().extension(), ".pdf") << post.path();
}

TEST_F(Utskrift, EnPdfSomInteKanSkrivasGerSystemetsFeltext) {
  std::ofstream(mapp / "en fil") << "x";
  const auto finnsFörut = mapp / "förut.pdf";
  std::ofstream(finnsFörut) << "förut";
  Sida sida;
  sida.steg.push_back({Sidsteg::Art::Rad, 0, "AV-grupp 0"});
  struct Fall {
    const char* namn;
    std::filesystem::path fil;
    int fel;  // errno; 0 for a file written
  };
  const Fall fall[] = {
      {"folder is a file", mapp / "en fil" / "lön.pdf", ENOTDIR},
      {"no such folder", mapp / "saknas" / "lön.pdf", ENOENT},
      // A device is written to, never replaced by a file of the same name.
      {"device with no room", "/dev/full", ENOSPC},
      {"file replaced", finnsFörut, 0},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    const auto slag = std::filesystem::status(f.fil).type();
    EXPECT_EQ(sparaPdf(sida, f.fil), f.fel ? systemtext(f.fel) : "");
    if (slag != std::filesystem::file_type::regular && slag != std::filesystem::file_type::not_found) {
      EXPECT_EQ(std::filesystem::status(f.fil).type(), slag);
    }
  }
  EXPECT_EQ(läsPdf(finnsFörut).rader.size(), 1u);
}

// The same page on a printer: the margin counts from the printable edge,
// wherever the printer's unprintable border ends.
TEST_F(Utskrift, SidanRäknasFrånDenUtskrivbaraKanten) {
  skrivareFinns = true;
  startaMedMånad();
  väljSkrivUt();
  ASSERT_EQ(utskrivna.size(), 1u);
  const Sida& sida = utskrivna[0];
  struct Fall {
    const char* namn;
    std::optional<QMarginsF> kant;  // millimetres; none for the PDF writer itself
  };
  const Fall fall[] = {
      {"PDF file", std::nullopt},
      {"printer without border", QMarginsF(0, 0, 0, 0)},
      {"printer with border", QMarginsF(6.35, 12.7, 6.35, 12.7)},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    const auto fil = mapp / (std::string(f.namn) + ".pdf");
    if (!f.kant) {
      ASSERT_EQ(sparaPdf(sida, fil), "");
    } else {
      QPrinter skrivare(QPrinter::HighResolution);
      skrivare.setOutputFormat(QPrinter::PdfFormat);
      skrivare.setOutputFileName(QString::fromStdString(fil.string()));
      skrivare.setPageMargins(*f.kant, QPageLayout::Millimeter);
      ASSERT_TRUE(skrivUt(sida, skrivare));
    }
    const QMarginsF kant = f.kant.value_or(QMarginsF()) * PunkterPerMm;
    väntaSida(läsPdf(fil), rapport(), kant.left() + Marginal, kant.top() + Marginal);
  }
}

}  // namespace
}  // namespace lönvimra::guitest
