/*
 * Tests the dialog that sends typed lines to an engine through an IEngineCommandHost.
 * FakeEngineHost stands in for the host: it reports a busy flag and an input limit that each test
 * sets, and records every batch of lines the dialog hands over, kept apart by whether the dialog
 * asked for the engine to be stopped first. Each test types into the commands edit, clicks Send,
 * then checks the recorded batches, the output box and the message boxes the fixture's seams
 * record. One dialog and host serve every case of a test, so the loops clear what was recorded
 * before each case.
 */
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <cstddef>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dlg_engine_cmd.h"
#include "lang_text.h"

namespace {

// Talks to no engine; Send only reads busy and inputLimit and appends to the two batch lists.
class FakeEngineHost : public IEngineCommandHost {
 public:
  bool IsEngineBusy() override { return busy; }
  // Each call appends one batch, so the size of queued counts the Sends that went through without
  // a stop.
  void QueueEngineLines(std::vector<std::string> lines) override { queued.push_back(std::move(lines)); }
  void StopEngineThenQueue(std::vector<std::string> lines) override { queuedAfterStop.push_back(std::move(lines)); }
  std::size_t EngineInputLimit() override { return inputLimit; }

  bool busy = false;
  // Large enough that the short commands of the other tests always fit.
  std::size_t inputLimit = 65536;
  std::vector<std::vector<std::string>> queued;
  std::vector<std::vector<std::string>> queuedAfterStop;
};

class EngineCmdDlgTest : public DialogTest {
 protected:
  QPlainTextEdit* Commands() { return Find<QPlainTextEdit>(dialog_, CDlgEngineCmd::COMMANDS_ID); }
  QPlainTextEdit* Output() { return Find<QPlainTextEdit>(dialog_, CDlgEngineCmd::OUTPUT_ID); }
  void Send() { QTest::mouseClick(Find<QPushButton>(dialog_, CDlgEngineCmd::SEND_ID), Qt::LeftButton); }

  FakeEngineHost host_;
  // Declared after host_ so that host_ is already built when the dialog is given it.
  CDlgEngineCmd dialog_{host_};
};

TEST_F(EngineCmdDlgTest, SendsTheNonEmptyLinesUnlessTheEngineIsBusy) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* name;
    QString typed;
    bool busy;
    std::vector<Lines> queued;
    QString output;
  } cases[] = {
      {"empty edit", "", false, {}, ""},
      {"blanks only", "   ", false, {}, ""},
      {"empty lines dropped", "ucci\n\nisready", false, {{"ucci", "isready"}}, ""},
      {"CR and LF both end lines",
       "setoption name Hash value 64\r\nisready\r",
       false,
       {{"setoption name Hash value 64", "isready"}},
       ""},
      {"surrounding blanks trimmed", "  ucci  ", false, {{"ucci"}}, ""},
      {"busy engine refused", "ucci\nisready", true, {}, QStringLiteral("引擎工作中，请选中必要时停止引擎选项")},
      {"busy engine, empty edit", "", true, {}, ""},
  };
  // busy, queued and the output box are reset per case so that a refusal message or batch from one
  // case cannot pass or fail the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.busy = c.busy;
    host_.queued.clear();
    Output()->clear();
    Commands()->setPlainText(c.typed);
    // Taken after setPlainText, so the check below holds whatever the editor makes of CR line
    // ends: Send must leave the edit as it was.
    const QString kept = Commands()->toPlainText();
    Send();
    EXPECT_EQ(host_.queued, c.queued);
    EXPECT_EQ(Output()->toPlainText(), c.output);
    EXPECT_EQ(Commands()->toPlainText(), kept);
  }
}

// With "需要时停止引擎" ticked, a busy engine is stopped for the lines instead of refusing them;
// its replies reach the output box.
TEST_F(EngineCmdDlgTest, TheBoxLetsABusyEngineBeStoppedAndTheRepliesShow) {
  host_.busy = true;
  Commands()->setPlainText("setoption name Hash value 64\nisready");
  // The expectations below need the box ticked, so this click ticks it from how the dialog starts.
  QTest::mouseClick(Find<QCheckBox>(dialog_, CDlgEngineCmd::STOP_NEEDED_ID), Qt::LeftButton);
  Send();
  EXPECT_TRUE(host_.queued.empty());
  EXPECT_EQ(host_.queuedAfterStop,
            (std::vector<std::vector<std::string>>{{"setoption name Hash value 64", "isready"}}));
  EXPECT_TRUE(Output()->toPlainText().isEmpty());
  dialog_.ShowEngineOutput("readyok\n");
  dialog_.ShowEngineOutput("<b>id</b>\n");
  // Output is appended as it comes, and markup such as <b> shows as plain characters.
  EXPECT_EQ(Output()->toPlainText(), "readyok\n<b>id</b>\n");
}

// A NUL ends a line as a line end does; the commands after it are sent too.
TEST_F(EngineCmdDlgTest, ANulEndsALine) {
  // The two NULs in a row give an empty line, dropped as the other empty lines are, and the
  // trailing NUL ends quit, so three commands go.
  Commands()->setPlainText(QString("ucci") + QChar(0) + "isready\n" + QChar(0) + QChar(0) + "quit" + QChar(0));
  Send();
  EXPECT_EQ(host_.queued, (std::vector<std::vector<std::string>>{{"ucci", "isready", "quit"}}));
}

// Commands that the engine's input cannot take at once would be lost without a word: they
// are refused with a box and nothing is sent, nor is a busy engine stopped for them.
TEST_F(EngineCmdDlgTest, CommandsTooLongForTheEnginesInputAreRefusedWithABox) {
  // Worked through: 19 x and a line end take 20 bytes and fit, 20 x take 21 and do not; isready
  // twice with line ends takes 16, adding ucci and its end takes 21.
  host_.inputLimit = 20;
  const struct {
    const char* name;
    QString typed;
    bool busy;
    bool sent;
  } cases[] = {
      {"a line that fits with its line end", QString(19, u'x'), false, true},
      {"a line one byte too long", QString(20, u'x'), false, false},
      {"lines that fit together", "isready\nisready", false, true},
      {"lines too long together", "isready\nisready\nucci", false, false},
      {"a Chinese line counted in bytes", QStringLiteral("中").repeated(10), false, false},
      {"a busy engine that may be stopped", QString(20, u'x'), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.busy = c.busy;
    host_.queued.clear();
    host_.queuedAfterStop.clear();
    seams_.boxes.clear();
    // Ticked exactly when busy, so the busy case checks that not even a stop is requested for
    // lines that do not fit.
    Find<QCheckBox>(dialog_, CDlgEngineCmd::STOP_NEEDED_ID)->setChecked(c.busy);
    Commands()->setPlainText(c.typed);
    Send();
    // Either list counts, so a send by either path is caught.
    EXPECT_EQ(host_.queued.size() + host_.queuedAfterStop.size(), c.sent ? 1u : 0u);
    EXPECT_EQ(seams_.BoxTexts(), c.sent ? QStringList() : QStringList{LangText(u"DlgCmd", u"too_long")});
  }
  // The refusal box must carry real words in the built-in texts.
  EXPECT_FALSE(LangText(u"DlgCmd", u"too_long").isEmpty());
}

// A chatty engine: the output box keeps its newest lines within its bound, and goes on a
// line that never ends in new ones; no undo history of text no one edits.
TEST_F(EngineCmdDlgTest, TheOutputBoxKeepsTheNewestTextWithinItsBound) {
  QPlainTextEdit* output = Output();
  // Three times the bound, so the oldest lines are dropped more than once.
  const int lines = 3 * CDlgEngineCmd::OUTPUT_LINES;
  for (int n = 0; n < lines; ++n) dialog_.ShowEngineOutput(QString("info line %1\n").arg(n));
  QString text = output->toPlainText();
  EXPECT_LE(output->document()->blockCount(), CDlgEngineCmd::OUTPUT_LINES);
  EXPECT_TRUE(text.endsWith(QString("info line %1\n").arg(lines - 1)));
  // A start mid-line would mean text was cut out of a line rather than whole lines dropped.
  EXPECT_TRUE(text.startsWith("info line ")) << "whole lines go";
  EXPECT_FALSE(text.contains("info line 0\n"));

  output->clear();
  const QString emoji = QString::fromUtf16(u"𝄞");
  dialog_.ShowEngineOutput("start ");
  // Each piece is 2,000 pairs of a surrogate pair and a letter, 6,000 UTF-16 units, and no piece
  // ends the line, so the dialog itself must break it into blocks.
  for (int n = 0; n < 300; ++n) dialog_.ShowEngineOutput((emoji + QChar(u'a' + n % 26)).repeated(2000));
  dialog_.ShowEngineOutput("end");
  EXPECT_LE(output->document()->blockCount(), CDlgEngineCmd::OUTPUT_LINES);
  for (QTextBlock block = output->document()->begin(); block.isValid(); block = block.next()) {
    // length() counts the block's separator, hence the 1 taken off.
    ASSERT_LE(block.length() - 1, CDlgEngineCmd::OUTPUT_LINE_CHARACTERS);
    // A block starting with the low surrogate would mean a break fell between the two halves of a
    // pair.
    ASSERT_FALSE(block.text().startsWith(QChar(emoji[1]))) << "a pair of surrogates stays whole";
  }
  // With the breaks removed the tail must be the last piece, whose letter is n, and then end, so
  // nothing new was lost.
  text = output->toPlainText().remove(u'\n');
  EXPECT_TRUE(text.endsWith((emoji + QChar(u'a' + 299 % 26)).repeated(2000) + "end"));
  EXPECT_EQ(output->document()->availableUndoSteps(), 0);
}

TEST_F(EngineCmdDlgTest, TheSameCommandsCanBeSentAgain) {
  Commands()->setPlainText("isready");
  Send();
  // Send leaves the edit as it was, so the second click sends the same batch again.
  Send();
  EXPECT_EQ(host_.queued, (std::vector<std::vector<std::string>>{{"isready"}, {"isready"}}));
}

TEST_F(EngineCmdDlgTest, EnterKeepsTheDialogOpenAndEscapeClosesIt) {
  EXPECT_EQ(dialog_.objectName(), "d328");
  EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("发送引擎命令"));
  EXPECT_EQ(Find<QCheckBox>(dialog_, CDlgEngineCmd::STOP_NEEDED_ID)->text(), QStringLiteral("需要时停止引擎"));
  dialog_.show();
  Find<QPushButton>(dialog_, CDlgEngineCmd::SEND_ID)->setFocus();
  QTest::keyClick(&dialog_, Qt::Key_Return);
  EXPECT_TRUE(dialog_.isVisible());
  EXPECT_TRUE(host_.queued.empty());
  // Escape rejects the dialog, while Return above did not close it.
  QTest::keyClick(&dialog_, Qt::Key_Escape);
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
}

}  // namespace
