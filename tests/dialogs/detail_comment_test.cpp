// The comment of the current move in the details pane: a comment of any size or make costs the
// pane a bounded text; one it cannot show whole shows its start under a note, read-only, and
// one it shows whole is edited without a character lost.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <string>

#include "dialog_fixture.h"
#include "plain_text.h"
#include "workspace_bar_detail.h"

namespace {

constexpr int kBound = CWorkSpaceBarDetail::MAX_COMMENT_CHARACTERS;
const QChar kAccent(0x0301);  // a combining acute accent

class DetailCommentTest : public DialogTest {
 protected:
  DetailCommentTest() {
    pane_.resize(380, 600);
    pane_.show();
  }
  QPlainTextEdit* Editor() const { return Find<QPlainTextEdit>(pane_, CWorkSpaceBarDetail::COMMENT_ID); }
  // Shown, painted and left, as browsing onto and past the move does.
  void ShowAndLeave(const std::string& comment) {
    pane_.SetComment(comment);
    Editor()->repaint();
    QCoreApplication::processEvents();
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(Editor(), &out);
  }

  CWorkSpaceBarDetail pane_;
};

TEST_F(DetailCommentTest, ACommentTooLongToShowWholeShowsItsStartReadOnlyUnderANote) {
  const QString joined = QString(kAccent) + QChar(0x200C);  // an accent, and a joiner that adds to a letter too
  const QString clef = QStringLiteral("𝄞");                  // four bytes, a pair of surrogates
  const QString huge = "x" + QString(500'000, kAccent);
  const struct {
    const char* name;
    std::string comment;
    QString start;  // what shows of it
    int characters;
  } cases[] = {
      {"one letter and 500,000 accents", huge.toStdString(), huge.left(MAX_CLUSTER_LENGTH), MAX_CLUSTER_LENGTH},
      {"16 MiB - 1 of one letter", std::string(16 * 1024 * 1024 - 1, 'x'), QString(kBound, u'x'), kBound},
      {"accents between joiners after a letter", ("ab" + joined.repeated(5'000)).toStdString(),
       "ab" + joined.repeated(MAX_CLUSTER_LENGTH / 2).chopped(1), 1 + MAX_CLUSTER_LENGTH},
      {"one character over the bound", QString(kBound + 1, u'中').toStdString(), QString(kBound, u'中'), kBound},
      {"characters beyond the first plane", clef.repeated(kBound).toStdString(), clef.repeated(kBound / 2),
       kBound / 2},
      {"bytes that are no UTF-8", std::string(100'000, '\x80'), QString(kBound, QChar::ReplacementCharacter), kBound},
  };
  QSignalSpy edited(&pane_, &CWorkSpaceBarDetail::commentEdited);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowAndLeave(c.comment);
    const QString shown = Editor()->toPlainText();
    const QString note =
        LangText(u"CbDetail", u"comment_cut").arg(c.characters).arg(QLocale().formattedDataSize(c.comment.size()));
    // Compared without printing: a failure would print millions of characters.
    EXPECT_TRUE(shown == note + "\n" + c.start + QChar(0x2026)) << shown.size() << " characters shown";
    EXPECT_TRUE(Editor()->isReadOnly());
    QTest::keyClicks(Editor(), "typed");
    QString taken;
    EXPECT_FALSE(pane_.TakeEditedComment(taken));
  }
  EXPECT_EQ(edited.count(), 0);
}

// Shown whole and typed into at the end, also after a comment that showed cut: what the pane
// hands back is the comment whole with what was typed.
TEST_F(DetailCommentTest, ACommentShownWholeIsEditedWithNothingLost) {
  const struct {
    const char* name;
    QString comment;
  } cases[] = {
      {"none", ""},
      {"Chinese", QStringLiteral("中炮对屏风马，红方先手")},
      {"as long as the bound", QString(kBound, u'y')},
      {"as long as the bound in characters of three bytes", QString(kBound, u'中')},
      {"a letter with as many marks as one shows", "x" + QString(MAX_CLUSTER_LENGTH - 1, kAccent)},
      {"a family of emoji and a flag", QStringLiteral("👨‍👩‍👧‍👦 🏴󠁧󠁢󠁥󠁮󠁧󠁿")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowAndLeave(std::string(kBound + 1, 'x'));
    ShowAndLeave(c.comment.toStdString());
    EXPECT_EQ(Editor()->toPlainText(), c.comment);
    EXPECT_FALSE(Editor()->isReadOnly());
    Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Editor(), "z");
    QString taken;
    ASSERT_TRUE(pane_.TakeEditedComment(taken));
    EXPECT_EQ(taken, c.comment + "z");
  }
}

}  // namespace
