// The save's filing steps: the voucher's running filing number, its filing
// into the processes whose rules it matches, the update of its filing entry
// on a re-save and the filing of a laboratory sample.
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdDates.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "schema/records/LABFEJ.h"
#include "schema/records/PROTET.h"
#include "schema/records/UGYFEL.h"

#include <cstring>

namespace vouchers {
namespace {

constexpr int kFilingNumberKey = 7;
constexpr int32_t kHighestFilingNumber = 100000000;
constexpr int kSaveFilingVoucherInBookLength = 539;
constexpr uint16_t kSaveFilingVoucherInBook = 2;

// The name is matched without regard to case, and an empty folder counts as having no file.
bool DataFileExists(const QString& folder, const QString& name)
{
    return !folder.isEmpty() && engine::RecordFileExists(FindFileNoCase(folder, name).toStdString());
}

} // namespace

void TTetelSave::BindProcessFiles()
{
    // The manager's company, which need not be the program's (a transfer).
    const QString& folder = man_->DefaultFolder;
    // Filing needs both files, so one missing leaves both pointers null. The filing steps below
    // test for null and then do nothing.
    const bool exist = DataFileExists(folder, QStringLiteral("PROFEJ.BDT")) && DataFileExists(folder, QStringLiteral("PROTET.BDT"));
    profej_ = exist ? man_->Profej() : nullptr;
    protet_ = exist ? man_->Protet() : nullptr;
    LoadProcessRules();
}

void TTetelSave::LoadProcessRules()
{
    processRules_.Load(profej_, Settings.yearStart);
}

// Takes the highest filing number up to the limit through key 7 and adds one: after 41 comes 42.
// With no such header, or a last number of zero or less, the result is 1. The caller passes the
// position of the voucher being saved.
int32_t TTetelSave::NextVoucherFilingNumber(int32_t position)
{
    THeader last;
    uint8_t key[255] = {};
    std::memcpy(key, &kHighestFilingNumber, sizeof kHighestFilingNumber);
    const int32_t number = bizfej_->btrv(ops::op::kGetLessOrEqual, &last, kFilingNumberKey, key)
        ? std::max<int32_t>(last.iktszam, 0) + 1
        : 1;
    // The look-up moved the header file to another voucher. This goes back to the saved one, so
    // that a following update does not hit the wrong record; it also overwrites last, which is why
    // the number is worked out first.
    if (!bizfej_->GetDirectRecord(position, &last))
        ops::AbortWithStatus(bizfej_);
    return number;
}

int32_t TTetelSave::NumberAndFile(const THeader& header, int32_t position)
{
    // The value -1 tells the caller that numbering is switched off; the filing into processes
    // happens either way.
    const int32_t number = Settings.iktatoszam ? NextVoucherFilingNumber(position) : -1;
    FileIntoProcesses(header);
    return number;
}

std::vector<int32_t> TTetelSave::UnfiledProcesses(const THeader& header)
{
    // A type whose iktat flag is set gets no processes here, nor does a type beyond the end of the
    // list, which the size test keeps from being indexed.
    if (profej_ && header.btip < Settings.iktat.size() && !Settings.iktat[header.btip])
        return processRules_.UnfiledProcesses(header, biztet_, ugyfel_, ctorzs_, protet_);
    return {};
}

void TTetelSave::FileIntoProcesses(const THeader& header, const std::vector<int32_t>& processes)
{
    TProcessRules::FileInto(processes, header, profej_, protet_, Settings.userNumber);
}

// The voucher's own filing entry (filed by hand into a book) follows the
// voucher's key, date, title and partner name.
void TTetelSave::UpdateFilingRow(const THeader& header)
{
    if (!protet_)
        return;
    uint8_t key[255] = {};
    VoucherKeyOf(header, reinterpret_cast<uint8_t(&)[kVoucherKeyLength]>(key));
    uint8_t entry[kSaveFilingVoucherInBookLength] = {};
    // The read takes its buffer size from DataLen, so it is set anew before the call.
    protet_->DataLen = sizeof entry;
    const bool found = protet_->btrv(ops::op::kGetGreaterOrEqual, entry, 1, key);
    const auto* fixed = reinterpret_cast<const schema::PROTET_Record*>(entry);
    // Greater-or-equal returns the next voucher's entry when this one has none, so the key is
    // compared before anything is changed.
    if (!found || std::memcmp(fixed->bizkulcs, key, kVoucherKeyLength) != 0 || fixed->tipus != kSaveFilingVoucherInBook)
        return;
    int32_t position = 0;
    if (!protet_->GetPosition(position))
        ops::AbortWithStatus(protet_);
    schema::UGYFEL_Record partner{};
    // A partner that cannot be read gives an empty name; the entry is still updated.
    const QByteArray name = ops::ReadEqual(ugyfel_, 0, header.ugyf, 6, partner)
        ? QByteArray(partner.nev, sizeof partner.nev).trimmed()
        : QByteArray();
    if (!UpdateVoucherFilingEntry(header, protet_, name, position))
        ReportItemError(QStringLiteral("Az iktató tétel és a bizonylat típusa eltér! ") + QString::number(entry[437])
                            + QStringLiteral("<>") + QString::number(header.btip) + u'\n'
                            + QStringLiteral("Hívja a programozókat!"),
                        QString(), header);
}

void TTetelSave::FileLabSample(const schema::LABFEJ_Record& sample, int32_t process, const QByteArray& charge)
{
    if (!protet_)
        return;
    uint8_t rowKey[kRowKeyLength];
    // The row key is copied straight out of the sample, so it depends on the sample's fields from
    // btip onward lying in the same order as a row key.
    std::memcpy(rowKey, &sample.btip, sizeof rowKey);
    const QByteArray number(sample.azon, sizeof sample.azon);
    char value1[8], value2[8], value3[14];
    std::memcpy(value1, sample.azon, 8);
    std::memcpy(value2, sample.ckod, 8);
    std::memcpy(value3, ops::FixedCode(charge, 14).constData(), 14);
    TLabFilingItem item;
    // A sample already filed keeps its entry and only has the article code and charge replaced.
    // The code fills bytes 315 to 322 and the charge starts right behind it, at 323.
    if (FindLabFilingOfRow(rowKey, number, item, protet_)) {
        std::memcpy(item.data() + 315, value2, 8);
        std::memcpy(item.data() + 323, value3, 14);
        // The whole item is written back at the position the search left, so no other read of this
        // file may come in between.
        protet_->DataLen = uint16_t(item.size());
        uint8_t key[255] = {};
        const bool updated = protet_->btrv(ops::op::kUpdate, item.data(), 1, key);
        if (!updated)
            ops::AbortWithStatus(protet_);
        return;
    }
    if (CreateVoucherFilingEntry(process, value1, value2, value3, protet_, profej_, rowKey, Settings.userNumber) < 0)
        ops::AbortWithStatus(profej_);
}

} // namespace vouchers
