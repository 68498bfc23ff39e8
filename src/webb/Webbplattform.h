// The web page's platform: the core runs in the page's own thread and can
// wait for nothing, so no dialog is shown while it runs. Everything it tells
// (changed controls and windows, message boxes, printed lines, the year
// window, the browser) is recorded for the page to show once the call is
// over, and every question it asks takes the next of the answers the page
// gave with the call.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "arkiv/Arkivdialog.h"
#include "ui/plattform.h"

namespace lönvimra {

// A question the page has not answered yet. Thrown out through the core,
// and on purpose no std::exception: the core's own handlers, which report a
// failed step and go on, must not take a question for a failure. The core
// rolls back what it had begun (the archive's transactions do on any
// exception) and the page asks the worker, then gives the same action again
// with the answers so far and this one.
struct Obesvarad {
  // "yesNo", "month", "year", "chooseMonth", "file" or "saveFile".
  std::string slag;
  std::string titel;
  std::string text;
  std::string förval;             // "2026-03", "2026", "no", or empty
  std::vector<std::string> val;   // "chooseMonth": the months to choose among, "2026-03"
  std::vector<std::string> namn;  // the worker's names of `val`, "mars 2026"
};

// An answer the question it came to cannot take, such as "maybe" to a yes
// or no; no std::exception, for the same reason.
struct Felsvar {
  std::string text;
};

struct Webbmeddelande {
  Ikon ikon;
  std::string titel;
  std::string text;
};

// A printed line where the core put it: x in twips from the left edge,
// which a line break returns to 0; y in twips from the top as last set,
// and the number of lines printed since then, so that the page spaces the
// lines in its own font's line height.
struct Utskriftsrad {
  int x = 0, y = 0, radEfterY = 0;
  std::string teckensnitt;
  double storlek = 0;
  std::string text;
};

struct Webbdokument {
  std::string namn;
  std::vector<Utskriftsrad> rader;
  bool avslutat = false;
};

// What happened since the face last took it. Controls and windows are named
// only; their state is read from the core when it is told.
struct Webbhändelser {
  std::vector<Formulär*> formulär;    // loaded, shown, hidden, unloaded or retitled
  std::vector<Kontroll*> kontroller;  // every control of a window loaded anew among them
  std::vector<Formulär*> fokus;       // windows whose focus the program moved
  std::vector<Formulär*> framåt;      // brought to the front
  std::vector<Webbmeddelande> meddelanden;
  std::vector<Webbdokument> utskrifter;
  std::vector<std::string> adresser;  // for the browser
  std::optional<int> visaÅret;
  bool arkivetÄndrat = false;
  bool avslutat = false;
};

class Webbplattform : public Plattform, public Skrivare, public Arkivdialog {
 public:
  // The answers for the next call, in the order the questions come.
  void sättSvar(std::vector<std::string> svar);
  // How many of them no question took.
  std::size_t oanvändaSvar() const { return svar_.size() - nästa_; }

  Webbhändelser taHändelser();
  // A question ended the attempt: what it showed and printed is dropped,
  // since the repeat with the answer shows and prints it again. What it
  // changed on the windows and in the archive stays, as it really changed.
  void glömFörsöket();

  // Plattform
  void meddelande(Ikon ikon, const std::string& titel, const std::string& text) override;
  Skrivare* skrivare() override;
  // The page opens addresses itself, in the browser it is shown in.
  std::string hittaProgram(const std::filesystem::path& fil) override;
  bool startaProgram(const std::string& program, const std::string& adress) override;
  // A file of the module's file system, put there by the page: an answer.
  std::optional<std::filesystem::path> väljFil(const std::string& titel) override;
  // A path of the module's file system to write, which the page then offers
  // as a download: an answer, the suggested name as its default.
  std::optional<std::filesystem::path> väljSparfil(const std::string& titel, const std::string& förslag) override;
  void formulärÄndrat(Formulär& f) override;
  void formulärFramåt(Formulär& f) override;
  void kontrollÄndrad(Kontroll& k) override;
  void fokusFlyttad(Kontroll& k) override;
  void programmetAvslutas() override;

  // Skrivare
  void sättNamn(const std::string& namn) override;
  void sättStorlek(double punkter) override;
  void sättTeckensnitt(const std::string& namn) override;
  void sättX(int twips) override;
  void sättY(int twips) override;
  void skrivRad(const std::string& text) override;
  // The page prints the document once the call is over, so it is taken.
  bool avsluta() override;

  // Arkivdialog
  std::optional<Månad> frågaMånad(const std::string& titel, Månad förval) override;
  std::optional<int> frågaÅr(const std::string& titel, const std::string& text, int förval) override;
  bool fråga(const std::string& titel, const std::string& text) override;
  std::optional<Månad> väljMånad(const std::vector<Månad>& månader, Månad förval) override;
  void visaÅret(int år) override;
  void arkivetÄndrat() override;

 private:
  // The next answer, or the question thrown when none is left.
  const std::string& svar(Obesvarad&& fråga);
  Webbdokument& dokument();

  std::vector<std::string> svar_;
  std::size_t nästa_ = 0;
  Webbhändelser h_;
  // Whether each window was loaded when it last changed, so that one loaded
  // anew has all its controls told: loading puts them back as declared
  // without a word for each.
  std::unordered_map<const Formulär*, bool> laddade_;
  // The printer's settings in force, which a new document starts from.
  Utskriftsrad penna_;
};

}  // namespace lönvimra
