// Listings of what a window shows, written into a new sheet viewer through
// the report-sheet writer: a list view (with typed columns and a sum row),
// a paged record list, and the quick sheets of a list view or an editing grid.
// Window thread only.
#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;
class QTreeWidget;
class QWidget;
class TF1Form;

// What ListToSheet needs of a paged record list: its grid and a walk over
// its records in the list's current order and filter.
class TSheetRecordList {
public:
    virtual ~TSheetRecordList() = default;
    virtual QString ParentCaption() const = 0;
    virtual int ColumnCount() const = 0;
    virtual int ColumnWidth(int col) const = 0; // 0-based, pixels
    virtual QString HeaderCell(int col) const = 0;
    virtual bool ShowsImages() const = 0;
    // The first and the next record; false at the end.
    virtual bool First() = 0;
    virtual bool Next() = 0;
    // The current record formatted into the grid's row.
    virtual QStringList FillRow() = 0;
    virtual void FirstPage() = 0;
};

// What ShowDataSetSheet needs of a data set: its fields, a walk over its
// records from the first, and its position kept and restored.
class TSheetDataSet {
public:
    enum class TFieldKind { Float, Integer, DateTime, Other };
    virtual ~TSheetDataSet() = default;
    virtual QString Name() const = 0;
    virtual bool Active() const = 0;
    virtual void Open() = 0;
    virtual int FieldCount() const = 0;
    virtual QString FieldDisplayName(int field) const = 0;
    virtual TFieldKind FieldKind(int field) const = 0;
    virtual double FieldNumber(int field) const = 0;
    virtual QString FieldText(int field) const = 0;
    // Days since 1899-12-30 (the fraction is the time of day).
    virtual double FieldDateTime(int field) const = 0;
    virtual void DisableControls() = 0;
    virtual void EnableControls() = 0;
    // The current position, and a return to it.
    virtual int Position() const = 0;
    virtual void SetPosition(int position) = 0;
    virtual bool First() = 0; // false when there is no record
    virtual bool Next() = 0;  // false past the last
};

// columnTypes: a letter per column, "R"/"r" a number with two decimals ("R"
// also summed under the list), "i" an integer, "s" a text; empty writes every
// column as text. Returns the new viewer, nullptr when the view has no columns.
// With showModal the call returns once the viewer is closed, and then answers
// nullptr unless the viewer was told to stay (FreeOnClose off).
TF1Form* ListViewToSheet(QTreeWidget& listView, QWidget* ownerForm, const QString& title,
                         const QString& listCode, const QString& columnTypes, bool selectedOnly,
                         const QStringList& infoLines, bool showModal);
// Every record of the list from its first; the list returns to its first page.
TF1Form* ListToSheet(TSheetRecordList& list, QWidget* ownerForm, const QString& listCode);

// The quick sheets: 15 characters a column, page head, styled captions, then
// every item (row) with its column's alignment. Shown non-modal.
TF1Form* ShowListViewSheet(const QString& title, QTreeWidget& listView);
TF1Form* ShowGridSheet(const QString& title, QTableWidget& grid);
// Titled "Adathalmaz (" + name + ")": floating-point fields with two decimals,
// integers, dates as "yyyy.mm.dd", the rest as text; the data set is opened
// when closed and left on the record it was on.
TF1Form* ShowDataSetSheet(const QString& name, TSheetDataSet& dataSet, QWidget* owner);
