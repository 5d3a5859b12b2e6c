#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMessageBox>

#include <memory>

#include "ui_seams.h"

namespace {

// However short its text, a box is wide enough for its caption beside the title bar's icon
// and buttons: the desktop cuts a caption that does not fit.
TEST(MessageBox, TheCaptionShowsWhole) {
  const QString caption = QString::fromUtf16(u"栖枫象棋");
  for (MessageButtons buttons : {MessageButtons::Ok, MessageButtons::YesNo}) {
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(nullptr, QStringLiteral("短"), caption, buttons);
    box->show();
    EXPECT_EQ(box->windowTitle(), caption);
    EXPECT_EQ(box->text(), QStringLiteral("短"));
    EXPECT_EQ(box->standardButtons(),
              buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No);
    const QFontMetrics metrics(box->font());
    EXPECT_GE(box->minimumWidth(), metrics.horizontalAdvance(caption) + 6 * metrics.height());
    box->close();
  }
}

}  // namespace
