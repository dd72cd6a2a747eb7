// The article card's fields that name another record: the three groups, the
// statistical number, the customs tariff number and the warehouse. Their
// exits look the record up and make a missing group or statistical number
// on the spot; "&Lista" opens their lists, whose choice the card takes.
#include "app/masterdata/articlecard/TCikkForm.h"

#include "app/frames/managerwindow/ManagerSettings.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/articlegroups/TCikkcsop_itj.h"
#include "app/masterdata/articlegroups/TCsopForm.h"
#include "app/masterdata/statnumbers/TItjForm.h"
#include "app/masterdata/tariffs/TVamtarLis.h"
#include "app/masterdata/unitwindows/ArticleUnits.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/records/articles/ArticleRecord.h"
#include "app/vouchers/ArticleServices.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/grids/TXListView.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"
#include "engine/btrcall.h"

#include <QGridLayout>
#include <QTabBar>
#include <QTabWidget>

#include <QTimer>

#include <cstring>

using ledger::GetText;
using ledger::PutText;

namespace {

// Looks up an article by its code through key 0. The code is a fixed field of 8 bytes without a
// terminator, so callers must pass at least 8 readable bytes. Groups and statistical numbers are
// read from this same file. Use found only when the result is true.
bool ReadArticle(TTopFile& articles, const char* code, schema::CTORZS_Record& found)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code, 8);
    return QuietOp(articles, engine::op::kGetEqual, &found, sizeof found, 0, key);
}

} // namespace

void TCikkForm::SetUpLookupFields()
{
    // The cast is unchecked: the widget around csop1 must already have a grid layout, and so must
    // page 2 below.
    auto* sales = static_cast<QGridLayout*>(csop1->parentWidget()->layout());
    rkod = MakeMasterDataField(csop1->parentWidget(), QStringLiteral("rkod"), QStringLiteral("Raktár:"), 6, 70, 130);
    sales->addWidget(rkod, sales->rowCount(), 0);
    for (TSuperIO* field : {csop1, csop2, csop3}) {
        field->SetPostScriptEnabled(true);
        field->SetPostScriptWidth(220);
        // The field is captured by value because the loop variable is gone when the exit handler
        // runs; GroupExit uses it to tell the three groups apart.
        field->OnExit = [this, field](TCustomSuperIO*) { return GroupExit(field); };
    }
    for (TSuperIO* field : {itj, rkod}) {
        field->SetPostScriptEnabled(true);
        field->SetPostScriptWidth(220);
    }
    itj->OnExit = [this](TCustomSuperIO*) { return ItjExit(); };
    rkod->OnExit = [this](TCustomSuperIO*) { return RkodExit(); };

    auto* other = static_cast<QGridLayout*>(Pages->widget(2)->layout());
    vam = MakeMasterDataField(Pages->widget(2), QStringLiteral("VAM"), QStringLiteral("VÁM-tarifa:"), 10, 100, 130);
    other->addWidget(vam, other->rowCount(), 0);
    vam->OnExit = [this](TCustomSuperIO*) { return VamExit(); };
    // Customs tariff numbers decided the VAT rate up to the business year 05.
    vam->setVisible(PrgIni().YearText.toInt() <= 5);
}

// Record.itj holds one of two things in the same 8 bytes: a statistical number as text, or a
// tariff number as the raw bytes of a double. A tariff wins when it is filled and not zero:
// "8471300000" is stored as the double 8471300000.0, which fits exactly although its ten digits
// would not fit as text.
void TCikkForm::TakeItjFields()
{
    const QString tariff = vam->Text().trimmed();
    if (tariff.isEmpty() || tariff.toDouble() == 0) {
        PutText(Record.itj, 8, itj->Text().trimmed());
        return;
    }
    const double number = tariff.toDouble();
    std::memcpy(Record.itj, &number, sizeof number);
}

bool TCikkForm::VamExit()
{
    if (Mode() == Browsing || BtnPardon->hasFocus())
        return true;
    const bool filled = !vam->Text().trimmed().isEmpty() && vam->Text().toDouble() != 0;
    // Either number fixes the VAT rate, so the rate can no longer be typed. Nothing here enables
    // it again; ItjExit does so when its own field is left empty.
    if (filled || !itj->Text().trimmed().isEmpty())
        afa->setEnabled(false);
    if (!filled)
        return true;
    // The tariff has to be in Record.itj before it is resolved, because the resolver works from
    // the record and leaves the rate in Record.afa.
    TakeItjFields();
    ResolveArticleTariff(Record, *man_->Vamtar(), *ctorzs_);
    afa->SetAsDouble(Record.afa);
    // Both numbers share Record.itj, so the statistical number disappears from the card once a
    // tariff has taken its place.
    itj->SetText(QString());
    itj->SetPostScript(QString());
    return true;
}

void TCikkForm::ShowLookupNames()
{
    schema::CTORZS_Record found{};
    // The groups, the margin-VAT base and the substitute by their names.
    const std::pair<TSuperIO*, const char*> named[] = {{csop1, Record.csop1},
                                                       {csop2, Record.csop2},
                                                       {csop3, Record.csop3},
                                                       {arresalap, Record.arresalap},
                                                       {hcikk, Record.hcikk}};
    // A blank code is not looked up, and a code without a record gets an empty caption, so no name
    // of the article shown before stays behind.
    for (const auto& [field, code] : named)
        field->SetPostScript(QByteArray(code, 8).trimmed().isEmpty() || !ReadArticle(*ctorzs_, code, found)
                                 ? QString()
                                 : GetText(found.cnev, 40));
    // The resolver may change the rate in the record it gets, so a copy is passed and merely
    // showing the card leaves Record as it was.
    schema::CTORZS_Record resolved = Record;
    const QString tariff = ResolveArticleTariff(resolved, *man_->Vamtar(), *ctorzs_);
    // Ten characters mark a resolved tariff number. In that case Record.itj holds a double, and
    // its bytes must neither be shown as text nor be looked up as a code, which the test of
    // isTariff below prevents.
    const bool isTariff = tariff.size() == 10;
    vam->SetText(isTariff ? tariff : QString());
    if (isTariff)
        itj->SetText(QString());
    const bool number = !isTariff && !QByteArray(Record.itj, 8).trimmed().isEmpty()
                        && ReadArticle(*ctorzs_, Record.itj, found);
    itj->SetPostScript(number ? GetText(found.cnev, 40) : QString());
    // The text is set although the field gets hidden, because RkodExit writes Record.rkod back
    // from it.
    rkod->SetText(GetText(Record.rkod, 6));
    rkod->SetPostScript(QString());
    rkod->hide();
}

// Takes the typed group into the record and shows its name. A code that is not found leads to an
// offer to create the group, and the exit is refused unless a stored group comes out of that.
bool TCikkForm::GroupExit(TSuperIO* field)
{
    // The list button and the page tabs take the focus without the check.
    if (Mode() == Browsing || BtnPardon->hasFocus() || BtnLista->hasFocus() || Pages->tabBar()->hasFocus())
        return true;
    char* code = field == csop1 ? Record.csop1 : field == csop2 ? Record.csop2 : Record.csop3;
    const QString text = field->Text().trimmed();
    // The code goes into the record first because the lookup needs it in its 8-byte form, which is
    // also how an emptied field clears the record.
    PutText(code, 8, text);
    if (text.isEmpty()) {
        field->SetPostScript(QString());
        return true;
    }
    schema::CTORZS_Record group{};
    if (ReadArticle(*ctorzs_, code, group)) {
        field->SetPostScript(GetText(group.cnev, 40));
        return true;
    }
    const QString missing = QStringLiteral("rsNincsCsop=A cikkcsoport hiányzik a törzsből");
    if (!PrfStd().Confirm(QStringLiteral("rsUj=Új"), Tr(QStringLiteral("rsCikkcsop=Cikkcsoport"))))
        return ledger::Refuse(missing);
    char made[8];
    // NextArticleCode works on a copy, since it may change the code or throw; Record gets the
    // result only after the new group has been read back.
    std::memcpy(made, code, 8);
    try {
        NextArticleCode(made, *ctorzs_);
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
    TCsopForm dialog(this);
    dialog.Articles = ctorzs_;
    dialog.CallerText = cnev->Text().trimmed();
    dialog.SetCode(QByteArray(made, 8));
    ShowModalScripted(&dialog);
    // Whatever the dialog did, only a stored group is taken.
    std::memcpy(made, dialog.Record.ckod, 8);
    if (!ReadArticle(*ctorzs_, made, group))
        return ledger::Refuse(missing, GetText(made, 8));
    // The dialog may have ended with another code than the one typed: if "A1" was entered and
    // "A12" stored, the record and the field both change to "A12".
    std::memcpy(code, made, 8);
    field->SetText(GetText(made, 8));
    field->SetPostScript(GetText(group.cnev, 40));
    return true;
}

// A statistical number brings its own VAT rate with it. The rate goes to the field and to
// Record.afa together, so that the card and the record agree; an empty number gives the rate back
// to the user.
bool TCikkForm::ItjExit()
{
    if (Mode() == Browsing || BtnPardon->hasFocus())
        return true;
    const QString text = itj->Text().trimmed();
    PutText(Record.itj, 8, text);
    if (text.isEmpty()) {
        afa->setEnabled(true);
        itj->SetPostScript(QString());
        return true;
    }
    schema::CTORZS_Record number{};
    if (ReadArticle(*ctorzs_, Record.itj, number)) {
        itj->SetPostScript(GetText(number.cnev, 40));
        afa->setEnabled(false);
        afa->SetAsDouble(number.afa);
        Record.afa = number.afa;
        return true;
    }
    if (!PrfStd().Confirm(QStringLiteral("rsUj=Új"), Tr(QStringLiteral("rsItjSzam=ITJ/SZTJ szám"))))
        return ledger::Refuse(QStringLiteral("rsNincsItj=Az ITJ/SZTJ/VTSZ hiányzik a törzsből"));
    TItjForm dialog(this, *ctorzs_, QByteArray(Record.itj, 8), cnev->Text());
    // Accepted only when the number was stored.
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return ledger::Refuse(QStringLiteral("rsNincsItj=Az ITJ/SZTJ/VTSZ hiányzik a törzsből"));
    // The dialog's own record is used without a new read, as Accepted means that it was stored.
    std::memcpy(Record.itj, dialog.Record.ckod, 8);
    itj->SetText(GetText(dialog.Record.ckod, 8));
    itj->SetPostScript(GetText(dialog.Record.cnev, 40));
    afa->SetAsDouble(dialog.Record.afa);
    Record.afa = dialog.Record.afa;
    // The list is filled only when it is first opened, so a new number has to be added by hand if
    // the list already exists. Only numbers with isz below 2 are added.
    if (ItjList != nullptr && dialog.Record.isz < 2)
        ItjList->AddRow(QByteArray(dialog.Record.ckod, 8), GetText(dialog.Record.cnev, 40));
    return true;
}

// Serves fields that name another article, with code being that field's 8 bytes in the record.
// With product set, only articles with isz 5 pass.
bool TCikkForm::ArticleCodeExit(TSuperIO* field, char (&code)[8], bool product)
{
    // The list button and the page tabs take the focus without the check.
    if (Mode() == Browsing || BtnPardon->hasFocus() || BtnLista->hasFocus() || Pages->tabBar()->hasFocus())
        return true;
    const QString text = field->Text().trimmed();
    PutText(code, 8, text);
    // Cleared before any check, so a refused code never stands beside the name of the previous
    // one.
    field->SetPostScript(QString());
    if (text.isEmpty())
        return true;
    schema::CTORZS_Record found{};
    if (!ReadArticle(*ctorzs_, code, found)) {
        // An unknown code is wiped from the field and the record unless a product is wanted; then
        // the typed text stays for correction.
        if (!product) {
            field->SetText(QString());
            std::memset(code, ' ', sizeof code);
        }
        return ledger::Refuse(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"));
    }
    if (product && found.isz != 5)
        return ledger::Refuse(QStringLiteral("rsCikkTipus=A cikk nem megfelelő típusú"));
    field->SetPostScript(GetText(found.cnev, 40));
    return true;
}

// Choosing index 3 removes everything that could set a VAT rate: both numbers, their shared bytes
// in the record and the rate itself. Other choices change nothing.
bool TCikkForm::BevallExit()
{
    constexpr int kMarginVat = 3;
    if (Mode() == Browsing || bevall->GetItemIndex() != kMarginVat)
        return true;
    afakapcs->SetItemIndex(0);
    itj->SetText(QString());
    itj->SetPostScript(QString());
    // Blanks are needed here, not zero bytes: the card tests for an empty code with trimmed(),
    // which strips spaces but not zeros.
    std::memset(Record.itj, ' ', sizeof Record.itj);
    vam->SetText(QString());
    Record.afa = 0;
    afa->SetAsDouble(0);
    return true;
}

// The warehouse code is taken as typed, without a lookup, so this exit never refuses.
bool TCikkForm::RkodExit()
{
    PutText(Record.rkod, 6, rkod->Text().trimmed());
    return true;
}

// Opens the list belonging to a field and returns at once; the choice is collected later by
// TakeFieldListChoices. False means that the card is only browsed or the field has no list here.
// Each list is built at its first use and then kept, so its rows come from that moment.
bool TCikkForm::OpenFieldList(const QString& name)
{
    if (Mode() == Browsing)
        return false;
    QDialog* list = nullptr;
    if (name.startsWith(QLatin1String("csop"))) {
        if (GroupList == nullptr) {
            GroupList = new TCikkcsop_itj(this);
            GroupList->FillGroups(Tr(QStringLiteral("rsCikkcsop=Cikkcsoport")), *ctorzs_);
        }
        list = GroupList;
    } else if (name == QLatin1String("ITJ")) {
        if (ItjList == nullptr) {
            ItjList = new TCikkcsop_itj(this);
            ItjList->FillStatNumbers(Tr(QStringLiteral("rsItjSzam=ITJ/SZTJ szám")), *ctorzs_);
        }
        list = ItjList;
    } else if (name == QLatin1String("VAM")) {
        if (VamtarList == nullptr)
            VamtarList = new TVamtarLis(this, *man_->Vamtar());
        // ChosenNumber works both ways: it carries the present tariff into the list and later the
        // chosen one back.
        VamtarList->ChosenNumber = vam->Text().trimmed();
        list = VamtarList;
    } else if (name == QLatin1String("rkod")) {
        if (WarehouseList == nullptr) {
            WarehouseList = new TCikkcsop_itj(this);
            WarehouseList->FillWarehouses(Tr(QStringLiteral("rsRaktar=Raktár")), *man_->Ugyfel());
        }
        list = WarehouseList;
    } else {
        return false;
    }
    // The three groups share one list, so the name is what tells csop1 from csop2 when the choice
    // comes back. There is one name for all lists, and the last one opened counts.
    fieldListName_ = name;
    list->show();
    list->raise();
    list->activateWindow();
    return true;
}

// Looks for lists that have been closed with a choice. A list still visible is left alone, and the
// tariff window is handled apart because it is of another type.
void TCikkForm::TakeFieldListChoices()
{
    TCikkcsop_itj* list = fieldListName_.startsWith(QLatin1String("csop")) ? GroupList
                          : fieldListName_ == QLatin1String("ITJ")          ? ItjList
                          : fieldListName_ == QLatin1String("rkod")         ? WarehouseList
                                                                            : nullptr;
    if (list != nullptr && !list->isVisible())
        TakeListChoice(list, fieldListName_);
    if (VamtarList != nullptr && !VamtarList->isVisible() && VamtarList->Result == 1) {
        // The result is cleared before it is used, so one choice is taken only once, and a choice
        // made for a card no longer in edit is dropped.
        VamtarList->Result = 0;
        if (Mode() != Browsing && fieldListName_ == QLatin1String("VAM")) {
            vam->SetText(VamtarList->ChosenNumber);
            // Setting the text does not fill the record, so the exit is run by hand; it stores the
            // tariff, resolves the rate and clears the statistical number just as for a typed one.
            VamExit();
            vam->Activate();
        }
    }
}

void TCikkForm::TakeListChoice(TCikkcsop_itj* list, const QString& field)
{
    if (list->Result != TCikkcsop_itj::rsChosen)
        return;
    // Reset before the mode is checked, so a choice refused now cannot turn up in a later edit.
    list->Result = TCikkcsop_itj::rsClosed;
    // The card left its edit while the list was open.
    if (Mode() == Browsing)
        return;
    schema::CTORZS_Record found{};
    if (list == WarehouseList) {
        rkod->SetText(GetText(list->ChosenCode.constData(), 6));
        PutText(Record.rkod, 6, rkod->Text());
        // The warehouse list is not filled from the article file, so the name comes from the
        // list's own row, column 1, instead of from ReadArticle.
        rkod->SetPostScript(list->Lista->ItemText(list->Lista->ItemIndex(), 1));
        rkod->Activate();
        return;
    }
    // Reading the record again gives the name and the rate as they are stored now; if it is gone,
    // the card stays unchanged.
    if (!ReadArticle(*ctorzs_, list->ChosenCode.constData(), found))
        return;
    if (list == ItjList) {
        std::memcpy(Record.itj, found.ckod, 8);
        itj->SetText(GetText(found.ckod, 8));
        itj->SetPostScript(GetText(found.cnev, 40));
        afa->SetAsDouble(found.afa);
        Record.afa = found.afa;
        itj->Activate();
        return;
    }
    TSuperIO* group = field == QLatin1String("csop1") ? csop1 : field == QLatin1String("csop2") ? csop2 : csop3;
    group->SetText(GetText(found.ckod, 8));
    PutText(field == QLatin1String("csop1") ? Record.csop1 : field == QLatin1String("csop2") ? Record.csop2
                                                                                                : Record.csop3,
            8, group->Text());
    group->SetPostScript(GetText(found.cnev, 40));
    group->Activate();
}

// Builds the article list once and puts the card's filter in front of the list's own. The original
// handler has to be saved before it is replaced, since cikkfilter still calls it.
void TCikkForm::CreateArticleList()
{
    if (ArticleList != nullptr)
        return;
    // "Szállítói cikklista háttérben": its information window loads at once.
    ArticleList = TCikkLista::CreateWithStock(this, *man_, man_->Ugyfel(),
                                              Caller.OpenedByCaller ? nullptr : extension_.get(),
                                              StoredManagerSettings().BackgroundSupplierList);
    ArticleList->SetCikkIndex(index_);
    // Without a row to filter, the list's own filter answers alone.
    sharedRowFilter_ = ArticleList->lista->OnLsFilter;
    ArticleList->lista->OnLsFilter = [this](TLstd* list, uint8_t phase) {
        return list->Buffer == nullptr ? sharedRowFilter_(list, phase) : cikkfilter(phase);
    };
}

bool TCikkForm::cikkfilter(uint8_t phase)
{
    return sharedRowFilter_(ArticleList->lista, phase);
}

// Valid only while the list has a row in its Buffer; the handler in CreateArticleList checks this
// before it calls cikkfilter.
const schema::CTORZS_Record& TCikkForm::ListedArticle() const
{
    return static_cast<const TCikkSor*>(ArticleList->lista->Buffer)->Cikk;
}

// The list is kept between uses, so its purpose and its filter are set at every opening; otherwise
// the product filter of a substitute search would still apply when copying.
void TCikkForm::OpenArticleList(TArticleListUse use)
{
    CreateArticleList();
    articleListUse_ = use;
    // A substitute is chosen among the products only.
    if (use == TArticleListUse::Substitute)
        ArticleList->Params().Admits = [](const schema::CTORZS_Record& article) { return article.isz == 5; };
    else
        ArticleList->Params().Admits = nullptr;
    // The list opens on the article of the card.
    if (position_ != 0)
        ArticleList->lista->CurrentPos = position_;
    // The list gets the address of this member and TakeListChoices reads it later, so it has to
    // outlive this call. It starts as the card's own article.
    chosenArticle_ = Record;
    ArticleList->Execute(&chosenArticle_);
}

// Collects the choice of whichever list was closed. For the article list, a browsing card simply
// moves to the chosen article; in an edit, articleListUse_ decides what the article is used for.
void TCikkForm::TakeListChoices()
{
    TakeFieldListChoices();
    if (ArticleList == nullptr || !::TakePickListChoice(ArticleList->lista->ExitCode))
        return;
    if (Mode() == Browsing) {
        Record = chosenArticle_;
        // The position must move together with the record, because owner changes and the next
        // opening of the list work from position_.
        position_ = ArticleList->lista->CurrentPos;
        FormOut(Browsing);
        return;
    }
    switch (articleListUse_) {
    case TArticleListUse::Show:
        return;
    case TArticleListUse::CopyUnits:
        units::CopyArticleUnits(*mennyi_, QByteArray(chosenArticle_.ckod, 8), ArticleCode());
        FillUnitsList();
        return;
    case TArticleListUse::FieldReference:
        TakeFieldReference(chosenArticle_.ckod);
        return;
    case TArticleListUse::CopyUserFields:
        if (UserForm->GetFieldCount() > 0)
            extension_->LoadUserForm(chosenArticle_.ckod, UserForm);
        return;
    case TArticleListUse::MarginBase:
    case TArticleListUse::Substitute: {
        TSuperIO* field = articleListUse_ == TArticleListUse::MarginBase ? arresalap : hcikk;
        // Only the field is filled here; the code reaches the record when the field is left and
        // its exit check has accepted it.
        field->SetText(GetText(chosenArticle_.ckod, 8));
        field->SetPostScript(GetText(chosenArticle_.cnev, 40));
        // Its exit check runs as the field is left.
        QTimer::singleShot(0, field, [field] { field->Activate(); });
        return;
    }
    case TArticleListUse::Template:
    // Both uses go on below the switch, where the chosen record replaces the one on the card.
    case TArticleListUse::Copy:
        break;
    }
    // The chosen article stands for the new one; its code stays as typed.
    char code[8];
    // The code is saved from the field before Record is overwritten. With "NEW1" typed and "OLD7"
    // chosen, the card ends up with all data of OLD7 under the code NEW1.
    PutText(code, 8, ckod->Text());
    Record = chosenArticle_;
    std::memcpy(Record.ckod, code, 8);
    FormOut(Mode());
    if (articleListUse_ == TArticleListUse::Copy && Sysr().cikkfield) {
        // Extension and user fields are read by the chosen article's code, because Record.ckod
        // already holds the new one. A template does not bring them along.
        ShowExtension(chosenArticle_.ckod);
        ShowUserFields(chosenArticle_.ckod);
    }
}
