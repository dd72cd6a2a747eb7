/*
 * Turns a counting workbook into stock vouchers in three steps. ReadBlindCounts sums the counted
 * quantities per warehouse, box, serial number and article; CompareBlindCounts sets each sum
 * against the book quantity; PostBlindDifferences writes the chosen differences as vouchers inside
 * one transaction. The key fields are kept blank-padded at their record widths, so they can be
 * copied straight into database keys. A difference is book minus counted throughout, so a negative
 * one is posted as stock in and a positive one as stock out.
 */
#include "app/stocktaking/rules/BlindCount.h"

#include "app/stock/Locations.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/BatchStock.h"
#include "app/vouchers/StockQuantities.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/TetelRow.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace stocktaking {

namespace op = engine::op;

namespace {

// Pads after the conversion to database text, so width counts bytes of the record field. A code
// AB12 with width 8 gets four blanks behind it, and a longer text is cut to the width. The
// fixed-length copies further down depend on this exact size.
QByteArray BlindCountPadded(const QString& text, int width)
{
    return TPrfStdFields::ToDbText(text.trimmed()).leftJustified(width, ' ', true);
}

QString Trimmed(const char* field, int width)
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed();
}

template <typename Record>
bool ReadByCode(TTopFile* file, const QByteArray& code, Record& record)
{
    // The engine call takes a writable key buffer, so it gets a copy of the code, filled up with
    // zero bytes to 255.
    QByteArray key = code;
    key.resize(255, '\0');
    return file->btrv(op::kGetEqual, &record, 0, key.data());
}

// A cell's number: a number as it is, a text when it reads as one in
// either notation, else fallback.
double CellNumber(const TF1Book6& book, int row, int col, double fallback)
{
    const TSheetValue value = book.Value(row, col);
    if (value.Type == TSheetValue::Kind::Number)
        return value.Number;
    QString text = book.Text(row, col).trimmed();
    // A comma counts as the decimal sign: 12,5 gives 12.5. A text with both signs, such as
    // 1.234,5, turns into 1.234.5, does not parse and gives the fallback.
    text.replace(u',', u'.');
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? number : fallback;
}

// Reads a box number, where 0 stands for no box. A numeric cell 12 gives 12, while 12.5 gives 0
// instead of being cut to another box's number. The range is tested before the cast because
// converting a double that does not fit is undefined. Empty or non-numeric text also gives 0.
std::int32_t CellInteger(const TF1Book6& book, int row, int col)
{
    const TSheetValue value = book.Value(row, col);
    if (value.Type == TSheetValue::Kind::Number)
        return value.Number == std::floor(value.Number) && std::fabs(value.Number) < 2147483648.0
                   ? std::int32_t(value.Number)
                   : 0;
    bool ok = false;
    const int number = book.Text(row, col).trimmed().toInt(&ok);
    return ok ? number : 0;
}

void Tell(const TBlindProgress& progress, const QString& action, int percent)
{
    if (progress.Step)
        progress.Step(action, percent);
}

bool Stopped(const TBlindProgress& progress) { return progress.Stopped && progress.Stopped(); }

// Rounds halves away from zero: with 2 decimals 1.236 becomes 1.24 and -0.004 becomes zero.
double BlindCountRounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

// Each sheet stands for one warehouse and its name is the code. The counts are added to what the
// caller passes in, so the caller empties them first. The sheet selected on entry is selected
// again at the end, also after a stop.
void ReadBlindCounts(TF1Book6& book, TTopMan& man, TBlindCounts& counts, QStringList& messages,
                     const TBlindProgress& progress)
{
    const int shown = book.Sheet();
    for (int sheet = 1; sheet <= book.NumSheets() && !Stopped(progress); ++sheet) {
        book.SetSheet(sheet);
        const QByteArray warehouse = BlindCountPadded(book.SheetName(sheet), 6);
        schema::UGYFEL_Record partner{};
        const bool known = ReadByCode(man.Ugyfel(), warehouse, partner);
        const QString warehouseText = QStringLiteral("%1 [%2]").arg(
            QString::fromLatin1(warehouse).trimmed(), known ? Trimmed(partner.nev, sizeof partner.nev) : QString());
        // Progress moves per sheet, not per row: the third of four sheets shows 100 * 2 / 4 = 50
        // while all its rows are read.
        Tell(progress, warehouseText, 100 * (sheet - 1) / book.NumSheets());
        // A sheet whose name is no known partner code is passed over whole and adds nothing to
        // messages.
        if (!known)
            continue;
        for (int row = kBlindFirstRow; row <= book.MaxRow() && !Stopped(progress); ++row) {
            const QString code = book.Text(row, kBlindColArticle).trimmed();
            // The first row without an article code ends the sheet, so rows below a gap are not
            // read. An unknown code only skips its own row and leaves a message.
            if (code.isEmpty())
                break;
            schema::CTORZS_Record article{};
            const QByteArray articleCode = BlindCountPadded(code, 8);
            if (!ReadByCode(man.Ctorzs(), articleCode, article)) {
                messages << Tr(QStringLiteral("rsIsmeretlenCikk=Ismeretlen cikk-kód: \"%1\"!")).arg(code);
                continue;
            }
            Tell(progress,
                 QStringLiteral("%1: %2 [%3]").arg(warehouseText, code, Trimmed(article.cnev, sizeof article.cnev)),
                 100 * (sheet - 1) / book.NumSheets());
            const TBlindKey key{warehouse, CellInteger(book, row, kBlindColBox),
                                BlindCountPadded(book.Text(row, kBlindColSerial), 15), articleCode};
            // Rows with the same key add up: 5 and 3 make 8. A quantity that cannot be read adds 0
            // but still creates the key, so the comparison treats that article as counted with 0
            // and reports its whole book quantity.
            counts[key] += CellNumber(book, row, kBlindColQuantity, 0);
        }
    }
    book.SetSheet(shown);
}

// Picks the book figure by the finest level that applies. A box in a location warehouse comes
// first and uses box and article alone, without the serial number; then a tracked article is
// looked up by warehouse and serial number; everything else takes the stock of the warehouse
// group.
double BlindBookQuantity(TTopMan& man, const TBlindKey& key, bool locationWarehouse, std::uint8_t tracking)
{
    if (locationWarehouse && key.Box != 0) {
        std::uint8_t buffer[255] = {};
        // The key is the 4 bytes of the box number followed by the 8 of the article code. A box
        // without a record for the article holds 0 of it.
        std::memcpy(buffer, &key.Box, 4);
        std::memcpy(buffer + 4, key.Article.constData(), 8);
        schema::LOKCIK_Record content{};
        return man.Lokcik()->btrv(op::kGetEqual, &content, 0, buffer) ? content.menny : 0;
    }
    if (tracking != 0) {
        schema::BIZMIN_Record batch{};
        // These copies read 8, 6 and 15 bytes whatever the strings hold, so the key must come
        // padded to those widths.
        std::memcpy(batch.ckod, key.Article.constData(), 8);
        std::memcpy(batch.raktar, key.Warehouse.constData(), 6);
        std::memcpy(batch.charge, key.Serial.constData(), 15);
        bool committed = false;
        return vouchers::GetChargeStock(batch, committed, nullptr, tracking, *man.Bizmin(), *man.Biztet(), nullptr);
    }
    return GetWarehouseGroupStock(key.Article, key.Warehouse, *man.Akeszl(), *man.Ugyfel());
}

// Only keys present in counts are compared; an article missing from the workbook yields no line.
// Partner, box and article records are carried from line to line and read again only when their
// part of the key changes.
std::vector<TBlindDifference> CompareBlindCounts(TTopMan& man, const TBlindCounts& counts, bool boxesInUse,
                                                 const TBlindProgress& progress)
{
    std::vector<TBlindDifference> differences;
    schema::UGYFEL_Record partner{};
    schema::LOKBOX_Record box{};
    schema::CTORZS_Record article{};
    bool locationWarehouse = false;
    // Its empty codes differ from every padded one, so the first line loads its warehouse and
    // article.
    const TBlindKey none{QByteArray(), -1, QByteArray(), QByteArray()};
    const TBlindKey* previous = &none;
    int index = 0;
    for (const auto& [key, counted] : counts) {
        if (Stopped(progress))
            break;
        if (key.Warehouse != previous->Warehouse) {
            man.FindUgyfel(QString::fromLatin1(key.Warehouse).trimmed(), &partner);
            locationWarehouse = boxesInUse && stock::IsLocationWarehouse(man.Ugyfel(), man.Lokbox(), key.Warehouse);
        }
        if (key.Box != previous->Box) {
            box = {};
            if (key.Box != 0)
                man.FindLokbox(key.Box, &box);
        }
        if (key.Article != previous->Article)
            man.FindCtorzs(QString::fromLatin1(key.Article).trimmed(), &article);
        // Points into counts, which is const here, so the key stays valid for the next round.
        previous = &key;
        TBlindDifference line{key,
                              0,
                              Trimmed(partner.nev, sizeof partner.nev),
                              key.Box != 0 ? Trimmed(box.azon, sizeof box.azon) : QString(),
                              key.Box != 0 ? Trimmed(box.nev, sizeof box.nev) : QString(),
                              Trimmed(article.cnev, sizeof article.cnev)};
        Tell(progress,
             QStringLiteral("%1 [%2]; %3 [%4]; %5 [%6]")
                 .arg(QString::fromLatin1(key.Warehouse).trimmed(), line.WarehouseName, line.BoxCode, line.BoxName,
                      QString::fromLatin1(key.Article).trimmed(), line.ArticleName),
             int(std::lround(100.0 * index++ / double(counts.size()))));
        line.Difference = BlindBookQuantity(man, key, locationWarehouse, article.charge) - counted;
        // Tested on the unrounded value; rounding to the quantity decimals follows only at
        // posting, where a tiny rest can still drop out.
        if (line.Difference != 0)
            differences.push_back(std::move(line));
    }
    return differences;
}

namespace {

// Builds and saves the vouchers of one posting, reusing one saver and one item array. The saver
// holds a pointer to sideLists_ and a callback on this, so the object must stay where it was made.
class TBlindPoster {
public:
    TBlindPoster(TTopMan& man, const vouchers::TVoucherSettings& settings)
        : man_(man), saver_(settings), decimals_(Sysr().kpmenytiz)
    {
        saver_.Settings.interactive = false;
        saver_.BindTables(&man_);
        saver_.LoadProcessRules();
        saver_.SideLists = &sideLists_;
        // Keeps the saver's message in refusal_, from where Save passes it on as the reason of the
        // failure.
        saver_.OnMessage = [this](const QString& text, const QString& detail) { refusal_ = text + detail; };
    }

    // The lines of one direction, voucher by voucher; false at a refusal.
    bool PostDirection(const std::vector<TBlindDifference>& lines, bool stockIn, TBlindPosting& run)
    {
        const int type = stockIn ? 13 : 12;
        const QByteArray prefix = (stockIn ? Kesz().vlelpre13 : Kesz().vlelpre12).trimmed();
        // The prefix numbers this posting's vouchers only: the saver's own settings.
        if (!prefix.isEmpty()) {
            saver_.Settings.bizazonmod = true;
            saver_.Settings.bizazon[size_t(type)] = prefix.leftJustified(8, ' ', true);
        }
        const std::uint16_t movementCode = stockIn ? Kesz().vlelmoz13 : Kesz().vlelmoz12;
        schema::MOZGAS_Record movement{};
        // A movement code of 0 means none: the record then keeps code 0 and blank texts, which
        // FillLine copies into the items. A code that is set but not found fails the posting.
        std::memset(movement.nev, ' ', sizeof movement.nev);
        std::memset(movement.fk1, ' ', 32);
        if (movementCode != 0 && !ReadByKey(man_.Mozgas(), &movementCode, 2, movement))
            return Fail(run, Tr(QStringLiteral("rsNotFoundMozgaskod=Nem található mozgáskód (%1)")).arg(movementCode));
        std::size_t next = 0;
        while (true) {
            // Moving on to the next line of this direction first ensures that a voucher has at
            // least one item and takes its warehouse from a line that belongs on it.
            while (next < lines.size() && !Taken(lines[next], stockIn))
                ++next;
            if (next >= lines.size())
                return true;
            const QByteArray warehouse = lines[next].Key.Warehouse;
            int count = 0;
            vouchers::ClearItems(items_);
            sideLists_.clear();
            // A voucher ends at a change of warehouse or at kBlindLinesPerVoucher items. Lines for
            // warehouses A, A, B give two vouchers, and one line more than the limit in A opens
            // another for A. Lines of the other direction are stepped over without using an item.
            for (; next < lines.size() && count < kBlindLinesPerVoucher && lines[next].Key.Warehouse == warehouse;
                 ++next) {
                if (Taken(lines[next], stockIn) && !FillLine(lines[next], movement, items_[std::size_t(count++)], run))
                    return false;
            }
            if (!Save(type, warehouse, count, run))
                return false;
        }
    }

private:
    // Decides on the rounded quantity. With 2 decimals -0.25 is stock in, 0.25 is stock out, and
    // 0.004 rounds to zero and is taken by neither direction.
    bool Taken(const TBlindDifference& line, bool stockIn) const
    {
        const double posted = BlindCountRounded(line.Difference, decimals_);
        return stockIn ? posted < 0 : posted > 0;
    }

    template <typename Record>
    static bool ReadByKey(TTopFile* file, const void* code, int width, Record& record)
    {
        std::uint8_t key[255] = {};
        std::memcpy(key, code, std::size_t(width));
        return file->btrv(op::kGetEqual, &record, 0, key);
    }

    bool Fail(TBlindPosting& run, const QString& message)
    {
        run.Failure = message;
        return false;
    }

    bool FillLine(const TBlindDifference& line, const schema::MOZGAS_Record& movement, vouchers::TItemImage& item,
                  TBlindPosting& run)
    {
        schema::CTORZS_Record article{};
        if (!ReadByKey(man_.Ctorzs(), line.Key.Article.constData(), 8, article))
            return Fail(run, Tr(QStringLiteral("rsNotFoundCikk=Nem található cikk (%1)"))
                                 .arg(QString::fromLatin1(line.Key.Article).trimmed()));
        item = {};
        item.kod = movement.kod;
        std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
        std::memcpy(item.fk1, movement.fk1, 32);
        std::memset(item.muszam, ' ', sizeof item.muszam);
        std::memset(item.deviza, ' ', sizeof item.deviza);
        std::memset(item.szoveg, ' ', sizeof item.szoveg);
        item.arfolyam = 1.0;
        std::memcpy(item.ckod, article.ckod, sizeof item.ckod);
        std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
        std::memcpy(item.me, article.mee, sizeof item.me);
        // The quantity is stored without its sign, since the voucher type carries the direction:
        // -2.5 goes in as 2.5 on a type 13 voucher.
        item.menny = float(std::fabs(BlindCountRounded(line.Difference, decimals_)));
        item.afa = std::uint8_t(GetArticleVatCode(article, *man_.Vamtar(), *man_.Ctorzs()));
        item.tettip = article.afakapcs;
        const int priceNumber = Kesz().vlelertek;
        schema::SPECAR_Record prices{};
        // vlelertek counts the prices from 1 and the array from 0. With a number outside 1 to 8,
        // or no price record, the unit price stays 0 and so does the value.
        if (priceNumber >= 1 && priceNumber <= 8 && ReadByKey(man_.Specar(), article.ckod, 8, prices))
            item.egysegar = float(prices.ar[priceNumber - 1]);
        item.ertek = double(item.egysegar) * double(item.menny);
        const bool serial = !line.Key.Serial.trimmed().isEmpty();
        // Only a line with a box or serial number gets a companion entry; for others the item's
        // sideList keeps its zero. The serial number's batch carries the full item quantity. The
        // handle refers to sideLists_, so items and side lists are cleared together for each
        // voucher.
        if (line.Key.Box != 0 || serial) {
            const vouchers::TTetelRow companion = vouchers::TTetelRow::Create(sideLists_);
            companion.Lists().box = line.Key.Box;
            if (serial) {
                vouchers::TBatchEntry entry{};
                std::memcpy(entry.charge, line.Key.Serial.constData(), sizeof entry.charge);
                entry.menny = item.menny;
                companion.Lists().batches.push_back(entry);
            }
            item.sideList = companion.Handle();
        }
        return true;
    }

    bool Save(int type, const QByteArray& warehouse, int count, TBlindPosting& run)
    {
        vouchers::THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(saver_.Settings, header, true);
        header.btip = std::uint8_t(type);
        std::memcpy(header.ugyf, Kesz().technugyf.leftJustified(6, ' ', true).constData(), 6);
        std::memcpy(header.kulso_rakt, warehouse.constData(), 6);
        // The number is assigned last, to a header that already has its type, partner and
        // warehouse.
        vouchers::AssignNextVoucherNumber(saver_.Settings, man_.Bizfej(), header);
        vouchers::THeader copy{};
        std::int32_t position = 0;
        bool stopped = false;
        // Cleared before each save, so a failure without a message gets the general text and not
        // an older refusal.
        refusal_.clear();
        if (!saver_.SaveNew(position, copy, 1, false, false, 0, stopped, items_, count, header))
            return Fail(run, refusal_.isEmpty() ? Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")) : refusal_);
        run.Vouchers << QString::fromLatin1(header.bszam, 8).trimmed();
        return true;
    }

    TTopMan& man_;
    vouchers::TTetelSave saver_;
    const int decimals_;
    vouchers::TItems items_{};
    vouchers::TSideLists sideLists_;
    QString refusal_;  // the item error of the last refused save
};

} // namespace

TBlindPosting PostBlindDifferences(TTopMan& man, const vouchers::TVoucherSettings& settings,
                                   const std::vector<TBlindDifference>& lines)
{
    TBlindPosting run;
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        run.Failure = man.Bizfej()->StatusText();
        return run;
    }
    try {
        TBlindPoster poster(man, settings);
        // Stock in is posted before stock out, and a refusal in the first skips the second. Commit
        // is reached only when both succeed; on any other path the transaction goes out of scope
        // uncommitted.
        if (poster.PostDirection(lines, true, run) && poster.PostDirection(lines, false, run)
            && !transaction.Commit())
            run.Failure = man.Bizfej()->StatusText();
    } catch (const Exception& error) {
        run.Failure = error.Message();
    }
    // Numbers collected before the failure belong to vouchers that were not committed, so the
    // caller must not see them.
    if (!run.Failure.isEmpty())
        run.Vouchers.clear();
    return run;
}

} // namespace stocktaking
