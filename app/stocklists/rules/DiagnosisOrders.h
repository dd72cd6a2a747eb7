// The customer orders the stock diagnosis offers to choose from: the open
// orders of the current business year in tours of the order-list kind, and
// the items of the one chosen.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class TTopMan;

namespace schema {
struct BIZTET_Record;
}

namespace stocklists {

// The tour kind whose orders the list offers.
constexpr int kOrderListTourKind = 3;

// Valid orders (not requisitions) of a live tour of that kind, fulfilled
// today or later, in key order: the short voucher id and " [partner]".
QStringList TourOrderTexts(TTopMan& man, const QDate& today);

// The item rows of the order an entry of the list names (the text before
// "["); none when it names no stored voucher.
std::vector<schema::BIZTET_Record> OrderItems(TTopMan& man, const QString& entry);

struct TOrderPreviewItem {
    QString Code, Name;  // the name empty when the article is missing
    double Quantity = 0;
};
std::vector<TOrderPreviewItem> OrderPreview(TTopMan& man, const QString& entry);

} // namespace stocklists
