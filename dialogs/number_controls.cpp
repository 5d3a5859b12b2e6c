/*
 * Converts numbers to and from the texts of Qt controls and sets a control's text by its widget
 * kind, with GBK as the byte encoding.
 */
#include "number_controls.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string_view>

#include "lang_text.h"
#include "number_text.h"

QString IntToCString(std::int32_t value) { return QString::fromStdString(IntToStr(value)); }
QString IntToCString(std::uint32_t value) { return QString::fromStdString(UIntToStr(value)); }
std::string IntToStdString(std::int32_t value) { return IntToStr(value); }

// The text goes through GBK before StrToInt parses it.
int CStringToInt(const QString& text) { return StrToInt(QStringToGbk(text)); }

void SetControlText(QWidget* control, const QString& text) {
  // The kinds are tried in turn; a widget of none of them gets a window title, and a null control
  // is left alone.
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    edit->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(text);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
    plain->setPlainText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    button->setText(text);
  else if (auto* group = qobject_cast<QGroupBox*>(control))
    group->setTitle(text);
  else if (control)
    control->setWindowTitle(text);
}

void SetWindowTextFromBytes(const char* bytes, std::size_t count, QWidget* control) {
  // A count of 0 gives an empty text without reading bytes.
  SetControlText(control, count ? GbkToQString(std::string_view(bytes, count)) : QString());
}
