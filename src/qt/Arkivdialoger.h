// The month archive's questions as desktop dialogs, and the one year window.
#pragma once

#include <QPointer>

#include "arkiv/Arkivdialog.h"
#include "qt/Årsfönster.h"

namespace lönvimra {

class Program;
class Qtplattform;

class Arkivdialoger : public Arkivdialog {
 public:
  // Holds the platform and the program by reference, so both must outlive this object.
  Arkivdialoger(Qtplattform& plattform, Program& program) : plattform_(plattform), program_(program) {}

  std::optional<Månad> frågaMånad(const std::string& titel, Månad förval) override;
  std::optional<int> frågaÅr(const std::string& titel, const std::string& text, int förval) override;
  bool fråga(const std::string& titel, const std::string& text) override;
  std::optional<Månad> väljMånad(const std::vector<Månad>& månader, Månad förval) override;
  void visaÅret(int år) override;
  void arkivetÄndrat() override;

  // Null until a year window is stored, and null again once that window is deleted, because
  // QPointer clears itself when its object is destroyed.
  Årsfönster* årsfönster() const { return årsfönster_; }

 private:
  Qtplattform& plattform_;
  Program& program_;
  QPointer<Årsfönster> årsfönster_;
};

}  // namespace lönvimra
