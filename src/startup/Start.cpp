#include "startup/Start.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "calc/ModulRäkna.h"
#include "common/mappregler.h"
#include "common/postfil.h"
#include "settings/ModulAvGrupp.h"
#include "settings/ModulFack.h"
#include "settings/ModulSjuklön.h"
#include "settings/ModulÖvertid.h"
#include "settings/Programtillstånd.h"
#include "settings/modulATT.h"
#include "settings/modulResultatlön.h"
#include "startup/Program.h"
#include "ui/editors/ÄndraFack.h"
#include "ui/main/frmLön4.h"

namespace lönvimra {

namespace {
// A copy in one of these folders was put there by a package or an install
// step, not carried there by its user. Root can write every one of them, and
// a user his own ~/.local/bin, so that the folder is writable does not make
// such a copy portable: its settings would land among the system's programs.
bool ärInstallationsmapp(const std::filesystem::path& mapp) {
  std::vector<std::filesystem::path> mappar = {
      "/usr/bin", "/bin", "/usr/sbin", "/sbin", "/usr/local/bin", "/usr/local/sbin", "/usr/games", "/usr/local/games"};
#ifdef LONVIMRA_BINDIR
  // The bindir this build installs into, which may lie elsewhere (/opt/...).
  mappar.emplace_back(LONVIMRA_BINDIR);
#endif
  if (auto hem = hemmapp(); !hem.empty()) mappar.push_back(hem / ".local" / "bin");
  for (const auto& m : mappar) {
    std::error_code fel;  // a folder that does not exist is simply not this one
    if (std::filesystem::equivalent(mapp, m, fel)) return true;
  }
  return false;
}
}  // namespace

void Startsekvens(Program& p) {
  // A save cut short by a crash can have left its new file behind under a
  // hidden name; the settings themselves are whole either way.
  for (const char* namn : Inställningsfiler) rensaEfterAvbrutnaSparningar(p.fil(namn));
  rensaEfterAvbrutnaSparningar(p.tillstånd.fil());
  p.tillstånd.läs();
  p.räkna.läs(p.tillstånd);
  p.frmLön4.visaRäkneval(true);

  // The settings folder is fixed when the Program is made; every file is
  // opened by its full path there, so a shortcut's working directory does
  // not matter.
  p.fack.LäsFack();
  p.att.LäsAtt();
  p.frmLön4.FyllAttLista();  // needs the table LäsAtt just read
  p.avGrupp.LäsAvGrupp();
  p.resultat.LäsResultat();
  p.övertid.LäsÖvertid();
  p.sjuk.LäsSjuk();

  if (p.fack.post.Timfaktor == 0) {
    p.ÄndraFack.visa();
    p.ÄndraFack.sättFokus(*p.ÄndraFack.txtTimfaktor);  // the box the message names
    p.frmLön4.dölj();
    p.meddelande(Ikon::Kritisk, "Viktigt värde saknas",
                 "Viktigt värde saknas! skriv ett värde under rubriken Beräkning av månadslön");
  }

  // Fills the job-level list, so it must come after LäsAvGrupp.
  p.frmLön4.optPlats[1].sättVärde(1);
}

std::filesystem::path programmapp() {
  std::error_code fel;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", fel);
  if (fel) return std::filesystem::current_path();
  return exe.parent_path();
}

std::filesystem::path inställningsmapp(const std::filesystem::path& programmapp) {
  if (::access(programmapp.c_str(), W_OK) == 0 && !ärInstallationsmapp(programmapp)) return programmapp;
  // Relative folders in these variables are to be ignored, as the XDG rules
  // say: they would put the settings wherever the program was started from.
  std::filesystem::path bas;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && std::filesystem::path(xdg).is_absolute()) {
    bas = xdg;
  } else if (auto hem = hemmapp(); !hem.empty()) {
    bas = hem / ".local" / "share";
  } else {
    throw Programslut("Ingen mapp för inställningarna: hemmappen är okänd");
  }
  auto mapp = bas / "lonvimra";
  if (const Systemfel fel = skapaMappar(mapp)) throw Programslut(mapp.string() + ": " + fel.text());
  return mapp;
}

}  // namespace lönvimra
