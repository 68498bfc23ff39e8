// The month kept: saving the main window's month into the archive, opening
// a saved month again through the main window's own handlers, and what the
// year window does with the archive. Every failure of the archive is told to
// the worker in one message; the rest of the program never notices it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "arkiv/Arkivdialog.h"
#include "arkiv/Månadsarkiv.h"
#include "arkiv/Årstabell.h"

namespace lönvimra {

class Kontroll;
struct Månadskolumn;
class Programyta;

class ModulArkiv {
 public:
  explicit ModulArkiv(Programyta& p);

  // The database is only opened by the operations below, never at start.
  Månadsarkiv& arkiv() { return arkiv_; }
  void sättDialog(Arkivdialog* d) { dialog_ = d ? d : &standard_; }
  Arkivdialog& dialog() const { return *dialog_; }

  // The main window's month as it stands: inputs and value labels.
  Sparadmånad nuvarande(Månad m) const;
  Månadsinmatning inmatning() const;

  // Whether the main window's inputs differ from those it had after the
  // start, the last save or the last opening of a month.
  bool månadenÄndrad() const { return !behållen_ || inmatning() != *behållen_; }
  // The inputs as they stand count as kept (the program has just started).
  void räknaSomSparad() { behållen_ = inmatning(); }
  // Why the month on screen cannot be saved, or empty when it can: a month
  // without a calculation holds nothing worth keeping.
  std::string utanUträkning() const;
  // Why the month cannot be saved as `m`, or empty: in table mode the tax
  // of a saved month is its own year's, so that year's tables must be held.
  std::string utanSkattetabell(Månad m);
  // Gives the saved inputs to the main window in the order a worker enters
  // them, each through its own handler, so the figures are today's. True
  // when they equal the figures saved; otherwise one message says so.
  bool återställ(const Sparadmånad& m);

  // Menu items of the main window.
  void mnuSparaMånad_Click();
  void mnuÖppnaMånad_Click();
  void mnuÅret_Click();
  // The whole settings folder as one file, and back from one after a
  // question; every window then shows the settings read back.
  void mnuSparaKopia_Click();
  void mnuLäsKopia_Click();

  // Without asking; these throw Arkivfel for the caller to report.
  void sparaMånad(Månad m);
  // False when no month is saved for `m`.
  bool öppnaMånad(Månad m);
  // The year, its comp-time balance brought in from the year before when
  // the archive holds that year.
  Årstabell årstabell(int år) const;

  // The year window's actions: true when done, else the worker was told why.
  std::optional<Årstabell> visaÅr(int år);
  bool öppnaFrånÅret(Månad m);
  bool sättKompUttag(Månad m, const std::string& text);
  bool sättIngående(int år, const std::string& text);
  bool taBort(Månad m);                                      // asks first
  bool exportera(int år, const std::filesystem::path& fil);  // refuses the program's own files
  // Which of the program's own files `fil` is, or leads to, if any: the
  // archive or one of the six settings files, or another it keeps (the
  // state file, an earlier version's tax table), or a file one of them
  // keeps beside itself while it is saved. The table would take its place.
  enum class Egenfil { Ingen, ArkivEllerInställningar, Övrig };
  Egenfil programmetsFil(const std::filesystem::path& fil) const;
  void skrivUt(int år);

  // The comp-time hours a worker may enter, in the year window and in
  // lonvimra-calc alike: less than ten thousand either way.
  static bool rimligaTimmar(double timmar) { return timmar > -10000 && timmar < 10000; }

  // Runs `steg`; an archive that fails is reported in the archive's own
  // message box. False when it failed.
  bool iArkivet(const std::function<void()>& steg);

 private:
  template <class F>
  bool medArkiv(F&& steg);
  std::optional<double> timmar(const std::string& text);
  void visaSparad(const Sparadmånad& m);
  void läsInställningarnaIgen();
  void granska(Sparadmånad& m) const;
  // The main window's controls that give the month's columns, found by the
  // names the columns give them; the workplace, an option group, is chosen
  // by its own rule.
  struct Kolumnkontroll {
    const Månadskolumn* kolumn;
    Kontroll* kontroll;
  };
  std::vector<Kolumnkontroll> kontroller() const;

  Programyta& p_;
  Månadsarkiv arkiv_;
  Arkivdialog standard_;
  Arkivdialog* dialog_ = &standard_;
  std::optional<Månadsinmatning> behållen_;
};

}  // namespace lönvimra
