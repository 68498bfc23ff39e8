// Child processes for the tests of faults: a program killed in the middle of
// a save, two copies at once, and a user who may not write where root may.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace lönvimra::test {

// The unprivileged user (nobody) a child becomes when the tests run as
// root: root passes every permission check, so a read-only folder would not
// be read-only for it.
inline constexpr uid_t Obehörig = 65534;

inline bool ärRoot() { return ::geteuid() == 0; }

// Gives the folder and everything in it to the child's user, so that it can
// do what the owner of a settings folder can.
inline void överlåt(const std::filesystem::path& mapp) {
  if (!ärRoot()) return;
  (void)::chown(mapp.c_str(), Obehörig, Obehörig);
  for (const auto& post : std::filesystem::recursive_directory_iterator(mapp))
    (void)::lchown(post.path().c_str(), Obehörig, Obehörig);
}

struct Barnutfall {
  bool normalt = false;  // ended by _exit, not by a signal
  int status = -1;
  std::string ut;        // what the child reported
};

struct Barn {
  pid_t pid = -1;
  int rör = -1;  // the read end of what the child reports
};

// Starts `steg` in a child process (as Obehörig when the tests run as root
// and `obehörig` is set). What it returns is its report; an exception in the
// child is reported as "undantag: " and its text, so the parent's checks
// see it.
inline Barn startaBarn(const std::function<std::string()>& steg, bool obehörig = true) {
  int rör[2];
  if (::pipe(rör) != 0) return {};
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(rör[0]);
    std::string ut;
    int status = 0;
    if (obehörig && ärRoot() &&
        (::setgroups(0, nullptr) != 0 || ::setgid(Obehörig) != 0 || ::setuid(Obehörig) != 0)) {
      ut = "kunde inte byta användare";
      status = 3;
    } else {
      try {
        ut = steg();
      } catch (const std::exception& fel) {
        ut = std::string("undantag: ") + fel.what();
      }
    }
    for (std::size_t skrivet = 0; skrivet < ut.size();) {
      ssize_t n = ::write(rör[1], ut.data() + skrivet, ut.size() - skrivet);
      if (n <= 0) break;
      skrivet += static_cast<std::size_t>(n);
    }
    ::_exit(status);
  }
  ::close(rör[1]);
  return {pid, rör[0]};
}

// Waits for the child to end and collects its report.
inline Barnutfall vänta(Barn barn) {
  Barnutfall utfall;
  if (barn.pid < 0) return utfall;
  char buf[4096];
  for (ssize_t n; (n = ::read(barn.rör, buf, sizeof buf)) > 0;) utfall.ut.append(buf, static_cast<std::size_t>(n));
  ::close(barn.rör);
  int s = 0;
  ::waitpid(barn.pid, &s, 0);
  utfall.normalt = WIFEXITED(s);
  utfall.status = WIFEXITED(s) ? WEXITSTATUS(s) : -WTERMSIG(s);
  return utfall;
}

inline Barnutfall iBarnprocess(const std::function<std::string()>& steg, bool obehörig = true) {
  return vänta(startaBarn(steg, obehörig));
}

// The names in a folder.
inline std::set<std::string> namnI(const std::filesystem::path& mapp) {
  std::set<std::string> namn;
  for (const auto& post : std::filesystem::directory_iterator(mapp)) namn.insert(post.path().filename().string());
  return namn;
}

inline const std::set<std::string>& sexFiler() {
  static const std::set<std::string> namn = {"Att.lvi",    "Avgrupp.lvi", "Fack.lvi",
                                             "Overtid.lvi", "Result.lvi", "Sjuk.lvi"};
  return namn;
}

}  // namespace lönvimra::test
