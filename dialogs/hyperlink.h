// A text control that acts as a web link: underlined, a hand cursor, coloured for normal,
// hovered and visited, and a click opens its address (http and https only) or, with the
// notify switch on, tells its owner instead. Without an address and without the notify
// switch it shows nothing and ignores clicks.
#pragma once

#include <QColor>

#include "plain_text.h"

class CHyperLink : public CPlainLabel {
  Q_OBJECT

 public:
  static constexpr QColor LINK_COLOUR{0, 0, 255};
  static constexpr QColor HOVER_COLOUR{255, 0, 0};
  static constexpr QColor VISITED_COLOUR{5, 34, 143};

  // id names the control ("c<id>") and is what a notifying click reports.
  explicit CHyperLink(int id, QWidget* parent = nullptr);

  void SetAddress(const QString& address);
  const QString& Address() const { return address_; }
  void SetNotify(bool notify);
  bool IsHovered() const { return hover_; }
  bool IsVisited() const { return visited_; }
  // The colour the text is drawn in now.
  QColor TextColour() const;

 signals:
  // A click while the notify switch is on.
  void Clicked(int id);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool IsActive() const { return notify_ || !address_.isEmpty(); }
  void SetHover(bool hover);
  void UpdateLook();

  const int id_;
  bool notify_ = false;
  bool hover_ = false;
  bool visited_ = false;
  QString address_;
};
