// main of the window tests: one QApplication on the offscreen platform for the whole binary.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

// The sanitizers of GCC 12 can take a plug-in's thread-local block (the JPEG reader's, which
// the window's pictures load) for a layout of an old C library and read past it when the leak
// check runs at exit: the check then dies after every test has passed, on a chance placement of
// that block. Without the interception the check looks at the threads' own memory only.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
