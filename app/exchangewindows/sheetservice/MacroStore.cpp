/*
 * Turns a workbook layout into a macro and back, and keeps macros by name as sets of records in
 * MACROS.BDT. MacroOfLayout gathers the key place, the columns and the selected cells, Store
 * writes them as one record each, Read sorts the records back into those three kinds, and
 * ApplyMacro puts them into a workbook. The field name and the id in a record tell the kinds
 * apart. The store's methods share one file object whose DataLen has to be set again before each
 * read or insert, since a read changes it.
 */
#include "app/exchangewindows/sheetservice/MacroStore.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/MACROS.h"

#include <algorithm>
#include <cstring>

namespace sheetservice {

namespace op = engine::op;

namespace {

constexpr int kFixed = sizeof(schema::MACROS_Record);  // 158
// The entry is a short string of its own behind the fixed part: one length byte and up to 255
// characters, 158 + 256 = 414.
constexpr int kWithEntry = kFixed + 256;               // 414
constexpr int kMaxEntry = 255;
const QByteArray kKeyField("KeyField");
const QByteArray kExcelField("ExcelField");
// Marks a cell record together with kExcelField; a column headed "ExcelField" but with another id
// is still read as a column.
const QByteArray kCellId("###");

// Cuts or pads with blanks to exactly the width. Records and search keys both get their names
// through this, so they compare equal byte by byte.
QByteArray Fixed(const QString& text, int width)
{
    return ToCp1250(text).left(width).leftJustified(width, ' ');
}

template <size_t N>
QString RecordText(const char (&field)[N])
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, qsizetype(N)));
}

// A short string: a length byte and at most width - 1 characters.
void PutShort(uint8_t* at, int width, const QString& text)
{
    // The width may be 256 at most, or the length would not fit its byte.
    const QByteArray bytes = ToCp1250(text).left(width - 1);
    at[0] = uint8_t(bytes.size());
    std::memcpy(at + 1, bytes.constData(), size_t(bytes.size()));
}

QString ShortText(const uint8_t* at, int width)
{
    // A stored length beyond the field is limited to it, so damaged data cannot lead the read past
    // its end.
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(at + 1), std::min<int>(at[0], width - 1)));
}

QString CellName(int row, int col)
{
    return QStringLiteral("R%1C%2").arg(row).arg(col);
}

// Room for the longer of the two record forms. length tells Store how many bytes to insert: 158,
// or 414 when an entry follows. The zero fill keeps unused bytes defined.
struct TImage {
    uint8_t bytes[kWithEntry] = {};
    int length = kFixed;
    schema::MACROS_Record& Record() { return *reinterpret_cast<schema::MACROS_Record*>(bytes); }
};

// Expects a row and column already checked to fit 16 bits, as the casts would wrap. A header over
// 40 bytes or a format longer than its field is cut without an error.
TImage Image(const QString& name, const QByteArray& field, int row, int col, const QByteArray& id, const QString& format)
{
    TImage image;
    schema::MACROS_Record& r = image.Record();
    std::memcpy(r.nev, Fixed(name, 40).constData(), 40);
    std::memcpy(r.mezo, field.left(40).leftJustified(40, ' ').constData(), 40);
    r.sor = uint16_t(row);
    r.oszlop = uint16_t(col);
    // Padded with zeros, unlike the names, so an id is read back as three bytes whatever its
    // length was.
    std::memcpy(r.azon, id.left(3).leftJustified(3, '\0').constData(), 3);
    PutShort(reinterpret_cast<uint8_t*>(r.formatum), sizeof r.formatum, format);
    return image;
}

} // namespace

TMacro MacroOfLayout(const TF1Book6& book, int keyRow, int keyCol, const std::vector<TColumn>& columns)
{
    TMacro macro;
    macro.KeyRow = keyRow;
    macro.KeyCol = keyCol;
    for (const TColumn& column : columns)
        if (column.HasItem)
            macro.Columns.push_back(column);
    for (int n = 0; n < book.SelectionCount(); ++n) {
        int row1, col1, row2, col2;
        book.GetSelection(n, row1, col1, row2, col2);
        // Every cell of every selected range is taken, empty ones too, row by row: R2C3 to R3C4
        // gives 2,3, 2,4, 3,3 and 3,4.
        for (int row = row1; row <= row2; ++row)
            for (int col = col1; col <= col2; ++col) {
                macro.Cells.push_back({row, col, book.CellStyle(row, col).NumberFormat, book.Entry(row, col)});
            }
    }
    return macro;
}

std::vector<TColumn> ApplyMacro(const TMacro& macro, TF1Book6& book, int& keyCol)
{
    keyCol = macro.KeyCol;
    // Without a key row the first stored column gives the header row; 0, with neither, means no
    // headers are read and only the stored columns are returned.
    const int headerRow = macro.KeyRow ? macro.KeyRow : macro.Columns.empty() ? 0 : macro.Columns.front().Row;
    std::vector<TColumn> columns = headerRow ? HeaderColumns(book, headerRow) : std::vector<TColumn>();
    for (const TColumn& stored : macro.Columns) {
        // The stored header goes into its cell whatever the workbook had there.
        book.SetText(stored.Row, stored.Col, stored.Header);
        auto at = std::find_if(columns.begin(), columns.end(),
                               [&stored](const TColumn& c) { return c.Row == stored.Row && c.Col == stored.Col; });
        // A stored column missing from the header row is put in by its column number, which keeps
        // the list in order: 4 goes between 2 and 7. insert returns a new iterator, as the old one
        // is no longer valid.
        if (at == columns.end())
            at = columns.insert(std::upper_bound(columns.begin(), columns.end(), stored,
                                                 [](const TColumn& a, const TColumn& b) { return a.Col < b.Col; }),
                                stored);
        *at = stored;
        // Set again for each stored column, because Read does not fill in Kind.
        at->HasItem = true;
        at->Kind = ItemArticle;
    }
    for (const TStoredCell& cell : macro.Cells) {
        book.SetEntry(cell.Row, cell.Col, cell.Entry);
        // SetNumberFormat takes no place, so the cell is made active first. The last stored cell
        // stays active afterwards.
        book.SetActiveCell(cell.Row, cell.Col);
        if (!cell.Format.isEmpty())
            book.SetNumberFormat(cell.Format);
    }
    return columns;
}

TMacroStore::TMacroStore()
    : file_(std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("MACROS.BDT"), 0, nullptr))
{
}

TMacroStore::~TMacroStore() = default;

std::vector<TMacroRecord> TMacroStore::All()
{
    std::vector<TMacroRecord> records;
    TImage image;
    uint8_t key[255] = {};
    // Going in, DataLen is the room in the buffer; coming back, the length of the record read.
    // Left at 158 after a short record, it would be too small for a following one with an entry.
    file_->DataLen = kWithEntry;
    for (bool found = file_->btrv(op::kGetFirst, image.bytes, 0, key); found;
         found = (file_->DataLen = kWithEntry, file_->btrv(op::kGetNext, image.bytes, 0, key))) {
        const schema::MACROS_Record& r = image.Record();
        TMacroRecord record{RecordText(r.nev), RecordText(r.mezo), r.sor, r.oszlop, QByteArray(r.azon, 3),
                            ShortText(reinterpret_cast<const uint8_t*>(r.formatum), sizeof r.formatum), QString()};
        // Only a record longer than the fixed part carries an entry; for the others it stays
        // empty.
        if (file_->DataLen > kFixed)
            record.Entry = ShortText(image.bytes + kFixed, 256);
        records.push_back(record);
        std::memset(image.bytes, 0, sizeof image.bytes);
    }
    return records;
}

bool TMacroStore::Exists(const QString& name)
{
    TImage image;
    uint8_t key[255] = {};
    std::memcpy(key, Fixed(name.trimmed(), 40).constData(), 40);
    file_->DataLen = kWithEntry;
    // The search finds the first record at or after the name, which may belong to the next macro,
    // so the name is compared too.
    return file_->btrv(op::kGetGreaterOrEqual, image.bytes, 0, key) && RecordText(image.Record().nev) == name.trimmed();
}

// Picks the name's records out of the whole file. A name not found gives a macro with no columns
// or cells, not an error.
TMacro TMacroStore::Read(const QString& name)
{
    TMacro macro;
    for (const TMacroRecord& r : All()) {
        if (r.Name != name.trimmed())
            continue;
        if (r.Field == QLatin1String(kKeyField)) {
            macro.KeyRow = r.Row;
            macro.KeyCol = r.Col;
        } else if (r.Field == QLatin1String(kExcelField) && r.Id == kCellId) {
            macro.Cells.push_back({r.Row, r.Col, r.Format, r.Entry});
        } else {
            TColumn column;
            column.Row = r.Row;
            column.Col = r.Col;
            column.Header = r.Field;
            column.HasItem = true;
            column.Id = r.Id;
            column.Format = r.Format;
            macro.Columns.push_back(column);
        }
    }
    // ApplyMacro may take its header row from the first column, so the columns are put in order
    // from the left.
    std::sort(macro.Columns.begin(), macro.Columns.end(), [](const TColumn& a, const TColumn& b) { return a.Col < b.Col; });
    return macro;
}

void TMacroStore::Store(const QString& name, const TMacro& macro)
{
    // Checked whole first: nothing is written for a macro that cannot be.
    std::vector<TImage> images;
    // A place the record's 16-bit row or column cannot hold is refused, never wrapped.
    const auto place = [](int row, int col) {
        if (row <= 0 || col <= 0 || row > 0xFFFF || col > 0xFFFF)
            throw EBorvikaException(Tr(QStringLiteral("rsMacroCellPlace=A makró nem tárolható: a(z) %1 cella helye nem fér a makróba"))
                                        .arg(CellName(row, col)));
    };
    // A key column of 0 means no key, and no record is written for it.
    if (macro.KeyCol) {
        place(macro.KeyRow, macro.KeyCol);
        images.push_back(Image(name, kKeyField, macro.KeyRow, macro.KeyCol, QByteArray(), QString()));
    }
    for (const TColumn& column : macro.Columns) {
        place(column.Row, column.Col);
        images.push_back(Image(name, ToCp1250(column.Header), column.Row, column.Col, column.Id, column.Format));
    }
    for (const TStoredCell& cell : macro.Cells) {
        place(cell.Row, cell.Col);
        // An entry is refused rather than cut, unlike headers and formats. The limit counts CP1250
        // bytes.
        if (ToCp1250(cell.Entry).size() > kMaxEntry)
            throw EBorvikaException(
                Tr(QStringLiteral("rsMacroEntryLong=A makró nem tárolható: a(z) %1 cella tartalma hosszabb 255 karakternél"))
                    .arg(CellName(cell.Row, cell.Col)));
        TImage image = Image(name, kExcelField, cell.Row, cell.Col, kCellId, cell.Format);
        PutShort(image.bytes + kFixed, 256, cell.Entry);
        image.length = kWithEntry;
        images.push_back(image);
    }
    // Removing the old records and inserting the new ones are committed together; an exception on
    // the way leaves before the Commit.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(Tr(QStringLiteral("rsMacroNoTransaction=A makró nem tárolható: a tranzakció nem indult el")));
    Delete(name);
    for (TImage& image : images) {
        uint8_t key[255] = {};
        file_->DataLen = uint16_t(image.length);
        if (!file_->btrv(op::kInsert, image.bytes, 0, key))
            throw EBorvikaException(file_->StatusText());
    }
    transaction.Commit();
}

bool TMacroStore::Delete(const QString& name)
{
    const QString wanted = name.trimmed();
    // Inside Store a transaction is already running, so a new one is asked for only when Delete is
    // called by itself.
    TRecordTransaction transaction(!InTransaction());
    bool any = false;
    TImage image;
    uint8_t key[255] = {};
    std::memcpy(key, Fixed(wanted, 40).constData(), 40);
    file_->DataLen = kWithEntry;
    for (bool found = file_->btrv(op::kGetGreaterOrEqual, image.bytes, 0, key);
         found && RecordText(image.Record().nev) == wanted;
         found = (file_->DataLen = kWithEntry, file_->btrv(op::kGetGreaterOrEqual, image.bytes, 0, key))) {
        // A separate key buffer, so the delete does not touch the search key.
        uint8_t none[255] = {};
        if (!file_->btrv(op::kDelete, image.bytes, 0, none))
            throw EBorvikaException(file_->StatusText());
        any = true;
        // The read wrote the found record's key over the search key. Set back to the bare name
        // with zeros behind it, each round finds the first record still left under the name, until
        // another name or the end comes up.
        std::memcpy(key, Fixed(wanted, 40).constData(), 40);
        std::memset(key + 40, 0, sizeof key - 40);
    }
    transaction.Commit();
    return any;
}

// Returns false only when the name is taken and the answer is anything but Yes; nothing is changed
// then. Errors from Store reach the caller as exceptions.
bool StoreMacroAsked(TMacroStore& store, const QString& name, const TMacro& macro)
{
    if (store.Exists(name)
        && PrfStd().MessageBox(Tr(QStringLiteral("rsMacroExists=A(z) %1 makró már létezik. Felülírja?")).arg(name.trimmed()),
                               mtConfirmation, mbYes | mbNo, 1)
               != mrYes)
        return false;
    store.Store(name, macro);
    return true;
}

} // namespace sheetservice
