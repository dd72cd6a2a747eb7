// Number formats of cells: the displayed text of a number through a format
// such as "#,##0.00", "0%", "yy/mm/dd" or "General", and the translation of a
// format between its neutral form ("." decimal, "," group) and the desktop's.
#pragma once

#include <QLocale>
#include <QString>

// The displayed text of value through format, with the locale's separators.
QString SheetFormatNumber(double value, const QString& format, const QLocale& locale = QLocale());
// The text "as typed" of a number: General format without grouping.
QString SheetGeneralNumber(double value, const QLocale& locale = QLocale());
QString SheetFormatToLocal(const QString& format, const QLocale& locale = QLocale());
QString SheetFormatFromLocal(const QString& format, const QLocale& locale = QLocale());
// A number typed in the locale's or the neutral notation; false for other text.
bool SheetParseNumber(const QString& text, double& value, const QLocale& locale = QLocale());
