/*
 * Turns each voucher of a requisition table into a customer-order voucher and saves them all
 * inside one record transaction. SaveRequisitions resolves the movement and its accounts once,
 * then per voucher fills the item images from the article records, builds the header, draws a
 * number and passes both to the saver. A refusal returns before Commit is reached, carrying its
 * reason in the result. The voucher mails and the list of numbers wait until the commit has
 * succeeded.
 */
#include "app/stocklists/rules/Requisitions.h"

#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"

#include <cstring>
#include <memory>

namespace stocklists {
namespace {

namespace op = engine::op;

constexpr uint8_t kRequisitionsCustomerOrder = 10;

// Century and year of the century go into separate bytes because a full year does not fit one:
// 2024-03-15 is stored as 20, 24, 3, 15.
void PutDate4(uint8_t (&field)[4], const QDate& date)
{
    field[0] = uint8_t(date.year() / 100);
    field[1] = uint8_t(date.year() % 100);
    field[2] = uint8_t(date.month());
    field[3] = uint8_t(date.day());
}

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

// The requisition's own fields are set after InitVoucherHeader, so they win over whatever the
// settings put there.
vouchers::THeader RequisitionHeader(const vouchers::TVoucherSettings& settings, const QDate& date,
                                    const QByteArray& partner)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(settings, header, true);
    header.btip = kRequisitionsCustomerOrder;
    PutDate4(header.edatum, date);
    PutDate4(header.tdatum, date);
    // Padded with blanks or cut to exactly six characters; the copy reads sizeof ugyf bytes, so
    // the padding width must not fall below the field's size.
    std::memcpy(header.ugyf, partner.leftJustified(6, ' ', true).constData(), sizeof header.ugyf);
    header.etip = kRequisitionQualification;
    header.stat = 1;
    return header;
}

// False when the article is gone: the line cannot be made.
bool FillLine(TTopMan& man, vouchers::TItemImage& item, const TRequisitionTable::TLine& line, const QDate& date,
              const schema::MOZGAS_Record& movement, const vouchers::TMovementAccounts& accounts)
{
    uint8_t key[255] = {};
    // Eight bytes are copied whatever the length of Article, so the code has to arrive padded to
    // its full width.
    std::memcpy(key, line.Article.constData(), 8);
    schema::CTORZS_Record article{};
    if (!man.Ctorzs()->btrv(op::kGetEqual, &article, 0, key))
        return false;
    item = {};
    item.kod = movement.kod;
    std::memcpy(item.fk1, accounts.accounts, sizeof accounts.accounts);
    std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
    // Blanks, because the clearing above left these text fields full of zero bytes.
    std::memset(item.muszam, ' ', sizeof item.muszam);
    std::memset(item.deviza, ' ', sizeof item.deviza);
    std::memset(item.szoveg, ' ', sizeof item.szoveg);
    item.arfolyam = 1.0;
    std::memcpy(item.ckod, article.ckod, sizeof item.ckod);
    std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
    std::memcpy(item.me, article.mee, sizeof item.me);
    item.afa = article.afa;
    item.tettip = article.afakapcs;
    // A float keeps about seven significant digits: 16777217 would be stored as 16777216.
    item.menny = float(line.Quantity);
    // The item's date has three bytes and drops the century, unlike the header's four: 2024-03-15
    // becomes 24, 3, 15.
    item.tdatum[0] = uint8_t(date.year() % 100);
    item.tdatum[1] = uint8_t(date.month());
    item.tdatum[2] = uint8_t(date.day());
    return true;
}

} // namespace

// The result has three outcomes: Saved, a Failure text, or neither when the accounts cannot be
// resolved. settings is a copy, so switching on automatic numbering does not reach the caller. A
// table without vouchers commits nothing and still counts as saved.
TRequisitionRun SaveRequisitions(TTopMan& man, const TRequisitionTable& table, vouchers::TVoucherSettings settings,
                                 uint16_t movementCode, const QByteArray& partner)
{
    TRequisitionRun run;
    vouchers::TMovementAccounts accounts{};
    schema::MOZGAS_Record movement{};
    movement.kod = movementCode;
    schema::MUSZAM_Record assignment{};
    if (!vouchers::ResolveMovementAccounts(man.Mozgas(), man.Szamla(), man.Muszam(), QByteArray(12, ' '), assignment,
                                           'c', kRequisitionsCustomerOrder, accounts, movement))
        return run;  // the resolver has told why
    // Each voucher takes the number after the one saved before it.
    settings.autoNumbering = true;
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&man);
    saver.PerItemDate = true;
    std::vector<vouchers::THeader> saved;
    {
        // The block ends the transaction's life before the mailing below; each early return inside
        // it leaves without a commit.
        TRecordTransaction transaction(true);
        if (!transaction.Started()) {
            run.Failure = Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba"));
            return run;
        }
        auto items = std::make_unique<vouchers::TItems>();
        for (const TRequisitionTable::TVoucher& voucher : table.Vouchers()) {
            // Records the reason with the voucher's date, as in "reason (2024.03.15)", and returns
            // a copy of run for the caller to return at once.
            const auto refuse = [&](const QString& why) {
                run.Failure = why + QStringLiteral(" (") + DateText(voucher.Date) + u')';
                run.FailedDate = voucher.Date;
                return run;
            };
            vouchers::ClearItems(*items);
            int count = 0;
            // count is both the next free slot and the final number of lines. It is not checked
            // against the size of TItems, so the table must already have split longer vouchers.
            for (const TRequisitionTable::TLine& line : voucher.Lines)
                if (!FillLine(man, (*items)[size_t(count++)], line, voucher.Date, movement, accounts))
                    return refuse(Tr(QStringLiteral("rsNotFoundCikk=Nem található cikk (%1)"))
                                      .arg(QString::fromLatin1(line.Article).trimmed()));
            vouchers::THeader header = RequisitionHeader(settings, voucher.Date, partner);
            try {
                vouchers::AssignNextVoucherNumber(settings, man.Bizfej(), header);
            } catch (const EBorvikaException& error) {
                return refuse(error.Message());
            }
            vouchers::THeader copy{};
            int32_t position = 0;
            bool stopped = false;
            if (!saver.SaveNew(position, copy, 1, false, false, 0, stopped, *items, count, header))
                return refuse(Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")));
            // Kept only after SaveNew, when the header carries its assigned number.
            saved.push_back(header);
        }
        // A commit can fail by returning false or by throwing. Both end as a Failure without
        // FailedDate, since no single voucher is to blame.
        try {
            if (!transaction.Commit()) {
                run.Failure = Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba"));
                return run;
            }
        } catch (const ETranException& error) {
            run.Failure = error.Message();
            return run;
        }
    }
    for (const vouchers::THeader& header : saved) {
        saver.MailCommittedVoucher(header);
        run.Numbers.emplace_back(header.bszam, sizeof header.bszam);
    }
    run.Saved = true;
    return run;
}

} // namespace stocklists
