// A flat button drawn as an underlined link with a hand cursor, in the link colour of the
// theme in use, also after the theme changes.
#pragma once

#include <QPushButton>

class CLinkButton : public QPushButton {
 public:
  explicit CLinkButton(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
