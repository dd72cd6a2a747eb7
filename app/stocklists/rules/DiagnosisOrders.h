// The customer orders the stock diagnosis reads: the business years of
// their voucher files, the open orders in tours of the order-list kind it
// offers to choose from, and the items of the one chosen.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TTopMan;

namespace schema {
struct BIZTET_Record;
}

namespace stocklists {

// The tour kind whose orders the list offers.
constexpr int kOrderListTourKind = 3;

// The body over the voucher files (BIZFEJ, BIZTET) of each business year
// from fromYear (four digits) to the current one, which is man's and always
// read; a year without them is passed over.
void ForEachOrderYear(TTopMan& man, int fromYear, const std::function<void(TTopMan& year)>& body);

// Valid orders (not requisitions) of a live tour of that kind, fulfilled
// today or later, year by year in key order: the short voucher id and
// " [partner]".
QStringList TourOrderTexts(TTopMan& man, int fromYear, const QDate& today);

// The item rows of the order an entry of the list names (the text before
// "["); none when it names no stored voucher.
std::vector<schema::BIZTET_Record> OrderItems(TTopMan& man, int fromYear, const QString& entry);

struct TOrderPreviewItem {
    QString Code, Name;  // the name empty when the article is missing
    double Quantity = 0;
};
std::vector<TOrderPreviewItem> OrderPreview(TTopMan& man, int fromYear, const QString& entry);

} // namespace stocklists
