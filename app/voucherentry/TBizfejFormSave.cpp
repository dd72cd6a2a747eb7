// The header check, the save and the end of an entry of the voucher header
// window.
#include "app/voucherentry/TBizfejForm.h"

#include "app/records/partners/PartnerRecord.h"
#include "app/stock/Locations.h"
#include "app/voucherentry/TBizInfoForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "app/vouchers/DueDate.h"
#include "app/vouchers/OrderFulfilment.h"
#include "app/vouchers/PartnerBalances.h"
#include "app/vouchers/SelfAssessedVat.h"
#include "app/vouchers/Settlements.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherTransfer.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <cstring>

using namespace vouchers;

namespace {

constexpr int kKindTrading = 0x10;
constexpr int kKindWarehouse = 0x20;

// Gives a view of the same four bytes, not a copy, so a write through it changes the header field.
PackedDate& Date4(uint8_t (&date)[4]) { return *reinterpret_cast<PackedDate*>(date); }

// The first byte is not tested here, and neither are the first two of the four-byte form, which
// has a century byte in front. A zero in those places does not make a date incomplete.
bool Incomplete3(const uint8_t (&date)[3]) { return date[1] == 0 || date[2] == 0; }
bool Incomplete4(const uint8_t (&date)[4]) { return date[2] == 0 || date[3] == 0; }

template <size_t N>
QByteArray BizfejFormSaveField(const char (&field)[N])
{
    // Takes all N bytes with their trailing blanks, since the record fields are blank-padded and
    // have no terminating zero.
    return QByteArray(field, N);
}

template <size_t N>
void SetField(char (&field)[N], const QString& text)
{
    // Pads with blanks and cuts what is too long: "AB" in an 8-byte field becomes AB and six
    // blanks. Keys are compared by bytes, so typed text must get exactly this form to find a
    // stored record.
    const QByteArray bytes = ToCp1250(text.trimmed()).leftJustified(N, ' ', true);
    std::memcpy(field, bytes.constData(), N);
}

void BizfejFormSaveReadDate4(QLineEdit* edit, uint8_t (&date)[4])
{
    PackedDate value;
    TPrfStdDates::StrToDatum(edit->text().trimmed(), value);
    std::memcpy(date, &value, 4);
}

} // namespace

// The result is false in each case, so a check can show its message and fail in one return
// statement. The detail text is optional, as is the field that gets the focus.
bool TBizfejForm::Refuse(const QString& text, QWidget* focus, const QString& detail)
{
    PrfStd().Alert(Tr(text), detail, true);
    if (focus)
        focus->setFocus();
    return false;
}

// The typed fields of both tabs into the header. A date that is not one
// is left empty, so that the completeness check names it.
bool TBizfejForm::DatesLoad()
{
    const auto date4 = [](QLineEdit* edit, uint8_t (&date)[4]) {
        try {
            BizfejFormSaveReadDate4(edit, date);
        } catch (const Exception&) {
            std::memset(date, 0, 4);
        }
    };
    // The header is overwritten from the controls, so values set in Header alone for these fields
    // are lost at the next check.
    Header.btip = static_cast<uint8_t>(btip->currentIndex());
    SetField(Header.bszam, bszam->text());
    try {
        Date3 date;
        TPrfStdDates::StrToDatum3(bdatEvHoNap->text().trimmed(), 8, date);
        std::memcpy(Header.bdatum, &date, 3);
    } catch (const Exception&) {
        std::memset(Header.bdatum, 0, 3);
    }
    SetField(Header.ugyf, ugyf->text());
    Header.fizmo = static_cast<uint8_t>(fizmo->currentIndex());
    date4(fdatEvHoNap, Header.fdatum);
    SetField(Header.kulso_rakt, kulso_rakt->text());
    Header.htip = static_cast<uint8_t>(htip->currentIndex());
    SetField(Header.hszam, hszam->text());
    date4(hdatEvHoNap, Header.hdatum);
    date4(edatEvHoNap, Header.edatum);
    date4(tdatEvHoNap, Header.tdatum);
    date4(kdatEvHoNap, Header.kdatum);
    return true;
}

bool TBizfejForm::fejellenor()
{
    // 1
    DatesLoad();
    // 2
    if (Ert().szlevhitel && Header.btip == 12 && !PartnerWithinLimit())
        return Refuse(QStringLiteral("rsOverCreditLimit=Hitelkeret miatt a tranzakció elutasítva"));
    // 3
    const QByteArray partnerCode = BizfejFormSaveField(Header.ugyf);
    const QByteArray warehouseCode = BizfejFormSaveField(Header.kulso_rakt);
    // Refused only when both sides keep stock per box; one such warehouse against an ordinary
    // partner passes.
    if (!IsBlank(Header.kulso_rakt, 6) && IsLocationWarehouse(warehouseCode) && IsLocationWarehouse(partnerCode))
        return Refuse(
            QStringLiteral("rsLocStockExchange=Helyretárolt raktárak között nem lehet közvetlen készletmozgás"),
            nullptr, FromCp1250(partnerCode).trimmed() + QStringLiteral(" - ") + FromCp1250(warehouseCode).trimmed());
    // 4
    try {
        CheckVoucherNumberChars(FromCp1250(BizfejFormSaveField(Header.bszam)));
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message(), QString(), true);
        return false;
    }
    // 5
    if (Header.btip == 9) {
        if (IsStornoOfOther())
            return Refuse(QStringLiteral("rsNoStorno=A következő bizonylattípust nem sztornózható:"), nullptr,
                          QStringLiteral("(%1)").arg(Header.htip));
        // Without this setting the kdatum of a storno follows the voucher date. The copy starts at
        // the second byte because bdatum has no century byte.
        if (!Sysr().konyveles)
            std::memcpy(Header.kdatum + 1, Header.bdatum, 3);
        // Filled before the completeness check below, so that a storno is not refused for a tdatum
        // the user did not type.
        std::memcpy(Header.tdatum + 1, Header.kdatum + 1, 3);
    }
    // 6
    if (Incomplete3(Header.bdatum) || Incomplete4(Header.kdatum) || Incomplete4(Header.tdatum))
        return Refuse(QStringLiteral("rsDatumfill=A dátum kitöltése hiányos"));
    // 7
    if (EditMode == 1) {
        uint8_t key[255] = {};
        VoucherKeyOf(Header, reinterpret_cast<uint8_t(&)[kVoucherKeyLength]>(key));
        schema::BIZFEJ_Record found{};
        // These types are refused on a duplicate number in any case. For the others Sysr().bizfill
        // lets the entry go on: with it set, an existing number of type 1 passes here, while one
        // of type 13 does not.
        const bool numbersItself = (Header.btip >= 2 && Header.btip <= 6) || Header.btip == 13;
        if (data_->Bizfej().btrv(engine::op::kGetEqualKeyOnly, &found, 0, key)
            && (!Sysr().bizfill || numbersItself))
            return Refuse(QStringLiteral("rsRogzitett=Ilyen adat már létezik"), bszam,
                          FromCp1250(BizfejFormSaveField(Header.bszam)).trimmed());
    }
    // 8
    if (!TPrfStdBusinessYear::InBusinessYear(Date4(Header.kdatum)))
        return Refuse(QStringLiteral("rsSysDatEv=A dátum nem a könyvelési időszak része;"));
    // 9
    if (Sysr().afatelj && SzamlaTip->currentIndex() != 7 && !TPrfStdBusinessYear::InBusinessYear(Date4(Header.tdatum)))
        return Refuse(QStringLiteral("rsSysDatEv=A dátum nem a könyvelési időszak része;"));
    // 10
    if (IsBlank(Header.bszam, 8))
        return Refuse(QStringLiteral("rsBizempty=A bizonylatszám üres"), bszam);
    // 11
    if (EditMode == 1 && (SzamlaTip->currentIndex() != 2 || Header.btip == 9) && !CheckSettlementValue())
        return false;
    // 12
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    // Read from the header and not from partnerCode, because the settlement check above may have
    // replaced the partner with that of the referenced voucher.
    std::memcpy(key, Header.ugyf, 6);
    if (!data_->Ugyfel().btrv(engine::op::kGetEqual, &partner, 0, key))
        return Refuse(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"), ugyf);
    if (partner.ervenyes == 0)
        return Refuse(QStringLiteral("rsErvenytelen=Érvénytelen"), ugyf, FromCp1250(partnerCode).trimmed());
    // Both bits must be set and the low bit of kapcs2 clear. A kapcs of 0x30 is then accepted for
    // types 3 and 4 but not for 1 and 2, and 0x20 alone is refused for all of 1 to 4.
    const bool ownWarehouse = (partner.kapcs & (kKindTrading | kKindWarehouse)) == (kKindTrading | kKindWarehouse)
                              && !(partner.kapcs2 & 0x01);
    if ((Header.btip >= 1 && Header.btip <= 4 && !(partner.kapcs & kKindTrading))
        || (Header.btip >= 1 && Header.btip <= 2 && ownWarehouse))
        return Refuse(QStringLiteral("rsPartnertip=Nem megfelelő partnertípus"), ugyf);
    // Assigned after the partner has passed its checks, so a refused code leaves the previous
    // Partner in place.
    Partner = partner;
    // 13
    RefFound = false;
    // RefFound tells the later steps and the save whether RefHeader may be used, so it is reset
    // first: with the second-index choice skipped here, an earlier lookup must not count.
    if (SzamlaTip->currentIndex() != 2) {
        uint8_t refKey[255] = {};
        refKey[0] = Header.htip;
        std::memcpy(refKey + 1, Header.hszam, 8);
        // The key is type, eight bytes of number and three of date, 12 bytes in all; the century
        // byte of hdatum is left out.
        std::memcpy(refKey + 9, Header.hdatum + 1, 3);
        RefFound = data_->Bizfej().btrv(engine::op::kGetEqual, &RefHeader, 0, refKey);
    }
    // 14
    if (EditMode == 2 && !Sysr().nlofkv && (Header.btip == 3 || Header.btip == 4) && Sysr().bankbiz && !RefFound)
        return Refuse(QStringLiteral("rsUndefhiv=Ismeretlen bizonylat a hivatkozásban"), htip);
    // 15
    if (RefFound && std::memcmp(RefHeader.ugyf, Header.ugyf, 6) == 0)
        Header.telep = RefHeader.telep;
    // Blanks the currency in the window's working copy only, not in the stored partner, and does
    // so before the due date is computed from that copy.
    if (ParamSet.deviza != 2)
        std::memset(Partner.deviza, ' ', sizeof Partner.deviza);
    ComputeDueDate(Header, Partner, workCalendar_);
    fdatEvHoNap->setText(TPrfStdDates::DatumToStr(Date4(Header.fdatum)));
    // 16
    if (!IsBlank(Header.kulso_rakt, 6) && partnerCode == warehouseCode)
        return Refuse(QStringLiteral("rsSamePartner=A partner és a raktár nem lehet azonos"), kulso_rakt);
    // 17
    if (EditMode == 1 && Header.btip <= 14 && Sysr().iktat[Header.btip] && ChosenFilingItem == 0)
        return Refuse(QStringLiteral("rsIktato=Iktatószám kiválasztása kötelező"));
    // 18
    if (ParamSet.kulsrakt != 0 && Sysr().raktar && IsBlank(Header.kulso_rakt, 6))
        return Refuse(QStringLiteral("rsNorakt=A raktár hiányzik, vagy nem külső raktár"), kulso_rakt);
    // 19
    if (!FilingFieldFilled()) {
        // The page is shown before the message, so the user sees where the missing entry belongs.
        // Indexes start at 0, so this is the fourth page.
        XPageControl1->setCurrentIndex(3);
        return Refuse(QStringLiteral("rsIktatDefError=Az iktatási hely nem lett meghatározva"));
    }
    // 20
    SetField(Header.LBszam, LBszam->text());
    // The upper bound keeps the index inside the list when it has fewer than ten entries.
    if (EditMode == 1 && Header.btip == 10 && Ert().rendstat)
        SzamlaTip->setCurrentIndex(std::min(9, SzamlaTip->count() - 1));
    SetField(Header.Paritas, Paritas->currentText().left(3));
    // A combo box without a selection reports -1, which would become 255 in the byte field; it is
    // stored as 0.
    Header.Fuvar = static_cast<uint8_t>(std::max(0, Fuvar->currentIndex()));
    return CheckTrader();
}

// Credit and debit notes and cash settlements take their value from the
// invoice they settle; a storno needs the voucher it reverses.
bool TBizfejForm::CheckSettlementValue()
{
    // Types 3 and 4 qualify by type alone, types 7 and 8 only with the second entry of SzamlaTip
    // chosen.
    const bool bank = Header.btip == 3 || Header.btip == 4;
    const bool cash = (Header.btip == 7 || Header.btip == 8) && SzamlaTip->currentIndex() == 1;
    // Fills RefHeader as a side effect; its content counts only when the call returns true.
    const auto readReference = [this] {
        uint8_t key[255] = {};
        key[0] = Header.htip;
        std::memcpy(key + 1, Header.hszam, 8);
        std::memcpy(key + 9, Header.hdatum + 1, 3);
        return data_->Bizfej().btrv(engine::op::kGetEqual, &RefHeader, 0, key);
    };
    if (Sysr().bankbiz && (bank || cash)) {
        const bool found = readReference();
        // With nlofkv set, or another first letter in bankbiztip, an unknown reference is let
        // through and the value stays as it was.
        if (!found && !Sysr().nlofkv && Sysr().bankbiztip.startsWith('H'))
            return Refuse(QStringLiteral("rsUndefhiv=Ismeretlen bizonylat a hivatkozásban"));
        if (found) {
            // In this mode the reference decides the partner: whatever code was typed is replaced,
            // and the partner lookup that follows in the header check reads the new one.
            if (Sysr().nlofkv) {
                std::memcpy(Header.ugyf, RefHeader.ugyf, 6);
                Header.telep = RefHeader.telep;
            }
            // The value becomes what is still open on the referenced voucher, not its full amount.
            // The last argument is 1 for types 3 and 7 and 2 for types 4 and 8.
            Header.ertek = GetVoucherOpenAmount(&data_->Bizfej(), &data_->Biztet(), &data_->Bizdev(), false,
                                                QByteArray(8, ' '), RefHeader, Header.btip == 3 || Header.btip == 7 ? 1 : 2);
            ShowValue();
        }
    }
    if (Header.btip == 9) {
        // A storno has no way round a missing reference, whatever the settings say, since
        // PrepareStorno works on the voucher just read.
        if (!readReference())
            return Refuse(QStringLiteral("rsUndefhiv=Ismeretlen bizonylat a hivatkozásban"));
        if (!PrepareStorno())
            return false;
    }
    return true;
}

bool TBizfejForm::CheckTrader()
{
    const QString code = kereskedo->text().trimmed();
    // The trader is optional: an empty field is stored as blanks and passes.
    if (code.isEmpty()) {
        std::memset(Header.kereskedo, ' ', sizeof Header.kereskedo);
        return true;
    }
    schema::UGYFEL_Record trader{};
    uint8_t key[255] = {};
    const QByteArray bytes = ToCp1250(code).leftJustified(6, ' ', true);
    std::memcpy(key, bytes.constData(), 6);
    if (data_->Ugyfel().btrv(engine::op::kGetEqual, &trader, 0, key)) {
        std::memcpy(Header.kereskedo, trader.kod, 6);
        return true;
    }
    // The page is switched first, because a field on a hidden page could not take the focus Refuse
    // gives it.
    XPageControl1->setCurrentIndex(1);
    return Refuse(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"), kereskedo, code);
}

double TBizfejForm::ItemTotal() const
{
    double total = 0;
    // Only the first ItemCount entries are in use; the array behind items_ is larger and what
    // follows must not be summed.
    for (int i = 0; i < ItemCount; ++i)
        total += (*items_)[size_t(i)].ertek;
    return total;
}

// Every VAT row posts to accounts that take postings; a voucher of the
// invoice types without any VAT row is saved only when the user says so.
bool TBizfejForm::CheckVatRows()
{
    // 6 stands for go on and 7 for refused. EndEdit reads the 7 after a failed modification to
    // keep the item window open with its rows.
    VatRowAnswer = 6;
    // Starts as false for an empty list, which would otherwise count as wholly in foreign currency
    // and skip the question about the missing VAT row.
    bool allForeign = ItemCount > 0;
    for (int i = 0; i < ItemCount; ++i) {
        const TItemImage& item = (*items_)[size_t(i)];
        allForeign = allForeign && !IsBlank(item.deviza, 3) && item.devertek != 0;
    }
    if (allForeign || Header.btip < 1 || Header.btip > 9)
        return true;
    bool hasVatRow = false;
    for (int i = 0; i < ItemCount; ++i) {
        const TItemImage& item = (*items_)[size_t(i)];
        if (item.tettip != kVatRowKind)
            continue;
        hasVatRow = true;
        // Both accounts of the row must exist and have a nonzero tipus; one bad account refuses
        // the whole voucher.
        for (const char* account : {item.fk1, item.fk2}) {
            schema::SZAMLA_Record record{};
            uint8_t key[255] = {};
            std::memcpy(key, account, 8);
            if (!man_->Szamla()->btrv(engine::op::kGetEqual, &record, 0, key) || record.tipus == 0) {
                VatRowAnswer = 7;
                return Refuse(QStringLiteral("rsAfacsopkont=Csoport kontírozás az ÁFA könyvelésnél"));
            }
        }
    }
    if (hasVatRow)
        return true;
    const int t = Header.btip;
    // With nlofkv set types 3 and 4 ask as well. Types 5, 6 and 9 without a VAT row pass without a
    // question.
    const bool asks = Sysr().nlofkv ? (t >= 1 && t <= 4) || t == 7 || t == 8 : t == 1 || t == 2 || t == 7 || t == 8;
    if (asks && !PrfStd().Confirm(QStringLiteral("rsNoafasor=NINCS ÁFASOR! Könyvelhető?"),
                                  QStringLiteral(" ->") + BizIdShortText(&Header, u'b'))) {
        VatRowAnswer = 7;
        return false;
    }
    return true;
}

// The due date by the payment mode and the partner's rule; cash and card
// payments fall due on the voucher date.
void TBizfejForm::RecomputeDueDate()
{
    ComputeDueDate(Header, Partner, workCalendar_);
    const bool emptyDue = Header.fdatum[1] == 0 && Header.fdatum[2] == 0 && Header.fdatum[3] == 0;
    // An empty due date is filled from the voucher date, and an equal one just gets its century
    // set again. A due date that differs from the voucher date is kept even for these payment
    // modes.
    if ((Header.fizmo == 3 || Header.fizmo == 10) && (emptyDue || std::memcmp(Header.fdatum + 1, Header.bdatum, 3) == 0)) {
        std::memcpy(Header.fdatum + 1, Header.bdatum, 3);
        SetCentury(Header.fdatum);
    }
}

// A cash register takes no negative total, and no row after which the
// running sum is negative.
bool TBizfejForm::CashRegisterRowsPass()
{
    if (ItemTotal() < 0)
        return Refuse(QStringLiteral("rsPenztgepNegativ=A pénztárgépre nem lehet negatív összeget küldeni!"));
    double running = 0;
    for (int i = 0; i < ItemCount; ++i) {
        // Rows of 500, -700 and 300 total 100 and pass the first test, but the sum after the
        // second row is -200, so the voucher is refused. The order of the rows therefore matters.
        running += (*items_)[size_t(i)].ertek;
        if (running < 0)
            return Refuse(QStringLiteral(
                "rsPenztgepNegativTet=A pénztárgépre nem lehet negatív egyenlegbe forduló tételeket küldeni!"));
    }
    return true;
}

// The plan voucher named for deletion goes with its rows, inside the save's
// transaction; only a type-14 voucher of exactly that number is deleted.
void TBizfejForm::DeletePlanVoucher()
{
    if (PlanToDelete.trimmed().isEmpty())
        return;
    uint8_t key[255] = {};
    key[0] = 14;
    std::memcpy(key + 1, PlanToDelete.leftJustified(8, ' ', true).constData(), 8);
    schema::BIZFEJ_Record plan{};
    TTopFile* bizfej = man_->Bizfej();
    // The date of the plan is not known, so the search takes the first key at or after type 14 and
    // the number with zero bytes behind. It may hit another voucher, hence the comparison of type
    // and number.
    if (!bizfej->btrv(engine::op::kGetGreaterOrEqual, &plan, 0, key) || plan.btip != 14
        || std::memcmp(plan.bszam, key + 1, 8) != 0)
        return;
    TTopFile* biztet = man_->Biztet();
    for (int line = 1; line <= plan.tetdb; ++line) {
        uint8_t rowKey[255] = {};
        RowKeyOf(plan, uint8_t(line), reinterpret_cast<uint8_t(&)[kRowKeyLength]>(rowKey));
        schema::BIZTET_Record row{};
        // A row that is already gone is passed over, but one that is found and cannot be deleted
        // stops the save: the exception makes SaveInTransaction roll back the rows deleted so far.
        if (biztet->btrv(engine::op::kGetEqual, &row, 0, rowKey) && !biztet->btrv(engine::op::kDelete, &row, 0, rowKey))
            throw ETranException(QString());
    }
    if (!bizfej->btrv(engine::op::kDelete, &plan, 0, key))
        throw ETranException(QString());
}

void TBizfejForm::ClearSaveHooks()
{
    // The saver is reused for the next voucher, so hooks left on it would run for that one too.
    // They are dropped before fulfilment_, which installed some of them, is destroyed.
    if (saver_) {
        saver_->OnSave = nullptr;
        saver_->OnItemWrite = nullptr;
        saver_->OnAfterSave = nullptr;
    }
    fulfilment_.reset();
}

// The next voucher starts without the warehouse unless the parameter set
// keeps it; a refused save keeps it, as the user typed it.
void TBizfejForm::ForgetWarehouseUnlessKept()
{
    if (ParamSet.kulsrakt != 2)
        std::memset(Header.kulso_rakt, ' ', sizeof Header.kulso_rakt);
}

void TBizfejForm::KeepFirstSavedKey()
{
    // Later saves in the same window do not overwrite the key, so a caller gets the first voucher
    // that was stored.
    if (!OpenedByCaller || HasFirstSavedKey)
        return;
    VoucherKeyOf(Header, reinterpret_cast<uint8_t(&)[kVoucherKeyLength]>(*FirstSavedKey.data()));
    HasFirstSavedKey = true;
}

// The transaction of a save: the window's checks before and after the
// saver's writing; anything refused rolls everything back.
bool TBizfejForm::SaveInTransaction(char mode, bool& saved)
{
    saved = false;
    const bool isNew = mode == 'f';
    // When no transaction could be opened there is nothing to abort, so this is the one failure
    // that returns without AbortTransaction.
    if (!BeginTransaction())
        return false;
    try {
        DeletePlanVoucher();
        if (!BeforeSaveCheck(isNew ? 1 : 0)) {
            AbortTransaction();
            return false;
        }
        // Another workstation may have reversed the voucher since the header
        // check: asked again here, where nobody else writes meanwhile.
        if (isNew && StornoFlag) {
            const QString refused = StornoRefusedMeanwhile();
            if (!refused.isEmpty()) {
                // Aborted before the message appears, so that the transaction is not held open
                // while the user reads it.
                AbortTransaction();
                PrfStd().Alert(refused);
                return false;
            }
        }
        bool stopped = false;
        schema::BIZFEJ_Record copy = SavedHeader;
        // The cash-register prefix numbers this voucher only.
        struct TPrefixGuard {
            QByteArray& prefix;
            QByteArray kept;
            // Puts the prefix back on each way out of the block, exceptions included. The settings
            // belong to the reused saver, and a prefix left there would number later vouchers.
            ~TPrefixGuard() { prefix = kept; }
        } prefixGuard{saver_->Settings.bizazon[1], saver_->Settings.bizazon[1]};
        if (!cashPrefix_.isEmpty())
            saver_->Settings.bizazon[1] = cashPrefix_;
        const bool written = isNew ? saver_->SaveNew(CurrentPosition, copy, 1, false, StornoFlag, StornoKind, stopped,
                                                     *items_, ItemCount, Header, ParamSet.alap)
                                   : saver_->SaveModified(CurrentPosition, SavedHeader, 0, false, StornoFlag,
                                                          StornoKind, stopped, *items_, ItemCount, Header);
        // Set before the result is judged, because EndEdit needs it precisely after a failed save
        // to decide whether the modification goes on.
        RetryFlag = stopped;
        // The second check runs only after a successful write and still inside the transaction, so
        // its refusal also undoes rows already written.
        if (!written || !AfterSaveCheck(Header, *items_, isNew ? 1 : 0, ItemCount)) {
            AbortTransaction();
            return false;
        }
        // The reversed voucher is marked with the storno, or neither is saved.
        if (isNew && StornoFlag)
            StornoKezel();
        if (!EndTransaction()) {
            AbortTransaction();
            return false;
        }
        // Reported only after the commit has succeeded; the caller relies on this flag and not on
        // the return value.
        saved = true;
        return true;
    } catch (const ETranException& error) {
        AbortTransaction();
        // An empty message means the save ends without a further alert; DeletePlanVoucher throws
        // that way, for example.
        if (!error.Message().isEmpty())
            PrfStd().Alert(error.Message());
        return false;
    } catch (...) {
        // Any other exception is passed on, but not before the transaction is closed.
        AbortTransaction();
        throw;
    }
}

void TBizfejForm::InstallOrderHooks()
{
    const char mode = Ert().rendeluj.isEmpty() ? ' ' : Ert().rendeluj.at(0);
    auto fulfilment = std::make_unique<TOrderFulfilment>(*man_, mode);
    if (!fulfilment->InstallFor(*saver_, Header.btip))
        return;
    // An order awaiting its advance is invoiced for the advance its rows
    // summed, not for its whole value.
    fulfilment->AdvanceAmount = [this](const THeader&) { return saver_->SideTotals.advance; };
    fulfilment->AdvanceText = [this](const THeader&) { return saver_->SideTotals.articles; };
    Header.tetdb = static_cast<decltype(Header.tetdb)>(ItemCount);
    // Kept in the form so that it lives through the save; ClearSaveHooks releases it. If
    // InstallFor declines, the local object simply goes away.
    fulfilment_ = std::move(fulfilment);
}

void TBizfejForm::InstallPartInvoiceHook()
{
    if (!itemWindow_ || !itemWindow_->DrawsPartInvoices())
        return;
    // The hook installed earlier is moved into this one and runs first, and its refusal ends the
    // call. Assigning OnSave without this chaining would switch off the earlier hook.
    saver_->OnSave = [this, chained = std::move(saver_->OnSave)](THeader& header, bool before) {
        if (chained && !chained(header, before))
            return false;
        // Settled in the call after the writing, when the header holds its final fdatum.
        if (!before)
            itemWindow_->SettleDrawnPartInvoices(header.fdatum);
        return true;
    };
}

TTetelSave& TBizfejForm::Saver()
{
    // Created at first use and then kept, with the settings of that moment. It points at the
    // form's SideLists, so changes to the list are seen without binding again.
    if (!saver_) {
        saver_ = std::make_unique<TTetelSave>(TVoucherSettings::Current());
        saver_->BindTables(man_.get());
        saver_->SideLists = &SideLists;
    }
    return *saver_;
}

// Mode 'f' saves a new voucher; other modes take the modification path. The checks come first,
// then the hooks, then the transaction, and mailing, transfer and printing only after the commit,
// since they could not be rolled back.
bool TBizfejForm::kiirkezel(char mode)
{
    struct THookGuard {
        TBizfejForm* form;
        bool saved = false;
        // Runs on each return below, so a refusal halfway through installing hooks leaves none on
        // the saver. The warehouse is forgotten only after a successful save.
        ~THookGuard()
        {
            form->ClearSaveHooks();
            if (saved)
                form->ForgetWarehouseUnlessKept();
        }
    } guard{this};
    Saver();
    RetryFlag = false;
    StornoFlag = Header.btip == 9;
    if (!CheckVatRows())
        return false;
    RecomputeDueDate();
    const bool isNew = mode == 'f';
    if (isNew) {
        if (Ert().pgport != 0 && !CashRegisterRowsPass())
            return false;
        if (Sysr().fizablak && (Header.btip == 1 || Header.btip == 7) && !PaymentWindowConfirms()) {
            if (Sysr().brutto)
                ItemCount = 0;
            return false;
        }
        if (StornoFlag) {
            Header.stat = 2;
            // A storno does not keep a typed warehouse: it is blanked and then, if the reference
            // was found, taken from the reversed voucher together with its two dates.
            std::memset(Header.kulso_rakt, ' ', sizeof Header.kulso_rakt);
            if (RefFound) {
                std::memcpy(Header.kulso_rakt, RefHeader.kulso_rakt, 6);
                std::memcpy(Header.tdatum, RefHeader.tdatum, 4);
                std::memcpy(Header.kdatum, RefHeader.kdatum, 4);
            }
        }
        InstallOrderHooks();
        InstallReferenceHooks();
        InstallOrderCompletion();
        InstallSupplierOrderLinks();
        InstallRearrangementHook();
        // Last of the installers for new vouchers, so it wraps the OnSave hook that is set by
        // then.
        InstallPartInvoiceHook();
    }
    InstallCompanionHooks(isNew);
    InstallSelfAssessedVatHook(*saver_, Header);
    bool saved = false;
    SaveInTransaction(mode, saved);
    guard.saved = saved;
    // Nothing saved: the entry stays as typed, in its mode, to be corrected
    // (the notes it invoices with it).
    if (!saved)
        return false;
    // These lists are emptied only after a commit. After a failed save they are still needed for
    // the next attempt.
    NotesToClose.clear();
    RowsToMove.clear();
    HasOrderToComplete = false;
    ConsignmentPending = false;
    if (isNew) {
        saver_->MailCommittedVoucher(Header);
        // The voucher is already stored here, so a failed transfer gives just a message and the
        // save still counts as successful.
        if (!TransferVoucher(*man_, saver_->Settings, Header, *items_, ItemCount))
            PrfStd().Alert(Tr(QStringLiteral("rsBizSender=A bizonylat továbbítás sikertelen")));
    }
    KeepFirstSavedKey();
    if (isNew)
        FileSavedVoucher();
    SaveUserFields();
    if (isNew && saver_->SideTotals.advance != 0)
        ElolegSzamlaNyomtat();
    if (isNew)
        SettleSplitPayment();
    if (isNew && Ert().pgport != 0)
        PrintCashReceipt();
    // For a new voucher the mode is left to EndEdit, which still has to act on it.
    if (!isNew)
        EditMode = 0;
    return true;
}

void TBizfejForm::Visszaolvas()
{
    // Position 0 means that no voucher is current. Then, or when the record cannot be read, the
    // window shows an empty header of the chosen type.
    if (CurrentPosition != 0 && data_->Bizfej().GetDirectRecord(CurrentPosition, &Header)) {
        EditMode = 0;
    } else {
        InitVoucherHeader(TVoucherSettings::Current(), Header, true);
        Header.btip = ChosenType;
    }
    // The voucher read back may be of another type than the window's; unless alap is 2 it is
    // replaced by an empty header, so that the window does not leave its type.
    if (ParamSet.alap != 2 && Header.btip != ChosenType) {
        InitVoucherHeader(TVoucherSettings::Current(), Header, true);
        Header.btip = ChosenType;
    }
    ShowHeader();
}

bool TBizfejForm::EndEdit()
{
    BtnPardon->setEnabled(true);
    Kilepes->setEnabled(true);
    KarbanMenuItem->setEnabled(true);
    if (EditMode == 1)
        BtnUj->setEnabled(true);
    if (EditMode == 2)
        BtnModos->setEnabled(Sysr().bizonylmod);
    // Taken once and cleared at once, so the result of this item window cannot be acted on again
    // at the next end of an edit.
    const int gridResult = GridResult;
    GridResult = 0;
    // For a window opened by a caller the entry ends here: 2 tells the caller that the voucher was
    // saved, 3 that it was not.
    const auto finishSingle = [this](int code) {
        CallerResult = code;
        close();
        return true;
    };
    bool result = true;
    if (gridResult == 1) {
        if (EditMode == 1) {
            // Asked only for types 1 and 7 and for a partner with a limit. The early return leaves
            // EditMode at 1, so the entry can go on.
            if (Partner.hlimit != 0 && (Header.btip == 1 || Header.btip == 7) && !ConfirmCreditInfo())
                return false;  // the voucher stays in the window unsaved
            if (kiirkezel('f')) {
                AfterEditSaved();
                if (OpenedByCaller)
                    return finishSingle(2);
                EditMode = 0;
                ShowHeader();
                form_out(0);
                // After a save the next new voucher is started at once, unless StayInNew holds it
                // back; that flag is cleared below and so works for one entry.
                if (!StayInNew)
                    BtnUjClick();
            } else {
                if (OpenedByCaller)
                    return finishSingle(3);
                result = false;
            }
            // Also reached after a failed save, when the window was not opened by a caller.
            if (NotifyAfterSave)
                AfterSaveNotify();
            StayInNew = false;
        } else if (EditMode == 2) {
            const bool saved = kiirkezel('m');
            if (OpenedByCaller)
                return finishSingle(saved ? 2 : 3);
            if (saved) {
                ShowHeader();
                form_out(0);
            } else if (RetryFlag || VatRowAnswer == 7) {
                // The modification goes on: the item window stays with its rows.
                result = false;
            } else {
                form_out(2);  // still in modify; Pardon re-reads the stored one
            }
        } else {
            form_out(EditMode);
        }
    } else {
        // A cancelled entry leaves its references and hooks behind.
        NotesToClose.clear();
        RowsToMove.clear();
        HasOrderToComplete = false;
        ConsignmentPending = false;
        ClearSaveHooks();
        ForgetWarehouseUnlessKept();
        // Other results than 2 do not close the window; it falls back to the stored voucher even
        // when a caller opened it.
        if (OpenedByCaller && gridResult == 2)
            return finishSingle(3);
        // Remembered here because the mode is reset in the next step, and a cancelled new entry
        // with result 2 starts another one.
        const bool wasNew = EditMode == 1;
        EditMode = 0;
        Visszaolvas();
        form_out(0);
        if (wasNew && gridResult == 2)
            BtnUjClick();
    }
    return result;
}

bool TBizfejForm::ConfirmCreditInfo()
{
    BizInfo->SetPartner(Partner);
    // The gross total comes from the item window, so that window must exist before this is called.
    BizInfo->SetInvoiceValue(itemWindow_->GrossTotal);
    // Within the limit the window accepts by itself.
    BizInfo->CheckMode = true;
    ShowModalScripted(BizInfo);
    return BizInfo->Accepted;
}

void TBizfejForm::CopyReferenceToRow(TRow& row)
{
    // Writes into the raw record at byte offset 135, eight bytes long. The compiler does not check
    // this, so a change to the layout of TRow has to be followed here.
    std::memcpy(reinterpret_cast<char*>(&row) + 135, Header.hszam, 8);
}

// With storage boxes in use: the warehouse's record says it keeps its stock
// per box (a company without a box file has none).
bool TBizfejForm::IsLocationWarehouse(const QByteArray& code)
{
    if (!Sysr().rakthely)
        return false;
    try {
        return stock::IsLocationWarehouse(man_->Ugyfel(), man_->Lokbox(), code);
    } catch (const EBorvikaException&) {
        return false;
    }
}
bool TBizfejForm::PartnerWithinLimit()
{
    // The view covers all six bytes, trailing blanks included, because the field has no
    // terminating zero.
    return PartnerWithinCreditLimit(*man_->Ugyfel(), *man_->Biztet(), QByteArrayView(Header.ugyf, 6));
}
