// The yardstick of the start-up benchmark: the least a Qt 6 program does to put a window on
// the screen, at the program's first size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("bare");
  window.resize(1024, 768);
  window.show();
  return application.exec();
}
