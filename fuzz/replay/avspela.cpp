// Feeds every file of the folders and files named on the command line to the
// fuzz target it is linked with. A failed check aborts; the handler names the
// input first, since the target itself cannot know it.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

const char* aktuell = "";

extern "C" void vidAvbrott(int signal) {
  const char text[] = "fuzz replay: failed on ";
  (void)!::write(2, text, sizeof text - 1);
  (void)!::write(2, aktuell, std::strlen(aktuell));
  (void)!::write(2, "\n", 1);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> filer;
  for (int i = 1; i < argc; ++i) {
    if (fs::is_directory(argv[i])) {
      for (const auto& post : fs::directory_iterator(argv[i]))
        if (post.is_regular_file()) filer.push_back(post.path());
    } else {
      filer.emplace_back(argv[i]);
    }
  }
  // An empty or misnamed corpus would pass without testing anything.
  if (filer.empty()) {
    std::fprintf(stderr, "fuzz replay: no inputs\n");
    return 1;
  }
  std::sort(filer.begin(), filer.end());
  std::signal(SIGABRT, vidAvbrott);
  std::signal(SIGSEGV, vidAvbrott);
  for (const auto& fil : filer) {
    std::ifstream in(fil, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "fuzz replay: cannot read %s\n", fil.c_str());
      return 1;
    }
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string namn = fil.string();
    aktuell = namn.c_str();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("fuzz replay: %zu inputs\n", filer.size());
  return 0;
}
