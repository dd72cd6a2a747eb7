/*
 * Posts opening stock vouchers from a valued stock-taking workbook, all in one transaction. For
 * each sheet that has a posting target, the opening movement and its accounts are resolved once.
 * The rows that qualify are then gathered as items and saved whenever a voucher is full and again
 * at the end of the sheet, so no voucher spans two sheets. The first failure is kept in the run's
 * result, ends the work and leaves the transaction uncommitted.
 */
#include "app/stocktaking/rules/OpeningStock.h"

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
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <memory>

namespace stocktaking {

namespace op = engine::op;

namespace {

constexpr std::uint8_t kOpeningStockChainKey = 5;  // stat, ho, cikk, raktar, lokazon, lbszam
constexpr std::uint8_t kOpeningStockForeignStock = 0x01;

// Database text in the fixed width of a key field: padded with blanks, or cut when longer.
QByteArray OpeningStockPadded(const QString& text, int width)
{
    return TPrfStdFields::ToDbText(text).leftJustified(width, ' ', true);
}

struct TOpeningMovement {
    schema::MOZGAS_Record Movement{};
    vouchers::TMovementAccounts Accounts{};
};

// Holds the state of a single run: the gathered items, their side lists and the result.
// PostOpeningStock builds a new object for each call, so nothing carries over between runs.
class TOpeningPosting {
public:
    TOpeningPosting(TF1Book6& book, TTopMan& man, TTopFile& lastYearCounts, const vouchers::TVoucherSettings& settings,
                    int stockTaking, const Date3& date)
        : book_(book), man_(man), counts_(lastYearCounts), settings_(settings), stockTaking_(stockTaking),
          date_(date)
    {
        // The sheet's letter goes into the header, not the workstation's.
        settings_.interactive = false;
        // Built after interactive is switched off, from this object's own copy of the settings;
        // the caller's settings stay as they were. The saver is also given the address of
        // sideLists_, so the object must not be moved or copied while it runs.
        saver_ = std::make_unique<vouchers::TTetelSave>(settings_);
        saver_->BindTables(&man_);
        saver_->SideLists = &sideLists_;
    }

    TOpeningRun Run()
    {
        const int shown = book_.Sheet();
        try {
            TRecordTransaction transaction(true);
            if (!transaction.Started())
                Fail(man_.Bizfej()->StatusText());
            // A failure set anywhere below ends this loop, because its condition checks for an
            // empty message. Sheets without a target are passed over.
            for (int sheet = FirstPostedSheet(); sheet <= book_.NumSheets() && run_.Failure.isEmpty(); ++sheet) {
                TSheetTarget target;
                if (SheetTargetOf(book_, man_, sheet, target))
                    PostSheet(sheet, target);
            }
            // Reached without a commit, the end of this block closes a transaction whose vouchers
            // do not count.
            if (run_.Failure.isEmpty() && !transaction.Commit())
                Fail(man_.Bizfej()->StatusText());
        } catch (const EBorvikaException& error) {
            Fail(error.Message());
        }
        // Numbers are gathered as each voucher is saved, before the commit. After a failure they
        // would name vouchers that were not kept.
        if (!run_.Failure.isEmpty())
            run_.Vouchers.clear();
        book_.SetSheet(shown);
        return run_;
    }

private:
    bool Fail(const QString& message)
    {
        // The first message wins, so a later one cannot hide the cause. The result is false so
        // that callers can fail and return in one statement.
        if (run_.Failure.isEmpty())
            run_.Failure = message;
        return false;
    }

    bool MovementOf(const TSheetTarget& target, TOpeningMovement& chosen)
    {
        // The foreign-stock code is chosen only when the warehouse is not blank, has a partner
        // record and carries the bit in kapcs2; the base warehouse therefore takes the ordinary
        // opening code.
        schema::UGYFEL_Record partner{};
        QByteArray key = target.Warehouse;
        key.resize(255, '\0');
        const bool foreign = !target.Warehouse.trimmed().isEmpty()
                             && man_.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key.data())
                             && (partner.kapcs2 & kOpeningStockForeignStock) != 0;
        chosen.Movement = {};
        chosen.Movement.kod = foreign ? Kesz().nyitoid : Kesz().nyito;
        schema::MUSZAM_Record assignment{};
        // The code set just above goes in through chosen.Movement. When it cannot be resolved the
        // whole run stops, not just this sheet.
        if (vouchers::ResolveMovementAccounts(man_.Mozgas(), man_.Szamla(), man_.Muszam(), QByteArray(12, ' '),
                                              assignment, 'c', 0, chosen.Accounts, chosen.Movement))
            return true;
        return Fail(Tr(QStringLiteral("rsNotFoundMozgaskod=Nem található mozgáskód (%1)")).arg(chosen.Movement.kod));
    }

    void PostSheet(int sheet, const TSheetTarget& target)
    {
        book_.SetSheet(sheet);
        TOpeningMovement movement;
        if (!MovementOf(target, movement))
            return;
        // The first blank article ends the sheet, so rows below a gap are not read. With 250 items
        // a voucher, 520 qualifying rows give vouchers of 250, 250 and 20 items. Nothing in this
        // class sets count_ back after a save; the gathering relies on SaveGathered for that.
        for (int row = kFirstDataRow; !book_.Text(row, kColArticle).trimmed().isEmpty(); ++row) {
            TakeRow(row, target, movement);
            if (count_ == kItemsPerVoucher && !Save(target))
                return;
        }
        if (count_ > 0)
            Save(target);
    }

    // The row's count sheet as last year's posting left it.
    bool PostedCount(const schema::CTORZS_Record& article, const TSheetTarget& target, std::int32_t box,
                     const QByteArray& number)
    {
        // The key takes 28 bytes: status, stock-taking number, article (8), warehouse (6), box (4)
        // and sheet number (8). The warehouse and the number must already be padded to their
        // widths, as the copies read that many bytes. The match is exact, so a row whose article
        // or box was changed in the workbook finds no posted count.
        std::uint8_t key[255] = {};
        key[0] = kCountPosted;
        key[1] = std::uint8_t(stockTaking_);
        std::memcpy(key + 2, article.ckod, 8);
        std::memcpy(key + 10, target.Warehouse.constData(), 6);
        std::memcpy(key + 16, &box, 4);
        std::memcpy(key + 20, number.constData(), 8);
        TCount count{};
        // The site letter is compared only when defrakt is set and the target names a site;
        // otherwise the key match is enough.
        return counts_.btrv(op::kGetEqual, &count, kOpeningStockChainKey, key)
               && (!Sysr().defrakt || target.Site == ' ' || count.telep == target.Site);
    }

    // Rows without their article, mark, posted count sheet or quantity
    // add nothing.
    void TakeRow(int row, const TSheetTarget& target, const TOpeningMovement& movement)
    {
        schema::CTORZS_Record article{};
        QByteArray articleKey = OpeningStockPadded(book_.Text(row, kColArticle).trimmed(), 8);
        articleKey.resize(255, '\0');
        if (!man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey.data()))
            return;
        if (book_.Text(row, kColPost).trimmed().isEmpty())
            return;
        const auto box = TPrfStdNumbers::ValInt(book_.Text(row, kColBoxId).trimmed());
        if (!PostedCount(article, target, box, OpeningStockPadded(book_.Text(row, kColNumber).trimmed(), 8)))
            return;
        // Rounding comes before the test for zero: with two decimals a count of 0.004 becomes 0
        // and adds no item.
        const double quantity =
            TPrfStdNumbers::RoundTo(TPrfStdNumbers::StrToNum(book_.Text(row, kColCounted)), Sysr().kpmenytiz);
        if (quantity == 0)
            return;
        // The slot is taken only after the tests above have passed, so a skipped row leaves no
        // gap. The index stays in range because PostSheet saves as soon as the voucher is full.
        vouchers::TItemImage& item = items_[std::size_t(count_++)];
        FillStockItem(item, movement.Movement, movement.Accounts, article, float(quantity),
                      float(TPrfStdNumbers::StrToNum(book_.Text(row, kColPrice))));
        // The item carries only a handle; the box number itself sits in sideLists_, which the
        // saver was given in the constructor.
        if (settings_.rakthely && box != 0) {
            const vouchers::TTetelRow companion = vouchers::TTetelRow::Create(sideLists_);
            companion.Lists().box = box;
            item.sideList = companion.Handle();
        }
    }

    bool Save(const TSheetTarget& target)
    {
        // Every voucher starts from a zeroed header. The fields set one by one follow the calls
        // that fill the header, so that those calls cannot overwrite them.
        vouchers::THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(settings_, header, true);
        header.btip = 0;
        if (const QString failure = FillSheetHeader(header, *man_.Bizfej(), 'N', date_, target); !failure.isEmpty())
            return Fail(failure);
        header.res71 = 'c';
        header.stat = 1;
        header.muser = vouchers::UserByte(PrgIni().UserNumber);
        // Inside the run's transaction.
        const QString failure =
            SaveGathered(*saver_, false, header, items_, count_, sideLists_, run_.Vouchers, run_.Reported);
        if (!failure.isEmpty())
            return Fail(failure);
        return true;
    }

    TF1Book6& book_;
    TTopMan& man_;
    TTopFile& counts_;
    vouchers::TVoucherSettings settings_;
    const int stockTaking_;
    const Date3 date_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
    vouchers::TItems items_{};
    vouchers::TSideLists sideLists_;
    // The number of filled entries at the front of items_, and so the index of the next free one.
    int count_ = 0;
    TOpeningRun run_;
};

} // namespace

TOpeningRun PostOpeningStock(TF1Book6& book, TTopMan& man, TTopFile& lastYearCounts,
                             const vouchers::TVoucherSettings& settings, int stockTaking, const Date3& openingDate)
{
    return TOpeningPosting(book, man, lastYearCounts, settings, stockTaking, openingDate).Run();
}

} // namespace stocktaking
