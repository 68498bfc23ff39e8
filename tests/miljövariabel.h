// Sets one environment variable, or takes it away, for a test's length and
// puts the old value back afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace lönvimra::test {

class Miljövariabel {
 public:
  Miljövariabel(const char* namn, const std::optional<std::string>& värde) : namn_(namn) {
    if (const char* förut = std::getenv(namn)) förut_ = förut;
    if (värde)
      ::setenv(namn, värde->c_str(), 1);
    else
      ::unsetenv(namn);
  }
  ~Miljövariabel() {
    if (förut_)
      ::setenv(namn_, förut_->c_str(), 1);
    else
      ::unsetenv(namn_);
  }
  Miljövariabel(const Miljövariabel&) = delete;
  Miljövariabel& operator=(const Miljövariabel&) = delete;

 private:
  const char* namn_;
  std::optional<std::string> förut_;
};

}  // namespace lönvimra::test
