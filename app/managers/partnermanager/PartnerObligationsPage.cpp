/*
 * Shows a partner's obligations in an editable grid, with the current row's attached files below
 * it. Loading fills loaded_ and ties each grid row to its record by a number; saving sends the
 * grid's rows and loaded_ to TPartnerObligations and then loads afresh, so new ids reach the grid.
 * Grid callbacks drive the rest: they check cells as they are left, fill dependent cells and
 * switch the buttons. The flag loading_ silences the checks and selection handling while code, not
 * the user, moves through the grid. Files are stored at once, apart from the grid's own save.
 */
#include "app/managers/partnermanager/PartnerObligationsPage.h"

#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/partners/AccountLists.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/records/users/UserRestrictions.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/procedures/WarehouseLists.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/lists/TBlstd.h"
#include "base/tables/TTopMan.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using namespace partnermanager;

namespace {

// One width per column, in the order of TObligationColumn.
constexpr int kDefaultWidths[kObligationColumns] = {45, 50, 90, 60, 70, 75, 65, 30, 75, 80, 80, 160, 40, 40, 90, 50};

} // namespace

// Builds the widgets first and attaches the grid's callbacks after them, because the callbacks
// touch the buttons and the file container. The page starts read-only and without a partner.
TPartnerObligationsPage::TPartnerObligationsPage(const TPartnerManagerContext& context, QWidget* parent,
                                                 TTopFile* obligations)
    : TPartnerPage(context, parent),
      obligations_(std::make_unique<TPartnerObligations>(*context.Data, *context.OwnTables, obligations))
{
    setObjectName(QStringLiteral("Kotelezettsegek"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    SgKotel = new TCustomSuperGrid(splitter);
    SgKotel->setObjectName(QStringLiteral("SgKotel"));
    SgKotel->SetColCount(kObligationColumns);
    const QStringList captions = ObligationCaptions();
    for (int col = 0; col < kObligationColumns; ++col) {
        TSuperGridColumn& column = SgKotel->Columns()[col];
        column.SetCaption(captions[col]);
        column.SetWidth(kDefaultWidths[col]);
    }
    auto& columns = SgKotel->Columns();
    columns[ocBiztip].ValueType = u'b';
    columns[ocBiztip].DropDownEnabled = true;
    for (int type = 1; type <= 14; ++type)
        columns[ocBiztip].Items << QString::number(type);
    columns[ocBiztip].MaxLength = 2;
    columns[ocBiztip].CopyCell = true;
    columns[ocKontir].ValueType = u'w';
    columns[ocKontir].CopyCell = true;
    // The lengths limit typing only; the store cuts to the field width on its own when a row is
    // converted.
    columns[ocMunkaszam].MaxLength = 12;
    columns[ocRaktar].MaxLength = 6;
    columns[ocCikk].MaxLength = 8;
    for (int col : {ocMeroallas, ocMenny, ocEgysegar}) {
        columns[col].ValueType = u'n';
        columns[col].ValueDec = 2;
        columns[col].Alignment = Qt::AlignRight;
    }
    // Never typed: the unit follows the article, and the modifier is set by the save.
    columns[ocMe].EditEnabled = false;
    for (int col : {ocKezdete, ocVege}) {
        columns[col].ValueType = u'd';
        columns[col].DateCenturyEnabled = true;
    }
    columns[ocMegjegyzes].MaxLength = 40;
    columns[ocCsop].ValueType = u'b';
    columns[ocStat].ValueType = u'b';
    columns[ocStat].DropDownEnabled = true;
    columns[ocStat].Items = {QStringLiteral("0"), QStringLiteral("1")};
    columns[ocModosito].EditEnabled = false;
    columns[ocDeviza].MaxLength = 3;

    FileContainerK = new TFileContainer(splitter);
    FileContainerK->setObjectName(QStringLiteral("FileContainerK"));
    FileContainerK->SetAcceptFiles(true);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    BtnUjKotel = new TBtnUj(this);
    BtnUjKotel->setObjectName(QStringLiteral("BtnUjKotel"));
    BtnModosKotel = new TBtnModos(this);
    BtnModosKotel->setObjectName(QStringLiteral("BtnModosKotel"));
    BtnLista1 = new TBtnLista(this);
    BtnLista1->setObjectName(QStringLiteral("BtnLista1"));
    BtnTorolKotel = new TBtnTorol(this);
    BtnTorolKotel->setObjectName(QStringLiteral("BtnTorolKotel"));
    BtnRendbenKotel = new TBtnRendben(this);
    BtnRendbenKotel->setObjectName(QStringLiteral("BtnRendbenKotel"));
    BtnPardonKotel = new TBtnPardon(this);
    BtnPardonKotel->setObjectName(QStringLiteral("BtnPardonKotel"));
    for (TXButton* button : {BtnUjKotel, BtnModosKotel, BtnLista1, BtnTorolKotel})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(BtnRendbenKotel);
    buttons->addWidget(BtnPardonKotel);
    layout->addLayout(buttons);

    Alaprtelmezsbetlts1 = new QAction(QStringLiteral("Sor alapértelmezés betöltés"), this);
    Alaprtelmezsbetlts1->setObjectName(QStringLiteral("Alaprtelmezsbetlts1"));
    Alaprtelmezsbetlts1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    Alaprtelmezsrebellts1 = new QAction(QStringLiteral("Sor alapértelmezés elmentés"), this);
    Alaprtelmezsrebellts1->setObjectName(QStringLiteral("Alaprtelmezsrebellts1"));
    Alaprtelmezsrebellts1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    for (QAction* action : {Alaprtelmezsbetlts1, Alaprtelmezsrebellts1}) {
        // The shortcuts work while the focus is in the grid or in a child of it, such as an open
        // cell editor, and nowhere else in the window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        SgKotel->addAction(action);
    }
    SgKotel->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(BtnUjKotel, &QPushButton::clicked, this, &TPartnerObligationsPage::BtnUjKotelClick);
    connect(BtnModosKotel, &QPushButton::clicked, this, &TPartnerObligationsPage::BtnModosKotelClick);
    connect(BtnLista1, &QPushButton::clicked, this, &TPartnerObligationsPage::BtnLista1Click);
    connect(BtnTorolKotel, &QPushButton::clicked, this, &TPartnerObligationsPage::BtnTorolKotelClick);
    connect(BtnRendbenKotel, &QPushButton::clicked, this, &TPartnerObligationsPage::BtnRendbenKotelClick);
    connect(BtnPardonKotel, &QPushButton::clicked, this, &TPartnerObligationsPage::BtnPardonKotelClick);
    connect(Alaprtelmezsbetlts1, &QAction::triggered, this, &TPartnerObligationsPage::Alaprtelmezsbetlts1Click);
    connect(Alaprtelmezsrebellts1, &QAction::triggered, this, &TPartnerObligationsPage::Alaprtelmezsrebellts1Click);

    SgKotel->OnModBegin = [this](int, int) { SgKotelModBegin(); };
    SgKotel->OnNewBegin = [this](int, int row) { return SgKotelNewBegin(row); };
    SgKotel->OnCellEnter = [this](int col, int row) { SgKotelCellEnter(col, row); };
    SgKotel->OnCellExit = [this](int col, int row) { return SgKotelCellExit(col, row); };
    SgKotel->OnOK = [this](int, int) {
        BtnRendbenKotelClick();
        return false;  // the save sets the state itself
    };
    SgKotel->OnDropDownClick = [this](int, int) { BtnLista1Click(); };
    // Selection changes come through Qt's signal rather than a grid callback; this is what keeps
    // the file list on the current row.
    connect(SgKotel, &QTableWidget::currentCellChanged, this, [this] { SgKotelSelectCell(); });

    FileContainerK->OnUserInsert = [this](TFileContainer*, const QString&) { FileContainerSave(); };
    FileContainerK->OnUserRename = [this](TFileContainer*, const QString&) { FileContainerSave(); };
    FileContainerK->OnUserDeleteItem = [this](TFileContainer*, QTreeWidgetItem*, bool& allow) {
        allow = PrfStd().Confirm(Tr(QStringLiteral("rsDelete=Törölhető?")), QString());
        // Runs after this handler has returned its answer; saving right here would still include
        // the entry being deleted.
        if (allow)
            QTimer::singleShot(0, this, [this] { FileContainerSave(); });
    };
    FileContainerK->OnDropFiles = [this](TFileContainer*, const QString&) {
        // Deferred for the same reason: the answer to the drop has to be given before the list can
        // be stored.
        QTimer::singleShot(0, this, [this] { FileContainerSave(); });
        return true;
    };
    // Last, since it needs the buttons and the grid to exist.
    SgKotelReadOnly();
}

TPartnerObligationsPage::~TPartnerObligationsPage()
{
    // The picks belong to the window and call back into the page.
    for (QPointer<picklists::TCodePick>& pick : picks_)
        delete pick.data();
}

// The loops below index the settings' arrays with this page's column count.
static_assert(kObligationLayoutColumns == TPartnerObligationsPage::TSettings::ObligationColumns);

void TPartnerObligationsPage::SetLayout(const TSettings::TObligationWidths& columnWidths,
                                        const TSettings::TObligationDefaults& defaultRow)
{
    // A width of 0 means none was kept, and the column stays at its default.
    for (int col = 0; col < kObligationLayoutColumns; ++col)
        if (const int width = columnWidths[size_t(col)]; width > 0)
            SgKotel->Columns()[col].SetWidth(width);
    defaultRow_ = QStringList(defaultRow.begin(), defaultRow.end());
}

// A width is kept in one byte: a column 300 pixels wide is kept as 255.
TPartnerObligationsPage::TSettings::TObligationWidths TPartnerObligationsPage::ColumnWidths() const
{
    TSettings::TObligationWidths widths{};
    for (int col = 0; col < kObligationLayoutColumns; ++col)
        widths[size_t(col)] = quint8(std::clamp(SgKotel->columnWidth(col), 0, 255));
    return widths;
}

TPartnerObligationsPage::TSettings::TObligationDefaults TPartnerObligationsPage::DefaultRow() const
{
    TSettings::TObligationDefaults cells;
    // value() gives an empty text for a column the default row does not have, so a default row
    // that was never set yields empty cells.
    for (int col = 0; col < kObligationLayoutColumns; ++col)
        cells[size_t(col)] = defaultRow_.value(col).left(kDefaultCellLength);
    return cells;
}

// The same partner again leaves the grid alone, unsaved edits included; only another partner code
// leads to a new load.
void TPartnerObligationsPage::LoadPartner(const schema::UGYFEL_Record& partner)
{
    // Has to be worked out before partner_ is overwritten on the next line.
    const bool same = hasPartner_ && std::memcmp(partner.kod, partner_.kod, sizeof partner.kod) == 0;
    partner_ = partner;
    if (!same)
        hasPartner_ = false;
    KotelLoad();
}

// Without force a partner already loaded is not read again. Save and cancel pass true, as the grid
// must then be filled from the store whatever the flag says.
void TPartnerObligationsPage::KotelLoad(bool force)
{
    if (hasPartner_ && !force)
        return;
    hasPartner_ = true;
    const QByteArray code(partner_.kod, sizeof partner_.kod);
    // From here on, cell checks and selection changes answer without doing anything, until the
    // rows are complete.
    loading_ = true;
    SgKotel->BeginUpdate();
    SgKotel->ClearRows();
    // A partner with no obligations still gets one empty row to type into. Its "Stat." is preset,
    // and a row with nothing else counts as blank when saving.
    SgKotel->SetCell(ocStat, SgKotel->FixedRows(), QStringLiteral("1"));
    QStringList missing;
    try {
        loaded_ = obligations_->Stored(code);
        SgKotel->SetRowCount(SgKotel->FixedRows() + std::max<int>(1, int(loaded_.size())));
        for (size_t i = 0; i < loaded_.size(); ++i) {
            QString article;
            const int row = SgKotel->FixedRows() + int(i);
            SetCells(row, obligations_->CellsOf(loaded_[i], article));
            // The number is the index plus one, because 0 stands for a row with no stored record.
            SgKotel->SetRowObject(row, uint32_t(i + 1));
            // An article missing from several rows is named once, in a single message after the
            // load.
            if (!article.isEmpty() && !missing.contains(article))
                missing << article;
        }
    } catch (const Exception& error) {
        // What was read stays comparable: a save refuses while it differs
        // from the store.
        PrfStd().Alert(error.Message());
    }
    SgKotel->MoveTo(0, SgKotel->FixedRows());
    FileContainerK->clear();
    // Forgets the previous partner's row, so a file change cannot be stored under it.
    filesRow_ = -1;
    SgKotel->EndUpdate();
    loading_ = false;
    // Called directly, because the selection change of MoveTo was ignored while loading_ was set.
    LoadFiles(SgKotel->Row());
    if (!missing.isEmpty())
        PrfStd().Alert(Tr(QStringLiteral("rsNotFoundCikk=Nem található cikk (%1)")).arg(missing.join(QStringLiteral(", "))));
}

void TPartnerObligationsPage::SetCells(int row, const TObligationCells& cells)
{
    for (int col = 0; col < kObligationColumns; ++col)
        SgKotel->SetCell(col, row, cells[size_t(col)]);
}

// Finds the id through the number tied to the row, not through its position, which shifts as rows
// are inserted and removed. A row with no number or one beyond loaded_ counts as new.
std::optional<int32_t> TPartnerObligationsPage::RowId(int row) const
{
    const uint32_t object = SgKotel->RowObject(row);
    if (object == 0 || object > loaded_.size())
        return std::nullopt;
    return loaded_[object - 1].azon;
}

// Takes all the rows, blank ones included, so an index into the result plus FixedRows() is the
// grid row again.
std::vector<TObligationRow> TPartnerObligationsPage::GridRows() const
{
    std::vector<TObligationRow> rows;
    for (int row = SgKotel->FixedRows(); row < SgKotel->RowCount(); ++row) {
        TObligationRow line;
        for (int col = 0; col < kObligationColumns; ++col)
            line.cells[size_t(col)] = SgKotel->GetCell(col, row);
        line.id = RowId(row);
        rows.push_back(line);
    }
    return rows;
}

// SetReadOnly may be refused by the check of the current cell. Callers either test that beforehand
// or set loading_ so that nothing is checked.
void TPartnerObligationsPage::SgKotelReadOnly()
{
    SgKotel->SetReadOnly(true);
    for (TXButton* button : {BtnLista1, BtnTorolKotel, BtnRendbenKotel, BtnPardonKotel})
        button->setEnabled(false);
    if (OnEditing)
        OnEditing(false);
}

// Called by the grid and by the page's own buttons, possibly more than once per edit, which does
// no harm as it sets the same states again.
void TPartnerObligationsPage::SgKotelModBegin()
{
    if (loading_)
        return;
    for (TXButton* button : {BtnTorolKotel, BtnRendbenKotel, BtnPardonKotel})
        button->setEnabled(true);
    if (OnEditing)
        OnEditing(true);
}

// A new row takes "Biz.tip" and "Kontír" from the row above where its own are empty: below a row
// with 3 and 120 it starts with 3 and 120. The first row has nothing above it and gets "Stat."
// only.
bool TPartnerObligationsPage::SgKotelNewBegin(int row)
{
    if (loading_)
        return true;
    SgKotelModBegin();
    const int above = row - 1;
    if (above >= SgKotel->FixedRows())
        for (int col : {ocBiztip, ocKontir})
            if (SgKotel->GetCell(col, row).isEmpty())
                SgKotel->SetCell(col, row, SgKotel->GetCell(col, above));
    SgKotel->SetCell(ocStat, row, QStringLiteral("1"));
    return true;
}

// The last call stands in for entering the cell: the cursor is already there, so the text to
// compare with and the list button would otherwise be out of date.
void TPartnerObligationsPage::BtnModosKotelClick()
{
    if (SgKotel->ReadOnly())
        SgKotel->BtnModClick();
    SgKotel->setFocus();
    SgKotelModBegin();
    SgKotelCellEnter(SgKotel->Col(), SgKotel->Row());
}

// Edit mode comes first, since inserting belongs to editing. The new row goes in at the current
// one.
void TPartnerObligationsPage::BtnUjKotelClick()
{
    if (SgKotel->ReadOnly())
        BtnModosKotelClick();
    if (SgKotel->InsertRow(SgKotel->Row()))
        SgKotel->ShowEditor(true);
    SgKotel->setFocus();
}

// Takes the row out of the grid only; the record and its files go when the grid is saved, and
// cancelling brings them back.
void TPartnerObligationsPage::BtnTorolKotelClick()
{
    SgKotel->RemoveRow(SgKotel->Row());
    SgKotel->setFocus();
}

void TPartnerObligationsPage::BtnPardonKotelClick()
{
    // The edits are dropped: the current cell is not checked.
    loading_ = true;
    SgKotelReadOnly();
    loading_ = false;
    KotelLoad(true);
}

// Leaves edit mode, looks for rows that cannot be saved, saves, then reloads. Each failure on the
// way returns to edit mode with the grid's contents as they were.
void TPartnerObligationsPage::BtnRendbenKotelClick()
{
    // Leaving edit mode checks the current cell; a refused one keeps it.
    SgKotel->SetReadOnly(true);
    // Still editable means the cell check refused, and the grid stays on that cell.
    if (!SgKotel->ReadOnly())
        return;
    const std::vector<TObligationRow> rows = GridRows();
    const auto backToEditing = [this] {
        SgKotel->SetReadOnly(false);
        SgKotel->setFocus();
    };
    if (const auto unsavable = obligations_->FirstUnsavable(rows)) {
        // Editing is switched back on before the cursor moves, so the user lands in the offending
        // cell ready to type. The message counts from 1: index 1 is reported as row 2.
        const auto [index, col] = *unsavable;
        backToEditing();
        SgKotel->MoveTo(col, SgKotel->FixedRows() + index);
        PrfStd().Alert(QStringLiteral("A(z) %1. sor \"%2\" cellája üres, a sor nem menthető")
                           .arg(index + 1)
                           .arg(ObligationCaptions()[col]));
        SgKotel->setFocus();
        return;
    }
    try {
        // False means no transaction began and the engine has already told the user, so no second
        // message follows.
        if (!obligations_->Save(QByteArray(partner_.kod, sizeof partner_.kod), loaded_, rows)) {
            backToEditing();
            return;
        }
    } catch (const Exception& error) {
        // The store is as it was and the grid keeps the edits; "&Pardon"
        // shows the stored rows.
        backToEditing();
        PrfStd().Alert(error.Message());
        return;
    }
    SgKotelReadOnly();
    // Reads the stored rows again: new rows get their ids and loaded_ matches the store. Without
    // this the next save would be refused as changed meanwhile.
    KotelLoad(true);
}

// Keeps the text found on entry, so that leaving the cell can tell a changed article from one
// merely passed through.
void TPartnerObligationsPage::SgKotelCellEnter(int col, int row)
{
    enteredText_ = SgKotel->GetCell(col, row);
    // The list button serves the four neighbouring columns from "Kontír" to "Cikk-kód"; the test
    // relies on their order in the enum.
    BtnLista1->setEnabled(!SgKotel->ReadOnly() && col >= ocKontir && col <= ocCikk);
}

// Returning false keeps the cursor in the cell. The article column is checked by ArticleCells,
// which also supplies the dependent cells; the others go to CellAccepted, except the reading,
// which is always accepted.
bool TPartnerObligationsPage::SgKotelCellExit(int col, int row)
{
    // Programmatic moves and cancelled edits pass unchecked.
    if (loading_)
        return true;
    const QString text = SgKotel->GetCell(col, row);
    bool accepted = true;
    if (col == ocCikk) {
        const TArticleCells article = obligations_->ArticleCells(text, SgKotel->GetCell(ocMenny, row));
        accepted = article.found;
        // A typed quantity and price stay while the article does.
        if (text != enteredText_ || !accepted) {
            SgKotel->SetCell(ocMe, row, article.unit);
            // Set only when the row's quantity was 0, so a quantity already typed survives a
            // change of article.
            if (article.quantity)
                SgKotel->SetCell(ocMenny, row, *article.quantity);
            SgKotel->SetCell(ocEgysegar, row, article.price);
        }
    } else if (col == ocMeroallas) {
        ReadingExit(row);
    } else {
        accepted = obligations_->CellAccepted(col, text);
    }
    if (!accepted)
        MessageBeep();
    else
        enteredText_.clear();
    return accepted;
}

// Works out the quantity from two readings of the same article. With 120 in the nearest row above
// and 150 here, the quantity becomes 30.00.
void TPartnerObligationsPage::ReadingExit(int row)
{
    const double reading = TPrfStdNumbers::StrToNum(SgKotel->GetCell(ocMeroallas, row));
    // An empty cell reads as 0 and leaves the quantity alone.
    if (reading <= 0)
        return;
    const QString article = SgKotel->GetCell(ocCikk, row).trimmed();
    // Searches upwards and stops at the first match, so only the nearest earlier reading counts.
    // With none above, the quantity stays as typed.
    for (int above = row - 1; above >= SgKotel->FixedRows(); --above)
        if (SgKotel->GetCell(ocCikk, above).trimmed() == article) {
            const double previous = TPrfStdNumbers::StrToNum(SgKotel->GetCell(ocMeroallas, above));
            SgKotel->SetCell(ocMenny, row, TPrfStdNumbers::FloatToFixed(reading - previous, 2));
            return;
        }
}

void TPartnerObligationsPage::SgKotelSelectCell()
{
    if (loading_)
        return;
    const int row = SgKotel->Row();
    // Moving sideways within a row does not read its files again, unless the list is empty.
    if (row != filesRow_ || FileContainerK->topLevelItemCount() == 0)
        LoadFiles(row);
}

void TPartnerObligationsPage::LoadFiles(int row)
{
    // Remembered because FileContainerSave stores under this row, not under wherever the cursor is
    // by then.
    filesRow_ = row;
    const std::optional<int32_t> id = RowId(row);
    // A row not saved yet has no lasting key for its files.
    FileContainerK->setEnabled(id.has_value());
    if (!id) {
        FileContainerK->clear();
        return;
    }
    try {
        // The same kind, key and key length as in the save and in the delete of a removed row.
        FileContainerK->LoadEntries(kObligationFileKind, ObligationFileKey(*id), Context().Data->Filexx(),
                                    kObligationFileKeyLength);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// Writes the whole list under the row's id as soon as it changes, without waiting for the grid's
// save. A row with no id has nowhere to put files, and nothing is written.
void TPartnerObligationsPage::FileContainerSave()
{
    const std::optional<int32_t> id = RowId(filesRow_);
    if (!id)
        return;
    FileContainerK->SaveEntries(kObligationFileKind, ObligationFileKey(*id), Context().Data->Filexx(),
                                kObligationFileKeyLength);
}

void TPartnerObligationsPage::Alaprtelmezsbetlts1Click()
{
    if (SgKotel->ReadOnly())
        BtnModosKotelClick();
    const int row = SgKotel->Row();
    // Overwrites the row's first 15 cells, emptying those the default row has no text for.
    // "Deviza" lies outside the layout and keeps its value.
    for (int col = 0; col < kObligationLayoutColumns; ++col)
        SgKotel->SetCell(col, row, defaultRow_.value(col));
}

// Keeps the row in memory only; DefaultRow() hands it out. It works in read-only mode as well, as
// it changes no cell.
void TPartnerObligationsPage::Alaprtelmezsrebellts1Click()
{
    const int row = SgKotel->Row();
    defaultRow_.clear();
    for (int col = 0; col < kObligationLayoutColumns; ++col)
        defaultRow_ << SgKotel->GetCell(col, row).left(kDefaultCellLength);
}

void TPartnerObligationsPage::BtnLista1Click()
{
    const int col = SgKotel->Col();
    // Asked again here because the grid's drop-down reaches this method without going through the
    // button. It also keeps PickOf from meeting a column it has no list for.
    if (SgKotel->ReadOnly() || col < ocKontir || col > ocCikk)
        return;
    // The list is built once and reused, while the partner may have changed since; the first
    // opening sets it in PickOf.
    if (col == ocCikk && articleList_)
        articleList_->Params().Partner = partner_;
    PickOf(col)->OpenAt(SgKotel->GetCell(col, SgKotel->Row()));
}

// Creates the list of a column at its first use and returns the same one later. The pointer clears
// itself if the window deletes the list first, and a new one is then made.
picklists::TCodePick* TPartnerObligationsPage::PickOf(int col)
{
    QPointer<picklists::TCodePick>& pick = picks_[size_t(col)];
    if (pick)
        return pick;
    QWidget* owner = window();
    TDMFkw32& data = *Context().Data;
    switch (col) {
    case ocKontir:
        pick = new picklists::TCodePick(owner, 0, sizeof(schema::MOZGAS_Record), [&data](QWidget* window) {
            auto* list = new TKontirLis(window);
            list->lista->AssignTopFile(&data.Mozgas());
            return picklists::TPickList(list->lista);
        });
        break;
    case ocMunkaszam:
        pick = picklists::TCodePick::Jobs(owner, data.TopMan);
        break;
    case ocRaktar:
        pick = new picklists::TCodePick(owner, sizeof partner_.kod, sizeof(schema::UGYFEL_Record),
                                        [&data](QWidget* window) {
            auto* list = new TUgyfLis(window);
            list->lista->AssignTopFile(&data.UgyfelAux());
            // External warehouses only, and none closed to the user.
            list->lista->OnLsFilter = [list, listable = list->lista->OnLsFilter,
                                       closed = LoadUserWarehouseRestrictions()](TLstd* sender, uint8_t phase) {
                if (phase == TLstd::lsData && list->lista->Buffer != nullptr
                    && !vouchers::KulsoRaktarFilter(
                        closed, *static_cast<const schema::UGYFEL_Record*>(list->lista->Buffer), nullptr))
                    return false;
                return !listable || listable(sender, phase);
            };
            return picklists::TPickList(list->lista);
        });
        break;
    case ocCikk:
        pick = new picklists::TCodePick(owner, sizeof schema::CTORZS_Record::ckod, sizeof(schema::CTORZS_Record),
                                        [this, &data](QWidget* window) {
            articleList_ = new TCikkLista(window, data.TopMan);
            articleList_->Params().Partner = partner_;
            // The callback holds the list itself, so it does not depend on the page's member
            // later.
            TCikkLista* list = articleList_;
            return picklists::TPickList(list->lista, [list](void* record) { list->Execute(record); });
        });
        break;
    default:
        return nullptr;
    }
    // Reached only for a newly made list, so the callback is set once for each.
    pick->SetOnChosen([this, col](const QByteArray& record) { TakeChoice(col, record); });
    return pick;
}

// Writes the chosen record into the current row, so the row is looked up now and not when the list
// was opened. The record must hold a full record of the column's table, as it is read in place.
void TPartnerObligationsPage::TakeChoice(int col, const QByteArray& record)
{
    const int row = SgKotel->Row();
    if (col == ocKontir) {
        const auto* movement = reinterpret_cast<const schema::MOZGAS_Record*>(record.constData());
        // The code is a binary number in the record, so it is turned into digits here; the other
        // columns take the text from Code().
        SgKotel->SetCell(col, row, QString::number(movement->kod));
    } else if (col == ocCikk) {
        const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(record.constData());
        SgKotel->SetCell(col, row, picks_[size_t(col)]->Code(record));
        // A choice from the list replaces the quantity by the article's base quantity, even one
        // already typed. Unit and price follow when the cell is left, where the new code differs
        // from the text found on entry.
        SgKotel->SetCell(ocMenny, row, TPrfStdNumbers::FloatToFixed(article->alap, Sysr().kpmenytiz));
    } else {
        SgKotel->SetCell(col, row, picks_[size_t(col)]->Code(record));
    }
    SgKotel->setFocus();
}
