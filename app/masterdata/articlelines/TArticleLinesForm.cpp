#include "app/masterdata/articlelines/TArticleLinesForm.h"

#include "app/frames/functions/Openers.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/picklists/partners/UgyfLis.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/grids/PickListProtocol.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

using ledger::GetText;
using ledger::PutText;

namespace {

bool ReadPartner(TTopFile& partners, const char (&code)[6], schema::UGYFEL_Record& partner)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code, 6);
    return QuietOp(partners, engine::op::kGetEqual, &partner, sizeof partner, 0, key);
}

} // namespace

TArticleLinesForm::TArticleLinesForm(QWidget* owner, const QString& name, const TTexts& texts)
    : QDialog(owner), texts_(texts)
{
    setObjectName(name);
    setWindowTitle(texts.Caption);
    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    Header->SetTitle(texts.Caption);
    layout->addWidget(Header);

    Pages = new QTabWidget(this);
    List = new QTreeWidget(Pages);
    List->setObjectName(QStringLiteral("Lista"));
    List->setRootIsDecorated(false);
    List->setHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Név"), QStringLiteral("*")});
    List->setColumnWidth(0, 70);
    List->setColumnWidth(1, 260);
    List->setSortingEnabled(true);
    List->sortByColumn(0, Qt::AscendingOrder);
    Pages->addTab(List, texts.ListPage);

    auto* data = new QWidget(Pages);
    auto* dataLayout = new QVBoxLayout(data);
    IdGroup = new QGroupBox(QStringLiteral("A&zonosító adatok"), data);
    auto* idGrid = new QGridLayout(IdGroup);
    szkod = MakeMasterDataField(IdGroup, QStringLiteral("szkod"), QStringLiteral("Cikkód:"), 15, 150, 120);
    sznev = MakeMasterDataField(IdGroup, QStringLiteral("sznev"), QStringLiteral("Megnevezés:"), 50, 330, 120);
    partner = MakeMasterDataField(IdGroup, QStringLiteral("partner"), texts.PartnerCaption, 6, 70, 120);
    partner->SetPostScriptEnabled(true);
    partner->SetPostScriptWidth(260);
    fo = MakeMasterDataChoice(IdGroup, QStringLiteral("fo"), texts.MainCaption,
                              {QStringLiteral("igen"), QStringLiteral("nem")}, 120);
    fo->SetEditWidth(70);
    int row = 0;
    for (TSuperIO* field : {szkod, sznev, partner, fo})
        idGrid->addWidget(field, row++, 0);
    dataLayout->addWidget(IdGroup);
    DataGroup = new QGroupBox(texts.DataGroup, data);
    new QGridLayout(DataGroup);
    dataLayout->addWidget(DataGroup);
    Pages->addTab(data, QStringLiteral("&Adatok"));
    layout->addWidget(Pages);

    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(this);
    BtnModos = new TBtnModos(this);
    BtnTorles = new TBtnTorol(this);
    BtnLista = new TBtnLista(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnUj, BtnModos, BtnTorles, BtnLista, BtnRendben, BtnPardon}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(BtnUj, &QAbstractButton::clicked, this, [this] { BtnUjClick(); });
    connect(BtnModos, &QAbstractButton::clicked, this, [this] { BtnModosClick(); });
    connect(BtnTorles, &QAbstractButton::clicked, this, [this] { BtnTorlesClick(); });
    connect(BtnLista, &QAbstractButton::clicked, this, [this] { BtnListaClick(); });
    connect(BtnRendben, &QAbstractButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnPardon, &QAbstractButton::clicked, this, [this] { BtnPardonClick(); });

    connect(List, &QTreeWidget::currentItemChanged, this, [this] { SelectRow(); });
    connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { Pages->setCurrentIndex(1); });
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        // A line being edited keeps its page.
        if (page == 0 && mode_ != Browsing) {
            Pages->setCurrentIndex(1);
            (partner->isEnabled() ? partner : szkod)->Activate();
        }
    });
    partner->OnExit = [this](TCustomSuperIO*) { return PartnerExit(); };
    fo->OnExit = [this](TCustomSuperIO*) {
        if (mode_ != Browsing)
            FoExit();
        return true;
    };
    szkod->NextControl = sznev;
    sznev->NextControl = partner;
    partner->NextControl = fo;
}

void TArticleLinesForm::Finish()
{
    std::vector<TCustomSuperIO*> others = {szkod, sznev, fo};
    for (TSuperIO* field : DataGroup->findChildren<TSuperIO*>())
        others.push_back(field);
    EnableOnEnter(BtnLista, true, {partner});
    for (TCustomSuperIO* field : others)
        field->OnEnter = [this](TCustomSuperIO*) {
            BtnLista->setEnabled(false);
            return true;
        };
}

void TArticleLinesForm::FormOut(bool refill)
{
    setUpdatesEnabled(false);
    if (refill) {
        const QSignalBlocker blocker(List);
        List->clear();
        for (const auto& [code, main] : ListedLines()) {
            char partnerCode[6];
            std::memcpy(partnerCode, code.constData(), 6);
            schema::UGYFEL_Record found{};
            const bool known = ReadPartner(*Partners, partnerCode, found);
            new QTreeWidgetItem(List, {GetText(partnerCode, 6),
                                       known ? GetText(found.nev, 40) : QStringLiteral("??????????"),
                                       known && main ? QStringLiteral("*") : QStringLiteral(" ")});
        }
        if (List->topLevelItemCount() > 0) {
            List->setCurrentItem(List->topLevelItem(0));
            char code[6];
            PutText(code, 6, List->topLevelItem(0)->text(0));
            ReadLineOf(code);
        }
    }
    if (List->topLevelItemCount() == 0 && mode_ == Browsing)
        NewLineBuffer();
    szkod->SetText(GetText(LineCode(), 15));
    sznev->SetText(GetText(LineName(), 50));
    partner->SetText(GetText(LinePartner(), 6));
    fo->SetItemIndex(LineFo() == 0 ? 0 : 1);
    ShowOwnFields();
    ShowPartnerName();
    BtnLista->setEnabled(false);
    const bool editing = mode_ != Browsing;
    IdGroup->setEnabled(editing);
    DataGroup->setEnabled(editing);
    if (!editing) {
        const bool rows = List->topLevelItemCount() > 0;
        BtnUj->setEnabled(true);
        BtnRendben->setEnabled(false);
        BtnTorles->setEnabled(rows);
        BtnModos->setEnabled(rows);
    }
    setUpdatesEnabled(true);
}

void TArticleLinesForm::ShowPartnerName()
{
    schema::UGYFEL_Record found{};
    const bool known = GetText(LinePartner(), 6).size() > 0 && ReadPartner(*Partners, LinePartner(), found);
    partner->SetPostScript(known ? GetText(found.nev, 40) : QString());
    if (CurrencyField != nullptr)
        CurrencyField->SetPostScript(known ? GetText(found.deviza, 3) : QString());
}

void TArticleLinesForm::SelectRow()
{
    const QTreeWidgetItem* item = List->currentItem();
    if (item == nullptr || mode_ != Browsing)
        return;
    char code[6];
    PutText(code, 6, item->text(0));
    if (ReadLineOf(code))
        FormOut(false);
}

bool TArticleLinesForm::PartnerExit()
{
    if (mode_ == Browsing)
        return true;
    const QWidget* focus = QApplication::focusWidget();
    if (focus == BtnLista || focus == BtnPardon)
        return true;
    PutText(LinePartner(), 6, partner->Text().trimmed());
    schema::UGYFEL_Record found{};
    if (partner->Text().trimmed().isEmpty() || ReadPartner(*Partners, LinePartner(), found)) {
        ShowPartnerName();
        return true;
    }
    if (PrfStd().Confirm(QStringLiteral("rsUj=Új"), Tr(QStringLiteral("rsPartner=Partner")))) {
        bool saved = false;
        const QByteArray code = ShowPartnerEditor(
            this, QByteArray(LinePartner(), 6),
            Tr(QStringLiteral("rsTetelCikk=Tétel-cikk")) + QStringLiteral(" [") + GetText(LineName(), 50) + u']',
            false, &saved);
        if (saved) {
            std::memcpy(LinePartner(), code.leftJustified(6, ' ', true).constData(), 6);
            partner->SetText(GetText(LinePartner(), 6));
        }
    }
    ShowPartnerName();
    return true;
}

void TArticleLinesForm::BtnUjClick()
{
    if (mode_ == NewLine) {
        BtnRendbenClick();
        if (mode_ != Browsing)
            return;
    }
    KeepCopy();
    Pages->setCurrentIndex(1);
    mode_ = NewLine;
    NewLineBuffer();
    BtnModos->setEnabled(false);
    BtnTorles->setEnabled(false);
    BtnRendben->setEnabled(true);
    FormOut(false);
    partner->setEnabled(true);
    partner->Activate();
}

void TArticleLinesForm::BtnModosClick()
{
    if (mode_ == ModifyLine) {
        TakeOwnFields();
        PutText(LineCode(), 15, szkod->Text().trimmed());
        PutText(LineName(), 50, sznev->Text().trimmed());
        WriteLine(false);
        mode_ = Browsing;
        FormOut(true);
        return;
    }
    if (mode_ != Browsing || List->topLevelItemCount() == 0)
        return;
    // The change starts from the line as stored now.
    char code[6];
    std::memcpy(code, LinePartner(), 6);
    if (!ReadLineOf(code))
        return;
    KeepCopy();
    Pages->setCurrentIndex(1);
    mode_ = ModifyLine;
    BtnUj->setEnabled(false);
    BtnTorles->setEnabled(false);
    BtnRendben->setEnabled(true);
    FormOut(false);
    partner->setEnabled(false);
    fo->Activate();
}

void TArticleLinesForm::BtnRendbenClick()
{
    if (mode_ == Browsing)
        return;
    BtnRendben->setFocus();
    FoExit();
    TakeOwnFields();
    PutText(LineCode(), 15, szkod->Text().trimmed());
    PutText(LineName(), 50, sznev->Text().trimmed());
    const bool isNew = mode_ == NewLine;
    if (!CheckBeforeSave(isNew))
        return;
    if (isNew)
        PutText(LinePartner(), 6, partner->Text().trimmed());
    if (!WriteLine(isNew)) {
        // A new line keeps its entries; a changed one shows what is stored.
        if (!isNew) {
            mode_ = Browsing;
            FormOut(true);
        }
        return;
    }
    mode_ = Browsing;
    FormOut(true);
}

void TArticleLinesForm::BtnTorlesClick()
{
    if (mode_ != Browsing || List->currentItem() == nullptr)
        return;
    char code[6];
    PutText(code, 6, List->currentItem()->text(0));
    DeleteLineOf(code);
    FormOut(true);
}

void TArticleLinesForm::BtnPardonClick()
{
    if (mode_ == Browsing) {
        close();
        return;
    }
    mode_ = Browsing;
    RestoreCopy();
    FormOut(false);
}

void TArticleLinesForm::BtnListaClick()
{
    if (mode_ == Browsing || !partner->isEnabled())
        return;
    if (partnerList_ == nullptr) {
        partnerList_ = new TUgyfLis(this);
        partnerList_->lista->AssignTopFile(Partners);
    }
    partnerList_->lista->Execute(&chosenPartner_);
}

bool TArticleLinesForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && partnerList_ != nullptr
        && ::TakePickListChoice(partnerList_->lista->ExitCode) && mode_ != Browsing) {
        std::memcpy(LinePartner(), chosenPartner_.kod, 6);
        partner->SetText(GetText(LinePartner(), 6));
        ShowPartnerName();
        if (Pages->currentIndex() == 1)
            QTimer::singleShot(0, partner, [this] { partner->Activate(); });
    }
    return QDialog::event(event);
}

void TArticleLinesForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!Title.isEmpty())
        Header->SetTitle(Title);
}

void TArticleLinesForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TArticleLinesForm::reject()
{
    // Esc and the close box leave an edit first.
    if (mode_ != Browsing)
        BtnPardonClick();
    else
        QDialog::reject();
}
