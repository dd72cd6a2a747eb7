/*
 * Collects a few fields for a new article record and inserts it through the cursor the caller
 * lends. The constructor builds the controls and a blank record with the given code, and showing
 * the dialog fills the fields from that record and from defaults. On "&Rendben" the code is
 * checked again, the record is reset to the article defaults and the fields are laid over them.
 * accept() is reached only after a successful insert.
 */
#include "app/masterdata/statnumbers/TItjForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/records/articles/ArticleRecord.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/settings/TParamIni.h"
#include "engine/btrcall.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstring>
#include <iterator>

using ledger::GetText;
using ledger::PutText;

TItjForm::TItjForm(QWidget* owner, TTopFile& articles, const QByteArray& code, const QString& articleName)
    : QDialog(owner), articles_(articles)
{
    setObjectName(QStringLiteral("ItjForm"));
    setWindowTitle(Tr(QStringLiteral("rsItjSzam=ITJ/SZTJ szám")) + QStringLiteral(" [") + articleName.trimmed()
                   + QStringLiteral("]"));
    setMinimumWidth(480);
    auto* layout = new QVBoxLayout(this);
    ckod = MakeMasterDataField(this, QStringLiteral("ckod"), QStringLiteral("Kód:"), 8, 90, 110);
    cnev = MakeMasterDataField(this, QStringLiteral("cnev"), QStringLiteral("Megnevezés:"), 40, 300, 110);
    tip = MakeMasterDataField(this, QStringLiteral("tip"), QStringLiteral("Listavezérlő:"), 3, 40, 110);
    tip->SetValueType(u'n');
    afa = MakeMasterDataField(this, QStringLiteral("afa"), QStringLiteral("ÁFA kulcs:"), 2, 40, 110);
    afa->SetValueType(u'n');
    afa->SetPostScript(QStringLiteral("%"));
    afa->SetPostScriptEnabled(true);
    afa->SetPostScriptWidth(20);
    isz = MakeMasterDataField(this, QStringLiteral("isz"), QStringLiteral("Típus:"), 30, 180, 110);
    isz->SetItems(ArticleTypeLines());
    isz->SetDropDownEnabled(true);
    isz->SetEditEnabled(false);
    TSuperIO* order[] = {ckod, cnev, tip, afa, isz};
    for (size_t i = 0; i < std::size(order); ++i) {
        layout->addWidget(order[i]);
        if (i + 1 < std::size(order))
            order[i]->NextControl = order[i + 1];
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TItjForm::BtnRendbenClick);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    // The check is skipped when the focus has gone to BtnPardon, so a code already in use raises
    // no alert while the user is cancelling.
    ckod->OnExit = [this](TCustomSuperIO*) { return BtnPardon->hasFocus() || ckodExit(); };

    // Spaces are the blank value of the text fields. The numbers must be zeroed afterwards, since
    // a one-byte number left at a space would read as 32.
    std::memset(&Record, ' ', sizeof Record);
    Record.isz = Record.tip = Record.afa = 0;
    Record.stat = 1;
    ledger::StampChange(Record.modosito, Record.moddat);
    Record.afakapcs = Record.res73 = Record.kjel = 0;
    Record.ar = 0;
    // Padded or cut to exactly 8 bytes, so the copy never reads past a short code: "123" is stored
    // with five spaces after it.
    std::memcpy(Record.ckod, code.leftJustified(8, ' ', true).constData(), 8);
}

void TItjForm::showEvent(QShowEvent* event)
{
    ckod->SetText(GetText(Record.ckod, 8));
    tip->SetAsDouble(0);
    afa->SetAsDouble(ParamIni().ReadInteger(QStringLiteral("Tétel törzs"), QStringLiteral("Adó %"), 0));
    cnev->SetText(QString());
    isz->SetItemIndex(0);
    isz->ShowItemPostScript();
    CentreForm(this);
    QDialog::showEvent(event);
    ckod->Activate();
}

// True when the code is free. The typed text goes into Record first and the key is taken from
// there, so the search uses the bytes that would be stored. A lookup that does not succeed counts
// as free, and the insert then decides.
bool TItjForm::ckodExit()
{
    PutText(Record.ckod, 8, ckod->Text().trimmed());
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, Record.ckod, 8);
    schema::CTORZS_Record found{};
    if (!QuietOp(articles_, engine::op::kGetEqualKeyOnly, &found, sizeof found, 0, key))
        return true;
    PrfStd().Alert(QStringLiteral("rsFelvittek=Már rögzítve lett"), GetText(Record.ckod, 8));
    return false;
}

void TItjForm::BtnRendbenClick()
{
    BtnRendben->setFocus();
    // tip is kept in one byte: without the limit 256 would become 0 in the cast below.
    if (!ckodExit() || !NumberWithin(tip, 255))
        return;
    // Every field the dialog does not show takes the new article's default.
    InitArticleRecord(Record);
    // Set after InitArticleRecord, as are the fields below, so that the defaults cannot replace
    // what was entered.
    Record.isz = ArticleTypeOfLine(isz->GetItemIndex());
    PutText(Record.ckod, 8, ckod->Text().trimmed());
    Record.tip = uint8_t(tip->GetAsDouble());
    PutText(Record.cnev, 40, cnev->Text().trimmed());
    Record.afa = uint8_t(afa->GetAsDouble());
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!QuietOp(articles_, engine::op::kInsert, &Record, sizeof Record, 0, key)) {
        ledger::ReportFailure(articles_);
        return;
    }
    accept();
}
