// lonvimra-calc --pdf: a script's run that prints makes the same page as a
// PDF, and a run without it still needs no display of any kind.
#include <fcntl.h>
#include <sys/stat.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "gui_fixtur.h"
#include "pdfläsning.h"

namespace lönvimra::guitest {
namespace {

struct Körning {
  int status = -1;
  std::string ut, fel;
  std::vector<std::string> utskrivet() const {  // the print: lines
    std::vector<std::string> r;
    std::istringstream in(ut);
    for (std::string rad; std::getline(in, rad);)
      if (rad.rfind("print: ", 0) == 0) r.push_back(rad.substr(7));
    return r;
  }
};

// A run with no display at all: no X server, no Wayland, and a platform
// plugin asked for that cannot start without one.
Körning körUtanSkärm(const std::vector<std::string>& argument) {
  auto miljö = QProcessEnvironment::systemEnvironment();
  miljö.remove(QStringLiteral("DISPLAY"));
  miljö.remove(QStringLiteral("WAYLAND_DISPLAY"));
  miljö.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  QProcess p;
  p.setProcessEnvironment(miljö);
  QStringList a;
  for (const auto& s : argument) a << QString::fromStdString(s);
  p.start(QStringLiteral(LONVIMRA_CALC), a);
  Körning k;
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return k;
  k.status = p.exitCode();
  k.ut = p.readAllStandardOutput().toStdString();
  k.fel = p.readAllStandardError().toStdString();
  return k;
}

class KommandoradPdf : public GuiFixtur {
 protected:
  const std::vector<std::string> månad{"optPlats(1)=1",  "cboAV=1",         "cboAtt=1",       "chkResult=1",
                                       "UpDownSkatt=31", "txtVardPeng=2,5", "txtSjukHemma=1", "mnuSkrivUt"};
  std::vector<std::string> iMappen(std::vector<std::string> före) const {
    före.insert(före.begin(), {"--dir", mapp.string()});
    före.insert(före.end(), månad.begin(), månad.end());
    return före;
  }
};

TEST_F(KommandoradPdf, SidanBlirPdfOchUtskriftenÄrDenSamma) {
  läggUppInställningar();
  const auto pdf = mapp / "lön.pdf";
  const auto utan = körUtanSkärm(iMappen({}));
  const auto med = körUtanSkärm(iMappen({"--pdf", pdf.string()}));
  ASSERT_EQ(utan.status, 0) << utan.fel;
  ASSERT_EQ(med.status, 0) << med.fel;
  EXPECT_EQ(med.fel, "");
  EXPECT_EQ(med.ut, utan.ut);
  const auto rader = med.utskrivet();
  ASSERT_EQ(rader.size(), 32u);
  ASSERT_EQ(rader[0], "AV-grupp 21800");  // the month's figures, not an empty report
  väntaSida(läsPdf(pdf), rader, 50, 50);
}

TEST_F(KommandoradPdf, FelPåPdfEllerAnvändning) {
  skrivFack(1, 50, 175);
  // sysfs takes no new files, not even from root.
  const std::string oskrivbar = "/sys/lön.pdf";
  const int fd = ::open("/sys/lonvimra-prov", O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_LT(fd, 0) << "the test needs a folder where no file can be made";
  const std::string systemetsFel = std::strerror(errno);
  // A FIFO nobody reads: writing to it would wait for ever.
  const auto fifo = mapp / "rör";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Fall {
    const char* namn;
    std::vector<std::string> argument;
    int status;
    std::string fel;       // standard error begins so
    std::string meddelat;  // a line of standard output
  };
  const std::string utskriftsfel = "message exclamation Går ej att skriva ut: ";
  const Fall fall[] = {
      {"unwritable PDF fails the print and the run", iMappen({"--pdf", oskrivbar}), 1,
       "lonvimra-calc: " + oskrivbar + ": " + systemetsFel + "\n", utskriftsfel},
      {"a FIFO is refused at once", iMappen({"--pdf", fifo.string()}), 1,
       "lonvimra-calc: " + fifo.string() + ": Permission denied\n", utskriftsfel},
      {"a device is refused", iMappen({"--pdf=/dev/full"}), 1, "lonvimra-calc: /dev/full: Permission denied\n",
       utskriftsfel},
      {"a folder is refused", iMappen({"--pdf", mapp.string()}), 1,
       "lonvimra-calc: " + mapp.string() + ": Is a directory\n", utskriftsfel},
      {"a missing folder", iMappen({"--pdf", (mapp / "finns-inte" / "lön.pdf").string()}), 1,
       "lonvimra-calc: " + (mapp / "finns-inte" / "lön.pdf").string() + ": ", utskriftsfel},
      {"--pdf without a file", {"--dir", mapp.string(), "--pdf"}, 2, "lonvimra-calc: --pdf needs a file", ""},
      {"--pdf= without a file",
       {"--dir", mapp.string(), "--pdf=", "mnuSkrivUt"},
       2,
       "lonvimra-calc: --pdf needs a file",
       ""},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    const auto k = körUtanSkärm(f.argument);
    EXPECT_EQ(k.status, f.status);
    EXPECT_EQ(k.fel.substr(0, f.fel.size()), f.fel) << k.fel;
    if (!f.meddelat.empty()) {
      EXPECT_NE(k.ut.find("\n" + f.meddelat), std::string::npos) << k.ut;
    }
  }
  struct stat st {};
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace lönvimra::guitest
