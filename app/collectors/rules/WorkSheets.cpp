/*
 * Gathers the read-only details shown for a work sheet: its cost centre as an article of the
 * current year, and its main voucher with the voucher's earlier states. Both lookups start from
 * fields of the collector, kltghely and nev, and return a details record whose Found stays false
 * when a file, key or record is missing. The history comes from walking the whole change log and
 * keeping the rows of that voucher. Dates and amounts leave here as display text.
 */
#include "app/collectors/rules/WorkSheets.h"

#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FEJNLO.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>

namespace collectors {

namespace {

namespace op = engine::op;

bool Exists(const QString& folder, const QString& name)
{
    return engine::RecordFileExists(QFile::encodeName(folder + name).toStdString());
}

// A company file opened for reading; null when the company has none.
std::unique_ptr<TTopFile> OpenCompanyFile(const QString& name)
{
    // Callers must test for null; a missing file means no details and is not an error.
    if (!Exists(PrgIni().DataDir, name))
        return nullptr;
    return std::make_unique<TTopFile>(PrgIni().DataDir, name, -2, nullptr);
}

QString WorkSheetsText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

QString FulfilmentText(const schema::BIZFEJ_Record& header)
{
    PackedDate date;
    std::memcpy(&date, header.tdatum, sizeof date);
    // A date with year and month both zero counts as not set and shows as an empty text.
    return date.Year == 0 && date.Month == 0 ? QString() : TPrfStdDates::DatumToStr(date);
}

QString MoneyText(double value) { return TPrfStdNumbers::MoneyToStr(value, Sysr().kpkerekit); }

// The before-images (kind 0) of the voucher, by log number.
QList<TVoucherHistoryEntry> HistoryOf(const schema::BIZFEJ_Record& voucher)
{
    QList<TVoucherHistoryEntry> history;
    const auto log = OpenCompanyFile(QStringLiteral("FEJNLO.BDT"));
    if (!log)
        return history;
    schema::FEJNLO_Record entry{};
    uint8_t key[engine::kMaxKeyLength] = {};
    log->DataLen = sizeof entry;
    // The log is read from start to end in key 0 order, so the cost grows with the log and not
    // with the voucher's own history.
    for (bool found = log->btrv(op::kGetFirst, &entry, 0, key); found;
         found = log->btrv(op::kGetNext, &entry, 0, key)) {
        schema::BIZFEJ_Record then;
        // The log row carries a complete header image in fej; it is copied into a record so its
        // fields can be read.
        std::memcpy(&then, entry.fej, sizeof then);
        // Btrieve overwrites DataLen with the length read. It is restored ahead of the test below,
        // so that skipped rows also leave it right for the next read.
        log->DataLen = sizeof entry;
        if (entry.tipus != 0 || then.btip != voucher.btip || std::memcmp(then.bszam, voucher.bszam, sizeof then.bszam) != 0)
            continue;
        Date3 changed;
        std::memcpy(&changed, entry.datum, sizeof changed);
        // Prepending turns the key order round: log numbers 3, 8 and 12 are listed as 12, 8, 3.
        history.prepend({entry.naplo, DisplayedFieldText('b', TPrfStdDates::Datum3ToStr(changed)), FulfilmentText(then),
                          MoneyText(then.ertek)});
    }
    return history;
}

} // namespace

TCostCentreDetails CostCentreDetails(const TCollector& collector, const QString& plateCode, const QString& chassisCode)
{
    TCostCentreDetails details;
    const auto articles = OpenCompanyFile(QStringLiteral("CTORZS%1.BDT").arg(PrgIni().YearText));
    if (!articles)
        return details;
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The cost centre is itself an article code, so its bytes serve directly as key 0, with no
    // conversion or trimming.
    std::memcpy(key, collector.kltghely, sizeof article.ckod);
    articles->DataLen = sizeof article;
    if (!articles->btrv(op::kGetEqual, &article, 0, key))
        return details;
    details.Found = true;
    details.ForeignCode = WorkSheetsText(article.ikod, sizeof article.ikod);
    details.Name = WorkSheetsText(article.cnev, sizeof article.cnev);
    QString plate, chassis;
    const QString extensionName = QStringLiteral("CTKIEG%1.BDT").arg(PrgIni().YearText);
    // Plate and chassis are extension fields of the article. They are read only if the
    // installation uses such fields and both the definition and this year's extension file exist;
    // otherwise they stay empty.
    if (Sysr().cikkfield && Exists(PrgIni().DataDir, QStringLiteral("FIELDEF.BDT"))) {
        if (const auto extensionFile = OpenCompanyFile(extensionName)) {
            TCtkiegx fields(extensionFile.get(), nullptr);
            // Only the first three characters of the setting are the field's code; anything after
            // them is ignored.
            plate = fields.GetFieldTextByCode(article.ckod, ToCp1250(plateCode.left(3))).trimmed();
            chassis = fields.GetFieldTextByCode(article.ckod, ToCp1250(chassisCode.left(3))).trimmed();
        }
    }
    // The brackets are there even without values, so an article lacking both shows "[]/[]".
    details.PlateAndChassis = u'[' + plate + QStringLiteral("]/[") + chassis + u']';
    return details;
}

// The collector's name is taken as a voucher identifier. A blank name, one that does not parse, or
// a voucher not in the current year's file gives Found false.
TMainVoucherDetails MainVoucherDetails(const TCollector& collector)
{
    TMainVoucherDetails details;
    const QString identifier = WorkSheetsText(collector.nev, sizeof collector.nev);
    const auto headers = OpenCompanyFile(QStringLiteral("BIZFEJ%1.BDT").arg(PrgIni().YearText));
    if (identifier.isEmpty() || !headers)
        return details;
    schema::BIZFEJ_Record voucher{};
    try {
        ParseBizId(identifier, &voucher, u'b');
    } catch (const Exception&) {
        return details;
    }
    uint8_t key[engine::kMaxKeyLength] = {};
    // Type, number and date are copied to the key first, because the read then fills the same
    // record with the stored voucher.
    std::memcpy(key, &voucher, 12);
    headers->DataLen = sizeof voucher;
    if (!headers->btrv(op::kGetEqual, &voucher, 0, key))
        return details;
    details.Found = true;
    details.Fulfilment = FulfilmentText(voucher);
    details.Value = MoneyText(voucher.ertek);
    details.History = HistoryOf(voucher);
    return details;
}

// One line for each entry in the order given: change date, fulfilment date and value. An unset
// fulfilment date leaves its place empty between the dashes.
QStringList HistoryLines(const QList<TVoucherHistoryEntry>& history)
{
    QStringList lines;
    for (const TVoucherHistoryEntry& entry : history)
        lines << entry.Changed + QStringLiteral(" - ") + entry.Fulfilment + QStringLiteral(" - ") + entry.Value;
    return lines;
}

} // namespace collectors
