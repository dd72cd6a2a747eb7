#include "app/labels/BoxLabels.h"

#include "app/labels/LabelReads.h"
#include "base/core/TPrfStdDates.h"
#include "base/helpers/TextHelpers.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MOZGAS.h"

#include <algorithm>
#include <cstring>

namespace labels {

namespace op = engine::op;

namespace {

constexpr int kBoxArticleKey = 9;  // BIZTET (box, article, fulfilment date)

template <size_t N, size_t M>
void CopyField(char (&target)[N], const char (&source)[M])
{
    static_assert(N == M);
    std::memcpy(target, source, N);
}

QString FieldText(const TBoxLabelRow& row, const QString& field, bool& known)
{
    known = true;
    if (field == u"BIZAZON")
        return Text(row.bszam);
    if (field == u"BIZAZONHOSSZU") {
        Date3 date;
        std::memcpy(&date, row.bdatum, sizeof date);
        return FormatVoucherId(row.btip, row.bszam, date).trimmed();
    }
    if (field == u"CIKK_KOD")
        return Text(row.ckod);
    if (field == u"CIKK_NEV")
        return Text(row.cnev);
    if (field == u"CIKK_MENNYISEG")
        return QuantityText(row.menny);
    if (field == u"CIKK_EGYSEG")
        return Text(row.me);
    if (field == u"CIKK_EGYSEGHOSSZU")
        return Text(row.unitName);
    if (field == u"GYARISZAM")
        return Text(row.serial);
    if (field == u"LOK_ID")
        return Text(row.boxId);
    if (field == u"LOK_NEV")
        return Text(row.boxName);
    known = false;
    return {};
}

} // namespace

std::vector<schema::LOKCIK_Record> BoxArticles(TTopMan& tables, int32_t box)
{
    std::vector<schema::LOKCIK_Record> articles;
    TTopFile* stock = tables.Lokcik();
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &box, sizeof box);
    schema::LOKCIK_Record record{};
    stock->DataLen = sizeof record;
    for (bool more = stock->btrv(op::kGetGreaterOrEqual, &record, 0, key); more && record.box == box;
         more = stock->btrv(op::kGetNext, &record, 0, key)) {
        if (record.menny > 0)
            articles.push_back(record);
        stock->DataLen = sizeof record;
    }
    return articles;
}

bool LastIncomingItem(TTopMan& tables, int32_t box, const char (&article)[8], schema::BIZTET_Record& item)
{
    schema::CTORZS_Record articleRecord{};
    tables.FindCtorzs(Text(article), &articleRecord);
    TTopFile* items = tables.Biztet();
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &box, sizeof box);
    std::memcpy(key + sizeof box, article, sizeof article);
    bool found = false;
    schema::BIZTET_Record row{};
    items->DataLen = sizeof row;
    for (bool more = items->btrv(op::kGetGreaterOrEqual, &row, kBoxArticleKey, key);
         more && row.lokazon == box && std::memcmp(row.ckod, article, sizeof article) == 0;
         more = items->btrv(op::kGetNext, &row, kBoxArticleKey, key)) {
        items->DataLen = sizeof row;
        schema::MOZGAS_Record movement{};
        tables.FindMozgas(row.kod, &movement);
        if (articleRecord.kjel * movement.keszlet * row.menny <= 0)
            continue;
        if (!found || std::memcmp(row.tdatum, item.tdatum, sizeof row.tdatum) > 0) {
            item = row;
            found = true;
        }
    }
    return found;
}

TBoxLabels::TBoxLabels(TTopMan& tables) : tables_(tables), table_(int(sizeof(TBoxLabelRow)), 1, 4)
{
    // Label numbers as numbers, not as their bytes.
    table_.OnCompare = [](const uint8_t* a, const uint8_t* b) {
        int32_t first, second;
        std::memcpy(&first, a, sizeof first);
        std::memcpy(&second, b, sizeof second);
        return first < second ? -1 : first > second ? 1 : 0;
    };
    labeler_.OnLabelCount = [this](TCustomLabeler*, int& count) { count = count_; };
    labeler_.OnLabelValue = [this](TCustomLabeler*, TLabelerIEvents events, TLabelerOEvents&, const QString& field,
                                   QString& value) { LabelValue(events, field, value); };
}

void TBoxLabels::Fill(const std::vector<schema::LOKCIK_Record>& chosen)
{
    table_.Clear();
    count_ = 0;
    for (const schema::LOKCIK_Record& stock : chosen) {
        ++count_;
        schema::BIZTET_Record item{};
        if (LastIncomingItem(tables_, stock.box, stock.ckod, item))
            AddRow(count_, stock, item);
    }
}

void TBoxLabels::AddRow(int number, const schema::LOKCIK_Record& stock, const schema::BIZTET_Record& item)
{
    TBoxLabelRow row;
    std::memset(&row, ' ', sizeof row);
    row.number = number;
    row.btip = item.btip;
    CopyField(row.bszam, item.bszam);
    std::memcpy(row.bdatum, item.bdatum, sizeof row.bdatum);
    row.sor = item.sor;
    CopyField(row.ckod, stock.ckod);
    row.menny = stock.menny;

    schema::CTORZS_Record article{};
    tables_.FindCtorzs(Text(stock.ckod), &article);
    CopyField(row.cnev, article.cnev);
    CopyField(row.me, article.mee);
    schema::MENNYI_Record unit{};
    if (ReadBaseUnit(tables_, article.mee, unit))
        CopyField(row.unitName, unit.nev);
    schema::BIZMIN_Record serial{};
    if (ReadItemSerial(tables_, &item, serial))
        CopyField(row.serial, serial.charge);
    schema::LOKBOX_Record box{};
    tables_.FindLokbox(item.lokazon, &box);
    CopyField(row.boxId, box.azon);
    CopyField(row.boxName, box.nev);
    table_.Execute(mtInsert, &row);
}

void TBoxLabels::LabelValue(TLabelerIEvents events, const QString& field, QString& value)
{
    if (field.isEmpty()) {
        if (events & ieFirstData)
            counter_ = 0;
        if (events & ieNewLabel) {
            ++counter_;
            std::memset(&row_, 0, sizeof row_);
            row_.number = counter_;
            rowFound_ = table_.Execute(mtEqual, &row_);
        }
        return;
    }
    bool known = false;
    const QString text = FieldText(row_, field, known);
    if (known)
        value = rowFound_ ? text : QString();
}

} // namespace labels
