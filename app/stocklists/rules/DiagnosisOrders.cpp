/*
 * Finds customer orders across the voucher files of several business years. ForEachOrderYear
 * supplies the files year by year, and the other functions do their reading inside its callback.
 * TourOrderTexts produces the entries to choose from, OrderItems parses such an entry back into a
 * voucher key and fetches its lines, and OrderPreview adds the article names to those. Tours and
 * articles are read through the caller's own table manager, whichever year the order is from.
 */
#include "app/stocklists/rules/DiagnosisOrders.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/FilterCompiler.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZGYU.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"

#include <algorithm>
#include <cstring>

namespace stocklists {
namespace {

namespace op = engine::op;

constexpr uint16_t kGetNextFiltered = 36;
constexpr uint8_t kCustomerOrder = 10;
constexpr int kHeaderKeyLength = 12;

// The year is split into a century byte and a two-digit year: {20, 24, 3, 15} is 15 March 2024.
QDate DateOf(const uint8_t (&date)[4])
{
    return QDate(date[0] * 100 + date[1], date[2], date[3]);
}

bool ListedTour(TTopMan& man, int32_t tour)
{
    uint8_t key[255] = {};
    std::memcpy(key, &tour, sizeof tour);
    schema::BIZGYU_Record record{};
    return man.Bizgyu()->btrv(op::kGetEqual, &record, 0, key) && record.stat != 0
           && record.tipus == kOrderListTourKind;
}

} // namespace

void ForEachOrderYear(TTopMan& man, int fromYear, const std::function<void(TTopMan& year)>& body)
{
    const int current = PrgIni().Year();
    // Years are told apart by their last two digits below, so the span is held to 100 years to
    // keep them distinct. With 2024 as the current year, 1900 becomes 1925, and 2030 becomes 2024,
    // so the current year is read in any case.
    for (int year = std::clamp(fromYear, current - 99, current); year <= current; ++year) {
        if (year == current) {
            body(man);
            continue;
        }
        // This manager lasts for one turn of the loop, so body must not keep files or pointers
        // taken from it.
        TTopMan files;
        files.Year = year % 100;
        files.DefaultFolder = man.DefaultFolder;
        files.ResetRequest();
        try {
            // Both files are opened up front, so a year lacking either is skipped before body has
            // seen any of it.
            files.OpenMode = engine::openmode::kReadOnly;
            files.Bizfej();
            files.OpenMode = engine::openmode::kReadOnly;
            files.Biztet();
        } catch (const Exception&) {
            continue;  // no vouchers kept of that year
        }
        // Called outside the try block, so that an exception from body reaches the caller and
        // isn't taken for a missing year.
        body(files);
    }
}

QStringList TourOrderTexts(TTopMan& man, int fromYear, const QDate& today)
{
    QStringList texts;
    ForEachOrderYear(man, fromYear, [&](TTopMan& year) {
        TTopFile& headers = *year.Bizfej();
        headers.SetWhere(QStringLiteral("(stat=1) and (tura>0) and (etip<>253)"));
        // The key begins with the voucher type and the rest is zero, so the read lands on the
        // first customer order; the loop ends at the first record of another type.
        uint8_t key[255] = {kCustomerOrder};
        schema::BIZFEJ_Record header{};
        for (bool on = headers.btrv(filtered_op::kGetGreaterOrEqual, &header, 0, key);
             on && header.btip == kCustomerOrder; on = headers.btrv(kGetNextFiltered, &header, 0, key))
            if (DateOf(header.tdatum) >= today && ListedTour(man, header.tura))
                texts << BizIdShortText(&header, u'b') + QStringLiteral(" [")
                             + TPrfStdFields::FromDbText(QByteArrayView(header.ugyf, sizeof header.ugyf))
                                   .leftJustified(6, u' ')
                             + u']';
        // For the current year this is the caller's own file, which must not keep the filter.
        headers.SetWhere(QString());
    });
    return texts;
}

std::vector<schema::BIZTET_Record> OrderItems(TTopMan& man, int fromYear, const QString& entry)
{
    std::vector<schema::BIZTET_Record> items;
    schema::BIZFEJ_Record wanted{};
    try {
        // Only the voucher id before the bracket is parsed; text that is no id gives an empty list
        // instead of an exception.
        ParseBizIdShort(entry.section(u'[', 0, 0).trimmed(), &wanted, u'b');
    } catch (const Exception&) {
        return items;
    }
    bool found = false;
    ForEachOrderYear(man, fromYear, [&](TTopMan& year) {
        uint8_t key[255] = {};
        std::memcpy(key, &wanted, kHeaderKeyLength);
        schema::BIZFEJ_Record header{};
        // The year loop can't be broken off, so once the order is found the later years return at
        // once. The earliest year holding the voucher wins.
        if (found || !year.Bizfej()->btrv(op::kGetEqual, &header, 0, key))
            return;
        found = true;
        for (int line = 1; line <= header.tetdb; ++line) {
            uint8_t itemKey[255] = {};
            // An item's key is the header's first 12 bytes followed by the line number as the
            // 13th; a line number without a record is skipped.
            std::memcpy(itemKey, &header, kHeaderKeyLength);
            itemKey[kHeaderKeyLength] = uint8_t(line);
            schema::BIZTET_Record item{};
            if (year.Biztet()->btrv(op::kGetEqual, &item, 0, itemKey))
                items.push_back(item);
        }
    });
    return items;
}

std::vector<TOrderPreviewItem> OrderPreview(TTopMan& man, int fromYear, const QString& entry)
{
    std::vector<TOrderPreviewItem> items;
    for (const schema::BIZTET_Record& item : OrderItems(man, fromYear, entry)) {
        TOrderPreviewItem shown;
        shown.Code = TPrfStdFields::FromDbText(QByteArrayView(item.ckod, sizeof item.ckod)).trimmed();
        shown.Quantity = item.menny;
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, item.ckod, sizeof item.ckod);
        schema::CTORZS_Record article{};
        if (man.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey))
            shown.Name = TPrfStdFields::FromDbText(QByteArrayView(article.cnev, sizeof article.cnev)).trimmed();
        items.push_back(shown);
    }
    return items;
}

} // namespace stocklists
