/*
 * Builds the voucher list window and keeps the header list, the item list and the notes in step.
 * The vouchers live in rows_; each header item carries its index into rows_, and SelectedVoucher
 * turns the current item back into a voucher. Refill replaces rows_ and rebuilds the header list,
 * whose current-item change then fills the item list and notes through ShowSelected. OK stores the
 * voucher's key in chosen_, which the next Refill passes on as vouchers to leave out and
 * AppendItems reads from its end.
 */
#include "app/picklists/advances/TIbizlis.h"

#include "base/containers/TColumnsPlacement.h"
#include "base/controls/TXButton.h"
#include "base/grids/PickListProtocol.h"
#include "base/tables/TTopMan.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The position in this list is the column id that AdvanceColumnText receives, so captions and ids
// must keep the same order: id 2 is the forint total, id 4 the foreign value. The right-aligned
// lists below use the same ids.
const QStringList kHeaderCaptions = {
    QStringLiteral("*Bizonylat"), QStringLiteral("Ügyfél"), QStringLiteral("*Össz.ért (Ft)"),
    QStringLiteral("Deviza"), QStringLiteral("Deviza érték"), QStringLiteral("Fm"),
    QStringLiteral("Fiz.Hat"), QStringLiteral("Hivatkozás"), QStringLiteral("Beérkezés"),
    QStringLiteral("Könyvelés"), QStringLiteral("Teljesítés"), QStringLiteral("Tétel"),
    QStringLiteral("Érv"), QStringLiteral("Raktár"), QStringLiteral("Idegen azonosító"),
    QStringLiteral("Sorszám")};
const QStringList kItemCaptions = {QStringLiteral("Kód"), QStringLiteral("Megnevezés"), QStringLiteral("Érték"),
                                   QStringLiteral("Deviza érték"), QStringLiteral("Munkaszám")};
// Amount columns are right-aligned.
const QList<int> kRightHeaderColumns = {2, 4};
const QList<int> kRightItemColumns = {2, 3};

QTreeWidget* MakeListView(QWidget* parent, const QString& name, const QStringList& captions,
                          const QList<int>& rightAligned)
{
    auto* view = new QTreeWidget(parent);
    view->setObjectName(name);
    view->setRootIsDecorated(false);
    view->setHeaderLabels(captions);
    for (const int column : rightAligned)
        view->headerItem()->setTextAlignment(column, Qt::AlignRight);
    return view;
}

// Fills one list item from the texts of every design column, in the
// chooser's order.
void AddRow(QTreeWidget* view, const TColumnsPlacement& columns, const std::function<QString(int)>& text, int row)
{
    // k is the place on screen, GetColumnId(k) the design column shown there. If the user moves
    // design column 4 to the front, k = 0 asks for text(4).
    auto* item = new QTreeWidgetItem(view);
    for (int k = 0; k < columns.GetVisibleCount(); ++k) {
        item->setText(k, text(columns.GetColumnId(k)));
        if (columns.GetAlignment(k) == 1)
            item->setTextAlignment(k, Qt::AlignRight);
    }
    // The index is kept in the item so that a lookup does not depend on the item's place in the
    // view.
    item->setData(0, Qt::UserRole, row);
}

} // namespace

TIbizlis::TIbizlis(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Ibizlis"));
    setWindowTitle(QStringLiteral("Bizonylat lista"));
    auto* layout = new QVBoxLayout(this);
    Menu = new QMenuBar(this);
    layout->setMenuBar(Menu);
    QMenu* settings = Menu->addMenu(QStringLiteral("Beállítások"));
    QAction* headerChooser = settings->addAction(QStringLiteral("Bizonylat fejléc..."));
    QAction* itemChooser = settings->addAction(QStringLiteral("Bizonylat tétel..."));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    Lista = MakeListView(splitter, QStringLiteral("Lista"), kHeaderCaptions, kRightHeaderColumns);
    Lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* lower = new QSplitter(Qt::Horizontal, splitter);
    XLVTetel = MakeListView(lower, QStringLiteral("XLVTetel"), kItemCaptions, kRightItemColumns);
    notesz = new QPlainTextEdit(lower);
    notesz->setObjectName(QStringLiteral("notesz"));
    notesz->setPlaceholderText(QStringLiteral("Notesz"));
    notesz->setReadOnly(true);
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    // The row holds the stretch at index 0, then OK and Cancel; a derived window inserts its own
    // buttons by these positions.
    buttonRow_ = buttons;

    HeaderColumns = new TColumnsPlacement(this);
    HeaderColumns->SetListView(Lista);
    // A changed column choice alters what stands in each cell, so the rows are written anew from
    // rows_; the files are not listed again. The current row goes back to the first one.
    HeaderColumns->SetOnChange([this](TColumnsPlacement*) { FillHeaderList(); });
    ItemColumns = new TColumnsPlacement(this);
    ItemColumns->SetListView(XLVTetel);
    ItemColumns->SetOnChange([this](TColumnsPlacement*) { ShowSelected(); });
    connect(headerChooser, &QAction::triggered, HeaderColumns, &TColumnsPlacement::Execute);
    connect(itemChooser, &QAction::triggered, ItemColumns, &TColumnsPlacement::Execute);

    connect(Lista, &QTreeWidget::currentItemChanged, this, &TIbizlis::ShowSelected);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, &TIbizlis::BtnRendbenClick);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TIbizlis::BtnRendbenClick);
    connect(BtnPardon, &QAbstractButton::clicked, this, &TIbizlis::BtnPardonClick);
    new TPickListProtocol(this, [this]() -> uint8_t& { return ExitCode; }, Lista);
    resize(640, 420);
}

// Defined here because man_ is a unique_ptr to a type the header only forward-declares; deleting
// it needs the full class.
TIbizlis::~TIbizlis() = default;

void TIbizlis::OpenTopFiles()
{
    // Replaces whatever files the setters gave before.
    headers_ = Man().Bizfej();
    items_ = Man().Biztet();
    articles_ = Man().Ctorzs();
}

TTopMan& TIbizlis::Man()
{
    if (!man_)
        man_ = std::make_unique<TTopMan>();
    return *man_;
}

advances::TAdvanceFiles TIbizlis::Files()
{
    // The first three files may come from the caller, but the other three are taken from the own
    // table manager, so this call creates it even when OpenTopFiles was not used.
    return {headers_, items_, articles_, Man().Bizdev(), Man().Mozgas(), Man().Extend()};
}

void TIbizlis::ShowForPartner(int kind, const QByteArray& partnerKey)
{
    kind_ = kind;
    // Padded with blanks or cut to exactly 6 bytes: "AB12" becomes "AB12" and two blanks.
    partner_ = partnerKey.leftJustified(6, ' ', true);
    Refill();
    show();
}

void TIbizlis::Refill()
{
    // Cleared first, so that with one of the three files unset the window shows an empty list and
    // not the previous partner's vouchers.
    rows_.clear();
    if (headers_ != nullptr && items_ != nullptr && articles_ != nullptr)
        rows_ = advances::ListAdvanceVouchers(Files(), Parameters, kind_, partner_, chosen_);
    FillHeaderList();
}

void TIbizlis::FillHeaderList()
{
    Lista->clear();
    for (size_t n = 0; n < rows_.size(); ++n)
        AddRow(Lista, *HeaderColumns, [&](int id) { return advances::AdvanceColumnText(rows_[n], id); }, int(n));
    // Setting the current item fires currentItemChanged and so fills the lower lists. With no rows
    // nothing is made current, and ShowSelected is called directly to empty them.
    if (Lista->topLevelItemCount() > 0)
        Lista->setCurrentItem(Lista->topLevelItem(0));
    else
        ShowSelected();
}

const advances::TAdvanceVoucher* TIbizlis::SelectedVoucher() const
{
    // The current item decides, however many rows are selected. The pointer returned leads into
    // rows_ and is good until the next Refill.
    const QTreeWidgetItem* item = Lista->currentItem();
    if (item == nullptr)
        return nullptr;
    const int row = item->data(0, Qt::UserRole).toInt();
    return row >= 0 && row < int(rows_.size()) ? &rows_[size_t(row)] : nullptr;
}

void TIbizlis::ShowSelected()
{
    XLVTetel->clear();
    notesz->clear();
    const advances::TAdvanceVoucher* voucher = SelectedVoucher();
    if (voucher == nullptr)
        return;
    const advances::TAdvanceFiles files = Files();
    notesz->setPlainText(advances::AdvanceNotes(files, voucher->header).join(u'\n'));
    const std::vector<QStringList> items = advances::AdvanceItemTexts(files, voucher->header);
    for (size_t n = 0; n < items.size(); ++n)
        AddRow(XLVTetel, *ItemColumns, [&](int id) { return items[n].value(id); }, int(n));
}

void TIbizlis::BtnRendbenClick()
{
    const advances::TAdvanceVoucher* voucher = SelectedVoucher();
    if (voucher == nullptr)
        return;
    // The exit code and the key are stored before OnChoice runs, because the callback gets this
    // window and may call AppendItems, which takes the last key in chosen_.
    ExitCode = plChosen;
    chosen_.push_back(advances::KeyOf(voucher->header));
    if (OnChoice)
        OnChoice(this);
    close();
}

void TIbizlis::BtnPardonClick()
{
    ExitCode = plClosed;
    close();
}

bool TIbizlis::AppendItems(std::vector<advances::TItemImage>& list)
{
    // Without a choice there is nothing to append: the list stays as it is and the call counts as
    // a success.
    if (chosen_.empty())
        return true;
    return advances::AppendDeductionItems(Files(), Parameters, kind_, chosen_.back(), list);
}
