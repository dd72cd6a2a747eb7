// The filter text of the filter dialogs: up to six rows of field, condition
// and value, joined by "és" (AND) or "vagy" (OR). A typed value always stays
// one value: text fields get it in quotes, other fields bare only while it
// holds nothing but number and date characters, and a value with a quote in
// it is refused, so no value can change the structure of the filter.
#pragma once

#include "base/records/DataDictionary.h"

#include <QString>

#include <vector>

class TTopFile;

// A field the dialogs offer: its name in filter texts, type and caption.
struct TFilterField {
    QString Name;
    char Type = ' ';
    QString Caption;
};

// The fields of a record file that have a caption in the data dictionary,
// in field order.
std::vector<TFilterField> FilterFieldsOf(TTopFile& file);

struct TFilterRow {
    QString Connector;  // of the row before: "", "és" or "vagy"; not read for the first row
    const TFilterField* Field = nullptr;
    QString Condition;  // "<", ">", "<>", "=", "<=", ">="
    QString Value;
};

// Builds the text; false with the refused value in badValue when a value
// holds a quote.
bool BuildFilterText(const std::vector<TFilterRow>& rows, QString& text, QString& badValue);

class QWidget;

// The registry value that remembers the filter of a window's list: the data
// folder, the name of the form's owner, "/", the form's name, "/Where".
QString FilterValueNameOf(const QWidget* form);
// Sets the text as the file's Where and remembers it under valueName (an
// empty text forgets it); a text that does not compile is shown to the user
// and false returned, with the file's filter unchanged.
bool ApplyFilterText(TTopFile& file, const QString& valueName, const QString& text);
// The remembered text becomes the file's Where when the file has none.
void RestoreFilterText(TTopFile& file, const QString& valueName);
