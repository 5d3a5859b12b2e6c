#include "dlg_engine_cmd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstddef>

#include "control_helpers.h"
#include "dialog_controls.h"
#include "lang_text.h"
#include "split_text.h"
#include "ui_seams.h"

namespace {

QString CmdText(std::u16string_view key) { return LangText(u"DlgCmd", key); }

// The bytes the lines take on the engine's input, each with its line end.
std::size_t InputBytes(const std::vector<std::string>& lines) {
  std::size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size() + 1;
  return bytes;
}

// The text with a line end put in wherever a line would grow past OUTPUT_LINE_CHARACTERS: a
// line is laid out whole at every change, so its length is what each change costs. `column`
// is the length of the line the text goes on.
QString WithBoundedLines(const QString& text, qsizetype column) {
  QString bounded;
  bounded.reserve(text.size() + text.size() / CDlgEngineCmd::OUTPUT_LINE_CHARACTERS + 1);
  for (const QChar c : text) {
    const bool lineEnd = c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
    // A pair of surrogates stays on one line.
    const qsizetype width = c.isHighSurrogate() ? 2 : 1;
    if (!lineEnd && !c.isLowSurrogate() && column + width > CDlgEngineCmd::OUTPUT_LINE_CHARACTERS) {
      bounded += u'\n';
      column = 0;
    }
    bounded += c;
    column = lineEnd ? 0 : column + 1;
  }
  return bounded;
}

}  // namespace

CDlgEngineCmd::CDlgEngineCmd(IEngineCommandHost& host, QWidget* parent)
    : CVqSubDlg_abs(TEMPLATE_ID, parent),
      host_(host),
      commands_(NewControl<QPlainTextEdit>(COMMANDS_ID, this)),
      stopNeeded_(NewControl<QCheckBox>(STOP_NEEDED_ID, this)),
      send_(NewControl<QPushButton>(SEND_ID, this)),
      output_(NewControl<QPlainTextEdit>(OUTPUT_ID, this)) {
  setWindowTitle(CmdText(u"title"));
  stopNeeded_->setText(CmdText(u"stop_need"));
  send_->setText(CmdText(u"sendcmd"));
  output_->setReadOnly(true);
  // No one edits the output: no undo history, and only the newest lines, each of a bounded
  // length.
  output_->setUndoRedoEnabled(false);
  output_->setMaximumBlockCount(OUTPUT_LINES);
  // A pasted line of any length wraps anywhere, as that is fast; breaking one long word at
  // word boundaries takes minutes. The output's lines are short enough for either.
  commands_->setWordWrapMode(QTextOption::WrapAnywhere);
  auto* cancel = NewControl<QPushButton>(2, this);
  cancel->setText(CmdText(u"cancel"));
  // Enter belongs to the command edit; no button takes it.
  for (QPushButton* button : {send_, cancel}) button->setAutoDefault(false);
  for (QPlainTextEdit* edit : {commands_, output_}) edit->setMinimumSize(260, 200);

  auto* grid = new QGridLayout(this);
  grid->addWidget(NewLabel(1135, CmdText(u"inputcmd"), this), 0, 0);
  grid->addWidget(NewLabel(1136, CmdText(u"output"), this), 0, 2);
  grid->addWidget(commands_, 1, 0);
  grid->addWidget(send_, 1, 1, Qt::AlignVCenter);
  grid->addWidget(output_, 1, 2);
  grid->addWidget(stopNeeded_, 2, 0);
  grid->addWidget(cancel, 2, 2, Qt::AlignRight);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);

  connect(send_, &QPushButton::clicked, this, &CDlgEngineCmd::OnSendCommand);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgEngineCmd::OnSendCommand() {
  QString typed = GetWindowTextTrimmed(commands_);
  // A NUL ends a line; the conversion would end the whole text there.
  typed.replace(QChar(0), u'\n');
  const std::string text = QStringToGbk(typed);
  if (text.empty()) return;
  const bool busy = host_.IsEngineBusy();
  if (busy && !stopNeeded_->isChecked()) {
    output_->setPlainText(CmdText(u"working"));
    return;
  }
  std::vector<std::string> lines;
  if (SplitLines(text, lines) == 0) return;
  // What the engine's input cannot take would be dropped without a word.
  if (InputBytes(lines) > host_.EngineInputLimit()) {
    ShowAppMessage(this, CmdText(u"too_long"));
    return;
  }
  if (busy)
    host_.StopEngineThenQueue(std::move(lines));
  else
    host_.QueueEngineLines(std::move(lines));
}

void CDlgEngineCmd::ShowEngineOutput(const QString& text) {
  output_->moveCursor(QTextCursor::End);
  output_->insertPlainText(WithBoundedLines(text, output_->document()->lastBlock().length() - 1));
  output_->moveCursor(QTextCursor::End);
}
