/*
 * Builds the interface page and moves its values to and from setup_.ui and setup_.vm. It has theme
 * and window-size lists, a group with the board size and three picture lists, the display switches
 * and a font button. A choice in any list or a click on a switch sets changed_, which OnInitDialog
 * clears before the base page fills and loads. SaveToSettings writes only when changed_ is set and
 * applies the theme at once, whereas the font button writes the font and colour as soon as both
 * dialogs are confirmed. The sheet reads Changed() after storing to decide on resizing and
 * relayout.
 */
#include "setup_ui_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "control_helpers.h"
#include "log_font_qt.h"
#include "program_paths.h"
#include "setup_controls.h"
#include "setup_manager.h"
#include "ui_seams.h"

namespace {

// Each row ties a control id and a text key to one bool member of UISettings, and the switch
// helpers all take this table.
constexpr SwitchTable<UISettings, CSetupUIPage::SWITCHES> kSwitches{{
    {1081, u"ui_showtime", &UISettings::showtime},
    {1114, u"ui_showlist", &UISettings::showml},
    {1162, u"ui_showarrow", &UISettings::showarrow},
    {1163, u"ui_showdot", &UISettings::showdot},
    {1059, u"ui_alwaystop", &UISettings::alwaystop},
}};

// The window-size list gets these five plus a "maximum" entry, so a stored window size of 5
// selects that last entry.
constexpr const char* kWindowSizes[] = {"800*600", "1024*768", "1280*1024", "1680*1050", "1920*1080"};
constexpr std::u16string_view kBoardSizes[] = {u"ui_smallboard", u"ui_midboard", u"ui_bigboard", u"ui_hugeboard"};
// Board and view pictures are collected for all three kinds, while the piece list takes only .bmp.
constexpr std::string_view kPictureKinds[] = {".bmp", ".jpg", ".png"};

void FillPictures(const std::filesystem::path& folder, QComboBox* list) {
  for (std::string_view kind : kPictureKinds) FillComboWithFiles(folder, kind, true, list);
}

// An index outside the list, such as a stored board size of 7 in the four-entry list, clears the
// selection instead of choosing an entry.
void SelectIndex(QComboBox* list, int index) {
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// The selected picture, or the first one; an empty list keeps the stored name.
void StorePicture(const QComboBox* list, std::string& name) {
  if (list->count() == 0) return;
  // With no selection the first entry is taken: a list of "a.bmp" and "b.bmp" stores "a.bmp".
  name = list->itemText(std::max(list->currentIndex(), 0)).toStdString();
}

}  // namespace

CSetupUIPage::CSetupUIPage(CSetupManagerEx& setup, QWidget* parent)
    : CVqPropertyPage(TEMPLATE, parent),
      setup_(setup),
      theme_(NewControl<QComboBox>(1057, this)),
      windowSize_(NewControl<QComboBox>(1064, this)),
      boardSize_(NewControl<QComboBox>(1058, this)),
      piece_(NewFileList(1060, this)),
      board_(NewFileList(1061, this)),
      view_(NewFileList(1062, this)),
      switches_(NewSwitchBoxes(kSwitches, this)),
      font_(NewControl<QPushButton>(1117, this)) {
  auto* top = new QGridLayout;
  top->addWidget(NewControl<CPlainLabel>(1118, this), 0, 0);
  top->addWidget(theme_, 0, 1);
  top->addWidget(NewControl<CPlainLabel>(1119, this), 1, 0);
  top->addWidget(windowSize_, 1, 1);
  top->setColumnStretch(1, 1);

  auto* group = NewControl<QGroupBox>(1120, this);
  auto* pictures = new QGridLayout(group);
  int row = 0;
  for (auto [label, list] : std::initializer_list<std::pair<int, QComboBox*>>{
           {1121, boardSize_}, {1122, piece_}, {1123, board_}, {1124, view_}}) {
    pictures->addWidget(NewControl<CPlainLabel>(label, group), row, 0);
    pictures->addWidget(list, row++, 1);
  }
  pictures->setColumnStretch(1, 1);

  auto* checks = new QGridLayout;
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    // Switches fill two columns row by row: switch i goes to row i/2 and column i%2, so the fifth
    // stands alone in row 2.
    checks->addWidget(switches_[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    connect(switches_[i], &QCheckBox::clicked, this, &CSetupUIPage::MarkChanged);
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(font_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(group);
  layout->addLayout(checks);
  layout->addStretch(1);
  layout->addLayout(buttons);

  // activated comes only from a user's choice, not from setCurrentIndex, so loading does not set
  // changed_.
  for (QComboBox* list : {theme_, windowSize_, boardSize_, piece_, board_, view_})
    connect(list, &QComboBox::activated, this, &CSetupUIPage::MarkChanged);
  connect(font_, &QPushButton::clicked, this, &CSetupUIPage::OnChangeFont);
}

void CSetupUIPage::OnInitDialog() {
  changed_ = false;
  CVqPropertyPage::OnInitDialog();
  SetControlTexts(this, {{1118, u"ui_style"},
                         {1119, u"ui_changesize"},
                         {1120, u"ui_boardpiece"},
                         {1121, u"ui_boardsize"},
                         {1122, u"ui_pieceimage"},
                         {1123, u"ui_boardimg"},
                         {1124, u"ui_viewimg"},
                         {1117, u"ui_updfont"}});
  SetSwitchTexts(kSwitches, this);
}

void CSetupUIPage::FillChoices() {
  theme_->addItems(VisualThemeNames());
  for (const char* size : kWindowSizes) windowSize_->addItem(QString::fromLatin1(size));
  windowSize_->addItem(SetupText(u"ui_maximum"));
  for (std::u16string_view key : kBoardSizes) boardSize_->addItem(SetupText(key));
  FillComboWithFiles(GetPieceImgDir(), ".bmp", true, piece_);
  FillPictures(GetBoardImgDir(), board_);
  FillPictures(GetViewImgDir(), view_);
}

void CSetupUIPage::LoadFromSettings() {
  const UISettings& ui = setup_.ui;
  // The theme index comes from setup_.vm, outside the UISettings block.
  SelectIndex(theme_, setup_.vm);
  SelectIndex(windowSize_, ui.windowsize);
  SelectIndex(boardSize_, ui.boardsize);
  LoadSwitches(kSwitches, switches_, ui);
  SelectExactOrFirst(piece_, QString::fromStdString(ui.piece));
  SelectExactOrFirst(board_, QString::fromStdString(ui.boardbk));
  SelectExactOrFirst(view_, QString::fromStdString(ui.viewbk));
}

void CSetupUIPage::SaveToSettings() {
  if (!changed_) return;
  // A theme list with no selection keeps the stored theme.
  if (theme_->currentIndex() >= 0) {
    setup_.vm = theme_->currentIndex();
    SetVisualTheme(setup_.vm);
  }
  UISettings& ui = setup_.ui;
  StoreSwitches(kSwitches, switches_, ui);
  // No selection stores index 0, the first entry.
  ui.windowsize = std::max(windowSize_->currentIndex(), 0);
  ui.boardsize = std::max(boardSize_->currentIndex(), 0);
  StorePicture(piece_, ui.piece);
  StorePicture(board_, ui.boardbk);
  StorePicture(view_, ui.viewbk);
}

void CSetupUIPage::OnChangeFont() {
  // One choice of font and colour: cancelling either dialog keeps both as they were.
  const std::optional<QFont> font = Ui().ChooseFont(this, QFontFromLogFont(setup_.ui.logfont));
  if (!font) return;
  const std::optional<QColor> colour = Ui().ChooseColor(this, QColorFromColorRef(setup_.ui.colorfont));
  if (!colour) return;
  // Marking the page changed makes the next store write the other controls too, and makes the
  // sheet relayout the view.
  changed_ = true;
  setup_.ui.colorfont = ColorRefFromQColor(*colour);
  setup_.SetLogFont(LogFontFromQFont(*font, setup_.ui.logfont));
}
