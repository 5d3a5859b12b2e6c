// The board view: the board with its pieces, and around it the clocks, the header texts,
// the opening name, the move list and the variation list.
#pragma once

#include <QWidget>

class CMainFrame;
class CVqUIDoc;

class CVqUIView : public QWidget {
  Q_OBJECT

 public:
  CVqUIView(CMainFrame& frame, CVqUIDoc& doc, QWidget* parent = nullptr);
  ~CVqUIView() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CMainFrame& frame_;
  CVqUIDoc& doc_;
};

// The view of the run; null while there is none.
CVqUIView* GetView();
