#include <QApplication>

#include "vq_ui_app.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  application.setApplicationName("vqchess");
  CVqUIApp app;
  if (!app.InitInstance(application.arguments())) return 0;
  const int code = application.exec();
  app.ExitInstance();
  return code;
}
