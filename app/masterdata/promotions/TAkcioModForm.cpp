/*
 * Edits one promotion: Fill puts a record into the fields, and Partner, Article and Terms read
 * them back once the dialog is accepted. Codes are typed or picked from a list window.
 * BtnListaClick opens that window on a member record and returns without a result; the choice is
 * fetched by TakeListChoices when changeEvent sees this dialog become active again. ShowNames runs
 * after each of these ways of setting a code, so the names follow the codes.
 */
#include "app/masterdata/promotions/TAkcioModForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/grids/PickListProtocol.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>
#include <type_traits>

namespace {

// Gives exactly width bytes: the text is converted first, so that the cut counts bytes and not
// characters, then padded with spaces. "AB1" with width 6 becomes "AB1" and three spaces. The
// fixed-size copies in BtnListaClick rely on this length.
QByteArray Code(const TSuperIO* field, int width) { return ToCp1250(field->Text()).left(width).leftJustified(width, ' '); }

// Reads the record by its code under key 0 and returns its name. The result is empty for a null
// file, a blank code or a code that is not found. Partner records give nev; every other Record
// type needs a cnev field. The code must fit into kMaxKeyLength bytes.
template <typename Record>
QString NameOf(TTopFile* file, const QByteArray& code)
{
    Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code.constData(), size_t(code.size()));
    if (!file || code.trimmed().isEmpty()
        || !QuietOp(*file, engine::op::kGetEqual, &record, sizeof record, 0, key))
        return QString();
    if constexpr (std::is_same_v<Record, schema::UGYFEL_Record>)
        return ledger::GetText(record.nev, sizeof record.nev);
    else
        return ledger::GetText(record.cnev, sizeof record.cnev);
}

} // namespace

TAkcioModForm::TAkcioModForm(QWidget* owner, TTopMan& man) : QDialog(owner), man_(man)
{
    setObjectName(QStringLiteral("AkcioModForm"));
    setWindowTitle(QStringLiteral("Akció módosítása"));
    auto* layout = new QVBoxLayout(this);
    sioUgyfel = MakeMasterDataField(this, QStringLiteral("sioUgyfel"), QStringLiteral("Ügyfél:"), 6, 60);
    sioCikk = MakeMasterDataField(this, QStringLiteral("sioCikk"), QStringLiteral("Cikk:"), 8, 80);
    // The text behind these two fields is where ShowNames puts the name of the code.
    for (TSuperIO* code : {sioUgyfel, sioCikk}) {
        code->SetPostScriptEnabled(true);
        code->SetPostScriptWidth(280);
    }
    sioDatumtol = MakeMasterDataField(this, QStringLiteral("sioDatumtol"), QStringLiteral("Dátumtól:"), 10, 90);
    sioDatumig = MakeMasterDataField(this, QStringLiteral("sioDatumig"), QStringLiteral("Dátumig:"), 10, 90);
    for (TSuperIO* date : {sioDatumtol, sioDatumig}) {
        date->SetValueType(u'y');
        date->SetDateYearEnabled(true);
        date->SetDateCenturyEnabled(true);
    }
    sioDatumtol->setMinimumWidth(190);
    sioDatumig->setMinimumWidth(190);
    sioEngedmeny = MakeMasterDataField(this, QStringLiteral("sioEngedmeny"), QStringLiteral("Engedmény:"), 14, 100);
    sioEngedmeny->SetValueType(u'n');
    sioEngedmeny->SetValueDec(4);
    sioEngedmeny->SetPostScriptEnabled(true);
    sioEngedmeny->SetPostScript(QStringLiteral("%"));
    sioEngedmeny->SetPostScriptWidth(20);
    sioTipus = new TRadioGroup(QStringLiteral("Típus: árból adott engedmény / rögzített ár"),
                               {QStringLiteral("alap"), QStringLiteral("bázisár"), QStringLiteral("fix ár")}, this,
                               false);
    sioTipus->setObjectName(QStringLiteral("sioTipus"));
    for (QWidget* field : {static_cast<QWidget*>(sioUgyfel), static_cast<QWidget*>(sioCikk),
                           static_cast<QWidget*>(sioDatumtol), static_cast<QWidget*>(sioDatumig),
                           static_cast<QWidget*>(sioEngedmeny), static_cast<QWidget*>(sioTipus)})
        layout->addWidget(field);
    // The chain runs from partner through article and the two dates to the amount; the type group
    // is not part of it.
    sioUgyfel->NextControl = sioCikk;
    sioCikk->NextControl = sioDatumtol;
    sioDatumtol->NextControl = sioDatumig;
    sioDatumig->NextControl = sioEngedmeny;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnLista = new TBtnLista(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnLista, BtnRendben, BtnPardon}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // The list button belongs to the two code fields. BtnListaClick takes every field other than
    // sioCikk for the partner, so the button is turned off on entering a date or the amount.
    EnableOnEnter(BtnLista, true, {sioUgyfel, sioCikk});
    EnableOnEnter(BtnLista, false, {sioDatumtol, sioDatumig, sioEngedmeny});
    for (TSuperIO* code : {sioUgyfel, sioCikk})
        code->OnExit = [this](TCustomSuperIO*) {
            ShowNames();
            return true;
        };
    connect(BtnLista, &QAbstractButton::clicked, this, &TAkcioModForm::BtnListaClick);
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TAkcioModForm::Fill(const schema::AKCIOK_Record& record)
{
    sioUgyfel->SetText(FromCp1250(QByteArrayView(record.ugyf, sizeof record.ugyf)).trimmed());
    sioCikk->SetText(FromCp1250(QByteArrayView(record.cikk, sizeof record.cikk)).trimmed());
    // TermsOf turns the stored record into the same structure that Terms builds from the fields.
    const promotions::TPromotionTerms terms = promotions::TermsOf(record);
    sioDatumtol->SetDate(terms.From);
    sioDatumig->SetDate(terms.To);
    sioEngedmeny->SetAsSingle(terms.Amount);
    // A type above kFixedPrice is passed on as -1 instead of an index beyond the choices of the
    // group.
    sioTipus->SetItemIndex(terms.Type <= promotions::kFixedPrice ? terms.Type : -1);
    // Otherwise the names are looked up only on leaving a code field or on activation, so they are
    // fetched here for the new record.
    ShowNames();
}

void TAkcioModForm::ShowNames()
{
    // A code without a record gives an empty string, which also wipes the name of the code that
    // stood there before.
    sioUgyfel->SetPostScript(NameOf<schema::UGYFEL_Record>(man_.Ugyfel(), Partner()));
    sioCikk->SetPostScript(NameOf<schema::CTORZS_Record>(man_.Ctorzs(), Article()));
}

QByteArray TAkcioModForm::Partner() const { return Code(sioUgyfel, 6); }

QByteArray TAkcioModForm::Article() const { return Code(sioCikk, 8); }

promotions::TPromotionTerms TAkcioModForm::Terms() const
{
    // The values follow the member order of TPromotionTerms: start, end, amount, type. The type is
    // the index of the radio button, so "bázisár" gives 1 and "fix ár" gives 2.
    return {sioDatumtol->GetDate(), sioDatumig->GetDate(), sioEngedmeny->GetAsSingle(), sioTipus->ItemIndex()};
}

void TAkcioModForm::BtnListaClick()
{
    // The click can move the focus to the button itself, so the last input field is asked for by
    // name.
    if (SIOLastName() == sioCikk->objectName()) {
        if (!articleList_)
            articleList_ = new TCikkLista(this, man_);
        // The current code goes into the record before the list gets it. The record is a member
        // because the choice is read from it after this method has returned.
        std::memcpy(chosenArticle_.ckod, Article().constData(), 8);
        articleList_->Execute(&chosenArticle_);
        return;
    }
    // The list window is made at the first click and kept, so its file is assigned just once.
    if (!partnerList_) {
        partnerList_ = new TUgyfLis(this);
        partnerList_->lista->AssignTopFile(man_.Ugyfel());
    }
    std::memcpy(chosenPartner_.kod, Partner().constData(), 6);
    partnerList_->lista->Execute(&chosenPartner_);
}

void TAkcioModForm::TakeListChoices()
{
    // Runs at every activation, also when no choice was made; unless TakePickListChoice says yes,
    // the field keeps its text.
    auto take = [](uint8_t& exitCode, TSuperIO* field, const char* chosen, int width) {
        if (!TakePickListChoice(exitCode))
            return;
        field->SetText(FromCp1250(QByteArrayView(chosen, width)).trimmed());
        // Waits for the next turn of the event loop, so that the activation in progress ends
        // before the field is activated. With field as the context, the call is dropped if the
        // field is deleted first.
        QTimer::singleShot(0, field, [field] { field->Activate(); });
    };
    if (partnerList_)
        take(partnerList_->lista->ExitCode, sioUgyfel, chosenPartner_.kod, 6);
    if (articleList_)
        take(articleList_->lista->ExitCode, sioCikk, chosenArticle_.ckod, 8);
    ShowNames();
}

void TAkcioModForm::changeEvent(QEvent* event)
{
    // The event comes on losing activation as well, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TakeListChoices();
    QDialog::changeEvent(event);
}
