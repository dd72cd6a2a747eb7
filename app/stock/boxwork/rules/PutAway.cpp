/*
 * Reads the stock of a source warehouse as editable lines and turns the finished lines into saved
 * vouchers. LoadPutAwayLines delivers lines without target or box; the caller fills these in, with
 * PutAwayPart supplying extra lines when an article is split. PostPutAway passes the result
 * through PutAwayVouchers, which groups it by target, and on to SaveBoxVouchers. Codes are
 * fixed-width and blank-padded, so they are padded before being compared or used as keys.
 */
#include "app/stock/boxwork/rules/PutAway.h"

#include "app/stock/LocationSupport.h"
#include "app/stock/TLocation.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace stock {

namespace op = engine::op;

std::vector<TWarehouseEntry> PutAwaySources(TLocation& location)
{
    std::vector<TWarehouseEntry> sources;
    TTopFile* partners = location.Man().Ugyfel();
    uint8_t key[255] = {};
    schema::UGYFEL_Record partner{};
    for (bool more = partners->btrv(op::kGetFirst, &partner, 0, key); more;
         more = partners->btrv(op::kGetNext, &partner, 0, key)) {
        const QByteArray code(partner.kod, 6);
        // A kapcs of 0x12 has the bit and passes this first test, 0x02 does not and is skipped.
        if ((partner.kapcs & 0x10) == 0 || !QByteArray(partner.raktar, 6).trimmed().isEmpty()
            || location.IsLocationWarehouseCode(code))
            continue;
        sources.push_back({Trimmed(partner.nev, 40), code});
    }
    return sources;
}

QString PutAwaySourceName(TLocation& location, const QByteArray& warehouse)
{
    schema::UGYFEL_Record partner{};
    // The lookup comes first, so a missing partner is reported before the location check is made.
    location.FindPartner(Padded(warehouse, 6), partner);
    if (location.IsLocationWarehouseCode(Padded(warehouse, 6)))
        throw EBorvikaException(Tr(QStringLiteral("rsInvalidLokaciosRaktar=Érvénytelen lokációs raktár")));
    return Trimmed(partner.nev, 40);
}

std::vector<TPutAwayLine> LoadPutAwayLines(TLocation& location, const QByteArray& warehouse)
{
    const QByteArray code = Padded(warehouse, 6);
    std::vector<TPutAwayLine> lines;
    // The key is the warehouse code followed by zero bytes, so the first read lands on the
    // warehouse's first record. The loop ends at the first record of another warehouse.
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    schema::AKESZL_Record stock{};
    TTopFile* file = location.Man().Akeszl();
    for (bool more = file->btrv(op::kGetGreaterOrEqual, &stock, 0, key);
         more && std::memcmp(stock.raktar, code.constData(), 6) == 0;
         more = file->btrv(op::kGetNext, &stock, 0, key)) {
        if (stock.kod != 0 || stock.menny <= 0)
            continue;
        const QByteArray article(stock.cikk, 8);
        schema::CTORZS_Record record{};
        location.FindArticle(article, record);
        TPutAwayLine line;
        line.article = article;
        line.name = Trimmed(record.cnev, 40);
        line.quantity = stock.menny;
        // Six blanks mean no target yet; PutAwayVouchers leaves such a line out.
        line.target = QByteArray(6, ' ');
        lines.push_back(std::move(line));
    }
    return lines;
}

// The quantity stays 0, so a new part does not change the article's total until the caller gives
// it an amount.
TPutAwayLine PutAwayPart(const TPutAwayLine& line)
{
    TPutAwayLine part;
    part.article = line.article;
    part.name = line.name;
    part.target = QByteArray(6, ' ');
    return part;
}

// The index must be a valid position in lines, as it is used unchecked for the comparison.
std::vector<int> PutAwayGroupCandidates(const std::vector<TPutAwayLine>& lines, int index)
{
    std::vector<int> candidates{index};
    for (int i = 0; i < int(lines.size()); ++i)
        if (i != index && lines[size_t(i)].article == lines[size_t(index)].article)
            candidates.push_back(i);
    return candidates;
}

std::vector<TBoxVoucher> PutAwayVouchers(const std::vector<TPutAwayLine>& lines, const QByteArray& source,
                                         uint16_t movement, const QByteArray& prefix)
{
    // The map puts the vouchers in order of target code, while the lines of one target keep their
    // given order.
    std::map<QByteArray, std::vector<TBoxVoucherLine>> byTarget;
    for (const TPutAwayLine& line : lines) {
        if (line.target.trimmed().isEmpty())
            continue;
        // Raised while grouping, before a voucher exists, so one incomplete line holds back the
        // whole posting.
        if (line.box == 0)
            throw EBorvikaException(FillText(QStringLiteral("rsMissingHely=Nincs megadva a hely: %s"),
                                             {QString::fromLatin1(line.article).trimmed()}));
        byTarget[Padded(line.target, 6)].push_back({Padded(line.article, 8), line.quantity, line.box, {}});
    }
    std::vector<TBoxVoucher> vouchers;
    for (const auto& [target, targetLines] : byTarget) {
        TBoxVoucher pattern;
        pattern.type = 12;
        pattern.movement = movement;
        // The target stands as partner and the source as warehouse, since the stock leaves the
        // source.
        pattern.partner = target;
        pattern.warehouse = Padded(source, 6);
        pattern.prefix = prefix;
        // Splits by the line limit: 300 lines for one target need two vouchers.
        AppendInVouchers(vouchers, pattern, targetLines);
    }
    return vouchers;
}

QStringList PostPutAway(TLocation& location, const QByteArray& source, const std::vector<TPutAwayLine>& lines)
{
    if (Kesz().mkodki == 0)
        throw EBorvikaException(Tr(
            QStringLiteral("rsMissingMKodKi=Nincs megadva a kitárolás mozgáskódja (Lásd: keszlet.ini: MKodKi)")));
    std::vector<TBoxVoucher> vouchers = PutAwayVouchers(lines, source, Kesz().mkodki, Kesz().prestr12.trimmed());
    // With no target chosen on any line there is nothing to save, and the result is an empty list
    // rather than an error.
    if (vouchers.empty())
        return {};
    return SaveBoxVouchers(location.Man(), vouchers);
}

} // namespace stock
