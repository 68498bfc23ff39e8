// A window at run time: its controls, whether it is loaded and shown, and the
// event handlers its module attaches by control name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/kontroll.h"

namespace lönvimra {

class Programyta;

class Formulär {
 public:
  Formulär(Programyta& program, const FormulärDekl& dekl);
  virtual ~Formulär();
  Formulär(const Formulär&) = delete;
  Formulär& operator=(const Formulär&) = delete;

  Programyta& program() const { return program_; }
  const FormulärDekl& dekl() const { return dekl_; }
  const std::string& namn() const { return dekl_.namn; }
  const std::string& titel() const { return titel_; }
  void sättTitel(std::string titel);
  bool laddad() const { return laddad_; }
  bool synlig() const { return synlig_; }

  // A control by name (and index for a group), for names that come from
  // outside the code, as in the tests; the program's own code holds handles
  // (Ruta, below), checked when the window is built. Touching a control of a
  // window that is not loaded loads it, hidden, as the program always did.
  Kontroll& k(std::string_view namn, int index = -1);
  // The control of that full name ("optPlats(2)"), or nullptr; loads nothing.
  Kontroll* hitta(std::string_view fulltNamn) const;
  const std::vector<std::unique_ptr<Kontroll>>& kontroller() const { return kontroller_; }
  // Fails with the window's and the name's text unless the window declares a
  // control (or an indexed group) of that name; `var` says where it was named.
  void kräv(std::string_view namn, std::string_view var) const;

  void ladda();  // loads the window (hidden) and runs Form_Load, once
  void visa();   // loads if needed, shows, brings to the front, activates
  void dölj();
  void laddaUr();  // closes the window; its controls go back to the declared state

  // The control that has the focus within the window, or nullptr. The
  // program moves it with sättFokus; the front-end reports the user's moves
  // with fokusFick, which tells nothing back.
  Kontroll* fokus() const { return fokus_; }
  void sättFokus(Kontroll& k);
  void fokusFick(Kontroll& k) { fokus_ = &k; }
  // Whether the focus is on that page of the tab control.
  bool fokusPåSida(const Kontroll& flikar, int sida) const;
  // The first control of the page, in the window's focus order, or nullptr.
  Kontroll* förstaPåSida(const Kontroll& flikar, int sida) const;
  // Brings the next (steg 1) or the previous (-1) page of the tab control to
  // the front, as Ctrl+Tab and Ctrl+Shift+Tab do: the one the focus is in,
  // else the window's first. Focus on the page that goes away moves to the
  // first control of the new one. False when the window has no tabs.
  bool stegaFlik(int steg);

  // Events as the user or the program raise them.
  void klick(Kontroll& k);           // button, menu item, check box, option button, combo box
  void ändring(Kontroll& k);         // text box, up-down control
  void redigeringKlar(Kontroll& k);  // the user finished an edit of a text box
  void stängViaTitelrad();           // the close box of the window frame
  // The Escape key: a secondary window closes as by its close box. True
  // when the key was used.
  virtual bool Escape();

  virtual void Form_Load() {}
  virtual void Form_Activate() {}

 protected:
  // Closing by the window frame unloads the window unless the form says otherwise.
  virtual void Form_QueryUnload() { laddaUr(); }

  // A handler goes by control name (a whole indexed group shares one); a
  // name the window does not declare fails here, while the window is built,
  // instead of leaving a handler that never runs.
  using Hanterare = std::function<void(Kontroll&)>;
  void påKlick(std::string namn, Hanterare h);
  void påÄndring(std::string namn, Hanterare h);
  void påRedigeringKlar(std::string namn, Hanterare h);

 private:
  void prövaDeklarationen() const;

  Programyta& program_;
  const FormulärDekl& dekl_;
  std::string titel_;
  bool laddad_ = false;
  bool synlig_ = false;
  std::vector<std::unique_ptr<Kontroll>> kontroller_;
  std::unordered_map<std::string, Kontroll*> efterNamn_;
  std::unordered_map<std::string, Hanterare> klickHanterare_;
  std::unordered_map<std::string, Hanterare> ändringHanterare_;
  std::unordered_map<std::string, Hanterare> klarHanterare_;
  Kontroll* fokus_ = nullptr;
};

// A control the program reaches from code, bound when its window is built: a
// misspelt name fails there and then, never at the moment it is used. Touching
// the control loads its window, as a lookup by name does.
class Ruta {
 public:
  Ruta(Formulär& form, std::string_view namn);
  Kontroll& operator*() const;
  Kontroll* operator->() const { return &**this; }

 private:
  Formulär& form_;
  Kontroll& k_;
};

// An indexed group of controls ("txtLön(0)" …), bound the same way; each index
// must be one the window declares.
class Rutgrupp {
 public:
  Rutgrupp(Formulär& form, std::string_view namn);
  Kontroll& operator[](int index) const;

 private:
  Formulär& form_;
  std::string namn_;
};

}  // namespace lönvimra
