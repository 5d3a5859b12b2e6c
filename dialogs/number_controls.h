// Numbers and GBK texts into and out of controls.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

class QWidget;

QString IntToCString(std::int32_t value);
QString IntToCString(std::uint32_t value);
std::string IntToStdString(std::int32_t value);
// The whole text as a decimal integer (optional sign, digits, nothing else); -1 otherwise.
int CStringToInt(const QString& text);
// Sets the text of a line edit, label, text box, button or group box, else the window title.
void SetControlText(QWidget* control, const QString& text);
// Sets the control's text to count GBK bytes.
void SetWindowTextFromBytes(const char* bytes, std::size_t count, QWidget* control);
