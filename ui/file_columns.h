// Qt's file model writes sizes and dates as the desktop's locale has them, and a folder's kind
// in English; the program's file lists write them in the interface's language, like every
// other number, date and name it shows.
#pragma once

#include <QVariant>

class QFileDialog;
class QFileSystemModel;
class QModelIndex;

// The text of a file model's size or date cell in the default locale, and a folder's kind; an
// invalid variant for the other cells and for a folder's size, which the model's own text serves.
QVariant LocalFileCellText(const QFileSystemModel& model, const QModelIndex& index);

// Qt's own file dialog (a desktop's dialog is left as it is): its lists write sizes and dates
// in the default locale, its columns widen to show their texts whole, and it opens large
// enough for them side by side, within the screen.
void FitFileDialog(QFileDialog& dialog);
