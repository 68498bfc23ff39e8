// Each settings editor opened from its menu and saved, first with a bad
// entry and then with good ones.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cctype>
#include <fstream>
#include <iterator>

#include "gui_fixtur.h"
#include "ui/main/frmLön4.h"

namespace lönvimra::guitest {

namespace {

// One case describes one editor. Its actions are written "field=value" and sent as
// "form.field=value".
struct Redigerarfall {
  const char* meny;
  const char* formulär;
  const char* fil;
  std::vector<std::string> dåligt;  // edits that the save must refuse
  std::vector<std::string> bra;     // edits that it must write
  // What the main window shows of the saved record: a list entry or a caption.
  const char* visas;
  // `post` is the list row to read when `visas` names a list. If `visas` is empty, nothing is read
  // from the main window.
  int post;
  const char* väntat;
};

}  // namespace

class Redigerare : public GuiFixtur, public ::testing::WithParamInterface<Redigerarfall> {
 protected:
  // The fee settings are written before `starta`, so the program finds them when it starts.
  void SetUp() override {
    GuiFixtur::SetUp();
    skrivFack(1, 50, 175);
    starta();
  }
};

TEST_P(Redigerare, RefusesABadEntryAndSavesAGoodOne) {
  const auto& f = GetParam();
  const auto fil = mapp / f.fil;
  meny(program->frmLön4, f.meny);
  Formulär& redigerare = form(f.formulär);
  ASSERT_NE(fönster(redigerare), nullptr);
  ASSERT_TRUE(fönster(redigerare)->isVisible());
  ASSERT_TRUE(redigerare.synlig());

  // lonvimra-calc gives the message that the same bad save must show.
  std::vector<std::string> kalkåtgärder{f.meny};
  // The bad edits go to lonvimra-calc in the same order the window gets them, prefixed with the
  // form's name and followed by the save.
  for (const auto& å : f.dåligt) kalkåtgärder.push_back(std::string(f.formulär) + "." + å);
  kalkåtgärder.push_back(std::string(f.formulär) + ".cmdSpara");
  std::string väntatMeddelande;
  for (const auto& rad : kalk(kalkåtgärder))
    if (rad.rfind("message critical ", 0) == 0) väntatMeddelande = rad;
  // A bad case that lonvimra-calc does not refuse stops the test here.
  ASSERT_FALSE(väntatMeddelande.empty());

  const std::string före = filinnehåll(fil);
  väntadeMeddelanden = 1;
  for (const auto& å : f.dåligt) utför(std::string(f.formulär) + "." + å);
  utför(std::string(f.formulär) + ".cmdSpara");
  // The total must be exactly 1, so the start itself raised no box.
  ASSERT_EQ(meddelanden.size(), 1u);
  EXPECT_EQ("message critical " + meddelanden[0].titel + ": " + meddelanden[0].text, väntatMeddelande);
  EXPECT_EQ(meddelanden[0].ägare, f.formulär);  // the box belongs to the editor
  EXPECT_EQ(filinnehåll(fil), före);

  // The good edits go on top of the bad ones still in the form. For example, the job-level case
  // keeps `optBef` and `txtBefa` and only corrects `txtLön(0)` to "19800,5".
  for (const auto& å : f.bra) utför(std::string(f.formulär) + "." + å);
  utför(std::string(f.formulär) + ".cmdSpara");
  // The count stays at 1: a good save adds no box.
  EXPECT_EQ(meddelanden.size(), 1u);
  EXPECT_NE(filinnehåll(fil), före);
  EXPECT_TRUE(fönster(redigerare)->isVisible());  // saving leaves the editor open

  // The first lookup that finds a widget of the asked type decides which check runs.
  if (auto* lista = w<QComboBox>(program->frmLön4, f.visas)) {
    ASSERT_GT(lista->count(), f.post);
    EXPECT_EQ(lista->itemText(f.post), QString::fromUtf8(f.väntat));
  } else if (auto* ruta = w<QCheckBox>(program->frmLön4, f.visas)) {
    // Line breaks in the caption become spaces. The expected "Kvalitet        " keeps its trailing
    // spaces.
    EXPECT_EQ(ruta->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), QString::fromUtf8(f.väntat));
  } else if (f.visas[0] != '\0') {
    ADD_FAILURE() << "no list or check box " << f.visas;
  }

  utför(std::string(f.formulär) + ".cmdStäng");
  EXPECT_FALSE(fönster(redigerare)->isVisible());
  EXPECT_TRUE(fönster(program->frmLön4)->isVisible());
}

// There are five cases, one per settings menu.
INSTANTIATE_TEST_SUITE_P(
    Meny, Redigerare,
    ::testing::Values(Redigerarfall{"mnuAv",
                                    "frmÄndraNivå",
                                    "Avgrupp.lvi",
                                    {"optBef(2)=1", "txtBefa(1)=Truckförare", "txtLön(0)=tjugo"},
                                    {"txtLön(0)=19800,5"},
                                    "",
                                    0,
                                    ""},
                      Redigerarfall{"mnuAtt",
                                    "ÄndraATT",
                                    "Att.lvi",
                                    {"txtBeskrivningAtt(0)=Efter 2 år", "txtErsättning(0)=2,5,0"},
                                    {"txtErsättning(0)=300"},
                                    "cboAtt",
                                    0,
                                    "Efter 2 år"},
                      Redigerarfall{
                          "mnuFack", "ÄndraFack", "Fack.lvi", {"txtÄndraVVK=femtio"}, {"txtÄndraVVK=55"}, "", 0, ""},
                      Redigerarfall{"mnuResultatlön",
                                    "frmÄndraResultatlön",
                                    "Result.lvi",
                                    {"txtÄndraNamnResultatlön=Kvalitet", "txtÄndraResultatlön=9oo"},
                                    {"txtÄndraResultatlön=900"},
                                    "chkResult",
                                    0,
                                    "Kvalitet        "},
                      Redigerarfall{"mnuSjuklön",
                                    "frmSjuk",
                                    "Sjuk.lvi",
                                    {"chkAV=1", "txtProcentSjuklön=åttio"},
                                    {"txtProcentSjuklön=80", "txtProcentVårdBarn=80", "txtTimmarHeldag=8"},
                                    "",
                                    0,
                                    ""}),
    // Test names must be plain ASCII.
    [](const auto& info) {
      // Only ASCII letters and digits of the menu name are kept. Casting to unsigned char keeps
      // `isalnum` defined for UTF-8 bytes, and the < 0x80 test drops them, so "mnuSjuklön" becomes
      // "mnuSjukln".
      std::string namn;
      for (char c : std::string(info.param.meny))
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) namn += c;
      return namn;
    });

// The job-level editor rebuilds the list only when the saved workplace is
// the one chosen in the main window.
TEST_F(GuiFixtur, JobLevelSaveRebuildsTheChosenWorkplacesList) {
  skrivFack(1, 50, 175);
  starta();
  // Workplace 2 is chosen in the main window before the editor opens, so the save below concerns
  // the workplace on screen.
  utför("optPlats(2)=1");
  meny(program->frmLön4, "mnuAv");
  utför({"frmÄndraNivå.optBef(2)=1", "frmÄndraNivå.txtBefa(1)=Truckförare", "frmÄndraNivå.txtLön(0)=19800",
         "frmÄndraNivå.cmdSpara"});
  auto* lista = w<QComboBox>(program->frmLön4, "cboAV");
  const auto kalkens = kalk({"optPlats(2)=1"});
  // lonvimra-calc shows the saved level in the same "text;value" form that the list's text and
  // item data are checked against next.
  EXPECT_NE(std::find(kalkens.begin(), kalkens.end(), "cboAV(0)=Truckförare;19800"), kalkens.end());
  EXPECT_EQ(lista->itemText(0), "Truckförare");
  // The item's data holds the salary as an int, matching the number after ';'.
  EXPECT_EQ(lista->itemData(0).toInt(), 19800);
}

}  // namespace lönvimra::guitest
