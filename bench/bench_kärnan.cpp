// The core's start-up and a month's calculation timed by a plain clock, so
// that the same program runs natively and, built with emscripten, under node:
// the two figures of a line are the same work on the same machine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "benchmiljö.h"
#include "startup/Program.h"
#include "ui/main/frmLön4.h"

using namespace lönvimra;

namespace {

// The median of some rounds' mean times, in microseconds.
double mät(int varv, const std::function<void()>& steg) {
  using Klocka = std::chrono::steady_clock;
  steg();  // the first run warms caches and, in node, the compiled code
  double tider[9];
  for (double& tid : tider) {
    const auto start = Klocka::now();
    for (int i = 0; i < varv; ++i) steg();
    tid = std::chrono::duration<double, std::micro>(Klocka::now() - start).count() / varv;
  }
  std::sort(std::begin(tider), std::end(tider));
  return tider[4];
}

}  // namespace

int main() {
  const auto mapp = mappMedTimfaktor();
  Tyst tyst;
  std::string netto;
  const double start = mät(20, [&] {
    Program p(tyst, mapp);
    p.starta();
    netto = p.frmLön4.lblNettoAllt->text();
  });
  Program p(tyst, mapp);
  p.starta();
  fyllMånaden(p);
  const double månad = mät(2000, [&] { p.frmLön4.RäknaUtLön(); });
  auto& ruta = *p.frmLön4.övertidsrader.front().timmar;
  int i = 0;
  const double tangent = mät(2000, [&] { ruta.sättText(i++ % 2 ? "1,5" : "2"); });
  std::filesystem::remove_all(mapp);
  std::printf("start %.1f\nmånad %.2f\ntangent %.2f\nnetto %s\n", start, månad, tangent,
              p.frmLön4.lblNettoAllt->text().c_str());
  return 0;
}
