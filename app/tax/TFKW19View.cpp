/*
 * Shows the VAT check listing in a sheet viewer and leads from a listed row back to its voucher.
 * The constructor reads the parameter names and builds the listing on the viewer's workbook.
 * OpenCurrentVoucher parses the identifier in column 1 into a voucher key, reads the header
 * through the caller's table manager and hands it to the voucher window.
 */
#include "app/tax/TFKW19View.h"

#include "app/voucherentry/TBizfejForm.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QPushButton>

#include <cstring>

namespace tax {

TMyF1Form::TMyF1Form(QWidget* owner) : TF1Form(owner)
{
    BtnBizonylat = AddToolButton(QStringLiteral("BtnBizonylat"), QStringLiteral("Bizonylat"));
    BtnBizonylat->setFixedWidth(90);
}

TFKW19View::TFKW19View(QWidget* owner, TTopMan& man) : man_(man), form_(new TMyF1Form(owner))
{
    // Closing the viewer only hides it, so Show can bring the same workbook back; the destructor
    // deletes the form.
    form_->setAttribute(Qt::WA_DeleteOnClose, false);
    form_->setWindowTitle(owner->windowTitle() + QStringLiteral(" listázó"));
    QStringList lines, errors;
    PrfStd().ReadTextLinesDyn(QStringLiteral("Ado"), lines);
    std::map<int, QString> names = ReadParameterNames(lines, errors);
    for (const QString& line : errors)
        PrfStd().Alert(QStringLiteral("Hibás sor az Ado fájlban: %1").arg(line));
    listing_ = std::make_unique<TVatCheckListing>(form_->F1Book(), man_, owner->objectName(), std::move(names));
    QObject::connect(form_->BtnBizonylat, &QPushButton::clicked, form_, [this] { OpenCurrentVoucher(); });
}

TFKW19View::~TFKW19View()
{
    // The listing was built on the form's workbook, so it has to go before the form does.
    listing_.reset();
    delete form_;
}

void TFKW19View::Show()
{
    form_->show();
    form_->raise();
}

void TFKW19View::OpenCurrentVoucher()
{
    TF1Book6& book = form_->F1Book();
    const QString id = book.Text(book.Row(), 1).trimmed();
    if (id.isEmpty())
        return;
    uint8_t block[BizIdOffset::Length] = {};
    try {
        ParseBizId(id, block, u'b');
    } catch (const Exception&) {
        return;  // a caption or a summary row
    }
    vouchers::THeader header;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, block, vouchers::kVoucherKeyLength);
    TTopFile* bizfej = man_.Bizfej();
    bizfej->DataLen = sizeof header;
    // A missing voucher is an ordinary outcome here, so the engine's message is off for this one
    // read.
    bizfej->ErrorMsg = false;
    const bool found = bizfej->btrv(engine::op::kGetEqual, &header, 0, key);
    bizfej->ErrorMsg = true;
    if (!found)
        return;
    ShowVoucherForCaller(nullptr, header, QStringLiteral("Adóbevallás"));
    form_->activateWindow();
}

} // namespace tax
