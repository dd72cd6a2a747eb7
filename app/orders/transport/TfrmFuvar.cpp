/*
 * Shows the transport summaries (BIZGYU records of type 7) in a sortable list, with the fields,
 * vouchers and items of the selected one beside it. LoadSummaries reads the records from the start
 * date ViewStart gives for the chosen view, and TSummaryModel holds them for the tree view. A
 * selection runs down a chain: ShowSelected fills the fields, ShowNotes the vouchers, and
 * ShowNoteItems the items of the current voucher. New and Modify open a dialog, then read the
 * saved record back and update the model without a full reload. The sort column and direction are
 * shared by the windows of one run.
 */
#include "app/orders/transport/TfrmFuvar.h"

#include "app/collectors/summaries/TfrmNewFuvar.h"
#include "app/frames/functions/Openers.h"
#include "app/orders/transport/TfrmUN.h"
#include "app/orders/transport/TransportSheets.h"
#include "app/orders/transport/rules/TransportReports.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/VoucherTexts.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZGYU.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCollator>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace transport {

namespace {

// Record fields have a fixed width and need no terminating zero, so the whole width is converted
// and the padding trimmed afterwards.
QString Trimmed(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

QString DateText(const PackedDate& date) { return TPrfStdDates::DatumToStr(date); }

PackedDate PackedOf(const QDate& date)
{
    return PackedDate{uint8_t(date.year() / 100), uint8_t(date.year() % 100), uint8_t(date.month()),
                      uint8_t(date.day())};
}

QDate QDateOf(const PackedDate& date) { return QDate(date.Century * 100 + date.Year, date.Month, date.Day); }

// The bytes run from century to day, so memcmp orders them as dates.
bool Before(const PackedDate& left, const PackedDate& right) { return std::memcmp(&left, &right, 4) < 0; }

// The sort of the list lasts for the program's run.
int sortColumn = -1;
bool sortDescending = false;

// View n has its caption at n - 1, so the order has to match the cases of ViewStart.
const char* const kViewCaptions[] = {"Mai fuvarösszesítők",
                                     "Az elmúlt egy hét fuvarösszesítői",
                                     "Az elmúlt egy hónap fuvarösszesítői",
                                     "Az elmúlt két hónap fuvarösszesítői",
                                     "Az elmúlt fél év fuvarösszesítői",
                                     "Az elmúlt egy év fuvarösszesítői",
                                     "Minden fuvarösszesítő"};

TSummaryItem ItemOf(const schema::BIZGYU_Record& record)
{
    const Date3 date{record.datum[0], record.datum[1], record.datum[2]};
    return {record.kod, TPrfStdDates::ToPacked(date), Trimmed(record.nev, 40), Trimmed(record.ugyf, 6),
            Trimmed(record.rendszam, 30)};
}

} // namespace

// --- the list's model ---

int TSummaryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }
// A valid parent means a row, and rows have no children: this is what keeps the tree view a flat
// list.
int TSummaryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TSummaryModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const TSummaryItem& item = Item(index.row());
    switch (index.column()) {
    case ColNumber: return QString::number(item.Number);
    case ColName: return item.Name;
    case ColDate: return DateText(item.Date);
    case ColDriver: return item.Driver;
    case ColPlate: return item.Plate;
    default: return {};
    }
}

QVariant TSummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The position is the column number, so the order has to follow the Col constants used in
    // data().
    static const char* const captions[] = {"Kód", "Megnevezés", "Dátum", "Vezető", "Rendszám"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf8(captions[section]);
}

// The reset also drops the view's current row, so the caller has to select one afterwards.
void TSummaryModel::Reset(std::vector<TSummaryItem> items)
{
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

// The row goes to the end even when the list is sorted, so the caller can select it at Count() -
// 1.
void TSummaryModel::Append(const TSummaryItem& item)
{
    beginInsertRows({}, Count(), Count());
    items_.push_back(item);
    endInsertRows();
}

// The row must exist: at() throws otherwise. The list is not sorted again, so the item keeps its
// place even when its sort value changed.
void TSummaryModel::Replace(int row, const TSummaryItem& item)
{
    items_.at(size_t(row)) = item;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// Sorts the items themselves, not a proxy, so row numbers change and the selection is lost with
// the model reset. Names, drivers and plates follow Hungarian alphabetical order without regard to
// case.
void TSummaryModel::SortBy(int column, bool descending)
{
    QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto text = [column](const TSummaryItem& item) -> const QString& {
        return column == ColName ? item.Name : column == ColDriver ? item.Driver : item.Plate;
    };
    const auto less = [&](const TSummaryItem& left, const TSummaryItem& right) {
        if (column == ColNumber)
            return left.Number < right.Number;
        if (column == ColDate)
            return Before(left.Date, right.Date);
        return collator.compare(text(left), text(right)) < 0;
    };
    beginResetModel();
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const TSummaryItem& left, const TSummaryItem& right) {
                         // Descending swaps the arguments instead of negating the result: equal
                         // items must compare as not less both ways for the sort to be valid, and
                         // they then keep their earlier order.
                         return descending ? less(right, left) : less(left, right);
                     });
    endResetModel();
}

// addMonths settles on the last day of a shorter month: from 2024-03-31 view 3 starts at
// 2024-02-29. A view outside 1 to 6 gives an all-zero date, which sorts before real dates and so
// sets no lower limit.
PackedDate ViewStart(int view, const PackedDate& today)
{
    const QDate day = QDateOf(today);
    switch (view) {
    case 1: return today;
    case 2: return PackedOf(day.addDays(-7));
    case 3: return PackedOf(day.addMonths(-1));
    case 4: return PackedOf(day.addMonths(-2));
    case 5: return PackedOf(day.addMonths(-6));
    case 6: return PackedOf(day.addMonths(-12));
    default: return PackedDate{};
    }
}

std::vector<TSummaryItem> LoadSummaries(TTopMan& man, const PackedDate& from)
{
    std::vector<TSummaryItem> items;
    TTopFile* file = man.Bizgyu();
    schema::BIZGYU_Record record{};
    const uint8_t first[3] = {from.Year, from.Month, from.Day};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Index 10 runs by type and then date, so the walk starts at the first type 7 record on or
    // after the start date and ends when the type changes. The century is not part of the key.
    key[0] = 7;
    std::memcpy(key + 1, first, 3);
    // Btrieve takes the buffer size and returns the length read in the same parameter, so it is
    // set again before each read.
    file->DataLen = sizeof record;
    for (bool found = file->btrv(engine::op::kGetGreaterOrEqual, &record, 10, key);
         found && record.tipus == 7 && std::memcmp(record.datum, first, 3) >= 0;
         found = file->btrv(engine::op::kGetNext, &record, 10, key)) {
        if (record.stat != 0)
            items.push_back(ItemOf(record));
        file->DataLen = sizeof record;
    }
    return items;
}

// --- the window ---

TfrmFuvar::TfrmFuvar(QWidget* owner) : QMainWindow(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("frmFuvar"));
    setWindowTitle(QStringLiteral("Fuvarösszesítő"));
    // The window deletes itself on closing, so pointers to it are not valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    auto* splitter = new QSplitter(Qt::Horizontal, central);
    LV = new QTreeView(splitter);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setRootIsDecorated(false);
    LV->setUniformRowHeights(true);  // ten thousand rows scroll at once
    LV->setContextMenuPolicy(Qt::ActionsContextMenu);
    Summaries = new TSummaryModel(LV);
    LV->setModel(Summaries);
    LV->header()->setSectionsClickable(true);
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    auto* fields = new QGridLayout;
    const auto field = [&](const char* name, const QString& caption, int row) {
        auto* edit = new QLineEdit(right);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        fields->addWidget(new QLabel(caption, right), row, 0);
        fields->addWidget(edit, row, 1);
        return edit;
    };
    ioKod = field("ioKod", QStringLiteral("Fuvarkód:"), 0);
    ioDate = field("ioDate", QStringLiteral("Dátum:"), 1);
    ioName = field("ioName", QStringLiteral("Megnevezés:"), 2);
    ioVezeto = field("ioVezeto", QStringLiteral("Vezető:"), 3);
    VezetoNev = new QLabel(right);
    VezetoNev->setObjectName(QStringLiteral("VezetoNev"));
    fields->addWidget(VezetoNev, 3, 2);
    ioRendszam = field("ioRendszam", QStringLiteral("Rendszám:"), 4);
    rightLayout->addLayout(fields);
    lvBizfej = new QTreeWidget(right);
    lvBizfej->setObjectName(QStringLiteral("lvBizfej"));
    lvBizfej->setRootIsDecorated(false);
    lvBizfej->setHeaderLabels(
        {QStringLiteral("Bizonylat"), QStringLiteral("Partner kód"), QStringLiteral("Partner név"), QStringLiteral("Cím")});
    lvBiztet = new QTreeWidget(right);
    lvBiztet->setObjectName(QStringLiteral("lvBiztet"));
    lvBiztet->setRootIsDecorated(false);
    lvBiztet->setHeaderLabels({QStringLiteral("Cikk-kód"), QStringLiteral("Cikk név"), QStringLiteral("Mennyiség"),
                               QStringLiteral("Mennyiségi egység")});
    rightLayout->addWidget(lvBizfej, 1);
    rightLayout->addWidget(lvBiztet, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(central);
    BtnModos = new TBtnModos(central);
    BtnLista = new TBtnLista(central);
    // Alt+L opens "&Listák"; the button keeps its F6.
    BtnLista->setText(QStringLiteral("Lista"));
    BtnPardon = new TBtnPardon(central);
    buttons->addWidget(BtnUj);
    buttons->addWidget(BtnModos);
    buttons->addWidget(BtnLista);
    buttons->addStretch();
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    BuildMenus();
    // The default size comes first so that a stored placement can replace it.
    resize(900, 560);
    LoadFormPlacement(this);

    connect(BtnUj, &QPushButton::clicked, this, [this] { aNewExecute(); });
    connect(BtnModos, &QPushButton::clicked, this, [this] { aModifyExecute(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QWidget::close);
    connect(LV->header(), &QHeaderView::sectionClicked, this, [this](int column) { ColumnClick(column); });
    // The selection model comes into being with setModel, so this has to be connected after it.
    connect(LV->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowSelected(); });
    connect(lvBizfej, &QTreeWidget::currentItemChanged, this, [this] { ShowNoteItems(); });
    // Last, because it needs the view actions from BuildMenus and, for the vouchers and items to
    // fill, the connections above.
    Reload();
}

// Defined here because unique_ptr needs the full TTopMan type to delete it.
TfrmFuvar::~TfrmFuvar() = default;

void TfrmFuvar::closeEvent(QCloseEvent* event)
{
    SaveFormPlacement(this);
    QMainWindow::closeEvent(event);
}

void TfrmFuvar::BuildMenus()
{
    const auto action = [this](const QString& caption, const QKeySequence& key = {}) {
        auto* made = new QAction(caption, this);
        made->setShortcut(key);
        addAction(made);
        return made;
    };
    // The buttons carry F1, F2 and Esc; the menu shows them beside the captions.
    aNew = action(QStringLiteral("&Uj...\tF1"));
    aModify = action(QStringLiteral("&Módosít...\tF2"));
    aUNHatar = action(QStringLiteral("UN mennyiségi határok..."));
    aRefresh = action(QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5));
    QAction* aCancel = action(QStringLiteral("&Kilépés\tEsc"));
    aCreateList = action(QStringLiteral("Fuvarösszesítő lista..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    aADR = action(QStringLiteral("ADR dokumentum összesítő..."), QKeySequence(Qt::CTRL | Qt::Key_A));
    aCreateList->setObjectName(QStringLiteral("aCreateList"));
    aADR->setObjectName(QStringLiteral("aADR"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addActions({aNew, aModify, aUNHatar, aRefresh});
    file->addSeparator();
    file->addAction(aCancel);
    QMenu* view = menuBar()->addMenu(QStringLiteral("&Nézet"));
    auto* popupViews = new QMenu(QStringLiteral("Nézet"), this);
    // The tags are the view numbers of ViewStart. The menu and the popup share the same action
    // objects, so the check mark shows in both.
    for (int tag = 1; tag <= 7; ++tag) {
        QAction* made = view->addAction(QString::fromUtf8(kViewCaptions[tag - 1]));
        made->setCheckable(true);
        connect(made, &QAction::triggered, this, [this, tag] { SetView(tag); });
        popupViews->addAction(made);
        ViewActions.push_back(made);
    }
    QMenu* lists = menuBar()->addMenu(QStringLiteral("&Listák"));
    lists->addActions({aCreateList, aADR});
    LV->addActions({aNew, aModify, aCreateList, aADR, popupViews->menuAction(), aRefresh});
    connect(aNew, &QAction::triggered, this, [this] { aNewExecute(); });
    connect(aModify, &QAction::triggered, this, [this] { aModifyExecute(); });
    connect(aUNHatar, &QAction::triggered, this, [] { EditUNLimits(); });
    connect(aRefresh, &QAction::triggered, this, [this] { Reload(); });
    connect(aCancel, &QAction::triggered, this, &QWidget::close);
    connect(aCreateList, &QAction::triggered, this, [this] { aCreateListExecute(); });
    connect(aADR, &QAction::triggered, this, [this] { aADRExecute(); });
}

void TfrmFuvar::SetView(int view)
{
    view_ = view;
    Reload();
}

void TfrmFuvar::Reload()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on the way out, also when a read throws.
    struct TCursorBack {
        ~TCursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    Summaries->Reset(LoadSummaries(*man_, ViewStart(view_, TPrfStdDates::Today)));
    if (sortColumn >= 0)
        Summaries->SortBy(sortColumn, sortDescending);
    // A click toggles the check mark of a checkable action, so the marks are set from view_ each
    // time; choosing the current view again leaves it checked.
    for (int tag = 1; tag <= 7; ++tag)
        ViewActions[size_t(tag - 1)]->setChecked(tag == view_);
    Select(Summaries->Count() > 0 ? 0 : -1);
}

int TfrmFuvar::Selected() const
{
    const QModelIndex current = LV->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Ends in ShowSelected in either case, because the selection model sends no signal when the row
// number stays the same, as after Replace, or when nothing was current, as after a reset to an
// empty list.
void TfrmFuvar::Select(int row)
{
    if (row < 0) {
        LV->selectionModel()->clearCurrentIndex();
        LV->selectionModel()->clearSelection();
        ShowSelected();
        return;
    }
    const QModelIndex index = Summaries->index(row, 0);
    LV->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    LV->scrollTo(index);
    ShowSelected();
}

void TfrmFuvar::ColumnClick(int column)
{
    if (column == sortColumn)
        sortDescending = !sortDescending;
    else
        sortDescending = column == TSummaryModel::ColDate;  // the latest first
    sortColumn = column;
    // The summary's number is remembered before sorting, since the sort moves the rows and clears
    // the selection. Without a selection nothing is selected afterwards.
    const int selected = Selected();
    const int32_t number = selected >= 0 ? Summaries->Item(selected).Number : 0;
    Summaries->SortBy(sortColumn, sortDescending);
    for (int row = 0; row < Summaries->Count(); ++row)
        if (selected >= 0 && Summaries->Item(row).Number == number)
            return Select(row);
}

void TfrmFuvar::UpdateActions()
{
    const bool selected = Selected() >= 0;
    for (QAction* action : {aModify, aCreateList, aADR})
        action->setEnabled(selected);
    BtnModos->setEnabled(selected);
}

void TfrmFuvar::ShowSelected()
{
    const int row = Selected();
    lvBizfej->clear();
    lvBiztet->clear();
    // The dates have to go with the vouchers, or ModifyRange would widen its range by those of the
    // summary shown before.
    noteDates_.clear();
    UpdateActions();
    if (row < 0) {
        for (QLineEdit* field : {ioKod, ioDate, ioName, ioVezeto, ioRendszam})
            field->clear();
        VezetoNev->clear();
        return;
    }
    const TSummaryItem& item = Summaries->Item(row);
    ioKod->setText(QString::number(item.Number));
    ioDate->setText(DateText(item.Date));
    ioName->setText(item.Name);
    ioVezeto->setText(item.Driver);
    // An empty driver code is not looked up; it ends up with the same unknown-partner text as a
    // code without a name.
    const QString driver = item.Driver.isEmpty() ? QString() : man_->UgyfelName(item.Driver);
    VezetoNev->setText(driver.isEmpty() ? Tr(QStringLiteral("rsUnkownPartner=(Ismeretlen partner)")) : driver);
    ioRendszam->setText(item.Plate);
    ShowNotes(item.Number);
}

void TfrmFuvar::ShowNotes(int32_t summary)
{
    for (const schema::BIZFEJ_Record& note : SummaryNotes(*man_, summary)) {
        const QString partner = FromCp1250(QByteArrayView(note.ugyf, 6));
        schema::UGYFEL_Record record{};
        QString name, address;
        // A partner that cannot be found must not stop the listing: the voucher still gets its
        // row, with a substitute name and no address.
        try {
            man_->FindUgyfel(partner.trimmed(), &record);
            name = Trimmed(record.nev, 40);
            address = AddressText(&record);
        } catch (const Exception&) {
            name = Tr(QStringLiteral("rsUnkownPartner=(Ismeretlen partner)"));
        }
        auto* row = new QTreeWidgetItem(lvBizfej, {BizIdShortText(&note, u'b'), partner, name, address});
        // The first 12 bytes of the record are the type (1), number (8) and date (3);
        // ShowNoteItems takes them apart again at offsets 0, 1 and 9.
        row->setData(0, Qt::UserRole, QByteArray(reinterpret_cast<const char*>(&note), 12));
        PackedDate fulfilment;
        std::memcpy(&fulfilment, note.tdatum, 4);
        noteDates_.push_back(fulfilment);
    }
    // Making the first voucher current fires currentItemChanged, which fills the item list.
    if (lvBizfej->topLevelItemCount() > 0)
        lvBizfej->setCurrentItem(lvBizfej->topLevelItem(0));
}

void TfrmFuvar::ShowNoteItems()
{
    lvBiztet->clear();
    QTreeWidgetItem* current = lvBizfej->currentItem();
    if (!current)
        return;
    const QByteArray key = current->data(0, Qt::UserRole).toByteArray();
    uint8_t date[3];
    std::memcpy(date, key.constData() + 9, 3);
    try {
        collectors::ListVoucherItems(uint8_t(key[0]), key.mid(1, 8), *lvBiztet, *man_, date);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

void TfrmFuvar::aNewExecute()
{
    int32_t code = 0;
    if (!collectors::TfrmNewFuvar::NewSummary(this, *man_, code))
        return;
    // The dialog gives back just the number, so the saved record is read for the row. It is added
    // without checking the view's start date or the sort; the next Reload applies both.
    schema::BIZGYU_Record record{};
    man_->FindBizgyu(code, &record);
    Summaries->Append(ItemOf(record));
    Select(Summaries->Count() - 1);
}

// Starts with today at both ends and widens to take in the dates of the vouchers shown. With today
// 2024-05-10 and dates 2024-05-03 and 2024-05-12 the range is 05-03 to 05-12; without vouchers it
// is today alone.
void TfrmFuvar::ModifyRange(PackedDate& from, PackedDate& to) const
{
    from = to = TPrfStdDates::Today;
    for (const PackedDate& date : noteDates_) {
        // A month of 0 is taken as no date; if counted, it would sort first and pull from back to
        // it.
        if (date.Month == 0)
            continue;
        if (Before(date, from))
            from = date;
        if (Before(to, date))
            to = date;
    }
}

void TfrmFuvar::aModifyExecute()
{
    const int row = Selected();
    if (row < 0)
        return;
    PackedDate from, to;
    ModifyRange(from, to);
    const int32_t code = Summaries->Item(row).Number;
    if (!collectors::TfrmNewFuvar::ModifySummary(this, *man_, code, from, to))
        return;
    schema::BIZGYU_Record record{};
    man_->FindBizgyu(code, &record);
    Summaries->Replace(row, ItemOf(record));
    // Selecting the same row again reloads the details, since the vouchers may have changed though
    // the row has not.
    Select(row);
}

// Gives null when no summary is selected.
TF1Form* TfrmFuvar::aCreateListExecute()
{
    const int row = Selected();
    return row < 0 ? nullptr : RunTransportList(this, *man_, Summaries->Item(row).Number);
}

TF1Form* TfrmFuvar::aADRExecute()
{
    const int row = Selected();
    return row < 0 ? nullptr : RunAdrSummary(this, *man_, Summaries->Item(row).Number);
}

// The parent is the owner's top-level window, not the calling widget; with no owner the form has
// no parent.
QWidget* CreateFuvar(QWidget* owner)
{
    return new TfrmFuvar(owner ? owner->window() : nullptr);
}

// Has to run before FUVAR01 is opened, since this is where the name is tied to CreateFuvar.
void RegisterTransportFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FUVAR01"), CreateFuvar);
}

} // namespace transport
