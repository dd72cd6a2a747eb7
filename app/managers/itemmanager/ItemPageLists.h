// The list views and date fields the item manager's list pages share: a
// named list with its numeric columns right-aligned, its rows printed
// through the window's sheet viewer.
#pragma once

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TSuperIO;

namespace itemmanager {

// Columns from firstNumber to lastNumber (inclusive; -1 up to the last) hold numbers.
QTreeWidget* PageList(QWidget* parent, const char* name, const QStringList& captions, int firstNumber = -1,
                      int lastNumber = -1);
QTreeWidgetItem* AddPageRow(QTreeWidget* list, const QStringList& cells);
QString QuantityText(double value, int width = 0);
QString ValueText(double value, int width = 0);
// A date input of the business year's dates.
TSuperIO* PageDateField(QWidget* parent, const char* name, const QString& caption);
// "Nyomtat" of a list: the window's sheet viewer titled with its caption.
void PrintPageList(QTreeWidget& list, QWidget* page, const QString& columnTypes, const QStringList& infoLines = {});

} // namespace itemmanager
