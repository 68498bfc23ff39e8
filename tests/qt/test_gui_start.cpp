// Start-up and ending, as a worker sees them on the screen.
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "common/tal.h"
#include "gui_fixtur.h"
#include "ui/editors/ÄndraFack.h"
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

  // The message stood over the fee editor, not in a corner of the screen.
  EXPECT_TRUE(meddelanden[0].ägarruta.contains(meddelanden[0].ruta.center()))
      << "box at " << meddelanden[0].ruta.x() << "," << meddelanden[0].ruta.y();
  // The two windows stand side by side on the screen, the editor in front.
  const QRect redigerare = fönster(program->ÄndraFack)->frameGeometry();
  const QRect huvud = fönster(program->frmLön4)->frameGeometry();
  const QRect skärm = fönster(program->frmLön4)->screen()->availableGeometry();
  ASSERT_GE(skärm.width(), 1280);
  EXPECT_FALSE(redigerare.intersects(huvud));
  EXPECT_TRUE(skärm.contains(redigerare));
  EXPECT_TRUE(skärm.contains(huvud));
  QTRY_COMPARE(QApplication::activeWindow(), fönster(program->ÄndraFack));
  // What the worker types goes into the hour factor the message named.
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), "175");
  // The box held 0; offscreen Qt drops the selection a real display keeps,
  // so the typed digits may follow that 0 here. Every other box is as it was.
  EXPECT_EQ(tillSingel(w<QLineEdit>(program->ÄndraFack, "txtTimfaktor")->text().toStdString()), 175.0f);
  EXPECT_EQ(tillSingel(program->ÄndraFack.k("txtTimfaktor").text()), 175.0f);
  for (const char* annan : {"txtÄndraFackavgift", "txtÄndraVVK"})
    EXPECT_EQ(program->ÄndraFack.k(annan).text(), "0") << annan;
}

}  // namespace lönvimra::guitest
