// main of the Qt test binaries: one QApplication for the whole run, on the offscreen
// platform, so that no test needs a display or opens a window on the desktop.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
