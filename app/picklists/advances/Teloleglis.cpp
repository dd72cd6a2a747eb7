/*
 * Adds the split button to the advance list and runs the split. A click takes the current voucher,
 * reads the identifier length from the bank parameters, asks for the amount and hands all of it to
 * SplitAdvanceVoucher with the caller's saver, then refills the list. SetLinkValue must have given
 * a saver before, or the click does nothing.
 */
#include "app/picklists/advances/Teloleglis.h"

#include "app/picklists/advances/AdvanceSplit.h"
#include "app/picklists/advances/TfrmDevizaCalc.h"
#include "app/vouchers/BankCashParams.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"

#include <QBoxLayout>

Teloleglis::Teloleglis(QWidget* owner) : TIbizlis(owner)
{
    setObjectName(QStringLiteral("Eloleglis"));
    setWindowTitle(QStringLiteral("Előlegek"));
    BtnBontas = new TXButton(this);
    BtnBontas->setObjectName(QStringLiteral("BtnBontas"));
    BtnBontas->setText(QStringLiteral("Előleg bontás"));
    // Index 1 lies just after the stretch, so the button stands left of OK. The cast holds because
    // the base constructor stores a QHBoxLayout there.
    static_cast<QBoxLayout*>(ButtonRow())->insertWidget(1, BtnBontas);
    connect(BtnBontas, &QAbstractButton::clicked, this, &Teloleglis::BtnBontasClick);
    AskAmount = [this](double total, double foreign, double& amount) {
        TfrmDevizaCalc dialog(this);
        dialog.SetAmounts(total, foreign);
        if (ShowModalScripted(&dialog) != QDialog::Accepted)
            return false;
        // Written only on OK; a cancelled dialog leaves the caller's amount as it was.
        amount = dialog.HomeAmount();
        return true;
    };
}

void Teloleglis::BtnBontasClick()
{
    const advances::TAdvanceVoucher* voucher = SelectedVoucher();
    if (voucher == nullptr || saver_ == nullptr)
        return;
    advances::TSplitRequest request;
    request.voucher = advances::KeyOf(voucher->header);
    // Read before the amount is asked, so a parameter error shows its message and ends the click
    // before the user has typed anything.
    try {
        vouchers::TBankCashEntries banks;
        uint8_t identifierLength = 3;
        uint8_t count = 0;
        vouchers::LoadBankCashParams(QStringLiteral("Bank"), banks, identifierLength, count);
        request.identifierLength = identifierLength;
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    request.decimals = Sysr().HomeVatRounding;
    if (!AskAmount(voucher->header.ertek, voucher->foreignValue, request.amount))
        return;
    const advances::TAdvanceFiles files = Files();
    advances::SplitAdvanceVoucher(*saver_, {files.headers, files.items, files.currencyRows, files.articles,
                                            files.movements, Man().Ugyfel(), Man().Vamtar()},
                                  request);
    // Rebuilds rows_, after which the voucher pointer taken above must not be used.
    Refill();
}
