// The article card's units of measure: with SYSTEM "mennyi" the main and
// second unit are chosen from MENNYI's unit definitions, and the page
// "Mértéke&gységek" keeps the article's further units with the formulas
// that convert them to and from its main or second unit.
#include "app/masterdata/articlecard/TCikkForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/unitwindows/ArticleUnits.h"
#include "app/masterdata/unitwindows/TMeAlgo.h"
#include "app/masterdata/unitwindows/TMeForm.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TSysr.h"
#include "base/grids/TXListView.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using ledger::GetText;

// Places mee2 on the sales page whatever the setting, then stops unless SYSTEM "mennyi" is on.
// After that early return unitCodes_ stays empty and UnitChooser and UnitsList stay unset. The
// other methods test these to tell which way the card works, so a new method that uses them needs
// the same test.
void TCikkForm::SetUpUnits()
{
    auto* sales = static_cast<QGridLayout*>(mee->parentWidget()->layout());
    mee2 = MakeMasterDataField(mee->parentWidget(), QStringLiteral("mee2"), QStringLiteral("Mértékegység 2:"), 2, 40, 130);
    // Right below "Mennyiségi egység:": the fields after it move down a row.
    int meeRow = 0, column = 0, rowSpan = 0, columnSpan = 0;
    sales->getItemPosition(sales->indexOf(mee), &meeRow, &column, &rowSpan, &columnSpan);
    // The widgets and their rows are collected first, because removeWidget and addWidget change
    // the item indexes this loop counts by. Layout items without a widget stay where they are.
    QList<std::pair<QWidget*, int>> below;
    for (int i = 0; i < sales->count(); ++i) {
        int row = 0;
        sales->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        if (row > meeRow && sales->itemAt(i)->widget() != nullptr)
            below.append({sales->itemAt(i)->widget(), row});
    }
    // With mee in row 3, a field in row 4 goes to row 5 and mee2 then takes the free row 4. Moved
    // fields land in column 0, so this suits a grid with a single field per row.
    for (const auto& [widget, row] : below) {
        sales->removeWidget(widget);
        sales->addWidget(widget, row + 1, 0);
    }
    sales->addWidget(mee2, meeRow + 1, 0);
    mennyi_ = man_->Mennyi();
    if (!Sysr().mennyi)
        return;
    // The unit fields become lists of the unit definitions, a blank line first.
    UnitChooser = new TMeForm(this);
    QStringList lines{QString()};
    // unitCodes_ runs parallel to lines: index 0 is the blank unit, index 1 the first definition.
    // ShowUnitField and TakeUnitField translate by position alone, so both lists must grow
    // together and in the same order.
    unitCodes_ = {QByteArray(2, ' ')};
    for (const units::TUnitDefinition& unit : units::UnitDefinitions(*mennyi_)) {
        lines << unit.Line();
        unitCodes_ << unit.Code;
        UnitChooser->AddUnit(unit.Code, unit.Line());
    }
    // The fields now show whole definition lines instead of a two-character code. Typing is off
    // because a text outside the list would have no entry in unitCodes_.
    for (TSuperIO* field : {mee, mee2}) {
        field->SetMaxLength(24);
        field->SetEditWidth(180);
        field->SetItems(lines);
        field->SetDropDownEnabled(true);
        field->SetEditEnabled(false);
    }

    UnitsPage = new QWidget(Pages);
    auto* layout = new QVBoxLayout(UnitsPage);
    UnitsList = new TXListView(UnitsPage);
    UnitsList->setObjectName(QStringLiteral("UnitsList"));
    UnitsList->AddColumn(QStringLiteral("Mértékegység"), 140);
    UnitsList->AddColumn(QStringLiteral("Átszámítás fő egységre"), 160);
    UnitsList->AddColumn(QStringLiteral("Átszámítás fő egységről"), 160);
    layout->addWidget(UnitsList);
    auto* buttons = new QHBoxLayout;
    BtnUjMe = new TXButton(UnitsPage);
    BtnUjMe->setText(QStringLiteral("U&j Mértékegység"));
    BtnKeplet = new TXButton(UnitsPage);
    BtnKeplet->setText(QStringLiteral("Átszámítási &képlet"));
    BtnKepletMasol = new TXButton(UnitsPage);
    BtnKepletMasol->setText(QStringLiteral("Képlet más&olás"));
    BtnMeTorol = new TXButton(UnitsPage);
    BtnMeTorol->setText(QStringLiteral("Törlé&s"));
    for (TXButton* button : {BtnUjMe, BtnKeplet, BtnKepletMasol, BtnMeTorol})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(BtnUjMe, &QAbstractButton::clicked, this, &TCikkForm::UjMertekegysegClick);
    connect(BtnKeplet, &QAbstractButton::clicked, this, &TCikkForm::AtszamitasiKepletClick);
    connect(BtnKepletMasol, &QAbstractButton::clicked, this, &TCikkForm::KepletMasolasClick);
    connect(BtnMeTorol, &QAbstractButton::clicked, this, &TCikkForm::MeTorlesClick);
    Pages->addTab(UnitsPage, QStringLiteral("Mértéke&gységek"));
}

// The code comes from the field, not from Record, so the units page follows what is typed at this
// moment. Callers trim the result before they test it for emptiness.
QByteArray TCikkForm::ArticleCode() const
{
    return ledger::FieldBytes(ckod->Text().trimmed(), 8);
}

void TCikkForm::ShowUnitField(TSuperIO* field, const char (&code)[2])
{
    if (unitCodes_.isEmpty()) {
        field->SetText(GetText(code, 2));
        return;
    }
    const qsizetype line = unitCodes_.indexOf(QByteArray(code, 2));
    field->SetItemIndex(line < 0 ? -1 : int(line));
}

// The reverse of ShowUnitField. With unit definitions the chosen line's code is copied as two
// bytes without a terminator, so callers must pass the length 2 along; no chosen line gives two
// blanks.
void TCikkForm::TakeUnitField(TSuperIO* field, char (&code)[2])
{
    if (unitCodes_.isEmpty()) {
        ledger::PutText(code, 2, field->Text().trimmed());
        return;
    }
    const int line = field->GetItemIndex();
    std::memcpy(code, line < 0 ? "  " : unitCodes_[line].constData(), 2);
}

// Rebuilds the list from MENNYI for the units now chosen in mee and mee2, so a new choice counts
// before the card is saved. The selection goes back to the first row.
void TCikkForm::FillUnitsList()
{
    if (UnitsList == nullptr)
        return;
    UnitsList->ClearItems();
    const QByteArray code = ArticleCode();
    char main[2], second[2];
    TakeUnitField(mee, main);
    TakeUnitField(mee2, second);
    // Data keeps the bare unit code beside the caption. MeTorlesClick and AtszamitasiKepletClick
    // identify the unit by it, not by the row's text.
    for (const units::TArticleUnitRow& row :
         units::ArticleUnitRows(*mennyi_, code, QByteArray(main, 2), QByteArray(second, 2)))
        UnitsList->AddItem(row.Caption, row.Formulas).Data = row.Unit;
    UnitsList->SetItemCount(UnitsList->ItemCount());
    if (UnitsList->ItemCount() > 0)
        UnitsList->SetItemIndex(0);
    // The page's buttons work on MENNYI directly under the article code, so the page stays
    // disabled while browsing or while the code is blank.
    const bool editing = Mode() != Browsing && !code.trimmed().isEmpty();
    UnitsPage->setEnabled(editing);
}

void TCikkForm::UjMertekegysegClick()
{
    if (UnitChooser == nullptr)
        return;
    ShowModalScripted(UnitChooser);
    const QByteArray unit = UnitChooser->ChosenUnit();
    if (unit.isEmpty())
        return;
    char main[2];
    TakeUnitField(mee, main);
    const QByteArray code = ArticleCode();
    // The main unit is passed as it stands in the field. A unit that was added refills the list
    // and one already there brings an alert; the other results end the click without a message
    // here.
    switch (units::AddArticleUnit(*mennyi_, code, unit, QByteArray(main, 2))) {
    case units::TAddResult::Added:
        FillUnitsList();
        break;
    case units::TAddResult::Exists:
        // section(u'-', 1) keeps what follows the first dash, later dashes included:
        // "KG-Kilogramm" gives "Kilogramm".
        PrfStd().Alert(QStringLiteral("rsMennyi=A mértékegység már létezik"),
                       UnitChooser->AlapMe->ItemText(UnitChooser->AlapMe->ItemIndex(), 0).section(u'-', 1) + u' '
                           + FromCp1250(code).trimmed());
        break;
    case units::TAddResult::MainUnit:
    case units::TAddResult::NoDefinition:
    case units::TAddResult::Failed:
        break;
    }
}

void TCikkForm::MeTorlesClick()
{
    const int row = UnitsList ? UnitsList->ItemIndex() : -1;
    if (row < 0)
        return;
    if (units::DeleteArticleUnit(*mennyi_, ArticleCode(), UnitsList->Item(row).Data))
        FillUnitsList();
}

// Edits the formulas between the selected row's unit and the article's main or second unit,
// whichever of mee and mee2 ActiveFieldName names. With another field named there, nothing
// happens.
void TCikkForm::AtszamitasiKepletClick()
{
    const int row = UnitsList ? UnitsList->ItemIndex() : -1;
    if (row < 0 || (ActiveFieldName != mee->objectName() && ActiveFieldName != mee2->objectName()))
        return;
    char other[2];
    TakeUnitField(ActiveFieldName == mee->objectName() ? mee : mee2, other);
    const QByteArray unit(other, 2);
    const QByteArray blank(2, ' ');
    const QList<units::TUnitDefinition> definitions = units::UnitDefinitions(*mennyi_);
    const auto definition = std::find_if(definitions.begin(), definitions.end(),
                                         [&unit](const units::TUnitDefinition& d) { return d.Code == unit; });
    // The other unit needs a definition, since its name labels both directions in the dialog.
    if (unit == blank || definition == definitions.end())
        return;
    const QByteArray rowUnit = UnitsList->Item(row).Data;
    const QString rowName = UnitsList->ItemText(row, 0).section(u'-', 1);
    const QByteArray code = ArticleCode();
    TMeAlgo dialog(this);
    dialog.from1->setText(rowName);
    dialog.To1->setText(definition->Name);
    // k1 converts from the row's unit to the other one and k2 goes the opposite way. The order of
    // the two units must match the WriteFormula calls below, or the directions would be stored
    // swapped.
    dialog.k1->SetText(units::Formula(*mennyi_, rowUnit, unit, code));
    dialog.From2->setText(definition->Name);
    dialog.To2->setText(rowName);
    dialog.k2->SetText(units::Formula(*mennyi_, unit, rowUnit, code));
    ShowModalScripted(&dialog);
    if (!dialog.Result)
        return;
    units::WriteFormula(*mennyi_, rowUnit, unit, code, dialog.k1->Text().trimmed());
    units::WriteFormula(*mennyi_, unit, rowUnit, code, dialog.k2->Text().trimmed());
    // The refill selects the first row, so the edited row is selected again afterwards.
    FillUnitsList();
    UnitsList->SetItemIndex(row);
}

void TCikkForm::KepletMasolasClick()
{
    if (Mode() != Browsing && !ArticleCode().trimmed().isEmpty())
        OpenArticleList(TArticleListUse::CopyUnits);
}
