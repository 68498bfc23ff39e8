// The GUI tests share one application object, offscreen unless the caller
// asks for a real display.
#include <gtest/gtest.h>

#include <QApplication>

#include "qt/Språk.h"
#include "qt/Utseende.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  lönvimra::tillämpaUtseende();
  lönvimra::talaSvenska();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
