/*
 * Edits exchange rates by currency, reached through a tree of banks and their currencies. tree_
 * holds the banks and each tree item carries indexes into it, so items and tree_ must change
 * together. Selecting a currency loads its rates into the grid; starting an edit locks the tree
 * until the rates are saved or dropped. Saving reads the grid back into rows, checks them, stores
 * them and loads them again. Two flags steer the handlers: filling_ mutes them while the program
 * fills the tree or grid, and changed_ decides whether closing asks about saving.
 */
#include "app/ledger/TDevizaForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/common/TRecordPickForm.h"
#include "base/containers/TXDialog.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BANKXX.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using namespace ledger;

namespace {

// Grid column order. RowBlank walks from ColDate to ColSelling, so a new column has to lie between
// them to be looked at.
enum { ColDate = 0, ColDivisor = 1, ColBuying = 2, ColSelling = 3 };
constexpr int kFirstRow = 1; // below the header row
// Set on bank and currency items alike, so a currency item also leads to its bank.
constexpr int BankRole = Qt::UserRole;       // index into the tree's banks
// Index into the bank's Currencies. Bank items do not carry it, and SelectedCurrency tells the two
// kinds apart by that.
constexpr int CurrencyRole = Qt::UserRole + 1;

#pragma pack(push, 1)
// Stored as raw bytes: five fields of 4 bytes, 20 in all. Changing their order or size changes the
// meaning of placements already saved.
struct TPlacement {
    qint32 Top, Left, Width, Height, TreeWidth;
};
#pragma pack(pop)
static_assert(sizeof(TPlacement) == 20);

// The bytes 20, 5, 12, 31 give "2005.12.31". Four zeros are the empty date and give an empty text,
// which ParseDate turns back into zeros.
QString DateText(const uint8_t (&date)[4])
{
    if (!(date[0] || date[1] || date[2] || date[3]))
        return QString();
    return QStringLiteral("%1%2.%3.%4")
        .arg(date[0], 2, 10, QLatin1Char('0'))
        .arg(date[1], 2, 10, QLatin1Char('0'))
        .arg(date[2], 2, 10, QLatin1Char('0'))
        .arg(date[3], 2, 10, QLatin1Char('0'));
}

// "yyyy.mm.dd" (also with "-" or "/"); false for a text that is no date.
bool ParseDate(const QString& text, uint8_t (&date)[4])
{
    // Zeroed first, so an empty text succeeds with the empty date and a refused text leaves no
    // half-filled one.
    std::memset(date, 0, sizeof date);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    // Empty parts are dropped, so "2005.12.31." with its closing dot also gives three parts.
    const QStringList parts = QString(trimmed).replace(u'-', u'.').replace(u'/', u'.').split(u'.', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return false;
    bool ok[3];
    const int year = parts[0].toInt(&ok[0]), month = parts[1].toInt(&ok[1]), day = parts[2].toInt(&ok[2]);
    // QDate refuses days that do not exist, such as 2005.02.30.
    if (!ok[0] || !ok[1] || !ok[2] || !QDate(year, month, day).isValid() || year < 1900 || year > 2155)
        return false;
    // 2005 is split into 20 and 5, the form DateText puts together again.
    date[0] = uint8_t(year / 100);
    date[1] = uint8_t(year % 100);
    date[2] = uint8_t(month);
    date[3] = uint8_t(day);
    return true;
}

} // namespace

TDevizaForm::TDevizaForm(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("DevizaForm"));
    setWindowTitle(QStringLiteral("Devizák, árfolyamok, bankok"));
    // The dialog deletes itself when closed, so it must be created with new, as CreateDevizaForm
    // does.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* functions = menuBar->addMenu(QStringLiteral("&Funkciók"));
    ActBank = functions->addAction(QStringLiteral("Uj Bank"), this, &TDevizaForm::BankExecute);
    ActDeviza = functions->addAction(QStringLiteral("Uj Deviza"), this, &TDevizaForm::DevizaExecute);
    ActBankDel = functions->addAction(QStringLiteral("Bank törlése"), this, &TDevizaForm::BankDelExecute);

    Splitter = new QSplitter(this);
    TreeView = new QTreeWidget(Splitter);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setContextMenuPolicy(Qt::ActionsContextMenu);
    TreeView->addActions({ActBank, ActDeviza, ActBankDel});
    auto* right = new QWidget(Splitter);
    auto* rightLayout = new QVBoxLayout(right);
    DevizaGrid = new TSuperGrid(right);
    DevizaGrid->setObjectName(QStringLiteral("DevizaGrid"));
    DevizaGrid->SetColCount(4);
    TSuperGridColumns& columns = DevizaGrid->Columns();
    columns[ColDate].SetCaption(QStringLiteral("Dátum"));
    columns[ColDate].SetWidth(90);
    columns[ColDate].ValueType = u'y';
    columns[ColDate].DateYearEnabled = true;
    columns[ColDate].DateCenturyEnabled = true;
    // The divisor is chosen from its drop-down, never typed.
    columns[ColDivisor].SetCaption(QStringLiteral("Osztó"));
    columns[ColDivisor].SetWidth(60);
    columns[ColDivisor].EditEnabled = false;
    columns[ColDivisor].DropDownEnabled = true;
    columns[ColDivisor].DropDownCount = 4;
    // The empty item stands for divisor 0: FillGrid shows 0 as an empty cell and GridRows reads an
    // empty cell as 0. The others are the values GridRows accepts, so the two lists must stay in
    // step.
    columns[ColDivisor].Items = {QString(), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("1000")};
    columns[ColDivisor].Alignment = Qt::AlignRight;
    for (const auto& [column, caption] : {std::pair{ColBuying, "Vétel"}, std::pair{ColSelling, "Eladás"}}) {
        columns[column].SetCaption(QString::fromUtf8(caption));
        columns[column].SetWidth(110);
        columns[column].ValueType = u'd';
        columns[column].ValueDec = 4;
        columns[column].MaxLength = 16;
        columns[column].Alignment = Qt::AlignRight;
    }
    rightLayout->addWidget(DevizaGrid);
    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(right);
    BtnUj->setText(QStringLiteral("&Uj árfolyam"));
    BtnModos = new TBtnModos(right);
    BtnTorol = new TBtnTorol(right);
    BtnMentes = new TBtnRendben(right);
    BtnMentes->setText(QStringLiteral("M&entés"));
    BtnPardon = new TBtnPardon(right);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of them
    // during work in the grid.
    for (TXButton* button : {BtnUj, BtnModos, BtnTorol, BtnMentes, BtnPardon}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    rightLayout->addLayout(buttons);
    layout->addWidget(Splitter);

    // While TreeLoad rebuilds the tree, the items and tree_ do not match yet, so changes of the
    // current item are ignored.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] {
        if (!filling_)
            TreeViewChange();
    });
    connect(BtnUj, &QAbstractButton::clicked, this, &TDevizaForm::DevizaGridNewBegin);
    // The window enters editing mode only if the grid really was unlocked by the click.
    connect(BtnModos, &QAbstractButton::clicked, this, [this] {
        DevizaGrid->BtnModClick();
        if (!DevizaGrid->ReadOnly())
            StartEditing();
    });
    DevizaGrid->SetBtnDel(BtnTorol);
    DevizaGrid->SetBtnOK(BtnMentes);
    connect(BtnPardon, &QAbstractButton::clicked, this, &TDevizaForm::BtnPardonClick);
    // Also called directly by DevizaGridNewBegin for the first row. changed_ is set here by hand,
    // so that a row left with its preset date and zeros still counts as something to save.
    DevizaGrid->OnNewBegin = [this](int, int row) {
        const PackedDate today = TPrfStdDates::Today;
        const uint8_t date[4] = {today.Century, today.Year, today.Month, today.Day};
        DevizaGrid->SetCell(ColDate, row, DateText(date));
        DevizaGrid->SetCell(ColBuying, row, QStringLiteral("0"));
        DevizaGrid->SetCell(ColSelling, row, QStringLiteral("0"));
        StartEditing();
        changed_ = true;
        return true;
    };
    DevizaGrid->OnModBegin = [this](int, int) { StartEditing(); };
    // FillGrid's own writing is no change by the user.
    DevizaGrid->OnTextChanged = [this](int, int) {
        if (!filling_)
            changed_ = true;
        return true;
    };
    DevizaGrid->OnDelRow = [this](int, int) {
        StartEditing();
        changed_ = true;
        return true;
    };
    DevizaGrid->OnOK = [this](int, int) { return DevizaGridOK(); };

    deviza_ = man_->Deviza();
    bank_ = man_->Bankxx();
    // The bank list opens where it was left; a chosen bank joins the tree.
    bankPick_ = new picklists::TCodePick(this, 0, sizeof(schema::BANKXX_Record), [this](QWidget* window) {
        auto* list = new TRealBankLista(window);
        list->lista->AssignTopFile(bank_);
        return picklists::TPickList(list->lista);
    });
    bankPick_->SetOnChosen([this](const QByteArray& record) {
        const auto* bank = reinterpret_cast<const schema::BANKXX_Record*>(record.constData());
        TBankNode node;
        std::memcpy(node.Code, bank->kod, sizeof node.Code);
        node.Name = GetText(bank->nev, sizeof bank->nev);
        tree_.push_back(node);
        auto* item = new QTreeWidgetItem(TreeView, {node.Caption()});
        // The node was just appended, so its index is the last one. The item is also the last
        // top-level item, which keeps both orders equal.
        item->setData(0, BankRole, int(tree_.size() - 1));
        // filling_ is off here, so this runs TreeViewChange, which empties the grid and turns the
        // rate buttons off for the new bank.
        TreeView->setCurrentItem(item);
    });

    // A missing placement, or one not more than 100 wide and high, falls back to the default size.
    TPlacement placement{};
    if (PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement)
        && placement.Width > 100 && placement.Height > 100) {
        setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
        // The grid's side gets at least 100, even if the stored tree width takes up nearly the
        // whole window.
        Splitter->setSizes({placement.TreeWidth, std::max(100, placement.Width - placement.TreeWidth)});
    } else {
        resize(720, 420);
        Splitter->setSizes({260, 460});
    }
    // Reads through deviza_ and bank_, so both must be set before it.
    TreeLoad();
    // Nothing is selected yet; TreeViewChange turns the buttons on once a currency is.
    for (TXButton* button : {BtnUj, BtnModos, BtnTorol, BtnMentes})
        button->setEnabled(false);
}

// Defaulted here, where TTopMan is a complete type, as deleting it through man_ needs.
TDevizaForm::~TDevizaForm() = default;

void TDevizaForm::TreeLoad()
{
    // Set before clear, because removing the items changes the current one and would run
    // TreeViewChange.
    filling_ = true;
    TreeView->clear();
    tree_ = LoadBankTree(*deviza_, *bank_);
    for (size_t b = 0; b < tree_.size(); ++b) {
        auto* bankItem = new QTreeWidgetItem(TreeView, {tree_[b].Caption()});
        bankItem->setData(0, BankRole, int(b));
        for (size_t c = 0; c < tree_[b].Currencies.size(); ++c) {
            auto* item = new QTreeWidgetItem(bankItem, {CurrencyCaption(tree_[b].Currencies[c])});
            item->setData(0, BankRole, int(b));
            item->setData(0, CurrencyRole, int(c));
        }
    }
    TreeView->expandAll();
    filling_ = false;
    FillGrid({});
}

// Works for bank and currency items; null when nothing is selected. The pointer goes into tree_,
// so it must not be used after tree_ grows or is loaded again.
const TBankNode* TDevizaForm::SelectedBank() const
{
    const QTreeWidgetItem* item = TreeView->currentItem();
    if (item == nullptr)
        return nullptr;
    const int bank = item->data(0, BankRole).toInt();
    return bank >= 0 && size_t(bank) < tree_.size() ? &tree_[size_t(bank)] : nullptr;
}

// False for a bank item, for no selection and for an index out of range; number is then left
// untouched. It gets three bytes without a closing zero, so it is not a C string.
bool TDevizaForm::SelectedCurrency(char (&number)[3]) const
{
    const QTreeWidgetItem* item = TreeView->currentItem();
    const TBankNode* bank = SelectedBank();
    if (item == nullptr || bank == nullptr || !item->data(0, CurrencyRole).isValid())
        return false;
    const int currency = item->data(0, CurrencyRole).toInt();
    if (currency < 0 || size_t(currency) >= bank->Currencies.size())
        return false;
    std::memcpy(number, bank->Currencies[size_t(currency)].Number, 3);
    return true;
}

// Shows the rows as the stored state: changed_ is cleared at the end, so each load also drops the
// pending question about saving.
void TDevizaForm::FillGrid(const std::vector<TRateRow>& rows)
{
    filling_ = true;
    DevizaGrid->ClearRows();
    DevizaGrid->SetRowCount(kFirstRow + int(rows.size()));
    const QLocale locale;
    for (int r = 0; r < int(rows.size()); ++r) {
        const TRateRow& row = rows[size_t(r)];
        const int gridRow = kFirstRow + r;
        DevizaGrid->SetCellText(ColDate, gridRow, DateText(row.Date));
        DevizaGrid->SetCellText(ColDivisor, gridRow, row.Divisor ? QString::number(row.Divisor) : QString());
        // Written in the user's locale with four decimals; GridRows reads the cells back with the
        // same default locale.
        DevizaGrid->SetCellText(ColBuying, gridRow, locale.toString(row.Buying, 'f', 4));
        DevizaGrid->SetCellText(ColSelling, gridRow, locale.toString(row.Selling, 'f', 4));
    }
    filling_ = false;
    changed_ = false;
}

// The tree is locked so that the selected currency, under which the rates will be saved, cannot be
// changed by the user in mid-edit.
void TDevizaForm::StartEditing()
{
    editing_ = true;
    TreeView->setEnabled(false);
    BtnMentes->setEnabled(true);
}

void TDevizaForm::EndEditing()
{
    DevizaGrid->SetReadOnly(true);
    editing_ = false;
    TreeView->setEnabled(true);
    BtnMentes->setEnabled(false);
}

bool TDevizaForm::RowBlank(int row) const
{
    for (int column = ColDate; column <= ColSelling; ++column)
        if (!DevizaGrid->GetCell(column, row).trimmed().isEmpty())
            return false;
    return true;
}

// With a bank or nothing selected the grid is emptied, so rates of the previous currency do not
// stay on show.
void TDevizaForm::ArfLoad()
{
    char number[3];
    if (!SelectedCurrency(number)) {
        FillGrid({});
        return;
    }
    FillGrid(LoadCurrencyRates(*deviza_, number));
}

// Rates belong to currencies only, so on a bank item the grid and its buttons are off.
void TDevizaForm::TreeViewChange()
{
    char number[3];
    const bool currency = SelectedCurrency(number);
    ArfLoad();
    DevizaGrid->setEnabled(currency);
    EndEditing();
    for (TXButton* button : {BtnUj, BtnModos, BtnTorol})
        button->setEnabled(currency);
    BtnMentes->setEnabled(false);
}

void TDevizaForm::DevizaGridNewBegin()
{
    char number[3];
    if (!SelectedCurrency(number))
        return;
    // A grid without rates still shows one blank row. That row is filled in place; appending would
    // leave the blank one above the new rate.
    if (DevizaGrid->DataRowCount() > 1 || !RowBlank(kFirstRow)) {
        DevizaGrid->BtnNewClick();
        return;
    }
    DevizaGrid->SetReadOnly(false);
    DevizaGrid->MoveTo(ColDate, kFirstRow);
    // The grid's own new-row function is bypassed here, so the handler is called by hand to preset
    // the cells and enter editing mode.
    DevizaGrid->OnNewBegin(ColDate, kFirstRow);
    DevizaGrid->ShowEditor(true);
}

// Stops with a message at the first bad cell and returns false; rows may then hold the lines
// before it, so a caller must not save them.
bool TDevizaForm::GridRows(std::vector<TRateRow>& rows) const
{
    rows.clear();
    const QLocale locale;
    for (int r = kFirstRow; r < DevizaGrid->RowCount(); ++r) {
        if (RowBlank(r))
            continue; // the empty row of an empty grid
        auto text = [&](int column) { return DevizaGrid->GetCell(column, r).trimmed(); };
        TRateRow row;
        if (!ParseDate(text(ColDate), row.Date)) {
            PrfStd().Alert(QStringLiteral("rsDatumHibas=Hibás dátum"), text(ColDate), true);
            return false;
        }
        const QString divisor = text(ColDivisor);
        row.Divisor = divisor.isEmpty() ? 0 : divisor.toInt();
        // An unreadable text gives 0 from toInt and so counts as no divisor; a number such as 50
        // is refused.
        if (row.Divisor != 0 && row.Divisor != 10 && row.Divisor != 100 && row.Divisor != 1000) {
            PrfStd().Alert(QStringLiteral("rsOsztoHibas=Az osztó csak 10, 100 vagy 1000 lehet"), divisor, true);
            return false;
        }
        bool ok[2];
        // Group separators are removed before the locale reads the number.
        row.Buying = locale.toDouble(QString(text(ColBuying)).remove(locale.groupSeparator()), &ok[0]);
        row.Selling = locale.toDouble(QString(text(ColSelling)).remove(locale.groupSeparator()), &ok[1]);
        // A text the locale cannot read gets a second try in the plain form with a decimal point;
        // only if that fails too is the number refused.
        if (!ok[0])
            row.Buying = text(ColBuying).toDouble(&ok[0]);
        if (!ok[1])
            row.Selling = text(ColSelling).toDouble(&ok[1]);
        if (!ok[0] || !ok[1]) {
            PrfStd().Alert(QStringLiteral("rsSzamHibas=Hibás szám"), text(ok[0] ? ColSelling : ColBuying), true);
            return false;
        }
        rows.push_back(row);
    }
    return true;
}

bool TDevizaForm::DevizaGridOK()
{
    char number[3];
    if (!SelectedCurrency(number))
        return false;
    std::vector<TRateRow> rows;
    // The order matters: the open cell editor is closed first so its text reaches the grid, then
    // all rows are checked, and only then is anything stored. A failure at any step leaves editing
    // mode on.
    if (!DevizaGrid->ShowEditor(false) || !GridRows(rows) || !SaveCurrencyRates(*deviza_, number, rows))
        return false;
    EndEditing();
    // Loading again shows what was stored and clears changed_.
    ArfLoad();
    return true;
}

bool TDevizaForm::Mentes()
{
    // Without changes there is no question. A declined question also returns true, so the window
    // may close and the typed rates are dropped; false comes only from a save that did not
    // succeed.
    if (changed_ && PrfStd().Confirm(QStringLiteral("rsSaveModified=Elmentsem a módosításokat?")))
        return DevizaGridOK();
    return true;
}

QStringList TDevizaForm::IsoCodes() const
{
    QStringList codes;
    const QString name = FindFileNoCase(PrgIni().ProgramDir, QStringLiteral("DEVIZA.DAT"));
    QFile file(name);
    // After the message the list is simply empty; the dialog of DevizaExecute still opens and a
    // code can be typed.
    if (!file.open(QIODevice::ReadOnly)) {
        PrfStd().Alert(QStringLiteral("rsOpenerror=Nyitás hiba"), name, true);
        return codes;
    }
    while (!file.atEnd()) {
        const QString line = PrfStd().FromDbText(file.readLine()).trimmed();
        if (!line.isEmpty())
            codes.append(line);
    }
    return codes;
}

void TDevizaForm::DevizaExecute()
{
    const QTreeWidgetItem* item = TreeView->currentItem();
    // A currency is added under a bank, so only a top-level item will do.
    if (item == nullptr || item->parent() != nullptr || SelectedBank() == nullptr)
        return;
    TXDialog dialog(this);
    dialog.FormCaption = QStringLiteral("Deviza ISO kód");
    dialog.Caption = QStringLiteral("ISO kód:");
    dialog.MaxLength = 3;
    dialog.EditItems = IsoCodes();
    // The field takes three characters, but its list shows the whole lines.
    qsizetype longest = 3;
    for (const QString& line : *dialog.EditItems)
        longest = std::max(longest, line.size());
    // Widths by example: with three characters 8 * 3 + 24 = 48; a line of 40 would need 344 and is
    // held at 300.
    dialog.EditWidth = int(std::min<qsizetype>(300, 8 * longest + 24));
    if (dialog.Execute())
        DevizaWithIso(dialog.Text);
}

// Expects the bank to be the current item; " usd " is stored as "USD".
void TDevizaForm::DevizaWithIso(const QString& iso)
{
    const TBankNode* bank = SelectedBank();
    if (bank == nullptr || iso.trimmed().isEmpty())
        return;
    // The index is kept because the items refer to banks by number; top-level items stand in the
    // order of tree_, so it also finds the bank's item.
    const int bankIndex = int(bank - tree_.data());
    TCurrencyNode node;
    if (!AddCurrency(*deviza_, bank->Code, iso.trimmed().left(3).toUpper(), node))
        return;
    // Added to tree_ only after AddCurrency succeeded, and before the item is selected, since the
    // selection looks the node up there.
    tree_[size_t(bankIndex)].Currencies.push_back(node);
    QTreeWidgetItem* bankItem = TreeView->topLevelItem(bankIndex);
    auto* item = new QTreeWidgetItem(bankItem, {CurrencyCaption(node)});
    item->setData(0, BankRole, bankIndex);
    item->setData(0, CurrencyRole, int(tree_[size_t(bankIndex)].Currencies.size() - 1));
    TreeView->setCurrentItem(item);
}

void TDevizaForm::BankExecute()
{
    ArfLoad();
    bankPick_->OpenAt(QString());
}

void TDevizaForm::BankDelExecute()
{
    const QTreeWidgetItem* item = TreeView->currentItem();
    const TBankNode* bank = SelectedBank();
    // A bank without currencies has nothing to delete in the rates table, so the command does
    // nothing.
    if (item == nullptr || item->parent() != nullptr || bank == nullptr || bank->Currencies.empty())
        return;
    DeleteBankCurrencies(*deviza_, *bank);
    // Replaces tree_, so the bank pointer is no longer valid after this line.
    TreeLoad();
}

// One button with two meanings: during an edit it drops the edit and keeps the window, otherwise
// it closes the window through closeEvent.
void TDevizaForm::BtnPardonClick()
{
    if (editing_) {
        // Leaves the edit: the stored rates are shown again.
        ArfLoad();
        EndEditing();
        return;
    }
    close();
}

void TDevizaForm::SavePlacement()
{
    const QList<int> sizes = Splitter->sizes();
    // In the field order of TPlacement: top before left. The first splitter size is the tree's
    // width.
    const TPlacement placement{geometry().top(), geometry().left(), width(), height(),
                               sizes.isEmpty() ? 0 : sizes.first()};
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
}

void TDevizaForm::closeEvent(QCloseEvent* event)
{
    // A refused save keeps the window, so the typed rates are not lost with it.
    if (!Mentes()) {
        event->ignore();
        return;
    }
    // Reached only when the close goes ahead, so a refused save does not store the placement.
    SavePlacement();
    QDialog::closeEvent(event);
}

QWidget* CreateDevizaForm(QWidget* owner)
{
    // A null owner gives a dialog without a parent.
    return new TDevizaForm(owner ? owner->window() : nullptr);
}
