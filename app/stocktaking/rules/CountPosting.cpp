/*
 * Posts an evaluation workbook: each marked row becomes a pending row with the count sheets it
 * covers and, when its difference is not zero, a voucher item. Save writes the gathered items as
 * one voucher, and the saver's OnSave hook has MarkPosted claim and mark the count sheets within
 * that save. If a claim finds a sheet no longer in recorded status, DropLostRows removes its row
 * and the save is tried again. The members items_, count_, pending_ and sideLists_ describe the
 * voucher being built and must stay in step, because pending rows refer to items by index. Rows
 * without a difference travel with a voucher or are marked alone by MarkWithoutVoucher.
 */
#include "app/stocktaking/rules/CountPosting.h"

#include "app/stocktaking/rules/CountSheets.h"
#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "app/stocktaking/rules/SheetVouchers.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/TetelRow.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/settings/WarehouseLetters.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace stocktaking {

namespace op = engine::op;

namespace {

constexpr std::uint8_t kCountPostingNumberKey = 1;
constexpr std::uint8_t kCountPostingChainKey = 5;  // stat, ho, cikk, raktar, lokazon, lbszam

// Gives exactly width bytes: shorter text is blank-padded and longer text is cut, so the result
// can be copied into fixed key fields.
QByteArray CountPostingPadded(const QString& text, int width)
{
    return TPrfStdFields::ToDbText(text).leftJustified(width, ' ', true);
}

// Holds the state of a single run, so Run is meant for a fresh object, as PostWorkbook uses it.
// The OnSave hook captures this, so the object must stay where it was built.
class TWorkbookPosting {
public:
    TWorkbookPosting(TF1Book6& book, TTopMan& man, const vouchers::TVoucherSettings& settings, int stockTaking,
                     const Date3& date)
        : book_(book), man_(man), settings_(settings), stockTaking_(stockTaking), date_(date),
          decimals_(Sysr().kpmenytiz), letters_(Sysr().defrakt)
    {
        // The sheet's letter goes into the header, not the workstation's.
        settings_.interactive = false;
        saver_ = std::make_unique<vouchers::TTetelSave>(settings_);
        saver_->BindTables(&man_);
        saver_->SideLists = &sideLists_;
        // The call with before set passes without any work. The other call marks the count sheets,
        // since the header's number is needed for them, and a false answer gives the save up.
        saver_->OnSave = [this](vouchers::THeader& header, bool before) { return before || MarkPosted(header); };
    }

    TPostingRun Run()
    {
        // The sheet selected on entry is put back at the end, after a failure too, because a
        // failure only ends the loop.
        const int shown = book_.Sheet();
        for (int sheet = FirstPostedSheet(); sheet <= book_.NumSheets() && run_.Failure.isEmpty(); ++sheet) {
            TSheetTarget target;
            if (!SheetTargetOf(book_, man_, sheet, target))
                continue;
            PostSheet(sheet, target);
        }
        book_.SetSheet(shown);
        return run_;
    }

private:
    void PostSheet(int sheet, const TSheetTarget& target)
    {
        book_.SetSheet(sheet);
        // The first blank article cell ends the sheet, so rows below a gap are not read.
        for (int row = kFirstDataRow; !book_.Text(row, kColArticle).trimmed().isEmpty(); ++row) {
            if (!PostRow(row, target))
                return;
            // A row adds at most one item, so count_ cannot jump past the limit between two tests.
            if (count_ == kItemsPerVoucher && !Save(target))
                return;
        }
        // The rest is written before the next sheet, because the header is built from this sheet's
        // target. With no items left, rows without a difference may still have count sheets to
        // mark.
        if (count_ > 0)
            Save(target);
        else if (!pending_.empty())
            MarkWithoutVoucher();
    }

    // Empties the voucher being built and returns false, so that callers can stop with return
    // Fail(...). Run reads run_.Failure to end the loop over the sheets.
    bool Fail(const QString& message)
    {
        run_.Failure = message;
        pending_.clear();
        sideLists_.clear();
        count_ = 0;
        return false;
    }

    // False stops the posting with the message set; true also covers rows passed over. The article
    // is looked up before the mark is tested, so an unknown article stops the run even on an
    // unmarked row.
    bool PostRow(int row, const TSheetTarget& target)
    {
        const QString code = book_.Text(row, kColArticle).trimmed();
        schema::CTORZS_Record article{};
        QByteArray articleKey = CountPostingPadded(code, 8);
        // The engine writes the key it found back into this buffer, so it is extended to the full
        // 255 bytes beyond the 8 of the article code.
        articleKey.resize(255, '\0');
        if (!man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey.data()))
            return Fail(Tr(QStringLiteral("rsNotFoundCikk=Nem található cikk (%1)")).arg(code));
        if (book_.Text(row, kColPost).trimmed().isEmpty())
            return true;
        bool numeric = false;
        const QString movementText = book_.Text(row, kColMovement).trimmed();
        const int movementCode = movementText.toInt(&numeric);
        if (!numeric)
            return Fail(Tr(QStringLiteral("rsNotInteger='%1' nem érvényes egész szám")).arg(movementText));
        vouchers::TMovementAccounts accounts{};
        schema::MOZGAS_Record movement{};
        movement.kod = std::uint16_t(movementCode);
        schema::MUSZAM_Record assignment{};
        if (!vouchers::ResolveMovementAccounts(man_.Mozgas(), man_.Szamla(), man_.Muszam(), QByteArray(12, ' '),
                                               assignment, 'c', 0, accounts, movement))
            return Fail(Tr(QStringLiteral("rsNotFoundMozgaskod=Nem található mozgáskód (%1)")).arg(movementCode));
        const QByteArray number = CountPostingPadded(book_.Text(row, kColNumber), 8);
        const auto box = std::int32_t(book_.Number(row, kColBoxId));
        // The recorded status is asked first. Only when it gives nothing is the posted status
        // asked, which tells a row posted earlier from one whose count sheet cannot be found.
        TPendingRow pending{CountsOfRow(article, target, box, number, kCountRecorded), -1, number};
        if (pending.Counts.empty()) {
            // Posted by an earlier posting of the workbook (or another
            // workstation): passed over, so that the rest can still go.
            if (!CountsOfRow(article, target, box, number, kCountPosted).empty()) {
                run_.PostedBefore << QString::fromLatin1(number).trimmed();
                return true;
            }
            return Fail(Tr(QStringLiteral("rsInventoryUnable=Nincs mód leltározásra")) + QStringLiteral(" (")
                        + QString::fromLatin1(number).trimmed() + QLatin1Char(')'));
        }
        const double scale = std::pow(10.0, decimals_);
        // Rounded to the quantity decimals before the test against zero, so that calculation
        // residue makes no item: with two decimals 0.004 becomes 0 and 1.236 becomes 1.24.
        const double difference = std::round(book_.Number(row, kColDifference) * scale) / scale;
        if (difference != 0) {
            // The index is taken before count_ grows in the next statement, so Item points at the
            // slot filled here.
            pending.Item = count_;
            vouchers::TItemImage& item = items_[std::size_t(count_++)];
            // The item gets the size of the difference without its sign; the direction has to come
            // from the row's movement code.
            FillStockItem(item, movement, accounts, article, float(std::fabs(difference)),
                          float(book_.Number(row, kColPrice)));
            // With boxes on, the row books its box too.
            if (settings_.rakthely && box != 0) {
                // The item keeps only a handle to the companion row, which lives in sideLists_, so
                // sideLists_ must not be cleared before the voucher is saved.
                const vouchers::TTetelRow companion = vouchers::TTetelRow::Create(sideLists_);
                companion.Lists().box = box;
                item.sideList = companion.Handle();
            }
        }
        // Rows without a difference are kept as well, with Item at -1, because their count sheets
        // still have to be marked as posted.
        pending_.push_back(std::move(pending));
        return true;
    }

    // The numbers of the recorded count sheets the row posts: on a box sheet
    // its own sheet; elsewhere every sheet of the article and warehouse (the
    // preparation made one row of them), of the status. Empty when its own
    // is missing.
    std::vector<QByteArray> CountsOfRow(const schema::CTORZS_Record& article, const TSheetTarget& target,
                                        std::int32_t box, const QByteArray& number, std::uint8_t status)
    {
        // Key 5 by bytes: status at 0, stock-taking at 1, article at 2, warehouse at 10, box at
        // 16, number at 20. The offsets must follow the key's field order.
        std::uint8_t key[255] = {};
        key[0] = status;
        key[1] = std::uint8_t(stockTaking_);
        std::memcpy(key + 2, article.ckod, 8);
        std::memcpy(key + 10, target.Warehouse.constData(), 6);
        std::memcpy(key + 16, &box, 4);
        std::memcpy(key + 20, number.constData(), 8);
        TCount count{};
        if (!man_.Lkeszl()->btrv(op::kGetEqual, &count, kCountPostingChainKey, key))
            return {};
        std::vector<QByteArray> numbers;
        // With warehouse letters on and a site known for the target, only sheets carrying that
        // site's letter are taken; otherwise the letter is not looked at.
        const auto take = [&](const TCount& found) {
            if (!letters_ || target.Site == ' ' || found.telep == target.Site)
                numbers.emplace_back(found.lbszam, sizeof found.lbszam);
        };
        if (box != 0) {
            take(count);
            return numbers;
        }
        // Blanks sort before letters and digits, so the search restarts at the lowest number of
        // the chain and also finds sheets numbered below the row's own.
        std::memset(key + 20, ' ', 8);
        for (bool more = man_.Lkeszl()->btrv(op::kGetGreaterOrEqual, &count, kCountPostingChainKey, key);
             more && count.stat == status && count.ho == stockTaking_
             && std::memcmp(count.cikk, article.ckod, 8) == 0
             && std::memcmp(count.raktar, target.Warehouse.constData(), 6) == 0 && count.lokazon == box;
             more = man_.Lkeszl()->btrv(op::kGetNext, &count, kCountPostingChainKey, key))
            take(count);
        return numbers;
    }

    // Inside the voucher's save: its count sheets claimed again and posted
    // under its number. A row whose sheets another workstation posted since
    // they were read is lost: the save is given up, and Save tries again
    // without it.
    bool MarkPosted(const vouchers::THeader& header)
    {
        // The pass goes on after a lost row, so one try finds all of them. The break leaves that
        // row at its first lost sheet, so its index enters lost_ once, and in ascending order.
        for (std::size_t row = 0; row < pending_.size(); ++row)
            for (const QByteArray& number : pending_[row].Counts) {
                TRecordClaim<TCount> claim(*man_.Lkeszl(), kCountPostingNumberKey, number.constData(), 8);
                // The status is tested again under the claim, because CountsOfRow read it earlier
                // without holding the record.
                if (!claim.Found() || claim.Current().stat != kCountRecorded) {
                    lost_.push_back(row);
                    break;
                }
                claim.Current().stat = kCountPosted;
                std::memcpy(claim.Current().kbszam, header.bszam, sizeof claim.Current().kbszam);
                claim.Write();
            }
        return lost_.empty();
    }

    // The rows another workstation posted meanwhile out of the voucher (and
    // named); false when none was lost.
    bool DropLostRows()
    {
        if (lost_.empty())
            return false;
        std::vector<bool> dropped(std::size_t(count_), false);
        // Goes from the highest index down, so that erasing one row does not shift the lost rows
        // still to be handled.
        for (auto row = lost_.rbegin(); row != lost_.rend(); ++row) {
            const TPendingRow& lost = pending_[*row];
            if (lost.Item >= 0)
                dropped[std::size_t(lost.Item)] = true;
            run_.PassedOver.Add(QString::fromLatin1(lost.Number).trimmed());
            pending_.erase(pending_.begin() + std::ptrdiff_t(*row));
        }
        lost_.clear();
        // Maps old item positions to new ones. With four items and the second dropped it holds 0,
        // -1, 1, 2, and a row with Item 3 then points at 2. Rows of dropped items are already
        // erased, so no remaining row reads a -1.
        std::vector<int> moved(std::size_t(count_), -1);
        int kept = 0;
        for (int i = 0; i < count_; ++i)
            if (!dropped[std::size_t(i)]) {
                moved[std::size_t(i)] = kept;
                // kept never runs ahead of i, so moving items down within the same array
                // overwrites none that is still needed.
                items_[std::size_t(kept++)] = items_[std::size_t(i)];
            }
        count_ = kept;
        for (TPendingRow& row : pending_)
            if (row.Item >= 0)
                row.Item = moved[std::size_t(row.Item)];
        return true;
    }

    // Rows without a difference after the sheet's last voucher: their count
    // sheets posted alone, all of them in one transaction.
    void MarkWithoutVoucher()
    {
        vouchers::THeader none = vouchers::ZeroHeader();
        // MarkPosted copies this number into the count sheets, so sheets posted without a voucher
        // get a blank one.
        std::memset(none.bszam, ' ', sizeof none.bszam);
        for (;;) {
            // Each try has its own transaction, since marks made before a lost row was found must
            // not be committed. The next try runs with fewer rows; if none is left, it commits
            // nothing and the loop ends.
            TRecordTransaction transaction(true);
            if (!transaction.Started()) {
                Fail(man_.Lkeszl()->StatusText());
                return;
            }
            try {
                if (MarkPosted(none)) {
                    if (!transaction.Commit())
                        Fail(man_.Lkeszl()->StatusText());
                    break;
                }
            } catch (const ETranException& error) {
                Fail(error.Message());
                return;
            }
            if (!DropLostRows()) {
                Fail(man_.Lkeszl()->StatusText());
                return;
            }
        }
        pending_.clear();
    }

    // Writes the gathered rows as one voucher. True lets the posting go on, even when no voucher
    // was needed after all; false means run_.Failure is set.
    bool Save(const TSheetTarget& target)
    {
        vouchers::THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(settings_, header, true);
        header.btip = 0;
        if (const QString failure = FillSheetHeader(header, *man_.Bizfej(), 'Z', date_, target); !failure.isEmpty())
            return Fail(failure);
        header.stat = 1;
        header.muser = vouchers::UserByte(PrgIni().UserNumber);
        for (;;) {
            // Each try works on its own copy, so header keeps its starting state for the next one.
            vouchers::THeader attempt = header;
            const QString failure =
                SaveGathered(*saver_, true, attempt, items_, count_, sideLists_, run_.Vouchers, run_.Reported);
            if (failure.isEmpty())
                break;
            // Only a refusal caused by lost rows is worth another try; without any, the failure
            // stands and ends the posting.
            if (!DropLostRows())
                return Fail(failure);
            // The refused try may have set this flag, but the failure is being overcome and must
            // not count as the run's result.
            run_.Reported = false;
            // Losing rows can take away the last item while rows without a difference remain;
            // those are marked without a voucher.
            if (count_ == 0) {
                if (!pending_.empty())
                    MarkWithoutVoucher();
                return run_.Failure.isEmpty();
            }
        }
        pending_.clear();
        return true;
    }

    TF1Book6& book_;
    TTopMan& man_;
    vouchers::TVoucherSettings settings_;
    const int stockTaking_;
    const Date3 date_;
    const int decimals_;
    const bool letters_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
    // Only the first count_ entries belong to the voucher being built.
    vouchers::TItems items_{};
    vouchers::TSideLists sideLists_;
    int count_ = 0;
    // The rows of the voucher being built: their count sheets, their item
    // (-1 for none) and the number the row shows.
    struct TPendingRow {
        std::vector<QByteArray> Counts;
        int Item = -1;
        QByteArray Number;
    };
    std::vector<TPendingRow> pending_;
    std::vector<std::size_t> lost_;  // rows of pending_ whose claim failed, ascending
    TPostingRun run_;
};

} // namespace

QString PassedOverText(const TPostingRun& run)
{
    QStringList lines;
    if (!run.PostedBefore.isEmpty())
        lines << Tr(QStringLiteral("rsLeltarKonyvelt=Már könyvelt leltárívek, kimaradtak")) + QStringLiteral(": ")
                     + run.PostedBefore.join(QStringLiteral(", "));
    if (!run.PassedOver.IsEmpty())
        lines << run.PassedOver.Text();
    return lines.join(u'\n');
}

int FirstPostedSheet()
{
    return Sysr().defrakt ? 2 : 1;
}

bool SheetTargetOf(const TF1Book6& book, TTopMan& man, int sheet, TSheetTarget& target)
{
    const QString name = book.SheetName(sheet);
    // Sheet 1 is the base warehouse only under the base sheet's name; under another name it is
    // read as a warehouse code, without the partner lookup that later sheets must pass.
    const bool base = sheet == 1 && name == kBaseSheet;
    target.Warehouse = base ? QByteArray(6, ' ') : CountPostingPadded(name, 6);
    if (sheet > 1) {
        schema::UGYFEL_Record partner{};
        QByteArray key = target.Warehouse;
        key.resize(255, '\0');
        if (!man.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key.data()))
            return false;
    }
    target.VoucherWarehouse = target.Warehouse;
    target.Site = ' ';
    if (Sysr().defrakt) {
        target.Site = LetterOfWarehouseIn(Sysr().raktstr.toLatin1(), target.Warehouse);
        // A site letter replaces the warehouse in the header only. Warehouse keeps the code,
        // because the count sheets are searched by it.
        if (target.Site != ' ')
            target.VoucherWarehouse = QByteArray(6, ' ');
    }
    return true;
}

// Finds the highest number of the series and adds one: after Z1000041 comes Z1000042, and an empty
// series starts at 000001. It only reads, so the number is not reserved for the caller.
QByteArray NextSeriesNumber(TTopFile& bizfej, char letter)
{
    const QByteArray prefix = letter + Sysr().rendszjel.left(1).leftJustified(1, ' ');
    vouchers::THeader last{};
    std::uint8_t key[255] = {};
    key[0] = 0;
    std::memcpy(key + 1, (prefix + QByteArray(6, '9')).constData(), 8);
    // The key bytes after the number are set to their highest value, so that a record numbered
    // with six nines still lies at or below the search key.
    std::memset(key + 9, 0xff, 3);
    long long next = 1;
    // The nearest lower record may belong to another type or series, so both are checked before
    // its digits are used.
    if (bizfej.btrv(op::kGetLessOrEqual, &last, 0, key) && last.btip == 0 && QByteArray(last.bszam, 2) == prefix)
        next = QByteArray(last.bszam + 2, 6).toLongLong() + 1;
    return prefix + QByteArray::number(next).rightJustified(6, '0');
}

void FillStockItem(vouchers::TItemImage& item, const schema::MOZGAS_Record& movement,
                   const vouchers::TMovementAccounts& accounts, const schema::CTORZS_Record& article, float quantity,
                   float price)
{
    // Slots are reused from voucher to voucher, so everything left from an earlier item is cleared
    // first. The text fields then get blanks instead of zero bytes.
    item = {};
    item.kod = movement.kod;
    std::memcpy(item.fk1, accounts.accounts, sizeof accounts.accounts);
    std::memset(item.muszam, ' ', sizeof item.muszam);
    std::memset(item.deviza, ' ', sizeof item.deviza);
    std::memset(item.mozgasNev, ' ', sizeof item.mozgasNev);
    std::memset(item.cikkNev, ' ', sizeof item.cikkNev);
    std::memset(item.szoveg, ' ', sizeof item.szoveg);
    item.arfolyam = 1.0;
    std::memcpy(item.ckod, article.ckod, sizeof item.ckod);
    std::memcpy(item.me, article.mee, sizeof item.me);
    item.menny = quantity;
    item.egysegar = price;
    // Calculated in double, but from the two float fields just stored, so the value agrees with
    // the quantity and price in the item.
    item.ertek = double(item.egysegar) * double(item.menny);
}

TPostingRun PostWorkbook(TF1Book6& book, TTopMan& man, const vouchers::TVoucherSettings& settings, int stockTaking,
                         const Date3& date)
{
    return TWorkbookPosting(book, man, settings, stockTaking, date).Run();
}

} // namespace stocktaking
