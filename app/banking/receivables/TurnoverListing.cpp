/*
 * Writes the turnover sheet by walking the partners and asking PartnerTurnover for the sums of
 * each. The walk takes one of three forms: all partners, a single one, or the members of a group
 * head through a filter. TurnoverListed decides which partners get a row, and a SUM row closes the
 * sheet. The details gathered on the way are sorted at the very end, so they are in order only if
 * the run wasn't stopped.
 */
#include "app/banking/receivables/TurnoverListing.h"

#include "base/core/CodePage.h"
#include "base/records/FilterCompiler.h"
#include "base/report/SheetHelpers.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <cstring>

namespace receivables {
namespace {

namespace op = engine::op;

constexpr int kTurnoverListingTextLeft = 6, kTurnoverListingAmount = 12, kTurnoverListingAmountFormula = 105;
constexpr uint8_t kLastPartnerByte = 254;

QString TurnoverListingText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

} // namespace

void TTurnoverListing::Execute(listings::TListingRun& run)
{
    details_.clear();
    TTopMan& man = run.Man();
    const TTurnoverParams& p = params_;
    // Declared before it is assigned because the header callback uses pri itself; it may run only
    // once the assignment is done, as NewPage does below.
    std::unique_ptr<TF1Pri> pri;
    pri = std::make_unique<TF1Pri>(
        run.Book(),
        [&] {
            pri->WritePageHeader(texts_.value(0) + QStringLiteral(" (") + p.kindText + u')', QStringLiteral("FKV74"));
            pri->StyleInfoRows(1, pri->ColCount, pri->Book->Row(), 1);
            pri->WriteCell(1, texts_.value(1), kTurnoverListingTextLeft);
            pri->WriteCell(3, TPrfStdDates::DatumToStr(p.from) + QStringLiteral(" - ") + TPrfStdDates::DatumToStr(p.to),
                           kTurnoverListingTextLeft);
            pri->NewLine();
            pri->StyleColumnHeader(1, pri->ColCount, pri->Book->Row(), 1);
            pri->WriteRow(1, texts_.value(2), QStringLiteral("cccccc"));
            pri->NewLine();
        },
        texts_.value(3), run.Options().pageFeed);
    pri->NewPage(false);
    // Taken after the first header is written, so the SUM formulas begin at the first partner row.
    const int firstDataRow = pri->Book->Row();

    TTopFile& byDebit = *man.Biztet();
    man.ForceNew = true;
    TTopFile& byCredit = *man.Biztet();
    TTopFile& partners = *man.Ugyfel();
    const QByteArray code = ToCp1250(p.partner).left(6).leftJustified(6, ' ');
    int key = 0;
    // A partner belongs to the group if either gy1 or gy2 names the head. The typed code is quoted
    // first, as it becomes part of the filter expression.
    if (p.groupHead) {
        QString quoted;
        QuoteFilterValue(p.partner, quoted);
        partners.SetWhere(QStringLiteral("(gy1=%1) or (gy2=%1)").arg(quoted));
    }
    uint8_t keyBuffer[engine::kMaxKeyLength] = {};
    // For a single partner the walk starts at its padded code; otherwise the key stays all zero
    // bytes and the walk starts at the lowest code.
    if (!p.partner.isEmpty() && !p.groupHead)
        std::memcpy(keyBuffer, code.constData(), 6);
    schema::UGYFEL_Record partner{};
    partners.DataLen = sizeof partner;
    // Only the filtered operations go with the condition set above; without a group head the plain
    // key order is read.
    const uint16_t first = p.groupHead ? filtered_op::kGetFirst : op::kGetGreaterOrEqual;
    const uint16_t next = p.groupHead ? op::kGetNextExtended : op::kGetNext;
    for (bool more = partners.btrv(first, &partner, uint8_t(key), keyBuffer); more;
         more = partners.btrv(next, &partner, uint8_t(key), keyBuffer)) {
        // A Btrieve read returns the length through the same field, so it is set back at the top,
        // where each continue below still passes it before the next read.
        partners.DataLen = sizeof partner;
        if (run.Stopped())
            return;
        // Codes beginning with byte 254 or higher end the list of partners.
        if (uint8_t(partner.kod[0]) >= kLastPartnerByte)
            break;
        // The first read takes the code or the next higher one, so this ends the walk at once for
        // an unknown partner and after one row for a known one.
        if (!p.partner.isEmpty() && !p.groupHead && std::memcmp(partner.kod, code.constData(), 6) != 0)
            break;
        if (!partner.ervenyes)
            continue;
        const schema::UGYFEL_Record kept = partner;
        run.Progress([&kept] { return TurnoverListingText(kept.kod, 6); });
        // Details are collected before the zero checks, so a partner left off the sheet can still
        // have rows on the details page. Under a group head null is passed and none are kept.
        const TTurnover sums = PartnerTurnover(byDebit, byCredit, QByteArray(kept.kod, 6), p.accounts, p.from, p.to,
                                               p.groupHead ? nullptr : &details_);
        if (!TurnoverListed(sums, p.zeroTurnover, p.zeroBalance))
            continue;
        pri->WriteCell(1, TurnoverListingText(kept.kod, 6), kTurnoverListingTextLeft);
        pri->WriteCell(2, TurnoverListingText(kept.nev, 40), kTurnoverListingTextLeft);
        pri->WriteFloat(3, 2, sums.opening, kTurnoverListingAmount);
        pri->WriteFloat(4, 2, sums.debit, kTurnoverListingAmount);
        pri->WriteFloat(5, 2, sums.credit, kTurnoverListingAmount);
        pri->WriteFloat(6, 2, sums.Closing(), kTurnoverListingAmount);
        pri->NewLine();
    }
    // The sums run down to the blank row under the last partner. With no partner listed, first and
    // last row are the same, say 5 to 5, and the formula still has a valid range.
    const int empty = pri->Book->Row();
    pri->NewLine();
    for (int col = 3; col <= 6; ++col)
        pri->WriteCell(col, QStringLiteral("=SUM(%1:%2)").arg(CellName(firstDataRow, col), CellName(empty, col)),
                       kTurnoverListingAmountFormula);
    pri->NewLine();
    SortByVoucherText(details_);
}

} // namespace receivables
