// What the desktop program costs beside the floor of its toolkit: a
// keystroke into txtVardPeng against a bare line edit updating one label,
// and a start to the main window shown against a bare window started the
// same way. Prints a table; the ratios are the figures that matter, since
// the machine's own speed cancels out of them.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/binär.h"
#include "qt/Fönster.h"
#include "qt/Qtplattform.h"
#include "qt/Utseende.h"
#include "startup/Program.h"
#include "ui/main/frmLön4.h"

using namespace lönvimra;
using Klocka = std::chrono::steady_clock;

namespace {

std::filesystem::path mappMedTimfaktor() {
  auto mapp = std::filesystem::temp_directory_path() / ("lonvimra-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(mapp);
  std::ofstream ut(mapp / "Fack.lvi", std::ios::binary);
  for (float v : {1.5f, 30.0f, 175.0f}) {
    std::uint8_t b[4];
    skrivSingel(b, v);
    ut.write(reinterpret_cast<const char*>(b), 4);
  }
  return mapp;
}

// A keystroke as the window system delivers it: press, then release.
void tangent(QWidget* w, Qt::Key k, const QString& text) {
  QKeyEvent ned(QEvent::KeyPress, k, Qt::NoModifier, text);
  QKeyEvent upp(QEvent::KeyRelease, k, Qt::NoModifier, text);
  QApplication::sendEvent(w, &ned);
  QApplication::sendEvent(w, &upp);
}

// Microseconds per keystroke: a digit typed and taken back, over and over.
double perTangent(QLineEdit* ruta, int varv) {
  ruta->setFocus();
  const auto start = Klocka::now();
  for (int i = 0; i < varv; ++i) {
    tangent(ruta, Qt::Key_5, QStringLiteral("5"));
    tangent(ruta, Qt::Key_Backspace, QString());
  }
  return std::chrono::duration<double, std::micro>(Klocka::now() - start).count() / (2.0 * varv);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Start {
  double ms;
  double mib;
};

// Starts this program again in the given role and times it to its end; the
// child leaves as soon as its window is on the screen.
Start startaSjälv(const char* jag, const char* roll, const std::string& mapp) {
  const auto start = Klocka::now();
  const pid_t barn = fork();
  if (barn == 0) {
    // The offscreen platform's chatter would bury the table.
    if (int tyst = open("/dev/null", O_WRONLY); tyst >= 0) dup2(tyst, STDERR_FILENO);
    execl(jag, jag, roll, mapp.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage bruk{};
  wait4(barn, &status, 0, &bruk);
  const double ms = std::chrono::duration<double, std::milli>(Klocka::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "%s ended with status %d\n", roll, status);
  return {ms, bruk.ru_maxrss / 1024.0};
}

int visaOchSluta(QWidget& w) {
  w.show();
  while (!w.isVisible()) QApplication::processEvents();
  QApplication::processEvents();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
    if (typ >= QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  const std::string roll = argc > 1 ? argv[1] : "";

  if (roll == "bare-window") {
    QApplication app(argc, argv);
    QMainWindow fönster;
    fönster.setCentralWidget(new QLabel(QStringLiteral("Lön Vimra 4")));
    return visaOchSluta(fönster);
  }
  if (roll == "program") {
    QApplication app(argc, argv);
    tillämpaUtseende();
    Qtplattform plattform;
    Program program(plattform, argv[2]);
    plattform.koppla(program);
    plattform.kör([&] { program.starta(); });
    Fönster* huvud = plattform.fönster(program.frmLön4);
    if (!huvud) return 1;
    while (!huvud->isVisible()) QApplication::processEvents();
    QApplication::processEvents();
    return 0;
  }

  const int varv = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  const auto mapp = mappMedTimfaktor();
  double program = 0, bar = 0;
  {
    QApplication app(argc, argv);
    tillämpaUtseende();
    Qtplattform plattform;
    Program p(plattform, mapp);
    plattform.koppla(p);
    plattform.kör([&] { p.starta(); });
    // A month with every figure in play: a salary, the fees and a tax.
    plattform.kör([&] {
      p.frmLön4.k("chkFack").sättVärde(1);
      p.frmLön4.k("UpDownSkatt").sättVärde(30);
    });
    auto* ruta = plattform.fönster(p.frmLön4)->findChild<QLineEdit*>(QStringLiteral("txtVardPeng"));

    QMainWindow bart;
    auto* yta = new QWidget;
    auto* bartRuta = new QLineEdit(yta);
    auto* etikett = new QLabel(yta);
    etikett->move(0, 40);
    QObject::connect(bartRuta, &QLineEdit::textEdited, etikett, &QLabel::setText);
    bart.setCentralWidget(yta);
    bart.show();

    std::vector<double> a, b;
    for (int n = 0; n < 7; ++n) {  // alternated, so that neither gets the warm cache alone
      a.push_back(perTangent(ruta, varv));
      b.push_back(perTangent(bartRuta, varv));
    }
    program = median(a);
    bar = median(b);
  }

  std::vector<double> ps, bs, pm, bm;
  for (int n = 0; n < 11; ++n) {
    const Start p = startaSjälv(argv[0], "program", mapp.string());
    const Start b = startaSjälv(argv[0], "bare-window", mapp.string());
    ps.push_back(p.ms);
    pm.push_back(p.mib);
    bs.push_back(b.ms);
    bm.push_back(b.mib);
  }
  std::filesystem::remove_all(mapp);

  std::printf("%-34s %12s %12s %8s\n", "", "lonvimra", "bare Qt", "ratio");
  std::printf("%-34s %9.1f us %9.1f us %8.2f\n", "keystroke into txtVardPeng", program, bar, program / bar);
  std::printf("%-34s %9.1f ms %9.1f ms %8.2f\n", "start to main window shown", median(ps), median(bs),
              median(ps) / median(bs));
  std::printf("%-34s %8.1f MiB %8.1f MiB %+7.1f MiB\n", "peak memory of a start", median(pm), median(bm),
              median(pm) - median(bm));
  return 0;
}
