// Supplier orders as print images over the print mask SYSTEM "wrendmaszk":
// the supplier, dates, delivery address and the lines with their values
// (SYSTEM "rendert1" "netto" or "brutto"); the printed remark is the text
// inside double quotes of the order's note. Printing a new order (stat 1)
// makes it printed (stat 2).
#pragma once

#include "app/orders/supplier/rules/Renv02File.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class TBiz;
class TCtkiegx;
class TTopMan;

namespace supplierorders {

// The note text inside double quotes, every quoted part one line, joined
// by carriage returns and trimmed.
QString PrintedRemark(const QStringList& noteLines);

// The image of the order; null when the order or its supplier is missing.
// A line that cannot be read is left out.
std::unique_ptr<TBiz> OrderImage(TTopMan& man, const QByteArray& order, const TRenv02Texts& texts);
// After the image went to the print form: a new order becomes printed.
void MarkPrinted(TTopMan& man, const QByteArray& order);

// The user-defined variables of the mask for an order: a partner field
// (SYSTEM "ugyffield") of its supplier; an article field (SYSTEM
// "cikkfield") of the article of printed line n, or for line 0 the sum over
// the lines, formulas evaluated with the line's quantity; "@01" and "@02"
// the supplier's own code and name of the article (VEVOKX), else those of
// the partner it is linked to, else the article's code and name.
class TOrderVariables {
public:
    explicit TOrderVariables(TTopMan& man);
    ~TOrderVariables();

    QString Text(const QByteArray& order, const QString& code, int line);

private:
    QString ArticleFieldText(const QByteArray& article, const QByteArray& code, double quantity);
    double ArticleFieldNumber(const QByteArray& article, const QByteArray& code, double quantity);
    QString OwnArticleText(const QByteArray& supplier, const QByteArray& article, bool wantCode);

    TTopMan& man_;
    std::unique_ptr<TCtkiegx> articleFields_;
    std::unique_ptr<TCtkiegx> partnerFields_;
};

} // namespace supplierorders
