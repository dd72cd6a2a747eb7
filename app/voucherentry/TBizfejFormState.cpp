// The qualification of the voucher header window ("Minősítés:" against the
// stored etip) and the commands that change the qualification, the status
// or the owner of a stored voucher outside the save: reservation release,
// order approval, opening and closing of delivery notes, "Tulajdonos".
// Each re-reads the stored header and writes it with its rows in one
// transaction, so that a voucher is changed whole or not at all.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/users/UserPicking.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QComboBox>

#include <cstring>

namespace {

// The items of "Minősítés:" with the code each stores; -1 for the items
// that other header fields carry (they read back as item 0).
struct TQualification {
    const char* text;
    int etip;
};
constexpr TQualification kQualifications[] = {
    {"Normál bizonylat", 0},
    {"Készpénzes kiegyenlítés", -1},
    {"Elôleg számla", -1},
    {"Árrés vagy különbözet áfa", -1},
    {"Foglalás", 1},
    {"Jóváírás", 2},
    {"Vevô jóváírás, Szállító jóváírással", 3},
    {"Vámhatározat", 5},
    {"Egyéb szállítólevél", 4},
    {"Engedélyre váró vevő rendelés", 6},
    {"Háromszög ügylet", 8},
    {"Belsörendelés, anyagigénylés", 253},
    {"Munkalap", 9},
    {"Nyitó bizonylat", 250},
    {"Hulladékbeszerzés vagy értékesítés", 249},
    {"Garancia", 19},
    {"Jóteljesítési garancia", 20},
    {"Vevő rendelés", 7},
    {"Ajánlat", 23},
};
constexpr int kQualificationCount = int(std::size(kQualifications));
constexpr int kReturnablePackaging = 25;  // "Göngyöleg", the last item with "gongyszlev"
constexpr uint8_t kClosedNoteBit = 3;     // of header byte 71

uint8_t& StateBits(schema::BIZFEJ_Record& header) { return header.res71; }

} // namespace

QStringList QualificationItems(bool returnablePackaging)
{
    QStringList items;
    for (const TQualification& item : kQualifications)
        items << QString::fromUtf8(item.text);
    if (returnablePackaging)
        items << QStringLiteral("Göngyöleg");
    return items;
}

int QualificationIndex(uint8_t etip, bool returnablePackaging)
{
    if (etip == kReturnablePackaging)
        return returnablePackaging ? kQualificationCount : -1;
    for (int index = 0; index < kQualificationCount; ++index)
        if (kQualifications[index].etip == etip)
            return index;
    return -1;
}

uint8_t QualificationCode(int index, bool returnablePackaging)
{
    if (returnablePackaging && index == kQualificationCount)
        return kReturnablePackaging;
    if (index < 0 || index >= kQualificationCount || kQualifications[index].etip < 0)
        return 0;
    return uint8_t(kQualifications[index].etip);
}

uint8_t TBizfejForm::ReadQualification()
{
    Header.etip = QualificationCode(SzamlaTip->currentIndex(), Ert().gongyszlev);
    return Header.etip;
}

int TBizfejForm::ShowQualification(bool show)
{
    if (!show)
        return 0;
    const int index = QualificationIndex(Header.etip, Ert().gongyszlev);
    if (Header.etip == 1)
        Command(QStringLiteral("Foglalás felszabadítás"))->setEnabled(true);
    SzamlaTip->setCurrentIndex(index < SzamlaTip->count() ? index : -1);
    return index;
}

bool TBizfejForm::IsStornoOfOther()
{
    return Header.btip == 9 && Header.htip != 1;
}

bool TBizfejForm::RereadHeader(schema::BIZFEJ_Record& header)
{
    uint8_t key[255] = {};
    std::memcpy(key, &Header, vouchers::kVoucherKeyLength);
    return data_->Bizfej().btrv(engine::op::kGetEqual, &header, 0, key);
}

void TBizfejForm::UpdateRows(const schema::BIZFEJ_Record& header,
                             const std::function<void(schema::BIZTET_Record&)>& change, bool strict)
{
    TTopFile& rows = data_->Biztet();
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[255] = {};
        vouchers::RowKeyOf(header, uint8_t(line), reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
        schema::BIZTET_Record row{};
        if (!rows.btrv(engine::op::kGetEqual, &row, 0, key)) {
            if (strict)
                throw ETranException(rows.StatusText());
            continue;
        }
        change(row);
        if (!rows.btrv(engine::op::kUpdate, &row, 0, key))
            throw ETranException(rows.StatusText());
    }
}

namespace {

// Writes the header at its current position (the last read of the file).
void UpdateHeader(TTopFile& file, schema::BIZFEJ_Record& header)
{
    uint8_t key[255] = {};
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    if (!file.btrv(engine::op::kUpdate, &header, 0, key))
        throw ETranException(file.StatusText());
}

void ShowError(const Exception& error)
{
    if (!error.Message().isEmpty())
        PrfStd().Alert(error.Message());
}

} // namespace

void TBizfejForm::MnuFoglalDelClick()
{
    if (!PrfStd().Confirm(QStringLiteral("rsFoglalDel=A foglalás megszüntetésével a kiszállítás megvalósult?"),
                          FieldText(Header.bszam)))
        return;
    try {
        TRecordTransaction transaction(true);
        if (RereadHeader(Header)) {
            Header.etip = 0;
            UpdateHeader(data_->Bizfej(), Header);
            UpdateRows(Header, [](schema::BIZTET_Record& row) { row.etip = 0; }, false);
        }
        transaction.Commit();
    } catch (const Exception& error) {
        ShowError(error);
    }
    Visszaolvas();
}

void TBizfejForm::MnuRendEnableClick()
{
    if (Header.btip != 10 || Header.etip != 6)
        return;
    try {
        TRecordTransaction transaction(true);
        schema::BIZFEJ_Record stored{};
        if (!RereadHeader(stored))
            return;
        stored.etip = 0;
        UpdateHeader(data_->Bizfej(), stored);
        UpdateRows(stored, [](schema::BIZTET_Record& row) { row.etip = 0; }, false);
        transaction.Commit();
        Header = stored;
    } catch (const Exception& error) {
        ShowError(error);
    }
    Visszaolvas();
}

void TBizfejForm::MnuRendelStoppedClick()
{
    QAction* entry = Command(QStringLiteral("Nem engedélyezett rendelések"));
    OnlyStoppedOrders = entry->isChecked();
}

void TBizfejForm::MnuSzlevOpenClick()
{
    if (EditMode != 0)
        return;
    try {
        TRecordTransaction transaction(true);
        schema::BIZFEJ_Record stored{};
        if (!RereadHeader(stored) || (stored.btip != 12 && stored.btip != 13))
            return;
        int status = 0;
        if (stored.stat == 1 || stored.stat == 3)
            status = stored.stat * 2;
        else if (stored.stat == 2 || stored.stat == 6)
            status = stored.stat / 2;
        if (status == 0)
            return;
        const bool closing = status > stored.stat;
        stored.stat = uint8_t(status);
        if (closing)
            StateBits(stored) |= uint8_t(1u << kClosedNoteBit);
        else
            StateBits(stored) &= uint8_t(~(1u << kClosedNoteBit));
        UpdateHeader(data_->Bizfej(), stored);
        UpdateRows(stored, [status](schema::BIZTET_Record& row) { row.stat = uint8_t(status); }, false);
        transaction.Commit();
        Header.stat = stored.stat;
        StateBits(Header) = StateBits(stored);
    } catch (const Exception& error) {
        ShowError(error);
    }
    ShowHeader();
    form_out(EditMode);
}

void TBizfejForm::UserIDClick()
{
    const int user = ::PickUser();
    if (user == 0)
        return;
    try {
        TRecordTransaction transaction(true);
        schema::BIZFEJ_Record stored{};
        // Another user's change since the window read the voucher is not overwritten.
        if (!RereadHeader(stored) || std::memcmp(&stored, &Header, sizeof stored) != 0) {
            PrfStd().Alert(Tr(QStringLiteral("rsModified=Másik felhasználó által módosítva lett")));
            return;
        }
        stored.muser = vouchers::UserByte(user);
        UpdateHeader(data_->Bizfej(), stored);
        transaction.Commit();
        Header = stored;
    } catch (const Exception& error) {
        ShowError(error);
    }
    ShowHeader();
}
