// The one running program: the settings records, the calculation's variables
// and every window, each a single instance that any part may reach.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "arkiv/ModulArkiv.h"
#include "calc/ModulRäkna.h"
#include "settings/ModulAvGrupp.h"
#include "settings/ModulFack.h"
#include "settings/ModulSjuklön.h"
#include "settings/ModulÖvertid.h"
#include "settings/modulATT.h"
#include "settings/modulResultatlön.h"
#include "ui/editors/frmSjuk.h"
#include "ui/editors/frmÄndraNivå.h"
#include "ui/editors/frmÄndraResultatlön.h"
#include "ui/editors/ÄndraATT.h"
#include "ui/editors/ÄndraFack.h"
#include "ui/main/frmLön4.h"
#include "ui/main/frmOm.h"
#include "ui/plattform.h"
#include "ui/statistics/ModulStatistik.h"
#include "ui/statistics/frmStatistik.h"

namespace lönvimra {

inline constexpr const char* Programtitel = "Lön Vimra 4";

class Program {
  // First, so that they exist before any module or window is built.
  Plattform& plattform_;
  std::filesystem::path mapp_;

 public:
  // `mapp` is the folder the six settings files live in.
  Program(Plattform& plattform, std::filesystem::path mapp);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Plattform& plattform() const { return plattform_; }
  const std::filesystem::path& mapp() const { return mapp_; }
  std::filesystem::path fil(std::string_view namn) const { return mapp_ / std::filesystem::path(std::string(namn)); }

  // Settings records, in the order start-up reads them.
  ModulFack fack;
  ModulATT att;
  ModulAvGrupp avGrupp;
  ModulResultatlön resultat;
  ModulÖvertid övertid;
  ModulSjuklön sjuk;
  // The calculation and the statistics.
  ModulRäkna räkna;
  ModulStatistik statistik;
  // The month archive; it opens its database only when used.
  ModulArkiv arkiv;

  // The windows.
  FrmLön4 frmLön4;
  FrmÄndraNivå frmÄndraNivå;
  FormÄndraATT ÄndraATT;
  FormÄndraFack ÄndraFack;
  FrmÄndraResultatlön frmÄndraResultatlön;
  FrmSjuk frmSjuk;
  FrmStatistik frmStatistik;
  FrmOm frmOm;

  // Every window, the main window first.
  std::vector<Formulär*> allaFormulär();
  Formulär* formulär(std::string_view namn);

  // Loads the main window, which runs the start-up sequence, and shows it.
  void starta();
  // Ends the program at once: every window closes without its own close
  // handling and nothing is saved.
  void avsluta();
  bool avslutat() const { return avslutat_; }

  // The active window of the program; activating another one runs its
  // activation handling, activating the active one again does nothing.
  Formulär* aktivt() const { return aktivt_; }
  void aktivera(Formulär& f);
  // A window was hidden or unloaded: the one shown most recently before it
  // becomes the active window.
  void fönsterBorta(Formulär& f);

  void meddelande(Ikon ikon, const std::string& titel, const std::string& text);

 private:
  Formulär* aktivt_ = nullptr;
  std::vector<Formulär*> ordning_;  // shown windows, most recently active first
  bool avslutat_ = false;
};

}  // namespace lönvimra
