#include "message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <optional>

#include "ui_seams.h"

namespace {

// Whatever text a box is given, it fits the screen with its buttons on it, and shows the
// text as it stands, never as markup.
TEST(MessageBox, FitsTheScreenAndShowsPlainText) {
  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"one word of 200000 characters", QString(200'000, u'x')},
      {"200000 characters in words", QString("word ").repeated(40'000)},
      {"100000 lines", QString("line\n").repeated(100'000)},
      {"long lines", (QString(300, u'y') + "\n").repeated(600)},
      {"200000 Chinese characters", QStringLiteral("王").repeated(200'000)},
      {"long lines of words", (QString("word ").repeated(200) + "\n").repeated(100)},
      {"markup", "<b>x</b><img src=\"/dev/zero\">"},
      // Every line separator Qt breaks a line at counts as a line end, not only LF.
      {"400 lines by U+2028", QString("line").append(QChar(0x2028)).repeated(400)},
      {"400 lines by U+2029", QString("line").append(QChar(0x2029)).repeated(400)},
      {"400 lines by U+0085", QString("line").append(QChar(0x85)).repeated(400)},
      {"400 lines by CR", QString("line\r").repeated(400)},
      {"400 lines by CR LF", QString("line\r\n").repeated(400)},
      {"400 lines by VT", QString("line\v").repeated(400)},
      {"400 lines by FF", QString("line\f").repeated(400)},
      {"separators mixed",
       (QString("a\r\nb\rc\vd\fe") + QChar(0x85) + "f" + QChar(0x2028) + "g" + QChar(0x2029)).repeated(60)},
      // Blanks wider than a letter: a line of them wraps into many on the screen.
      {"a run of tabs", QString(2000, u'\t')},
      {"tabs between letters", QString("a\t").repeated(1000)},
      {"a path with tab runs", "/home/user/" + QString(300, u'\t') + "/game.xml\n" + QString(300, u'\t')},
      {"tab runs on twelve lines", (QString(60, u'\t') + "\n").repeated(12)},
      {"ideographic spaces", QString(2000, QChar(0x3000))},
      {"em spaces between letters", (QString("a") + QChar(0x2003)).repeated(1000)},
  };
  for (const auto& c : cases)
    for (MessageButtons buttons : {MessageButtons::Ok, MessageButtons::YesNo}) {
      SCOPED_TRACE(c.name);
      // A caption from the same language file can be as long.
      const std::unique_ptr<QMessageBox> box = MakeMessageBox(nullptr, c.text, c.text, buttons);
      box->show();
      const QRect screen = box->screen()->availableGeometry();
      EXPECT_LE(box->sizeHint().width(), screen.width());
      EXPECT_LE(box->sizeHint().height(), screen.height());
      EXPECT_TRUE(screen.contains(box->frameGeometry()))
          << box->frameGeometry().width() << "x" << box->frameGeometry().height();
      for (const QAbstractButton* button : box->buttons())
        EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
      const QLabel* label = box->findChild<QLabel*>("qt_msgbox_label");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
      if (c.text.size() < 100) {
        EXPECT_EQ(label->text(), c.text);
      }
    }
}

// A text cut to fit says so, and keeps its beginning.
TEST(MessageBox, ACutTextEndsInAnEllipsis) {
  const QString text = "first line\n" + QString(200'000, u'x');
  const std::unique_ptr<QMessageBox> box = MakeMessageBox(nullptr, text, "caption", MessageButtons::Ok);
  EXPECT_TRUE(box->text().startsWith("first line\nxxx"));
  EXPECT_TRUE(box->text().endsWith(QChar(0x2026)));
  EXPECT_LT(box->text().size(), 10'000);
}

// A box shows twelve lines at most, whatever ends them; twelve lines show whole.
TEST(MessageBox, LinesAreCountedAtEveryLineSeparator) {
  for (const QString& separator : {QString("\n"), QString("\r\n"), QString("\r"), QString("\v"), QString("\f"),
                                   QString(QChar(0x85)), QString(QChar(0x2028)), QString(QChar(0x2029))}) {
    SCOPED_TRACE(separator.toUcs4().front());
    QStringList lines;
    for (int n = 1; n <= 13; ++n) lines << QString("line %1").arg(n);
    const QString twelve = lines.mid(0, 12).join(separator);
    EXPECT_EQ(MakeMessageBox(nullptr, twelve, "caption", MessageButtons::Ok)->text(), twelve);
    EXPECT_EQ(MakeMessageBox(nullptr, twelve + separator, "caption", MessageButtons::Ok)->text(), twelve + separator);
    EXPECT_EQ(MakeMessageBox(nullptr, lines.join(separator), "caption", MessageButtons::Ok)->text(),
              twelve + QChar(0x2026));
  }
}

// However short its text, a box is wide enough for its caption beside the title bar's icon
// and buttons: the desktop cuts a caption that does not fit.
TEST(MessageBox, TheCaptionShowsWhole) {
  const QString caption = QString::fromUtf16(u"栖枫象棋");
  for (MessageButtons buttons : {MessageButtons::Ok, MessageButtons::YesNo}) {
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(nullptr, QStringLiteral("短"), caption, buttons);
    box->show();
    EXPECT_EQ(box->windowTitle(), caption);
    EXPECT_EQ(box->text(), QStringLiteral("短"));
    EXPECT_EQ(box->standardButtons(),
              buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->icon(), buttons == MessageButtons::Ok ? QMessageBox::Warning : QMessageBox::Question);
    const QFontMetrics metrics(box->font());
    EXPECT_GE(box->minimumWidth(), metrics.horizontalAdvance(caption) + 6 * metrics.height());
    box->close();
  }
}

// A box waits for the person's click: a wait cursor over the window (the settings sheet's while
// it applies, the busy one while an engine starts) gives way to the arrow while the box shows,
// and is back after it. With no such cursor the box sets none.
TEST(MessageBox, ShowsTheArrowOverAWaitCursor) {
  const std::optional<Qt::CursorShape> cases[] = {Qt::WaitCursor, Qt::BusyCursor, std::nullopt};
  for (const auto& waiting : cases) {
    SCOPED_TRACE(waiting ? int(*waiting) : -1);
    if (waiting) QGuiApplication::setOverrideCursor(*waiting);
    std::optional<Qt::CursorShape> overTheBox;
    bool shown = false;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      shown = true;
      if (const QCursor* cursor = QGuiApplication::overrideCursor()) overTheBox = cursor->shape();
      box->close();
    });
    CUiSeams().MessageBox(nullptr, "text", "caption", MessageButtons::Ok);
    EXPECT_TRUE(shown);
    EXPECT_EQ(overTheBox, waiting ? std::optional(Qt::ArrowCursor) : std::nullopt);
    if (!waiting) {
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
      continue;
    }
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), *waiting);
    QGuiApplication::restoreOverrideCursor();
  }
}

}  // namespace
