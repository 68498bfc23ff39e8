#include "ui/main/webbläsare.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace lönvimra {

// A first, simple lookup: the Debian browser alternatives in PATH.
std::string hittaWebbläsare(const std::filesystem::path&) {
  const char* sökväg = std::getenv("PATH");
  std::istringstream mappar(sökväg ? sökväg : "/usr/bin:/bin");
  std::string mapp;
  while (std::getline(mappar, mapp, ':')) {
    for (const char* namn : {"x-www-browser", "sensible-browser"}) {
      auto kandidat = std::filesystem::path(mapp) / namn;
      if (::access(kandidat.c_str(), X_OK) == 0) return kandidat.string();
    }
  }
  return {};
}

}  // namespace lönvimra
