/*
 * Spreads the cost items of a voucher over goods lines gathered from other vouchers. The left side
 * highlights a cost voucher, whose header is copied to costHeader_, and lists its items; the right
 * side collects goods lines, and BtnFeldolg1Click passes the ticked ones with the chosen cost item
 * to ProcessCostLinks. Each side reads through its own TTopMan into its own header buffer. The
 * rows of both item lists carry key bytes in Data, and the handlers build the record keys from
 * these, not from the shown texts. CreateBizKap opens the window only once the cost articles are
 * loaded.
 */
#include "app/orders/costlinks/TBizKap.h"

#include "app/costs/CostAssignment.h"
#include "app/vouchers/BankCashParams.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/grids/TXListView.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/TBlstd.h"
#include "base/memory/TImemFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace costlinks {

namespace op = engine::op;

namespace {

// The window's own byte after its placement (which keeps the width of the
// cost side as the splitter's): the default spreading entry.
struct TPlacement {
    uint8_t spreading;
};
// The struct is saved and loaded as raw bytes, so its size is part of the stored layout.
static_assert(sizeof(TPlacement) == 1);

TSuperIO* Field(QWidget* parent, const char* name, const QString& caption)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaptionEnabled(!caption.isEmpty());
    field->SetCaption(caption);
    field->SetCaptionWidth(caption.isEmpty() ? 0 : 130);
    field->SetEditWidth(160);
    field->SetEditEnabled(false);
    field->setFocusPolicy(Qt::NoFocus);  // shows, takes no typing
    field->setFixedHeight(22);
    return field;
}

// The first column shows the item's caption, the article; the other three are filled from
// LineTexts, whose order has to match them.
TXListView* ItemList(QWidget* parent, const char* name)
{
    auto* list = new TXListView(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->AddColumn(QStringLiteral("Cikk"), 70);
    list->AddColumn(QStringLiteral("Megnevezés"), 180);
    list->AddColumn(QStringLiteral("Érték"), 110, Qt::AlignRight);
    list->AddColumn(QStringLiteral("s"), 20);
    return list;
}

// Leaves the list half set up: the caller still sets OnLsFilter, calls Loaded and assigns the file
// and the record buffer.
TBlstd* HeaderList(QWidget* parent, const char* name, QComboBox* order)
{
    auto* list = new TBlstd(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->RecLeir.Name = QStringLiteral("Bizonylatfej");
    list->FileName = QStringLiteral("BIZFEJ.BDT");
    list->FilterOptions = TLstd::foFilter | TLstd::foHipos | TLstd::foSelected;
    list->BoxSorrend = order;
    return list;
}

QComboBox* OrderBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Gives the type, a dash and the number. The number is passed as exactly 8 bytes, so it needs no
// closing zero.
QString VoucherText(const THeader& header)
{
    return QString::number(header.btip) + u'-' + TPrfStdFields::FromDbText(QByteArrayView(header.bszam, 8));
}

// Reads the key by fixed offsets: the type in byte 0, the number in bytes 1 to 8, the date in
// bytes 9 to 11, so the key must have at least 12 bytes. The cast to uint8_t keeps a type above
// 127 from showing as negative where char is signed.
QString ItemKeyText(const QByteArray& key)
{
    Date3 date;
    std::memcpy(&date, key.constData() + 9, 3);
    return QString::number(uint8_t(key[0])) + u'-' + TPrfStdFields::FromDbText(key.mid(1, 8)) + u'-'
        + TPrfStd::Datum3ToStr(date);
}

QStringList LineTexts(const TItemLine& line)
{
    return {line.name, TPrfStd::MoneyToStr(line.amount, 2), line.linked ? QStringLiteral("*") : QString()};
}

} // namespace

TBizKap::TBizKap(QWidget* owner, std::unique_ptr<TImemFile> costArticles)
    : QDialog(owner), costMan_(std::make_unique<TTopMan>()), goodsMan_(std::make_unique<TTopMan>()),
      costArticles_(std::move(costArticles))
{
    setObjectName(QStringLiteral("BizKap"));
    setWindowTitle(QStringLiteral("Költségek ráosztása"));
    // The window deletes itself on closing, so it has to be created with new, and a pointer to it
    // is not valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));
    auto* sides = new QSplitter(Qt::Horizontal, this);
    sides->setObjectName(QStringLiteral("Sides"));
    sides->setChildrenCollapsible(false);
    layout->addWidget(sides, 1);

    KltgGroup = new QGroupBox(QStringLiteral("Egyéb költség számla"), this);
    KltgGroup->setObjectName(QStringLiteral("KltgGroup"));
    auto* costLayout = new QVBoxLayout(KltgGroup);
    SortKltg = OrderBox(KltgGroup, "SortKltg");
    FuvarLista = HeaderList(KltgGroup, "FuvarLista", SortKltg);
    FuvarLista->OnLsFilter = [this](TLstd*, uint8_t phase) { return FuvarListaFilter(phase); };
    FuvarLista->Loaded();
    FuvarLista->AssignTopFile(costMan_->Bizfej());
    // The list's records arrive in this buffer, and FuvarListaFilter judges them there without
    // getting a record passed to it.
    FuvarLista->Buffer = &costBuffer_;
    costLayout->addWidget(FuvarLista, 1);
    auto* costOrder = new QHBoxLayout;
    auto* costOrderCaption = new QLabel(QStringLiteral("S&orrend:"), KltgGroup);
    costOrderCaption->setBuddy(SortKltg);
    BtnSzuro = new QToolButton(KltgGroup);
    BtnSzuro->setObjectName(QStringLiteral("BtnSzuro"));
    BtnSzuro->setText(QStringLiteral("Sz"));
    BtnSzuro->setCheckable(true);
    BtnSzuro->setFocusPolicy(Qt::StrongFocus);
    BtnSzuro->setToolTip(QStringLiteral(
        "Lenyomott állapotban csak a szétosztható költséget tartalmazzó számlák jelennek meg."));
    costOrder->addWidget(costOrderCaption);
    costOrder->addWidget(SortKltg, 1);
    costOrder->addWidget(BtnSzuro);
    costLayout->addLayout(costOrder);
    FuvarBszam = Field(KltgGroup, "FuvarBszam", QString());
    costLayout->addWidget(FuvarBszam);
    FuvarTet = ItemList(KltgGroup, "FuvarTet");
    costLayout->addWidget(FuvarTet, 1);
    Osztas = new QComboBox(KltgGroup);
    Osztas->setObjectName(QStringLiteral("Osztas"));
    // The position in this box matters beyond the display: it goes to SpreadCodeOf when processing
    // and is stored as the default at closing.
    Osztas->addItems(SpreadingEntries(*costMan_));
    auto* spreading = new QHBoxLayout;
    auto* spreadingCaption = new QLabel(QStringLiteral("Felosztás:"), KltgGroup);
    spreadingCaption->setBuddy(Osztas);
    spreading->addWidget(spreadingCaption);
    spreading->addWidget(Osztas, 1);
    costLayout->addLayout(spreading);
    sides->addWidget(KltgGroup);

    auto* goodsGroup = new QGroupBox(QStringLiteral("Anyag számla"), this);
    goodsGroup->setObjectName(QStringLiteral("AnyagGroup"));
    auto* goodsLayout = new QVBoxLayout(goodsGroup);
    SortAnyag = OrderBox(goodsGroup, "SortAnyag");
    AnyagLista = HeaderList(goodsGroup, "AnyagLista", SortAnyag);
    AnyagLista->OnLsFilter = [this](TLstd*, uint8_t phase) { return AnyagListaFilter(phase); };
    AnyagLista->Loaded();
    AnyagLista->AssignTopFile(goodsMan_->Bizfej());
    AnyagLista->Buffer = &goodsBuffer_;
    goodsLayout->addWidget(AnyagLista, 1);
    auto* goodsOrder = new QHBoxLayout;
    auto* goodsOrderCaption = new QLabel(QStringLiteral("Sorr&end:"), goodsGroup);
    goodsOrderCaption->setBuddy(SortAnyag);
    BtnRendbenAnyag = new TBtnRendben(goodsGroup);
    BtnRendbenAnyag->setObjectName(QStringLiteral("BtnRendbenAnyag"));
    // F10 is "&Feldolgozás"'s: one key clicks one button of the window.
    BtnRendbenAnyag->SetHotKey(Qt::Key_unknown);
    goodsOrder->addWidget(goodsOrderCaption);
    goodsOrder->addWidget(SortAnyag, 1);
    goodsOrder->addWidget(BtnRendbenAnyag);
    goodsLayout->addLayout(goodsOrder);
    AnyagBszam = Field(goodsGroup, "AnyagBszam", QString());
    goodsLayout->addWidget(AnyagBszam);
    AnyagTet = ItemList(goodsGroup, "AnyagTet");
    // Ticks and selection are separate here. Processing looks only at the ticks; the selection
    // serves MnuSelectClick, which turns it into ticks.
    AnyagTet->SetCheckboxes(true);
    AnyagTet->setSelectionMode(QAbstractItemView::ExtendedSelection);
    goodsLayout->addWidget(AnyagTet, 1);
    BizAzon = Field(goodsGroup, "BizAzon", QStringLiteral("Bizonylat azonosító:"));
    goodsLayout->addWidget(BizAzon);
    sides->addWidget(goodsGroup);

    BtnFeldolg1 = new TBtnFeldolg(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnFuvarUndo = new TXButton(this);
    BtnFuvarUndo->setObjectName(QStringLiteral("BtnFuvarUndo"));
    BtnFuvarUndo->setText(QStringLiteral("Költség mégsem"));
    BtnTorol1 = new TXButton(this);
    BtnTorol1->setObjectName(QStringLiteral("BtnTorol1"));
    BtnTorol1->setText(QStringLiteral("&Anyagtörlés"));
    BtnTorol1->SetHotKey(Qt::Key_F3);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    layout->addLayout(CentredButtonRow({BtnFeldolg1, BtnFuvarUndo, BtnTorol1, BtnPardon}));

    auto* menu = new QMenu(this);
    MnuAll = menu->addAction(QStringLiteral("Mindent kijelöl"), this, &TBizKap::MnuAllClick);
    MnuAll->setObjectName(QStringLiteral("MnuAll"));
    MnuAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    MnuChange = menu->addAction(QStringLiteral("Csere"), this, &TBizKap::MnuChangeClick);
    MnuChange->setObjectName(QStringLiteral("MnuChange"));
    MnuNone = menu->addAction(QStringLiteral("Kijelölések megszüntetése"), this, &TBizKap::MnuNoneClick);
    MnuNone->setObjectName(QStringLiteral("MnuNone"));
    MnuSelect = menu->addAction(QStringLiteral("Kijelölés visszaigazolás"), this, &TBizKap::MnuSelectClick);
    MnuSelect->setObjectName(QStringLiteral("MnuSelect"));
    menu->addSeparator();
    MnuKltg = menu->addAction(QStringLiteral("Ráosztott költségek"), this, &TBizKap::MnuKltgClick);
    MnuKltg->setObjectName(QStringLiteral("MnuKltg"));
    // The menu is only popped up on request; with the action added to the list too, Ctrl+A works
    // while the menu is closed.
    AnyagTet->addAction(MnuAll);
    AnyagTet->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(AnyagTet, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(AnyagTet->viewport()->mapToGlobal(at)); });

    connect(FuvarTet->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { FuvarTetChange(); });
    connect(AnyagTet->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { AnyagTetChange(); });
    connect(BtnSzuro, &QToolButton::toggled, this, [this] { FuvarLista->RefreshData(); });
    connect(BtnRendbenAnyag, &QPushButton::clicked, this, &TBizKap::BtnRendbenAnyagClick);
    connect(BtnFeldolg1, &QPushButton::clicked, this, &TBizKap::BtnFeldolg1Click);
    connect(BtnFuvarUndo, &QPushButton::clicked, this, &TBizKap::BtnFuvarUndoClick);
    connect(BtnTorol1, &QPushButton::clicked, this, &TBizKap::BtnTorol1Click);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    FuvarTet->installEventFilter(this);
    AnyagTet->installEventFilter(this);
    resize(980, 600);
    // Loaded after the resize, so the default size cannot override a stored one. The preset 0
    // remains the default spreading if the load fills nothing in.
    TPlacement placement{0};
    LoadFormPlacement(this, &placement, sizeof placement);
    defaultSpreading_ = placement.spreading;
}

// Defaulted here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
TBizKap::~TBizKap() = default;

// The lists read their first pages at the first show only; showing the window again keeps their
// positions and the chosen spreading.
void TBizKap::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    FuvarLista->FirstPage();
    AnyagLista->FirstPage();
    FuvarLista->setFocus();
    Osztas->setCurrentIndex(0);
}

// Stores the current spreading as the next window's default. A box without a choice has index -1,
// which would become 255 in the byte, so it is raised to 0. BtnPardon closes through here as well.
void TBizKap::closeEvent(QCloseEvent* event)
{
    TPlacement placement{uint8_t(std::max(0, Osztas->currentIndex()))};
    SaveFormPlacement(this, &placement, sizeof placement);
    QDialog::closeEvent(event);
}

bool TBizKap::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Leaving the cost items forgets the shown one, so that selecting it
        // again reloads its links; leaving the goods lines drops their
        // selection, but not for their own popup menu.
        if (watched == FuvarTet)
            shownCostLine_ = -1;
        else if (watched == AnyagTet && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            AnyagTet->clearSelection();
    }
    return QDialog::eventFilter(watched, event);
}

// lsData decides whether a header is listed, lsHipos follows the highlighted one, and lsSelected
// tells whether it is a cost source.
bool TBizKap::FuvarListaFilter(uint8_t phase)
{
    switch (phase) {
    case TLstd::lsData:
        // A header with stat 0 is left out whether the filter button is down or not.
        if (costBuffer_.stat == 0)
            return false;
        // The items are read only while the button is down, since this costs a lookup for each
        // header listed.
        return !BtnSzuro->isChecked() || !CostItemsOf(*costMan_, *costArticles_, costBuffer_).empty();
    case TLstd::lsHipos:
        // Copied because the list goes on reading other headers into costBuffer_, while the item
        // keys must keep belonging to the highlighted voucher.
        costHeader_ = costBuffer_;
        ShowCostItems();
        return true;
    case TLstd::lsSelected:
        return IsCostSource(*costMan_, costBuffer_);
    default:
        return true;
    }
}

// Highlighting a goods voucher has no effect on the lines below; they are fetched only by
// BtnRendbenAnyagClick.
bool TBizKap::AnyagListaFilter(uint8_t phase)
{
    if (phase == TLstd::lsSelected)
        return IsLinkTarget(*goodsMan_, goodsBuffer_);
    return true;
}

// Lists the items of costHeader_, which must be set before the call.
void TBizKap::ShowCostItems()
{
    FuvarTet->ClearItems();
    // -1 stands for no shown item, so FuvarTetChange loads the next chosen one even if it has the
    // same line byte as the item of the voucher before.
    shownCostLine_ = -1;
    for (const TItemLine& line : CostItemsOf(*costMan_, *costArticles_, costHeader_)) {
        TXListItem& item = FuvarTet->AddItem(TPrfStdFields::FromDbText(line.article).trimmed(), LineTexts(line));
        // Only the byte after the voucher key is kept, which tells the item within its voucher.
        // SelectedCostItem completes it from costHeader_, so the rows are valid only as long as
        // costHeader_ is the voucher they were filled from.
        item.Data = QByteArray(1, char(line.key[vouchers::kVoucherKeyLength]));
    }
}

// Returns false and leaves the key untouched when no item is current. The range is checked on both
// sides because the index may be -1 or refer to a row that has been cleared.
bool TBizKap::SelectedCostItem(TItemKey& key) const
{
    const int index = FuvarTet->ItemIndex();
    if (index < 0 || index >= FuvarTet->ItemCount())
        return false;
    key = KeyOf(costHeader_, uint8_t(FuvarTet->Item(index).Data.at(0)));
    return true;
}

// Keeps the whole key, unlike the cost items, because the goods lines in the list can come from
// different vouchers.
void TBizKap::AddGoodsLine(const TItemLine& line, bool ticked)
{
    TXListItem& item = AnyagTet->AddItem(TPrfStdFields::FromDbText(line.article).trimmed(), LineTexts(line));
    item.Data = QByteArray(reinterpret_cast<const char*>(line.key.data()), int(line.key.size()));
    item.Checked = ticked;
}

// Brings the right side in line with the chosen cost item. An item that already has links replaces
// the gathered goods lines with its linked ones, all ticked, and selects their spreading. Choosing
// the item already shown does nothing, so the ticks changed meanwhile survive.
void TBizKap::FuvarTetChange()
{
    TItemKey cost;
    if (!SelectedCostItem(cost) || cost[vouchers::kVoucherKeyLength] == shownCostLine_)
        return;
    shownCostLine_ = cost[vouchers::kVoucherKeyLength];
    FuvarBszam->SetText(VoucherText(costHeader_));
    const TCostItemLinks links = LinksOfCostItem(*costMan_, cost);
    // The stored default may no longer fit the box: with 4 entries, a default of 5 falls back to
    // entry 0.
    if (!links.any) {
        // The lines gathered so far stay, to be linked to this cost item.
        Osztas->setCurrentIndex(defaultSpreading_ < Osztas->count() ? defaultSpreading_ : 0);
        return;
    }
    // The link holds a spreading code, not a position, so SpreadIndexOf gets the texts now in the
    // box to find the entry for it.
    QStringList entries;
    for (int i = 0; i < Osztas->count(); ++i)
        entries << Osztas->itemText(i);
    Osztas->setCurrentIndex(SpreadIndexOf(links.code, entries));
    AnyagTet->ClearItems();
    for (const TItemLine& line : links.goods)
        AddGoodsLine(line, true);
}

// Adds the lines of the highlighted goods voucher to those already gathered, so that one cost item
// can be spread over several vouchers.
void TBizKap::BtnRendbenAnyagClick()
{
    int32_t position = AnyagLista->CurrentPos;
    // Reads the header again by its position, so that goodsBuffer_ holds the highlighted voucher
    // and not the one the list read last.
    if (!AnyagLista->GetDirect(position))
        return;
    goodsHeader_ = goodsBuffer_;
    AnyagBszam->SetText(VoucherText(goodsHeader_));
    TTopFile* containers = goodsMan_->Kontener();
    // Gives GoodsLinesOf the receipt account of a container on request, through the goods side's
    // own container file.
    const auto account = [containers](uint8_t container) {
        QByteArray receipt;
        vouchers::GetContainerReceiptAccount(*containers, container, receipt);
        return receipt;
    };
    // The keys already listed are collected first, so pressing the button twice, or fetching a
    // voucher whose lines came in as links, adds no line again and leaves the existing ticks
    // alone.
    QSet<QByteArray> listed;
    for (int i = 0; i < AnyagTet->ItemCount(); ++i)
        listed.insert(AnyagTet->Item(i).Data);
    for (const TItemLine& line : GoodsLinesOf(*goodsMan_, *costArticles_, goodsHeader_, account)) {
        const QByteArray key(reinterpret_cast<const char*>(line.key.data()), int(line.key.size()));
        if (!listed.contains(key)) {
            AddGoodsLine(line, false);
            // A key that comes twice within the same fetch is held back by this as well.
            listed.insert(key);
        }
    }
}

// Shows the current line's voucher and date below the list, and empties the field when there is no
// current line, such as after the list is cleared.
void TBizKap::AnyagTetChange()
{
    const int index = AnyagTet->ItemIndex();
    BizAzon->SetText(index < 0 || index >= AnyagTet->ItemCount() ? QString() : ItemKeyText(AnyagTet->Item(index).Data));
}

// Links the ticked goods lines to the chosen cost item; the call is made with an empty list too.
// There are three outcomes: false ends without a message, an exception shows its text, and only
// success reports the closed transaction.
void TBizKap::BtnFeldolg1Click()
{
    TItemKey cost;
    if (!SelectedCostItem(cost))
        return;
    std::vector<TItemKey> ticked;
    for (int i = 0; i < AnyagTet->ItemCount(); ++i)
        if (AnyagTet->Item(i).Checked) {
            TItemKey key{};
            // Copies a full key; AddGoodsLine stored exactly that many bytes, so the source is
            // long enough.
            std::memcpy(key.data(), AnyagTet->Item(i).Data.constData(), key.size());
            ticked.push_back(key);
        }
    try {
        if (!ProcessCostLinks(*costMan_, cost, SpreadCodeOf(Osztas->currentIndex(), Osztas->currentText()), ticked))
            return;
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    PrfStd().ShowMsg(Tr(QStringLiteral("rsTranEnd=A tranzakció lezárult")));
}

// Releases the links of the chosen cost item. The goods lines stay listed with their ticks, so
// they can be processed again with another spreading.
void TBizKap::BtnFuvarUndoClick()
{
    TItemKey cost;
    if (!SelectedCostItem(cost))
        return;
    try {
        ReleaseCostLinks(*costMan_, cost);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// Empties the gathered list only; links already stored are not touched.
void TBizKap::BtnTorol1Click() { AnyagTet->ClearItems(); }

// Checked is set directly on the items, which does not repaint the list, so the viewport is
// updated by hand after the loop. The other tick commands do the same.
void TBizKap::MnuAllClick()
{
    for (int i = 0; i < AnyagTet->ItemCount(); ++i)
        AnyagTet->Item(i).Checked = true;
    AnyagTet->viewport()->update();
}

void TBizKap::MnuNoneClick()
{
    for (int i = 0; i < AnyagTet->ItemCount(); ++i)
        AnyagTet->Item(i).Checked = false;
    AnyagTet->viewport()->update();
}

void TBizKap::MnuChangeClick()
{
    for (int i = 0; i < AnyagTet->ItemCount(); ++i)
        AnyagTet->Item(i).Checked = !AnyagTet->Item(i).Checked;
    AnyagTet->viewport()->update();
}

// Adds a tick to each selected row and leaves the other rows as they are. It depends on
// eventFilter, which keeps the selection when the focus goes to the popup menu; otherwise no row
// would be left selected here.
void TBizKap::MnuSelectClick()
{
    for (const QModelIndex& selected : AnyagTet->selectionModel()->selectedRows())
        AnyagTet->Item(selected.row()).Checked = true;
    AnyagTet->viewport()->update();
}

// Works on the current goods line, ticked or not: shows the costs spread on it and, when one is
// accepted, moves the left side to that cost's voucher.
void TBizKap::MnuKltgClick()
{
    const int index = AnyagTet->ItemIndex();
    if (index < 0 || index >= AnyagTet->ItemCount())
        return;
    TItemKey goods{};
    std::memcpy(goods.data(), AnyagTet->Item(index).Data.constData(), goods.size());
    TKltgList dialog(this, *goodsMan_, goods);
    uint8_t key[vouchers::kVoucherKeyLength];
    // The order of the tests matters: Chosen fills the key, and it is asked only after the dialog
    // was accepted.
    if (ShowModalScripted(&dialog) != QDialog::Accepted || !dialog.Chosen(key))
        return;
    ShowCostVoucher(key);
}

// Finds the header by its voucher key on key number 0 and takes its file position, because the
// list is moved by position and not by key. If either step fails, it returns false and the left
// side stays as it was.
bool TBizKap::ShowCostVoucher(const uint8_t (&key)[vouchers::kVoucherKeyLength])
{
    THeader header;
    TTopFile* headers = costMan_->Bizfej();
    // The engine writes the found key back into the key buffer, so it has the greatest Btrieve key
    // length instead of the voucher key's.
    uint8_t search[255] = {};
    std::memcpy(search, key, sizeof key);
    int32_t position = 0;
    if (!headers->btrv(op::kGetEqual, &header, 0, search) || !headers->GetPosition(position))
        return false;
    FuvarLista->CurrentPos = position;
    FuvarLista->RefreshData();
    // The items are set from the header just read, so they match the voucher without relying on
    // the refresh to report a highlighted row.
    costHeader_ = header;
    ShowCostItems();
    return true;
}

// Lists the costs spread on one goods line, read once while the dialog is built. The voucher text
// becomes the caption of the row, from which Chosen later gets the key.
TKltgList::TKltgList(QWidget* owner, TTopMan& goodsSide, const TItemKey& goodsLine) : QDialog(owner)
{
    setObjectName(QStringLiteral("KltgList"));
    setWindowTitle(QStringLiteral("Ráosztott költségek"));
    auto* layout = new QVBoxLayout(this);
    XLV = new TXListView(this);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->AddColumn(QStringLiteral("Bizonylat"), 140);
    XLV->AddColumn(QStringLiteral("Cikk"), 260);
    XLV->AddColumn(QStringLiteral("Érték"), 90, Qt::AlignRight);
    for (const TSpreadCost& cost : CostsOnGoodsLine(goodsSide, goodsLine))
        XLV->AddItem(cost.voucher, {cost.article, cost.amount});
    layout->addWidget(XLV, 1);
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon}));
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // The first cost is made current, so the dialog can be accepted at once.
    if (XLV->ItemCount() > 0)
        XLV->SetItemIndex(0);
    resize(540, 320);
}

// Turns the caption of the current row back into a voucher key, so the text made by
// CostsOnGoodsLine has to stay in the form CostVoucherOf reads. Without a current row the first
// tests fail and no item is touched.
bool TKltgList::Chosen(uint8_t (&key)[vouchers::kVoucherKeyLength]) const
{
    const int index = XLV->ItemIndex();
    return index >= 0 && index < XLV->ItemCount() && CostVoucherOf(XLV->Item(index).Caption, key);
}

// Returns the new window, or the owner itself when the cost articles could not be loaded; a caller
// has to compare the result with the owner to know whether a window was made. The user has seen a
// message by then.
QWidget* CreateBizKap(QWidget* owner)
{
    auto costArticles = costs::CostArticleTable(kCostArticleCapacity);
    switch (costs::LoadCostArticles(costs::CostParamFile(PrgIni().DataDir, PrgIni().UserNumber), *costArticles)) {
    case costs::TCostArticlesRead::Read:
        // The parent is the owner's top-level window, not the widget that asked. The loaded
        // articles move into the window, which keeps them for its lifetime.
        return new TBizKap(owner ? owner->window() : nullptr, std::move(costArticles));
    case costs::TCostArticlesRead::Missing:
        PrfStd().Alert(Tr(QStringLiteral("rsParamini=A param.ini hiányzik")));
        return owner;
    case costs::TCostArticlesRead::Full:
        PrfStd().Alert(QStringLiteral("MemFile Error"));
        return owner;
    }
    // Reached only by a result outside the three cases, which counts as not opened.
    return owner;
}

} // namespace costlinks
