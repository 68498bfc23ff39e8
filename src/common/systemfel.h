// Why a call to the system failed, as the layers above are told it.
#pragma once

#include <string>

namespace lönvimra {

// The system's text for an error number.
std::string systemtext(int fel);

// A failed call's error number, taken from errno beside the call itself, so
// that no other file depends on what errno holds by the time it looks. The
// callers tell the reasons apart by the system's names (Systemfel(ENOENT))
// and give the worker text().
class Systemfel {
 public:
  constexpr Systemfel() = default;  // nothing failed
  constexpr explicit Systemfel(int nummer) : nummer_(nummer) {}
  constexpr explicit operator bool() const { return nummer_ != 0; }
  constexpr int nummer() const { return nummer_; }
  std::string text() const { return systemtext(nummer_); }
  friend constexpr bool operator==(Systemfel, Systemfel) = default;

 private:
  int nummer_ = 0;
};

}  // namespace lönvimra
