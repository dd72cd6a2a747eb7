// The pick lists of the voucher header window: "&Lista" (F6) opens the list
// that fits the field last entered, the window's record filters decide what
// the lists show, and FillFromReference takes the chosen record over when
// the list closes.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"
#include "app/voucherentry/TBizlisFilterForm.h"

#include "app/picklists/articles/CikkListaRow.h"
#include "app/picklists/common/TopSL.h"
#include "app/picklists/partners/BizfejLis.h"
#include "app/records/users/UserVisibility.h"
#include "app/vouchers/DueDate.h"
#include "app/vouchers/Settlements.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VoucherSettings.h"
#include "app/vouchers/procedures/WarehouseLists.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <cstring>

using namespace vouchers;

namespace {

// These two exit codes count as a choice. The Run methods write 0 before a list opens and
// FillFromReference writes it again afterwards, so neither a cancelled list nor an earlier choice
// is taken for a new one.
constexpr uint8_t kChosen = 1, kChosenByDoubleClick = 4;

// The lists are made on first use, so a null pointer is normal here and means that nothing was
// chosen.
bool Chosen(const TCustomSegedLista* list)
{
    return list != nullptr && (list->List()->ExitCode == kChosen || list->List()->ExitCode == kChosenByDoubleClick);
}

// An empty search text matches every record, so a filter box left blank does not narrow the list.
// Otherwise the text may stand anywhere in the field, in either case.
template <size_t N>
bool Contains(const char (&field)[N], const QString& text)
{
    return text.trimmed().isEmpty() || FieldText(field).contains(text.trimmed(), Qt::CaseInsensitive);
}

} // namespace

// One list object serves both the partner fields and the outside warehouse field. Its filter looks
// at warehouseList_ on each call, so the flag has to be right before the list starts reading;
// RunPartnerList sees to that.
TCustomSegedLista* TBizfejForm::PartnerList()
{
    if (partnerList_ == nullptr) {
        partnerList_ = new TUgyfelSegedLista(this);
        partnerList_->Modal = true;
        partnerList_->OnFilter = [this](uint8_t kind) {
            const auto& partner = *static_cast<const schema::UGYFEL_Record*>(partnerList_->GetBuffer());
            return (warehouseList_ ? kraktfilter(kind, partner) : ugyfelfilter(kind, partner))
                   && partnerList_->FormFilter(kind);
        };
    }
    return partnerList_;
}

TCustomSegedLista* TBizfejForm::VoucherList()
{
    if (voucherList_ == nullptr) {
        voucherList_ = new TBizfejSegedLista(this);
        voucherList_->Modal = true;
        // The kind decides who is asked. A data row must pass both the window's filter and the
        // list form's own, a selected-row query is answered by bizfilter alone, and other kinds go
        // to the list form only.
        voucherList_->OnFilter = [this](uint8_t kind) {
            const auto& header = *static_cast<const schema::BIZFEJ_Record*>(voucherList_->GetBuffer());
            if (kind == TLstd::lsData)
                return bizfilter(kind, header) && voucherList_->FormFilter(kind);
            if (kind == TLstd::lsSelected)
                return bizfilter(kind, header);
            return voucherList_->FormFilter(kind);
        };
        // The partner file and the extra filter are attached only when the list form really is a
        // TBizfejLis; with another form the list still works, without them.
        if (auto* form = qobject_cast<TBizfejLis*>(voucherList_->ListForm())) {
            form->SetPartnerFile(&data_->Ugyfel());
            form->OnExtraFilter = [this](TBizfejLis*) { MnuFilterClick(); };
        }
    }
    return voucherList_;
}

// Unlike the other two lists, this one gets no filter from the window.
TCustomSegedLista* TBizfejForm::JobNumberList()
{
    if (jobList_ == nullptr) {
        jobList_ = new TMuszamSegedLista(this);
        jobList_->Modal = true;
    }
    return jobList_;
}

// Opens the voucher list at the given key, of which keyLength bytes are used, or from position 0
// when key is null. The caller must pass a key laid out for keyNumber, because the list is
// positioned by that order.
void TBizfejForm::RunVoucherList(uint8_t keyNumber, const uint8_t* key, int keyLength)
{
    TCustomSegedLista& list = *VoucherList();
    list.List()->KeyNumber = keyNumber;
    if (key != nullptr)
        list.PositionAt(key, keyLength);
    else
        list.List()->CurrentPos = 0;
    list.List()->ExitCode = 0;
    list.Execute(this);
}

// The choice is not taken over here: the caller runs FillFromReference once the list has closed.
void TBizfejForm::RunPartnerList(bool warehouses)
{
    TCustomSegedLista& list = *PartnerList();
    // Set before positioning and running, since the filter picks its rule by this flag.
    warehouseList_ = warehouses;
    list.List()->KeyNumber = 0;
    if (warehouses) {
        list.List()->CurrentPos = 0;
    } else {
        // The list starts at the code typed in the field that asked for it. Codes are blank-padded
        // to 6 bytes in the record, so "AB" has to be sought as "AB" and four blanks.
        const QByteArray code = ToCp1250((LastField == QLatin1String("kereskedo") ? kereskedo : ugyf)->text().trimmed());
        list.PositionAt(reinterpret_cast<const uint8_t*>(code.leftJustified(6, ' ', true).constData()), 6);
    }
    list.List()->ExitCode = 0;
    list.Execute(this);
}

// The currency list keeps its own Chosen flag instead of an exit code and writes its choice into
// the fields here, so BtnListaClick returns after it without calling FillFromReference.
void TBizfejForm::RunCurrencyList()
{
    if (currencyList_ == nullptr) {
        currencyList_ = new TDevListaForm(this);
        currencyList_->Deviza = &data_->Deviza();
        currencyList_->Bankxx = &data_->Bankxx();
    }
    // The form is kept between calls, so the flag of an earlier choice has to be cleared first.
    currencyList_->Chosen = false;
    ShowModalScripted(currencyList_);
    if (currencyList_->Chosen) {
        QTreeWidgetItem* row = currencyList_->Lista->currentItem();
        devizaIO->setText(currencyList_->ChosenIso());
        devVetel->setText(row->text(1).trimmed());
        devEladas->setText(row->text(2).trimmed());
        DevizaData = currencyList_->ChosenData();
        // Called by hand, and only after the code, both rates and DevizaData are set, so that it
        // works with the new values.
        devizaXExit();
    }
    devizaIO->setFocus();
}

// With EditMode 0 the button browses the stored vouchers whatever field was last entered. With 1
// or 2 LastField picks the list, and a field that has none ends the call. In other modes nothing
// happens.
void TBizfejForm::BtnListaClick()
{
    BtnLista->setFocus();
    const QString field = LastField;
    if (EditMode == 0) {
        TCustomSegedLista& list = *VoucherList();
        TTopFile* file = list.GetDefaultTopFile();
        if (ParamSet.alap > 1) {
            file->SetWhere(QString());
            RunVoucherList(list.List()->KeyNumber, nullptr, 0);
        } else {
            // Orders 2 to 4 are kept as the user left them and start from position 0. Any other
            // becomes order 0, whose key begins with the type byte, so one byte is enough to start
            // at ChosenType: order 1 with type 10 turns into order 0 with key {10}.
            uint8_t order = list.List()->KeyNumber;
            if (order < 2 || order > 4)
                order = 0;
            // This condition stays on the file until FillFromReference clears it; the lists opened
            // while editing rely on that to see the other types too.
            QString where = QStringLiteral("(btip=%1)").arg(ChosenType);
            if (ChosenType == 10 && OnlyStoppedOrders)
                where += QStringLiteral(" and (etip=6)");
            file->SetWhere(where);
            const uint8_t key[1] = {ChosenType};
            RunVoucherList(order, order == 0 ? key : nullptr, 1);
        }
        FillFromReference();
        return;
    }
    if (EditMode != 1 && EditMode != 2)
        return;
    if (field == QLatin1String("ugyf") || field == QLatin1String("kereskedo")) {
        RunPartnerList(false);
    } else if (field == QLatin1String("kulso_rakt")) {
        RunPartnerList(true);
    } else if (field == QLatin1String("btip")) {
        // A combo box with nothing selected gives -1, which is raised to 0 before it becomes a key
        // byte.
        const uint8_t key[1] = {uint8_t(std::max(0, btip->currentIndex()))};
        RunVoucherList(0, key, 1);
    } else if (field == QLatin1String("bszam")) {
        RunVoucherList(1, nullptr, 0);
    } else if (field == QLatin1String("htip") || field == QLatin1String("hszam")) {
        // The key is the type byte followed by the 8-byte number. From "htip" the number stays
        // zero, so the list starts ahead of the first number of that type; from "hszam" it starts
        // at the typed number.
        uint8_t key[9] = {};
        const int type = btip->currentIndex();
        key[0] = uint8_t(std::max(0, htip->currentIndex()));
        if (field == QLatin1String("htip")) {
            // Types 3 and 7 start at vouchers of type 1, types 4 and 8 at type 2, whatever "htip"
            // shows. A voucher of type 7 thus gives the key {1, 0, ...}.
            if (type == 3 || type == 7)
                key[0] = 1;
            else if (type == 4 || type == 8)
                key[0] = 2;
        } else {
            const QByteArray number = ToCp1250(hszam->text().trimmed()).leftJustified(8, ' ', true);
            std::memcpy(key + 1, number.constData(), 8);
        }
        // The key fits order 0 only, so in another order the list starts from position 0.
        const uint8_t order = VoucherList()->List()->KeyNumber;
        RunVoucherList(order, order == 0 ? key : nullptr, 9);
    } else if (field == QLatin1String("devizaIO")) {
        RunCurrencyList();
        return;
    } else if (field == QLatin1String("mszamkod")) {
        DatesLoad();
        JobNumberList()->List()->ExitCode = 0;
        JobNumberList()->Execute(this);
    } else {
        return;
    }
    FillFromReference();
}

// Decides on each row of the voucher list, with the cheap tests first. For a selected-row query
// the answer is true for vouchers with stat 0, the same ones that OnlyValidVouchers hides; for
// kinds other than data it is true.
bool TBizfejForm::bizfilter(uint8_t kind, const schema::BIZFEJ_Record& header)
{
    if (kind == TLstd::lsSelected)
        return header.stat == 0;
    if (kind != TLstd::lsData)
        return true;
    // Has to come before the next test, which uses btip as an index.
    if (header.btip > 14)
        return false;
    // The type's number pattern is compared over its first seven characters. A blank in it accepts
    // any character and "xxxxxxxx" switches the test off. The pattern "AB 24" lets "AB724001"
    // through but not "AB725001".
    if (Sysr().parabszam && Sysr().bizazonmod) {
        const QByteArray prefix = Sysr().bizazon[header.btip].left(8);
        if (prefix != "xxxxxxxx")
            for (int i = 0; i < std::min(7, int(prefix.size())); ++i)
                if (prefix[i] != ' ' && prefix[i] != header.bszam[i])
                    return false;
    }
    // When a reference is being picked and ParamSet.alap is 0, only vouchers of the type shown in
    // "htip" remain, and type 9 beside them.
    if ((LastField == QLatin1String("htip") || LastField == QLatin1String("hszam")) && ParamSet.alap == 0
        && header.btip != 9 && header.btip != htip->currentIndex())
        return false;
    if (OnlyValidVouchers && header.stat == 0)
        return false;
    // No filter form means no filter: MnuFilterClick deletes the form when it comes back empty.
    if (listFilter_ == nullptr)
        return true;
    const TBizlisFilterForm& filter = *listFilter_;
    if (!Contains(header.bszam, filter.bszam->text()) || !Contains(header.ugyf, filter.ukod->text()))
        return false;
    // This test reads the partner file for each row, so it runs only when a name was given. A
    // voucher whose partner cannot be read does not match a name.
    if (!filter.unev->text().trimmed().isEmpty()) {
        schema::UGYFEL_Record partner{};
        if (!ReadPartnerCode(FieldBytes(header.ugyf), partner) || !Contains(partner.nev, filter.unev->text()))
            return false;
    }
    // A bound of 0 is an open end: from 1000 to 0 shows every value from 1000 up. The filing
    // numbers below work the same way.
    if ((filter.ValueFrom() != 0 && header.ertek < filter.ValueFrom())
        || (filter.ValueTo() != 0 && header.ertek > filter.ValueTo()))
        return false;
    if (!Contains(header.hszam, filter.hszam->text()))
        return false;
    // Byte 2 is the month, and without one there is no date filter, so a year alone does not
    // narrow the list. The comparison skips the century byte and needs the same year, month and
    // day.
    uint8_t posting[4];
    filter.PostingDate(posting);
    if (posting[2] != 0 && std::memcmp(posting + 1, header.kdatum + 1, 3) != 0)
        return false;
    if ((filter.FilingFrom() != 0 && header.iktszam < filter.FilingFrom())
        || (filter.FilingTo() != 0 && header.iktszam > filter.FilingTo()))
        return false;
    return true;
}

// Visibility is tested for every kind of query, the rest for data rows only. Partners with
// ervenyes 0 appear only when Sysr().statusz is on, and the trading or the plant bit is required:
// a kapcs of 0x20, warehouse only, is left out, while 0x30 is shown.
bool TBizfejForm::ugyfelfilter(uint8_t kind, const schema::UGYFEL_Record& partner)
{
    if (!CanSeeUserRecord(2, partner.modosito))
        return false;
    if (kind != TLstd::lsData)
        return true;
    return uint8_t(partner.kod[0]) != 254 && (partner.ervenyes != 0 || Sysr().statusz)
           && (partner.kapcs & (kPartnerTrading | kPartnerPlant)) != 0;
}

// The user's warehouse restrictions are loaded anew for each data row, so a change to them takes
// effect without reopening the window.
bool TBizfejForm::kraktfilter(uint8_t kind, const schema::UGYFEL_Record& partner)
{
    if (kind != TLstd::lsData)
        return true;
    return uint8_t(partner.kod[0]) != 254
           && vouchers::KulsoRaktarFilter(LoadUserWarehouseRestrictions(), partner, nullptr);
}

// Returns false when no voucher was chosen. Otherwise a browsing window moves to the chosen
// voucher, while an editing one copies only selected fields into the voucher being worked on.
bool TBizfejForm::TakeVoucherChoice()
{
    if (!Chosen(voucherList_))
        return false;
    const auto picked = *static_cast<const schema::BIZFEJ_Record*>(voucherList_->GetBuffer());
    const QString field = LastField;
    if (EditMode == 0) {
        // The voucher is read again from the file by its key, so that the file stands on it and
        // GetPosition can give the place that ShownStoredHeader later reads from.
        uint8_t key[255] = {};
        std::memcpy(key, &picked, kVoucherKeyLength);
        if (data_->Bizfej().btrv(engine::op::kGetEqual, &Header, 0, key))
            data_->Bizfej().GetPosition(CurrentPosition);
        LoadUserFields();
        ShowHeader();
        return true;
    }
    // What is typed but not yet left stays.
    DatesLoad();
    SetFieldText(Header.kereskedo, kereskedo->text());
    if (field == QLatin1String("btip") || field == QLatin1String("bszam")) {
        // Sysr().ovrsz tells, for each voucher type, which fields are copied. A field that is off
        // keeps its present value, and a type above 14 copies nothing, which also keeps the index
        // in range.
        const auto on = [this](Ovrsz kind) { return Header.btip <= 14 && Sysr().ovrsz[kind][Header.btip]; };
        if (on(kBsz))
            std::memcpy(Header.bszam, picked.bszam, 8);
        if (on(kBdat))
            std::memcpy(Header.bdatum, picked.bdatum, 3);
        if (on(kUgyf))
            std::memcpy(Header.ugyf, picked.ugyf, 6);
        if (on(kFizm))
            Header.fizmo = picked.fizmo;
        if (on(kFdat))
            std::memcpy(Header.fdatum, picked.fdatum, 4);
        if (on(kHtip))
            Header.htip = picked.htip;
        if (on(kHsz))
            std::memcpy(Header.hszam, picked.hszam, 8);
        if (on(kHdat))
            std::memcpy(Header.hdatum, picked.hdatum, 4);
        if (on(kEdat))
            std::memcpy(Header.edatum, picked.edatum, 4);
        if (on(kTdat))
            std::memcpy(Header.tdatum, picked.tdatum, 4);
        if (on(kKdat))
            std::memcpy(Header.kdatum, picked.kdatum, 4);
        LoadUserFields();
    } else if (field == QLatin1String("htip") || field == QLatin1String("hszam")) {
        TakeReferenceChoice(picked);
    }
    ShowHeader();
    // LastField holds the object name of the field, so the focus can return to where the list was
    // called from.
    if (QWidget* focus = findChild<QWidget*>(field))
        focus->setFocus();
    return true;
}

// Makes the picked voucher the reference of the current one. Its type, number and date go into the
// reference fields, while partner, site and payment mode are taken over as the voucher's own.
void TBizfejForm::TakeReferenceChoice(const schema::BIZFEJ_Record& picked)
{
    RefHeader = picked;
    Header.htip = picked.btip;
    std::memcpy(Header.hszam, picked.bszam, 8);
    // The voucher date has three bytes and the reference date four, so the century is worked out
    // from the year: 24, 2, 15 is stored as CenturyOf(24), 24, 2, 15.
    Header.hdatum[0] = CenturyOf(picked.bdatum[0]);
    std::memcpy(Header.hdatum + 1, picked.bdatum, 3);
    std::memcpy(Header.ugyf, picked.ugyf, 6);
    Header.telep = picked.telep;
    Header.fizmo = picked.fizmo;
    // Types 3 and 4 qualify as they are, types 7 and 8 only with the second entry of SzamlaTip.
    // With Sysr().bankbiz on, the value then becomes what is still open on the picked voucher; the
    // last argument is 1 for types 3 and 7 and 2 for 4 and 8.
    const bool bank = Header.btip == 3 || Header.btip == 4;
    const bool cash = (Header.btip == 7 || Header.btip == 8) && SzamlaTip->currentIndex() == 1;
    if (Sysr().bankbiz && (bank || cash))
        Header.ertek = GetVoucherOpenAmount(&data_->Bizfej(), &data_->Biztet(), &data_->Bizdev(), false,
                                            QByteArray(8, ' '), picked, Header.btip == 3 || Header.btip == 7 ? 1 : 2);
    // Comes last because the due date is computed from the header and partner just taken over. If
    // the partner cannot be read, the due date stays as it was.
    if (ReadPartnerCode(FieldBytes(Header.ugyf), Partner))
        ComputeDueDate(Header, Partner, workCalendar_);
}

// Takes over from at most one list, vouchers first, then partners, then job numbers. Partner and
// job choices count only while a voucher is being edited.
void TBizfejForm::FillFromReference()
{
    if (MarkedForClosing)
        return;
    if (voucherList_ != nullptr && Chosen(voucherList_)) {
        TakeVoucherChoice();
    } else if (Chosen(partnerList_) && (EditMode == 1 || EditMode == 2)) {
        const auto& partner = *static_cast<const schema::UGYFEL_Record*>(partnerList_->GetBuffer());
        // The same partner list answers for three fields, so LastField decides where the code
        // goes. For "kereskedo" only the boxes are filled here; TakeVoucherChoice, for one, copies
        // that box into the header.
        if (LastField == QLatin1String("kulso_rakt")) {
            kulso_rakt->setText(FieldText(partner.kod));
            SetFieldText(Header.kulso_rakt, kulso_rakt->text());
            raktNev->setText(FieldText(partner.nev));
            kulso_rakt->setFocus();
        } else if (LastField == QLatin1String("ugyf")) {
            ugyf->setText(FieldText(partner.kod));
            SetFieldText(Header.ugyf, ugyf->text());
            Partner = partner;
            ShowPartnerName(partner);
            ugyf->setFocus();
        } else if (LastField == QLatin1String("kereskedo")) {
            kereskedo->setText(FieldText(partner.kod));
            kereskedoNev->setText(QStringList{FieldText(partner.nev), QString::number(partner.irsz),
                                              FieldText(partner.varos), FieldText(partner.utca)}
                                      .join(u' '));
            kereskedo->setFocus();
        }
    } else if (Chosen(jobList_) && (EditMode == 1 || EditMode == 2)) {
        const auto* record = static_cast<const char*>(jobList_->GetBuffer());
        // The job number is the first 12 bytes of the record. MunkaszamTeszt runs after the box is
        // filled, as it would have nothing new to test before.
        mszamkod->setText(FromCp1250(QByteArray(record, 12)).trimmed());
        MunkaszamTeszt();
        mszamkod->setFocus();
    }
    // All exit codes are cleared, not just that of the list used, since the next call looks at all
    // three again and would take an old choice once more.
    for (TCustomSegedLista* list : {voucherList_, partnerList_, jobList_})
        if (list != nullptr)
            list->List()->ExitCode = 0;
    if (voucherList_ != nullptr)
        voucherList_->GetDefaultTopFile()->SetWhere(QString());
}

// The filter form exists only as long as it holds a condition, and keeps its entries from one call
// to the next.
void TBizfejForm::MnuFilterClick()
{
    if (listFilter_ == nullptr) {
        listFilter_ = new TBizlisFilterForm(this);
        // A new form gets the working year with month and day 0: a YearText of "2024" gives 2000 +
        // 24 and the text "2024.00.00".
        listFilter_->kdatum->setText(QStringLiteral("%1.00.00").arg(2000 + PrgIni().YearText.right(2).toInt()));
    }
    ShowModalScripted(listFilter_);
    // Deleted and set to null together, because bizfilter takes a null pointer as "no filter" and
    // would otherwise use a form that is gone.
    if (listFilter_->Empty()) {
        delete listFilter_;
        listFilter_ = nullptr;
    }
}
