#include "app/settings/transzpar/TTranszIOForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/picklists/articles/TCikkLista2.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "app/picklists/partners/AccountLists.h"
#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>

namespace {

namespace op = engine::op;
using TKey = uint8_t[engine::kMaxKeyLength];
using ledger::FieldBytes;
using ledger::GetText;

constexpr int kNameWidth = 280;

TSuperIO* CodeField(QWidget* parent, const char* name, const QString& caption, int maxLength)
{
    TSuperIO* field = MakeMasterDataField(parent, QString::fromLatin1(name), caption, maxLength, 70);
    field->DOSConvert = true;
    field->SetPostScriptEnabled(true);
    field->SetPostScriptWidth(kNameWidth);
    return field;
}

// The name of the record whose key 0 is key, or nothing when there is none.
template <class Record, size_t N>
bool ReadName(TTopFile& file, const void* key, int keyLength, const char (Record::*name)[N], QString& text)
{
    Record record{};
    TKey buffer = {};
    std::memcpy(buffer, key, size_t(keyLength));
    if (!QuietOp(file, op::kGetEqual, &record, sizeof record, 0, buffer))
        return false;
    text = GetText(record.*name, int(N));
    return true;
}

} // namespace

TTranszIOForm::TTranszIOForm(QWidget* owner, TTopMan& man)
    : QDialog(owner), ugyfel_(man.Ugyfel()), ctorzs_(man.Ctorzs()), mozgas_(man.Mozgas())
{
    setObjectName(QStringLiteral("TranszIOForm"));
    setWindowTitle(QStringLiteral("Adatátviteli paraméter"));
    auto* layout = new QVBoxLayout(this);
    auto* typeRow = new QHBoxLayout;
    auto* typeCaption = new QLabel(QStringLiteral("Típus:"), this);
    typeCaption->setFixedWidth(90);
    Tipus = new QComboBox(this);
    Tipus->setObjectName(QStringLiteral("Tipus"));
    Tipus->addItems(BorvikaCodeItems(szBizonylat));
    typeCaption->setBuddy(Tipus);
    typeRow->addWidget(typeCaption);
    typeRow->addWidget(Tipus, 1);
    layout->addLayout(typeRow);
    Partner = CodeField(this, "Partner", QStringLiteral("Partner:"), sizeof row_.ugyf);
    Cikk = CodeField(this, "Cikk", QStringLiteral("Cikk:"), sizeof row_.ckod);
    Mozgas = CodeField(this, "Mozgas", QStringLiteral("Mozgás:"), 4);
    Mozgas->SetValueType(u'i');
    Mozgas->SetValueMax(9999);
    Raktar = CodeField(this, "Raktar", QStringLiteral("Raktár:"), sizeof row_.raktar);
    for (TSuperIO* field : {Partner, Cikk, Mozgas, Raktar})
        layout->addWidget(field);
    auto* buttons = new QHBoxLayout;
    BtnLista = new TBtnLista(this);
    BtnLista->setEnabled(false);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnLista);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    Partner->NextControl = Cikk;
    Cikk->NextControl = Mozgas;
    Mozgas->NextControl = Raktar;

    EnableOnEnter(BtnLista, true, {Partner, Cikk, Mozgas, Raktar});
    for (TSuperIO* field : {Partner, Cikk, Mozgas, Raktar})
        field->OnExit = [this, field](TCustomSuperIO*) {
            CheckField(field);
            return true;
        };
    Tipus->installEventFilter(this);
    connect(BtnLista, &QAbstractButton::clicked, this, &TTranszIOForm::OpenList);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TTranszIOForm::Accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    // Room for the names beside the codes.
    setMinimumWidth(90 + 70 + kNameWidth + 30);
}

TTranszIOForm::~TTranszIOForm() = default;

bool TTranszIOForm::Edit(schema::TRANSZ_Record& row)
{
    row_ = row;
    Tipus->setCurrentIndex(row_.btip <= 14 ? row_.btip : 0);
    Partner->SetAsField(row_.ugyf);
    Cikk->SetAsField(row_.ckod);
    if (row_.kod != 0)
        Mozgas->SetAsWord(row_.kod);
    else
        Mozgas->SetText(QString());
    Raktar->SetAsField(row_.raktar);
    ShowNames();
    if (ShowModalScripted(this) != Accepted)
        return false;
    row = row_;
    return true;
}

void TTranszIOForm::showEvent(QShowEvent* event)
{
    CentreForm(this);
    QDialog::showEvent(event);
}

bool TTranszIOForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        TakeListChoice();
    return QDialog::event(event);
}

bool TTranszIOForm::eventFilter(QObject* watched, QEvent* event)
{
    // "&Lista" serves the code fields only.
    if (watched == Tipus && event->type() == QEvent::FocusIn)
        BtnLista->setEnabled(false);
    return QDialog::eventFilter(watched, event);
}

void TTranszIOForm::ShowNames()
{
    QString name;
    const QByteArray partner = FieldBytes(Partner->Text().trimmed(), sizeof row_.ugyf);
    Partner->SetPostScript(ReadName(*ugyfel_, partner.constData(), partner.size(), &schema::UGYFEL_Record::nev, name)
                               ? name
                               : QString());
    const QByteArray article = FieldBytes(Cikk->Text().trimmed(), sizeof row_.ckod);
    Cikk->SetPostScript(ReadName(*ctorzs_, article.constData(), article.size(), &schema::CTORZS_Record::cnev, name)
                            ? name
                            : QString());
    const uint16_t code = uint16_t(Mozgas->GetAsWord());
    Mozgas->SetPostScript(ReadName(*mozgas_, &code, sizeof code, &schema::MOZGAS_Record::nev, name) ? name
                                                                                                    : QString());
    const QByteArray warehouse = FieldBytes(Raktar->Text().trimmed(), sizeof row_.raktar);
    Raktar->SetPostScript(ReadName(*ugyfel_, warehouse.constData(), warehouse.size(), &schema::UGYFEL_Record::nev, name)
                              ? name
                              : QString());
}

bool TTranszIOForm::CheckField(TSuperIO* field)
{
    const QWidget* focus = QApplication::focusWidget();
    const QString code = field->Text().trimmed();
    if (code.isEmpty()) {
        field->SetPostScript(QString());
        return true;
    }
    if (focus == BtnLista || focus == BtnPardon)
        return true;
    QString name;
    bool found = false;
    QString missing;
    if (field == Mozgas) {
        const uint16_t kod = uint16_t(Mozgas->GetAsWord());
        found = ReadName(*mozgas_, &kod, sizeof kod, &schema::MOZGAS_Record::nev, name);
        missing = QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből");
    } else if (field == Cikk) {
        const QByteArray key = FieldBytes(code, sizeof row_.ckod);
        found = ReadName(*ctorzs_, key.constData(), key.size(), &schema::CTORZS_Record::cnev, name);
        missing = QStringLiteral("rsNocikk=A cikk hiányzik a törzsből");
    } else {
        const QByteArray key = FieldBytes(code, sizeof row_.ugyf);
        found = ReadName(*ugyfel_, key.constData(), key.size(), &schema::UGYFEL_Record::nev, name);
        missing = QStringLiteral("rsNopartner=A partner hiányzik a törzsből");
    }
    if (found) {
        field->SetPostScript(name);
        return true;
    }
    // The unknown code is named and cleared; the user goes on from there.
    ledger::Refuse(missing, code);
    field->SetText(QString());
    field->SetPostScript(QString());
    return false;
}

void TTranszIOForm::OpenList()
{
    const QString last = SIOLastName();
    listField_ = nullptr;
    for (TSuperIO* field : {Partner, Cikk, Mozgas, Raktar})
        if (field->objectName() == last)
            listField_ = field;
    if (!listField_)
        return;
    // Each list is made at its first use.
    if (listField_ == Cikk) {
        if (!articleList_)
            articleList_ = new TCikkLista2(this, ctorzs_);
        articleList_->lista->Execute(&chosenArticle_);
    } else if (listField_ == Mozgas) {
        if (!codeList_) {
            codeList_ = new TKontirLis(this);
            codeList_->lista->AssignTopFile(mozgas_);
        }
        codeList_->lista->Execute(&chosenCode_);
    } else {
        if (!partnerList_) {
            partnerList_ = new TUgyfLis(this);
            partnerList_->lista->AssignTopFile(ugyfel_);
        }
        partnerList_->lista->Execute(&chosenPartner_);
    }
}

void TTranszIOForm::TakeListChoice()
{
    if (!listField_)
        return;
    TSuperIO* field = listField_;
    if (field == Cikk && articleList_ && TakePickListChoice(articleList_->lista->ExitCode)) {
        Cikk->SetAsField(chosenArticle_.ckod);
        Cikk->SetPostScript(GetText(chosenArticle_.cnev, sizeof chosenArticle_.cnev));
    } else if (field == Mozgas && codeList_ && TakePickListChoice(codeList_->lista->ExitCode)) {
        Mozgas->SetAsWord(chosenCode_.kod);
        Mozgas->SetPostScript(GetText(chosenCode_.nev, sizeof chosenCode_.nev));
    } else if ((field == Partner || field == Raktar) && partnerList_
               && TakePickListChoice(partnerList_->lista->ExitCode)) {
        field->SetAsField(chosenPartner_.kod);
        field->SetPostScript(GetText(chosenPartner_.nev, sizeof chosenPartner_.nev));
    } else {
        return;
    }
    listField_ = nullptr;
    field->Activate();
}

void TTranszIOForm::Accept()
{
    // A code typed and confirmed without leaving its field is checked here;
    // one refused keeps the dialog open with its field cleared.
    bool known = true;
    for (TSuperIO* field : {Partner, Cikk, Mozgas, Raktar})
        known = CheckField(field) && known;
    if (!known)
        return;
    row_.btip = uint8_t(std::max(0, Tipus->currentIndex()));
    ledger::PutText(row_.ugyf, sizeof row_.ugyf, Partner->Text().trimmed());
    ledger::PutText(row_.ckod, sizeof row_.ckod, Cikk->Text().trimmed());
    row_.kod = uint16_t(Mozgas->GetAsWord());
    ledger::PutText(row_.raktar, sizeof row_.raktar, Raktar->Text().trimmed());
    accept();
}
