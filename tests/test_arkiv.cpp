// The month archive: months saved and opened again, the year's table and its
// export, lonvimra-calc's archive options, and the menu items' questions.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <regex>
#include <sstream>

#include "arkiv/Skatteår.h"
#include "arkiv/Årscsv.h"
#include "arkiv/Årsdiagram.h"
#include "arkivmiljö.h"
#include "ui/editors/ÄndraFack.h"

namespace lönvimra::test {
namespace {

// Each text goes through läsMånad. An accepted text must also come back unchanged from månadstext,
// so reading and writing a month agree character for character. "2026-3" is refused because the
// month must have two digits. So are a month of 0 or 13, year 0000, letters, anything after the
// month, a slash, a leading sign and the empty text.
TEST(Månadstext, BaraÅrOchMånadMedBindestreckÄrEnMånad) {
  struct Fall {
    const char* namn;
    const char* text;
    std::optional<Månad> väntat;
  };
  const Fall fall[] = {
      {"mars", "2026-03", Månad{2026, 3}},
      {"december", "2026-12", Månad{2026, 12}},
      {"ensiffrig månad", "2026-3", {}},
      {"månad noll", "2026-00", {}},
      {"månad tretton", "2026-13", {}},
      {"år noll", "0000-01", {}},
      {"bokstäver", "abcd-01", {}},
      {"efterföljande tecken", "2026-03x", {}},
      {"snedstreck", "2026/03", {}},
      {"tecken före", "+026-03", {}},
      {"tom", "", {}},
  };
  // Only accepted texts are written back, since a refused one gives no Månad to pass to
  // månadstext.
  for (const auto& f : fall) {
    EXPECT_EQ(läsMånad(f.text), f.väntat) << f.namn;
    if (f.väntat) {
      EXPECT_EQ(månadstext(*f.väntat), f.text) << f.namn;
    }
  }
  // månadsnamn gives the month's Swedish name in lower case, then the year.
  EXPECT_EQ(månadsnamn({2026, 3}), "mars 2026");
}

// Named months as a worker enters them.
struct Månadsfall {
  const char* namn;
  Månadssteg steg;
};
// Together the cases cover a plain salary and every checkbox ticked. They also cover overtime and
// comp hours typed with decimal commas, the sickness boxes and a month with no tax chosen. Text a
// box cannot parse ("x", "1,2,3") and a second workplace are covered too, so reopening is checked
// on odd input as well as on good input.
const Månadsfall Månadsfallen[] = {
    {"Grundlon", {{"cboAV", "0"}, {"UpDownSkatt", "30"}}},
    {"AllaVal",
     {{"cboAV", "0"}, {"cboAtt", "0"}, {"chkResult", "1"}, {"chkFack", "1"}, {"chkVVK", "1"}, {"UpDownSkatt", "31"}}},
    {"OvertidOchKomp",
     {{"cboAV", "0"},
      {"UpDownSkatt", "30"},
      {"txtVardPeng", "2,5"},
      {"txtVardKomp", "3"},
      {"txtSöndagKomp", "1,2"},
      {"txtVardProdPeng", "4"},
      {"txtFriVardProdKomp", "2"}}},
    {"Sjukdom",
     {{"cboAV", "0"},
      {"chkFack", "1"},
      {"UpDownSkatt", "29"},
      {"txtHemTidigare", "3,5"},
      {"txtKarens", "1"},
      {"txtSjukHemma", "2"},
      {"txtVårdaBarn", "1"}}},
    {"IngenSkatt", {{"cboAV", "0"}, {"txtVardPeng", "1"}}},
    {"TextIRutorna", {{"cboAV", "0"}, {"UpDownSkatt", "30"}, {"txtVardPeng", "x"}, {"txtKarens", "1,2,3"}}},
    {"AnnanArbetsplats", {{"optPlats(2)", "1"}, {"cboAtt", "0"}, {"UpDownSkatt", "30"}}},
};

// Lets gtest show a case by its name in failure output rather than as the struct's raw bytes.
void PrintTo(const Månadsfall& f, std::ostream* ut) { *ut << f.namn; }

class SparadMånad : public ArkivTest, public ::testing::WithParamInterface<Månadsfall> {};

// Runs once per Månadsfall: the month is built through the window, saved, and opened again after
// startaOm. The test also reproduces it twice through lonvimra-calc, from the same steps and from
// the archive. All four must show the same labels.
TEST_P(SparadMånad, ÖppnadIgenGerSammaEtiketterSomLonvimraCalcMedSammaSteg) {
  const auto& fall = GetParam();
  starta();
  gör(fall.steg);
  // The labels and the input are taken before saving, so that after startaOm they can only be
  // matched from what the archive kept.
  const auto visat = etikettrader(*p);
  const auto inmatat = p->arkiv.nuvarande({2026, 3}).inmatning;
  p->arkiv.sparaMånad({2026, 3});

  startaOm();
  ASSERT_TRUE(p->arkiv.öppnaMånad({2026, 3}));
  // gtest evaluates the streamed text only when the check fails, so meddelanden[0] is read only
  // when there is a message to read.
  EXPECT_TRUE(plattform.meddelanden.empty()) << plattform.meddelanden[0].text;
  EXPECT_EQ(etikettrader(*p), visat);
  EXPECT_EQ(p->arkiv.nuvarande({2026, 3}).inmatning, inmatat);

  // The headless front-end, with the same steps and opening the month.
  const auto medSteg = kalk(kalkåtgärder(fall.steg));
  ASSERT_EQ(medSteg.status, 0) << medSteg.fel;
  EXPECT_EQ(medSteg.etiketter(*p), visat);
  // This run opens the month the window saved in the same folder. It must show the same labels and
  // print no "message" line, meaning the opening reported nothing.
  const auto öppnad = kalk({"--dir", mapp.string(), "--open-month", "2026-03"});
  ASSERT_EQ(öppnad.status, 0) << öppnad.fel;
  EXPECT_EQ(öppnad.etiketter(*p), visat);
  EXPECT_EQ(öppnad.ut.find("message"), std::string::npos) << öppnad.ut;
}

// The name generator uses each case's namn as the test's suffix. gtest allows only ASCII letters,
// digits and underscores there, so every namn must keep to them.
INSTANTIATE_TEST_SUITE_P(Månader, SparadMånad, ::testing::ValuesIn(Månadsfallen),
                         [](const auto& info) { return std::string(info.param.namn); });

// A month saved under one salary table and opened after the table has changed shows today's
// figures and tells the user so. The GUI and lonvimra-calc are checked alike.
TEST_F(ArkivTest, ÄndradLönetabellSedanSparandetGerMeddelandetOchDagensSiffror) {
  const Månadssteg steg = {{"cboAV", "0"}, {"UpDownSkatt", "30"}, {"txtVardPeng", "2"}};
  starta();
  gör(steg);
  const auto förr = etikettrader(*p);
  p->arkiv.sparaMånad({2026, 2});

  // A new salary for the same job level.
  AvGruppPost plats;
  plats.Befattning[1] = fastBredd("Montör", AvTextbredd);
  plats.Lön[0] = 22000;
  skrivAvgrupp({plats});

  // A fresh entry with the same steps gives the figures the new table produces. They must differ
  // from the saved ones, or the later checks could not tell the two tables apart.
  startaOm();
  gör(steg);
  const auto idag = etikettrader(*p);
  ASSERT_NE(idag, förr);

  startaOm();
  EXPECT_TRUE(p->arkiv.öppnaMånad({2026, 2}));
  // Exactly one message, naming the month as "februari 2026", and the window then shows the new
  // figures rather than the saved ones.
  ASSERT_EQ(plattform.meddelanden.size(), 1u);
  EXPECT_EQ(plattform.meddelanden[0].titel, "Inställningarna har ändrats");
  EXPECT_NE(plattform.meddelanden[0].text.find("februari 2026"), std::string::npos);
  EXPECT_EQ(etikettrader(*p), idag);

  const auto k = kalk({"--dir", mapp.string(), "--open-month", "2026-02"});
  EXPECT_EQ(k.status, 0) << k.fel;
  EXPECT_EQ(k.etiketter(*p), idag);
  // lonvimra-calc reports the same change as a "message information" line on standard output and
  // still exits with 0.
  EXPECT_NE(k.ut.find("message information Inställningarna har ändrats: "), std::string::npos) << k.ut;
}

// The window shows an editor's change only from the next input; the month
// saved at once is nonetheless the month by the settings in force, so that
// opening it finds nothing changed.
TEST_F(ArkivTest, EnMånadSparadStraxEfterEnÄndringHarDeNyaInställningarnasSiffror) {
  starta();
  // The VVK figure is changed in the editor and saved, then the month is saved at once, before any
  // further input updates the window.
  gör({{"cboAV", "0"}, {"UpDownSkatt", "30"}, {"chkVVK", "1"}});
  p->ÄndraFack.visa();
  p->ÄndraFack.txtÄndraVVK->sättText("40");
  klicka(p->ÄndraFack, "cmdSpara");
  p->arkiv.sparaMånad({2026, 4});
  // The saved figure is the editor's new value, 40, not the value shown before the change.
  EXPECT_EQ(p->arkiv.arkiv().läs({2026, 4})->figur("vvk_ore"), 40.0);
  // Earlier messages are cleared so that only what öppnaMånad reports is counted.
  plattform.meddelanden.clear();
  EXPECT_TRUE(p->arkiv.öppnaMånad({2026, 4}));
  EXPECT_TRUE(plattform.meddelanden.empty());
}

TEST_F(ArkivTest, StartenOchInmatningenRörInteArkivet) {
  starta();
  gör({{"cboAV", "0"}, {"UpDownSkatt", "30"}, {"txtVardPeng", "2"}});
  // sexFiler is the folder's content before any archive exists. Starting and entering figures must
  // add no file.
  EXPECT_EQ(namnI(mapp), sexFiler());
  // Neither does reading an archive that is not there.
  EXPECT_TRUE(p->arkiv.arkiv().månader().empty());
  EXPECT_TRUE(p->arkiv.årstabell(2026).summa.värden[Bruttolön] == std::nullopt);
  EXPECT_EQ(namnI(mapp), sexFiler());
}

// A year of random months: the totals are the sums of the rows, the comp
// balance runs month by month, and the export reads back to the same cells.
class SlumpatÅr : public ArkivTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(SlumpatÅr, SummorOchKompsaldoStämmerOchCsvLäsesTillbakaLika) {
  // Each seed gives a fixed sequence, so a failing year can be replayed from its parameter. Every
  // draw comes from the one generator, so reordering any call changes every later value for that
  // seed.
  std::mt19937 slump(GetParam());
  // tal(högst) draws evenly from 0 to högst inclusive. timmar builds hours in Swedish form from a
  // whole part of 0 to 12 and one decimal digit, such as "7,3".
  auto tal = [&](int högst) { return std::uniform_int_distribution<int>(0, högst)(slump); };
  auto timmar = [&] { return std::to_string(tal(12)) + "," + std::to_string(tal(9)); };
  starta();
  std::map<int, std::string> nettoSparat;
  for (int m = 1; m <= 12; ++m) {
    // When the draw is 0 of 0..3 the month is skipped, so on average a quarter of the months have
    // no saved row.
    if (tal(3) == 0) continue;  // some months are never saved
    gör({{"cboAV", "0"},
         {"chkFack", std::to_string(tal(1))},
         {"UpDownSkatt", std::to_string(tal(60))},
         {"txtVardPeng", timmar()},
         {"txtVardKomp", timmar()},
         {"txtSöndagProdKomp", timmar()},
         {"txtSjukHemma", std::to_string(tal(3))}});
    p->arkiv.sparaMånad({2025, m});
    // The net label's text is kept as it was when saved, to compare with the table's cell later.
    nettoSparat[m] = p->frmLön4.k("lblNettoAllt").text();
  }
  // Comp withdrawals are set for about a third of the months, saved or not, after all saving is
  // done.
  for (int m = 1; m <= 12; ++m)
    if (tal(2) == 0) {
      ASSERT_TRUE(p->arkiv.sättKompUttag({2025, m}, timmar()));
    }
  ASSERT_TRUE(p->arkiv.sättIngående(2025, timmar()));
  ASSERT_TRUE(plattform.meddelanden.empty());

  const Årstabell t = p->arkiv.årstabell(2025);
  double saldo = t.ingående;
  // Every column but KompSaldo must total the sum of its rows, with an empty cell counted as 0.
  // KompSaldo is a running balance, so it is checked separately.
  for (int k = 0; k < AntalÅrskolumner; ++k) {
    const auto kol = static_cast<Årskolumn>(k);
    if (kol == KompSaldo) continue;
    double summa = 0;
    for (const auto& r : t.rader) summa += r.värden[kol].value_or(0);
    EXPECT_NEAR(t.summa.värden[kol].value_or(0), summa, 1e-6) << Årsrubriker[k];
  }
  for (const auto& r : t.rader) {
    // The table has a row for each month. sparad is true exactly for the months the loop above
    // saved.
    EXPECT_EQ(r.sparad, nettoSparat.count(r.månad) == 1) << r.månad;
    if (r.sparad) {
      // "Välj skatt" is no figure and leaves its cell empty.
      const auto& netto = nettoSparat[r.månad];
      // A net text that tillDubbel cannot read, such as "Välj skatt", gives an empty cell. Any
      // other net text must appear unchanged.
      EXPECT_EQ(t.cell(r, Nettolön), tillDubbel(netto) ? netto : "") << r.månad;
    }
    // The balance starts from the balance brought in and adds earned minus taken out each month.
    // For example 3 brought in, 2,5 earned and 1 taken out gives 4,5.
    saldo += r.värden[KompIntjänad].value_or(0) - r.värden[KompUttagen].value_or(0);
    // Only rows that show a balance are compared with the running value.
    if (r.värden[KompSaldo]) {
      EXPECT_NEAR(*r.värden[KompSaldo], saldo, 1e-6) << r.månad;
    }
  }
  // The total's balance must be the closing balance after all twelve months.
  EXPECT_NEAR(*t.summa.värden[KompSaldo], saldo, 1e-6);

  // The CSV: a header, twelve months, the total; every cell the table's text
  // and every figure a number in the Swedish format.
  const auto csv = mapp / "år.csv";
  ASSERT_TRUE(p->arkiv.exportera(2025, csv));
  const auto bytes = läsFil(csv);
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<std::vector<std::string>> rader;
  // Each line is split on ';'. getline yields no field after a final separator, so "a;;" gives "a"
  // and "". An empty cell is added back when the line ends in ';', giving the three cells the line
  // holds.
  for (std::string rad; std::getline(in, rad);) {
    std::vector<std::string> celler;
    std::istringstream r(rad);
    for (std::string c; std::getline(r, c, ';');) celler.push_back(c);
    if (!rad.empty() && rad.back() == ';') celler.emplace_back();
    rader.push_back(celler);
  }
  // Fifteen lines: the header, twelve months, the total, and the balance brought in.
  ASSERT_EQ(rader.size(), 15u);
  EXPECT_EQ(rader[0][0], "Månad");
  EXPECT_EQ(rader[13][0], "Summa");
  EXPECT_EQ(rader[14][0], "Ingående kompsaldo (inskrivet)");
  // Column 0 of the export holds the row's label, so table column k sits at index 1 + k.
  EXPECT_EQ(rader[14][1 + KompSaldo], t.text(KompSaldo, t.ingående));
  for (std::size_t i = 1; i < 14; ++i) {
    ASSERT_EQ(rader[i].size(), 1u + AntalÅrskolumner) << i;
    const Årsrad& r = i == 13 ? t.summa : t.rader[i - 1];
    for (int k = 0; k < AntalÅrskolumner; ++k) {
      const auto& cell = rader[i][static_cast<std::size_t>(k) + 1];
      EXPECT_EQ(cell, t.cell(r, static_cast<Årskolumn>(k))) << i << " " << Årsrubriker[k];
      // Empty cells carry no number, and the tax-rate cell is text such as "T33/3" or "31%", so
      // neither is read back as a figure.
      if (cell.empty() || k == Skattesätt) continue;
      auto tal = tillDubbel(cell);
      ASSERT_TRUE(tal) << cell;
      // Amounts in kronor must read back within half an öre. Other figures, such as hours, must
      // come within a thousandth of their size plus a small absolute margin.
      EXPECT_NEAR(*tal, *r.värden[k], ärKronor(static_cast<Årskolumn>(k)) ? 0.005 : 1e-3 * std::abs(*tal) + 1e-6);
    }
  }
  // lonvimra-calc prints the same table.
  const auto k = kalk({"--dir", mapp.string(), "--year", "2025"});
  EXPECT_EQ(k.status, 0) << k.fel;
  EXPECT_EQ(k.ut, std::string(bytes.begin(), bytes.end()));
}

INSTANTIATE_TEST_SUITE_P(Frön, SlumpatÅr, ::testing::Values(1u, 2u, 3u, 4u, 5u));

// Net amounts saved in öre are summed without rounding drift. Twelve months of 0,01 must total
// exactly 0,12. Figures beyond the table's range show as the limit ±9999999999999,99, both in
// their own cell and in a total that reaches it.
TEST(Årstabell, BeloppSummerasExaktPåÖretOchTomCellFörSiffrorSomInteVisades) {
  struct Fall {
    const char* namn;
    std::vector<std::string> netto;  // one saved month each
    std::string summa;
    const char* första = nullptr;  // the first month's cell, when not its label's text
  };
  const Fall fall[] = {
      {"stora belopp", {"99999,99", "99999,99", "99999,99"}, "299999,97"},
      {"negativt", {"-10,05", "3,00"}, "-7,05"},
      {"välj skatt räknas inte", {"Välj skatt", "100,10"}, "100,10"},
      {"tolv månader ören", std::vector<std::string>(12, "0,01"), "0,12"},
      // Beyond the table's range, as figures the editors allow can make them.
      {"större än tabellen", {"9999990084901797888,00", "1,00"}, "9999999999999,99", "9999999999999,99"},
      {"mindre än tabellen", {"-340282346638528859811704183484516925440,00"}, "-9999999999999,99", "-9999999999999,99"},
      {"summan når gränsen", {"9000000000000,00", "9000000000000,00"}, "9999999999999,99"},
  };
  for (const auto& f : fall) {
    Årsdata d;
    d.år = 2026;
    int m = 0;
    for (const auto& n : f.netto) {
      Sparadmånad s;
      s.månad = {2026, ++m};
      // figurAvText is dereferenced without a check, so every text in the cases, "Välj skatt"
      // included, must be one it accepts.
      s.figurer[*figurIndex("netto_ore")] = *figurAvText(Enhet::Öre, n);
      d.månader.push_back(s);
    }
    const auto t = Årstabell::av(d);
    EXPECT_EQ(t.cell(t.summa, Nettolön), f.summa) << f.namn;
    // The first month's cell is f.första when given. Otherwise it is empty for "Välj skatt" and
    // the saved text itself for the rest.
    EXPECT_EQ(t.cell(t.rader[0], Nettolön), f.första                     ? f.första
                                            : f.netto[0] == "Välj skatt" ? ""
                                                                         : f.netto[0])
        << f.namn;
  }
}

// Each bar's length is its net divided by the largest net. January's 22369,73 gives 1.0 and
// February's 11184,86 gives about 0.5. Labels are rounded to whole kronor: 22370, 11185, and 0 for
// 0,49. A zero or negative net gets no label and length 0.
TEST(Årsdiagram, StaplarnaVisarNettolönenIHelaKronorOchBaraMånaderMedLön) {
  struct Rad {
    int månad;
    const char* netto;  // nullptr: nothing saved
    const char* etikett;
    double andel;
  };
  const Rad rader[] = {
      {1, "22369,73", "22370", 1.0}, {2, "11184,86", "11185", 0.5}, {3, "0,00", "", 0},
      {4, "-10,05", "", 0},          {5, nullptr, "", 0},           {6, "0,49", "0", 0.49 / 22369.73},
  };
  Årsdata d;
  d.år = 2026;
  for (const auto& r : rader) {
    // May is left unsaved, so its bar must still exist, with neither label nor length.
    if (!r.netto) continue;
    Sparadmånad s;
    s.månad = {2026, r.månad};
    s.figurer[*figurIndex("netto_ore")] = *figurAvText(Enhet::Öre, r.netto);
    d.månader.push_back(s);
  }
  const auto diagram = Årsdiagram::av(Årstabell::av(d));
  for (const auto& r : rader) {
    // Bars are indexed by month − 1, so a month with nothing saved keeps its place.
    const auto& s = diagram.staplar[static_cast<std::size_t>(r.månad - 1)];
    EXPECT_EQ(s.etikett, r.etikett) << r.månad;
    EXPECT_NEAR(s.andel, r.andel, 1e-6) << r.månad;
  }
  EXPECT_EQ(diagram.staplar[2].månad, "mar");
  // The description lists each saved month's full name and exact net text, zero and negative
  // included. It skips the unsaved May, and every entry ends with ". ".
  EXPECT_EQ(diagram.beskrivning, "januari 22369,73. februari 11184,86. mars 0,00. april -10,05. juni 0,49. ");
  // A year with no saved month is described by one fixed sentence.
  EXPECT_EQ(Årsdiagram::av(Årstabell::av(Årsdata{})).beskrivning, "Inga sparade månader");
}

// Starting from 10: January earns 4,5, giving 14,5. February takes out 7,5 without a saved month,
// giving 7. March earns 2 and takes out 1, giving 8. April has neither, so its cells stay empty.
// Whole numbers print without decimals.
TEST(Årstabell, KompsaldoGårFrånIngåendeMånadFörMånad) {
  Årsdata d;
  d.år = 2026;
  d.ingående = 10;
  for (int m : {1, 3}) {
    Sparadmånad s;
    s.månad = {2026, m};
    s.figurer[*figurIndex("komp_timmar")] = m == 1 ? 4.5 : 2;
    d.månader.push_back(s);
  }
  // Withdrawals are keyed by month number and may fall in a month with nothing saved, as February
  // does.
  d.kompUttag = {{2, 7.5}, {3, 1}};
  const auto t = Årstabell::av(d);
  struct Rad {
    int månad;
    const char *in, *ut, *saldo;
  };
  const Rad rader[] = {{1, "4,5", "", "14,5"}, {2, "", "7,5", "7"}, {3, "2", "1", "8"}, {4, "", "", ""}};
  for (const auto& r : rader) {
    const auto& rad = t.rader[static_cast<std::size_t>(r.månad - 1)];
    EXPECT_EQ(t.cell(rad, KompIntjänad), r.in) << r.månad;
    EXPECT_EQ(t.cell(rad, KompUttagen), r.ut) << r.månad;
    EXPECT_EQ(t.cell(rad, KompSaldo), r.saldo) << r.månad;
  }
  // Totals: 4,5 + 2 earned, 7,5 + 1 taken out, and the closing balance 8 as the total's balance.
  EXPECT_EQ(t.cell(t.summa, KompIntjänad), "6,5");
  EXPECT_EQ(t.cell(t.summa, KompUttagen), "8,5");
  EXPECT_EQ(t.cell(t.summa, KompSaldo), "8");
}

// A year's comp balance brought in is the closing balance of the year
// before whenever the archive holds that year; --year says which it is.
TEST_F(ArkivTest, KompsaldotFrånFörraÅretFörsÖverNärArkivetHarDetÅret) {
  starta();
  // December 2023 is saved earning 2 comp hours, which the later years' balances are built on.
  gör({{"cboAV", "0"}, {"UpDownSkatt", "30"}, {"txtVardKomp", "2"}});
  p->arkiv.sparaMånad({2023, 12});
  ASSERT_TRUE(p->arkiv.sättIngående(2023, "4"));
  ASSERT_TRUE(p->arkiv.sättKompUttag({2024, 3}, "1,5"));
  ASSERT_TRUE(p->arkiv.sättIngående(2024, "100"));  // overruled by 2023's closing balance
  ASSERT_TRUE(p->arkiv.sättIngående(2026, "3"));
  const struct {
    int år;
    const char* sista;  // the CSV's last row
  } fall[] = {
      {2023, "Ingående kompsaldo (inskrivet);;;;;;;;4;;"},    // the archive's first year
      {2024, "Ingående kompsaldo (från 2023);;;;;;;;6;;"},    // 4 + 2 earned
      {2025, "Ingående kompsaldo (från 2024);;;;;;;;4,5;;"},  // 6 - 1,5 taken out
      {2026, "Ingående kompsaldo (inskrivet);;;;;;;;3;;"},    // 2025 holds nothing
  };
  for (const auto& f : fall) {
    // Each year is read through lonvimra-calc. Its CSV's last line carries the balance brought in,
    // labelled with where it came from.
    const auto k = kalk({"--dir", mapp.string(), "--year", std::to_string(f.år)});
    ASSERT_EQ(k.status, 0) << k.fel;
    EXPECT_EQ(k.rader().back(), f.sista) << f.år;
  }
}

// Each case starts from an empty archive. Where needed it saves May 2024 with tax 20, then enters
// tax 35 and saves through the menu. The question is asked only when a month would be replaced and
// the month dialog was not cancelled.
TEST_F(ArkivTest, MenynSparaFrågarOmMånadOchFrågarInnanDenErsätter) {
  struct Fall {
    const char* namn;
    bool finnsFörut;
    bool avbryt;
    bool ja;
    bool ersatt;  // the month saved holds the new figures afterwards
  };
  const Fall fall[] = {
      {"ny månad", false, false, true, true},
      {"ersätt ja", true, false, true, true},
      {"ersätt nej", true, false, false, false},
      {"avbryt", true, true, true, false},
  };
  starta();
  for (const auto& f : fall) {
    // The archive file is removed so no case sees a month an earlier case saved.
    std::filesystem::remove(arkivfil());
    gör({{"cboAV", "0"}, {"UpDownSkatt", "20"}});
    if (f.finnsFörut) p->arkiv.sparaMånad({2024, 5});
    gör({{"UpDownSkatt", "35"}});
    // A fresh Testdialog, so questions and answers from the previous case do not count.
    dialog = Testdialog{};
    dialog.månadSvar = Månad{2024, 5};
    dialog.avbrytMånad = f.avbryt;
    dialog.jaSvar = f.ja;
    klicka(p->frmLön4, "mnuSparaMånad");
    EXPECT_EQ(dialog.frågor.size(), f.finnsFörut && !f.avbryt ? 1u : 0u) << f.namn;
    auto sparad = p->arkiv.arkiv().läs({2024, 5});
    // The month exists afterwards if it was there before or the new one was saved.
    ASSERT_EQ(sparad.has_value(), f.finnsFörut || f.ersatt) << f.namn;
    if (sparad) {
      // The saved tax shows which figures won: 35 when replaced, 20 when kept.
      EXPECT_EQ(sparad->inmatning.skatt, f.ersatt ? 35 : 20) << f.namn;
    }
    EXPECT_TRUE(plattform.meddelanden.empty()) << f.namn;
  }
}

TEST_F(ArkivTest, MenynaFöreslårSenasteMånadenOchListarSparadeNyastFörst) {
  starta();
  // Nothing saved: today's month is offered, and opening says there is none.
  klicka(p->frmLön4, "mnuÖppnaMånad");
  ASSERT_EQ(plattform.meddelanden.size(), 1u);
  EXPECT_EQ(plattform.meddelanden[0].titel, "Öppna månad");
  gör({{"cboAV", "0"}, {"UpDownSkatt", "30"}});
  // Cancelling the save dialog still records the month offered, which with nothing saved is
  // dennaMånad. No archive file may appear.
  dialog.avbrytMånad = true;
  klicka(p->frmLön4, "mnuSparaMånad");
  ASSERT_FALSE(dialog.erbjudna.empty());
  EXPECT_EQ(dialog.erbjudna.back(), FrmLön4::dennaMånad());
  EXPECT_EQ(namnI(mapp), sexFiler());

  dialog.avbrytMånad = false;
  // The months are saved out of order, so the newest-first listing must come from sorting and not
  // from the order of saving.
  for (Månad m : {Månad{2025, 11}, Månad{2026, 1}, Månad{2025, 12}}) p->arkiv.sparaMånad(m);
  gör({{"UpDownSkatt", "10"}});
  dialog.valSvar = Månad{2025, 11};
  klicka(p->frmLön4, "mnuÖppnaMånad");
  EXPECT_EQ(dialog.listade, (std::vector<Månad>{{2026, 1}, {2025, 12}, {2025, 11}}));
  // Opening November 2025 brings back its tax of 30 over the 10 just entered.
  EXPECT_EQ(p->frmLön4.k("UpDownSkatt").värde(), 30);
  // The next save offers the month just opened, the year window its year.
  dialog.avbrytMånad = true;
  // After opening, the save dialog offers the opened month and the year window shows its year, not
  // today's.
  klicka(p->frmLön4, "mnuSparaMånad");
  EXPECT_EQ(dialog.erbjudna.back(), (Månad{2025, 11}));
  klicka(p->frmLön4, "mnuÅret");
  EXPECT_EQ(dialog.visadeÅr, std::vector<int>{2025});
}

TEST_F(ArkivTest, KompUttagOchIngåendeSaldoTarTimmarISvensktFormat) {
  struct Fall {
    const char* namn;
    const char* text;
    bool godtas;
    double timmar;
  };
  const Fall fall[] = {
      {"decimalkomma", "7,5", true, 7.5}, {"heltal", "8", true, 8},         {"tomt tar bort", "", true, 0},
      {"blanksteg", " 2 ", true, 2},      {"punkt", "7.5", false, 0},       {"bokstäver", "sju", false, 0},
      {"orimligt", "99999", false, 0},    {"negativt", "-1,5", true, -1.5},
  };
  starta();
  for (const auto& f : fall) {
    // Both values are reset to 3 before each case, so a refused text must leave 3 in place.
    ASSERT_TRUE(p->arkiv.sättKompUttag({2026, 4}, "3"));
    ASSERT_TRUE(p->arkiv.sättIngående(2026, "3"));
    plattform.meddelanden.clear();
    EXPECT_EQ(p->arkiv.sättKompUttag({2026, 4}, f.text), f.godtas) << f.namn;
    EXPECT_EQ(p->arkiv.sättIngående(2026, f.text), f.godtas) << f.namn;
    // A refused text gives one message from each of the two calls, two in all.
    EXPECT_EQ(plattform.meddelanden.size(), f.godtas ? 0u : 2u) << f.namn;
    const auto d = p->arkiv.arkiv().läsÅr(2026);
    const double väntat = f.godtas ? f.timmar : 3;
    // A missing withdrawal reads as 0. The empty text therefore removes the entry and also sets
    // the balance brought in to 0.
    EXPECT_EQ(d.kompUttag.count(4) ? d.kompUttag.at(4) : 0.0, väntat) << f.namn;
    EXPECT_EQ(d.ingående, väntat) << f.namn;
  }
}

TEST_F(ArkivTest, TaBortFrågarFörstOchTarMånadenMedDessKomputtag) {
  starta();
  gör({{"cboAV", "0"}});
  p->arkiv.sparaMånad({2026, 6});
  ASSERT_TRUE(p->arkiv.sättKompUttag({2026, 6}, "4"));
  dialog.jaSvar = false;
  // Answering no leaves both the month and its withdrawal. Answering yes removes both, and each
  // call asks once.
  EXPECT_FALSE(p->arkiv.taBort({2026, 6}));
  EXPECT_TRUE(p->arkiv.arkiv().finns({2026, 6}));
  dialog.jaSvar = true;
  EXPECT_TRUE(p->arkiv.taBort({2026, 6}));
  EXPECT_FALSE(p->arkiv.arkiv().finns({2026, 6}));
  EXPECT_TRUE(p->arkiv.arkiv().läsÅr(2026).kompUttag.empty());
  ASSERT_EQ(dialog.frågor.size(), 2u);
  EXPECT_EQ(dialog.frågor[0], "Vill du ta bort juni 2026 ur månadsarkivet?");
}

TEST_F(ArkivTest, DatabasenLäsesMedVanligaKolumnnamnOchBärSinVersion) {
  starta();
  gör({{"cboAV", "0"}, {"UpDownSkatt", "30"}, {"txtVardPeng", "2,5"}});
  p->arkiv.sparaMånad({2026, 3});
  // The file is opened read-only with plain SQLite, so the checks see what any SQL tool would see,
  // without the program's own reader.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(arkivfil().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  struct Fråga {
    const char* sql;
    std::string svar;
  };
  // Each query must give one row whose first column as text equals svar. avgrupp_ore 2050000 is
  // 20500,00 kronor in öre. vard_peng keeps the box's text "2,5", while the hours column is stored
  // as a real 2.5.
  const Fråga frågor[] = {
      {"PRAGMA user_version", std::to_string(Arkivversion)},
      {"PRAGMA application_id", "1280724276"},
      {"SELECT avgrupp_text FROM manader WHERE ar = 2026 AND manad = 3", "Montör"},
      {"SELECT skatt_procent FROM manader", "30"},
      {"SELECT vard_peng FROM manader", "2,5"},
      {"SELECT avgrupp_ore FROM manader", "2050000"},
      {"SELECT typeof(overtid_timmar) || ' ' || overtid_timmar FROM manader", "real 2.5"},
      {"SELECT count(*) FROM manader WHERE netto_ore IS NULL", "0"},
      {"SELECT count(*) FROM komp_uttag", "0"},
      {"SELECT count(*) FROM komp_ingaende", "0"},
  };
  for (const auto& f : frågor) {
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, f.sql, -1, &s, nullptr), SQLITE_OK) << f.sql;
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW) << f.sql;
    EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), f.svar) << f.sql;
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
}

// An archive an earlier version wrote, with the year tables and the months
// that version showed from it: the first use brings it over to this version,
// and no later use changes a byte.
TEST_F(ArkivTest, EttArkivFrånEnTidigareVersionVisasSomFörutOchFörsÖverEnGång) {
  struct Fall {
    const char *val, *värde, *förväntat;
  };
  const struct {
    const char* namn;
    std::vector<Fall> fall;
    // The hours taken out and the balance brought in, which came over with
    // the months.
    int år;
    double ingående;
    std::map<int, double> kompUttag;
  } arkiv[] = {
      {"manader-v1",
       {{"--year", "2026", "2026.csv"},
        {"--year", "2025", "2025.csv"},
        {"--open-month", "2025-11", "2025-11.txt"},
        {"--open-month", "2025-12", "2025-12.txt"},
        {"--open-month", "2026-01", "2026-01.txt"},
        {"--open-month", "2026-03", "2026-03.txt"},
        {"--open-month", "2026-05", "2026-05.txt"}},
       2025,
       12.5,
       {{12, 2.5}}},
      {"manader-v3", {{"--year", "2026", "2026.csv"}, {"--open-month", "2026-02", "2026-02.txt"}}, 2026, 0, {{3, 5.0}}},
  };
  // The months are kept without the captions and the lists' entries, which
  // come from the program and the settings, not from the archive.
  const std::regex utanför(R"(^(Label|Line)\d*=|^cbo\w+\(\d+\)=)");
  // Keeps every output line except those the regex matches, each ending in '\n', so the result can
  // be compared with the stored expected text.
  auto månadensRader = [&](const std::string& ut) {
    std::istringstream in(ut);
    std::string rader;
    for (std::string rad; std::getline(in, rad);)
      if (!std::regex_search(rad, utanför)) rader += rad + '\n';
    return rader;
  };
  for (const auto& a : arkiv) {
    SCOPED_TRACE(a.namn);
    // Each archive's folder holds a "mapp" folder, copied over the test folder, and the expected
    // output file for every run.
    const std::filesystem::path data = std::filesystem::path(LONVIMRA_TESTDATA) / a.namn;
    for (const auto& fil : std::filesystem::directory_iterator(data / "mapp"))
      std::filesystem::copy_file(fil.path(), mapp / fil.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    std::vector<std::uint8_t> förd;
    for (const auto& f : a.fall) {
      const auto k = kalk({"--dir", mapp.string(), f.val, f.värde});
      EXPECT_EQ(k.status, 0) << f.värde << k.fel;
      const auto väntat = läsFil(data / f.förväntat);
      EXPECT_EQ(månadensRader(k.ut), std::string(väntat.begin(), väntat.end())) << f.värde;
      // After the first run the archive must carry this version and the program's id. Its bytes
      // are kept, and every later run must leave the file byte for byte the same.
      if (förd.empty()) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(arkivfil().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM pragma_user_version, pragma_application_id", -1, &s, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s, 0), Arkivversion);
        EXPECT_EQ(sqlite3_column_int(s, 1), ArkivetsProgramid);
        sqlite3_finalize(s);
        sqlite3_close(db);
        förd = läsFil(arkivfil());
      } else {
        EXPECT_EQ(läsFil(arkivfil()), förd) << f.värde;
      }
    }
    // Reading the year directly with Månadsarkiv shows the balance brought in and the withdrawals
    // as the older archive held them.
    const auto år = Månadsarkiv(arkivfil()).läsÅr(a.år);
    EXPECT_EQ(år.ingående, a.ingående);
    EXPECT_EQ(år.kompUttag, a.kompUttag);
  }
}

// Each month keeps the tax it was saved with, whatever the choice in force
// when it is opened again, and the year shows how each month was taxed.
TEST_F(ArkivTest, MånadenBehållerSinSkattOchÅretVisarDen) {
  tabellerFörDettaÅr(mapp);
  // Menu actions that choose the percentage tax and save it, used as a run's tax choice.
  const std::vector<std::string> procent = {"mnuSkatt", "frmSkatt.optSkatt(0)=1", "frmSkatt.cmdSpara"};
  const struct {
    const char* månad;
    std::vector<std::string> sparadMed, sedan;
    std::string skattesätt;  // as the percent label and the year show it
  } fall[] = {{"2026-01", {"--tax-table", "33:3"}, procent, "T33/3"},
              {"2026-02", {"--tax-table", "30"}, {"--tax-table", "33:3"}, "T30"},
              {"2026-03", procent, {"--tax-table", "41:6"}, "31%"}};
  starta();
  for (const auto& f : fall) {
    // The second insert goes in front of the first, so the run's arguments after the first two are
    // --save-month and the month, then the tax choice, then the steps.
    auto a = kalkåtgärder({{"cboAV", "0"}, {"UpDownSkatt", "31"}, {"txtVardPeng", "2,5"}}), b = f.sedan;
    a.insert(a.begin() + 2, f.sparadMed.begin(), f.sparadMed.end());
    a.insert(a.begin() + 2, {"--save-month", f.månad});
    b.insert(b.begin(), {"--dir", mapp.string()});
    // Three runs in order: one saves the month, one then changes the tax choice, and one opens the
    // month again.
    const auto sparad = kalk(a), sedan = kalk(b), öppnad = kalk({"--dir", mapp.string(), "--open-month", f.månad});
    ASSERT_EQ(sparad.status + sedan.status + öppnad.status, 0) << f.månad << sparad.fel << öppnad.fel;
    EXPECT_EQ(öppnad.etiketter(*p), sparad.etiketter(*p)) << f.månad;
    // The reopened month's percent label shows the tax it was saved with, whatever the later run
    // chose.
    EXPECT_NE(öppnad.ut.find("lblSkattProcent=" + f.skattesätt + "\n"), std::string::npos) << f.månad;
  }
  const auto år = kalk({"--dir", mapp.string(), "--year", "2026"}).rader();
  // The year's rows start after the header and end with each month's tax text, so the tax rate is
  // the last column.
  for (std::size_t i = 0; i < std::size(fall); ++i) EXPECT_TRUE(år.at(i + 1).ends_with(";" + fall[i].skattesätt)) << i;
}

TEST_F(ArkivTest, LonvimraCalcSparaKompOchÅrSomFil) {
  // The withdrawal is set before the month is saved. Six hours earned less 3,5 taken out leaves a
  // balance of 2,5, which the export must show in that order.
  const auto spara = kalk({"--dir", mapp.string(), "--komp-out", "2026-02=3,5", "--save-month", "2026-02", "cboAV=0",
                           "UpDownSkatt=30", "txtVardKomp=6"});
  ASSERT_EQ(spara.status, 0) << spara.fel;
  EXPECT_NE(spara.ut.find("lblNettoAllt="), std::string::npos);
  const auto csv = mapp / "2026.csv";
  const auto år = kalk({"--dir", mapp.string(), "--year", "2026", "--csv", csv.string()});
  ASSERT_EQ(år.status, 0) << år.fel;
  // With --csv the table goes only to the file, and standard output stays empty.
  EXPECT_EQ(år.ut, "");
  const auto bytes = läsFil(csv);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("\nfebruari;"), std::string::npos) << text;
  EXPECT_NE(text.find(";6;3,5;2,5;"), std::string::npos) << text;  // earned, taken out, balance
}

TEST_F(ArkivTest, LonvimraCalcVägrarMedStatusEttOchEnRad) {
  // A month is saved first, so every refusal below can be checked to leave an existing archive
  // untouched.
  const auto finns = kalk({"--dir", mapp.string(), "--save-month", "2026-01", "cboAV=0"});
  ASSERT_EQ(finns.status, 0) << finns.fel;
  struct Fall {
    const char* namn;
    std::vector<std::string> argument;
    int status;
    std::string i;      // in the line on standard error
    std::string först;  // a shell command before the run
  };
  const std::string inteEgen = ": is the month archive or a settings file";
  const std::string egen = ": is one of the program's own files";
  // A state file, a link to it, and an older year's tax file are made so that --csv onto each of
  // them can be refused.
  skrivFil(mapp / "Tillstand.txt", {'a', '=', '1', '\n'});
  std::filesystem::create_symlink("Tillstand.txt", mapp / "tillstand-lank");
  skrivFil(mapp / Skatteår::filnamn(2025), {'x'});
  // Status 2 marks a malformed command line, such as a value missing or an unknown control. Status
  // 1 marks a value or a file that is refused, such as a month outside the calendar or hours
  // outside the year window.
  const Fall fall[] = {
      {"saknad månad", {"--open-month", "2026-02"}, 1, "no month 2026-02"},
      {"dålig månad att öppna", {"--open-month", "2026-13"}, 1, "2026-13"},
      {"dålig månad att spara", {"--save-month=26-01"}, 1, "26-01"},
      {"dålig komp", {"--komp-out", "2026-01=sju"}, 1, "2026-01=sju"},
      {"komp utan timmar", {"--komp-out", "2026-01"}, 1, "2026-01"},
      {"dåligt år", {"--year", "20x6"}, 1, "20x6"},
      {"csv utan år", {"--csv", "x.csv"}, 1, "--year"},
      {"värde saknas", {"--year"}, 2, "--year needs a value"},
      // A month without a calculation is no month to keep.
      {"ny arbetsplats", {"--save-month", "2026-02", "cboAV=0", "optPlats(2)=1"}, 1, "ingen AV-grupp är vald"},
      {"ingen timfaktor",
       {"--save-month", "2026-02", "cboAV=0", "mnuFack", "ÄndraFack.txtTimfaktor=0", "ÄndraFack.cmdSpara",
        "ÄndraFack.cmdStäng"},
       1,
       "timfaktorn saknas"},
      {"tom månad att spara", {"--save-month="}, 2, "--save-month needs a value"},
      {"tom månad som eget argument", {"--save-month", ""}, 2, "--save-month needs a value"},
      {"tom månad att öppna", {"--open-month="}, 2, "--open-month needs a value"},
      {"tomt år", {"--year="}, 2, "--year needs a value"},
      {"tom komp", {"--komp-out="}, 2, "--komp-out needs a value"},
      {"komp utanför årsfönstret", {"--komp-out", "2026-01=10000"}, 1, "2026-01=10000"},
      {"negativ komp utanför", {"--komp-out", "2026-01=-50000"}, 1, "2026-01=-50000"},
      {"komp före en vägrad åtgärd", {"--komp-out", "2026-01=5", "txtFinnsInte=1"}, 2, "txtFinnsInte"},
      {"csv till en mapp efter sparandet",
       {"--save-month", "2026-02", "--year", "2026", "--csv", mapp.string() + "/"},
       1,
       mapp.string() + "/: Is a directory"},
      {"csv över arkivet", {"--save-month", "2026-02", "--year", "2026", "--csv", arkivfil()}, 1, inteEgen},
      {"csv över en inställningsfil", {"--year", "2026", "--csv", mapp / "Fack.lvi"}, 1, inteEgen},
      {"csv över arkivets journal", {"--year", "2026", "--csv", arkivfil().string() + "-journal"}, 1, inteEgen},
      {"csv över tillståndsfilen", {"--year", "2026", "--csv", mapp / "Tillstand.txt"}, 1, egen},
      {"csv över en länk till tillståndsfilen", {"--year", "2026", "--csv", mapp / "tillstand-lank"}, 1, egen},
      {"csv över en äldre skattetabell", {"--year", "2026", "--csv", mapp / Skatteår::filnamn(2025)}, 1, egen},
      {"filstorleksgräns",
       {"--save-month", "2026-02", "cboAV=0"},
       1,
       "större än programmet får skriva",
       "ulimit -f 8; "},
  };
  // The archive's bytes, the settings file and the folder's names are taken before the runs, as
  // every refusal must leave all three as they were.
  const auto före = läsFil(arkivfil());
  const auto fack = läsFil(mapp / "Fack.lvi");
  const auto namn = namnI(mapp);
  for (const auto& f : fall) {
    std::vector<std::string> a = {"--dir", mapp.string()};
    a.insert(a.end(), f.argument.begin(), f.argument.end());
    // f.först is put before the run in the shell. "ulimit -f 8; " caps the file size the run may
    // write, so saving the month must fail.
    const auto k = kalk(a, f.först);
    EXPECT_EQ(k.status, f.status) << f.namn;
    EXPECT_EQ(k.fel.rfind("lonvimra-calc: ", 0), 0u) << f.namn << ": " << k.fel;
    EXPECT_NE(k.fel.find(f.i), std::string::npos) << f.namn << ": " << k.fel;
    if (f.status == 1) {
      // A refusal with status 1 is exactly one line on standard error.
      EXPECT_EQ(std::count(k.fel.begin(), k.fel.end(), '\n'), 1) << f.namn << ": " << k.fel;
    }
    EXPECT_EQ(läsFil(arkivfil()), före) << f.namn;
    // A setting the run's own actions saved is the worker's, not the refusal's.
    if (std::find(f.argument.begin(), f.argument.end(), "ÄndraFack.cmdSpara") == f.argument.end()) {
      EXPECT_EQ(läsFil(mapp / "Fack.lvi"), fack) << f.namn;
    }
    // The settings file is restored after each case, so a run that saved a setting does not carry
    // it into the next case.
    skrivFil(mapp / "Fack.lvi", fack);
    EXPECT_EQ(namnI(mapp), namn) << f.namn;
  }
}

// A month as another program may have left it: a value a control cannot
// take makes that month damaged and leaves the window as it was; a text
// longer than its box is cut as typing it would be.
TEST_F(ArkivTest, EnÖppnadMånadFöljerKontrollernasRegler) {
  struct Fall {
    const char* namn;
    void (*ändra)(Månadsinmatning&);
    const char* vardPeng;  // txtVardPeng afterwards; nullptr: the month is damaged
  };
  const Fall fall[] = {
      {"kryss 7", [](Månadsinmatning& in) { in.vvk = 7; }, nullptr},
      {"kryss -1", [](Månadsinmatning& in) { in.fack = -1; }, nullptr},
      {"kryss 2", [](Månadsinmatning& in) { in.resultat = 2; }, nullptr},
      {"arbetsplats 4", [](Månadsinmatning& in) { in.plats = 4; }, nullptr},
      {"arbetsplats -1", [](Månadsinmatning& in) { in.plats = -1; }, nullptr},
      {"skatt 61", [](Månadsinmatning& in) { in.skatt = 61; }, nullptr},
      {"skatt -1", [](Månadsinmatning& in) { in.skatt = -1; }, nullptr},
      {"NUL i rutan", [](Månadsinmatning& in) { in.rutor[0] = "1" + std::string(1, '\0'); }, nullptr},
      {"radbrytning", [](Månadsinmatning& in) { in.rutor[5] = "1\n"; }, nullptr},
      {"miljon tecken", [](Månadsinmatning& in) { in.rutor[0] = std::string(1000000, '7'); }, "777777"},
  };
  starta();
  gör({{"cboAV", "0"}, {"UpDownSkatt", "30"}, {"txtVardPeng", "2"}});
  p->arkiv.sparaMånad({2026, 2});
  for (const auto& f : fall) {
    // The current input as a March month is changed in one field and written straight into the
    // archive, as another program might have left it.
    Sparadmånad s = p->arkiv.nuvarande({2026, 3});
    f.ändra(s.inmatning);
    p->arkiv.arkiv().spara(s);
    // The box is set to "1" first, so a refused opening can be seen to leave the window as it was.
    gör({{"txtVardPeng", "1"}});
    plattform.meddelanden.clear();
    EXPECT_EQ(p->arkiv.öppnaFrånÅret({2026, 3}), f.vardPeng != nullptr) << f.namn;
    // The million sevens are cut to "777777", six characters, as typing them would be.
    EXPECT_EQ(huvud("txtVardPeng").text(), f.vardPeng ? f.vardPeng : "1") << f.namn;
    if (!f.vardPeng) {
      ASSERT_EQ(plattform.meddelanden.size(), 1u) << f.namn;
      EXPECT_NE(plattform.meddelanden[0].text.find("mars 2026 i månadsarkivet"), std::string::npos) << f.namn;
    }
    // February still opens after each damaged March, so one bad month does not block the others.
    EXPECT_TRUE(p->arkiv.öppnaFrånÅret({2026, 2})) << f.namn;
  }
}

}  // namespace
}  // namespace lönvimra::test

namespace lönvimra::test {
namespace {

// Within each menu, and among the top-level menus, no two items share an
// access key, the archive's new items included.
TEST(Arkivmenyer, ÅtkomsttangenternaKrockarInteInomNågonMeny) {
  // Keys are grouped by the item's container, each key mapped to the first item that used it.
  std::map<std::string, std::map<std::string, std::string>> perMeny;  // menu -> key -> item
  int nya = 0;
  for (const auto& d : FrmLön4::deklaration().kontroller) {
    if (d.slag != Slag::Meny) continue;
    const auto och = d.text.find('&');
    // An item with no ampersand, or with one as its last character, has no access key.
    if (och == std::string::npos || och + 1 >= d.text.size()) continue;
    // The letter after the ampersand, which may be two bytes (å, ä, ö).
    const std::size_t längd = (static_cast<unsigned char>(d.text[och + 1]) & 0x80) ? 2 : 1;
    std::string tangent = d.text.substr(och + 1, längd);
    // std::tolower works on single ASCII bytes only, so the Swedish capitals are lowered by
    // comparing whole texts.
    for (auto [stor, liten] : {std::pair{"Å", "å"}, {"Ä", "ä"}, {"Ö", "ö"}})
      if (tangent == stor) tangent = liten;
    if (längd == 1) tangent[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(tangent[0])));
    // emplace fails when the key is already taken, and plats then points at the item that holds
    // it, for the failure message.
    auto [plats, ny] = perMeny[d.behållare].emplace(tangent, d.namn);
    EXPECT_TRUE(ny) << d.namn << " and " << plats->second << " share the key " << tangent;
    if (d.namn == "mnuSparaMånad" || d.namn == "mnuÖppnaMånad" || d.namn == "mnuÅret") ++nya;
  }
  // All three archive items must carry an access key, or they would not be counted here.
  EXPECT_EQ(nya, 3);
  EXPECT_EQ(perMeny["mnuArkiv"].at("m"), "mnuSparaMånad");
  EXPECT_EQ(perMeny["mnuArkiv"].at("p"), "mnuÖppnaMånad");
  EXPECT_EQ(perMeny["mnuVisa"].at("r"), "mnuÅret");
}

}  // namespace
}  // namespace lönvimra::test

namespace lönvimra::test {
namespace {

// The year's table on the printer, in columns that line up; a printer that
// fails or is missing gets the report's message.
TEST_F(ArkivTest, ÅretSkrivsUtIKolumnerOchEnMisslyckadUtskriftSägs) {
  struct Fall {
    const char* namn;
    bool harSkrivare, lyckas;
    bool meddelande;
  };
  const Fall fall[] = {{"skrivaren tar sidan", true, true, false},
                       {"skrivaren vägrar", true, false, true},
                       {"ingen skrivare", false, true, true}};
  starta();
  gör({{"cboAV", "0"}, {"UpDownSkatt", "30"}, {"txtVardKomp", "3"}});
  p->arkiv.sparaMånad({2026, 4});
  const std::string netto = huvud("lblNettoAllt").text();
  for (const auto& f : fall) {
    // A fresh Testskrivare for each case, so lines from the previous printout are not inspected
    // again.
    plattform.skrivaren = Testskrivare{};
    plattform.skrivaren.lyckas = f.lyckas;
    plattform.harSkrivare = f.harSkrivare;
    plattform.meddelanden.clear();
    p->arkiv.skrivUt(2026);
    // Only a printer that takes the page leaves no message. A refusal or a missing printer gives
    // one titled "Går ej att skriva ut".
    ASSERT_EQ(plattform.meddelanden.size(), f.meddelande ? 1u : 0u) << f.namn;
    if (f.meddelande) {
      EXPECT_EQ(plattform.meddelanden[0].titel, "Går ej att skriva ut") << f.namn;
    }
    // Without a printer there are no printed lines to check.
    if (!f.harSkrivare) continue;
    const auto& r = plattform.skrivaren.rader;
    ASSERT_GE(r.size(), 18u) << f.namn;
    EXPECT_EQ(r[0], "Året 2026");
    EXPECT_EQ(plattform.skrivaren.teckensnitt, "Courier New");
    // Every line at the margin, not only the first.
    for (int x : plattform.skrivaren.xLägen) EXPECT_EQ(x, 700) << f.namn;
    // Every row as wide as the heading, counted in characters.
    auto tecken = [](const std::string& s) {
      // Characters are counted by skipping UTF-8 continuation bytes (10xxxxxx), so "Månad" counts
      // five, as it looks on the page.
      return std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; });
    };
    // The heading's width is the measure. Each of the fourteen rows after it must match it for the
    // columns to line up.
    const auto bredd = tecken(r[2]);
    for (std::size_t i = 3; i < 3 + 14; ++i) EXPECT_EQ(tecken(r[i]), bredd) << f.namn << ": " << r[i];
    // The April row, the one month saved, begins with its name and holds the net exactly as the
    // window showed it, with a space on each side.
    EXPECT_EQ(r[7].rfind("april", 0), 0u) << r[7];
    EXPECT_NE(r[7].find(" " + netto + " "), std::string::npos) << r[7];
  }
}

}  // namespace
}  // namespace lönvimra::test
