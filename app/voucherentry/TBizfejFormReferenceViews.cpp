// Commands of the voucher header window that look at the voucher the header
// refers to, or choose it: its rows in a second item window, the open
// invoices a credit or debit settles, and its values kept for the item
// window. None of them writes.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/voucherentry/TFkv32Tet.h"
#include "app/voucherentry/TSmartList.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/Settlements.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>

#include <cstring>
#include <memory>

using namespace vouchers;

void TBizfejForm::HivTetelClick()
{
    THeader referenced{};
    if (!FindReferencedVoucher(referenced))
        return;
    // The second window shows the rows the header window holds: its own
    // rows and their side lists wait aside meanwhile, untouched.
    const auto kept = std::make_unique<TItems>(Items());
    const int keptCount = ItemCount;
    // A moved-from container has no guaranteed content, hence the explicit clear before the second
    // window uses the member.
    TSideLists keptLists = std::move(SideLists);
    SideLists.clear();
    bool currency = false;
    if (LoadReferencedRows(referenced, currency)) {
        auto* view = new TFkv32Tet(this);
        view->setObjectName(QStringLiteral("Fkv32TetHivatkozas"));
        // The view shares the rows that are put back below, so it neither hands anything back nor
        // allows editing.
        view->HandsBackOnClose = false;
        view->EditAllowed = false;
        view->setWindowTitle(
            QStringLiteral("%1:[%2 %3]").arg(keptCaption_).arg(Header.htip).arg(FieldText(Header.hszam)));
        view->move(x() + 20, y() + 90);
        view->setWindowModality(Qt::ApplicationModal);
        view->setAttribute(Qt::WA_DeleteOnClose);
        // Holds this method until the view is gone. Closing deletes the view, and its destroyed
        // signal ends the loop; without WA_DeleteOnClose the loop would not end on closing.
        QEventLoop loop;
        connect(view, &QObject::destroyed, &loop, &QEventLoop::quit);
        view->show();
        loop.exec();
    }
    // Also needed when the load failed, since LoadReferencedRows has cleared the rows by then.
    Items() = *kept;
    ItemCount = keptCount;
    SideLists = std::move(keptLists);
}

// Types 3 and 7 work on the credit list, 4 and 8 on the debit list; 7 and 8 also need entry 1 of
// SzamlaTip. The chosen invoice becomes the reference, and its partner and open amount go into the
// header.
void TBizfejForm::SmartBizListClick()
{
    const int type = Header.btip;
    const bool credit = type == 3 || type == 7;
    const bool debit = type == 4 || type == 8;
    if (!(credit || debit) || ((type == 7 || type == 8) && SzamlaTip->currentIndex() != 1))
        return;
    // A reference to the member pointer, so the new list is stored there and reused. The vouchers
    // are loaded on first use; later calls just change the partner.
    TSmartList*& list = credit ? creditList_ : debitList_;
    const bool first = list == nullptr;
    if (first)
        list = new TSmartList(this);
    // Padded or cut to the six bytes of a partner code: a code of three characters gets three
    // spaces.
    list->PartnerCode = ToCp1250(ugyf->text().trimmed()).leftJustified(6, ' ', true);
    if (first)
        list->SmartBizListLoad(&data_->Biztet(), &data_->Bizfej(), type, &data_->Ugyfel());
    ShowModalScripted(list);
    THeader invoice{};
    if (list->ResultKey == std::array<uint8_t, 12>{}
        || !ops::ReadEqual(&data_->Bizfej(), 0, list->ResultKey.data(), int(list->ResultKey.size()), invoice))
        return;
    Header.htip = invoice.btip;
    std::memcpy(Header.hszam, invoice.bszam, 8);
    Header.hdatum[0] = CenturyOf(invoice.bdatum[0]);
    std::memcpy(Header.hdatum + 1, invoice.bdatum, 3);
    std::memcpy(Header.ugyf, invoice.ugyf, 6);
    ReadPartnerCode(FieldBytes(Header.ugyf), Partner);
    // The amount still open is taken, not the invoice's total; the last argument is 1 for credit
    // and 2 for debit.
    Header.ertek = GetVoucherOpenAmount(&data_->Bizfej(), &data_->Biztet(), &data_->Bizdev(), false,
                                        QByteArray(8, ' '), invoice, credit ? 1 : 2);
    ShowHeader();
}

// Keeps the header's value and the currency total of the referenced voucher as texts. If the
// voucher is not found, the currency text is a formatted zero.
void TBizfejForm::ertekcopyClick()
{
    CopiedValue = QString::number(Header.ertek, 'f', Sysr().kpkerekit);
    double currency = 0;
    THeader referenced{};
    uint8_t key[kVoucherKeyLength] = {};
    key[0] = Header.htip;
    std::memcpy(key + 1, Header.hszam, 8);
    // Skips the century byte of hdatum, as the key holds three date bytes: 1 + 8 + 3 makes 12.
    std::memcpy(key + 9, Header.hdatum + 1, 3);
    if (ops::ReadEqual(&data_->Bizfej(), 0, key, kVoucherKeyLength, referenced)) {
        for (int line = 1; line <= referenced.tetdb; ++line) {
            uint8_t rowKey[kRowKeyLength] = {};
            RowKeyOf(referenced, uint8_t(line), rowKey);
            schema::BIZDEV_Record row{};
            // A row without a currency record adds nothing to the sum.
            if (ops::ReadEqual(&data_->Bizdev(), 0, rowKey, kRowKeyLength, row))
                currency += row.devertek;
        }
    }
    CopiedCurrencyValue = QString::number(currency, 'f', Sysr().kpdevker);
}
