// A list drawn transparently over its parent's background picture. The parent is repainted
// when the list scrolls or is clicked, so that no old text stays visible through the list,
// and right clicks go to the parent's context menu through rightClicked.
#pragma once

#include <QListWidget>
#include <QPoint>

class CListBox_Vs : public QListWidget {
  Q_OBJECT

 public:
  explicit CListBox_Vs(QWidget* parent = nullptr);

  // The marked row, -1 for none. A press that slides over the rows moves the mark before the
  // current row, so the mark is what the person chose.
  int SelectedRow() const;

 signals:
  void rightClicked(const QPoint& globalPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};
