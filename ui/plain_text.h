// Showing texts from outside in labels, buttons and tips: texts of game files, engines, the
// connector, the language file, and file names. Such a text is shown as it is, never read as
// rich text (a picture named in a player's name would make Qt read that file, /dev/zero
// without end), and a long one never makes its window larger than the screen.
#pragma once

#include <QLabel>
#include <QString>

// A label of one line: line breaks show as blanks, and a text longer than the label is cut
// with an ellipsis, the whole text then its tool tip (unless the label has a tip of its own).
// It asks for at most a third of the screen's width; a picture label keeps the size of its
// picture.
class CPlainLabel : public QLabel {
  Q_OBJECT

 public:
  explicit CPlainLabel(QWidget* parent = nullptr);
  CPlainLabel(const QString& text, QWidget* parent);

  QSize sizeHint() const override;
  // Room for a short text whole; a longer one may be cut.
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The text as it is painted, cut where the label ends.
  QString ShownText() const;
  // The text on one line and the room it asks for, at most `limit` wide.
  QSize TextSize(int limit) const;
};

// How much of the start of a text the screen may lay out at once: at most `most` characters,
// ended where a character as shown (a letter with its marks) ends, or inside the first such
// character longer than MAX_CLUSTER_LENGTH. The text's length when it may show whole.
inline constexpr qsizetype MAX_CLUSTER_LENGTH = 32;
qsizetype ShownLength(QStringView text, qsizetype most);

// The text on one line as a control shows it: line breaks as blanks, cut with an ellipsis after
// more characters than any screen shows on a line, so that a huge text costs no more to draw
// than a long one.
QString OneLineText(const QString& text);

// The text for a button: on one line, cut in the middle to a third of the screen's width, and
// with '&' shown as itself rather than marking a shortcut key.
QString PlainButtonText(const QString& text, const QWidget& button);

// The tool tip that shows text as it is: Qt reads a tip that looks like rich text as rich text.
QString PlainToolTip(const QString& text);
