// For the month archive's tests: a worker's month as a list of steps, done
// in the program or given to lonvimra-calc, the value labels as lonvimra-calc
// prints them, and a dialog whose answers the test sets.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "arkiv/Arkivschema.h"
#include "arkiv/Månadskolumner.h"
#include "felmiljö.h"
#include "ui/main/ModulArkiv.h"

namespace lönvimra::test {

// One input of the main window, as lonvimra-calc names it.
struct Steg {
  std::string kontroll;  // "cboAV", "optPlats(2)", "txtVardPeng"
  std::string värde;

  std::string åtgärd() const { return kontroll + "=" + värde; }
};
using Månadssteg = std::vector<Steg>;

// Does the step as a user's input: a list entry chosen, a box's text typed,
// a box ticked, the spin control moved.
inline void gör(Program& p, const Steg& s) {
  Kontroll* k = p.frmLön4.hitta(s.kontroll);
  ASSERT_NE(k, nullptr) << s.kontroll;
  switch (k->slag()) {
    case Slag::Kombiruta: k->sättListIndex(std::stoi(s.värde)); break;
    case Slag::Textruta: k->sättText(s.värde); break;
    default: k->sättVärde(std::stoi(s.värde)); break;
  }
}

// The statements that turn an archive this build wrote into one an earlier
// version, the second or later, would have: the months' table made anew
// with that version's columns, and the tables it did not have dropped.
inline std::string somVersion(int version) {
  const std::string tabeller = arkivetsTabeller(version);
  return "ALTER TABLE manader RENAME TO nyare; " + tabeller.substr(0, tabeller.find(";\n") + 2) +
         "INSERT INTO manader SELECT " + kolumnnamn(version) + " FROM nyare; DROP TABLE nyare; " +
         (version < 3 ? "DROP TABLE skatterad; DROP TABLE skattear; " : "") +
         "PRAGMA user_version = " + std::to_string(version);
}

// "lblAv=20500,00" for each value label of the main window, in order.
inline std::vector<std::string> etikettrader(Program& p) {
  std::vector<std::string> rader;
  for (const auto& k : p.frmLön4.kontroller())
    if (k->slag() == Slag::Etikett && k->dekl().kant) rader.push_back(k->fulltNamn() + "=" + k->text());
  return rader;
}

struct Kalk {
  int status = -1;
  std::string ut, fel;

  std::vector<std::string> rader() const {
    std::vector<std::string> r;
    std::istringstream in(ut);
    for (std::string rad; std::getline(in, rad);) r.push_back(rad);
    return r;
  }
  // The lines of the value labels among what it printed, in order.
  std::vector<std::string> etiketter(Program& p) const {
    std::vector<std::string> namn;
    for (const auto& rad : etikettrader(p)) namn.push_back(rad.substr(0, rad.find('=') + 1));
    std::vector<std::string> ut;
    for (const auto& rad : rader())
      for (const auto& n : namn)
        if (rad.rfind(n, 0) == 0) ut.push_back(rad);
    return ut;
  }
};

// Runs lonvimra-calc with the arguments, after the shell command `först`
// (a limit set with ulimit), for a minute at most; its output and errors go
// through files beside the test's folder.
inline Kalk kalk(const std::vector<std::string>& argument, const std::string& först = "") {
  const auto bas = nyTestmapp();
  std::string kommando = först + "timeout 60 '" LONVIMRA_CALC "'";
  for (const auto& a : argument) {
    std::string citerad;
    for (char c : a) citerad += c == '\'' ? std::string("'\\''") : std::string(1, c);
    kommando += " '" + citerad + "'";
  }
  kommando += " >'" + (bas / "ut").string() + "' 2>'" + (bas / "fel").string() + "' </dev/null";
  Kalk k;
  const int s = std::system(kommando.c_str());
  k.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  auto ut = läsFil(bas / "ut");
  auto fel = läsFil(bas / "fel");
  k.ut.assign(ut.begin(), ut.end());
  k.fel.assign(fel.begin(), fel.end());
  std::filesystem::remove_all(bas);
  return k;
}

// Answers as the test says and records what it was asked.
class Testdialog : public Arkivdialog {
 public:
  std::optional<Månad> månadSvar;  // nullopt: the month offered
  bool avbrytMånad = false;
  bool jaSvar = true;
  std::optional<Månad> valSvar;  // nullopt: the month marked
  bool avbrytVal = false;

  std::vector<Månad> erbjudna;  // the month offered by each question for one
  std::vector<std::string> frågor;
  std::vector<Månad> listade;  // the months the last choice listed
  std::vector<int> visadeÅr;
  int ändringar = 0;

  std::optional<Månad> frågaMånad(const std::string&, Månad förval) override {
    erbjudna.push_back(förval);
    if (avbrytMånad) return std::nullopt;
    return månadSvar.value_or(förval);
  }
  std::vector<int> föreslagnaÅr;  // by each question for a year, answered so
  std::optional<int> frågaÅr(const std::string&, const std::string&, int förval) override {
    föreslagnaÅr.push_back(förval);
    return förval;
  }
  bool fråga(const std::string&, const std::string& text) override {
    frågor.push_back(text);
    return jaSvar;
  }
  std::optional<Månad> väljMånad(const std::vector<Månad>& månader, Månad förval) override {
    listade = månader;
    if (avbrytVal) return std::nullopt;
    return valSvar.value_or(förval);
  }
  void visaÅret(int år) override { visadeÅr.push_back(år); }
  void arkivetÄndrat() override { ++ändringar; }
};

// A program on a folder with settings in every file, its dialog the test's.
class ArkivTest : public ProgramTest {
 protected:
  Testdialog dialog;

  ArkivTest() {
    läggNedAllt(mapp);
    p->arkiv.sättDialog(&dialog);
  }
  void gör(const Månadssteg& steg) {
    for (const auto& s : steg) test::gör(*p, s);
  }
  // The program ended and started again on the same folder.
  void startaOm() {
    p.reset();
    p = std::make_unique<Program>(plattform, mapp);
    p->arkiv.sättDialog(&dialog);
    starta();
  }
  std::filesystem::path arkivfil() const { return mapp / Arkivfilnamn; }
  std::vector<std::string> kalkåtgärder(const Månadssteg& steg) const {
    std::vector<std::string> a = {"--dir", mapp.string()};
    for (const auto& s : steg) a.push_back(s.åtgärd());
    return a;
  }
};

}  // namespace lönvimra::test
