#include <QApplication>

#include "child_subreaper.h"
#include "vq_ui_app.h"

int main(int argc, char* argv[]) {
  // Before any thread runs: what the desktop and the libraries start outlives the program.
  ReleaseOtherStarts();
  QApplication application(argc, argv);
  application.setApplicationName("vqchess");
  CVqUIApp app;
  if (!app.InitInstance(application.arguments())) return 0;
  const int code = application.exec();
  app.ExitInstance();
  return code;
}
