#include "plain_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QWidget>
#include <cmath>

#include "dialog_units.h"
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

// The label as it paints itself at a size.
QImage Painted(const QString& text, const QFont& font, QSize size) {
  CPlainLabel label(text, nullptr);
  label.setFont(font);
  label.resize(size);
  return label.grab().toImage();
}

// A label at the size it asks for shows its text whole, as it shows it with room to spare, for
// any font and size: a text's width mostly has a fraction.
TEST_F(PlainLabelTest, ALabelAtItsOwnSizeShowsItsTextWhole) {
  int roundedDown = 0;
  for (const QString& family : {FormFont().family(), QStringLiteral("DejaVu Sans"), QApplication::font().family()}) {
    for (double points : {8.0, 9.0, 9.5, 10.0, 10.5, 11.0, 12.0, 13.5, 15.0}) {
      for (const QString& text :
           {QStringLiteral("FEN文件"), QStringLiteral("HASH表大小(M)"), QStringLiteral("回合数")}) {
        SCOPED_TRACE(QStringLiteral("%1 %2pt %3").arg(family).arg(points).arg(text).toStdString());
        QFont font(family);
        font.setPointSizeF(points);
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        roundedDown += std::lround(width) < width;
        CPlainLabel label(text, nullptr);
        label.setFont(font);
        for (const QSize size : {label.sizeHint(), label.minimumSizeHint()}) {
          const QImage roomy = Painted(text, font, size + QSize(40, 0));
          EXPECT_TRUE(Painted(text, font, size) == roomy.copy(QRect(QPoint(0, 0), size)));
        }
      }
    }
  }
  // The cases hold texts whose width the whole-pixel measure cuts short.
  EXPECT_GT(roundedDown, 10);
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

// How much of a text shows: at most the bound, never part of a character as shown, and of a
// letter with more marks than any script puts on one, its start.
TEST(ShownLength, EndsWhereACharacterEndsAndCutsALetterOfEndlessMarks) {
  const QChar accent(0x0301);
  const QString clef = QStringLiteral("𝄞");  // a pair of surrogates
  const QString stem = QString::fromUcs4(U"\U0001D165");  // a mark beyond the first plane
  const QString huge = "x" + QString(100, accent);
  const struct {
    const char* name;
    QString text;
    qsizetype most;
    qsizetype shown;
  } cases[] = {
      {"empty", "", 10, 0},
      {"short", "abc", 10, 3},
      {"as long as the bound", "abcdefghij", 10, 10},
      {"one over the bound", "abcdefghijk", 10, 10},
      {"a pair of surrogates across the bound", "abcdefghi" + clef, 10, 9},
      {"a letter and its accent across the bound", "abcdefghie" + QString(accent), 10, 9},
      {"a letter with as many marks as one shows", "x" + QString(MAX_CLUSTER_LENGTH - 1, accent), 100,
       MAX_CLUSTER_LENGTH},
      {"one mark more", "x" + QString(MAX_CLUSTER_LENGTH, accent), 100, MAX_CLUSTER_LENGTH},
      {"500,000 marks", "x" + QString(500'000, accent), 10'000, MAX_CLUSTER_LENGTH},
      {"marks beyond the first plane", "x" + stem.repeated(40), 100, MAX_CLUSTER_LENGTH - 1},
      {"endless marks after the bound", "ab" + huge, 20, 2},
      {"endless marks within the bound", "ab" + huge, 40, 2 + MAX_CLUSTER_LENGTH},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShownLength(c.text, c.most), c.shown);
  }
  EXPECT_EQ(OneLineText("x" + QString(500'000, accent)), "x" + QString(MAX_CLUSTER_LENGTH - 1, accent) + QChar(0x2026));
}

}  // namespace
