// The stock ageing list's rules: the day intervals (their starts as the
// grid and the registry hold them), the articles to age and the sums of the
// aged layers per article and interval. Interval i holds the ages from its
// start to the next start - 1, the last one is open. With a first start
// above 0 the layers younger than it get a column of their own before the
// intervals.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TStockAgeDataSet;
class TTopMan;

namespace schema {
struct CTORZS_Record;
}

namespace stocklists {

// The starts in grid order, checked: none raises EBorvikaException
// "Hiányzó intervallum értékek", one below the one before it "Érvénytelen
// intervallum: <before>, <it>".
std::vector<int> CheckedAgeStarts(const std::vector<int>& starts);
// "0;31;61" and back; parts that are no number are left out.
std::vector<int> ParseAgeStarts(const QString& text);
QString AgeStartsText(const std::vector<int>& starts);

// "0-30", "31-60", "61-" for 0, 31, 61; with a first start above 0 a
// first head "0-<start - 1>".
QStringList AgeColumnHeads(const std::vector<int>& starts);
// The column of AgeColumnHeads that holds an age.
int AgeColumn(const std::vector<int>& starts, int days);

struct TAgedArticle {
    QString Code;
    std::vector<double> Sums;  // by AgeColumnHeads
};
// The set's layers summed per article, in article order.
std::vector<TAgedArticle> SumStockAges(TStockAgeDataSet& layers, const std::vector<int>& starts,
                                       const std::function<bool()>& stopped);

// The stock articles (kjel set) to age: with a group code those naming it
// in one of their three groups, each once however many name it; without
// one every article, in name order.
void ForEachArticleToAge(TTopMan& man, const QString& group, const std::function<bool()>& stopped,
                         const std::function<void(const schema::CTORZS_Record&)>& visit);

} // namespace stocklists
