// What a window reaches beyond itself: the platform, the settings folder,
// the active window, and the other modules and windows of the running
// program, each a single instance. The program's assembly builds it and
// hands it to every window it builds, so no window reaches up to the
// assembly itself.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/plattform.h"

namespace lönvimra {

class Formulär;
class ModulFack;
class ModulATT;
class ModulAvGrupp;
class ModulResultatlön;
class ModulÖvertid;
class ModulSjuklön;
class ModulRäkna;
class ModulArkiv;
class Skatteår;
class Programtillstånd;
class FrmLön4;
class FrmÄndraNivå;
class FormÄndraATT;
class FormÄndraFack;
class FrmÄndraResultatlön;
class FrmSjuk;
class FrmSkatt;
class FrmStatistik;
class FrmOm;

inline constexpr const char* Programtitel = "Lön Vimra 4";

class Programyta {
  // First, so that they exist before any module or window is built.
  Plattform& plattform_;
  std::filesystem::path mapp_;
  // Every window adds itself when it is built, so none can be left out.
  std::vector<Formulär*> formulär_;
  friend class Formulär;
  // The modules and windows themselves, built in the order of the members
  // below; a part includes the header of each one it uses.
  struct Delar;
  std::unique_ptr<Delar> delar_;

 protected:
  // `mapp` is the folder the six settings files live in.
  Programyta(Plattform& plattform, std::filesystem::path mapp);
  virtual ~Programyta();

 public:
  Programyta(const Programyta&) = delete;
  Programyta& operator=(const Programyta&) = delete;

  Plattform& plattform() const { return plattform_; }
  const std::filesystem::path& mapp() const { return mapp_; }
  std::filesystem::path fil(std::string_view namn) const { return mapp_ / std::filesystem::path(std::string(namn)); }

  // Settings records, in the order start-up reads them.
  ModulFack& fack;
  ModulATT& att;
  ModulAvGrupp& avGrupp;
  ModulResultatlön& resultat;
  ModulÖvertid& övertid;
  ModulSjuklön& sjuk;
  // The month the main window computes: its choices and its figures.
  ModulRäkna& räkna;
  // The month archive; it opens its database only when used.
  ModulArkiv& arkiv;
  // The tax years the program holds, the imported ones kept in the archive.
  Skatteår& skatteår;
  // What the program keeps between runs beside the settings (window places).
  Programtillstånd& tillstånd;

  // The windows.
  FrmLön4& frmLön4;
  FrmÄndraNivå& frmÄndraNivå;
  FormÄndraATT& ÄndraATT;
  FormÄndraFack& ÄndraFack;
  FrmÄndraResultatlön& frmÄndraResultatlön;
  FrmSjuk& frmSjuk;
  FrmSkatt& frmSkatt;
  FrmStatistik& frmStatistik;
  FrmOm& frmOm;

  // Every window, in the order they are built: the main window first.
  const std::vector<Formulär*>& allaFormulär() const { return formulär_; }
  Formulär* formulär(std::string_view namn);

  // The sequence the main window's load handler runs, which belongs to the
  // program's start-up.
  virtual void startsekvens() = 0;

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
