// A fixture for the desktop program's tests: a fresh settings folder, the
// real platform and program, and a watchdog that answers every modal
// message box, records it, and fails the test on one it did not expect
// instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qt/Fönster.h"
#include "qt/Qtplattform.h"
#include "startup/Program.h"

namespace lönvimra::guitest {

struct Sett {
  QMessageBox::Icon ikon;
  std::string titel;
  std::string text;
  std::string ägare;  // objectName of the window that owned it
  QRect ruta;         // where the box stood on the screen
  QRect ägarruta;     // and its owner, when shown
};

class GuiFixtur : public ::testing::Test {
 protected:
  std::filesystem::path mapp;
  std::unique_ptr<Qtplattform> plattform;
  std::unique_ptr<Program> program;
  std::vector<Sett> meddelanden;  // every message box, in order
  int väntadeMeddelanden = 0;     // how many the test expects from now on

  void SetUp() override;
  void TearDown() override;

  // Starts the program on the folder as it stands.
  void starta();
  // Lays down the whole set of settings and starts on them, quietly.
  void startaMedInställningar();
  // A file's bytes; empty when it cannot be read.
  static std::string filinnehåll(const std::filesystem::path& fil);
  // Writes a Fack.lvi with a non-zero hour factor, so that start-up shows no message.
  void skrivFack(float procent, float vvk, float timfaktor);

  Fönster* fönster(Formulär& f) const { return plattform->fönster(f); }
  // A window by its name, for a test that needs it only as a window.
  Formulär& form(std::string_view namn) const;
  template <class W>
  W* w(Formulär& f, const char* namn) const {
    auto* fö = fönster(f);
    return fö ? fö->findChild<W*>(QString::fromUtf8(namn)) : nullptr;
  }
  QString etikett(const char* namn) const;

  // Lays down a whole set of settings through lonvimra-calc, as a user of
  // the editors would: salaries, supplements, result pay, sick pay, overtime.
  void läggUppInställningar();
  // Runs lonvimra-calc on a copy of the folder as it stands now and gives its
  // output, one line per element.
  std::vector<std::string> kalk(const std::vector<std::string>& åtgärder) const;
  // Every label and caption of the main window that lonvimra-calc also
  // prints after the same actions, compared line by line with what the
  // widgets show.
  void sammaSomKalk(const std::vector<std::string>& åtgärder);

  // Does one lonvimra-calc action with the mouse and keyboard on the real
  // widgets: "CONTROL=VALUE", "FORM.CONTROL=VALUE", or a button or menu item.
  void utför(const std::string& åtgärd);
  void utför(const std::vector<std::string>& åtgärder) {
    for (const auto& å : åtgärder) utför(å);
  }
  // Chooses a list entry the way a user does: open the list, click the entry.
  void välj(QComboBox* lista, int index);
  // Types the text key by key; letters such as å, ä and ö, which have no
  // key code of their own here, arrive as the text of a key event.
  static void skriv(QWidget* mål, const QString& text);
  // Picks a menu item of a window by its name.
  void meny(Formulär& f, const char* namn);

 private:
  QTimer vakt_;
};

}  // namespace lönvimra::guitest
