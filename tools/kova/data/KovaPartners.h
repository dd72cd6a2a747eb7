// The company's partner file of the year as KOVA reads it: the view
// UGYFEL<yy> (kod, nev, irsz, cim the city, cim1 the street), named by the
// data module's PartnerTableSuffix.
#pragma once

#include "tools/kova/data/TKovaQuery.h"

#include <QString>
#include <QStringList>

#include <mutex>

namespace kova::data {

class TKovaDM;

// The names of one alphabet tab: a condition with `?` for its letters, and
// the letters to bind in that order.
struct TLetterRange {
    QString Condition;
    QStringList Letters;
};

// The tab's letters (0 "A" … 25 "Z") compared with a folded name (upper
// case, accents off): tab n from its letter up to before the next one, tab
// 25 from "Z" up without end. `foldedName` is the compared expression,
// "fold_key(nev)" or a folded column: tab 0 gives "fold_key(nev) >= ? and
// fold_key(nev) < ?" with "A", "B".
TLetterRange LetterRangeCondition(int tab, const QString& foldedName);

struct TPartnerAddress {
    QString Name;
    QString Address;  // "irsz cim, cim1"
};

// The cities of the partner file, read once while the caches live.
class TKovaPartnerCities {
public:
    explicit TKovaPartnerCities(std::mutex& cacheLock) : lock_(cacheLock) {}
    // Each city once however it was written ("Érd", "ÉRD": "Érd"), in the
    // Hungarian order; read when the list is empty.
    QStringList Cities(TKovaDM& dm);

private:
    std::mutex& lock_;
    QStringList cities_;
};

class TKovaPartners {
public:
    TKovaPartners(TKovaDM& dm, TKovaPartnerCities& cities) : dm_(dm), cities_(cities) {}

    // Raises "Nem található a(z) %s kódú ügyfél rekord." for a code the file
    // does not hold.
    QString GetPartnerName(const QString& code);
    // Both empty for an empty code or one the file does not hold.
    TPartnerAddress GetPartnerAddress(const QString& code);
    // kod, nev, irsz, cim, cim1 of the partners of one alphabet tab (-1
    // all), by name.
    KovaQueryPtr OpenPartners(int tab);
    QStringList PartnerCities() { return cities_.Cities(dm_); }

private:
    TKovaDM& dm_;
    TKovaPartnerCities& cities_;
};

}  // namespace kova::data
