/*
 * Fills a sheet with a master table's codes, names and other-language names, and turns the edited
 * sheet back into ALTNEV records. FillSheet reads the master file in key order and looks up each
 * language name; CollectNames parses the sheet into entries without touching a file, and SaveNames
 * writes those in one transaction. Reading and collecting build their keys through NameKey, so a
 * name is found again under the key it was saved with. A language is known only by its column's
 * position, so the same language list has to go to FillSheet and CollectNames.
 */
#include "app/masterdata/altnames/LanguageNames.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cstring>
#include <memory>

namespace op = engine::op;

namespace altnames {

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];
// The key is 1 kind byte, 30 code bytes and 3 language bytes, 34 in all; the 40-byte name follows
// it, which makes the record 74 bytes.
constexpr int kCodeBytes = 30;
constexpr int kKeyLength = 34;
constexpr int kRecordLength = 74;
constexpr int kFirstDataRow = 2;  // below the header row
constexpr int kNameColumn = 2;
constexpr int kFirstLanguageColumn = 3;

// Where a master table keeps its code and name, and how wide its
// other-language names are written.
struct TTableLayout {
    const char* Table;  // "" for the tables without names
    bool PerYear;
    uint8_t Kind;
    int CodeLength;  // bytes of the code in the record and in the key
    int NameOffset, NameLength;
    // The longest name that is saved. The stored field is 40 bytes in any case, so a STRFEJ name
    // is cut at 20 and blanks fill the rest.
    int WrittenLength;
};

// Indexed by TTable, so the rows must keep the enum's order. Kind is not the index: Munkaszam is
// row 4 with kind 5. Kind goes into the stored keys, so changing one loses sight of the names
// saved under it.
const TTableLayout kLayouts[TableCount] = {
    {"SZAMLA", true, 1, 8, 8, 40, 40},  {"CTORZS", true, 2, 8, 9, 40, 40},  {"MOZGAS", true, 3, 2, 2, 40, 40},
    {"STRFEJ", true, 4, 9, 9, 20, 20},  {"MUSZAM", true, 5, 12, 12, 40, 40}, {"", false, 0, 0, 0, 0, 0},
    {"", false, 0, 0, 0, 0, 0},         {"MENNYI", false, 7, 2, 12, 20, 40},
};

const TTableLayout& LayoutOf(int table)
{
    static const TTableLayout none{"", false, 0, 0, 0, 0, 0};
    // An index outside the table, such as the selector's -1 while nothing is chosen, gets the
    // layout of kind 0, which callers treat as nothing to do.
    return table >= 0 && table < TableCount ? kLayouts[table] : none;
}

// A unit of measure as such, not a conversion or an article's own unit.
bool BaseUnit(const uint8_t* record)
{
    return std::memcmp(record + 2, "  ", 2) == 0 && std::memcmp(record + 4, "        ", 8) == 0;
}

// The code as column 1 shows it.
QString CodeText(int table, const uint8_t* record)
{
    // The movement code is a 2-byte number, copied out because a record buffer gives no alignment.
    // The bytes 2C 01 show as 300.
    if (table == Mozgas) {
        uint16_t code = 0;
        std::memcpy(&code, record, 2);
        return QString::number(code);
    }
    // Eight code characters, then the variant byte as a decimal number. CodeBytes splits the cell
    // after the eighth character, so the variant must start right there.
    if (table == Anyagnorma)
        return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(record), 8)) + QString::number(record[8]);
    return ledger::GetText(reinterpret_cast<const char*>(record), LayoutOf(table).CodeLength);
}

// A whole number from 0 to max, or the conversion error.
int WholeNumber(const QString& text, int max)
{
    bool ok = false;
    // toInt also fails on an empty text and on a number too large for int, so both get the "not an
    // integer" error and never reach the range test.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(Tr(QStringLiteral("rsNotInteger='%1' nem egész szám")).arg(text.trimmed()));
    if (value < 0 || value > max)
        throw EConvertError(
            Tr(QStringLiteral("rsTartomanyHiba=Az érték kívül esik a megengedett tartományon: %1")).arg(text.trimmed()));
    return value;
}

// The code bytes of the key from column 1's text.
QByteArray CodeBytes(int table, const QString& cell)
{
    QByteArray code;
    switch (table) {
    case Mozgas: {
        const uint16_t number = uint16_t(WholeNumber(cell, 65535));
        code = QByteArray(reinterpret_cast<const char*>(&number), 2);
        break;
    }
    case Anyagnorma:
        code = ledger::FieldBytes(cell.left(8), 8);
        code.append(char(uint8_t(WholeNumber(cell.mid(8), 255))));
        break;
    default:
        code = ledger::FieldBytes(cell, LayoutOf(table).CodeLength);
        break;
    }
    // Zero bytes, not blanks, fill the code up to 30, and the last argument cuts anything longer,
    // so the language always starts at the same key position.
    return code.leftJustified(kCodeBytes, '\0', true);
}

QByteArray NameKey(uint8_t kind, const QByteArray& code, const QString& language)
{
    // For an article: the byte 2, the 8 code bytes, 22 zeros and the 3 language bytes. FillSheet
    // passes raw record bytes and CollectNames the bytes parsed from the cell; both must come out
    // equal.
    QByteArray key(1, char(kind));
    key += code.leftJustified(kCodeBytes, '\0', true);
    key += ledger::FieldBytes(language, 3);
    return key;
}

} // namespace

QStringList TableCaptions()
{
    return {QStringLiteral("Számla"),    QStringLiteral("Cikk"),       QStringLiteral("Mozgás"),
            QStringLiteral("Anyagnorma"), QStringLiteral("Munkaszám"), QStringLiteral("Leltárhely"),
            QStringLiteral("Tárgyi eszköz"), QStringLiteral("Mennyiség")};
}

uint8_t KindOf(int table) { return LayoutOf(table).Kind; }

QStringList LanguageColumns()
{
    QStringList languages;
    // A shorter code is blank-filled, so "DE" becomes "DE " and fits the three language bytes of
    // the key. Skipping blank slots moves the later languages one column to the left.
    for (const QByteArray& slot : Sysr().altlan)
        if (!slot.trimmed().isEmpty())
            languages << QString::fromLatin1(slot.left(3)).leftJustified(3, u' ');
    return languages;
}

QString HeaderText(const QStringList& languages)
{
    QString header = Tr(QStringLiteral("rsCode=Kód")) + u'|' + Sysr().nyelv;
    for (const QString& language : languages)
        header += u'|' + language;
    return header;
}

QString ColumnWidths(const QStringList& languages)
{
    QString widths = QStringLiteral("8,40");
    for (qsizetype i = 0; i < languages.size(); ++i)
        widths += QStringLiteral(",40");
    return widths;
}

void FillSheet(TF1Book6& book, TTopMan& man, int table, const QStringList& languages)
{
    book.SetSheet(1);
    // Cleared before the layout is looked at, so choosing a table without names also removes the
    // rows of the previous one.
    book.ClearRange(1, 1, book.MaxRow(), book.MaxCol(), SheetClearAll);
    const TTableLayout& layout = LayoutOf(table);
    if (layout.Kind == 0)
        return;
    const QString header = HeaderText(languages);
    // One letter per column; the count has to match the parts of the header text, 2 plus the
    // languages.
    const QString kinds = QString(2 + languages.size(), u'c');
    const int columns = 2 + int(languages.size());
    TF1Pri writer(book, {}, ColumnWidths(languages), false);
    // Assigned before NewPage below starts the first page. The header takes row 1, which is why
    // CollectNames begins at row 2.
    writer.OnNewPage = [&writer, &header, &kinds, columns] {
        writer.StyleColumnHeader(1, columns, writer.Book->Row(), 1);
        writer.WriteRow(1, header, kinds);
        writer.NewLine();
    };
    writer.SheetName = QStringLiteral("NOT");
    writer.NewPage(false);

    // Plain record files: the master names as stored, not in the chosen language.
    const QString folder = QStringLiteral("adat");
    TTopFile master(folder, man.FileNameOf(QString::fromLatin1(layout.Table), layout.PerYear), engine::openmode::kReadOnly,
                    nullptr);
    TTopFile names(folder, man.FileNameOf(QStringLiteral("ALTNEV"), true), engine::openmode::kReadOnly, nullptr);
    master.ErrorMsg = false;
    names.ErrorMsg = false;
    // At least 512 bytes, so the fixed code and name offsets stay inside the buffer even when the
    // file's records are shorter.
    std::vector<uint8_t> record(size_t(std::max<int>(master.DataLen, 512)), 0);
    TKey key = {};
    // The step changes to "get next" in the loop header, so the continue below moves on as well.
    // The loop ends at the first read that does not succeed.
    for (uint16_t step = op::kGetFirst;
         QuietOp(master, step, record.data(), uint16_t(record.size()), 0, key); step = op::kGetNext) {
        if (table == Mennyiseg && !BaseUnit(record.data()))
            continue;
        writer.WriteCell(1, CodeText(table, record.data()), 6);
        writer.WriteCell(kNameColumn,
                         ledger::GetText(reinterpret_cast<const char*>(record.data()) + layout.NameOffset,
                                         layout.NameLength),
                         6);
        // The key is built from the record's own bytes, not from the text shown in column 1.
        const QByteArray code = QByteArray(reinterpret_cast<const char*>(record.data()), layout.CodeLength);
        for (int l = 0; l < languages.size(); ++l) {
            uint8_t nameRecord[kRecordLength] = {};
            TKey nameKey = {};
            const QByteArray wanted = NameKey(layout.Kind, code, languages[l]);
            std::memcpy(nameKey, wanted.constData(), kKeyLength);
            // A language without a stored name leaves its cell empty, and CollectNames skips empty
            // cells in turn.
            if (QuietOp(names, op::kGetEqual, nameRecord, sizeof nameRecord, 0, nameKey))
                writer.WriteCell(kFirstLanguageColumn + l,
                                 ledger::GetText(reinterpret_cast<const char*>(nameRecord) + kKeyLength, 40), 6);
        }
        writer.NewLine();
    }
}

std::vector<TNameEntry> CollectNames(TF1Book6& book, int table, const QStringList& languages)
{
    std::vector<TNameEntry> entries;
    const TTableLayout& layout = LayoutOf(table);
    if (layout.Kind == 0)
        return entries;
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
        book.SetSheet(sheet);
        int row = kFirstDataRow;
        // An article sheet may have one blank row below its header; the rows are then read from
        // row 3.
        if (table == Cikk && book.Text(row, 1).trimmed().isEmpty())
            ++row;
        for (; !book.Text(row, 1).trimmed().isEmpty(); ++row) {
            // A code that does not convert throws here, so the caller gets no entries at all, not
            // even those of earlier sheets.
            const QByteArray code = CodeBytes(table, book.Text(row, 1));
            for (int l = 0; l < languages.size(); ++l) {
                const QString name = book.Text(row, kFirstLanguageColumn + l).trimmed();
                if (name.isEmpty())
                    continue;  // an empty cell never deletes a stored name
                entries.push_back({NameKey(layout.Kind, code, languages[l]),
                                   ledger::FieldBytes(name, layout.WrittenLength).leftJustified(40, ' ', true)});
            }
        }
    }
    // The loop selected every sheet in turn; the first one is made current again for the view.
    book.SetSheet(1);
    return entries;
}

bool SaveNames(TTopFile& altnev, const std::vector<TNameEntry>& entries)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(altnev);
    for (const TNameEntry& entry : entries) {
        uint8_t record[kRecordLength] = {};
        TKey key = {};
        std::memcpy(key, entry.Key.constData(), kKeyLength);
        // Tells update from insert. If the sheet holds the same code twice, the second entry finds
        // the first one already written and updates it, so the later row wins.
        const bool exists = QuietOp(altnev, op::kGetEqual, record, sizeof record, 0, key);
        // The lookup may have filled the buffer with the stored record; key and name together
        // overwrite all 74 bytes of it.
        std::memcpy(record, entry.Key.constData(), kKeyLength);
        std::memcpy(record + kKeyLength, entry.Name.constData(), 40);
        if (!QuietOp(altnev, exists ? op::kUpdate : op::kInsert, record, sizeof record, 0, key))
            return ledger::Failed(altnev);
    }
    // Reached only when each entry was written; the returns above leave the transaction
    // uncommitted.
    try {
        return transaction.Commit();
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
}

} // namespace altnames
