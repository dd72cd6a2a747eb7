/*
 * Reads partner names, addresses and cities from the view of one year and builds the letter
 * conditions that split names into alphabet tabs. The view's name is written into the statement
 * text, since SQL does not let a table name be bound; codes and letters are bound. Lookups by code
 * open and close their own query, while OpenPartners hands its query over bound but not opened.
 */
#include "tools/kova/data/KovaPartners.h"

#include "tools/kova/data/KovaCollation.h"
#include "tools/kova/data/KovaTexts.h"
#include "tools/kova/data/TKovaDM.h"

#include <QRegularExpression>

namespace kova::data {

namespace {

// The suffix is formatted into the statements: two digits only.
QString PartnersViewName(const TKovaDM& dm)
{
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
    if (!twoDigits.match(dm.PartnerTableSuffix).hasMatch())
        throw EKovaException(
            QStringLiteral("Hibás évszám a partnerállomány nevében: \"%1\"").arg(dm.PartnerTableSuffix));
    return QStringLiteral("UGYFEL") + dm.PartnerTableSuffix;
}

}  // namespace

TLetterRange LetterRangeCondition(int tab, const QString& foldedName)
{
    constexpr int lastTab = 'Z' - 'A';
    if (tab < 0 || tab > lastTab)
        throw EKovaException(QStringLiteral("Érvénytelen betűfül (%1)").arg(tab));
    const QString letter(QChar(u'A' + tab));
    // The character after "Z" is "[", not a letter, so the last tab has no upper bound and one
    // value to bind. Tab 24 still has two, "Y" and "Z".
    if (tab == lastTab)
        return {foldedName + QStringLiteral(" >= ?"), {letter}};
    return {QStringLiteral("%1 >= ? and %1 < ?").arg(foldedName), {letter, QString(QChar(u'A' + tab + 1))}};
}

QStringList TKovaPartnerCities::Cities(TKovaDM& dm)
{
    // Held through the query as well, so that a second caller waits and then finds the list
    // filled. An empty result is not remembered: the next call reads again.
    std::lock_guard guard(lock_);
    if (!cities_.isEmpty())
        return cities_;
    KovaQueryPtr query =
        dm.GetQuery(QStringLiteral("select distinct cim from %1").arg(PartnersViewName(dm)));
    query->Open();
    QStringList cities;
    for (; !query->Eof(); query->Next()) {
        // Upper case first, so that "érd", "Érd" and "ÉRD" fold alike.
        const QString city = LowerCaseExceptFirst(query->Text(0).trimmed().toUpper());
        if (!city.isEmpty() && !cities.contains(city))
            cities.append(city);
    }
    query->Close();
    SortByName(cities, [](const QString& city) { return city; });
    // Stored last, so a read that throws halfway leaves the member empty and not partly filled.
    cities_ = cities;
    return cities_;
}

QString TKovaPartners::GetPartnerName(const QString& code)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select nev from %1 where kod=?").arg(PartnersViewName(dm_)));
    query->BindText(1, code);
    query->Open();
    if (query->Eof()) {
        query->Close();
        RaiseNotFound(KovaRecord::Partner, code);
    }
    const QString name = query->Text(0);
    query->Close();
    return name;
}

TPartnerAddress TKovaPartners::GetPartnerAddress(const QString& code)
{
    TPartnerAddress address;
    if (code.isEmpty())
        return address;
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("select nev, irsz, cim, cim1 from %1 where kod=?").arg(PartnersViewName(dm_)));
    query->BindText(1, code);
    query->Open();
    if (!query->Eof()) {
        address.Name = query->Text(0);
        // City and street go in with one arg call, so a "%3" inside the city's text is not taken
        // for a placeholder.
        address.Address = QStringLiteral("%1 %2, %3").arg(query->Int(1)).arg(query->Text(2), query->Text(3));
    }
    query->Close();
    return address;
}

KovaQueryPtr TKovaPartners::OpenPartners(int tab)
{
    TLetterRange letters;
    // -1 leaves condition and letters empty: no where clause is written and the binding loop does
    // not run.
    if (tab != -1)
        letters = LetterRangeCondition(tab, QStringLiteral("fold_key(nev)"));
    const QString where = letters.Condition.isEmpty() ? QString() : QStringLiteral("where ") + letters.Condition;
    KovaQueryPtr query = dm_.GetQuery(
        QStringLiteral("select kod, nev, irsz, cim, cim1 from %1 %2 order by nev").arg(PartnersViewName(dm_), where));
    for (int index = 0; index < letters.Letters.size(); ++index)
        query->BindText(index + 1, letters.Letters[index]);
    return query;
}

}  // namespace kova::data
