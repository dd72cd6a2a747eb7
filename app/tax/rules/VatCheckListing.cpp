/*
 * Fills a workbook with one sheet per VAT return row and sums the amounts there by voucher and
 * rate. The constructor creates and heads the sheets, AddRow finds or opens the row of an amount,
 * and WriteSummaries puts the totals under the data. The running sums live in the cells
 * themselves, while sheets_ only remembers which row belongs to which voucher and rate.
 * WriteSummaries belongs after the last AddRow, because it does not advance the next free row and
 * a new voucher would land on the totals. ClearSheets starts the listing again.
 */
#include "app/tax/rules/VatCheckListing.h"

#include "app/vouchers/Settlements.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TPrfStdBasics.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>

namespace tax {

namespace {

constexpr int kColumns = 16;
// One width for each of the kColumns columns, in the order of the captions.
const char* const kWidths = "20,12,12,7,40,10,10,10,10,10,15,15,15,20,5,20";

// The key is copied into a zeroed buffer of full key length, so the call cannot write into the
// caller's key. Messages are switched off for the read and put back to their former setting, since
// a missing record is an ordinary result here; keyLength must not exceed kMaxKeyLength.
template <typename Record>
bool ReadKey(TTopFile* file, uint8_t keyNum, const void* key, int keyLength, Record& record)
{
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file->DataLen = sizeof record;
    const bool showErrors = file->ErrorMsg;
    file->ErrorMsg = false;
    const bool found = file->btrv(engine::op::kGetEqual, &record, keyNum, buffer);
    file->ErrorMsg = showErrors;
    return found;
}

QString DateText(const uint8_t* date4)
{
    const PackedDate date{date4[0], date4[1], date4[2], date4[3]};
    // A date with neither year nor month counts as not filled in and gives an empty cell.
    return date.Year == 0 && date.Month == 0 ? QString() : TPrfStdDates::DatumToStr(date);
}

bool DataFileExists(const QString& name)
{
    return engine::RecordFileExists(FindFileNoCase(PrgIni().DataDir, name).toStdString());
}

// The workbook's name of a row's sheet: a sheet name holds no "/" and at
// most 31 characters.
QString SheetTitle(const QString& rowName)
{
    QString title = rowName.left(31);
    title.replace(QLatin1Char('/'), QLatin1Char('-'));
    return title;
}

} // namespace

// Where each voucher and rate stands on a sheet, and the first free row.
struct TVatCheckListing::TSheetRows {
    // Voucher text and rate lead to the row number on the sheet, so a voucher with two rates takes
    // two rows.
    std::map<std::pair<QString, int>, int> rows;
    int next = kFirstRow;
};

// The position in this list plus one is the sheet number used throughout the class, so the order
// here and the order in which sheets are added must agree.
const QStringList& CheckListingSheets()
{
    // The rows the classification posts to that have no return line of
    // their own stand before "Kimaradt" too.
    static const QStringList sheets = {
        "Null", "Nato", "Eloleg", "KözösségiEloleg", "KulfoldiUtas", "EUExport", "AdoRaktarErt", "EUGkErt",
        "EUGkErtMagán", "EUImport", "EVA", "AdoBeruhaz", "AdoAktival", "AdoNemAktival", "Exportx", "ImportAfa",
        "NormalFiz", "NormallFizTAM", "NormallLev", "NormallLevTAM", "ImpSzolg", "EgyebErt", "EgyebSzall",
        "TargyErt", "TargyImport", "ApportImport", "ApportErt", "EUGkBesz", "EUJovedeki", "ApportBesz",
        "Tamogatas", "Megzogazd", "TargyBesz", "KulonlegesLevonhato", "KulonlegesFizetendo", "KozossegFiz",
        "KozTermEloleg", "KozossegiAdoRaktarErt", "K29/DFiz", "TermekImport", "UjkozlEszkBesz", "KozosSzolgTelj",
        "KozosSzolgIgeny", "ImpSzolgLevonható", "KozossegiLevonhato", "Kozossegi Jovairas", "ISPA",
        "Halmozott teljesítettlen szállítók", "HulladekFelv", "AdoTavolsagi", "AdoKozosVagyon", "Kimaradt"};
    return sheets;
}

// A line such as "Export|x [7]" gives 7 the name "Export". Blanks inside the brackets are allowed,
// and a number that occurs again takes the later name. Without a "|" the whole trimmed line,
// brackets included, becomes the name.
std::map<int, QString> ReadParameterNames(const QStringList& lines, QStringList& errors)
{
    std::map<int, QString> names;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype open = line.indexOf(QLatin1Char('['));
        const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char(']'), open);
        bool ok = false;
        const int number = close < 0 ? 0 : line.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
        if (!ok) {
            errors << line;
            continue;
        }
        names[number] = line.section(QLatin1Char('|'), 0, 0).trimmed();
    }
    return names;
}

TVatCheckListing::TVatCheckListing(TF1Book6& book, TTopMan& man, const QString& ownerName,
                                   std::map<int, QString> parameterNames)
    : book_(book), man_(man), ownerName_(ownerName), parameterNames_(std::move(parameterNames))
{
    pri_ = std::make_unique<TF1Pri>(book_, TF1Pri::NewPageHandler{}, QString::fromLatin1(kWidths), false);
    pri_->SheetName = QStringLiteral("NOT");
    const QStringList& sheets = CheckListingSheets();
    book_.SetNumSheets(1);
    book_.SetSheet(1);
    book_.SetSheetName(1, SheetTitle(sheets.first()));
    for (int i = 1; i < sheets.size(); ++i)
        pri_->AddSheet(SheetTitle(sheets[i]));
    // The row records must exist before the headers are written, because WriteSheetHeader resets
    // the record of its sheet. Going from the last sheet down leaves the first one selected.
    sheets_.resize(size_t(sheets.size()));
    for (int sheet = int(sheets.size()); sheet >= 1; --sheet)
        WriteSheetHeader(sheet);
}

// Defined here because TSheetRows and TF1Pri are incomplete types in the header, and destroying
// the members needs them complete.
TVatCheckListing::~TVatCheckListing() = default;

void TVatCheckListing::WriteSheetHeader(int sheet)
{
    book_.SetSheet(sheet);
    book_.SetColWidthUnits(1);
    pri_->SetColumnWidths(QString::fromLatin1(kWidths));
    book_.SetRow(1);
    pri_->WritePageHeader(QStringLiteral("%1 [%2]").arg(ownerName_, CheckListingSheets()[sheet - 1]),
                          QStringLiteral("FKW19View"));
    // The captions stand in the row directly above the first data row.
    book_.SetRow(kFirstRow - 1);
    pri_->StyleInfoRows(1, kColumns, kFirstRow - 1, 1);
    static const char* const captions[kColumns] = {
        "Bizonylat", "Teljesítés", "Könyvelés", "Ugyfél", "Neve", "Adókulcs", "Nettó", "Adó",
        "Bruttó", "Ellenörzés", "Iktatoszam", "Adószám", "Közösségi adószám", "Kiegyenlítés", "Mozgás",
        "Adóparaméter"};
    for (int col = 1; col <= kColumns; ++col)
        pri_->WriteCell(col, QString::fromUtf8(captions[col - 1]), col == 1 ? 6 : 8);
    // Forgets the rows of the sheet, so the header may only be written on a sheet without data;
    // ClearSheets therefore empties the range first.
    sheets_[size_t(sheet - 1)] = TSheetRows{};
}

void TVatCheckListing::ClearSheets()
{
    for (int sheet = int(sheets_.size()); sheet >= 1; --sheet) {
        book_.SetSheet(sheet);
        book_.ClearRange(1, 1, book_.MaxRow(), book_.MaxCol(), SheetClearAll);
        WriteSheetHeader(sheet);
    }
}

// Compares the full row name, not the shortened sheet title, and ignores case. Sheet numbers start
// at 1, which leaves 0 free for "no such sheet".
int TVatCheckListing::SheetOf(const QString& rowName) const
{
    const QStringList& sheets = CheckListingSheets();
    for (int i = 0; i < sheets.size(); ++i)
        if (sheets[i].compare(rowName, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

void TVatCheckListing::FillVoucherColumns(int row, const TListedAmount& amount)
{
    book_.SetText(row, 1, amount.idText);
    // The voucher may lie in another year's files, so the table manager is switched to that year
    // until ResetYear below. The header file is opened as a handle of its own, which is closed
    // again at the end.
    man_.Year = amount.fileYear;
    man_.ForceNew = true;
    TTopFile* bizfej = man_.Bizfej();
    man_.ForceNew = false;
    vouchers::THeader header;
    const bool found = ReadKey(bizfej, 0, amount.key.data(), int(amount.key.size()), header);
    // Without a header the row keeps only its voucher text and rate from this method; the amounts
    // are still written by AddRow.
    if (found) {
        book_.SetText(row, 2, DateText(header.tdatum));
        book_.SetText(row, 3, DateText(header.kdatum));
        book_.SetText(row, 4, TPrfStdFields::FromDbText(QByteArrayView(header.ugyf, 6)));
        schema::UGYFEL_Record partner;
        if (ReadKey(man_.Ugyfel(), 0, header.ugyf, 6, partner)) {
            book_.SetText(row, 5, TPrfStdFields::FromDbText(QByteArrayView(partner.nev, 40)));
            book_.SetText(row, 12, TPrfStdFields::FromDbText(QByteArrayView(partner.adoszam, 20)));
            book_.SetText(row, 13, TPrfStdFields::FromDbText(QByteArrayView(partner.euadoszam, 20)));
        }
        // The filing text needs both files; where either is absent the column stays empty.
        if (DataFileExists(QStringLiteral("PROTET.BDT")) && DataFileExists(QStringLiteral("PROFEJ.BDT"))) {
            QString filing;
            vouchers::GetVoucherProcessText(man_.Protet(), header, man_.Profej(), filing);
            book_.SetText(row, 11, filing);
        }
        if (header.btip == 2) {
            vouchers::TKiegyenlitList settled;
            uint8_t date[4] = {};
            vouchers::CollectVoucherSettlements(bizfej, man_.Biztet(), 2, false, nullptr, settled, true, date,
                                                QByteArray(8, ' '), header);
            // Each settlement reads as its voucher and amount with two decimals, such as "...
            // (1250.00)", and several are joined by "; ".
            QStringList texts;
            for (const vouchers::TKiegyenlitRec& record : settled)
                texts << QStringLiteral("%1 (%2)").arg(BizIdText(record.key, u'b')).arg(record.amount, 0, 'f', 2);
            book_.SetText(row, 14, texts.join(QStringLiteral("; ")));
        }
    }
    man_.CloseFile(bizfej);
    man_.ResetYear();
    book_.SetNumber(row, 6, amount.rate);
}

bool TVatCheckListing::AddRow(const TListedAmount& amount)
{
    const int sheet = SheetOf(amount.row);
    if (sheet == 0)
        return false;
    book_.SetSheet(sheet);
    TSheetRows& rows = sheets_[size_t(sheet - 1)];
    // Gives the existing row of this voucher and rate, or reserves the next free one. The voucher
    // columns are filled only for a new row, which saves the lookups for further amounts.
    const auto [at, isNew] = rows.rows.try_emplace({amount.idText, amount.rate}, rows.next);
    const int row = at->second;
    double base = amount.base, vat = amount.vat;
    if (isNew) {
        ++rows.next;
        FillVoucherColumns(row, amount);
    } else {
        // The earlier sums are read back from the sheet, so columns 7 and 8 must hold plain
        // numbers.
        base += book_.Number(row, 7);
        vat += book_.Number(row, 8);
    }
    book_.SetRow(row);
    pri_->WriteFloat(7, 2, base, 5);
    pri_->WriteFloat(8, 2, vat, 5);
    pri_->WriteFloat(9, 2, base + vat, 5);
    // The check column shows how far the gross is from the gross computed with the rate, rounded
    // to a whole number. Amounts of 1000 + 270 and 500 + 140 at 27 % sum to 1500 + 410, so 1910 -
    // 1905 shows 5; a deviation under half a unit shows 0.
    pri_->WriteInt(10, int32_t(std::nearbyint(base + vat - base * (amount.rate + 100) / 100.0)), 0);
    // An amount without a movement code leaves columns 15 and 16 as they are; one with a code
    // overwrites the code of an earlier amount on the row.
    if (amount.kod != 0) {
        book_.SetNumber(row, 15, amount.kod);
        schema::MOZGAS_Record movement;
        if (ReadKey(man_.Mozgas(), 0, &amount.kod, 2, movement)) {
            const auto name = parameterNames_.find(movement.ado);
            if (name != parameterNames_.end())
                book_.SetText(row, 16, name->second);
        }
    }
    return true;
}

void TVatCheckListing::WriteSummaries()
{
    for (int sheet = int(sheets_.size()); sheet >= 1; --sheet) {
        book_.SetSheet(sheet);
        const int row = sheets_[size_t(sheet - 1)].next;
        book_.SetRow(row);
        pri_->WriteCell(2, QStringLiteral("Összegzés:"), 7);
        for (int col = 7; col <= 9; ++col) {
            // Column 7 gives "G", so with data in rows 6 to 9 the cell in row 10 becomes
            // =SUM(G6:G9). The "6" in the formula is kFirstRow and has to change with it.
            const QChar letter = QLatin1Char(char('A' + col - 1));
            // On an empty sheet the totals row is the first data row itself, and a formula would
            // refer to its own cell; a plain 0 is written instead.
            if (row > kFirstRow)
                pri_->WriteCell(col, QStringLiteral("=SUM(") + letter + QStringLiteral("6:") + letter + QString::number(row - 1) + QLatin1Char(')'), 105);
            else
                pri_->WriteCell(col, QStringLiteral("0"), 5);
        }
        pri_->StyleTotalRow(1, 14, row, 1);
    }
}

} // namespace tax
