/*
 * Loads minimum and maximum stock records into an editable grid and writes the changes back in one
 * transaction. Reload reads the records that pass the filters into a numbered copy, and FillGrid
 * shows them, each grid row carrying its copy number. Save compares the grid with that copy to
 * find what to delete, update and insert. Dates pass through StoredDate on the way in and ShowDate
 * on the way out, since the period mode decides whether their year means anything. SetGrid has to
 * come before FillGrid and Save, and the filters before Reload.
 */
#include "app/orders/minstock/TMinKeszlet.h"

#include "app/records/partners/PartnerRecord.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/helpers/FileHelpers.h"
#include "base/records/RecordTransaction.h"
#include "base/settings/Tkesz.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QDate>

#include <cstring>
#include <set>
#include <vector>

namespace minstock {

namespace {

constexpr int kCopyLength = 4 + int(sizeof(schema::MINKESZL_Record));
constexpr int kDuplicateKey = 5;
constexpr uint8_t kGroupArticle = 9;
// Day 0 of TDateTime values, so a value is the number of days since this date.
const QDate kDayZero(1899, 12, 30);

struct TCopyRow {
    int32_t Number = 0;
    schema::MINKESZL_Record Record{};
};
// The copy's keys are given as byte positions, so there must be no padding between the number and
// the record or at the end.
static_assert(sizeof(TCopyRow) == kCopyLength);

// The cast drops the fraction, that is, the time of day.
QDate DateOf(TDateTime value) { return kDayZero.addDays(qint64(value)); }
TDateTime ValueOf(const QDate& date) { return TDateTime(kDayZero.daysTo(date)); }

// Month and day of a date value, 0 for no date.
int MonthDay(TDateTime value)
{
    if (value == 0)
        return 0;
    const QDate date = DateOf(value);
    return date.month() * 100 + date.day();
}

// The part of a period's date a row is compared by: dated periods count
// their year, the others month and day only.
int PeriodDay(TDateTime value)
{
    // The year must stay out unless periods are dated, because yearly records are stored in 1900
    // but shown in the business year. 5 March 2024 gives 20240305 when dated, otherwise 305.
    if (value == 0 || PeriodMode() != TPeriodMode::Dated)
        return MonthDay(value);
    return DateOf(value).year() * 10000 + MonthDay(value);
}

// The conversion to code page 1250 comes before the cut, so width counts bytes as the record
// fields do. Longer codes are cut, shorter ones filled with blanks; file keys and comparisons need
// exactly this form.
QByteArray Padded(const QString& code, int width)
{
    return ToCp1250(code.trimmed()).left(width).leftJustified(width, ' ');
}

// Fills the field completely and writes no closing zero; Text reads it back by width.
void PutCode(char* field, int width, const QString& code)
{
    std::memcpy(field, Padded(code, width).constData(), size_t(width));
}

QString Text(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

bool ReadPartner(TTopMan& man, const QString& code, schema::UGYFEL_Record& partner)
{
    QByteArray key = Padded(code, 6);
    TTopFile* file = man.Ugyfel();
    file->DataLen = sizeof partner;
    return file->btrv(engine::op::kGetEqual, &partner, 0, key.data());
}

bool ReadArticle(TTopMan& man, const QString& code, schema::CTORZS_Record& article)
{
    QByteArray key = Padded(code, 8);
    TTopFile* file = man.Ctorzs();
    file->DataLen = sizeof article;
    return file->btrv(engine::op::kGetEqual, &article, 0, key.data());
}

// A partner can belong to two groups. The group code must already be padded to 6 bytes, or no
// comparison matches.
bool InGroup(const schema::UGYFEL_Record& partner, const QByteArray& group)
{
    return QByteArrayView(partner.gy1, 6) == group || QByteArrayView(partner.gy2, 6) == group;
}

// As for partners, but an article has three group fields and the code must be padded to 8 bytes.
bool InGroup(const schema::CTORZS_Record& article, const QByteArray& group)
{
    return QByteArrayView(article.csop1, 8) == group || QByteArrayView(article.csop2, 8) == group
           || QByteArrayView(article.csop3, 8) == group;
}

// Reads the stored record by its old contents (key 0).
bool ReadStored(TTopFile* file, const schema::MINKESZL_Record& old, schema::MINKESZL_Record& stored)
{
    stored = old;
    uint8_t key[engine::kMaxKeyLength] = {};
    // The record's first 22 bytes are its key, the same bytes FirstPeriodClash compares. The read
    // also makes this the file's current record, which the delete or update that follows acts on.
    std::memcpy(key, &old, 22);
    file->DataLen = sizeof stored;
    return file->btrv(engine::op::kGetEqual, &stored, 0, key);
}

// The file's status must still be that of the failed write, so no other call on the file may come
// in between. A duplicate key means the period already exists and gets its own message.
[[noreturn]] void RaiseWriteError(TTopFile* file, bool insert)
{
    if (file->Status == kDuplicateKey)
        throw EBorvikaException(ExistingPeriodText());
    insert ? RaiseInsertError() : RaiseUpdateError();
}

} // namespace

TPeriodMode PeriodMode()
{
    switch (Kesz().mintipus) {
    case 1: return TPeriodMode::Yearly;
    case 2: return TPeriodMode::Dated;
    default: return TPeriodMode::Plain;
    }
}

QString ExistingPeriodText()
{
    return Tr(QStringLiteral("rsLetezoIdoszak=A cikkhez a megadott dátumtól már rendeltek minimumkészletett!"));
}

bool IsStockPartner(const schema::UGYFEL_Record& partner)
{
    // Either kind bit is enough, but a partner marked as not valid never counts.
    return partner.ervenyes != 0 && (partner.kapcs & (partner_kind::kTrading | partner_kind::kWarehouse)) != 0;
}

bool IsStockArticle(const schema::CTORZS_Record& article)
{
    return article.stat != 0 && (article.isz == 5 || article.isz == kGroupArticle);
}

// file_ is taken from man_, so man_ has to be initialised first.
TMinKeszlet::TMinKeszlet() : man_(std::make_unique<TTopMan>()), file_(man_->Minkeszl())
{
    copy_.RecordLength = kCopyLength;
    copy_.Sorted = true;
    // Key 0 is the 4-byte row number, by which Save finds a record. Key 1 starts at byte 5, the
    // first byte of the record itself, and gives the order of display.
    copy_.AddKey(1, 4);
    copy_.AddKey(5, 18);
}

// Defined here because deleting through unique_ptr needs the complete TTopMan.
TMinKeszlet::~TMinKeszlet() = default;

// Call this before setting the filters: they lock or open the code columns only when there is a
// grid, and this method turns both drop-downs on again.
void TMinKeszlet::SetGrid(TCustomSuperGrid* grid)
{
    grid_ = grid;
    grid_->SetColCount(8);
    TSuperGridColumns& columns = grid_->Columns();
    const struct {
        TColumn Column;
        const char* Caption;
        int Width;
    } layout[] = {{ColWarehouse, "Partnerkód", 70},  {ColWarehouseName, "Partnernév", 160},
                  {ColArticle, "Cikk-Kód", 80},      {ColArticleName, "Cikknév", 160},
                  {ColFrom, "Tól", 80},              {ColTo, "Ig", 80},
                  {ColMin, "Minimum", 90},           {ColMax, "Maximum", 90}};
    for (const auto& column : layout) {
        columns[column.Column].SetCaption(QString::fromUtf8(column.Caption));
        columns[column.Column].SetWidth(column.Width);
    }
    // The limits equal the widths of the code fields, so a typed code isn't cut when stored.
    columns[ColWarehouse].MaxLength = 6;
    columns[ColArticle].MaxLength = 8;
    for (TColumn code : {ColWarehouse, ColArticle})
        columns[code].DropDownEnabled = true;
    for (TColumn name : {ColWarehouseName, ColArticleName})
        columns[name].EditEnabled = false;
    // The year can be typed only where it is part of the period; in the other modes the user
    // enters month and day.
    const bool dated = PeriodMode() == TPeriodMode::Dated;
    for (TColumn date : {ColFrom, ColTo}) {
        columns[date].ValueType = u'y';
        columns[date].DateYearEnabled = dated;
        columns[date].DateCenturyEnabled = dated;
    }
    for (TColumn number : {ColMin, ColMax}) {
        columns[number].ValueType = u'd';
        // NumberText uses the same number of decimals, so what is shown and what can be typed
        // agree.
        columns[number].ValueDec = Sysr().kpmenytiz;
        columns[number].MaxLength = 16;
        columns[number].Alignment = Qt::AlignRight;
    }
}

void TMinKeszlet::SetWarehouseFilter(const QString& code)
{
    warehouse_ = FromCp1250(Padded(code, 6));
    schema::UGYFEL_Record partner{};
    // An unknown code is not an error: it counts as a single warehouse, which may simply match no
    // record.
    warehouseGroup_ = !code.trimmed().isEmpty() && ReadPartner(*man_, code, partner)
                      && (partner.kapcs & partner_kind::kCollector) != 0;
    if (grid_) {
        // With one warehouse chosen the column is locked, as the rows all belong to it. Without a
        // filter, or with a group, each row needs its own code.
        const bool open = code.trimmed().isEmpty() || warehouseGroup_;
        grid_->Columns()[ColWarehouse].EditEnabled = open;
        grid_->Columns()[ColWarehouse].DropDownEnabled = open;
    }
}

void TMinKeszlet::SetArticleFilter(const QString& code)
{
    article_ = FromCp1250(Padded(code, 8));
    schema::CTORZS_Record article{};
    // Works as the warehouse filter does, except that the article's kind marks a group.
    articleGroup_ = !code.trimmed().isEmpty() && ReadArticle(*man_, code, article) && article.isz == kGroupArticle;
    if (grid_) {
        const bool open = code.trimmed().isEmpty() || articleGroup_;
        grid_->Columns()[ColArticle].EditEnabled = open;
        grid_->Columns()[ColArticle].DropDownEnabled = open;
    }
}

bool TMinKeszlet::PartnerAllowed(const schema::UGYFEL_Record& partner) const
{
    // The partner must be a stock partner even when no filter is set. A group filter then asks for
    // membership, a single one for the same code.
    if (!IsStockPartner(partner))
        return false;
    if (WarehouseFilterText().isEmpty())
        return true;
    const QByteArray filter = Padded(warehouse_, 6);
    return warehouseGroup_ ? InGroup(partner, filter) : QByteArrayView(partner.kod, 6) == filter;
}

bool TMinKeszlet::ArticleAllowed(const schema::CTORZS_Record& article) const
{
    if (!IsStockArticle(article))
        return false;
    if (ArticleFilterText().isEmpty())
        return true;
    const QByteArray filter = Padded(article_, 8);
    return articleGroup_ ? InGroup(article, filter) : QByteArrayView(article.ckod, 8) == filter;
}

// Unlike PartnerAllowed and ArticleAllowed, this does not ask whether partner and article still
// qualify for stock, so existing records stay visible after such a change. A record whose article
// is missing is left out, and Save never touches it because it is not in the copy.
bool TMinKeszlet::Passes(const schema::MINKESZL_Record& record)
{
    schema::CTORZS_Record article{};
    if (!ReadArticle(*man_, Text(record.article, 8), article))
        return false;
    if (!WarehouseFilterText().isEmpty()) {
        // Only a group needs the partner record; a single warehouse is compared by the padded code
        // alone.
        if (warehouseGroup_) {
            schema::UGYFEL_Record partner{};
            if (!ReadPartner(*man_, Text(record.warehouse, 6), partner) || !InGroup(partner, Padded(warehouse_, 6)))
                return false;
        } else if (QByteArrayView(record.warehouse, 6) != Padded(warehouse_, 6)) {
            return false;
        }
    }
    if (!ArticleFilterText().isEmpty()) {
        if (articleGroup_ ? !InGroup(article, Padded(article_, 8))
                          : QByteArrayView(record.article, 8) != Padded(article_, 8))
            return false;
    }
    // A filter date of 0 sets no condition. Only month and day count in every mode: a filter of 1
    // March finds periods starting on 1 March of any year.
    if (periodStart_ != 0 && MonthDay(record.dateFrom) != MonthDay(periodStart_))
        return false;
    if (periodEnd_ != 0 && MonthDay(record.dateTo) != MonthDay(periodEnd_))
        return false;
    return true;
}

void TMinKeszlet::Reload()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TCursorBack {
        ~TCursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    copy_.Clear();
    copy_.SortBy(0);
    TCopyRow row;
    uint8_t key[engine::kMaxKeyLength] = {};
    file_->DataLen = sizeof row.Record;
    for (bool found = file_->btrv(engine::op::kGetFirst, &row.Record, 0, key); found;
         found = file_->btrv(engine::op::kGetNext, &row.Record, 0, key)) {
        if (!Passes(row.Record))
            continue;
        // Numbers start at 1 because Save takes a row object of 0 as a row that was never loaded.
        row.Number = copy_.GetRecordCount() + 1;
        copy_.Execute(mtInsert, &row);
        file_->DataLen = sizeof row.Record;
    }
    if (grid_)
        FillGrid();
}

QString TMinKeszlet::NumberText(double value) const
{
    return TPrfStdNumbers::FloatToNumStr(value, Sysr().kpmenytiz);
}

void TMinKeszlet::FillGrid()
{
    grid_->BeginUpdate();
    grid_->ClearRows();
    const int first = grid_->FixedRows();
    // Today's dates are a proposal for an empty list; the first record loaded overwrites them.
    grid_->SetCellText(ColFrom, first, TodayInBusinessYear());
    grid_->SetCellText(ColTo, first, TodayInBusinessYear());
    copy_.SortBy(1);
    TCopyRow row;
    for (bool found = copy_.Execute(mtFirst, &row); found; found = copy_.Execute(mtNext, &row)) {
        // The last row is used while its warehouse is empty, otherwise one is added. So the first
        // record lands in the first row and no blank row is left between records.
        int gridRow = grid_->RowCount() - 1;
        if (!grid_->GetCell(ColWarehouse, gridRow).trimmed().isEmpty()) {
            grid_->SetRowCount(grid_->RowCount() + 1);
            ++gridRow;
        }
        const schema::MINKESZL_Record& record = row.Record;
        schema::UGYFEL_Record partner{};
        man_->FindUgyfel(Text(record.warehouse, 6), &partner);
        schema::CTORZS_Record article{};
        man_->FindCtorzs(Text(record.article, 8), &article);
        grid_->SetCellText(ColWarehouse, gridRow, FromCp1250(QByteArrayView(record.warehouse, 6)));
        grid_->SetCellText(ColWarehouseName, gridRow, Text(partner.nev, 40));
        grid_->SetCellText(ColArticle, gridRow, FromCp1250(QByteArrayView(record.article, 8)));
        grid_->SetCellText(ColArticleName, gridRow, Text(article.cnev, 40));
        grid_->SetCellText(ColFrom, gridRow, ShowDate(record.dateFrom));
        grid_->SetCellText(ColTo, gridRow, ShowDate(record.dateTo));
        grid_->SetCellText(ColMin, gridRow, NumberText(record.minQty));
        grid_->SetCellText(ColMax, gridRow, NumberText(record.maxQty));
        // This number is the only link from the grid row to its loaded record; it stays valid when
        // the user changes the codes or dates in the row.
        grid_->SetRowObject(gridRow, uint32_t(row.Number));
    }
    // Save searches the copy by number, so the number order has to be back before the user can
    // save.
    copy_.SortBy(0);
    grid_->EndUpdate();
    grid_->MoveTo(ColWarehouse, first);
    // The code column is locked under a single filter, so the user couldn't fill it in an empty
    // first row. If the row is left without quantities, Save doesn't insert it.
    if (!WarehouseFilterText().isEmpty() && !warehouseGroup_ && grid_->GetCell(ColWarehouse, first).trimmed().isEmpty()) {
        grid_->SetCell(ColWarehouse, first, WarehouseFilterText());
        grid_->SetCell(ColWarehouseName, first, man_->UgyfelName(WarehouseFilterText()));
    }
    if (!ArticleFilterText().isEmpty() && !articleGroup_ && grid_->GetCell(ColArticle, first).trimmed().isEmpty()) {
        // The same for a single article, whose column is locked too.
        grid_->SetCell(ColArticle, first, ArticleFilterText());
        grid_->SetCell(ColArticleName, first, man_->CtorzsName(ArticleFilterText()));
    }
}

TDateTime TMinKeszlet::StoredDate(TDateTime date) const
{
    // Yearly periods repeat, so their year is replaced by 1900 and equal days give equal keys: 15
    // March 2023 and 15 March 2024 are both stored as 15 March 1900. A date of 0 stays 0, meaning
    // none.
    if (date == 0 || PeriodMode() != TPeriodMode::Yearly)
        return date;
    const QDate day = DateOf(date);
    // 1900 has no 29 February: that day keeps its place as the month's last.
    QDate stored(1900, day.month(), day.day());
    // Only 29 February can fail here; it becomes 28 February and so shares its key with a period
    // of that day.
    if (!stored.isValid())
        stored = QDate(1900, day.month(), 28);
    return ValueOf(stored);
}

schema::MINKESZL_Record TMinKeszlet::MakeRecord(const QString& warehouse, const QString& article,
                                                TDateTime start) const
{
    schema::MINKESZL_Record record;
    // Bytes not set below reach the file as zeros instead of chance memory contents.
    std::memset(&record, 0, sizeof record);
    PutCode(record.warehouse, 6, warehouse);
    PutCode(record.article, 8, article);
    record.dateFrom = StoredDate(start);
    return record;
}

void TMinKeszlet::SetPeriodEnd(schema::MINKESZL_Record& record, TDateTime end) const
{
    // The end gets the same treatment as the start, or the two would differ in year for a yearly
    // period.
    record.dateTo = StoredDate(end);
}

QString TMinKeszlet::ShowDate(TDateTime date) const
{
    if (date == 0)
        return QString();
    const QDate day = DateOf(date);
    PackedDate shown{};
    // The stored 1900 is only a placeholder, so the day is given the program's year and then moved
    // into the business year. The other modes show the stored year, 2024 split into century 20 and
    // year 24.
    if (PeriodMode() == TPeriodMode::Yearly) {
        const int year = PrgIni().YearShort();
        shown = PackedDate{uint8_t(TPrfStdDates::CenturyOf(year)), uint8_t(year), uint8_t(day.month()),
                           uint8_t(day.day())};
        TPrfStdBusinessYear::MoveIntoBusinessYear(shown);
    } else {
        shown = PackedDate{uint8_t(day.year() / 100), uint8_t(day.year() % 100), uint8_t(day.month()),
                           uint8_t(day.day())};
    }
    return TPrfStdDates::DatumToStr(shown);
}

TDateTime TMinKeszlet::CellDate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    try {
        PackedDate date;
        TPrfStdDates::StrToDatum(text, date);
        // A date lacking its month or day counts as none and gives 0, the same as an empty cell.
        return date.Month == 0 || date.Day == 0 ? 0 : TPrfStdDates::DatumToDate(date);
    } catch (const Exception&) {
        return 0;  // a period cell with month and day left empty
    }
}

QString TMinKeszlet::TodayInBusinessYear()
{
    // Only the month and day come from today; the year is the program's, so the proposal fits the
    // business year being worked in.
    const int year = PrgIni().YearShort();
    PackedDate today{uint8_t(TPrfStdDates::CenturyOf(year)), uint8_t(year), TPrfStdDates::Today.Month,
                     TPrfStdDates::Today.Day};
    TPrfStdBusinessYear::MoveIntoBusinessYear(today);
    return TPrfStdDates::DatumToStr(today);
}

// Both Save and FirstPeriodClash build records here, so the clash check sees exactly the keys that
// would be written, with the year already replaced in yearly mode.
schema::MINKESZL_Record TMinKeszlet::RecordOfRow(int row) const
{
    schema::MINKESZL_Record record = MakeRecord(grid_->GetCell(ColWarehouse, row), grid_->GetCell(ColArticle, row),
                                                CellDate(grid_->GetCell(ColFrom, row)));
    SetPeriodEnd(record, CellDate(grid_->GetCell(ColTo, row)));
    record.minQty = TPrfStdNumbers::StrToNum(grid_->GetCell(ColMin, row));
    record.maxQty = TPrfStdNumbers::StrToNum(grid_->GetCell(ColMax, row));
    return record;
}

// The stored quantities are sent through NumberText before comparing, because the cell holds only
// the shown decimals. With two decimals a stored 1.2345 shows as 1.23; compared directly, an
// untouched row would look changed and be written back with less precision. The periods are
// compared by PeriodDay for the same reason: the shown year can differ from the stored one.
bool TMinKeszlet::RowUnchanged(int row, const schema::MINKESZL_Record& stored) const
{
    return grid_->GetCell(ColWarehouse, row).trimmed() == Text(stored.warehouse, 6)
           && grid_->GetCell(ColArticle, row).trimmed() == Text(stored.article, 8)
           && PeriodDay(CellDate(grid_->GetCell(ColFrom, row))) == PeriodDay(stored.dateFrom)
           && PeriodDay(CellDate(grid_->GetCell(ColTo, row))) == PeriodDay(stored.dateTo)
           && TPrfStdNumbers::StrToNum(grid_->GetCell(ColMin, row)) == TPrfStdNumbers::StrToNum(NumberText(stored.minQty))
           && TPrfStdNumbers::StrToNum(grid_->GetCell(ColMax, row)) == TPrfStdNumbers::StrToNum(NumberText(stored.maxQty));
}

// Compares each filled row with those above it and returns the lower row of the first clash, or
// -1. The first row has nothing above it, so the loop starts at the second. Only equal keys clash;
// periods that merely overlap pass.
int TMinKeszlet::FirstPeriodClash() const
{
    const auto taken = [this](int row) { return !grid_->GetCell(ColWarehouse, row).trimmed().isEmpty(); };
    for (int row = grid_->FixedRows() + 1; row < grid_->RowCount(); ++row) {
        if (!taken(row))
            continue;
        const schema::MINKESZL_Record later = RecordOfRow(row);
        for (int earlier = grid_->FixedRows(); earlier < row; ++earlier)
            if (taken(earlier)) {
                const schema::MINKESZL_Record other = RecordOfRow(earlier);
                if (std::memcmp(&other, &later, 22) == 0)
                    return row;
            }
    }
    return -1;
}

void TMinKeszlet::Save()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TCursorBack {
        ~TCursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    // Checked before anything is read or written, so a clash within the grid leaves the file
    // untouched.
    if (FirstPeriodClash() >= 0)
        throw EBorvikaException(ExistingPeriodText());
    // The rows sorted out first: the removed records go before any write, so
    // a row may take over the key of a record whose row was removed.
    std::vector<schema::MINKESZL_Record> inserts;
    std::vector<std::pair<schema::MINKESZL_Record, schema::MINKESZL_Record>> updates;  // old, new
    std::set<int32_t> matched;  // the copy stays whole, so a refused save can be tried again
    for (int row = grid_->FixedRows(); row < grid_->RowCount(); ++row) {
        if (grid_->GetCell(ColWarehouse, row).trimmed().isEmpty())
            continue;  // an emptied row: its record, if any, is deleted below
        const schema::MINKESZL_Record made = RecordOfRow(row);
        // A new row with both quantities 0 holds nothing worth keeping and isn't inserted.
        const bool stored = made.minQty != 0 || made.maxQty != 0;
        TCopyRow loaded;
        loaded.Number = int32_t(grid_->RowObject(row));
        // The search also fills loaded with the record as it was read, which serves below as the
        // old state. A row without a number, or with one not in the copy, is new.
        if (loaded.Number == 0 || !copy_.Execute(mtEqual, &loaded)) {
            if (stored)
                inserts.push_back(made);
            continue;
        }
        if (!RowUnchanged(row, loaded.Record) && stored)
            updates.emplace_back(loaded.Record, made);
        // Marks the record as still having its row. Whatever stays unmarked is deleted below, so
        // unchanged rows must be marked as well.
        matched.insert(loaded.Number);
    }
    // The grid has been evaluated by now, so the transaction covers only file work. An exception
    // from here on leaves the method before Commit.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        RaiseUpdateError();
    TCopyRow removed;
    for (bool found = copy_.Execute(mtFirst, &removed); found; found = copy_.Execute(mtNext, &removed)) {
        if (matched.count(removed.Number))
            continue;
        schema::MINKESZL_Record record{};
        // The record is already gone from the file, so there is nothing left to delete.
        if (!ReadStored(file_, removed.Record, record))
            continue;
        uint8_t key[engine::kMaxKeyLength] = {};
        // Deletes the current record, the one ReadStored has just found; another read on this file
        // in between would change the target.
        if (!file_->btrv(engine::op::kDelete, &record, 0, key))
            RaiseUpdateError();
    }
    for (auto& [old, changed] : updates) {
        schema::MINKESZL_Record record{};
        if (!ReadStored(file_, old, record))
            continue;
        uint8_t key[engine::kMaxKeyLength] = {};
        file_->DataLen = sizeof changed;
        // The changed row may have a new key, and if another record holds it the user gets the
        // existing-period message.
        if (!file_->btrv(engine::op::kUpdate, &changed, 0, key))
            RaiseWriteError(file_, false);
    }
    // Inserts come last, so a new row can use a key that a delete or an update has just freed.
    for (schema::MINKESZL_Record& record : inserts) {
        uint8_t key[engine::kMaxKeyLength] = {};
        file_->DataLen = sizeof record;
        if (!file_->btrv(engine::op::kInsert, &record, 0, key))
            RaiseWriteError(file_, true);
    }
    // The copy and the row numbers are not renewed here. A Reload must come before the next Save,
    // or the rows just inserted, still without a number, would be inserted again and meet their
    // own keys.
    if (!transaction.Commit())
        RaiseUpdateError();
}

} // namespace minstock
