// The main window's controls, declared once. Positions are twips relative to
// each control's container, as the window was designed.
#include <array>

#include "ui/main/frmLön4.h"

namespace lönvimra {

namespace {

// The tabs "Övertid" and "Produktionsövertid" hold two copies of one grid:
// three kinds of day, each with a row paid as money and a row taken as
// compensatory time; each row an hours box and the rate and month figures.
struct Grid {
  // Index of the SSTab1 tab the grid goes on: 0 for "Övertid", 1 for "Produktionsövertid".
  int flik;
  std::array<const char*, 3> rubriker;     // "Arbetad tid", "Kronor i timmen", "Kronor i månaden"
  std::array<const char*, 3> dagrubriker;  // caption label of each kind of day
  std::array<const char*, 6> radrubriker;  // "Pengar" / "Komp." of each row
  std::array<const char*, 6> rader;        // stem of each row's box and labels
  // Passed as the last argument to each of the grid's twelve hours boxes; the two tabs are given 6
  // and 0.
  int maxLängd;                            // of the hours boxes
};

// Adds one grid's controls to the list, all inside SSTab1 on tab g.flik: three column headers,
// then a caption and two rows for each kind of day. The lefts line up by column, with headers,
// boxes and value labels sharing 2640, 3360 and 4200, so each row's figures sit under their
// header.
void läggTillGrid(std::vector<KontrollDekl>& k, const Grid& g) {
  const char* flikar = "SSTab1";
  k.push_back(etikett(g.rubriker[0], "Arbetad tid", flikar, 2640, 480, 615, 375).påFlik(g.flik));
  k.push_back(etikett(g.rubriker[1], "Kronor i timmen", flikar, 3360, 480, 615, 375).påFlik(g.flik));
  k.push_back(etikett(g.rubriker[2], "Kronor i månaden", flikar, 4200, 480, 735, 375).påFlik(g.flik));

  // Fixed placement of each kind of day, the same on both tabs: the caption's top, width and
  // height, and the tops of its money row and comp row.
  struct Dag {
    const char* text;
    int rubrikTopp, rubrikBredd, rubrikHöjd, pengarTopp, kompTopp;
  };
  // Each caption sits beside its two rows. Free weekdays, for example, has its caption at 1920 and
  // its rows at 1920 and 2280; the rows of successive days are 360 apart within a day.
  const std::array<Dag, 3> dagar = {{
      {"Måndag - fredag (ordinarie arbetsdagar)", 1080, 1575, 495, 960, 1320},
      {"Arbetsfria vardagar i gällande arbetstidsschema", 1920, 1335, 615, 1920, 2280},
      {"Lördag - söndag och helgdagar", 3000, 1335, 495, 2880, 3240},
  }};
  for (std::size_t d = 0; d < dagar.size(); ++d) {
    const auto& dag = dagar[d];
    k.push_back(etikett(g.dagrubriker[d], dag.text, flikar, 240, dag.rubrikTopp, dag.rubrikBredd, dag.rubrikHöjd)
                    .påFlik(g.flik));
    for (int r = 0; r < 2; ++r) {
      // Rows run money then comp within a day. Day 1 (free weekdays) with r = 1 gives row 3, which
      // on tab 0 is the stem FriVardKomp at top 2280.
      std::size_t rad = 2 * d + static_cast<std::size_t>(r);
      int topp = r == 0 ? dag.pengarTopp : dag.kompTopp;
      // The stem is copied into a std::string so the control names can be built with +.
      std::string stam = g.rader[rad];
      k.push_back(
          etikett(g.radrubriker[rad], r == 0 ? "Pengar" : "Komp.", flikar, 2040, topp, 495, 255).påFlik(g.flik));
      // These names must match those FrmLön4's övertidsrader looks up ("txt" + stem, "lbl" + stem
      // + "Tim", "lbl" + stem + "Mån") and those listed in deklaration().
      k.push_back(textruta("txt" + stam, -1, flikar, 2640, topp, 615, 285, g.maxLängd).påFlik(g.flik));
      k.push_back(värdeEtikett("lbl" + stam + "Tim", flikar, 3360, topp, 735, 255).påFlik(g.flik));
      k.push_back(värdeEtikett("lbl" + stam + "Mån", flikar, 4200, topp, 975, 255).påFlik(g.flik));
    }
  }
}

// Six of the window's twelve overtime rows, from the first given.
std::array<const char*, 6> flikensRader(std::size_t första) {
  // första + 5 must stay below twelve. The callers pass 0, which gives the Övertid tab's stems,
  // and 6, which gives the production stems.
  std::array<const char*, 6> rader{};
  for (std::size_t i = 0; i < rader.size(); ++i) rader[i] = FrmLön4::Övertidsstammar[första + i];
  return rader;
}

// Builds the window's whole control list. Each frame or tab is added before the controls placed in
// it, and a child's position is taken from its container.
std::vector<KontrollDekl> huvudfönstretsKontroller() {
  std::vector<KontrollDekl> k;

  // Basic income.
  k.push_back(ram("Frame1", "Grund inkomst", "", 120, 120, 4215, 3495));
  // The three buttons carry indices 1 to 3. optPlats_Click stores that index as ValdPlats, and it
  // is the range FyllAvGruppLista accepts.
  k.push_back(alternativ("optPlats", 1, "Flöde, hytt eller motor", "Frame1", 240, 360, 2055, 255));
  k.push_back(alternativ("optPlats", 2, "Förarbeten eller material", "Frame1", 240, 600, 2415, 255));
  k.push_back(alternativ("optPlats", 3, "Sluss, justering eller provkörning", "Frame1", 240, 840, 2655, 255));
  k.push_back(etikett("Label69", "Kronor i månaden", "Frame1", 3120, 720, 735, 375));
  k.push_back(kombiruta("cboAV", "Välj AV-grupp", "Frame1", 240, 1200, 2535, 315));
  k.push_back(värdeEtikett("lblAv", "Frame1", 3120, 1200, 855, 255));
  // The caption given here is the one FyllAttLista sets and cboAtt_Click puts back when nothing is
  // selected.
  k.push_back(kombiruta("cboAtt", "Anställningstidstillägg", "Frame1", 240, 1680, 2535, 315));
  k.push_back(värdeEtikett("lblAtt", "Frame1", 3120, 1680, 855, 255));
  // The check box is declared without a caption and marked to get its text at run time.
  k.push_back(kryssruta("chkResult", "", "Frame1", 240, 2160, 2295, 255).medTextVidKörning());
  k.push_back(värdeEtikett("lblResult", "Frame1", 3120, 2160, 855, 255));
  k.push_back(etikett("Label3", "Timlön", "Frame1", 2400, 2520, 615, 255));
  k.push_back(värdeEtikett("lblTimlön", "Frame1", 2400, 2760, 615, 255));
  k.push_back(etikett("Label81", "Grundinkomst brutto", "Frame1", 240, 2760, 1815, 255));
  k.push_back(värdeEtikett("lblGrundlönBrutto", "Frame1", 3120, 2760, 855, 255));
  k.push_back(etikett("Label72", "Grundinkomst netto", "Frame1", 240, 3120, 1815, 255));
  k.push_back(värdeEtikett("lblGrundlönNetto", "Frame1", 3120, 3120, 855, 255));

  // The three tabs: overtime, production overtime, and the overtime rates.
  k.push_back(flikar("SSTab1", {"Övertid", "Produktionsövertid", "Inställningar övertid "}, "", 4440, 120, 5415, 4215));
  // Tab 0 takes stems 0 to 5, and 6 is passed as its boxes' maxLängd.
  läggTillGrid(k, {0,
                   {"Label28", "Label29", "Label30"},
                   {"Label1", "Label45", "Label46"},
                   {"Label4", "Label5", "Label8", "Label9", "Label16", "Label17"},
                   flikensRader(0),
                   6});
  // The information button sits only on the Övertid tab, at top 3720, below the last grid row at
  // 3240.
  k.push_back(knapp("cmdI", "i", "SSTab1", 4800, 3720, 375, 330)
                  .påFlik(0)
                  .medTeckensnitt("Courier New", 9.75, true)
                  .medTips("Information"));
  // Tab 1 takes stems 6 to 11, and 0 is passed as its boxes' maxLängd.
  läggTillGrid(k, {1,
                   {"Label25", "Label26", "Label27"},
                   {"Label20", "Label39", "Label48"},
                   {"Label23", "Label24", "Label33", "Label34", "Label42", "Label43"},
                   flikensRader(6),
                   0});
  // Tab 2 holds the rate settings: an overtime box and a production-overtime box for each kind of
  // day, all at left 4320. Their names and order are those of satsrutor in FrmLön4, which
  // cmdSparaÖvertid_Click, HämtaÖvertid and VisaÖvertid rely on.
  const char* t = "SSTab1";
  k.push_back(etikett("Label66", "Här ändras timersättning av övertid", t, 120, 600, 2460, 195).påFlik(2));
  k.push_back(etikett("Label59", "Ändra värde", t, 4320, 720, 615, 375).påFlik(2));
  k.push_back(etikett("Label51", "Måndag - fredag (ordinarie arbetsdagar)", t, 240, 1320, 1575, 390).påFlik(2));
  k.push_back(etikett("Label61", "Övertid", t, 2160, 1200, 510, 195).påFlik(2));
  k.push_back(textruta("txtÄndraÖvMån", -1, t, 4320, 1200, 615, 285).påFlik(2));
  k.push_back(etikett("Label60", "Produktionsövertid", t, 2160, 1560, 1320, 195).påFlik(2));
  k.push_back(textruta("txtÄndraÖvMånProd", -1, t, 4320, 1560, 615, 285).påFlik(2));
  k.push_back(linje("Line1", t, 120, 1920, 5160, 1920).påFlik(2));
  k.push_back(etikett("Label50", "Arbetsfria vardagar i gällande arbetstidsschema", t, 240, 2040, 1335, 615).påFlik(2));
  k.push_back(etikett("Label63", "Övertid", t, 2160, 2040, 510, 195).påFlik(2));
  k.push_back(textruta("txtÄndraÖvFria", -1, t, 4320, 2040, 615, 285).påFlik(2));
  k.push_back(etikett("Label62", "Produktionsövertid", t, 2160, 2400, 1320, 195).påFlik(2));
  k.push_back(textruta("txtÄndraÖvFriaProd", -1, t, 4320, 2400, 615, 285).påFlik(2));
  k.push_back(linje("Line2", t, 120, 2760, 5160, 2760).påFlik(2));
  k.push_back(etikett("Label49", "Lördag - söndag och helgdagar", t, 240, 3000, 1335, 495).påFlik(2));
  k.push_back(etikett("Label65", "Övertid", t, 2160, 2880, 510, 195).påFlik(2));
  k.push_back(textruta("txtÄndraÖvSön", -1, t, 4320, 2880, 615, 285).påFlik(2));
  k.push_back(etikett("Label64", "Produktionsövertid", t, 2160, 3240, 1320, 195).påFlik(2));
  k.push_back(textruta("txtÄndraÖvSönProd", -1, t, 4320, 3240, 615, 285).påFlik(2));
  // A vertical line at left 2040, running from top 1080 to 3600, divides the day captions (ending
  // at 240 + 1575 = 1815) from the rate rows at 2160.
  k.push_back(linje("Line3", t, 2040, 1080, 2040, 3600).påFlik(2));
  // This button checks and stores the six boxes above.
  k.push_back(knapp("cmdSparaÖvertid", "Spara", t, 3840, 3720, 1215, 375).påFlik(2));

  // Expenses and tax.
  k.push_back(ram("Frame3", "Utgifter", "", 120, 3720, 4215, 1575));
  k.push_back(kryssruta("chkFack", "Fackföreningsavgift", "Frame3", 240, 360, 1695, 255));
  k.push_back(
      värdeEtikett("lblFackavgift", "Frame3", 3120, 360, 855, 255).medTips("Fackföreningsavgift allt inräknat"));
  k.push_back(kryssruta("chkVVK", "VVK försäkringsförening", "Frame3", 240, 720, 2055, 255));
  k.push_back(värdeEtikett("lblVVK", "Frame3", 3120, 720, 855, 255));
  // A captionless frame only 40 high lies across Frame3 between the fee rows and the tax row.
  k.push_back(ram("Frame4", "", "Frame3", 120, 1080, 3975, 40));
  k.push_back(etikett("Label67", "Välj din skatt", "Frame3", 240, 1200, 1215, 255));
  k.push_back(
      etikett("Label68", "-", "Frame3", 1320, 1200, 195, 240).medTeckensnitt("Arial", 12).med(Justering::Centrerad));
  // The range 0 to 60 bounds the tax percent that UpDownSkatt_Change stores. The "-" and "+"
  // labels on either side get no handler.
  k.push_back(snurra("UpDownSkatt", "Frame3", 1560, 1200, 615, 255, 0, 60).medTips("Tryck fram den skatt du har"));
  k.push_back(
      etikett("Label70", "+", "Frame3", 2280, 1200, 135, 270).medTeckensnitt("Arial", 12).med(Justering::Centrerad));
  // Shows the percent as text, for example "32%".
  k.push_back(värdeEtikett("lblSkattProcent", "Frame3", 2520, 1200, 495, 255).med(Justering::Centrerad));
  k.push_back(värdeEtikett("lblSkatt", "Frame3", 3120, 1200, 855, 255).medTips("Skatt allt inräknat"));

  // Summary.
  k.push_back(ram("Frame6", "Summering", "", 120, 5400, 4215, 1455));
  k.push_back(etikett("Label76", "Bruttolön med allt inräknat", "Frame6", 240, 360, 1935, 255));
  k.push_back(värdeEtikett("lblBruttoAllt", "Frame6", 3120, 360, 855, 255));
  k.push_back(etikett("Label80", "Nettolön med allt inräknat", "Frame6", 240, 720, 2175, 255));
  k.push_back(värdeEtikett("lblNettoAllt", "Frame6", 3120, 720, 855, 255));
  k.push_back(etikett("Label52", "Förlust sjukdom netto", "Frame6", 240, 1080, 1815, 255));
  k.push_back(värdeEtikett("lblSummaFörlustSjukdom", "Frame6", 3120, 1080, 855, 255));

  // Overtime income.
  k.push_back(ram("Frame5", "Inkomst av övertid", "", 4440, 4560, 2535, 2295));
  k.push_back(etikett("Label58", "Övertidslön (brutto)", "Frame5", 120, 360, 975, 375));
  k.push_back(värdeEtikett("lblÖvertidBrutto", "Frame5", 1440, 360, 975, 255));
  k.push_back(etikett("Label57", "Övertidslön (netto)", "Frame5", 120, 840, 1095, 375));
  k.push_back(värdeEtikett("lblÖvertidNetto", "Frame5", 1440, 840, 975, 255));
  k.push_back(etikett("Label73", "Timmar övertid", "Frame5", 120, 1320, 1095, 255));
  k.push_back(värdeEtikett("lblTimmarÖvertid", "Frame5", 1440, 1320, 975, 255));
  k.push_back(etikett("Label74", "Innarbetad komp.", "Frame5", 120, 1800, 1335, 255));
  k.push_back(värdeEtikett("lblTimmarKomp", "Frame5", 1440, 1800, 975, 255));

  // Sick-pay deduction.
  k.push_back(ram("Frame2", "Sjuklön (avdrag på lönen)", "", 7080, 4560, 2775, 2295));
  k.push_back(etikett("Label56", "Timmar du stämplat ut tidigare, t.ex. vid sjukdom", "Frame2", 120, 480, 1815, 495));
  // The sick-pay boxes pass 5 as the last argument, the place where the grids pass maxLängd. They
  // are the last four entries of timrutor().
  k.push_back(textruta("txtHemTidigare", -1, "Frame2", 2040, 600, 615, 285, 5));
  // Label55 is the qualifying-day caption that visaRäkneval rewrites to match the sick-pay option.
  k.push_back(etikett("Label55", "Antalet karensdagar", "Frame2", 120, 960, 1455, 255));
  k.push_back(textruta("txtKarens", -1, "Frame2", 2040, 960, 615, 285, 5));
  k.push_back(etikett("Label54", "Antalet sjukdagar hemma", "Frame2", 120, 1320, 1935, 255));
  k.push_back(textruta("txtSjukHemma", -1, "Frame2", 2040, 1320, 615, 285, 5));
  k.push_back(etikett("Label53", "Vård av sjukt barn antal dagar", "Frame2", 120, 1680, 1815, 495));
  k.push_back(textruta("txtVårdaBarn", -1, "Frame2", 2040, 1680, 615, 285, 5));

  // Menus; a menu's container is its parent.
  k.push_back(meny("mnuArkiv", "&Arkiv"));
  k.push_back(meny("mnuSkrivUt", "&Skriv ut...", "mnuArkiv"));
  // Separators need names of their own, each distinct: mArkiv, mKopia, m, L and k.
  k.push_back(menyavdelare("mArkiv", "mnuArkiv"));
  k.push_back(meny("mnuSparaMånad", "Spara &månaden...", "mnuArkiv"));
  k.push_back(meny("mnuÖppnaMånad", "Ö&ppna månad...", "mnuArkiv"));
  k.push_back(menyavdelare("mKopia", "mnuArkiv"));
  k.push_back(meny("mnuSparaKopia", "Spara säker&hetskopia...", "mnuArkiv"));
  k.push_back(meny("mnuLäsKopia", "&Läs in säkerhetskopia...", "mnuArkiv"));
  k.push_back(menyavdelare("m", "mnuArkiv"));
  k.push_back(meny("mnuAvsluta", "&Avsluta", "mnuArkiv"));
  k.push_back(meny("mnuVisa", "&Visa"));
  k.push_back(meny("mnuStatistik", "&Statistik", "mnuVisa"));
  k.push_back(meny("mnuÅret", "Å&ret", "mnuVisa"));
  k.push_back(meny("mniInställningar", "&Inställningar"));
  k.push_back(meny("mnuAv", "A&v grupp", "mniInställningar"));
  k.push_back(meny("mnuAtt", "A&TT", "mniInställningar"));
  k.push_back(meny("mnuFack", "&Fackavgift och VVK", "mniInställningar"));
  k.push_back(meny("mnuResultatlön", "&Resultatlön", "mniInställningar"));
  k.push_back(meny("mnuSjuklön", "&sjuklön", "mniInställningar"));
  k.push_back(meny("mnuSkatt", "S&katt...", "mniInställningar"));
  k.push_back(meny("mnuÖvertid", "&Övertid", "mniInställningar"));
  k.push_back(meny("mnuHjälp", "&Hjälp"));
  k.push_back(meny("mnuMånadslön", "&Månadslön", "mnuHjälp"));
  // Menus nest more than one level deep: mnuTimlön sits in mnuMånadslön, which sits in mnuHjälp.
  k.push_back(meny("mnuTimlön", "&Timlön", "mnuMånadslön"));
  k.push_back(meny("mnuHjälpÖvertid", "&Övertid", "mnuHjälp"));
  k.push_back(meny("mnuInformationÖvertid", "Information om övertids utbetalning", "mnuHjälpÖvertid"));
  k.push_back(meny("mnuHjälpSjuklön", "Sjuklön", "mnuHjälp"));
  k.push_back(meny("mnuBeräkningAvSjuklön", "Beräkning av sjuklön", "mnuHjälpSjuklön"));
  k.push_back(menyavdelare("L", "mnuHjälp"));
  k.push_back(meny("mnuNätet", "Lön Vimra på nätet", "mnuHjälp"));
  k.push_back(meny("mnuKoppla", "Koppla upp...", "mnuNätet"));
  k.push_back(menyavdelare("k", "mnuHjälp"));
  k.push_back(meny("mnuOm", "Om Lön Vimra", "mnuHjälp"));
  return k;
}

}  // namespace

// A function-local static, built on the first call and returned to every later one. The second
// list names option buttons by group and index, for example "optPlats(1)", and every other control
// by its plain name.
const FormulärDekl& FrmLön4::deklaration() {
  static const FormulärDekl d{"frmLön4",
                              "Lön Vimra 4",
                              9975,
                              7155,
                              huvudfönstretsKontroller(),
                              {"optPlats(1)",
                               "optPlats(2)",
                               "optPlats(3)",
                               "cboAV",
                               "cboAtt",
                               "chkResult",
                               "chkFack",
                               "chkVVK",
                               "UpDownSkatt",
                               "SSTab1",
                               "txtVardPeng",
                               "txtVardKomp",
                               "txtFriVardPeng",
                               "txtFriVardKomp",
                               "txtSöndagPeng",
                               "txtSöndagKomp",
                               "txtVardProdPeng",
                               "txtVardProdKomp",
                               "txtFriVardProdPeng",
                               "txtFriVardProdKomp",
                               "txtSöndagProdPeng",
                               "txtSöndagProdKomp",
                               "txtÄndraÖvMån",
                               "txtÄndraÖvMånProd",
                               "txtÄndraÖvFria",
                               "txtÄndraÖvFriaProd",
                               "txtÄndraÖvSön",
                               "txtÄndraÖvSönProd",
                               "cmdSparaÖvertid",
                               "txtVårdaBarn",
                               "txtSjukHemma",
                               "txtKarens",
                               "txtHemTidigare",
                               "cmdI"},
                              "optPlats(1)"};
  return d;
}

}  // namespace lönvimra
