// What the desktop program costs beside the floor of its toolkit: a
// keystroke into txtVardPeng against a bare line edit updating one label,
// a start to the main window shown against a bare window started the same
// way, and the first opening of each of the other windows. Prints a table;
// the ratios are the figures that matter, since the machine's own speed
// cancels out of them. `lonvimra_bench_gui steps [STARTS]` prints instead
// what each step of a start takes, beside the bare window's.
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
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "benchmiljö.h"
#include "qt/Arkivdialoger.h"
#include "qt/Fönster.h"
#include "qt/Qtplattform.h"
#include "qt/Språk.h"
#include "qt/Utseende.h"
#include "startup/Program.h"
#include "ui/editors/frmSjuk.h"
#include "ui/editors/frmÄndraNivå.h"
#include "ui/editors/frmÄndraResultatlön.h"
#include "ui/editors/ÄndraATT.h"
#include "ui/editors/ÄndraFack.h"
#include "ui/main/ModulArkiv.h"
#include "ui/main/frmLön4.h"
#include "ui/statistics/frmStatistik.h"

using namespace lönvimra;
using Klocka = std::chrono::steady_clock;

namespace {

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

// printf pads by bytes, and an å, ä or ö is two of them.
std::string utfyllt(const char* text, std::size_t bredd) {
  std::string s = text;
  std::size_t tecken = 0;
  for (const unsigned char c : s) tecken += (c & 0xC0) != 0x80;
  if (tecken < bredd) s.append(bredd - tecken, ' ');
  return s;
}

double ms(Klocka::time_point från) { return std::chrono::duration<double, std::milli>(Klocka::now() - från).count(); }

// Shown means painted: the first round of events after show() paints it.
void väntaTillsVisat(QWidget& w) {
  while (!w.isVisible()) QApplication::processEvents();
  QApplication::processEvents();
}

// What a window does once it is on screen, done before the next step is
// timed: a worker's first click comes many frames after the first paint.
void låtLugna() { QApplication::processEvents(QEventLoop::AllEvents, 100); }

// Tells the parent on the descriptor it passed down.
void svara(const char* fd, const std::string& text) {
  const int ut = std::atoi(fd);
  if (::write(ut, text.data(), text.size()) < 0) std::_Exit(3);
}

struct Barn {
  Klocka::time_point start;  // the fork
  double visad = 0;          // ms from the fork to the child's first word
  double slut = 0;           // ms from the fork to its end
  double mib = 0;            // its peak resident set
  std::string svar;
};

// Starts this program again in a role and listens to it: the first word
// comes when its window is shown, the end when it has left.
Barn startaSjälv(const char* jag, std::vector<std::string> arg) {
  int rör[2];
  if (::pipe2(rör, O_CLOEXEC) != 0) std::exit(1);
  arg.push_back(std::to_string(rör[1]));
  const auto start = Klocka::now();
  const pid_t barn = fork();
  if (barn == 0) {
    // The offscreen platform's chatter would bury the table.
    if (int tyst = open("/dev/null", O_WRONLY); tyst >= 0) dup2(tyst, STDERR_FILENO);
    ::fcntl(rör[1], F_SETFD, 0);
    std::vector<char*> argv{const_cast<char*>(jag)};
    for (auto& a : arg) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(jag, argv.data());
    _exit(127);
  }
  ::close(rör[1]);
  Barn b;
  b.start = start;
  char buf[64];
  ssize_t n = ::read(rör[0], buf, sizeof buf);
  b.visad = ms(start);
  while (n > 0) {
    b.svar.append(buf, static_cast<std::size_t>(n));
    n = ::read(rör[0], buf, sizeof buf);
  }
  ::close(rör[0]);
  int status = 0;
  rusage bruk{};
  wait4(barn, &status, 0, &bruk);
  b.slut = ms(start);
  b.mib = bruk.ru_maxrss / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || b.svar.empty()) {
    std::fprintf(stderr, "%s ended with status %d\n", arg.front().c_str(), status);
    std::exit(1);
  }
  return b;
}

// The windows a worker opens from the main window's menus, each the first
// time in its run: from the menu item's handler to the window painted.
struct Fönsterval {
  const char* namn;
  void (*öppna)(Program&);
  QWidget* (*fönster)(Qtplattform&, Program&);
};
template <class F>
QWidget* formensFönster(Qtplattform& q, F& form) {
  return q.fönster(form);
}
const Fönsterval Fönsterlista[] = {
    {"frmÄndraNivå", [](Program& p) { p.frmLön4.mnuAv_Click(); },
     [](Qtplattform& q, Program& p) { return formensFönster(q, p.frmÄndraNivå); }},
    {"ÄndraATT", [](Program& p) { p.frmLön4.mnuAtt_Click(); },
     [](Qtplattform& q, Program& p) { return formensFönster(q, p.ÄndraATT); }},
    {"ÄndraFack", [](Program& p) { p.frmLön4.mnuFack_Click(); },
     [](Qtplattform& q, Program& p) { return formensFönster(q, p.ÄndraFack); }},
    {"frmÄndraResultatlön", [](Program& p) { p.frmLön4.mnuResultatlön_Click(); },
     [](Qtplattform& q, Program& p) { return formensFönster(q, p.frmÄndraResultatlön); }},
    {"frmSjuk", [](Program& p) { p.frmLön4.mnuSjuklön_Click(); },
     [](Qtplattform& q, Program& p) { return formensFönster(q, p.frmSjuk); }},
    {"frmStatistik", [](Program& p) { p.frmLön4.mnuStatistik_Click(); },
     [](Qtplattform& q, Program& p) { return formensFönster(q, p.frmStatistik); }},
    {"year window", [](Program& p) { p.arkiv.mnuÅret_Click(); },
     [](Qtplattform& q, Program&) -> QWidget* { return q.arkivdialoger().årsfönster(); }},
    {"first tab switch", [](Program& p) { p.frmLön4.SSTab1->sättVärde(1); },
     [](Qtplattform& q, Program& p) { return q.fönster(p.frmLön4)->widget(p.frmLön4.k("txtVardProdPeng")); }},
};

// The desktop program's start as its main() makes it, to the main window
// shown; then `sedan` goes on in it.
template <class F>
int somProgrammet(int argc, char** argv, const char* mapp, F&& sedan) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lonvimra"));
  tillämpaUtseende();
  talaSvenska();
  Qtplattform plattform;
  Program program(plattform, mapp);
  plattform.koppla(program);
  plattform.kör([&] { program.starta(); });
  Fönster* huvud = plattform.fönster(program.frmLön4);
  if (!huvud) return 2;
  väntaTillsVisat(*huvud);
  return sedan(plattform, program);
}

// A settings folder where a job level can be chosen, so that the month has
// a salary and the statistics window something to show, and where this
// year's months are saved, so that the year window has its rows. Made the
// way a worker makes it, through the editor and the archive's menu.
std::filesystem::path mappMedLönOchÅr() {
  auto mapp = mappMedTimfaktor();
  Tyst tyst;
  Program p(tyst, mapp);
  p.starta();
  auto& nivå = p.frmÄndraNivå;
  nivå.visa();
  nivå.optBef[1].sättVärde(1);
  nivå.txtBefa[1].sättText("Montör");
  nivå.txtLön[0].sättText("20500");
  nivå.cmdSpara_Click();
  nivå.cmdStäng_Click();
  p.frmLön4.cboAV->sättListIndex(0);
  const int år = FrmLön4::dennaMånad().år;
  for (int m = 1; m <= 12; ++m) p.arkiv.sparaMånad({år, m});
  return mapp;
}

// A start in steps, for the breakdown in bench/README.md: each child
// notes the clock after each step of its main(), the parent takes the
// median of each step over alternated starts.
class Steg {
 public:
  void märk(const char* namn) {
    text_ += namn;
    text_ += '\t' + std::to_string(Klocka::now().time_since_epoch().count()) + '\n';
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

int stegvis(const char* jag, int starter) {
  const auto mapp = mappMedTimfaktor();
  std::vector<std::string> namn;  // in the program's order
  std::map<std::string, std::vector<double>> tider[2];
  for (int n = 0; n < starter; ++n)
    for (int vem = 0; vem < 2; ++vem) {
      const Barn b = startaSjälv(jag, {vem == 0 ? "program-steps" : "bare-steps", mapp.string()});
      auto förra = b.start;
      std::size_t från = 0;
      for (std::size_t slut; (slut = b.svar.find('\n', från)) != std::string::npos; från = slut + 1) {
        const std::string rad = b.svar.substr(från, slut - från);
        const std::string steg = rad.substr(0, rad.find('\t'));
        const Klocka::time_point när{Klocka::duration{std::stoll(rad.substr(rad.find('\t') + 1))}};
        tider[vem][steg].push_back(std::chrono::duration<double, std::milli>(när - förra).count());
        förra = när;
        if (vem == 0 && n == 0) namn.push_back(steg);
      }
      tider[vem]["to the window shown"].push_back(std::chrono::duration<double, std::milli>(förra - b.start).count());
    }
  std::filesystem::remove_all(mapp);
  namn.push_back("to the window shown");
  std::printf("%-34s %12s %12s\n", "ms, from the fork", "lonvimra", "bare Qt");
  for (const auto& steg : namn) {
    std::printf("%-34s %12.2f", steg.c_str(), median(tider[0][steg]));
    if (tider[1].count(steg))
      std::printf(" %12.2f\n", median(tider[1][steg]));
    else
      std::printf(" %12s\n", "-");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
    if (typ >= QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  const std::string roll = argc > 1 ? argv[1] : "";

  // The children: argv[2] is the settings folder, the last argument the
  // descriptor to answer on. A child that waits for nothing it will get (a
  // message box no one answers) is ended and fails the run.
  if (roll == "bare-window" || roll == "program" || roll == "open" || roll == "program-steps" || roll == "bare-steps")
    ::alarm(30);
  if (roll == "bare-window" && argc == 4) {
    QApplication app(argc, argv);
    QMainWindow fönster;
    fönster.setCentralWidget(new QLabel(QStringLiteral("Lön Vimra 4")));
    fönster.show();
    väntaTillsVisat(fönster);
    svara(argv[3], "1");
    låtLugna();
    return 0;
  }
  if (roll == "program" && argc == 4)
    return somProgrammet(argc, argv, argv[2], [&](Qtplattform&, Program&) {
      svara(argv[3], "1");
      låtLugna();  // the end of the process counts what the window does after its first paint
      return 0;
    });
  if (roll == "bare-steps" && argc == 4) {
    Steg steg;
    steg.märk("main()");
    QApplication app(argc, argv);
    steg.märk("QApplication");
    QMainWindow fönster;
    fönster.setCentralWidget(new QLabel(QStringLiteral("Lön Vimra 4")));
    fönster.show();
    steg.märk("window built and shown");
    väntaTillsVisat(fönster);
    steg.märk("first paint");
    svara(argv[3], steg.text());
    return 0;
  }
  if (roll == "program-steps" && argc == 4) {  // somProgrammet, a step at a time
    Steg steg;
    steg.märk("main()");
    QApplication app(argc, argv);
    steg.märk("QApplication");
    QApplication::setApplicationName(QStringLiteral("lonvimra"));
    tillämpaUtseende();
    talaSvenska();
    steg.märk("style and catalogue");
    Qtplattform plattform;
    Program program(plattform, argv[2]);
    plattform.koppla(program);
    steg.märk("core: Program");
    plattform.kör([&] { program.frmLön4.ladda(); });
    steg.märk("core: start-up sequence");
    plattform.kör([&] { program.frmLön4.visa(); });
    steg.märk("window built and shown");
    Fönster* huvud = plattform.fönster(program.frmLön4);
    if (!huvud) return 2;
    väntaTillsVisat(*huvud);
    steg.märk("first paint");
    svara(argv[3], steg.text());
    return 0;
  }
  if (roll == "steps") return stegvis(argv[0], argc > 2 ? std::max(1, std::atoi(argv[2])) : 61);
  if (roll == "open" && argc == 5)
    return somProgrammet(argc, argv, argv[2], [&](Qtplattform& plattform, Program& p) {
      const std::string namn = argv[3];
      for (const auto& f : Fönsterlista) {
        if (namn != f.namn) continue;
        plattform.kör([&] { p.frmLön4.cboAV->sättListIndex(0); });
        låtLugna();
        const auto start = Klocka::now();
        plattform.kör([&] { f.öppna(p); });
        QWidget* w = f.fönster(plattform, p);
        if (!w) return 2;
        väntaTillsVisat(*w);
        svara(argv[4], std::to_string(ms(start)));
        return 0;
      }
      return 2;
    });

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
      p.frmLön4.chkFack->sättVärde(1);
      p.frmLön4.UpDownSkatt->sättVärde(30);
    });
    // Every label the keystroke updates is there, as it is for a worker.
    låtLugna();
    auto* ruta =
        qobject_cast<QLineEdit*>(plattform.fönster(p.frmLön4)->widget(*p.frmLön4.övertidsrader.front().timmar));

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

  std::vector<double> ps, bs, pe, be, pm, bm;
  for (int n = 0; n < 21; ++n) {
    const Barn p = startaSjälv(argv[0], {"program", mapp.string()});
    const Barn b = startaSjälv(argv[0], {"bare-window", mapp.string()});
    ps.push_back(p.visad);
    pe.push_back(p.slut);
    pm.push_back(p.mib);
    bs.push_back(b.visad);
    be.push_back(b.slut);
    bm.push_back(b.mib);
  }
  std::filesystem::remove_all(mapp);

  const auto full = mappMedLönOchÅr();
  std::vector<std::pair<const char*, double>> öppnat;
  for (const auto& f : Fönsterlista) {
    std::vector<double> t;
    for (int n = 0; n < 5; ++n)
      t.push_back(std::atof(startaSjälv(argv[0], {"open", full.string(), f.namn}).svar.c_str()));
    öppnat.emplace_back(f.namn, median(t));
  }
  std::filesystem::remove_all(full);

  std::printf("%-34s %12s %12s %8s\n", "", "lonvimra", "bare Qt", "ratio");
  std::printf("%-34s %9.1f us %9.1f us %8.2f\n", "keystroke into txtVardPeng", program, bar, program / bar);
  std::printf("%-34s %9.1f ms %9.1f ms %8.2f\n", "start to main window shown", median(ps), median(bs),
              median(ps) / median(bs));
  std::printf("%-34s %9.1f ms %9.1f ms %8.2f\n", "start to the end of the process", median(pe), median(be),
              median(pe) / median(be));
  std::printf("%-34s %8.1f MiB %8.1f MiB %+7.1f MiB\n", "peak memory of a start", median(pm), median(bm),
              median(pm) - median(bm));
  std::printf("\nfirst opening, menu item (or core's step) to painted\n");
  for (const auto& [namn, t] : öppnat) std::printf("  %s %9.1f ms\n", utfyllt(namn, 32).c_str(), t);
  return 0;
}
