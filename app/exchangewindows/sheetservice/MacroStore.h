// The spreadsheet exchange's macros in MACROS (the data folder, the one file
// the window writes): the article key's header cell, the columns holding a
// data item, and the entries and formats of chosen cells, kept under a name
// and laid over another workbook later. A macro is stored whole or not at
// all, and replaces the records of its name.
#pragma once

#include "app/exchangewindows/sheetservice/SheetExchange.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TF1Book6;
class TTopFile;

namespace sheetservice {

struct TStoredCell {
    int Row = 0;
    int Col = 0;
    QString Format;
    QString Entry;
};

struct TMacro {
    int KeyRow = 0;  // 0: no key record
    int KeyCol = 0;
    std::vector<TColumn> Columns;  // the mapped columns
    std::vector<TStoredCell> Cells;
};

// One record as the macro window lists it.
struct TMacroRecord {
    QString Name;
    QString Field;  // "KeyField", "ExcelField" or a column's header text
    int Row = 0;
    int Col = 0;
    QByteArray Id;
    QString Format;
    QString Entry;
};

// The layout of the window as a macro: the key's header cell, the columns
// with a data item, and every cell of every selection range of the book.
TMacro MacroOfLayout(const TF1Book6& book, int keyRow, int keyCol, const std::vector<TColumn>& columns);

// Lays the macro over the book: the header row (the key's row) read again,
// each mapped column's stored header text into its cell with its item, the
// stored cells' entries and formats; keyCol gets the key's column (0 none).
std::vector<TColumn> ApplyMacro(const TMacro& macro, TF1Book6& book, int& keyCol);

class TMacroStore {
public:
    TMacroStore();
    ~TMacroStore();
    TMacroStore(const TMacroStore&) = delete;
    TMacroStore& operator=(const TMacroStore&) = delete;

    // Every record in key order.
    std::vector<TMacroRecord> All();
    bool Exists(const QString& name);
    // Replaces the records of the name in one transaction. A cell whose
    // entry is past 255 characters or whose row or column does not fit the
    // record is refused with EBorvikaException naming it: nothing stored.
    void Store(const QString& name, const TMacro& macro);
    TMacro Read(const QString& name);
    // The records of the name (trimmed) in one transaction; false when the
    // name has none (a record's own text, say).
    bool Delete(const QString& name);

private:
    std::unique_ptr<TTopFile> file_;
};

// "Uj Makró"'s store: a name in use is replaced only when the user says so
// ("A(z) … makró már létezik. Felülírja?"); false when nothing was stored.
bool StoreMacroAsked(TMacroStore& store, const QString& name, const TMacro& macro);

} // namespace sheetservice
