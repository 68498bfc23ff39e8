// The month archive with thirty years of saved months: saving one month,
// and opening the year window (the archive read, the table made, the
// window drawn offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <random>

#include "arkiv/Årstabell.h"
#include "benchmiljö.h"
#include "qt/Arkivdialoger.h"
#include "qt/Qtplattform.h"
#include "settings/ModulFack.h"
#include "startup/Program.h"
#include "ui/main/ModulArkiv.h"
#include "ui/main/frmLön4.h"

using namespace lönvimra;

namespace {

// A settings folder with an hour factor and an archive of 30 years, each
// month saved from a filled-in main window.
std::filesystem::path trettioÅr() {
  static std::filesystem::path mapp;
  if (!mapp.empty()) return mapp;
  mapp = mappMedTimfaktor();
  Tyst tyst;
  Program p(tyst, mapp);
  p.starta();
  auto& rader = p.frmLön4.övertidsrader;  // txtVardPeng, txtVardKomp, ...
  p.frmLön4.UpDownSkatt->sättVärde(30);
  rader[1].timmar->sättText("4");
  for (int år = 1997; år < 2027; ++år)
    for (int m = 1; m <= 12; ++m) {
      rader[0].timmar->sättText(std::to_string(m));
      p.arkiv.sparaMånad({år, m});
      p.arkiv.arkiv().sättKompUttag({år, m}, 1.5);
    }
  return mapp;
}

void SparaMånad(benchmark::State& state) {
  Tyst tyst;
  Program p(tyst, trettioÅr());
  p.starta();
  int m = 0;
  for (auto _ : state) p.arkiv.sparaMånad({2026, m++ % 12 + 1});
}
BENCHMARK(SparaMånad)->Unit(benchmark::kMillisecond);

void Årstabellen(benchmark::State& state) {
  Tyst tyst;
  Program p(tyst, trettioÅr());
  p.starta();
  for (auto _ : state) benchmark::DoNotOptimize(p.arkiv.årstabell(2026).summa.värden[Nettolön]);
}
BENCHMARK(Årstabellen)->Unit(benchmark::kMillisecond);

// The whole window, from the menu item's handler to its first paint.
void ÖppnaÅret(benchmark::State& state) {
  Qtplattform plattform;
  Program p(plattform, trettioÅr());
  plattform.koppla(p);
  plattform.kör([&] { p.starta(); });
  for (auto _ : state) {
    plattform.kör([&] { p.arkiv.mnuÅret_Click(); });
    auto* f = plattform.arkivdialoger().årsfönster();
    f->grab();  // paints it
    state.PauseTiming();
    f->close();
    delete f;
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(ÖppnaÅret)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's chatter would bury the table.
  qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
    if (typ >= QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::error_code fel;
  std::filesystem::remove_all(trettioÅr(), fel);
  return 0;
}
