/*
 * Builds the tick-list rows by walking a whole master file in key 0 order and keeping the records
 * that fit. Partners are chosen by their kind bits. Collectors and groups are first gathered as
 * bare codes from the referring records, then looked up in the same master, so a code without a
 * record of its own gives no row. The walks and lookups share the caller's file object and its
 * position, so one has to end before the other begins.
 */
#include "app/masterdata/promotions/rules/CodeLists.h"

#include "app/records/partners/PartnerRecord.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <functional>
#include <set>

namespace op = engine::op;

namespace codelists {

namespace {

QString Text(const char* field, int length) { return FromCp1250(QByteArray(field, length)).trimmed(); }

// Walks key 0 from the first record until a read fails, which is also how the end of the file
// shows. ErrorMsg is off meanwhile, so that this expected failure raises no message, and is put
// back afterwards.
template <typename Record>
void ForEach(TTopFile& file, const std::function<void(const Record&)>& visit)
{
    Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    const bool shown = file.ErrorMsg;
    file.ErrorMsg = false;
    file.DataLen = sizeof record;
    for (uint16_t step = op::kGetFirst; file.btrv(step, &record, 0, key) && file.Status == 0; step = op::kGetNext) {
        visit(record);
        // A read returns the length it delivered through DataLen, so the full buffer size is set
        // again before the next step.
        file.DataLen = sizeof record;
    }
    file.ErrorMsg = shown;
}

// Looks a code up by exact match on key 0. The code must be blank-padded to the key's width,
// because the rest of the key buffer is zero and not blank.
template <typename Record>
bool Read(TTopFile& file, const QByteArray& code, Record& record)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code.constData(), size_t(code.size()));
    const bool shown = file.ErrorMsg;
    file.ErrorMsg = false;
    file.DataLen = sizeof record;
    const bool found = file.btrv(op::kGetEqual, &record, 0, key) && file.Status == 0;
    file.ErrorMsg = shown;
    return found;
}

// Zero bytes count as blank too, so a field that was never filled is skipped like one holding
// spaces.
bool Blank(const char* field, int length)
{
    for (int i = 0; i < length; ++i)
        if (field[i] != ' ' && field[i] != '\0')
            return false;
    return true;
}

// The code keeps its padding for later key use, while the texts are trimmed. Postcode 1111, city
// "Budapest" and street "Fő u. 1" give "1111 Budapest Fő u. 1"; a postcode of 0 is left out.
TCodeRow PartnerRow(const schema::UGYFEL_Record& partner)
{
    QStringList address;
    if (partner.irsz != 0)
        address << QString::number(partner.irsz);
    address << Text(partner.varos, sizeof partner.varos) << Text(partner.utca, sizeof partner.utca);
    return {QByteArray(partner.kod, 6), Text(partner.nev, sizeof partner.nev), address.join(u' ')};
}

QList<TCodeRow> PartnersWith(TTopFile& ugyfel, uint8_t bits)
{
    QList<TCodeRow> rows;
    ForEach<schema::UGYFEL_Record>(ugyfel, [&](const schema::UGYFEL_Record& partner) {
        // All the bits asked for must be set: with two of them, a partner carrying just one is not
        // listed.
        if ((partner.kapcs & bits) == bits)
            rows << PartnerRow(partner);
    });
    return rows;
}

} // namespace

QList<TCodeRow> TradingPartners(TTopFile& ugyfel) { return PartnersWith(ugyfel, partner_kind::kTrading); }

QList<TCodeRow> PayingCentres(TTopFile& ugyfel)
{
    return PartnersWith(ugyfel, partner_kind::kTrading | partner_kind::kPayingCentre);
}

QList<TCodeRow> PartnerCollectors(TTopFile& ugyfel)
{
    // The set drops duplicates and sorts by bytes. Codes are collected to the end before any
    // lookup, since Read moves the position from which ForEach takes its next record.
    std::set<QByteArray> codes;
    ForEach<schema::UGYFEL_Record>(ugyfel, [&](const schema::UGYFEL_Record& partner) {
        for (const char* collector : {partner.gy1, partner.gy2})
            if (!Blank(collector, 6))
                codes.insert(QByteArray(collector, 6));
    });
    QList<TCodeRow> rows;
    for (const QByteArray& code : codes)
        if (schema::UGYFEL_Record partner{}; Read(ugyfel, code, partner))
            rows << PartnerRow(partner);
    return rows;
}

QList<TCodeRow> AllArticles(TTopFile& ctorzs)
{
    QList<TCodeRow> rows;
    ForEach<schema::CTORZS_Record>(ctorzs, [&](const schema::CTORZS_Record& article) {
        rows << TCodeRow{QByteArray(article.ckod, 8), Text(article.cnev, sizeof article.cnev), QString()};
    });
    return rows;
}

QList<TCodeRow> ArticleGroups(TTopFile& ctorzs)
{
    std::set<QByteArray> codes;
    ForEach<schema::CTORZS_Record>(ctorzs, [&](const schema::CTORZS_Record& article) {
        for (const char* group : {article.csop1, article.csop2, article.csop3})
            if (!Blank(group, 8))
                codes.insert(QByteArray(group, 8));
    });
    // The group's name is the name of the article whose own code equals the group code.
    QList<TCodeRow> rows;
    for (const QByteArray& code : codes)
        if (schema::CTORZS_Record article{}; Read(ctorzs, code, article))
            rows << TCodeRow{code, Text(article.cnev, sizeof article.cnev), QString()};
    return rows;
}

} // namespace codelists
