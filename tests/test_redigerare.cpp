// The five settings editors, used as a worker uses them: open from the menu,
// type, press "Spara", then read the boxes, the main window and the file.
#include "testmiljö.h"
#include "ui/editors/frmSjuk.h"
#include "ui/editors/frmÄndraNivå.h"
#include "ui/editors/frmÄndraResultatlön.h"
#include "ui/editors/ÄndraATT.h"
#include "ui/editors/ÄndraFack.h"

namespace lönvimra::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class Redigerare : public ProgramTest {
 protected:
  // Clicks the named menu item on the main window; the tests use it to open each editor.
  void öppna(const char* meny) { p->frmLön4.klick(huvud(meny)); }
  void spara(Formulär& f) { f.klick(f.k("cmdSpara")); }
  // Exactly one critical message, with this title and text; then forgotten.
  void förväntaVägran(const std::string& titel, const std::string& text) {
    ASSERT_EQ(plattform.meddelanden.size(), 1u);
    EXPECT_EQ(plattform.meddelanden[0].ikon, Ikon::Kritisk);
    EXPECT_EQ(plattform.meddelanden[0].titel, titel);
    EXPECT_EQ(plattform.meddelanden[0].text, text);
    // Cleared so the next refusal check starts from an empty list.
    plattform.meddelanden.clear();
  }
  // Fifty nines: every character is a digit, yet the tests expect it refused like a letter.
  const std::string femtioSiffror = std::string(50, '9');
};

// --- Job levels ---------------------------------------------------------------

class Nivåredigerare : public Redigerare {
 protected:
  FrmÄndraNivå& f() { return p->frmÄndraNivå; }
  // Builds a workplace whose titles 1 to 8 read stam and the number, padded to 20, and whose wages
  // rise by one from lön; plats("Förarbete", 21000) gives title 1 "Förarbete 1" and wage 7 21007,
  // as the first test checks.
  AvGruppPost plats(const std::string& stam, float lön) {
    AvGruppPost post;
    for (std::size_t n = 1; n <= 8; ++n) post.Befattning[n] = fastBredd(stam + " " + std::to_string(n), 20);
    for (std::size_t j = 0; j < 8; ++j) post.Lön[j] = lön + static_cast<float>(j);
    return post;
  }
  void SetUp() override {
    Bytes fil;
    // Three records back to back; the tests below take each record as 585 bytes and the file as
    // 1755.
    for (auto& post : {plats("Flöde", 20000), plats("Förarbete", 21000), plats("Sluss", 22000)}) {
      auto b = kodaAvGrupp(post);
      fil.insert(fil.end(), b.begin(), b.end());
    }
    skrivFil(this->fil("Avgrupp.lvi"), fil);
    medTimfaktor(175);
    starta();
    öppna("mnuAv");
  }
};

TEST_F(Nivåredigerare, SparadPlatsSkrivsOchDeAndraBehållsHuvudlistanVisarSinPlats) {
  const Bytes före = läsFil(fil("Avgrupp.lvi"));
  // Entry 2 is chosen in the main list so the test can see the save put the list back at its
  // prompt.
  huvud("cboAV").sättListIndex(2);
  // Option 2 in the editor loads the second workplace, Förarbete, into the boxes.
  f().k("optBef", 2).sättVärde(1);
  EXPECT_EQ(f().k("txtBefa", 1).text(), "Förarbete 1");
  EXPECT_EQ(f().k("txtLön", 7).text(), "21007");
  f().k("txtBefa", 1).sättText("Förarbetare med truckkort");  // 25 characters
  f().k("txtLön", 0).sättText("250,5");
  // An empty wage box is saved as 0 and shows 0 afterwards.
  f().k("txtLön", 7).sättText("");
  spara(f());

  EXPECT_TRUE(plattform.meddelanden.empty());
  EXPECT_EQ(f().k("txtLön", 7).text(), "0");
  const Bytes efter = läsFil(fil("Avgrupp.lvi"));
  ASSERT_EQ(efter.size(), 1755u);
  // The first and third records, bytes 0 to 584 and from 1170 on, are unchanged; only the second
  // is rewritten.
  EXPECT_TRUE(std::equal(före.begin(), före.begin() + 585, efter.begin()));
  EXPECT_TRUE(std::equal(före.begin() + 1170, före.end(), efter.begin() + 1170));
  // Titles 1 to 8 take 20 bytes each, so the first wage starts at byte 160 of the record.
  EXPECT_EQ(Bytes(efter.begin() + 585 + 160, efter.begin() + 585 + 164), (Bytes{0x00, 0x80, 0x7A, 0x43}));
  // The 25-character title is cut to the record's 20 characters.
  EXPECT_EQ(frånCp1252(std::string(efter.begin() + 585, efter.begin() + 605)), "Förarbetare med truc");
  // The main window still shows workplace 1, back at its prompt.
  EXPECT_EQ(huvud("cboAV").text(), "Välj AV-grupp");
  EXPECT_EQ(huvud("cboAV").listIndex(), -1);
  EXPECT_EQ(huvud("cboAV").poster()[0].text, "Flöde 1");

  // Shown again from the record: cut, trimmed, in the general format.
  f().k("optBef", 1).sättVärde(1);
  f().k("optBef", 2).sättVärde(1);
  EXPECT_EQ(f().k("txtBefa", 1).text(), "Förarbetare med truc");
  EXPECT_EQ(f().k("txtLön", 0).text(), "250,5");
}

TEST_F(Nivåredigerare, EnFelaktigLönStopparHelaSparningen) {
  const Bytes före = läsFil(fil("Avgrupp.lvi"));
  // A copy of the in-memory workplace 3 to compare against after the refusals.
  const AvGruppPost minnet = p->avGrupp.AvLöner[3];
  f().k("optBef", 3).sättVärde(1);
  // A letter, a lone space and fifty digits are each refused the same way.
  for (const std::string& fel : {std::string("12a00"), std::string(" "), femtioSiffror}) {
    f().k("txtBefa", 8).sättText("Ny titel");
    f().k("txtLön", 0).sättText("");
    f().k("txtLön", 5).sättText(fel);
    spara(f());
    förväntaVägran("Går ej att spara",
                   "Går ej att spara! Ett icke numeriskt tecken finns i någon textruta där endast belopp ska stå.");
    EXPECT_EQ(f().k("txtLön", 0).text(), "0");  // emptied before the test, kept after it
    EXPECT_EQ(f().k("txtLön", 5).text(), fel);
  }
  // The title typed into box 8 was not saved either: a bad wage stops the whole save, in the file
  // and in memory.
  EXPECT_EQ(läsFil(fil("Avgrupp.lvi")), före);
  EXPECT_EQ(p->avGrupp.AvLöner[3].Befattning[8], minnet.Befattning[8]);
  EXPECT_EQ(p->avGrupp.AvLöner[3].Lön[0], minnet.Lön[0]);
}

TEST_F(Nivåredigerare, UtanValdArbetsplatsIDennaÖppningSparasIngenting) {
  const Bytes före = läsFil(fil("Avgrupp.lvi"));
  const char* text = "Går ej att spara! Välj först en arbetsplats.";
  spara(f());
  förväntaVägran("Går ej att spara", text);
  // The boxes stay empty, since nothing was loaded in this opening.
  EXPECT_EQ(f().k("txtLön", 0).text(), "");

  // A workplace chosen in an earlier opening does not count: the boxes are
  // empty again and saving them would blank it.
  f().k("optBef", 1).sättVärde(1);
  f().klick(f().k("cmdStäng"));
  // Closing unloads the form, so the next opening starts fresh.
  EXPECT_FALSE(f().laddad());
  öppna("mnuAv");
  spara(f());
  förväntaVägran("Går ej att spara", text);
  EXPECT_EQ(läsFil(fil("Avgrupp.lvi")), före);
  // Workplace 1's title is untouched by either attempt.
  EXPECT_EQ(trimma(p->avGrupp.AvLöner[1].Befattning[1]), "Flöde 1");
}

// --- Seniority supplements ------------------------------------------------------

class Attredigerare : public Redigerare {
 protected:
  FormÄndraATT& f() { return p->ÄndraATT; }
  void SetUp() override {
    medTimfaktor(175);
    starta();
    öppna("mnuAtt");
  }
};

TEST_F(Attredigerare, SparaSkriverFilenOchByggerOmHuvudlistan) {
  huvud("cboAtt").sättListIndex(0);
  f().k("txtBeskrivningAtt", 2).sättText("Efter 5 år!!");  // exactly 12
  f().k("txtErsättning", 2).sättText("512,75");
  f().k("txtErsättning", 13).sättText("");
  spara(f());

  EXPECT_TRUE(plattform.meddelanden.empty());
  EXPECT_EQ(f().k("txtErsättning", 13).text(), "0");
  const Bytes b = läsFil(fil("Att.lvi"));
  // 224 bytes hold 14 descriptions of 12 bytes followed by 14 amounts of 4 bytes.
  ASSERT_EQ(b.size(), 224u);
  // Description 3 starts at 2 × 12 = 24 and is stored one byte per character, so all 12 characters
  // fit.
  EXPECT_EQ(std::string(b.begin() + 24, b.begin() + 36), "Efter 5 \xE5r!!");
  // Amount 3 sits at 168 + 2 × 4 = 176, after all the descriptions.
  EXPECT_EQ(Bytes(b.begin() + 176, b.begin() + 180), (Bytes{0x00, 0x30, 0x00, 0x44}));
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 48), std::string(12, ' '));  // empty description
  auto& cbo = huvud("cboAtt");
  EXPECT_EQ(cbo.text(), "Anställningstidstillägg");
  EXPECT_EQ(cbo.listIndex(), -1);
  ASSERT_EQ(cbo.poster().size(), 14u);
  EXPECT_EQ(cbo.poster()[2].text, "Efter 5 år!!");
  // The list item's data is the amount rounded: 512,75 gives 513.
  EXPECT_EQ(cbo.poster()[2].data, 513);
}

TEST_F(Attredigerare, EnBokstavStopparSparningenOchÖppningenLäserFilenIgen) {
  const Bytes före = läsFil(fil("Att.lvi"));
  f().k("txtBeskrivningAtt", 0).sättText("Ny");
  // A capital O in place of a zero.
  f().k("txtErsättning", 13).sättText("1O0");
  spara(f());
  förväntaVägran("Går ej att spara",
                 "Går ej att spara! Ett icke numeriskt tecken finns i någon textruta där endast belopp ska stå.");
  EXPECT_EQ(läsFil(fil("Att.lvi")), före);
  // Memory keeps the old empty description; nothing typed reached it.
  EXPECT_EQ(p->att.post.AttText[0], "");

  f().klick(f().k("cmdStäng"));
  // Reopening reads Att.lvi again, so the refused text and amount are gone from the boxes.
  öppna("mnuAtt");
  EXPECT_EQ(f().k("txtBeskrivningAtt", 0).text(), "");
  EXPECT_EQ(f().k("txtErsättning", 13).text(), "0");
}

// --- Union fee, VVK and hour factor ----------------------------------------------

class Fackredigerare : public Redigerare {
 protected:
  FormÄndraFack& f() { return p->ÄndraFack; }
  void SetUp() override {
    medTimfaktor(175, 1.5f, 30);
    starta();
    öppna("mnuFack");
  }
  void skriv(const char* fack, const char* vvk, const char* tim) {
    f().k("txtÄndraFackavgift").sättText(fack);
    f().k("txtÄndraVVK").sättText(vvk);
    f().k("txtTimfaktor").sättText(tim);
  }
};

TEST_F(Fackredigerare, SparaSkriverDeTreTalenOchRutornaBehållerDetSkrivna) {
  // The fee box is filled from the file written by medTimfaktor, shown with a comma.
  EXPECT_EQ(f().k("txtÄndraFackavgift").text(), "1,5");
  skriv("7,750", "40", "175");
  spara(f());
  EXPECT_TRUE(plattform.meddelanden.empty());
  // Fack.lvi holds three 4-byte values, twelve bytes in all.
  EXPECT_EQ(läsFil(fil("Fack.lvi")), (Bytes{0x00, 0x00, 0xF8, 0x40, 0x00, 0x00, 0x20, 0x42, 0x00, 0x00, 0x2F, 0x43}));
  // The box keeps the text as typed, trailing zero included, instead of reformatting it.
  EXPECT_EQ(f().k("txtÄndraFackavgift").text(), "7,750");

  skriv("", "", "");
  spara(f());
  // Empty boxes are saved as zeros and then show 0.
  EXPECT_EQ(läsFil(fil("Fack.lvi")), Bytes(12, 0));
  EXPECT_EQ(f().k("txtTimfaktor").text(), "0");
}

TEST_F(Fackredigerare, IckeNumeriskaRutorVägras) {
  const Bytes före = läsFil(fil("Fack.lvi"));
  // A percent sign, fifty digits and two decimal commas are each refused.
  for (const std::string& fel : {std::string("17,5%"), femtioSiffror, std::string("1,2,3")}) {
    skriv("", "40", fel.c_str());
    spara(f());
    förväntaVägran("Går ej att spara", "Går ej att spara! Endast numeriska tecken eller decimaltecken i textfälten.");
    // The emptied fee box shows 0 even though the save was refused.
    EXPECT_EQ(f().k("txtÄndraFackavgift").text(), "0");
  }
  EXPECT_EQ(läsFil(fil("Fack.lvi")), före);
  // The fee in memory stays at the 1.5 written before the start.
  EXPECT_EQ(p->fack.post.FackProcent, 1.5f);
}

TEST_F(Fackredigerare, StängOchStängningsrutanVisarHuvudfönstretIgen) {
  p->frmLön4.dölj();
  skriv("1", "2", "180");
  spara(f());
  EXPECT_FALSE(p->frmLön4.synlig());  // saving alone leaves it hidden
  f().klick(f().k("cmdStäng"));
  EXPECT_TRUE(p->frmLön4.synlig());
  EXPECT_FALSE(f().laddad());

  p->frmLön4.dölj();
  öppna("mnuFack");
  // The title bar's close does what cmdStäng does: the main window is shown and the form unloaded.
  f().stängViaTitelrad();
  EXPECT_TRUE(p->frmLön4.synlig());
  EXPECT_FALSE(f().laddad());
}

TEST_F(Fackredigerare, EnMisslyckadSparningAvslutarProgrammetMedSystemetsText) {
  std::filesystem::remove(fil("Fack.lvi"));
  // A directory under the file's name makes writing Fack.lvi fail.
  std::filesystem::create_directory(fil("Fack.lvi"));
  skriv("2", "50", "160");
  try {
    spara(f());
    ADD_FAILURE() << "the save went through";
  } catch (const Programslut& fel) {
    // The failure ends the program with an exception carrying the file name and the system's error
    // text.
    EXPECT_STREQ(fel.what(), "Fack.lvi: Is a directory");
  }
  EXPECT_TRUE(plattform.meddelanden.empty());  // the front-end shows the text
  EXPECT_TRUE(std::filesystem::is_directory(fil("Fack.lvi")));
}

// --- Result pay ------------------------------------------------------------------

class Resultatredigerare : public Redigerare {
 protected:
  FrmÄndraResultatlön& f() { return p->frmÄndraResultatlön; }
  void SetUp() override {
    medTimfaktor(175);
    starta();
    öppna("mnuResultatlön");
  }
};

TEST_F(Resultatredigerare, NamnetFyllsTill16TeckenOchBlirTitelOchRuttext) {
  f().k("txtÄndraResultatlön").sättText("");
  f().k("txtÄndraNamnResultatlön").sättText("Kvartalsbonus");  // 13 characters
  spara(f());
  EXPECT_TRUE(plattform.meddelanden.empty());
  EXPECT_EQ(f().k("txtÄndraResultatlön").text(), "0");
  const Bytes b = läsFil(fil("Result.lvi"));
  // Twenty bytes: four for the amount, saved as 0 from the empty box, then the name padded with
  // spaces to 16.
  EXPECT_EQ(b, (Bytes{0, 0, 0, 0, 'K', 'v', 'a', 'r', 't', 'a', 'l', 's', 'b', 'o', 'n', 'u', 's', ' ', ' ', ' '}));

  f().k("txtÄndraResultatlön").sättText("1200");
  f().k("txtÄndraNamnResultatlön").sättText("Resultat 11");  // 11 characters
  spara(f());
  // The padded name becomes the form's title after Ändra and the text of the main window's check
  // box.
  EXPECT_EQ(f().titel(), "Ändra Resultat 11     ");
  EXPECT_EQ(huvud("chkResult").text(), "Resultat 11     ");
  EXPECT_EQ(f().k("txtÄndraNamnResultatlön").text(), "Resultat 11     ");

  f().k("txtÄndraNamnResultatlön").sättText("Produktionsbonus 2024");  // 21 characters
  spara(f());
  // A 21-character name is cut to its first 16, Produktionsbonus.
  EXPECT_EQ(f().titel(), "Ändra Produktionsbonus");
  EXPECT_EQ(huvud("chkResult").text(), "Produktionsbonus");
}

TEST_F(Resultatredigerare, FelBeloppVägrasOchVarjeAktiveringLäserFilenIgen) {
  f().k("txtÄndraResultatlön").sättText("12 00");
  f().k("txtÄndraNamnResultatlön").sättText("Bonus");
  spara(f());
  förväntaVägran("Fel tecken", "Går ej att spara! Endast numeriska värden i översta textrutan.");
  // Result.lvi stays empty and the name in memory unchanged.
  EXPECT_EQ(läsFil(fil("Result.lvi")).size(), 0u);
  EXPECT_EQ(p->resultat.post.ResultatNamn, "");

  // Written behind the dialog's back: coming back to it shows the file.
  skrivFil(fil("Result.lvi"), kodaResultat({950.5f, fastBredd("Bonus", 16)}));
  // Activating the main window leaves the editor's boxes as they were.
  p->aktivera(p->frmLön4);
  EXPECT_EQ(f().k("txtÄndraResultatlön").text(), "12 00");
  // Activating the editor itself reads Result.lvi again and refills the box and the title.
  p->aktivera(f());
  EXPECT_EQ(f().k("txtÄndraResultatlön").text(), "950,5");
  EXPECT_EQ(f().titel(), "Ändra Bonus           ");
}

// --- Sick pay --------------------------------------------------------------------

class Sjukredigerare : public Redigerare {
 protected:
  FrmSjuk& f() { return p->frmSjuk; }
  void SetUp() override {
    medTimfaktor(175);
    starta();
    öppna("mnuSjuklön");
  }
};

TEST_F(Sjukredigerare, SparaSkriverFlaggornaOchTalen) {
  f().k("chkAV").sättVärde(1);
  f().k("chkÖvertid").sättVärde(1);
  f().k("txtProcentSjuklön").sättText("80");
  f().k("txtProcentVårdBarn").sättText("080,0");
  f().k("txtTimmarHeldag").sättText("8,2");
  spara(f());
  EXPECT_TRUE(plattform.meddelanden.empty());
  // Sixteen bytes from the two ticks and the three numbers typed.
  EXPECT_EQ(läsFil(fil("Sjuk.lvi")),
            (Bytes{0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0xA0, 0x42, 0x00, 0x00, 0xA0, 0x42, 0x33, 0x33, 0x03, 0x41}));
  EXPECT_EQ(f().k("txtProcentVårdBarn").text(), "80");  // shown again as stored

  f().k("txtTimmarHeldag").sättText("");
  spara(f());
  EXPECT_EQ(f().k("txtTimmarHeldag").text(), "0");
  EXPECT_EQ(p->sjuk.post.TimmarHeldag, 0.0f);
}

TEST_F(Sjukredigerare, FelTalVägrasÄvenFlaggorna) {
  f().k("chkATT").sättVärde(1);
  f().k("txtProcentSjuklön").sättText("80");
  // A full stop as decimal sign is refused, where 8,2 with a comma was accepted above.
  f().k("txtTimmarHeldag").sättText("8.2");
  spara(f());
  förväntaVägran("Fel tecken", "Går ej att spara! Skriv endast numeriska värden i textrutan");
  EXPECT_EQ(läsFil(fil("Sjuk.lvi")).size(), 0u);
  // The tick on chkATT is not stored either, in the file or in memory.
  EXPECT_EQ(p->sjuk.post.SjukMedAtt, 0);
}

TEST_F(Sjukredigerare, AktiveringVisarDetSparadeOchResultatlönensNyaNamn) {
  öppna("mnuResultatlön");
  p->frmÄndraResultatlön.k("txtÄndraNamnResultatlön").sättText("Bonus");
  // A new result-pay name is saved first, from its own editor.
  spara(p->frmÄndraResultatlön);
  f().k("chkAV").sättVärde(1);
  p->aktivera(f());
  // Activation puts the saved name, padded to 16, on the sick-pay form's check box.
  EXPECT_EQ(f().k("chkResult").text(), "Bonus           ");
  EXPECT_EQ(f().k("chkAV").värde(), 0);  // the unsaved tick is dropped
}

}  // namespace
}  // namespace lönvimra::test
