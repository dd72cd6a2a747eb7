/*
 * Adds up voucher row amounts for a partner and an article after widening each of the two codes to
 * a list. PartnersOf and ArticlesOf turn one code into the codes that share its group field, both
 * through MembersOf, and RowsOf then runs once for each pair of the two lists. Which field groups
 * them and which accounts count as revenue is read from ERT during the call. ReadLinkedPartner
 * stands apart from the sum: it follows one of the same partner fields a single step.
 */
#include "app/vouchers/PartnerLinks.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"

#include "base/settings/Tert.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"

#include <QList>

#include <cstring>

namespace vouchers {
namespace {

namespace op = engine::op;

constexpr int kPartnerLinksArticleKey = 7;  // BIZTET: ckod, tdatum

// The codes whose record holds group in the field that key keyNum begins
// with (the key's second segment is the code itself).
template <typename Record, size_t GroupWidth, size_t CodeWidth>
QList<QByteArray> MembersOf(TTopFile& file, int keyNum, const char (&group)[GroupWidth],
                            char (Record::*groupField)[GroupWidth], char (Record::*codeField)[CodeWidth])
{
    // The zero bytes behind the group make the code segment the lowest possible, so the first read
    // lands on the group's first member; the walk ends at the first record of another group.
    QList<QByteArray> codes;
    uint8_t key[255] = {};
    std::memcpy(key, group, GroupWidth);
    Record record{};
    for (bool found = file.btrv(op::kGetGreaterOrEqual, &record, uint8_t(keyNum), key);
         found && std::memcmp(record.*groupField, group, GroupWidth) == 0;
         found = file.btrv(op::kGetNext, &record, uint8_t(keyNum), key))
        codes << QByteArray(record.*codeField, CodeWidth);
    return codes;
}

// The partner alone, or every member of its collector.
QList<QByteArray> PartnersOf(TTopFile& ugyfel, const QByteArray& code)
{
    // Only the settings 1 and 2 widen. With another setting, an unknown partner or a blank
    // collector field the code stands for itself.
    const uint8_t link = Ert().netbevugyf;
    schema::UGYFEL_Record partner{};
    if ((link == 1 || link == 2) && ops::ReadEqual(&ugyfel, 0, code.constData(), 6, partner)) {
        const char(&group)[6] = link == 1 ? partner.gy1 : partner.gy2;
        if (!IsBlank(group, 6))
            return MembersOf(ugyfel, link == 1 ? 4 : 5, group, link == 1 ? &schema::UGYFEL_Record::gy1
                                                                          : &schema::UGYFEL_Record::gy2,
                             &schema::UGYFEL_Record::kod);
    }
    return {code};
}

// The article alone, or every article of its group.
QList<QByteArray> ArticlesOf(TTopFile& ctorzs, const QByteArray& code)
{
    const uint8_t group = Ert().netbevcikk;
    schema::CTORZS_Record article{};
    if (group >= 1 && group <= 3 && ops::ReadEqual(&ctorzs, 0, code.constData(), 8, article)) {
        char (schema::CTORZS_Record::*field)[8] = group == 1   ? &schema::CTORZS_Record::csop1
                                                  : group == 2 ? &schema::CTORZS_Record::csop2
                                                               : &schema::CTORZS_Record::csop3;
        // The keys 3, 4 and 5 begin with csop1, csop2 and csop3: setting 2 compares csop2 and
        // walks key 2 + 2 = 4.
        if (!IsBlank(article.*field, 8))
            return MembersOf(ctorzs, 2 + group, article.*field, field, &schema::CTORZS_Record::ckod);
    }
    return {code};
}

// A blank sum account must not match, or rows without an account would count; an empty prefix is
// ruled out because every account starts with it.
bool IsRevenueAccount(const char (&account)[8], const QByteArray& sumAccount, const QByteArray& prefix)
{
    if (!IsBlank(sumAccount.constData(), int(sumAccount.size())) && sumAccount == QByteArrayView(account, 8))
        return true;
    return !prefix.isEmpty() && QByteArrayView(account, 8).startsWith(prefix);
}

double RowsOf(TTopFile& biztet, const QByteArray& partner, const QByteArray& article)
{
    // The filter narrows the rows to the partner and to stat above 0, since the key walked below
    // knows only article and date. It holds until the function returns.
    const ops::TScopedWhere where(biztet, QStringLiteral("(ugyf=") + ops::QuotedFilterCode(partner)
                                              + QStringLiteral(") and (stat>0)"));
    const QByteArray sumAccount = ops::FixedCode(Ert().netbevsum, 8);
    const QByteArray prefix = Ert().netbevszla.trimmed();
    uint8_t key[255] = {};
    std::memcpy(key, article.constData(), 8);
    double sum = 0;
    TRow row{};
    for (bool found = biztet.btrv(filtered_op::kGetGreaterOrEqual, &row, kPartnerLinksArticleKey, key);
         found && std::memcmp(row.ckod, article.constData(), 8) == 0;
         found = biztet.btrv(op::kGetNextExtended, &row, kPartnerLinksArticleKey, key)) {
        // Two separate tests, not an either-or: a row of 100 with a revenue account on both sides
        // adds 200.
        if (IsRevenueAccount(row.fk2, sumAccount, prefix))
            sum += row.ertek;
        if (IsRevenueAccount(row.fk1, sumAccount, prefix))
            sum += row.ertek;
    }
    return sum;
}

} // namespace

bool ReadLinkedPartner(TTopFile& ugyfel, schema::UGYFEL_Record& partner, int mode)
{
    const char(&link)[6] = mode == 1 ? partner.gy1 : partner.gy2;
    if (IsBlank(link, 6))
        return false;
    // Read into a record of its own: link points into partner, and partner must stay as it was
    // when the read fails.
    schema::UGYFEL_Record linked{};
    if (!ops::ReadEqual(&ugyfel, 0, link, 6, linked))
        return false;
    partner = linked;
    return true;
}

double GetPartnerArticleNetRevenue(TTopFile& biztet, TTopFile& ctorzs, TTopFile& ugyfel, QByteArrayView partner,
                                   QByteArrayView article)
{
    // Both codes are brought to their field width first, because the key copies and comparisons
    // further down take 6 and 8 bytes. Three partners and four articles make twelve walks of
    // BIZTET.
    const QList<QByteArray> partners = PartnersOf(ugyfel, ops::FixedCode(partner, 6));
    const QList<QByteArray> articles = ArticlesOf(ctorzs, ops::FixedCode(article, 8));
    double sum = 0;
    for (const QByteArray& partnerCode : partners)
        for (const QByteArray& articleCode : articles)
            sum += RowsOf(biztet, partnerCode, articleCode);
    return sum;
}

} // namespace vouchers
