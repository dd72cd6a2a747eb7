/*
 * Builds a new article group in Record and inserts it into the article file. The constructor
 * presets the record, SetCode puts in the code, and showEvent copies that code to the screen, so
 * the caller has to set the code, caption and file before showing the dialog. The field exits
 * carry typed values into Record; BtnRendbenClick repeats the checks and transfers before
 * inserting, and closes the dialog only when the insert succeeds.
 */
#include "app/masterdata/articlegroups/TCsopForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/records/articles/ArticleRecord.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstring>

using ledger::GetText;
using ledger::PutText;

TCsopForm::TCsopForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CsopForm"));
    setMinimumWidth(480);
    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    layout->addWidget(Header);
    auto* group = new QGroupBox(this);
    auto* fields = new QVBoxLayout(group);
    ckodX = MakeMasterDataField(group, QStringLiteral("ckodX"), QStringLiteral("&Kód:"), 8, 90);
    ckodX->CodeArea = true;
    cnevX = MakeMasterDataField(group, QStringLiteral("cnevX"), QStringLiteral("Megnevezés:"), 40, 300);
    tipX = MakeMasterDataField(group, QStringLiteral("tipX"), QStringLiteral("Listavezérlő:"), 3, 40);
    tipX->SetValueType(u'n');
    for (TSuperIO* field : {ckodX, cnevX, tipX})
        fields->addWidget(field);
    ckodX->NextControl = cnevX;
    cnevX->NextControl = tipX;
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TCsopForm::BtnRendbenClick);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    // An exit towards BtnPardon skips the check, so that a code already in use cannot hold the
    // user in the field when cancelling.
    ckodX->OnExit = [this](TCustomSuperIO*) { return BtnPardon->hasFocus() || ckodXExit(); };
    cnevX->OnExit = [this](TCustomSuperIO*) {
        PutText(Record.cnev, 40, cnevX->Text().trimmed());
        return true;
    };
    tipX->OnExit = [this](TCustomSuperIO*) {
        if (BtnPardon->hasFocus())
            return true;
        // tip is a single byte in the record, so a number beyond 255 would be cut by the cast; 256
        // would become 0.
        if (!NumberWithin(tipX, 255))
            return false;
        Record.tip = uint8_t(tipX->GetAsDouble());
        return true;
    };

    // A group record: blanks, isz 9, valid, the user and today, and zero in
    // the VAT relation, the byte after it, the stock flag and the price.
    std::memset(&Record, ' ', sizeof Record);
    Record.afa = 0;
    Record.isz = article_type::kGroup;
    Record.stat = 1;
    ledger::StampChange(Record.modosito, Record.moddat);
    Record.afakapcs = Record.res73 = Record.kjel = 0;
    Record.ar = 0;
    Record.tip = 0;
}

void TCsopForm::SetCode(const QByteArray& code)
{
    code_ = code;
    // leftJustified with truncation gives exactly 8 bytes: "AB" gets six blanks and a longer code
    // loses its tail, so the copy stays within both buffers.
    std::memcpy(Record.ckod, code.leftJustified(8, ' ', true).constData(), 8);
}

// Runs at each showing and empties the name and the list control on the screen. The code is
// already supplied, so the cursor starts in the name.
void TCsopForm::showEvent(QShowEvent* event)
{
    setWindowTitle(Tr(QStringLiteral("rsCikkcsop=Cikkcsoport")) + QStringLiteral(" [") + CallerText
                   + QStringLiteral("]"));
    Header->SetTitle(windowTitle());
    ckodX->SetText(GetText(Record.ckod, 8));
    cnevX->SetText(QString());
    tipX->SetAsDouble(0);
    CentreForm(this);
    QDialog::showEvent(event);
    cnevX->Activate();
}

// Returns true when the code may be used. It asks for the key alone, as just its existence
// matters, and finding it is the failure here. Without an article file there is nothing to compare
// with, so the code passes.
bool TCsopForm::ckodXExit()
{
    PutText(Record.ckod, 8, ckodX->Text().trimmed());
    if (Articles == nullptr)
        return true;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, Record.ckod, 8);
    schema::CTORZS_Record found{};
    if (!QuietOp(*Articles, engine::op::kGetEqualKeyOnly, &found, sizeof found, 0, key))
        return true;
    PrfStd().Alert(QStringLiteral("rsFelvittek=Már rögzítve lett"), GetText(Record.ckod, 8));
    return false;
}

void TCsopForm::BtnRendbenClick()
{
    // The pending exits run first: a code already stored keeps the dialog.
    BtnRendben->setFocus();
    if (!ckodXExit() || !NumberWithin(tipX, 255))
        return;
    // Name and list control are taken from the fields again, so Record matches the screen even if
    // an exit handler has not run.
    PutText(Record.cnev, 40, cnevX->Text().trimmed());
    Record.tip = uint8_t(tipX->GetAsDouble());
    uint8_t key[engine::kMaxKeyLength] = {};
    if (Articles == nullptr
        || !QuietOp(*Articles, engine::op::kInsert, &Record, sizeof Record, 0, key)) {
        // The card looks the code up again, so a failure only keeps the dialog.
        if (Articles != nullptr)
            ledger::ReportFailure(*Articles);
        return;
    }
    accept();
}
