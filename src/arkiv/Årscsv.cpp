#include "arkiv/Årscsv.h"

#include "common/postfil.h"

namespace lönvimra {

namespace {

// A cell with a separator, a quote or a line break in it is quoted, as
// spreadsheets expect; none of the figures ever needs it.
std::string cell(const std::string& text) {
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string ut = "\"";
  for (char c : text) {
    if (c == '"') ut += '"';
    ut += c;
  }
  return ut + "\"";
}

void rad(std::string& ut, const std::string& först, const Årstabell& t, const Årsrad& r) {
  ut += cell(först);
  for (int k = 0; k < AntalÅrskolumner; ++k) ut += ";" + cell(t.cell(r, static_cast<Årskolumn>(k)));
  ut += "\n";
}

}  // namespace

std::string årstabellSomCsv(const Årstabell& t) {
  std::string ut = "Månad";
  for (const char* rubrik : Årsrubriker) ut += std::string(";") + rubrik;
  ut += "\n";
  for (const auto& r : t.rader) rad(ut, månadensNamn(r.månad), t, r);
  rad(ut, "Summa", t, t.summa);
  // The balance brought in stands under the balances it starts.
  ut += cell("Ingående kompsaldo (" + t.ingåendeKälla() + ")");
  for (int k = 0; k < AntalÅrskolumner; ++k)
    ut += ";" + (k == KompSaldo ? Årstabell::text(KompSaldo, t.ingående) : std::string());
  ut += "\n";
  return ut;
}

void sparaÅrstabellSomCsv(const Årstabell& t, const std::filesystem::path& fil) {
  const std::string text = årstabellSomCsv(t);
  sparaFil(fil, std::vector<std::uint8_t>(text.begin(), text.end()), true);
}

}  // namespace lönvimra
