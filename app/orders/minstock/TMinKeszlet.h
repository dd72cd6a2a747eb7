// The minimum-stock engine: a filter (warehouse, article, period start and
// end), the matching MINKESZL records in a numbered copy, the grid filled
// from them and, on saving, the grid compared with the copy: new rows
// inserted, changed ones updated, removed ones deleted, all in one
// transaction.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "base/memory/TMemTable.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MINKESZL.h"
#include "schema/records/UGYFEL.h"

#include <QString>

#include <memory>

class TCustomSuperGrid;
class TTopFile;
class TTopMan;

namespace minstock {

// The grid's columns.
enum TColumn { ColWarehouse = 0, ColWarehouseName, ColArticle, ColArticleName, ColFrom, ColTo, ColMin, ColMax };

// KESZLET mintipus: 1 yearly periods stored in 1900, 2 dated periods.
enum class TPeriodMode { Yearly, Dated, Plain };
TPeriodMode PeriodMode();

// "A cikkhez a megadott dátumtól már rendeltek minimumkészletett!"
QString ExistingPeriodText();

class TMinKeszlet {
public:
    TMinKeszlet();
    ~TMinKeszlet();
    TMinKeszlet(const TMinKeszlet&) = delete;
    TMinKeszlet& operator=(const TMinKeszlet&) = delete;

    // Binds the grid and lays out its eight columns.
    void SetGrid(TCustomSuperGrid* grid);
    void SetWarehouseFilter(const QString& code);
    void SetArticleFilter(const QString& code);
    void SetPeriodStartFilter(TDateTime date) { periodStart_ = date; }
    void SetPeriodEndFilter(TDateTime date) { periodEnd_ = date; }
    QString WarehouseFilterText() const { return warehouse_.trimmed(); }
    QString ArticleFilterText() const { return article_.trimmed(); }
    bool WarehouseIsGroup() const { return warehouseGroup_; }
    bool ArticleIsGroup() const { return articleGroup_; }

    // Loads the filter's records; with a grid, fills it.
    void Reload();
    // Writes the grid back in one transaction. A row whose warehouse cell is
    // empty counts as removed. Two rows of one warehouse and article with
    // the same stored start, or a record already stored under a new row's
    // key, raise EBorvikaException with ExistingPeriodText() and leave
    // MINKESZL as it was; so does any refused write, with its error.
    void Save();
    // The first row (from the second on) whose warehouse, article and stored
    // period start repeat an earlier row's; -1 when none.
    int FirstPeriodClash() const;

    // A record of the codes and the start stored by the period mode.
    schema::MINKESZL_Record MakeRecord(const QString& warehouse, const QString& article, TDateTime start) const;
    void SetPeriodEnd(schema::MINKESZL_Record& record, TDateTime end) const;
    // The date as stored: the yearly mode keeps month and day in 1900.
    TDateTime StoredDate(TDateTime date) const;
    // The cell text of a stored date: yearly mode in the business year, 0
    // empty, otherwise the date itself.
    QString ShowDate(TDateTime date) const;
    // A period cell's date (0 for an empty cell).
    static TDateTime CellDate(const QString& text);
    // Today's month and day in the business year, as a period cell shows it.
    static QString TodayInBusinessYear();

    // What the pick lists and the grid's edit checks admit under the filter.
    bool PartnerAllowed(const schema::UGYFEL_Record& partner) const;
    bool ArticleAllowed(const schema::CTORZS_Record& article) const;

    TTopMan& TopMan() { return *man_; }
    int LoadedCount() const { return copy_.GetRecordCount(); }

private:
    bool Passes(const schema::MINKESZL_Record& record);
    void FillGrid();
    bool RowUnchanged(int row, const schema::MINKESZL_Record& stored) const;
    schema::MINKESZL_Record RecordOfRow(int row) const;
    QString NumberText(double value) const;

    std::unique_ptr<TTopMan> man_;
    TTopFile* file_ = nullptr;
    TMemTable copy_;
    TCustomSuperGrid* grid_ = nullptr;
    QString warehouse_, article_;
    bool warehouseGroup_ = false, articleGroup_ = false;
    TDateTime periodStart_ = 0, periodEnd_ = 0;
};

// The partner pick list's first filter of the minimum-stock windows: a
// valid trading partner or warehouse.
bool IsStockPartner(const schema::UGYFEL_Record& partner);
// The article pick list's: a valid article of type 5 or 9.
bool IsStockArticle(const schema::CTORZS_Record& article);

} // namespace minstock
