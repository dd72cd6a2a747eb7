/*
 * Spreads stock layers over age columns given by a list of starting days, and walks the articles
 * to be aged. The starts are parsed from text and checked for order before they are used. The
 * column heads and the column lookup both ask YoungerColumn whether an extra first column exists,
 * which keeps the sums under the right heads.
 */
#include "app/stocklists/rules/StockAgeList.h"

#include "app/costs/StockAgeing.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace stocklists {
namespace {

namespace op = engine::op;

// Starts 30 and 60 need an extra column for days 0 to 29; starts 0 and 30 do not.
bool YoungerColumn(const std::vector<int>& starts)
{
    return !starts.empty() && starts.front() > 0;
}

} // namespace

// Throws on an empty list or a start below the one before it; equal neighbours pass. AgeColumn's
// binary search depends on this order.
std::vector<int> CheckedAgeStarts(const std::vector<int>& starts)
{
    if (starts.empty())
        throw EBorvikaException(Tr(QStringLiteral("rsHianyzoIntervallum=Hiányzó intervallum értékek")));
    for (size_t i = 1; i < starts.size(); ++i)
        if (starts[i] < starts[i - 1])
            throw EBorvikaException(Tr(QStringLiteral("rsErvenytelenIntervallum=Érvénytelen intervallum: %1, %2"))
                                        .arg(starts[i - 1])
                                        .arg(starts[i]));
    return starts;
}

// Parts that are not whole numbers are dropped silently, so "30;x;60" gives 30 and 60. The order
// stays as typed.
std::vector<int> ParseAgeStarts(const QString& text)
{
    std::vector<int> starts;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (ok)
            starts.push_back(value);
    }
    return starts;
}

QString AgeStartsText(const std::vector<int>& starts)
{
    QStringList parts;
    for (const int start : starts)
        parts << QString::number(start);
    return parts.join(u';');
}

// Each interval ends a day before the next start and the last is open: 30 and 60 give "0-29",
// "30-59" and "60-".
QStringList AgeColumnHeads(const std::vector<int>& starts)
{
    QStringList heads;
    if (YoungerColumn(starts))
        heads << QStringLiteral("0-%1").arg(starts.front() - 1);
    for (size_t i = 0; i < starts.size(); ++i)
        heads << (i + 1 < starts.size() ? QStringLiteral("%1-%2").arg(starts[i]).arg(starts[i + 1] - 1)
                                        : QStringLiteral("%1-").arg(starts[i]));
    return heads;
}

int AgeColumn(const std::vector<int>& starts, int days)
{
    // The last interval whose start is not above the age.
    const int within = int(std::upper_bound(starts.begin(), starts.end(), days) - starts.begin()) - 1;
    // within is -1 for an age below the first start. With starts 30 and 60, day 10 gives column 0
    // and day 45 column 1; without the extra column a negative age is held in column 0.
    return YoungerColumn(starts) ? within + 1 : std::max(within, 0);
}

// starts must not be empty, or there would be no column to add to. A stop returns the sums
// gathered so far, so the last article may be incomplete.
std::vector<TAgedArticle> SumStockAges(TStockAgeDataSet& layers, const std::vector<int>& starts,
                                       const std::function<bool()>& stopped)
{
    const size_t columns = size_t(AgeColumnHeads(starts).size());
    // Only the last article is compared in the loop, so layers of one article must be adjacent; in
    // another order it would appear several times.
    layers.SetIndexName(QStringLiteral("IdxCikk"));
    std::vector<TAgedArticle> articles;
    for (int n = 0; n < layers.RecordCount() && !(stopped && stopped()); ++n) {
        const TStockAgeRow layer = layers.Row(n);
        if (articles.empty() || articles.back().Code != layer.Cikk.trimmed())
            articles.push_back({layer.Cikk.trimmed(), std::vector<double>(columns, 0.0)});
        articles.back().Sums[size_t(AgeColumn(starts, layer.Napok))] += layer.Menny;
    }
    return articles;
}

// visit runs in the middle of a walk, so it must not move the position of man's article file. The
// record it receives is overwritten by the next read.
void ForEachArticleToAge(TTopMan& man, const QString& group, const std::function<bool()>& stopped,
                         const std::function<void(const schema::CTORZS_Record&)>& visit)
{
    TTopFile& articles = *man.Ctorzs();
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    const auto isStopped = [&stopped] { return stopped && stopped(); };
    if (group.trimmed().isEmpty()) {
        for (bool found = articles.btrv(op::kGetFirst, &article, 1, key); found && !isStopped();
             found = articles.btrv(op::kGetNext, &article, 1, key))
            if (article.kjel != 0)
                visit(article);
        return;
    }
    const QByteArray code = TPrfStdFields::ToDbText(group.trimmed()).leftJustified(8, ' ', true);
    std::set<QByteArray> aged;
    // Each of the three keys is walked from its own start. btrv returns the found row's key in the
    // buffer, which is why the loop compares key with the code and why it is refilled for each
    // pass.
    for (uint8_t groupKey = 3; groupKey <= 5; ++groupKey) {
        std::memset(key, 0, sizeof key);
        std::memcpy(key, code.constData(), 8);
        for (bool found = articles.btrv(op::kGetGreaterOrEqual, &article, groupKey, key);
             found && !isStopped() && std::memcmp(key, code.constData(), 8) == 0;
             found = articles.btrv(op::kGetNext, &article, groupKey, key)) {
            // An article naming the group in two of its fields is aged once.
            if (article.kjel != 0 && aged.insert(QByteArray(article.ckod, sizeof article.ckod)).second)
                visit(article);
        }
    }
}

} // namespace stocklists
