// The month's calculation: one procedure that rewrites every figure of the
// main window from the current inputs and settings.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace lönvimra {

class Kontroll;
class Program;
class Ruta;

class ModulRäkna {
 public:
  explicit ModulRäkna(Program& p) : p_(p) {}

  // Selected inputs, stored by the main window's handlers.
  float AvGruppLön = 0;
  float AttTillägg = 0;
  float ResultatTillägg = 0;
  float SkattProcent = 0;

  // Kept results.
  float GrundlönBrutto = 0;
  float FackProcentAvgift = 0;
  float FackProcentSumma = 0;
  float Timlön = 0;
  float VardPengBelopp = 0, VardKompBelopp = 0;
  float FriVardPengBelopp = 0, FriVardKompBelopp = 0;
  float SöndagPengBelopp = 0, SöndagKompBelopp = 0;
  float VardProdPengBelopp = 0, VardProdKompBelopp = 0;
  float FriVardProdPengBelopp = 0, FriVardProdKompBelopp = 0;
  float SöndagProdPengBelopp = 0, SöndagProdKompBelopp = 0;
  float ÖvertidBrutto = 0;
  float FörlustHemTidigare = 0, FörlustKarens = 0, FörlustSjukHemma = 0, FörlustVårdaBarn = 0;

  void RäknaUtLön();

  // The user finished an edit of a box whose number the calculation puts
  // back in the general format: the rewrite it held back while the user
  // typed happens now, and its change runs the calculation as ever.
  void redigeringKlar(Kontroll& ruta);

  // Runs started so far, nested ones included.
  long antalKörningar() const { return antalKörningar_; }

 private:
  void grundinkomst();
  void sjukförlust();
  void övertid();
  void utgifterOchSummor();

  void visa(const Ruta& ruta, std::string text);
  std::optional<float> skrivOm(const Ruta& ruta);

  Program& p_;
  long antalKörningar_ = 0;
  std::set<const Kontroll*> väntarOmskrivning_;
};

}  // namespace lönvimra
