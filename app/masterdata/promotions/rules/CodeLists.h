// The rows of the tick lists that choose partners and articles in bulk: all
// partners of a kind, the partner collectors, the paying centres, all
// articles and the article groups. A collector or group is listed once, and
// only when its code is itself a record of the master.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TTopFile;

namespace codelists {

struct TCodeRow {
    QByteArray Code;  // blank-padded to the master's code width
    QString Name;
    QString Address;  // postcode, city and street; partners only
};

// Every partner marked "Szállító-vevő", in code order.
QList<TCodeRow> TradingPartners(TTopFile& ugyfel);
// Every partner marked both "Fizető központ" and "Szállító-vevő".
QList<TCodeRow> PayingCentres(TTopFile& ugyfel);
// The distinct first and second collector codes that are partners, in code order.
QList<TCodeRow> PartnerCollectors(TTopFile& ugyfel);
// Every article in code order.
QList<TCodeRow> AllArticles(TTopFile& ctorzs);
// The distinct group codes 1 to 3 that are articles, in code order.
QList<TCodeRow> ArticleGroups(TTopFile& ctorzs);

} // namespace codelists
