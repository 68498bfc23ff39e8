// What every fuzz target shares: a platform that shows nothing, a settings
// folder of its own per input, and a failed check that names itself.
//
// The targets are plain C++ so that the replay test builds them with any
// compiler; only the long fuzzing run needs clang's libFuzzer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "ui/plattform.h"

namespace lönvimra::fuzz {

// abort() rather than an exception: libFuzzer keeps the input that aborts,
// and the replay reports the corpus file it was feeding.
[[noreturn]] inline void fel(const char* villkor, const char* fil, int rad) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", fil, rad, villkor);
  std::abort();
}
#define KRÄV(villkor) ((villkor) ? (void)0 : ::lönvimra::fuzz::fel(#villkor, __FILE__, __LINE__))

class Tystskrivare : public Skrivare {
 public:
  void sättStorlek(double) override {}
  void sättTeckensnitt(const std::string&) override {}
  void sättX(int) override {}
  void sättY(int) override {}
  void skrivRad(const std::string&) override {}
  bool avsluta() override { return true; }
};

// Every message box is answered at once and no browser is ever started, so
// millions of runs leave nothing on the machine.
class Tystplattform : public Plattform {
 public:
  int meddelanden = 0;
  void meddelande(Ikon, const std::string&, const std::string&) override { ++meddelanden; }
  Skrivare* skrivare() override { return &skrivaren_; }
  std::string hittaProgram(const std::filesystem::path&) override { return "/bin/true"; }
  bool startaProgram(const std::string&, const std::string&) override { return true; }

 private:
  Tystskrivare skrivaren_;
};

// A fresh folder per input, removed afterwards; mkdtemp keeps parallel
// fuzzing jobs apart.
class Tempmapp {
 public:
  Tempmapp() {
    std::error_code e;
    auto bas = std::filesystem::temp_directory_path(e);
    if (e) bas = "/tmp";
    std::string mall = (bas / "lonvimra-fuzz-XXXXXX").string();
    KRÄV(::mkdtemp(mall.data()) != nullptr);
    sökväg_ = mall;
  }
  ~Tempmapp() {
    std::error_code e;
    std::filesystem::remove_all(sökväg_, e);
  }
  Tempmapp(const Tempmapp&) = delete;
  Tempmapp& operator=(const Tempmapp&) = delete;
  const std::filesystem::path& sökväg() const { return sökväg_; }
  std::filesystem::path operator/(const char* namn) const { return sökväg_ / namn; }

 private:
  std::filesystem::path sökväg_;
};

inline void skrivFil(const std::filesystem::path& fil, const std::vector<std::uint8_t>& bytes) {
  std::ofstream ut(fil, std::ios::binary | std::ios::trunc);
  ut.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  KRÄV(ut.good());
}

inline std::vector<std::uint8_t> läsFil(const std::filesystem::path& fil) {
  std::ifstream in(fil, std::ios::binary);
  KRÄV(in.good());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace lönvimra::fuzz
