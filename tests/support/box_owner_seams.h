// Test seams that also keep the owner window each message box was given.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "fake_ui_seams.h"

class BoxOwnerSeams : public FakeUiSeams {
 public:
  MessageAnswer MessageBox(QWidget* parent, const QString& text, const QString& caption,
                           MessageButtons buttons) override {
    owners.emplace_back(parent);
    return FakeUiSeams::MessageBox(parent, text, caption, buttons);
  }

  // One entry a box, in order; null for a box without owner.
  std::vector<QPointer<QWidget>> owners;
};
