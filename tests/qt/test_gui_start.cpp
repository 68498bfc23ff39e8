// Start-up and ending, as a worker sees them on the screen.
#include "gui_fixtur.h"

#include <QLineEdit>
#include <QTest>

namespace lönvimra::guitest {

TEST_F(GuiFixtur, EmptyFolderShowsFeeEditorMessageAndMainWindow) {
  väntadeMeddelanden = 1;
  starta();
  ASSERT_EQ(meddelanden.size(), 1u);
  EXPECT_EQ(meddelanden[0].ikon, QMessageBox::Critical);
  EXPECT_EQ(meddelanden[0].titel, "Viktigt värde saknas");
  EXPECT_EQ(meddelanden[0].ägare, "ÄndraFack");
  ASSERT_NE(fönster(program->ÄndraFack), nullptr);
  EXPECT_TRUE(fönster(program->ÄndraFack)->isVisible());
  ASSERT_NE(fönster(program->frmLön4), nullptr);
  EXPECT_TRUE(fönster(program->frmLön4)->isVisible());
}

TEST_F(GuiFixtur, TypingFollowsEachKey) {
  skrivFack(1, 50, 175);
  starta();
  auto* ruta = w<QLineEdit>(program->frmLön4, "txtVardPeng");
  ASSERT_NE(ruta, nullptr);
  QTest::keyClicks(ruta, "1,5");
  EXPECT_EQ(ruta->text(), "1,5");
  EXPECT_EQ(program->frmLön4.k("txtVardPeng").text(), "1,5");
}

}  // namespace lönvimra::guitest
