// The form inside the move pane: the legal-move list over a one-line hint.
#pragma once

#include <QWidget>

class CListLegalMove;
class QLabel;

class CDlgLegalMove : public QWidget {
  Q_OBJECT

 public:
  explicit CDlgLegalMove(QWidget* parent = nullptr);

  CListLegalMove* List() const { return list_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CListLegalMove* list_;
  QLabel* hint_;
};
