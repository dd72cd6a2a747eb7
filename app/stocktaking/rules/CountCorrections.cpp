/*
 * Writes counts edited in the evaluation workbook back to the stored count sheets.
 * WriteCorrections holds one transaction around all rows and sends each row one of two ways: a row
 * with a number goes to CorrectChain, a row without one is checked and saved through SaveNewCount.
 * CorrectChain reads the chain by key 5, lets SpreadChainTotal divide the new total, and updates
 * by number the sheets whose count changed. An empty text means success throughout, and the first
 * message ends the run before Commit.
 */
#include "app/stocktaking/rules/CountCorrections.h"

#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>
#include <numeric>
#include <algorithm>

namespace stocktaking {

namespace {

constexpr std::uint8_t kNumberKey = 1;
constexpr std::uint8_t kChainKey = 5;

// Key 5: status, stock-taking, article, warehouse, box, number.
struct TChainKey {
    std::uint8_t stat;
    std::uint8_t ho;
    char cikk[8];
    char raktar[6];
    // The fields before the box take 1 + 1 + 8 + 6 = 16 bytes, so it is aligned without padding
    // and the 28-byte struct can be copied into a key buffer as it stands.
    std::int32_t lokazon;
    char lbszam[8];
};

// Compares every part of key 5 except the number, so reading on by GetNext ends at the first sheet
// of another chain.
bool SameChain(const TCount& a, const TCount& b)
{
    return a.stat == b.stat && a.ho == b.ho && std::memcmp(a.cikk, b.cikk, sizeof a.cikk) == 0
           && std::memcmp(a.raktar, b.raktar, sizeof a.raktar) == 0 && a.lokazon == b.lokazon;
}

void Fill(char* field, const QByteArray& text, std::size_t size)
{
    std::memset(field, ' ', size);
    std::memcpy(field, text.constData(), std::min<std::size_t>(size, std::size_t(text.size())));
}

// Reading starts at the row's own number and goes upwards, so that number has to be the chain's
// first for row.Counted to be the total of the whole chain.
QString CorrectChain(TTopFile& counts, const TCorrectionRow& row, int stockTaking)
{
    TCount probe{};
    probe.stat = kCountRecorded;
    probe.ho = static_cast<std::uint8_t>(stockTaking);
    Fill(probe.cikk, row.Article, sizeof probe.cikk);
    Fill(probe.raktar, row.Warehouse, sizeof probe.raktar);
    probe.lokazon = row.Box;
    Fill(probe.lbszam, row.Number, sizeof probe.lbszam);
    TChainKey key{probe.stat, probe.ho, {}, {}, probe.lokazon, {}};
    std::memcpy(key.cikk, probe.cikk, sizeof key.cikk);
    std::memcpy(key.raktar, probe.raktar, sizeof key.raktar);
    std::memcpy(key.lbszam, probe.lbszam, sizeof key.lbszam);
    std::uint8_t keyBuffer[255] = {};
    std::memcpy(keyBuffer, &key, sizeof key);

    std::vector<TCount> chain;
    TCount count{};
    if (!counts.btrv(engine::op::kGetEqual, &count, kChainKey, keyBuffer))
        return Tr(QStringLiteral("rsInventoryUnable=Nincs mód leltározásra")) + QStringLiteral(" (")
               + QString::fromLatin1(row.Number).trimmed() + QLatin1Char(')');
    do
        chain.push_back(count);
    while (counts.btrv(engine::op::kGetNext, &count, kChainKey, keyBuffer) && SameChain(count, chain.front()));

    std::vector<double> quantities;
    for (const TCount& link : chain)
        quantities.push_back(link.menny);
    quantities = SpreadChainTotal(quantities, row.Counted);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // Compared as float, the precision the record stores; otherwise a rounding difference in
        // the double would rewrite an unchanged sheet.
        if (chain[i].menny == static_cast<float>(quantities[i]))
            continue;
        chain[i].menny = static_cast<float>(quantities[i]);
        char numberKey[255] = {};
        std::memcpy(numberKey, chain[i].lbszam, sizeof chain[i].lbszam);
        // An update acts on the record the file is positioned on, so the sheet is read again by
        // number first. That read only sets the position; the image written comes from the chain.
        TCount stored{};
        if (!counts.btrv(engine::op::kGetEqual, &stored, kNumberKey, numberKey)
            || !counts.btrv(engine::op::kUpdate, &chain[i], kNumberKey, numberKey))
            return counts.StatusText();
    }
    return {};
}

} // namespace

// For counts 5, 3, 4 and total 6 the excess is -6: the last gives 4, the middle 2, and the result
// is 5, 1, 0. With total -1 the first ends at -1.
std::vector<double> SpreadChainTotal(std::vector<double> chain, double total)
{
    if (chain.empty())
        return chain;
    double excess = total - std::accumulate(chain.begin(), chain.end(), 0.0);
    if (excess >= 0) {
        chain.front() += excess;
        return chain;
    }
    for (std::size_t i = chain.size() - 1; i > 0 && excess < 0; --i) {
        const double taken = std::min(chain[i], -excess);
        // A link at or below zero has nothing to give; taking from it would raise it instead.
        if (taken <= 0)
            continue;
        chain[i] -= taken;
        excess += taken;
    }
    chain.front() += excess;
    return chain;
}

TCorrectionRun WriteCorrections(TTopFile& counts, const std::vector<TCorrectionRow>& rows, const TCount& sheet,
                                char prefix)
{
    TCorrectionRun run;
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        run.Failure = counts.StatusText();
        return run;
    }
    std::vector<QByteArray> numbers;
    for (const TCorrectionRow& row : rows) {
        if (!row.Number.trimmed().isEmpty()) {
            run.Failure = CorrectChain(counts, row, sheet.ho);
            numbers.emplace_back();
        } else {
            const bool complete = !row.Article.trimmed().isEmpty() && row.Counted != 0
                                  && (row.LocationSheet ? row.Box != 0 : row.Box == 0);
            if (!complete) {
                run.Failure = Tr(QStringLiteral("rsNoEnoughData=Nincs minden adat kitöltve!"))
                              + QStringLiteral(" (%1/%2)").arg(row.Sheet).arg(row.Row);
                break;
            }
            TCount count = sheet;
            Fill(count.cikk, row.Article, sizeof count.cikk);
            Fill(count.raktar, row.Warehouse, sizeof count.raktar);
            count.menny = static_cast<float>(row.Counted);
            count.lokazon = row.Box;
            run.Failure = SaveNewCount(counts, count, prefix, false);
            // SaveNewCount has put the new number into count. Both branches add one entry, which
            // keeps Numbers parallel to the rows.
            numbers.emplace_back(count.lbszam, sizeof count.lbszam);
        }
        if (!run.Failure.isEmpty())
            break;
    }
    if (run.Failure.isEmpty() && !transaction.Commit())
        run.Failure = counts.StatusText();
    if (run.Failure.isEmpty())
        run.Numbers = numbers;
    return run;
}

} // namespace stocktaking
