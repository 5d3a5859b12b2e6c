/*
 * Builds the five settings pages, adds them to the sheet with titles and icons, and passes each
 * page's stored values to the running program through the host. The pages share one
 * CSetupManagerEx, and the engine page also holds the time-limit page, so that page is created
 * first. Apply and OK both run Validate over the engine, time-limit and book pages before handing
 * over to the base sheet. Each ApplyPageN stores one page and then tells the host what changed.
 */
#include "setup_prop_sheet.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <array>
#include <string>
#include <string_view>

#include "lang_text.h"
#include "program_paths.h"
#include "qt_path.h"
#include "settings_host.h"
#include "setup_controls.h"
#include "setup_engine_page.h"
#include "setup_manager.h"
#include "setup_openbook_page.h"
#include "setup_timelimit_page.h"
#include "setup_ui_page.h"
#include "setup_var_page.h"
#include "ui_seams.h"

namespace {

struct PageTexts {
  std::u16string_view title;
  std::u16string_view header;
};
// Indexed by page position: entry i holds the title key of page i and the header key drawn above
// it, so its order must match the pages array in the constructor.
constexpr std::array<PageTexts, 5> kPageTexts{{
    {u"ui_title", u"page_ui"},
    {u"ai_title", u"page_engine"},
    {u"tl_title", u"page_tl"},
    {u"ob_title", u"page_ob"},
    {u"var_title", u"page_var"},
}};

// The generated page icon; none when the file is missing.
QIcon PageIcon(int page) {
  // Icons are found by position; for example, page 2, the time-limit page, reads icons/page_2.png
  // under the image folder.
  const std::filesystem::path file = GetImgDir() / "icons" / ("page_" + std::to_string(page) + ".png");
  std::error_code ec;
  // The error_code overload keeps a filesystem error from throwing; an error or anything that is
  // not a regular file gives an empty icon.
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  return QIcon(PathToQString(file));
}

}  // namespace

CSetupPropSheet::CSetupPropSheet(ISettingsHost& host, CSetupManagerEx& setup, QWidget* parent)
    : CVqPropertySheet(parent), host_(host), setup_(setup) {
  ui_ = new CSetupUIPage(setup_);
  // Created before the engine page, which keeps a reference to it.
  timelimit_ = new CSetupTimelimitPage(setup_);
  engine_ = new CSetupEnginePage(setup_, host_, *timelimit_);
  openbook_ = new CSetupOpenbookPage(setup_);
  var_ = new CSetupVarPage(setup_);
  setWindowTitle(SetupText(u"title"));
  const std::array<CVqPropertyPage*, 5> pages{ui_, engine_, timelimit_, openbook_, var_};
  for (std::size_t i = 0; i < pages.size(); ++i)
    AddPage(pages[i], SetupText(kPageTexts[i].title), PageIcon(static_cast<int>(i)));
  OkButton()->setText(SetupText(u"sheet_ok"));
  CancelButton()->setText(SetupText(u"sheet_cancel"));
  ApplyButton()->setText(SetupText(u"sheet_apply"));
  InitPages();
  SetActivePage(0);
}

// && stops at the first failing page, so only one message shows; the interface and other pages
// have no check.
bool CSetupPropSheet::Validate() { return engine_->Validate() && timelimit_->Validate() && openbook_->Validate(); }

void CSetupPropSheet::OnApplyNow() {
  if (!Validate()) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The guard restores the cursor however the function returns, including when applying throws.
  const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
  CVqPropertySheet::OnApplyNow();
}

void CSetupPropSheet::OnOK() {
  if (!Validate()) return;
  CVqPropertySheet::OnOK();
}

void CSetupPropSheet::ApplyPage1() {
  ui_->SaveToSettings();
  if (!ui_->Changed()) return;
  host_.ApplyWindowSizeSetting();
  host_.RelayoutView();
}

void CSetupPropSheet::ApplyPage2() {
  // SaveToSettings sets the two flags read below, so it must run first.
  engine_->SaveToSettings();
  if (engine_->EngineChanged()) {
    engine_->ApplyEngineSwitch();
    host_.SelectConfiguredEngine();
  }
  // The engine that runs takes the options now; one that starts takes them once it answers.
  if (engine_->OptionsChanged()) host_.SetEngineOptions(engine_->Threads());
}

void CSetupPropSheet::ApplyPage3() {
  timelimit_->SaveToSettings();
  host_.ShowTimeControlPane();
}

void CSetupPropSheet::ApplyPage4() {
  openbook_->SaveToSettings();
  host_.OpenBookIfEnabled();
  // ChangeBook is asked only for a newly chosen book while the book is on; a negative answer makes
  // the page put back the previous name.
  if (openbook_->BookChanged() && setup_.openbook.use && host_.ChangeBook(setup_.openbook.name) < 0) {
    ShowAppMessage(openbook_, LangText(u"App", u"open_fail"));
    openbook_->KeepOpenBook();
  }
  host_.ShowBookPane();
}

void CSetupPropSheet::ApplyPage5() { var_->SaveToSettings(); }

void CSetupPropSheet::OnDrawPageHeader(QPainter& painter, int page, const QRect& header) {
  CVqPropertySheet::OnDrawPageHeader(painter, page, header);
  // Page 3 draws "page_ob", while page 0 or a page outside 1 to 4, such as 7, uses the interface
  // page's "page_ui".
  const std::u16string_view key = page >= 1 && page < static_cast<int>(kPageTexts.size())
                                      ? kPageTexts[static_cast<std::size_t>(page)].header
                                      : kPageTexts[0].header;
  // Leaves room for the icon plus 15 pixels on the left, and 10 pixels on the right.
  const QRect text = header.adjusted(ICON_SIZE + 5 + 10, 0, -10, 0);
  QFont font = painter.font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.3);
  // save and restore keep the bold, enlarged font from reaching later drawing with this painter.
  painter.save();
  painter.setFont(font);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, SetupText(key));
  painter.restore();
}
