// The list sheet "Lista" as the windows that write lists reach it, made by
// Windows.NewListSheet.
#pragma once

#include <QString>
#include <QWidget>

namespace kova::common { class TKovaListSheet { public: virtual ~TKovaListSheet() = default; virtual void BeginList(const QString& title, const QString& moduleWord, int columnCount) = 0; virtual void WriteCell(int column, const QString& text, int alignment) = 0; virtual void WriteSpanned(int firstColumn, int lastColumn, const QString& text) = 0; virtual int NextRow(int count) = 0; virtual void SetColumnWidth(int column, int pixels) = 0; virtual void FormatRows(int row, int rowCount, int style, int columnCount, int firstColumn) = 0; virtual void SetActiveCell(int row, int column) = 0; virtual QWidget* Window() = 0; }; }
