// For the tests of faults: child processes (a program killed in the middle
// of a save, two copies at once, a user who may not write where root may),
// settings in every file, and a save made as a user makes it.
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

#include "testmiljö.h"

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
  (void)!::chown(mapp.c_str(), Obehörig, Obehörig);
  for (const auto& post : std::filesystem::recursive_directory_iterator(mapp))
    (void)!::lchown(post.path().c_str(), Obehörig, Obehörig);
}

// A copy of `program` in a fresh folder under /tmp that every user may
// enter and run from, for a child that runs it as Obehörig: the build may lie
// in a folder only its owner can reach. Empty when no such copy can be made;
// the caller removes the folder.
inline std::filesystem::path nåbarKopia(const std::filesystem::path& program) {
  char mall[] = "/tmp/lonvimra-program-XXXXXX";
  if (!::mkdtemp(mall)) return {};
  const std::filesystem::path mapp = mall;
  std::error_code fel;
  const auto kopia = mapp / program.filename();
  std::filesystem::copy_file(program, kopia, fel);
  if (fel || ::chmod(mall, 0755) != 0 || ::chmod(kopia.c_str(), 0755) != 0) {
    std::filesystem::remove_all(mapp, fel);
    return {};
  }
  return kopia;
}

struct Barnutfall {
  bool normalt = false;  // ended by _exit, not by a signal
  int status = -1;
  std::string ut;  // what the child reported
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
    if (obehörig && ärRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(Obehörig) != 0 || ::setuid(Obehörig) != 0)) {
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
  static const std::set<std::string> namn = {"Att.lvi",     "Avgrupp.lvi", "Fack.lvi",
                                             "Overtid.lvi", "Result.lvi",  "Sjuk.lvi"};
  return namn;
}

// Settings in every file, so that "left as it was" means something.
inline void läggNedAllt(const std::filesystem::path& mapp) {
  skrivFil(mapp / "Fack.lvi", kodaFack({1.5f, 40, 175}));
  AttPost att;
  att.AttText[0] = fastBredd("1 år", AttTextbredd);
  att.AttBelopp[0] = 500;
  skrivFil(mapp / "Att.lvi", kodaAtt(att));
  AvGruppPost plats;
  plats.Befattning[1] = fastBredd("Montör", AvTextbredd);
  plats.Lön[0] = 20500;
  std::vector<std::uint8_t> av = kodaAvGrupp(plats);
  av.resize(3 * AvPostlängd, 0);
  skrivFil(mapp / "Avgrupp.lvi", av);
  skrivFil(mapp / "Result.lvi", kodaResultat({1000, fastBredd("Bonus", ResultatNamnbredd)}));
  skrivFil(mapp / "Overtid.lvi", kodaÖvertid({40, 60, 45.5f, 65, 80, 100}));
  SjukPost sjuk;
  sjuk.ProcentSjuklön = 80;
  sjuk.TimmarHeldag = 8.2f;
  skrivFil(mapp / "Sjuk.lvi", kodaSjuk(sjuk));
}

// The folder emptied, given back to its owner's full rights, and laid
// down again with settings in every file.
inline void läggNedAlltIgen(const std::filesystem::path& mapp) {
  std::error_code fel;
  std::filesystem::permissions(mapp, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, fel);
  std::filesystem::remove_all(mapp);
  std::filesystem::create_directories(mapp);
  läggNedAllt(mapp);
}

// Starts the program in `mapp`: "slut: " and the text the start ends with,
// or what `sedan` reports of the started program.
inline std::string startaOchBerätta(const std::filesystem::path& mapp,
                                    const std::function<std::string(Program&)>& sedan) {
  Testplattform plattform;
  Program p(plattform, mapp);
  try {
    p.starta();
  } catch (const Programslut& fel) {
    return std::string("slut: ") + fel.what();
  }
  return sedan(p);
}

inline void klicka(Formulär& f, const char* namn, int index = -1) { f.klick(f.k(namn, index)); }

// The window a settings file is edited in, opened from the menu as a user
// opens it (the job-level editor with workplace 1 chosen); the overtime
// rates are on the main window.
inline Formulär& öppnaRedigerare(Program& p, const std::string& fil) {
  auto& h = p.frmLön4;
  struct Redigerare {
    const char* fil;
    const char* meny;
    const char* fönster;
  };
  static const Redigerare redigerare[] = {{"Fack.lvi", "mnuFack", "ÄndraFack"},
                                          {"Att.lvi", "mnuAtt", "ÄndraATT"},
                                          {"Avgrupp.lvi", "mnuAv", "frmÄndraNivå"},
                                          {"Result.lvi", "mnuResultatlön", "frmÄndraResultatlön"},
                                          {"Sjuk.lvi", "mnuSjuklön", "frmSjuk"}};
  for (const auto& r : redigerare) {
    if (fil != r.fil) continue;
    klicka(h, r.meny);
    Formulär& f = *p.formulär(r.fönster);
    if (fil == "Avgrupp.lvi") f.k("optBef", 1).sättVärde(1);
    return f;
  }
  return h;
}

inline void tryckSpara(Formulär& f) { klicka(f, &f == &f.program().frmLön4 ? "cmdSparaÖvertid" : "cmdSpara"); }

// A changed value in the file's editor and its save button.
inline void sparaVia(Program& p, const std::string& fil) {
  auto& f = öppnaRedigerare(p, fil);
  if (fil == "Fack.lvi") f.k("txtTimfaktor").sättText("160");
  if (fil == "Att.lvi") f.k("txtBeskrivningAtt", 0).sättText("Nytt");
  if (fil == "Avgrupp.lvi") f.k("txtBefa", 1).sättText("Nytt");
  if (fil == "Result.lvi") f.k("txtÄndraNamnResultatlön").sättText("Nytt");
  if (fil == "Overtid.lvi") f.k("txtÄndraÖvMån").sättText("55");
  if (fil == "Sjuk.lvi") f.k("txtTimmarHeldag").sättText("7");
  tryckSpara(f);
}

}  // namespace lönvimra::test
