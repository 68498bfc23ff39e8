// The shares of the month's pay, for the statistics window.
#pragma once

namespace lönvimra {

class Program;

class ModulStatistik {
 public:
  explicit ModulStatistik(Program& p) : p_(p) {}

  float StatBrutto = 0;
  float StatAvNetto = 0;
  float StatAttNetto = 0;
  float StatResultatNetto = 0;
  float StatÖvertidNetto = 0;
  float StatFack = 0;
  float StatSkatt = 0;
  float StatSumma = 0;

  // Computes the shares, fills the statistics window and shows it.
  void RäknaStatistik();
  bool körs() const { return körs_; }

 private:
  Program& p_;
  bool körs_ = false;
};

}  // namespace lönvimra
