/*
 * Posts the serial-number rows of a workbook as opening vouchers, sheet by sheet, leaving out the
 * last sheet. PostSerialOpening runs one TSerialPosting: PostSheet resolves the movement of the
 * sheet's warehouse and gathers its rows in items_ and sideLists_, and Save makes a voucher of
 * them when the list is full or the sheet ends. The first failure is kept in run_ and ends the
 * run; nothing here takes back vouchers saved before it.
 */
#include "app/stocktaking/rules/SerialOpening.h"

#include "app/stocktaking/rules/CountPosting.h"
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
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace stocktaking {

namespace op = engine::op;

namespace {

// Columns of the sheet read here, counted from 1; data starts at kFirstDataRow as in the
// preparation workbook.
constexpr int kColSerialArticle = 1;
constexpr int kColSerial = 3;
constexpr int kColSerialBox = 4;
constexpr int kColSerialQuantity = 6;
constexpr std::uint8_t kSerialOpeningForeignStock = 0x01;
// The value of the article's charge at which the quantity comes from the sheet; with other values
// a row is one piece.
constexpr std::uint8_t kChargeMode = 2;

// Converts before padding, so width counts database bytes. Longer text is cut: at width 6 "AB"
// gets four blanks and "ABCDEFGH" becomes "ABCDEF".
QByteArray SerialOpeningPadded(const QString& text, int width)
{
    return TPrfStdFields::ToDbText(text).leftJustified(width, ' ', true);
}

class TSerialPosting {
public:
    TSerialPosting(TF1Book6& book, TTopMan& man, const vouchers::TVoucherSettings& settings, const Date3& date)
        : book_(book), man_(man), settings_(settings), date_(date)
    {
        // Changes the object's own copy, not the caller's settings, and has to be done before the
        // saver is built from it.
        settings_.interactive = false;
        settings_.autoNumbering = true;
        settings_.bizazonmod = true;
        settings_.bizazon[0] = QByteArray(kSerialOpeningSeries).leftJustified(8, ' ');
        saver_ = std::make_unique<vouchers::TTetelSave>(settings_);
        saver_->BindTables(&man_);
        // The saver holds the address of this member, so the object must not be moved after
        // construction.
        saver_->SideLists = &sideLists_;
    }

    TOpeningRun Run()
    {
        const int shown = book_.Sheet();
        try {
            // Stops short of the last sheet, and goes no further once a failure is recorded.
            for (int sheet = 1; sheet < book_.NumSheets() && run_.Failure.isEmpty(); ++sheet)
                PostSheet(sheet);
        } catch (const EBorvikaException& error) {
            Fail(error.Message());
        }
        // Reached after an EBorvikaException too, so the user's sheet is selected again either
        // way.
        book_.SetSheet(shown);
        return run_;
    }

private:
    // Keeps the first message; a later one does not replace it. Returns false so that Save can
    // pass it straight on.
    bool Fail(const QString& message)
    {
        if (run_.Failure.isEmpty())
            run_.Failure = message;
        return false;
    }

    void PostSheet(int sheet)
    {
        book_.SetSheet(sheet);
        const QByteArray warehouse = SerialOpeningPadded(book_.SheetName(sheet).trimmed(), 6);
        schema::UGYFEL_Record partner{};
        man_.FindUgyfel(book_.SheetName(sheet).trimmed(), &partner);
        schema::MOZGAS_Record movement{};
        // The partner starts zeroed, so the home opening code applies unless the lookup brings the
        // foreign-stock bit.
        movement.kod = (partner.kapcs2 & kSerialOpeningForeignStock) ? Kesz().nyitoid : Kesz().nyito;
        vouchers::TMovementAccounts accounts{};
        schema::MUSZAM_Record assignment{};
        // Resolved once a sheet, as the movement depends on the warehouse alone. On failure none
        // of the sheet's rows is gathered.
        if (!vouchers::ResolveMovementAccounts(man_.Mozgas(), man_.Szamla(), man_.Muszam(), QByteArray(12, ' '),
                                               assignment, 'c', 0, accounts, movement)) {
            Fail(Tr(QStringLiteral("rsNotFoundMozgaskod=Nem található mozgáskód (%1)")).arg(movement.kod));
            return;
        }
        const int last = book_.LastRow();
        for (int row = kFirstDataRow; row <= last; ++row) {
            const QByteArray code = SerialOpeningPadded(book_.Text(row, kColSerialArticle).trimmed(), 8);
            if (code.trimmed().isEmpty())
                continue;
            schema::CTORZS_Record article{};
            QByteArray articleKey = code;
            articleKey.resize(255, '\0');
            // A code without an article record is passed over like a blank row.
            if (!man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey.data()))
                continue;
            // Checked before an item is added, so items_ cannot overrun. A list that fills exactly
            // on the last row is saved once, by the call after the loop.
            if (count_ == kItemsPerVoucher && !Save(warehouse))
                return;
            const double quantity =
                article.charge == kChargeMode ? TPrfStdNumbers::StrToNum(book_.Text(row, kColSerialQuantity)) : 1.0;
            vouchers::TItemImage& item = items_[std::size_t(count_++)];
            FillStockItem(item, movement, accounts, article, float(quantity), 0);
            // The serial number and box live in sideLists_, and the item carries just a handle to
            // them, so both must stay together until saved.
            const vouchers::TTetelRow companion = vouchers::TTetelRow::Create(sideLists_);
            char serial[15];
            // Exactly 15 bytes, blank-padded or cut, without a terminating zero.
            std::memcpy(serial, SerialOpeningPadded(book_.Text(row, kColSerial).trimmed(), 15).constData(), 15);
            companion.AddCharge(serial, quantity);
            companion.Lists().box = std::int32_t(std::trunc(TPrfStdNumbers::StrToNum(book_.Text(row, kColSerialBox))));
            item.sideList = companion.Handle();
        }
        // Saves the remainder before the next sheet, because a voucher's header names a single
        // warehouse.
        if (count_ > 0)
            Save(warehouse);
    }

    bool Save(const QByteArray& warehouse)
    {
        vouchers::THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(settings_, header, true);
        header.btip = 0;
        std::memcpy(header.bdatum, &date_, 3);
        const std::uint8_t century = vouchers::CenturyOf(date_.Year);
        // These dates are 4 bytes, a century byte before the 3 bytes that bdatum holds.
        for (std::uint8_t* field : {header.fdatum, header.edatum, header.tdatum, header.kdatum}) {
            field[0] = century;
            std::memcpy(field + 1, &date_, 3);
        }
        std::memcpy(header.ugyf, Sysr().ugyf.leftJustified(6, ' ', true).constData(), 6);
        std::memcpy(header.kulso_rakt, warehouse.constData(), 6);
        header.stat = 1;
        header.muser = vouchers::UserByte(PrgIni().UserNumber);
        vouchers::AssignNextVoucherNumber(settings_, man_.Bizfej(), header);
        // Nothing in this class sets count_ back to 0, so the next voucher depends on SaveGathered
        // emptying the gathered items.
        const QString failure =
            SaveGathered(*saver_, true, header, items_, count_, sideLists_, run_.Vouchers, run_.Reported);
        if (!failure.isEmpty())
            return Fail(failure);
        return true;
    }

    TF1Book6& book_;
    TTopMan& man_;
    vouchers::TVoucherSettings settings_;
    const Date3 date_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
    vouchers::TItems items_{};
    vouchers::TSideLists sideLists_;
    int count_ = 0;
    TOpeningRun run_;
};

} // namespace

TOpeningRun PostSerialOpening(TF1Book6& book, TTopMan& man, const vouchers::TVoucherSettings& settings,
                              const Date3& openingDate)
{
    return TSerialPosting(book, man, settings, openingDate).Run();
}

} // namespace stocktaking
