#include "plain_text.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QWidget>

#include "hostile_texts.h"
#include "lang_text.h"
#include "temp_program_dir.h"

namespace {

class PlainLabelTest : public ::testing::Test {
 protected:
  TempProgramDir dir_;
  OpenedFileProbe picture_{dir_.Path() / "picture.png"};
};

// A caption and its value, as a form shows a text from a file.
struct Form {
  explicit Form(const QString& text) {
    auto* row = new QHBoxLayout(&window);
    row->addWidget(caption);
    row->addWidget(value);
    value->setText(text);
  }
  QWidget window;
  CPlainLabel* caption = new CPlainLabel(QStringLiteral("HASH表大小(M)"), &window);
  CPlainLabel* value = new CPlainLabel(&window);
};

TEST_F(PlainLabelTest, ShowsOutsideTextsAsTheyAreOnOneLineWithinTheScreen) {
  for (const HostileText& hostile : HostileTexts(picture_.Path())) {
    SCOPED_TRACE(hostile.name);
    const QString text = GbkToQString(hostile.gbk);
    Form form(text);
    ExpectWithinScreen(form.window);
    ExpectShownPlainly(*form.value, text);
    EXPECT_EQ(form.value->height(), form.caption->height());
    EXPECT_FALSE(picture_.Opened());
  }
}

TEST_F(PlainLabelTest, AShortTextIsNeverCut) {
  Form form(QString(200000, u'W'));
  form.window.show();
  form.window.resize(1, 1);
  EXPECT_GE(form.caption->contentsRect().width(), form.caption->fontMetrics().horizontalAdvance(form.caption->text()));
}

TEST_F(PlainLabelTest, ToolTipsShowOutsideTextsAsTheyAre) {
  for (const HostileText& hostile : HostileTexts(picture_.Path())) {
    SCOPED_TRACE(hostile.name);
    const QString text = GbkToQString(hostile.gbk);
    EXPECT_TRUE(ShownToolTip(PlainToolTip(text)) == text);
  }
  // A tip that does not look like rich text stays as it is.
  EXPECT_EQ(PlainToolTip(QStringLiteral("访问 <官方> 网站")), QStringLiteral("访问 <官方> 网站"));
}

}  // namespace
