#include "ui/main/hjälp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "calc/ModulRäkna.h"
#include "common/skrivning.h"
#include "ui/main/frmOm.h"
#include "ui/programyta.h"

namespace lönvimra {

namespace {

const char* const Sjuklönetext =
    "Sjuklön betalas för sådan tid, som arbetaren skulle ha utfört arbete under ordinarie arbetstid "
    "om han ej varit sjuk. Den första sjukfrånvarodagen enligt föregående stycke i varje "
    "sjuklöneperiod utgör karensdag utan rätt till sjuklön. Fr.o.m. den andra sjukfrånvarodagen i "
    "sjuklöneperioden är sjuklönen 80 procent av arbetarens medeltimförtjänst på tidlön och ackord "
    "(inklusive ev skiftformstillägg), utgör  sjuklönen 80 procent av denna timlön. Arbetare, som "
    "skulle varit berättigad till ersättning för arbete på obekväm tid, erhåller fr.o.m. den andra "
    "sjukfrånvarodagen dessutom 80 procent av denna sjuklön.";

// An empty page whose only purpose is its file type: the platform is asked
// which program opens it.
constexpr char Sidinnehåll[] = "\"<HTML> <\\HTML>\"\r\n";

// A fresh file with a unique name, created by us alone: a fixed name in a
// shared folder could be a link someone else planted. Empty path when it
// could not be made.
// TMPDIR when it names a folder the program can write into, else /tmp: an
// empty, missing or read-only TMPDIR must not cost the user his browser.
std::filesystem::path tempmapp() {
  if (const char* tmp = std::getenv("TMPDIR"); tmp && std::filesystem::path(tmp).is_absolute()) {
    struct stat st;
    if (::stat(tmp, &st) == 0 && S_ISDIR(st.st_mode) && ::access(tmp, W_OK | X_OK) == 0) return tmp;
  }
  return "/tmp";
}

std::filesystem::path skapaTempsida() {
  std::string namn = (tempmapp() / "temphtm-XXXXXX.HTM").string();
  int fd = ::mkstemps(namn.data(), 4);
  if (fd < 0) return {};
  bool ok = !skrivAllt(fd, Sidinnehåll, sizeof Sidinnehåll - 1);
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(namn.c_str());
    return {};
  }
  return namn;
}

}  // namespace

void cmdI_Click(Programyta& p) {
  p.meddelande(Ikon::Information, "Tidsangivelse i textboxar",
               "Tiden som skrivs i texboxar ska vara i perioder dvs. En timma och tolv minuter skrivs "
               "som 1,2. Gäller ej om antalet dagar ska uppges.");
}

void mnuInformationÖvertid_Click(Programyta& p) {
  p.meddelande(Ikon::Information, "Övertids utbetalning",
               "Ersättning för övertid utbetalas ungefär en månad efter övertiden utfördes.");
}

const char* const Karensavdragstext =
    "Sjuklön betalas från den första dagen i sjuklöneperioden. Procenten i Inställningar sjuklön, "
    "\"Antal procent av lönen som är sjukersättning\", är sjuklönen (enligt lagen 80 procent): en sjukdag "
    "kostar resten av dagens lön, med 80 procent alltså 20 procent av den. Från sjuklönen görs i stället för "
    "en karensdag ett karensavdrag: 20 procent av sjuklönen för en genomsnittlig vecka, alltså 0,2 x "
    "procenten/100 x timmar i en genomsnittlig vecka x timlönen (80 procent, 40 timmar och 150 kr i timmen "
    "ger 0,2 x 0,8 x 40 x 150 = 960 kr; en sjukdag på 8 timmar kostar då 0,2 x 8 x 150 = 240 kr). Ett avdrag "
    "görs för varje sjuklöneperiod. Blir du sjuk igen inom fem kalenderdagar från att den förra perioden "
    "slutade räknas det som samma period, utan nytt avdrag. Har du haft tio karensavdrag under de senaste "
    "tolv månaderna görs inga fler. Skriv antalet karensavdrag för månaden i rutan och alla sjukdagar, även "
    "den första, bland sjukdagarna hemma.";

void mnuBeräkningAvSjuklön_Click(Programyta& p) {
  if (p.räkna.karensavdrag) {
    p.meddelande(Ikon::Information, "Beräkning av sjuklön enligt sjuklönelagen från 2019", Karensavdragstext);
    return;
  }
  p.meddelande(Ikon::Information, "Beräkning av sjuklön enligt kollektivavtal 1998-2000", Sjuklönetext);
}

void mnuTimlön_Click(Programyta& p) {
  // The divisor is part of the text, whatever hour factor is stored.
  p.meddelande(Ikon::Information, "Uträkning av timlön", "Timlönen är beräknad på: Månadslön dividerat med 175.");
}

void mnuKoppla_Click(Programyta& p) {
  auto& plattform = p.plattform();
  const auto sida = skapaTempsida();
  // Without the file there is nothing to ask about: as good as no browser.
  const std::string program = sida.empty() ? std::string() : plattform.hittaProgram(sida);
  if (program.empty()) {
    p.meddelande(Ikon::Utrop, "Browser Not Found", "Could not find associated Browser");
  } else if (!plattform.startaProgram(program, Hemsida)) {
    p.meddelande(Ikon::Utrop, "URL Failed", "Web Page not Opened");
  }
  if (!sida.empty()) {
    std::error_code fel;
    std::filesystem::remove(sida, fel);
  }
}

void mnuOm_Click(Programyta& p) { p.frmOm.visa(); }

}  // namespace lönvimra
