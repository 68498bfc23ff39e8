// A fixture for the desktop program's tests: a fresh settings folder, the
// real platform and program, and a watchdog that answers every modal
// message box, records it, and fails the test on one it did not expect
// instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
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
};

class GuiFixtur : public ::testing::Test {
 protected:
  std::filesystem::path mapp;
  std::unique_ptr<Qtplattform> plattform;
  std::unique_ptr<Program> program;
  std::vector<Sett> meddelanden;  // every message box, in order
  int väntadeMeddelanden = 0;      // how many the test expects from now on

  void SetUp() override;
  void TearDown() override;

  // Starts the program on the folder as it stands.
  void starta();
  // Writes a Fack.lvi with a non-zero hour factor, so that start-up shows no message.
  void skrivFack(float procent, float vvk, float timfaktor);

  Fönster* fönster(Formulär& f) const { return plattform->fönster(f); }
  template <class W>
  W* w(Formulär& f, const char* namn) const {
    auto* fö = fönster(f);
    return fö ? fö->findChild<W*>(QString::fromUtf8(namn)) : nullptr;
  }
  QString etikett(const char* namn) const;

 private:
  QTimer vakt_;
};

}  // namespace lönvimra::guitest
