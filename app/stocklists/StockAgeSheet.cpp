/*
 * Ages the stock of the selected articles and writes a row per article with a column per age
 * interval. The cost engine first fills the caller's layer data set article by article, then
 * SumStockAges turns the layers into interval sums, and only then is the sheet written. Names are
 * collected during the first pass for use in the last. A stop seen after either of the first two
 * steps ends the run with no sheet written.
 */
#include "app/stocklists/StockAgeSheet.h"

#include "app/costs/TKltg.h"
#include "app/stocklists/rules/StockAgeList.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"

#include <QDateTime>

#include <map>

namespace stocklists {
namespace {

constexpr int kStockAgeSheetTextLeft = 6;
constexpr int kNumberWithDecimals = 12;

// The moment of the run as a date value (days since 1899-12-30 with the
// time of day as the fraction).
double NowValue()
{
    // Date and time come from one clock reading, so midnight cannot fall between them. Noon on
    // 1900-01-01 gives 2 + 0.5 = 2.5.
    const QDateTime now = QDateTime::currentDateTime();
    return double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

void TStockAgeSheet::Execute(listings::TListingRun& run)
{
    TTopMan& man = run.Man();
    // params_.layers must point to a data set that lives through the run.
    TStockAgeDataSet& layers = *params_.layers;
    costs::TKltg engine;
    engine.SetTopMan(&man);
    engine.AgeingData = &layers;
    // Taken once, so all articles are aged to the same moment however long the run lasts.
    engine.AgeingNow = NowValue();
    std::map<QString, QString> names;
    ForEachArticleToAge(man, params_.group, [&run] { return run.Stopped(); },
                        [&](const schema::CTORZS_Record& article) {
                            const QString code =
                                TPrfStdFields::FromDbText(QByteArrayView(article.ckod, sizeof article.ckod)).trimmed();
                            run.Progress([&code] { return code; });
                            // Keyed by the trimmed code; article.Code must have the same form for
                            // the name to be found when the rows are written.
                            names[code] =
                                TPrfStdFields::FromDbText(QByteArrayView(article.cnev, sizeof article.cnev)).trimmed();
                            engine.BuildStockAgeing(article);
                        });
    if (run.Stopped())
        return;
    const std::vector<TAgedArticle> aged = SumStockAges(layers, params_.starts, [&run] { return run.Stopped(); });
    if (run.Stopped())
        return;
    const QStringList heads = AgeColumnHeads(params_.starts);
    // Two columns for code and name plus one per interval, so three intervals give five widths of
    // 15.
    TF1Pri pri(
        run.Book(), {}, QStringList(heads.size() + 2, QStringLiteral("15")).join(u','), params_.pageFeed);
    // Set after construction because it captures pri itself, and before the NewPage that needs it.
    pri.OnNewPage = [&pri, &heads, this] {
        pri.WritePageHeader(params_.title, QStringLiteral("TAgeThread"));
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteRow(1, (QStringList{Tr(QStringLiteral("rsCikk=Cikk")), Tr(QStringLiteral("rsNev=Név"))} + heads)
                            .join(u'|'),
                     QString(heads.size() + 2, u'c'));
        pri.NewLine();
    };
    pri.NewPage(false);
    for (const TAgedArticle& article : aged) {
        pri.WriteCell(1, article.Code, kStockAgeSheetTextLeft);
        pri.WriteCell(2, names[article.Code], kStockAgeSheetTextLeft);
        // Interval 0 goes to column 3, after code and name.
        for (size_t i = 0; i < article.Sums.size(); ++i)
            pri.WriteFloat(int(i) + 3, params_.quantityDecimals, article.Sums[i], kNumberWithDecimals);
        pri.NewLine();
    }
}

} // namespace stocklists
