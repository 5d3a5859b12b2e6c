// The window's pictures on every theme, as the style paints them: the toolbar's icons and the
// about box's logo.
#include <gtest/gtest.h>

#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "about_dlg.h"
#include "app_harness.h"
#include "colour_contrast.h"
#include "control_helpers.h"
#include "main_frame.h"

namespace {

// How far an icon stands out from the ground it is painted on, where its shape is seen: along
// its edge (its pixels beside the ground's), the most that its pixels within two pixels stand
// out, as much as nine in ten places of the edge reach. `ground` is the same place painted
// without the icon.
double EdgeContrast(const QImage& ground, const QImage& painted) {
  const int w = painted.width(), h = painted.height();
  std::vector<double> contrast(static_cast<std::size_t>(w * h), 1);
  const auto at = [&](int x, int y) -> double& { return contrast[static_cast<std::size_t>(y * w + x)]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) at(x, y) = Contrast(QColor(ground.pixel(x, y)), QColor(painted.pixel(x, y)));
  // A pixel the icon covers to a tenth or more.
  const auto inked = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && at(x, y) >= 1.1; };
  std::vector<double> edge;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!inked(x, y) || (inked(x - 1, y) && inked(x + 1, y) && inked(x, y - 1) && inked(x, y + 1))) continue;
      double best = 1;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (inked(x + dx, y + dy)) best = std::max(best, at(x + dx, y + dy));
      edge.push_back(best);
    }
  if (edge.empty()) return 1;
  std::ranges::sort(edge);
  return edge[edge.size() / 10];
}

class FrameLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    h.AddEngine();
    ASSERT_TRUE(h.Start());
    frame = h.app->Frame();
  }
  void TearDown() override { SetVisualTheme(0); }

  AppHarness h;
  CMainFrame* frame = nullptr;
};

// On every theme each of the toolbar's pictures stands out from the toolbar by 3:1, as the marks
// of controls should, and one that cannot be used now stands out clearly less, yet is seen: it
// is told from a usable one by its lightness, not by its hue alone.
TEST_F(FrameLooks, TheToolbarsPicturesReadOnEveryThemeAndDisabledOnesAreFainter) {
  auto* toolbar = frame->findChild<QToolBar*>("toolbar128");
  ASSERT_NE(toolbar, nullptr);
  // Wide enough for every button to be on the bar.
  frame->resize(2 * toolbar->sizeHint().width(), frame->height());
  QPixmap nothing(toolbar->iconSize());
  nothing.fill(Qt::transparent);
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SetVisualTheme(theme);
    QCoreApplication::processEvents();
    for (QAction* action : toolbar->actions()) {
      auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
      if (!button || action->icon().isNull()) continue;
      SCOPED_TRACE("theme " + std::to_string(theme) + ", " + action->text().toStdString());
      ASSERT_TRUE(button->isVisible());
      const QRect place(button->mapTo(frame, QPoint(0, 0)), button->size());
      // The button painted enabled or disabled, with its picture or without one.
      const QIcon icon = action->icon();
      const bool enabled = action->isEnabled();
      const auto paint = [&](bool usable, bool withIcon) {
        action->setEnabled(usable);
        action->setIcon(withIcon ? icon : QIcon(nothing));
        return frame->grab(place).toImage();
      };
      const double usableContrast = EdgeContrast(paint(true, false), paint(true, true));
      const double disabledContrast = EdgeContrast(paint(false, false), paint(false, true));
      action->setIcon(icon);
      action->setEnabled(enabled);
      EXPECT_GE(usableContrast, 3.0);
      EXPECT_GE(usableContrast / disabledContrast, 1.5) << usableContrast << " and " << disabledContrast;
      EXPECT_GE(disabledContrast, 1.5) << "a disabled picture is still seen";
    }
  }
}

// The name on the about box's logo, in its own colour, reads on what it is painted on, on
// every theme.
TEST_F(FrameLooks, TheAboutBoxsNameReadsOnEveryTheme) {
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(theme);
    SetVisualTheme(theme);
    CAboutDlg about(frame);
    about.show();
    auto* logo = about.findChild<QLabel*>("c1116");
    ASSERT_NE(logo, nullptr);
    const QSize picture = logo->pixmap().size();
    ASSERT_EQ(picture, QSize(240, 90));
    // The name fills the logo's right-hand part, beside the piece.
    const QPoint corner((logo->width() - picture.width()) / 2, (logo->height() - picture.height()) / 2);
    const QImage image = logo->grab().toImage().copy(QRect(corner + QPoint(92, 8), QSize(144, 74)));
    // The ground is the commonest colour there, the name's own the next.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    std::vector<std::pair<int, QRgb>> byCount;
    for (auto it = counts.begin(); it != counts.end(); ++it) byCount.emplace_back(it.value(), it.key());
    std::ranges::sort(byCount, std::greater{});
    ASSERT_GE(byCount.size(), 2u);
    EXPECT_GE(Contrast(QColor(byCount[0].second), QColor(byCount[1].second)), 4.5)
        << std::hex << byCount[1].second << " on " << byCount[0].second;
  }
}

}  // namespace
