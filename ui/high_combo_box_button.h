// The toolbar's combo box (engines, threads), kept at least 32 pixels high so that it lines
// up with the toolbar's buttons.
#pragma once

#include <QComboBox>

class CHighComboBoxButton : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int kMinHeight = 32;

  explicit CHighComboBoxButton(QWidget* parent = nullptr) : QComboBox(parent) { setMinimumHeight(kMinHeight); }
};
