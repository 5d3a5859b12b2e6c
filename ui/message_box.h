// The program's message boxes.
#pragma once

#include <QString>
#include <memory>

#include "ui_seams.h"

class QMessageBox;

// A box with the caption, the text and the buttons, over parent; not shown yet. The text is
// shown as plain text, never as markup, and only as much of it and of the caption as keeps
// the box and its buttons on a screen: a cut text ends in "…".
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                            MessageButtons buttons);
