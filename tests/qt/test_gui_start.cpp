// Start-up and ending, as a worker sees them on the screen.
#include "gui_fixtur.h"
#include "ui/main/frmLön4.h"

namespace lönvimra::guitest {

TEST_F(GuiFixtur, EmptyFolderShowsFeeEditorMessageAndMainWindow) {
  väntadeMeddelanden = 1;
  starta();
  ASSERT_EQ(meddelanden.size(), 1u);
  EXPECT_EQ(meddelanden[0].ikon, QMessageBox::Critical);
  EXPECT_EQ(meddelanden[0].titel, "Viktigt värde saknas");
  EXPECT_EQ(meddelanden[0].ägare, "ÄndraFack");
  ASSERT_NE(fönster(*program->formulär("ÄndraFack")), nullptr);
  EXPECT_TRUE(fönster(*program->formulär("ÄndraFack"))->isVisible());
  ASSERT_NE(fönster(program->frmLön4), nullptr);
  EXPECT_TRUE(fönster(program->frmLön4)->isVisible());
}

}  // namespace lönvimra::guitest
