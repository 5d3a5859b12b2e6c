/*
 * Lays out one label and line edit per header field from the kFields table, then the result list,
 * and fills them from the referenced header. ShowHeader records in shown_ the GBK bytes each edit
 * was given; OnOK compares each edit with its recorded text to choose between converting the typed
 * text and storing the recorded bytes unchanged. The header is written only in OnOK, so cancelling
 * leaves it as it was.
 */
#include "dlg_game_header.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <string>

#include "control_helpers.h"
#include "dialog_controls.h"
#include "game_header.h"
#include "lang_text.h"
#include "program_texts.h"

namespace {

// Ties a header field, through a member pointer, to its label's id and language key.
struct HeaderField {
  std::string CGameHeader::*field;
  int labelId;
  const char16_t* key;
};

// Index i here serves edit FIRST_EDIT_ID + i and grid row i, so the order must match the edits'
// ids.
constexpr std::array<HeaderField, CDlgGameHeader::FIELD_COUNT> kFields{{
    {&CGameHeader::event, 1147, u"gamename"},
    {&CGameHeader::site, 1148, u"gameplace"},
    {&CGameHeader::date, 1149, u"gamedate"},
    {&CGameHeader::round, 1150, u"round"},
    {&CGameHeader::red, 1151, u"whitename"},
    {&CGameHeader::black, 1152, u"blackname"},
    {&CGameHeader::redteam, 1153, u"whiteteam"},
    {&CGameHeader::blackteam, 1154, u"blackteam"},
    {&CGameHeader::annotator, 1155, u"comment"},
}};
// The annotator's index in kFields; it must follow that entry's position.
constexpr int kAnnotator = 8;
constexpr int kResultLabelId = 1156;

QString HeaderText(std::u16string_view key) { return LangText(u"DlgGameheader", key); }

}  // namespace

CDlgGameHeader::CDlgGameHeader(CGameHeader& header, QWidget* parent)
    : CVqSubDlg_abs(TEMPLATE_ID, parent), header_(header), result_(NewControl<QComboBox>(RESULT_LIST_ID, this)) {
  setWindowTitle(HeaderText(u"title"));
  auto* grid = new QGridLayout;
  for (int i = 0; i < FIELD_COUNT; ++i) {
    edits_[i] = NewTextEdit(FIRST_EDIT_ID + i, this);
    edits_[i]->setMinimumWidth(220);
    grid->addWidget(NewLabel(kFields[i].labelId, HeaderText(kFields[i].key), this), i, 0);
    grid->addWidget(edits_[i], i, 1);
  }
  grid->addWidget(NewLabel(kResultLabelId, HeaderText(u"result"), this), FIELD_COUNT, 0);
  grid->addWidget(result_, FIELD_COUNT, 1);
  // In result order, so that an entry's index is its result code.
  for (int r = RESULT_RED_WINS; r <= RESULT_NONE; ++r) result_->addItem(QStr(GetResultText(GameResult(r))));
  result_->setCurrentIndex(RESULT_NONE);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(NewOkCancelBox(this, HeaderText(u"ok"), HeaderText(u"cancel")));
  ShowHeader();
}

void CDlgGameHeader::ShowHeader() {
  const CGameHeader& header = header_;
  for (int i = 0; i < FIELD_COUNT; ++i) shown_[i] = header.*kFields[i].field;
  // An empty annotator is shown as a default text, and since that counts as unedited, OK stores
  // the default into the header.
  if (header.annotator.empty()) shown_[kAnnotator] = "VqChess fans";
  for (int i = 0; i < FIELD_COUNT; ++i) edits_[i]->setText(GbkToQString(shown_[i]));
  // A result outside the list's range selects nothing (-1) rather than a wrong entry; OnOK turns
  // -1 into RESULT_NONE.
  const bool known = header.result >= RESULT_RED_WINS && header.result <= RESULT_NONE;
  result_->setCurrentIndex(known ? header.result : -1);
}

void CDlgGameHeader::OnOK() {
  CGameHeader& header = header_;
  for (int i = 0; i < FIELD_COUNT; ++i) {
    // Compared as shown, so that bytes GBK cannot show survive when the text is left alone.
    const bool edited = edits_[i]->text() != GbkToQString(shown_[i]);
    std::string text = edited ? GetWindowTextStd(edits_[i]) : shown_[i];
    // An empty text leaves the field untouched, so clearing an edit never erases a stored field.
    if (!text.empty()) header.*kFields[i].field = std::move(text);
  }
  // Nothing chosen means no result, never a win.
  const int chosen = result_->currentIndex();
  header.result = chosen < 0 ? RESULT_NONE : static_cast<GameResult>(chosen);
  EndOk();
}
