// "Értékesítési tábla": per customer and per customer-order row fulfilled
// in a period, what was asked for (D), what is still on order (O) and what
// reserving notes hold (R), as quantity and value, with the notes holding
// it; partner rows, group rows by the partners' group code and a grand
// total (the last two only when no partner is chosen).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

class TF1Book6;
class TTopMan;

namespace orders {

struct TSalesTableParams {
    QDate from, to;
    QByteArray article;  // an article or article-group code; empty: every article
    QString articleName;
    QByteArray partner;  // empty: every customer
    bool gross = false;  // values with VAT
    bool items = true;   // a row per order row
    bool paginate = false;
    int quantityDecimals = 0;
    bool byFirstGroup = false;  // ERT "ügyfcsop" 1: the partners by group 1, else by group 2
};

// Writes the table into the book's current sheet; step gets each counted
// partner's name.
void WriteSalesTable(TF1Book6& book, TTopMan& man, const TSalesTableParams& params,
                     const std::function<void(const QString& partnerName)>& step = {});

} // namespace orders
