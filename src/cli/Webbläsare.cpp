#include "cli/Webbläsare.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "common/mappregler.h"
#include "common/text.h"

namespace lönvimra {

namespace {

std::vector<std::string> dela(const std::string& text, char tecken) {
  std::vector<std::string> delar;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto slut = text.find(tecken, start);
    if (slut == std::string::npos) slut = text.size();
    if (slut > start) delar.push_back(text.substr(start, slut - start));
    start = slut + 1;
  }
  return delar;
}

bool körbar(const std::filesystem::path& fil) {
  struct stat st {};
  return ::stat(fil.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(fil.c_str(), X_OK) == 0;
}

// The first word of an Exec= value; a quoted word may hold spaces and
// backslash escapes.
std::string förstaOrdet(std::string_view värde) {
  std::size_t i = 0;
  while (i < värde.size() && (värde[i] == ' ' || värde[i] == '\t')) ++i;
  std::string ord;
  if (i < värde.size() && värde[i] == '"') {
    for (++i; i < värde.size() && värde[i] != '"'; ++i) {
      if (värde[i] == '\\' && i + 1 < värde.size()) ++i;
      ord += värde[i];
    }
    return ord;
  }
  while (i < värde.size() && värde[i] != ' ' && värde[i] != '\t') ord += värde[i++];
  return ord;
}

constexpr const char* Mimefråga = "xdg-mime query default text/html 2>/dev/null";

#ifdef __EMSCRIPTEN__
// WebAssembly has no process to start; under node the same command runs
// through node's own child_process, so that both builds find one browser.
EM_JS(int, frågaINode, (const char* kommando, char* svar, int storlek), {
  try {
    const ut = require('child_process').execSync(UTF8ToString(kommando), {encoding : 'utf8'});
    return stringToUTF8(ut, svar, storlek);
  } catch (fel) {
    return 0;
  }
});
#endif

// What the desktop's MIME database names as the HTML handler. The command is
// fixed text; nothing the user typed goes near the shell.
std::string standardprogramFörHtml() {
  std::string svar;
#ifdef __EMSCRIPTEN__
  char buffert[1024];
  svar.assign(buffert, static_cast<std::size_t>(frågaINode(Mimefråga, buffert, sizeof buffert)));
#else
  FILE* rör = ::popen(Mimefråga, "r");
  if (!rör) return {};
  char buffert[256];
  while (std::fgets(buffert, sizeof buffert, rör)) svar += buffert;
  ::pclose(rör);
#endif
  // Several ids may come separated by ';'; the first is the default.
  auto slut = svar.find_first_of(";\r\n");
  if (slut != std::string::npos) svar.erase(slut);
  return trimma(svar);
}

}  // namespace

std::string programISkrivbordsfil(std::string_view id, const std::vector<std::filesystem::path>& mappar) {
  // An id is a file name; anything that could climb out of the folders is none.
  if (id.empty() || id.find('/') != std::string_view::npos || id == "." || id == "..") return {};
  for (const auto& mapp : mappar) {
    std::ifstream in(mapp / std::filesystem::path(std::string(id)));
    if (!in) continue;
    std::string rad;
    bool iPosten = false;
    while (std::getline(in, rad)) {
      if (!rad.empty() && rad.back() == '\r') rad.pop_back();
      if (!rad.empty() && rad.front() == '[') {
        iPosten = rad == "[Desktop Entry]";
        continue;
      }
      if (iPosten && rad.rfind("Exec=", 0) == 0) return förstaOrdet(std::string_view(rad).substr(5));
    }
    return {};  // the first entry of an id hides the others, even a broken one
  }
  return {};
}

std::vector<std::filesystem::path> programmappar() {
  std::vector<std::filesystem::path> mappar;
  const char* hemdata = std::getenv("XDG_DATA_HOME");
  // Relative folders in these variables are to be ignored.
  if (hemdata && *hemdata && std::filesystem::path(hemdata).is_absolute()) {
    mappar.emplace_back(std::filesystem::path(hemdata) / "applications");
  } else if (auto hem = hemmapp(); !hem.empty()) {
    mappar.emplace_back(hem / ".local" / "share" / "applications");
  }
  const char* data = std::getenv("XDG_DATA_DIRS");
  for (const auto& mapp : dela(data && *data ? data : "/usr/local/share:/usr/share", ':'))
    if (std::filesystem::path(mapp).is_absolute()) mappar.emplace_back(std::filesystem::path(mapp) / "applications");
  return mappar;
}

std::string iSökvägen(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return körbar(program) ? program : std::string();
  const char* sökväg = std::getenv("PATH");
  for (const auto& mapp : dela(sökväg ? sökväg : "/usr/bin:/bin", ':')) {
    auto kandidat = std::filesystem::path(mapp) / program;
    if (körbar(kandidat)) return kandidat.string();
  }
  return {};
}

std::string hittaWebbläsare(const std::filesystem::path&) {
  // Every HTML file has the same handler, so the file itself is not needed.
  if (auto id = standardprogramFörHtml(); !id.empty())
    if (auto program = iSökvägen(programISkrivbordsfil(id, programmappar())); !program.empty()) return program;
  for (const char* reserv : {"x-www-browser", "sensible-browser"})
    if (auto program = iSökvägen(reserv); !program.empty()) return program;
  return {};
}

}  // namespace lönvimra
