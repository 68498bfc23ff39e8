// Hostile text in every text box: blanks, letters, two commas, two minus
// signs, ten thousand characters, text longer than the box allows, and
// characters Windows-1252 does not hold. And text fields a damaged file
// holds zero bytes in.
#include <map>
#include <optional>

#include "felmiljö.h"
#include "settings/Inställningsfil.h"

namespace lönvimra::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string Tiotusen9 = std::string(10000, '9');                 // beyond the single range
const std::string TiotusenEtt = "1," + std::string(9998, '0');         // a number, 10 000 characters long
const std::string TiotusenNoll = "0," + std::string(9997, '0') + "1";  // too small for single: 0

// The number boxes the settings are saved from.
struct Talruta {
  const char* fil;
  const char* namn;
  int index;
  bool tomtÄrNoll;  // the editors fill an empty box with 0; the rate tab refuses it
  Ikon vägran;
  float (*lagrat)(const Bytes&);
};

float fackTimfaktor(const Bytes& b) { return avkodaFack(b).Timfaktor; }
float fackVvk(const Bytes& b) { return avkodaFack(b).VVKAvgift; }
float att13(const Bytes& b) { return avkodaAtt(b).AttBelopp[13]; }
float lön7(const Bytes& b) { return avkodaAvGrupp(b).Lön[7]; }
float resultat(const Bytes& b) { return avkodaResultat(b).ResultatBelopp; }
float sjukHeldag(const Bytes& b) { return avkodaSjuk(b).TimmarHeldag; }
float sjukProcent(const Bytes& b) { return avkodaSjuk(b).ProcentSjuklön; }
float övMån(const Bytes& b) { return avkodaÖvertid(b).ÖvMån; }
float övSönProd(const Bytes& b) { return avkodaÖvertid(b).ÖvSönProd; }

const Talruta Talrutor[] = {
    {"Fack.lvi", "txtTimfaktor", -1, true, Ikon::Kritisk, fackTimfaktor},
    {"Fack.lvi", "txtÄndraVVK", -1, true, Ikon::Kritisk, fackVvk},
    {"Att.lvi", "txtErsättning", 13, true, Ikon::Kritisk, att13},
    {"Avgrupp.lvi", "txtLön", 7, true, Ikon::Kritisk, lön7},
    {"Result.lvi", "txtÄndraResultatlön", -1, true, Ikon::Kritisk, resultat},
    {"Sjuk.lvi", "txtTimmarHeldag", -1, true, Ikon::Kritisk, sjukHeldag},
    {"Sjuk.lvi", "txtProcentSjuklön", -1, true, Ikon::Kritisk, sjukProcent},
    {"Overtid.lvi", "txtÄndraÖvMån", -1, false, Ikon::Utrop, övMån},
    {"Overtid.lvi", "txtÄndraÖvSönProd", -1, false, Ikon::Utrop, övSönProd},
};

struct Talfall {
  std::string text;
  std::optional<float> värde;  // empty: the save is refused
};

const std::vector<Talfall>& talfall() {
  static const std::vector<Talfall> f = {
      {"   ", {}},         {"abc", {}},       {"1,2,3", {}},       {"--1", {}},       {"1.5", {}}, {"1e3", {}},
      {"12 5", {}},        {"٣", {}},         {"\xff", {}},        {Tiotusen9, {}},   {"- 1", {}}, {",", {}},
      {TiotusenEtt, 1.0f}, {TiotusenNoll, 0}, {" 045,50 ", 45.5f}, {"-3,25", -3.25f},
  };
  return f;
}

class Fientligtext : public ProgramTest {
 protected:
  // A fresh program on the settings laid down again, as a new run.
  void börjaOm() {
    p.reset();
    for (const auto& post : std::filesystem::directory_iterator(mapp)) std::filesystem::remove_all(post.path());
    läggNedAllt(mapp);
    p = std::make_unique<Program>(plattform, mapp);
    starta();
  }
  // The next run reads back what was saved without a failure.
  void nästaStartLäser() {
    Testplattform annan;
    Program nästa(annan, mapp);
    EXPECT_NO_THROW(nästa.starta());
  }
};

TEST_F(Fientligtext, VarjeTalrutaVägrarSkräpOchSpararBaraRättaTal) {
  for (const auto& ruta : Talrutor) {
    std::vector<Talfall> fall = talfall();
    fall.push_back({"", ruta.tomtÄrNoll ? std::optional<float>(0.0f) : std::nullopt});
    for (const auto& f : fall) {
      SCOPED_TRACE(std::string(ruta.namn) + " = \"" + f.text.substr(0, 20) + "\"");
      börjaOm();
      const Bytes före = läsFil(fil(ruta.fil));
      auto& fönster = öppnaRedigerare(*p, ruta.fil);
      fönster.k(ruta.namn, ruta.index).sättText(f.text);
      ASSERT_NO_THROW(tryckSpara(fönster));
      ASSERT_FALSE(p->avslutat());
      if (f.värde) {
        EXPECT_TRUE(plattform.meddelanden.empty());
        EXPECT_EQ(ruta.lagrat(läsFil(fil(ruta.fil))), *f.värde);
      } else {
        ASSERT_EQ(plattform.meddelanden.size(), 1u);
        EXPECT_EQ(plattform.meddelanden[0].ikon, ruta.vägran);
        EXPECT_EQ(läsFil(fil(ruta.fil)), före);
      }
      nästaStartLäser();
    }
  }
}

// The text fields take any text. A character the code page lacks is stored
// as "?", and the field holds exactly its width, cut or padded.
struct Textruta {
  const char* fil;
  const char* namn;
  int index;
  std::size_t position, bredd;  // of the field in the file
};

const Textruta Textrutor[] = {
    {"Avgrupp.lvi", "txtBefa", 1, 0, AvTextbredd},
    {"Avgrupp.lvi", "txtBefa", 8, 140, AvTextbredd},
    {"Att.lvi", "txtBeskrivningAtt", 0, 0, AttTextbredd},
    {"Att.lvi", "txtBeskrivningAtt", 13, 156, AttTextbredd},
    {"Result.lvi", "txtÄndraNamnResultatlön", -1, 4, ResultatNamnbredd},
};

struct Textfall {
  std::string text;
  std::string lagrat;  // Windows-1252 bytes, before padding or cutting
};

const std::vector<Textfall>& textfall() {
  static const std::vector<Textfall> f = {
      {"", ""},
      {"   ", ""},
      {"1,2,3", "1,2,3"},
      {"--1", "--1"},
      {std::string(10000, 'x'), std::string(20, 'x')},
      {[] {
         std::string ö;
         for (int i = 0; i < 10000; ++i) ö += "ö";
         return ö;
       }(),
       std::string(20, '\xF6')},
      {"Łódź",
       "?\xF3"
       "d?"},
      {"中文名字", "????"},
      {"😀 Glad", "? Glad"},
      {"€ och Œ", "\x80 och \x8C"},
      {"a\xff"
       "b\xc3",
       "a?b?"},
      {"Tab\tbar", "Tab\tbar"},
      {"Svetsare 1 kvällsskift natt", "Svetsare 1 kv\xE4llsskift natt"},
  };
  return f;
}

// What the main window or the editor shows of the field after a save and
// after the next start must agree, whatever was typed.
std::string visat(Program& p, const Textruta& ruta) {
  std::string fil = ruta.fil;
  if (fil == "Att.lvi") return p.frmLön4.k("cboAtt").poster().at(static_cast<std::size_t>(ruta.index)).text;
  if (fil == "Result.lvi") return p.frmLön4.k("chkResult").text();
  return p.frmLön4.k("cboAV").poster().at(static_cast<std::size_t>(ruta.index - 1)).text;
}

TEST_F(Fientligtext, VarjeTextfältLagrasIExaktSinBreddOchLäsesTillbaka) {
  for (const auto& ruta : Textrutor) {
    for (const auto& f : textfall()) {
      SCOPED_TRACE(std::string(ruta.namn) + "(" + std::to_string(ruta.index) + ") = \"" + f.text.substr(0, 24) + "\"");
      börjaOm();
      auto& fönster = öppnaRedigerare(*p, ruta.fil);
      fönster.k(ruta.namn, ruta.index).sättText(f.text);
      ASSERT_NO_THROW(tryckSpara(fönster));
      EXPECT_TRUE(plattform.meddelanden.empty());

      const Bytes fil = läsFil(this->fil(ruta.fil));
      std::string väntat = f.lagrat;
      väntat.resize(ruta.bredd, ' ');
      ASSERT_GE(fil.size(), ruta.position + ruta.bredd);
      EXPECT_EQ(std::string(fil.begin() + static_cast<std::ptrdiff_t>(ruta.position),
                            fil.begin() + static_cast<std::ptrdiff_t>(ruta.position + ruta.bredd)),
                väntat);

      const std::string iDennaKörning = visat(*p, ruta);
      Testplattform annan;
      Program nästa(annan, mapp);
      ASSERT_NO_THROW(nästa.starta());
      EXPECT_EQ(visat(nästa, ruta), iDennaKörning);
    }
  }
}

// --- The main window's hour and day boxes --------------------------------------

constexpr const char* Timrutor[] = {
    "txtVardPeng",        "txtVardKomp",        "txtFriVardPeng",    "txtFriVardKomp",
    "txtSöndagPeng",      "txtSöndagKomp",      "txtVardProdPeng",   "txtVardProdKomp",
    "txtFriVardProdPeng", "txtFriVardProdKomp", "txtSöndagProdPeng", "txtSöndagProdKomp",
    "txtHemTidigare",     "txtKarens",          "txtSjukHemma",      "txtVårdaBarn"};

std::map<std::string, std::string> värdeetiketter(Program& p) {
  std::map<std::string, std::string> v;
  for (const auto& k : p.frmLön4.kontroller())
    if (k->slag() == Slag::Etikett && k->dekl().kant) v[k->fulltNamn()] = k->text();
  return v;
}

TEST_F(Fientligtext, SkräpITimOchDagrutorRäknasSomEnTomRuta) {
  börjaOm();
  huvud("cboAV").sättListIndex(0);
  huvud("cboAtt").sättListIndex(0);
  huvud("UpDownSkatt").sättVärde(30);
  // Every other box holds a real entry, so that a box that wrongly counts
  // its text, or upsets the rest, changes some figure.
  for (const char* ruta : Timrutor) huvud(ruta).sättText("1");
  const std::vector<std::string> skräp = {"   ", "abc", "1,2,3", "--1", "1.5", Tiotusen9, "\xff", "٣", "1e2"};
  for (const char* ruta : Timrutor) {
    SCOPED_TRACE(ruta);
    huvud(ruta).sättText("");
    const auto tom = värdeetiketter(*p);
    for (const auto& text : skräp) {
      ASSERT_NO_THROW(huvud(ruta).sättText(text));
      EXPECT_EQ(värdeetiketter(*p), tom) << text.substr(0, 20);
      EXPECT_EQ(huvud(ruta).text(), text);  // left as typed
    }
    huvud(ruta).sättText("1");
    const auto ett = värdeetiketter(*p);
    huvud(ruta).sättText("");
    ASSERT_NO_THROW(huvud(ruta).sättText(TiotusenEtt));
    EXPECT_EQ(värdeetiketter(*p), ett);
    huvud(ruta).sättText("1");
  }
  EXPECT_TRUE(plattform.meddelanden.empty());
}

// --- Text longer than a box allows ---------------------------------------------

// The headless front-end takes a value as a user's edit, cut to the box's
// maximum, as a paste into the box is.
TEST_F(Fientligtext, InklistradTextKapasTillRutansMaxlängdOchLagrasSå) {
  struct Fall {
    std::vector<std::string> åtgärder;
    const char* fil;
    std::function<void(const Bytes&)> kontroll;
  };
  const std::vector<Fall> fall = {
      {{"mnuFack", "ÄndraFack.txtTimfaktor=1750000000", "ÄndraFack.cmdSpara"},
       "Fack.lvi",
       [](const Bytes& b) { EXPECT_EQ(avkodaFack(b).Timfaktor, 17500000.0f); }},
      {{"mnuFack", "ÄndraFack.txtÄndraVVK=40,5 kronor", "ÄndraFack.cmdSpara"},
       "Fack.lvi",
       [](const Bytes& b) { EXPECT_EQ(avkodaFack(b).VVKAvgift, 40.0f); }},  // refused: "40,5 kro"
      {{"mnuAtt", "ÄndraATT.txtBeskrivningAtt(0)=Anställningstid över tio år", "ÄndraATT.cmdSpara"},
       "Att.lvi",
       [](const Bytes& b) { EXPECT_EQ(std::string(b.begin(), b.begin() + 12), "Anst\xE4llnings"); }},
      {{"mnuSjuklön", "frmSjuk.txtTimmarHeldag=8,2000000001", "frmSjuk.cmdSpara"},
       "Sjuk.lvi",
       [](const Bytes& b) { EXPECT_EQ(avkodaSjuk(b).TimmarHeldag, 8.2f); }},
      {{"mnuAv", "frmÄndraNivå.optBef(1)=1", "frmÄndraNivå.txtLön(0)=123456789012", "frmÄndraNivå.cmdSpara"},
       "Avgrupp.lvi",
       [](const Bytes& b) { EXPECT_EQ(avkodaAvGrupp(b).Lön[0], 123456789.0f); }},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.åtgärder[1]);
    p.reset();
    for (const auto& post : std::filesystem::directory_iterator(mapp)) std::filesystem::remove_all(post.path());
    skrivFil(fil("Fack.lvi"), kodaFack({0, 40, 175}));
    std::string kommando = std::string("'") + LONVIMRA_CALC + "' --dir '" + mapp.string() + "'";
    for (const auto& å : f.åtgärder) kommando += " '" + å + "'";
    kommando += " >/dev/null 2>&1";
    int s = std::system(kommando.c_str());
    ASSERT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << kommando;
    f.kontroll(läsFil(fil(f.fil)));
  }
}

// --- Zero bytes in a damaged text field ------------------------------------------

TEST_F(Fientligtext, EnNollbyteIFältetVisasSomBlankOchFältetBehållerSinBredd) {
  struct Fall {
    std::string lagrat;          // the field's bytes, zero-filled to its width
    std::string visas;           // in the list (trimmed)
    std::string efter;           // the field's bytes after the next save, a record the editor did not show
    std::string efterRedigerad;  // the same, through the editor's box, which shows the text trimmed
  };
  const std::vector<Fall> fall = {
      {std::string("AB\0\0CD", 6), "AB  CD", "AB  CD", "AB  CD"},
      {std::string("\0\0AB", 4), "AB", "  AB", "AB"},
      {std::string("A\0B\0C", 5), "A B C", "A B C", "A B C"},
      {"", "", "", ""},
      {"Montör", "Montör", "Mont\xF6r", "Mont\xF6r"},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.visas);
    börjaOm();
    p.reset();
    // Workplace 2's first title and seniority 3 damaged; the save goes
    // through workplace 1 and an untouched seniority editor.
    Bytes av = läsFil(fil("Avgrupp.lvi"));
    Bytes fält(AvTextbredd, 0);
    std::string cp = tillCp1252(f.lagrat);
    std::copy(cp.begin(), cp.end(), fält.begin());
    std::copy(fält.begin(), fält.end(), av.begin() + AvPostlängd);
    skrivFil(fil("Avgrupp.lvi"), av);
    Bytes att = läsFil(fil("Att.lvi"));
    std::copy(fält.begin(), fält.begin() + AttTextbredd, att.begin() + 3 * AttTextbredd);
    skrivFil(fil("Att.lvi"), att);
    p = std::make_unique<Program>(plattform, mapp);
    starta();

    EXPECT_EQ(huvud("cboAtt").poster()[3].text, f.visas);
    huvud("optPlats", 2).sättVärde(1);
    EXPECT_EQ(huvud("cboAV").poster()[0].text, f.visas);
    sparaVia(*p, "Avgrupp.lvi");
    tryckSpara(öppnaRedigerare(*p, "Att.lvi"));

    std::string väntat = f.efter;
    väntat.resize(AvTextbredd, ' ');
    Bytes efter = läsFil(fil("Avgrupp.lvi"));
    EXPECT_EQ(std::string(efter.begin() + AvPostlängd, efter.begin() + AvPostlängd + AvTextbredd), väntat);
    väntat = f.efterRedigerad;
    väntat.resize(AttTextbredd, ' ');
    efter = läsFil(fil("Att.lvi"));
    EXPECT_EQ(std::string(efter.begin() + 3 * AttTextbredd, efter.begin() + 4 * AttTextbredd), väntat);
  }
}

TEST(Textfält, NollbytesISlutetTasBortOchInutiBlirBlanka) {
  struct Fall {
    std::string bytes;
    std::string text;
  };
  const Fall fall[] = {
      {std::string(16, '\0'), ""},
      {std::string("Bo\0us\0\0\0", 8), "Bo us"},
      {std::string("\0Bonus  ", 8), " Bonus  "},  // trailing blanks are the text's own
      {std::string("\xC5sa\0\0", 5), "Åsa"},
  };
  for (const auto& f : fall) {
    auto p = reinterpret_cast<const std::uint8_t*>(f.bytes.data());
    EXPECT_EQ(läsFält(p, f.bytes.size()), f.text) << f.text;
  }
}

}  // namespace
}  // namespace lönvimra::test
