/*
 * Builds a settings dialog with a page list on the left, a painted header and a stack of pages on
 * the right, and OK, Cancel and Apply below. pages_, icons_, the stack and the list rows are
 * filled together by AddPage, so one index names the same page in each. Picking a row switches the
 * stack and repaints the header, which asks the sheet to draw itself for the stack's current page.
 * Apply and OK run the eight apply hooks in fixed order; the base hooks are empty, and this class
 * never calls a page's SaveToSettings.
 */
#include "vq_property_sheet.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "control_helpers.h"
#include "dialog_units.h"
#include "vq_property_page.h"

namespace {

// `share` of `a` over the rest of `b`.
QColor Blend(const QColor& a, const QColor& b, double share) {
  // Each channel is a weighted mean: with share 0.3 the result is 30% of a and 70% of b.
  return QColor::fromRgbF(float(a.redF() * share + b.redF() * (1 - share)),
                          float(a.greenF() * share + b.greenF() * (1 - share)),
                          float(a.blueF() * share + b.blueF() * (1 - share)));
}

}  // namespace

// The painted strip over the page; the sheet draws it.
class CVqPropertySheet::Header : public QWidget {
 public:
  explicit Header(CVqPropertySheet& sheet) : QWidget(&sheet), sheet_(sheet) {
    setObjectName("sheet_header");
    // About three and a half text lines plus a margin: a font 16 pixels high gives 16 * 7 / 2 + 20
    // = 76.
    setMinimumHeight(fontMetrics().height() * 7 / 2 + 20);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The page index is the stack's, so the header always follows the page shown, not the list's
    // own row.
    sheet_.OnDrawPageHeader(painter, sheet_.ActivePage(), rect());
  }

 private:
  CVqPropertySheet& sheet_;
};

CVqPropertySheet::CVqPropertySheet(QWidget* parent)
    : QDialog(parent),
      navigation_(new QListWidget(this)),
      header_(new Header(*this)),
      stack_(new QStackedWidget(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this)) {
  setObjectName("sheet");
  setFont(FormFont());
  navigation_->setObjectName("sheet_pages");
  navigation_->setFixedWidth(NAV_WIDTH);
  navigation_->setIconSize(QSize(ICON_SIZE, ICON_SIZE));
  navigation_->setViewMode(QListView::ListMode);
  OkButton()->setObjectName("c1");
  CancelButton()->setObjectName("c2");
  ApplyButton()->setObjectName("c12321");

  auto* right = new QVBoxLayout;
  right->addWidget(header_);
  right->addWidget(stack_, 1);
  auto* body = new QHBoxLayout;
  body->addWidget(navigation_);
  body->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(buttons_);

  // Row -1 (an emptied list) leaves the stack alone, but the header is repainted either way.
  connect(navigation_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) stack_->setCurrentIndex(row);
    header_->update();
  });
  connect(OkButton(), &QPushButton::clicked, this, [this] { OnOK(); });
  connect(ApplyButton(), &QPushButton::clicked, this, [this] { OnApplyNow(); });
  // Cancel closes without running any apply hook.
  connect(CancelButton(), &QPushButton::clicked, this, &QDialog::reject);
}

void CVqPropertySheet::AddPage(CVqPropertyPage* page, const QString& title, const QIcon& icon) {
  pages_.push_back(page);
  icons_.push_back(icon);
  stack_->addWidget(page);
  navigation_->addItem(new QListWidgetItem(icon, title));
  // Only the first page added selects itself; later pages leave the selection where it is.
  if (navigation_->currentRow() < 0) navigation_->setCurrentRow(0);
}

void CVqPropertySheet::SetActivePage(int index) { navigation_->setCurrentRow(index); }

int CVqPropertySheet::ActivePage() const { return stack_->currentIndex(); }

void CVqPropertySheet::InitPages() {
  // Runs in AddPage order, and only for pages already added.
  for (CVqPropertyPage* page : pages_) page->OnInitDialog();
}

QPushButton* CVqPropertySheet::OkButton() const { return buttons_->button(QDialogButtonBox::Ok); }
QPushButton* CVqPropertySheet::CancelButton() const { return buttons_->button(QDialogButtonBox::Cancel); }
QPushButton* CVqPropertySheet::ApplyButton() const { return buttons_->button(QDialogButtonBox::Apply); }

void CVqPropertySheet::OnApplyNow() {
  ApplyPage1();
  ApplyPage2();
  ApplyPage3();
  ApplyPage4();
  ApplyPage5();
  ApplyPage6();
  ApplyPage7();
  ApplyPage8();
}

void CVqPropertySheet::OnOK() {
  OnApplyNow();
  QDialog::accept();
}

void CVqPropertySheet::OnDrawPageHeader(QPainter& painter, int page, const QRect& rect) {
  const QRect icon(rect.left() + 5, rect.top(), rect.width() - 5, rect.height());
  // Inset 10 pixels at top and bottom and 2 at the right, leaving room for the shadow: a 400 x 76
  // strip gives a 398 x 56 band.
  const QRect header = rect.adjusted(0, 10, -2, -10);
  const QPalette& colours = palette();
  QLinearGradient gradient(header.topLeft(), header.topRight());
  const QColor window = colours.color(QPalette::Window);
  const QColor highlight = colours.color(QPalette::Highlight);
  // The text takes the window's text colour, so a dark theme's band stays dark: a light
  // band under light text could not be read.
  if (IsDarkPalette(colours)) {
    gradient.setColorAt(0, Blend(highlight, window, 0.3));
    gradient.setColorAt(1, window);
  } else {
    gradient.setColorAt(0, highlight.lighter(160));
    gradient.setColorAt(1, Qt::white);
  }
  painter.setRenderHint(QPainter::Antialiasing);
  // A one-pixel shadow to the right and below.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 40));
  // Drawn first and one pixel down and right, so the band covers it except along its right and
  // lower edges.
  painter.drawRoundedRect(header.translated(1, 1), 5, 5);
  painter.setBrush(gradient);
  painter.setPen(QPen(colours.color(QPalette::Mid), 1));
  painter.drawRoundedRect(header, 5, 5);
  // Left set for a derived sheet that draws its text after this call.
  painter.setPen(colours.color(QPalette::WindowText));
  // An index outside icons_, such as -1 with no pages, draws no icon.
  if (page >= 0 && page < static_cast<int>(icons_.size())) {
    const QPixmap pixmap = icons_[static_cast<std::size_t>(page)].pixmap(ICON_SIZE, ICON_SIZE);
    // The pixmap's height is divided by its pixel ratio to get its size on screen: a 96-pixel
    // pixmap at ratio 2 is 48 high, centred in a 76-high strip at top + 14.
    painter.drawPixmap(icon.left(), icon.top() + (icon.height() - pixmap.height() / pixmap.devicePixelRatio()) / 2,
                       pixmap);
  }
}
