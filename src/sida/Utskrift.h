// Putting a recorded page on paper or into a PDF. The declarations are
// free of Qt, so that the headless front-end can use them without a screen.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "sida/Sida.h"

namespace lönvimra {

// Prints the page on the default printer without asking anything; false
// when there is no default printer or the job failed.
bool skrivUtPåStandardskrivaren(const Sida& sida);

// Writes the page as a one-page PDF, replacing the file only once the whole
// document is written. Empty on success, else the system's error text.
std::string sparaPdf(const Sida& sida, const std::filesystem::path& fil);

// What writing a PDF needs when the program has no application object of
// its own: a Qt application on the offscreen platform, which needs no
// display. Does nothing where an application object already exists.
class Pdfmiljö {
 public:
  Pdfmiljö();
  ~Pdfmiljö();
  Pdfmiljö(const Pdfmiljö&) = delete;
  Pdfmiljö& operator=(const Pdfmiljö&) = delete;

 private:
  struct Inre;
  std::unique_ptr<Inre> inre_;
};

}  // namespace lönvimra
