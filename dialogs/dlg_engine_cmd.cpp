#include "dlg_engine_cmd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "control_helpers.h"
#include "dialog_controls.h"
#include "lang_text.h"
#include "split_text.h"

namespace {

QString CmdText(std::u16string_view key) { return LangText(u"DlgCmd", key); }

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
  const std::string text = GetWindowTextStd(commands_);
  if (text.empty()) return;
  const bool busy = host_.IsEngineBusy();
  if (busy && !stopNeeded_->isChecked()) {
    output_->setPlainText(CmdText(u"working"));
    return;
  }
  std::vector<std::string> lines;
  if (SplitLines(text, lines) == 0) return;
  if (busy)
    host_.StopEngineThenQueue(std::move(lines));
  else
    host_.QueueEngineLines(std::move(lines));
}

void CDlgEngineCmd::ShowEngineOutput(const QString& text) {
  output_->moveCursor(QTextCursor::End);
  output_->insertPlainText(text);
  output_->moveCursor(QTextCursor::End);
}
