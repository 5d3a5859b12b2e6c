#include <QApplication>

#include "ui_seams.h"
#include "vq_ui_app.h"

int main(int argc, char* argv[]) {
  // A copy of the process as it is now, before any thread runs: what the desktop and the sound
  // library start goes through it and outlives the program.
  StartDesktopLauncher();
  QApplication application(argc, argv);
  application.setApplicationName("vqchess");
  CVqUIApp app;
  if (!app.InitInstance(application.arguments())) return 0;
  const int code = application.exec();
  app.ExitInstance();
  return code;
}
