/*
 * Builds the keyword queries of the search and keyword windows and returns them bound but not
 * opened. Prefix search is done as a range, from the word up to KeywordUpperBound, and this holds
 * only if the database compares in the same byte order, which KeywordInByteOrder sees to.
 */
#include "tools/kova/data/KovaKeywords.h"

#include "base/core/TPrfStdFields.h"
#include "tools/kova/data/TKovaDM.h"

#include <QFile>

namespace kova::data {

namespace {

// The last column comes from alias a, so a query using these columns must also join
// KovaKeywordsAreaRights.
const QString KovaKeywordsReportColumns = QStringLiteral(
    "r.ID, r.PrID, p.Name, r.Subject, r.OwnerID, r.AssignID, r.Created, r.Status, a.PrvIndex");

// The current user's rights row on the event's area, its user bound first.
const QString KovaKeywordsAreaRights =
    QStringLiteral(" left outer join kova.RTAREA a on (r.AreaID = a.AreaID and a.UserID = ?)");

}  // namespace

// For example "alma" gives "almb". A word with no character that can be raised gives an empty
// text.
QString KeywordUpperBound(const QString& word)
{
    // By code points: the byte order of UTF-8 is theirs, and a raised
    // surrogate half would be no character at all.
    QList<uint> points = word.toUcs4();
    // 0x10FFFF is the highest code point and cannot be raised, so it is dropped and the character
    // before it is raised instead.
    while (!points.isEmpty() && points.last() >= 0x10FFFF)
        points.removeLast();
    if (points.isEmpty())
        return {};
    uint& last = points.last();
    // 0xD800 to 0xDFFF are surrogates, so the code point after 0xD7FF is 0xE000.
    last = last == 0xD7FF ? 0xE000 : last + 1;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
}

QString TKovaKeywords::KeywordInByteOrder() const
{
    // The server's collation of the database may sort by language; SQLite's
    // default is byte order already.
    const bool server =
        engine::SqlDialectOf(QFile::encodeName(dm_.InstallationRoot()).toStdString()) == engine::SqlDialect::Server;
    return server ? QStringLiteral("w.Keyword COLLATE \"C\"") : QStringLiteral("w.Keyword");
}

// The words are bound as given, so they must already be in the stored form, lower case without
// accents. An empty list would leave empty brackets, which is not valid SQL.
KovaQueryPtr TKovaKeywords::OpenKeywordSearch(const QStringList& words, bool activeOnly)
{
    const QString keyword = KeywordInByteOrder();
    QStringList ranges;
    for (qsizetype i = 0; i < words.size(); ++i)
        ranges << keyword + QStringLiteral(" >= ? and ") + keyword + QStringLiteral(" < ?");
    KovaQueryPtr query = dm_.GetQuery(
        QStringLiteral("select w.Keyword, ") + KovaKeywordsReportColumns +
        QStringLiteral(" from kova.WORDS w join kova.KEYREL k on w.ID = k.WordID"
                       " join kova.REPORTS r on k.RepID = r.ID join kova.PROJECTS p on r.PrID = p.ID") +
        KovaKeywordsAreaRights + QStringLiteral(" where ") + (activeOnly ? QStringLiteral("r.Status = ? and ") : QString()) + u'(' + ranges.join(QStringLiteral(" or ")) +
        u')');
    query->BindInt(1, dm_.CurrentUserID);
    // Parameters follow the order of the placeholders in the text. With two words and activeOnly:
    // 1 the user, 2 the status, 3 and 4 the first word's range, 5 and 6 the second's.
    int parameter = 2;
    if (activeOnly)
        query->BindInt(parameter++, 0);
    for (const QString& word : words) {
        query->BindText(parameter++, word);
        query->BindText(parameter++, KeywordUpperBound(word));
    }
    return query;
}

KovaQueryPtr TKovaKeywords::OpenWordsByLetter(const QString& letter)
{
    const QString keyword = KeywordInByteOrder();
    // Folded to the stored form: "Á" becomes "a", and the range runs from "a" to below "b".
    const QString first = TPrfStdFields::StripAccents(letter.toLower());
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select w.ID, w.OWord from kova.WORDS w where ") + keyword +
                                      QStringLiteral(" >= ? and ") + keyword + QStringLiteral(" < ?"));
    query->BindText(1, first);
    query->BindText(2, KeywordUpperBound(first));
    return query;
}

KovaQueryPtr TKovaKeywords::OpenWordReports(int wordId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select ") + KovaKeywordsReportColumns +
                                      QStringLiteral(" from kova.KEYREL k join kova.REPORTS r on k.RepID = r.ID"
                                                     " join kova.PROJECTS p on r.PrID = p.ID") +
                                      KovaKeywordsAreaRights + QStringLiteral(" where k.WordID = ?"));
    // The user comes first because the join stands before the where clause in the text.
    query->BindInt(1, dm_.CurrentUserID);
    query->BindInt(2, wordId);
    return query;
}

}  // namespace kova::data
