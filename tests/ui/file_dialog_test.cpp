#include <gtest/gtest.h>

#include <QFileDialog>

#include "ui_seams.h"

namespace {

// The save dialog puts the suffix on a typed name itself, so its question whether to overwrite
// is about the file that will be written.
TEST(SaveFileDialog, AddsTheSuffixBeforeItAsksAboutOverwriting) {
  const std::unique_ptr<QFileDialog> dialog = MakeSaveFileDialog(nullptr, ".", "(*.xml)", "xml");
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog->defaultSuffix(), "xml");
  EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
}

}  // namespace
