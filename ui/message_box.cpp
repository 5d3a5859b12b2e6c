#include "message_box.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

namespace {

// Far more than any message of the program needs; a longer text, which only a hostile file
// can give, would push the box and its buttons off the screen.
constexpr qsizetype kMaxCharacters = 800;
constexpr int kMaxLines = 12;
// Characters without a blank between them that one line holds; longer runs would make the
// box wider than a screen.
constexpr qsizetype kMaxRun = 40;

QString WithBrokenRuns(const QString& text) {
  QString broken;
  qsizetype run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kMaxRun && !c.isLowSurrogate()) {
      broken += u'\n';
      run = 1;
    }
    broken += c;
  }
  return broken;
}

// A cut text ends in an ellipsis, never in half a character.
QString Cut(QString shown) {
  if (!shown.isEmpty() && shown.back().isHighSurrogate()) shown.chop(1);
  return shown + QChar(0x2026);
}

// Every line separator ends a line of the cap, not only LF: Qt breaks lines at CR, U+2028 and
// U+2029 as well.
bool IsLineSeparator(QChar c) {
  switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x85:
    case 0x2028:
    case 0x2029:
      return true;
    default:
      return false;
  }
}

// Where the line starting at `from` ends: its separator, or the text's end.
qsizetype LineEnd(const QString& text, qsizetype from) {
  const auto end = std::find_if(text.begin() + from, text.end(), IsLineSeparator);
  return end - text.begin();
}

// Where the line after the one ending at `end` starts: CR LF ends one line, not two.
qsizetype NextLineStart(const QString& text, qsizetype end) { return text.mid(end, 2) == u"\r\n" ? end + 2 : end + 1; }

QString ShownText(const QString& text) {
  QString shown = WithBrokenRuns(text.left(kMaxCharacters));
  bool cut = text.size() > kMaxCharacters;
  qsizetype lineEnd = -1;
  qsizetype next = 0;
  for (int line = 0; line < kMaxLines && next < shown.size(); ++line) {
    lineEnd = LineEnd(shown, next);
    next = NextLineStart(shown, lineEnd);
  }
  if (next < shown.size()) {
    shown.truncate(lineEnd);
    cut = true;
  }
  return cut ? Cut(shown) : shown;
}

// A box that, once laid out for its screen, cuts its text further until it fits there with its
// buttons and a title bar: blanks wider than a letter, such as tabs, wrap a line into more
// lines on the screen than any count of characters foresees.
class CFittingMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (FitTheScreen()) adjustPosition(parentWidget());
  }

 private:
  // The longest beginning of the text that fits; true when the text had to be cut.
  bool FitTheScreen() {
    const int room = screen()->availableGeometry().height() * 4 / 5;
    // A shown box fixes its size to its text at every change of the text.
    if (minimumHeight() <= room) return false;
    const QString whole = text();
    qsizetype fits = 0;
    qsizetype tooLong = whole.size();
    while (tooLong - fits > 1) {
      const qsizetype middle = (fits + tooLong) / 2;
      setText(Cut(whole.left(middle)));
      (minimumHeight() <= room ? fits : tooLong) = middle;
    }
    setText(Cut(whole.left(fits)));
    return true;
  }
};

// A caption is one line, where a tab is a blank; the box grows to show it whole.
QString ShownCaption(const QString& caption) {
  const QString line = caption.section(u'\n', 0, 0).replace(u'\t', u' ');
  if (line.size() <= kMaxRun && line.size() == caption.size()) return line;
  return Cut(line.left(kMaxRun));
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                            MessageButtons buttons) {
  const bool ok = buttons == MessageButtons::Ok;
  const QString title = ShownCaption(caption);
  // The boxes with OK alone say what went wrong or what was refused.
  auto box = std::make_unique<CFittingMessageBox>(ok ? QMessageBox::Warning : QMessageBox::Question, title, QString(),
                                                  ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No, parent);
  // Texts come from files, engines and the language file: never markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(ShownText(text));
  // The desktop cuts a caption that does not fit beside the title bar's icon and buttons.
  const QFontMetrics metrics(box->font());
  auto* grid = static_cast<QGridLayout*>(box->layout());
  grid->addItem(new QSpacerItem(metrics.horizontalAdvance(title) + 8 * metrics.height(), 0), grid->rowCount(), 0, 1,
                grid->columnCount());
  return box;
}
