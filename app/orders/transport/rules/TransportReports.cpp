/*
 * Gathers the data of both reports from the delivery notes of a summary. ForEachSummaryItem walks
 * the notes and their lines in key order and hands each pair to a visitor; the two collectors add
 * the lines up in ordered maps, then move the rows out in map order. The transport list keeps the
 * line's own unit, while the ADR summary converts to the article's base unit and multiplies by its
 * weights. A stop request ends the walk early with partial sums and no error, so the caller has to
 * discard them.
 */
#include "app/orders/transport/rules/TransportReports.h"

#include "app/records/units/TMennyCalc.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <QCollator>
#include <QLocale>

#include <cstring>
#include <map>
#include <tuple>

namespace transport {

namespace {

// Keeps the padding, which Trimmed drops; the transport list carries the stored form and folds it
// only for its keys.
QString Stored(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)); }
QString Trimmed(const char* field, int width) { return Stored(field, width).trimmed(); }

// The order key of a text: trimmed, case not regarded.
QString Folded(const QString& text) { return text.trimmed().toCaseFolded(); }

// Texts in the Hungarian collation, case not regarded.
const QCollator& Hungarian()
{
    // One collator per thread, since the collection runs on worker threads and a QCollator must
    // not be used by two at once.
    thread_local const QCollator collator = [] {
        QCollator made{QLocale(QLocale::Hungarian, QLocale::Hungary)};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

// The collation's order; texts it finds equal ("a", "A") keep apart.
int CollatedCompare(const QString& left, const QString& right)
{
    // Zero comes back only for identical strings, so among the TUnKey groups "a" and "A" sort
    // together but stay two groups.
    const int collated = Hungarian().compare(left, right);
    return collated != 0 ? collated : left.compare(right);
}

struct TUnKey {
    QString Un, Pg, Unit;
    bool operator<(const TUnKey& other) const
    {
        if (const int un = CollatedCompare(Un, other.Un); un != 0)
            return un < 0;
        if (const int pg = CollatedCompare(Pg, other.Pg); pg != 0)
            return pg < 0;
        return CollatedCompare(Unit, other.Unit) < 0;
    }
};

} // namespace

void ForEachSummaryItem(TTopMan& man, int32_t summary, const TStopped& stopped,
                        const std::function<void(const schema::BIZFEJ_Record&, const schema::BIZTET_Record&)>& visit)
{
    TTopFile* headers = man.Bizfej();
    TTopFile* items = man.Biztet();
    schema::BIZFEJ_Record header{};
    uint8_t headerKey[engine::kMaxKeyLength] = {};
    // The key is the summary number followed directly by the type byte; the search lands on the
    // first note at or after it, and the loop ends at the first record of another summary or type.
    std::memcpy(headerKey, &summary, sizeof summary);
    headerKey[sizeof summary] = kDeliveryNote;
    // Btrieve returns the record's length in DataLen, so the buffer size is set again before each
    // read.
    headers->DataLen = sizeof header;
    // stopped is asked once per note: the lines of a note already begun are all visited. An empty
    // function means no stopping.
    for (bool found = headers->btrv(engine::op::kGetGreaterOrEqual, &header, 16, headerKey);
         found && header.fuvarossz == summary && header.btip == kDeliveryNote && !(stopped && stopped());
         found = headers->btrv(engine::op::kGetNext, &header, 16, headerKey)) {
        schema::BIZTET_Record row{};
        uint8_t itemKey[engine::kMaxKeyLength] = {};
        // Headers and lines start with the same 12 bytes, so these serve as search key and as the
        // test that a line still belongs to the note. The visitor must not move these two tables,
        // as GetNext goes on from their position.
        std::memcpy(itemKey, &header, 12);  // type, number, date; line 0
        items->DataLen = sizeof row;
        for (bool item = items->btrv(engine::op::kGetGreaterOrEqual, &row, 0, itemKey);
             item && std::memcmp(&row, &header, 12) == 0;
             item = items->btrv(engine::op::kGetNext, &row, 0, itemKey)) {
            visit(header, row);
            items->DataLen = sizeof row;
        }
        headers->DataLen = sizeof header;
    }
}

std::vector<schema::BIZFEJ_Record> SummaryNotes(TTopMan& man, int32_t summary)
{
    std::vector<schema::BIZFEJ_Record> notes;
    TTopFile* headers = man.Bizfej();
    schema::BIZFEJ_Record header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &summary, sizeof summary);
    key[sizeof summary] = kDeliveryNote;
    headers->DataLen = sizeof header;
    for (bool found = headers->btrv(engine::op::kGetGreaterOrEqual, &header, 16, key);
         found && header.fuvarossz == summary && header.btip == kDeliveryNote;
         found = headers->btrv(engine::op::kGetNext, &header, 16, key)) {
        notes.push_back(header);
        headers->DataLen = sizeof header;
    }
    return notes;
}

std::vector<TTransportListRow> CollectTransportList(TTopMan& man, int32_t summary, const TStopped& stopped)
{
    using TKey = std::tuple<QString, int32_t, QString, QString>;
    std::map<TKey, TTransportListRow> rows;
    // Codes differing only in case or outer blanks share a row, which keeps the spelling met
    // first: "ab1" with 2 and "AB1" with 3 give "ab1" with 5. Another site or unit starts a row of
    // its own.
    ForEachSummaryItem(man, summary, stopped, [&](const schema::BIZFEJ_Record& header, const schema::BIZTET_Record& row) {
        TTransportListRow line{Stored(header.ugyf, 6), header.telep, Stored(row.ckod, 8), Stored(row.me, 2), 0};
        TTransportListRow& sum =
            rows.try_emplace(TKey{Folded(line.Partner), line.Site, Folded(line.Article), Folded(line.Unit)}, line)
                .first->second;
        sum.Quantity += row.menny;
    });
    std::vector<TTransportListRow> ordered;
    ordered.reserve(rows.size());
    for (auto& [key, row] : rows)
        ordered.push_back(std::move(row));
    return ordered;
}

TAdrSummary CollectAdrSummary(TTopMan& man, int32_t summary, const TUnFields& fields, const TUnLimits& limits,
                              const TStopped& stopped)
{
    TMennyCalc units;
    units.MennyiFile = man.Mennyi();
    units.FieldDefFile = man.Fieldef();
    TCtkiegx userFields(man.Ctkieg(), nullptr);
    std::map<TUnKey, TUnRow> unRows;
    std::map<QByteArray, TArticleWeightRow> articles;
    TAdrSummary result;
    const auto fieldText = [&](const char* key, const QByteArray& code) {
        return code.trimmed().isEmpty() ? QString() : userFields.GetFieldTextByCode(key, code.left(3));
    };
    ForEachSummaryItem(man, summary, stopped, [&](const schema::BIZFEJ_Record&, const schema::BIZTET_Record& row) {
        const QString code = Trimmed(row.ckod, 8);
        schema::CTORZS_Record article{};
        man.FindCtorzs(code, &article);
        const QByteArray baseUnit(article.mee, 2);
        double quantity = row.menny;
        // The weights apply to the base unit, so a line in another unit is converted first: 2
        // boxes of 12 pieces at a net weight of 0.5 count as 24 and give 12.
        if (QByteArrayView(row.me, 2) != QByteArrayView(baseUnit))
            quantity = units.ConvertQuantity(QByteArray(row.me, 2), baseUnit, QByteArray(row.ckod, 8), quantity);
        for (const auto& [weight, text] : {std::pair{article.brutto, "rsCikkBruttoNull=A(z) %1 cikk bruttó tömege 0"},
                                           std::pair{article.netto, "rsCikkNettoNull=A(z) %1 cikk nettó tömege 0"}}) {
            const QString message = Tr(QString::fromUtf8(text)).arg(code);
            // The text is kept once per article; the line still counts, adding 0 to the sum
            // concerned.
            if (weight == 0 && !result.Messages.contains(message))
                result.Messages << message;
        }
        const double gross = quantity * article.brutto;
        const double net = quantity * article.netto;
        const QString un = fieldText(article.ckod, fields.UnNumber).trimmed().left(6);
        const QString pg = fieldText(article.ckod, fields.PackingGroup).trimmed();
        const QString unit = FromCp1250(baseUnit);
        auto [unRow, added] = unRows.try_emplace(TUnKey{un, pg, unit.trimmed()}, TUnRow{un, {}, pg, unit, 0, 0});
        // The description comes from the first article met in the group.
        if (added)
            unRow->second.Description = fieldText(article.ckod, fields.Description).trimmed();
        unRow->second.Gross += gross;
        unRow->second.Net += net;
        auto [articleRow, newArticle] = articles.try_emplace(
            QByteArray(article.ckod, 8), TArticleWeightRow{code, Trimmed(article.cnev, 40), un, unit, 0, 0});
        articleRow->second.Net += net;
        articleRow->second.Gross += gross;
    });
    for (auto& [key, row] : unRows) {
        // The test runs on the finished net sum, two lines of 600 being tested as 1200, and must
        // precede the move that takes the row's texts. One group over its limit sets the flag for
        // the whole summary.
        if (!result.OverLimit && IsOverLimit(limits, row.UnNumber, row.PackingGroup, row.Net))
            result.OverLimit = true;
        result.UnRows.push_back(std::move(row));
    }
    for (auto& [key, row] : articles)
        result.Articles.push_back(std::move(row));
    return result;
}

QString ExpectedUnIdText()
{
    // The key name stays outside the translated text, so it reads the same in any language.
    return Tr(QStringLiteral("rsExpectedUNID=Hiányzik az ert.ini-ből az")) + QStringLiteral(" \"unazonosit\" ")
           + QStringLiteral("paraméter.\n\nA paraméter egy felhasználói mezőt azonosít, amiben a cikkhez rendelt UN "
                            "számot tartjuk nyilván.");
}

} // namespace transport
