/*
 * Builds print images from stored vouchers and runs them through one print form. SetHeader picks
 * the voucher and the business year its tables are read from, so it has to come before
 * AddToPrintForm, which calls MakeImage and hands the image to the form. The form is made with the
 * first document, calls back into this object for field texts, notes and closing, and is dropped
 * after ExecutePrintForm. PrintShownVoucher goes through these steps for a single voucher.
 */
#include "app/print/TSzamla.h"

#include "app/notes/Tnoteszlap.h"
#include "app/print/AttachmentSheets.h"
#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "app/records/units/TMennyCalc.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/settings/Tert.h"
#include "base/tables/BusinessYear.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"

#include <cstring>
#include <map>

TSzamla::TSzamla(QWidget* owner) : TotalTable(LoadTotalTable()), Owner(owner)
{
    Header = vouchers::ZeroHeader();
}

TSzamla::~TSzamla() = default;

// The date bytes are year, month and day, the year without its century, which CenturyOf supplies.
// With month and day both zero, Man keeps the year it had.
void TSzamla::SetHeader(const vouchers::THeader& header)
{
    Header = header;
    if (header.bdatum[1] + header.bdatum[2] == 0)  // no date: no voucher is found by it either
        return;
    const PackedDate date{uint8_t(TPrfStdDates::CenturyOf(header.bdatum[0])), header.bdatum[0], header.bdatum[1],
                          header.bdatum[2]};
    Man.Year = TPrfStdBusinessYear::BusinessYearOf(date);
}

// Loads the voucher first, then its sheets, then the guarantees. VoucherKey steers each
// LoadVoucher, so it is changed for every guarantee and set back at the end.
std::unique_ptr<TBiz> TSzamla::MakeImage()
{
    auto biz = std::make_unique<TBiz>();
    biz->Man = &Man;
    std::memcpy(biz->VoucherKey, &Header, vouchers::kVoucherKeyLength);
    biz->Merge = CollectiveArticles;
    // The second-unit and permit texts are made while loading; the
    // converter and the partners' user fields end here.
    TMennyCalc converter;
    converter.MennyiFile = biz->Man->Mennyi();
    biz->QuantityConverter = &converter;
    std::unique_ptr<TCtkiegx> partnerFields;
    // The partner fields are opened only when the engszam parameter names something.
    if (!vouchers::IsBlank(Ert().engszam.constData(), int(Ert().engszam.size()))) {
        try {
            partnerFields = std::make_unique<TCtkiegx>(biz->Man->Utkieg(), nullptr);
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message(), QString(), true);  // the voucher prints without the permit
        }
    }
    biz->PartnerFields = partnerFields.get();
    // The mask is named first: what it shows decides what is counted.
    const int type = Header.btip < TSysr::KindCount ? Header.btip : 0;
    // A type outside the known kinds takes the mask of type 0, which keeps the index within the
    // array.
    biz->MaskName = Sysr().wszmaszk[size_t(type)].trimmed();
    biz->TotalTable = &TotalTable;
    biz->LoadVoucher();
    if (vouchers::IsBlank(biz->Header.bszam, sizeof biz->Header.bszam))  // not stored
        return nullptr;
    // The sheets show the voucher's own rows, before the guarantees join them.
    AttachSheets(*biz);
    // The guarantees retained on the voucher follow its items, deducted.
    for (const vouchers::THeader& guarantee : GuaranteeVouchers()) {
        std::memcpy(biz->VoucherKey, &guarantee, vouchers::kVoucherKeyLength);
        // Append is on only during this load, so that the guarantee joins the image already built.
        biz->Append = true;
        biz->LoadVoucher();
        biz->Append = false;
    }
    // ShowNotes and AfterPrint find the voucher by this key later; left on the last guarantee,
    // they would open or close the wrong one.
    std::memcpy(biz->VoucherKey, &Header, vouchers::kVoucherKeyLength);
    // Both pointers lead to objects local to this function, so they are cleared before the image
    // leaves it.
    biz->QuantityConverter = nullptr;
    biz->PartnerFields = nullptr;
    return biz;
}

// Works on the document shown, which need not be the one in Header, since the form can hold
// several. Its header is read again by key, and if the record is gone nothing opens.
void TSzamla::ShowNotes(TBiz& shown)
{
    vouchers::THeader header = Header;
    uint8_t key[255] = {};
    std::memcpy(key, shown.VoucherKey, vouchers::kVoucherKeyLength);
    if (!Man.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key))
        return;
    Tnoteszlap page(printForm_ ? static_cast<QWidget*>(printForm_.get()) : Owner, Man, notes::kVoucherNotes);
    page.TemplateName = Sysr().bnotesz;
    // The header travels to the page as raw bytes and comes back the same way; the size is checked
    // before it is copied back over the structure.
    page.Page.Owner = QByteArray(reinterpret_cast<const char*>(&header), sizeof header);
    ShowModalScripted(&page);
    // The page may have given the voucher its notes number.
    if (page.Page.Owner.size() == qsizetype(sizeof header))
        std::memcpy(&header, page.Page.Owner.constData(), sizeof header);
    // Header is refreshed only when it is the same voucher; otherwise the next step would run on a
    // document the caller did not set.
    if (std::memcmp(&header, &Header, vouchers::kVoucherKeyLength) == 0)
        SetHeader(header);
    LoadVoucherNoteText(shown, header);
}

// Only the key part of the header is filled, which is enough: ClosePrintedVoucher takes the type
// from it and reads the rest from the table.
void TSzamla::AfterPrint(const TBiz& printed)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    std::memcpy(&header, printed.VoucherKey, vouchers::kVoucherKeyLength);
    ClosePrintedVoucher(*Man.Bizfej(), header);
}

std::vector<vouchers::THeader> TSzamla::GuaranteeVouchers()
{
    constexpr uint8_t kGuarantee = 19, kPerformanceGuarantee = 20;
    std::vector<vouchers::THeader> found;
    // Key 5 is the reference: type, number and date of the voucher referred to.
    uint8_t key[255] = {};
    std::memcpy(key, &Header, vouchers::kVoucherKeyLength);
    // hdatum has one byte in front of the three that bdatum holds, hence the offset of 1.
    const auto refersHere = [this](const vouchers::THeader& other) {
        return other.htip == Header.btip && std::memcmp(other.hszam, Header.bszam, sizeof Header.bszam) == 0
            && std::memcmp(other.hdatum + 1, Header.bdatum, sizeof Header.bdatum) == 0;
    };
    TTopFile* headers = Man.Bizfej();
    // Vouchers with the same reference stand together in key order, so the scan starts at the
    // first possible one and ends at the first that refers elsewhere. Other kinds of referring
    // voucher are stepped over, not taken as the end.
    vouchers::THeader other{};
    for (bool more = headers->btrv(engine::op::kGetGreaterOrEqual, &other, 5, key); more && refersHere(other);
         more = headers->btrv(engine::op::kGetNext, &other, 5, key))
        if (other.etip == kGuarantee || other.etip == kPerformanceGuarantee)
            found.push_back(other);
    return found;
}

bool TSzamla::AddToPrintForm(const QString& caption, bool runNow)
{
    // The image comes before the form, so a voucher that is not stored does not leave an empty
    // form behind.
    std::unique_ptr<TBiz> biz = MakeImage();
    if (!biz)
        return false;
    if (!printForm_) {
        printForm_ = std::make_unique<TGSzamlaForm>(Owner);
        // The hooks capture this without owning it. That holds because the form belongs to this
        // object, which cannot be copied.
        printForm_->OnBeforePrint = [this](TGSzamlaForm&, TBiz& printed) { AfterPrint(printed); };
        printForm_->OnFieldCode = [this](TGSzamlaForm& form, const uint8_t*, QString& text, int line,
                                         const QString& code) {
            if (form.Current())
                GetUserFieldText(*form.Current(), text, line, code);
        };
        printForm_->OnNote = [this](TBiz& shown) { ShowNotes(shown); };
        printForm_->OnFieldFilter = [this, form = printForm_.get()](const QString& token, const QString&,
                                                                    QString& result, const QString& language,
                                                                    int line, const uint8_t*) {
            if (form->Current())
                TranslateFieldText(*form->Current(), token, line, language, result);
        };
    }
    printForm_->BizAdd(std::move(biz), caption);
    return !runNow || ExecutePrintForm();
}

// The form is dropped whether or not it opened, so the next AddToPrintForm starts with an empty
// one. Without a form the result is false.
bool TSzamla::ExecutePrintForm()
{
    if (!printForm_)
        return false;
    const bool shown = printForm_->Execute();
    printForm_.reset();
    return shown;
}

// Adding and running are separate calls, so that the "not found" message appears only for a
// missing voucher; when the form cannot open it has already spoken for itself.
void PrintShownVoucher(QWidget* window, const vouchers::THeader& header)
{
    try {
        TSzamla szamla(window);
        szamla.SetHeader(header);
        const QString number = QString::fromLatin1(header.bszam, sizeof header.bszam).trimmed();
        if (!szamla.AddToPrintForm(number, false)) {
            PrfStd().Alert(Tr(u"rsBizNincs=A bizonylat nem található"_qs));
            return;
        }
        szamla.ExecutePrintForm();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

void ClosePrintedVoucher(TTopFile& headers, const vouchers::THeader& printed)
{
    // The range test has to stand first, as btip is the index into priclose.
    if (printed.btip >= TSysr::KindCount || !Sysr().priclose[printed.btip])
        return;
    // The new states are not keys of this map, so printing again changes nothing: a voucher in
    // state 1 goes to 3, and 3 is not found the next time.
    static const std::map<uint8_t, uint8_t> printedState = {{1, 3}, {2, 6}, {11, 13}, {12, 16}};
    try {
        TRecordTransaction transaction(true);
        uint8_t key[255] = {};
        std::memcpy(key, &printed, vouchers::kVoucherKeyLength);
        vouchers::THeader stored{};
        // The state is taken from the stored record, read inside the transaction, and not from the
        // caller's header, which may be older or hold just the key.
        if (!headers.btrv(engine::op::kGetEqual, &stored, 0, key))
            return;
        const auto next = printedState.find(stored.stat);
        if (next == printedState.end())
            return;
        stored.stat = next->second;
        // The exception lands in the handler below, where the transaction object is already
        // destroyed, so it does not stay open while the message waits for the user.
        if (!headers.btrv(engine::op::kUpdate, &stored, 0, key))
            throw ETranException(headers.StatusText());
        transaction.Commit();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}
