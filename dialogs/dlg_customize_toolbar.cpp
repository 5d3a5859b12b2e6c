/*
 * Edits the toolbar layout as a list of command ids in chosen_, where TOOLBAR_SEPARATOR can be
 * added any number of times. Every change edits chosen_ first, and ShowLists then rebuilds both
 * lists from it, with each item carrying its id in Qt::UserRole. Add, remove, move and reset are
 * reached by buttons, double clicks and Enter through eventFilter. OK copies chosen_ into layout_,
 * and Cancel leaves layout_ as given.
 */
#include "dlg_customize_toolbar.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog_controls.h"
#include "lang_text.h"
#include "toolbar_layout.h"

namespace {

constexpr int AVAILABLE_LABEL_ID = 1417;
constexpr int BUTTONS_LABEL_ID = 1418;

QString ToolbarText(std::u16string_view key) { return LangText(u"DlgToolbar", key); }

// Reads the id stored in the item's user data, which NewItem sets.
int RowId(const QListWidget* list, int row) { return list->item(row)->data(Qt::UserRole).toInt(); }

// Searches the rows in order for the one showing id; -1 when it is absent.
int RowOf(const QListWidget* list, int id) {
  for (int row = 0; row < list->count(); ++row) {
    if (RowId(list, row) == id) return row;
  }
  return -1;
}

QPushButton* NewButton(int id, const QString& text, QWidget* parent) {
  auto* button = NewControl<QPushButton>(id, parent);
  button->setText(text);
  // Enter belongs to OK and to the lists, never to the last button pressed.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CDlgCustomizeToolbar::CDlgCustomizeToolbar(std::vector<ToolbarCommand> commands, std::vector<int> layout,
                                           std::vector<int> defaultLayout, QWidget* parent)
    : CVqSubDlg_abs(TEMPLATE_ID, parent),
      commands_(std::move(commands)),
      defaultLayout_(std::move(defaultLayout)),
      layout_(std::move(layout)),
      chosen_(KeepKnownButtons(layout_, KnownIds())),
      available_(NewControl<QListWidget>(AVAILABLE_ID, this)),
      add_(NewButton(ADD_ID, ToolbarText(u"add"), this)),
      remove_(NewButton(REMOVE_ID, ToolbarText(u"remove"), this)),
      buttons_(NewControl<QListWidget>(BUTTONS_ID, this)),
      up_(NewButton(UP_ID, ToolbarText(u"up"), this)),
      down_(NewButton(DOWN_ID, ToolbarText(u"down"), this)),
      reset_(NewButton(RESET_ID, LangText(u"DlgSetup", u"ai_restore"), this)) {
  setWindowTitle(ToolbarText(u"title"));
  for (QListWidget* list : {available_, buttons_}) {
    list->setIconSize(QSize(16, 16));
    list->setMinimumWidth(180);
    list->installEventFilter(this);
  }

  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(add_);
  middle->addWidget(remove_);
  middle->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(up_);
  right->addWidget(down_);
  right->addSpacing(12);
  right->addWidget(reset_);
  right->addStretch(1);
  auto* grid = new QGridLayout;
  grid->addWidget(NewLabel(AVAILABLE_LABEL_ID, ToolbarText(u"available"), this), 0, 0);
  grid->addWidget(NewLabel(BUTTONS_LABEL_ID, LangText(u"Mainframe", u"main_toolbar"), this), 0, 2);
  grid->addWidget(available_, 1, 0);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(buttons_, 1, 2);
  grid->addLayout(right, 1, 3);
  auto* layoutBox = new QVBoxLayout(this);
  layoutBox->addLayout(grid, 1);
  layoutBox->addWidget(NewOkCancelBox(this, ToolbarText(u"ok"), ToolbarText(u"cancel")));

  connect(add_, &QPushButton::clicked, this, &CDlgCustomizeToolbar::OnAdd);
  connect(remove_, &QPushButton::clicked, this, &CDlgCustomizeToolbar::OnRemove);
  connect(up_, &QPushButton::clicked, this, [this] { OnMove(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { OnMove(1); });
  connect(reset_, &QPushButton::clicked, this, &CDlgCustomizeToolbar::OnReset);
  connect(available_, &QListWidget::itemDoubleClicked, this, &CDlgCustomizeToolbar::OnAdd);
  connect(buttons_, &QListWidget::itemDoubleClicked, this, &CDlgCustomizeToolbar::OnRemove);
  connect(available_, &QListWidget::currentRowChanged, this, &CDlgCustomizeToolbar::UpdateButtons);
  connect(buttons_, &QListWidget::currentRowChanged, this, &CDlgCustomizeToolbar::UpdateButtons);

  // Starts with no current row in either list, since min(-1, count - 1) is -1.
  ShowLists(-1, -1);
}

std::vector<int> CDlgCustomizeToolbar::KnownIds() const {
  std::vector<int> ids;
  for (const ToolbarCommand& command : commands_) ids.push_back(command.id);
  return ids;
}

QListWidgetItem* CDlgCustomizeToolbar::NewItem(int id) const {
  auto* item = new QListWidgetItem;
  item->setData(Qt::UserRole, id);
  QIcon icon;
  if (id == TOOLBAR_SEPARATOR) {
    item->setText(ToolbarText(u"separator"));
  } else {
    const auto command = std::ranges::find(commands_, id, &ToolbarCommand::id);
    // The command text may carry a tab, and only the part before it is shown.
    item->setText(command->text.section(QLatin1Char('\t'), 0, 0));
    icon = command->icon;
  }
  if (icon.isNull()) {
    // A blank picture keeps the text of an entry without one in line with the others'.
    QPixmap blank(available_->iconSize());
    blank.fill(Qt::transparent);
    icon = QIcon(blank);
  }
  item->setIcon(icon);
  return item;
}

void CDlgCustomizeToolbar::ShowLists(int availableRow, int buttonRow) {
  available_->clear();
  // The separator always heads the available list, so it can be added again; commands already
  // chosen are left out.
  available_->addItem(NewItem(TOOLBAR_SEPARATOR));
  for (const ToolbarCommand& command : commands_) {
    if (std::ranges::find(chosen_, command.id) == chosen_.end()) available_->addItem(NewItem(command.id));
  }
  buttons_->clear();
  for (int id : chosen_) buttons_->addItem(NewItem(id));
  // Rows are clamped to the last entry, so a row past the end after a removal lands on the new
  // last row; -1 stays -1.
  available_->setCurrentRow(std::min(availableRow, available_->count() - 1));
  buttons_->setCurrentRow(std::min(buttonRow, buttons_->count() - 1));
  UpdateButtons();
}

void CDlgCustomizeToolbar::UpdateButtons() {
  const int row = buttons_->currentRow();
  add_->setEnabled(available_->currentRow() >= 0);
  remove_->setEnabled(row >= 0);
  up_->setEnabled(row > 0);
  down_->setEnabled(row >= 0 && row + 1 < buttons_->count());
}

void CDlgCustomizeToolbar::OnAdd() {
  const int from = available_->currentRow();
  if (from < 0) return;
  // The new button goes after the toolbar's current button, or at the end.
  const int current = buttons_->currentRow();
  // With buttons A, B and C and B current (row 1), the new id goes in at row 2 and becomes the
  // current toolbar row.
  const int to = current >= 0 ? current + 1 : static_cast<int>(chosen_.size());
  chosen_.insert(chosen_.begin() + to, RowId(available_, from));
  // The available row stays at from, which now shows the next command, or the last one after
  // clamping.
  ShowLists(from, to);
}

void CDlgCustomizeToolbar::OnRemove() {
  const int from = buttons_->currentRow();
  if (from < 0) return;
  const int id = chosen_[static_cast<std::size_t>(from)];
  chosen_.erase(chosen_.begin() + from);
  // The toolbar row stays at from, clamped: removing row 2 of 3 leaves row 1 current.
  ShowLists(-1, from);
  // The command is shown where it went back to.
  available_->setCurrentRow(RowOf(available_, id));
}

void CDlgCustomizeToolbar::OnMove(int step) {
  const int from = buttons_->currentRow();
  const int to = from + step;
  if (from < 0 || to < 0 || to >= static_cast<int>(chosen_.size())) return;
  // Swapping neighbours in chosen_ and then making to current lets the selection follow the moved
  // entry: moving up from row 2 leaves it at row 1.
  std::swap(chosen_[static_cast<std::size_t>(from)], chosen_[static_cast<std::size_t>(to)]);
  ShowLists(available_->currentRow(), to);
}

void CDlgCustomizeToolbar::OnReset() {
  chosen_ = KeepKnownButtons(defaultLayout_, KnownIds());
  // Reset clears the toolbar's current row, so up, down and remove stay disabled until a row is
  // chosen.
  ShowLists(available_->currentRow(), -1);
}

void CDlgCustomizeToolbar::OnOK() {
  layout_ = chosen_;
  EndOk();
}

// Enter in the available list adds and in the toolbar list removes. The event is consumed so that
// the dialog's OK button is not pressed, and other keys and objects go to the base filter.
bool CDlgCustomizeToolbar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == available_) {
        OnAdd();
        return true;
      }
      if (watched == buttons_) {
        OnRemove();
        return true;
      }
    }
  }
  return CVqSubDlg_abs::eventFilter(watched, event);
}
