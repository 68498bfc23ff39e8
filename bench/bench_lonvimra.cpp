// How long a keystroke and a start take: every keystroke in a box reruns the
// whole month's calculation, and the program must start at once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "benchmiljö.h"
#include "calc/ModulRäkna.h"
#include "common/tal.h"
#include "settings/ModulFack.h"
#include "startup/Program.h"
#include "ui/main/frmLön4.h"

using namespace lönvimra;

namespace {

void Start(benchmark::State& state) {
  auto mapp = mappMedTimfaktor();
  Tyst tyst;
  for (auto _ : state) {
    Program p(tyst, mapp);
    p.starta();
    benchmark::DoNotOptimize(p.frmLön4.cboAV->poster().size());
  }
  std::filesystem::remove_all(mapp);
}
BENCHMARK(Start)->Unit(benchmark::kMicrosecond);

void Tangenttryckning(benchmark::State& state) {
  auto mapp = mappMedTimfaktor();
  Tyst tyst;
  Program p(tyst, mapp);
  p.starta();
  p.frmLön4.chkFack->sättVärde(1);
  p.frmLön4.UpDownSkatt->sättVärde(30);
  auto& ruta = *p.frmLön4.övertidsrader.front().timmar;  // txtVardPeng
  int i = 0;
  for (auto _ : state) {
    ruta.sättText(i++ % 2 ? "1,5" : "2");
    benchmark::DoNotOptimize(p.frmLön4.lblNettoAllt->text());
  }
  std::filesystem::remove_all(mapp);
}
BENCHMARK(Tangenttryckning)->Unit(benchmark::kMicrosecond);

// One whole month's calculation with every box of the main window filled,
// the worst case of what a keystroke sets off.
void RäknaUtLönAllaRutor(benchmark::State& state) {
  auto mapp = mappMedTimfaktor();
  Tyst tyst;
  Program p(tyst, mapp);
  p.starta();
  fyllMånaden(p);
  for (auto _ : state) {
    p.frmLön4.RäknaUtLön();
    benchmark::DoNotOptimize(p.frmLön4.lblNettoAllt->text());
  }
  std::filesystem::remove_all(mapp);
}
BENCHMARK(RäknaUtLönAllaRutor)->Unit(benchmark::kMicrosecond);

void FastFormat(benchmark::State& state) {
  float v = 17239.72f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fastFormat(v));
    v += 0.01f;
  }
}
BENCHMARK(FastFormat);

}  // namespace
