/*
 * Checks CHyperLink, a link label built with control id 1146. The fixture gives it text, sizes it
 * to that text and shows it, sends enter and leave events straight to it, and clicks at a point
 * inside it. Opened addresses land in FakeUiSeams' urls instead of a browser. TextPixels counts
 * pixels painted in the link's current colour to tell whether any text is drawn. The tests follow
 * a link from no address, through web addresses and the hover and visited colours, to notify mode,
 * where a click emits Clicked with the id and opens nothing.
 */
#include "hyperlink.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

#include "fake_ui_seams.h"

namespace {

class HyperLinkTest : public ::testing::Test {
 protected:
  HyperLinkTest() {
    link_.setText("visit the site");
    link_.resize(link_.sizeHint());
    link_.show();
  }

  void Hover(bool inside) {
    if (inside) {
      // All three positions are (1,1), inside the link.
      QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
      QApplication::sendEvent(&link_, &enter);
    } else {
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(&link_, &leave);
    }
  }
  void Click() { QTest::mouseClick(&link_, Qt::LeftButton, {}, QPoint(2, 2)); }
  // Pixels drawn in the colour the text has now.
  int TextPixels() {
    const QImage image = link_.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == link_.TextColour();
    return count;
  }

  // Declared before link_, so the seams are built before the link and outlive it.
  FakeUiSeams seams_;
  CHyperLink link_{1146};
};

TEST_F(HyperLinkTest, EmptyAddressShowsNothingAndDoesNothing) {
  EXPECT_EQ(link_.objectName(), "c1146");
  EXPECT_EQ(TextPixels(), 0);
  Click();
  EXPECT_TRUE(seams_.urls.empty());
  EXPECT_FALSE(link_.IsVisited());
}

TEST_F(HyperLinkTest, ClickOpensAWebAddressAndMarksTheLinkVisited) {
  link_.SetAddress("https://example.org/chess");
  EXPECT_GT(TextPixels(), 0);
  EXPECT_EQ(link_.TextColour(), CHyperLink::LINK_COLOUR);
  EXPECT_TRUE(link_.font().underline());
  EXPECT_EQ(link_.cursor().shape(), Qt::PointingHandCursor);
  Click();
  ASSERT_EQ(seams_.urls.size(), 1u);
  EXPECT_EQ(seams_.urls[0], QUrl("https://example.org/chess"));
  EXPECT_TRUE(link_.IsVisited());
  Hover(true);
  EXPECT_EQ(link_.TextColour(), CHyperLink::VISITED_COLOUR);
}

TEST_F(HyperLinkTest, OnlyWebAddressesAreOpened) {
  // File, script, ftp, host-less http, scheme-less and mail addresses are each refused.
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/", "http://",
                              "example.org", "mailto:someone@example.org"}) {
    link_.SetAddress(address);
    Click();
    EXPECT_TRUE(seams_.urls.empty()) << address;
  }
  // The scheme is matched regardless of case.
  link_.SetAddress("HTTP://example.org");
  Click();
  EXPECT_EQ(seams_.urls.size(), 1u);
}

TEST_F(HyperLinkTest, HoverColourLastsUntilTheMouseLeaves) {
  link_.SetAddress("http://example.org");
  Hover(true);
  EXPECT_TRUE(link_.IsHovered());
  EXPECT_EQ(link_.TextColour(), CHyperLink::HOVER_COLOUR);
  EXPECT_GT(TextPixels(), 0);
  Hover(false);
  EXPECT_FALSE(link_.IsHovered());
  EXPECT_EQ(link_.TextColour(), CHyperLink::LINK_COLOUR);
}

TEST_F(HyperLinkTest, NotifyingLinkTellsItsOwnerAndOpensNothing) {
  link_.SetAddress("https://example.org");
  link_.SetNotify(true);
  QSignalSpy clicked(&link_, &CHyperLink::Clicked);
  Click();
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked[0][0].toInt(), 1146);
  EXPECT_TRUE(seams_.urls.empty());
  EXPECT_TRUE(link_.IsVisited());
}

}  // namespace
