/*
 * Lets the user pick the serial numbers for an issue of one article from one warehouse.
 * SetWarehouse, SetArticle and SetQuantity each empty the grid and run LoadStock, which sums the
 * Bizmin movements into listed_ and draws them through BuildTree. Take puts a tree entry into the
 * current grid row, GiveBack returns it, and acRendbenExecute writes the caller's table. Tree
 * nodes refer to listed_ by index, and taken_ mirrors the grid row by row. The warehouse must be
 * set before the article, and SetSerialTable comes last, as the other setters drop what was taken.
 */
#include "app/voucherentry/TfrmGyariszamKi.h"

#include "app/production/SerialWindowFields.h"
#include "app/stock/Locations.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/FormPlacement.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/plugins/PluginLibrary.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/UGYFEL.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

using namespace vouchers;

namespace {

// With this type a serial stands for one piece, and LoadStock counts each movement as 1 whatever
// its menny says.
constexpr uint8_t kUniqueSerial = 1;
constexpr uint8_t kIssue = 1;
constexpr uint8_t kReceipt = 2;
constexpr uint8_t kTfrmGyariszamKiReservation = 1;
// Holds the index of the entry in listed_; -1 marks a serial node that only groups boxes. The
// index goes stale when listed_ is reordered, so BuildTree must follow any such change.
constexpr int kEntryRole = Qt::UserRole;

// NodeOf compares whole byte arrays, so a typed serial has to take the 15-byte form that LoadStock
// copies from the movement.
QByteArray Serial(const QString& text) { return ops::FixedCode(ToCp1250(text.trimmed()), 15); }
QString SerialShown(const QByteArray& serial) { return FromCp1250(serial).trimmed(); }

// Bound to the scope so that the cursor is restored also when BoxName throws out of LoadStock.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TfrmGyariszamKi::TfrmGyariszamKi(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmGyariszamKi"));
    setWindowTitle(QStringLiteral("Gyáriszámos kiadás"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* functions = bar->addMenu(QStringLiteral("&Funkciók"));
    acRendben = functions->addAction(QStringLiteral("&Rendben"), QKeySequence(Qt::Key_F10));
    acPardon = functions->addAction(QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape));
    addAction(acRendben);
    addAction(acPardon);
    connect(acRendben, &QAction::triggered, this, [this] { acRendbenExecute(); });
    connect(acPardon, &QAction::triggered, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    ioRaktar = new QLineEdit(this);
    raktarNev = new QLabel(this);
    auto* warehouse = new QHBoxLayout;
    warehouse->addWidget(ioRaktar);
    warehouse->addWidget(raktarNev, 1);
    fields->addRow(QStringLiteral("Raktár:"), warehouse);
    ioCikk = new QLineEdit(this);
    cikkNev = new QLabel(this);
    auto* article = new QHBoxLayout;
    article->addWidget(ioCikk);
    article->addWidget(cikkNev, 1);
    fields->addRow(QStringLiteral("Cikk:"), article);
    ioMennyiseg = new QLineEdit(this);
    fields->addRow(QStringLiteral("Mennyiség:"), ioMennyiseg);
    for (QLineEdit* field : {ioRaktar, ioCikk, ioMennyiseg})
        field->setReadOnly(true);
    layout->addLayout(fields);

    auto* lists = new QHBoxLayout;
    auto* chosen = new QGroupBox(QStringLiteral(" Gyáriszám(ok): "), this);
    auto* chosenLayout = new QVBoxLayout(chosen);
    sgGyariszamok = new QTableWidget(0, 1, chosen);
    sgGyariszamok->horizontalHeader()->hide();
    sgGyariszamok->horizontalHeader()->setStretchLastSection(true);
    sgGyariszamok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chosenLayout->addWidget(sgGyariszamok);
    lists->addWidget(chosen);
    auto* buttons = new QVBoxLayout;
    btn1 = new QPushButton(QStringLiteral("&<"), this);
    btn2 = new QPushButton(QStringLiteral("&>"), this);
    buttons->addStretch();
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);
    buttons->addStretch();
    lists->addLayout(buttons);
    auto* stock = new QGroupBox(QStringLiteral(" Raktáron lévő gyáriszámok: "), this);
    auto* stockLayout = new QVBoxLayout(stock);
    vtGyariszamok = new QTreeWidget(stock);
    vtGyariszamok->setHeaderLabels({QStringLiteral("Gyáriszám / Hely"), QStringLiteral("Mennyiség"), QStringLiteral("Szabad")});
    vtGyariszamok->setItemsExpandable(false);
    vtGyariszamok->setRootIsDecorated(false);
    stockLayout->addWidget(vtGyariszamok);
    lists->addWidget(stock, 1);
    layout->addLayout(lists);

    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
    connect(btn2, &QPushButton::clicked, this, [this] { btn2Click(); });
    connect(vtGyariszamok, &QTreeWidget::itemDoubleClicked, this, [this] { btn1Click(); });
    connect(sgGyariszamok, &QTableWidget::cellDoubleClicked, this, [this] { btn2Click(); });
    // The row is -1 when the grid has no current cell, and RefreshGrid changes the row count
    // before it resizes taken_, so both bounds are checked before the box name is shown as
    // tooltip.
    connect(sgGyariszamok, &QTableWidget::currentCellChanged, this, [this](int row) {
        sgGyariszamok->setToolTip(row >= 0 && row < int(taken_.size()) && taken_[size_t(row)]
                                      ? taken_[size_t(row)]->boxName
                                      : QString());
    });
    resize(640, 420);
    LoadFormPlacement(this);
    RefreshGrid();
}

TfrmGyariszamKi::~TfrmGyariszamKi() { SaveFormPlacement(this); }

TTopMan& TfrmGyariszamKi::OwnMan()
{
    if (!ownMan_)
        ownMan_ = std::make_unique<TTopMan>();
    return *ownMan_;
}

// The grid is emptied before the stock is loaded, because LoadStock leaves out serials found in
// the grid while a box filter is on.
void TfrmGyariszamKi::SetWarehouse(const QByteArray& code)
{
    warehouse_ = serials::ShowWarehouse(OwnMan(), code, ioCikk, ioRaktar, raktarNev);
    RefreshGrid();
    LoadStock();
}

void TfrmGyariszamKi::SetArticle(const QByteArray& code)
{
    schema::CTORZS_Record article{};
    TTopFile* ctorzs = OwnMan().Ctorzs();
    // An unknown code empties article_, so that later loads read no movements, and then throws
    // with the file's status text.
    if (!ops::ReadEqual(ctorzs, 0, ops::FixedCode(code, 8).constData(), 8, article)) {
        ioCikk->clear();
        cikkNev->clear();
        article_.clear();
        serialMode_ = 0;
        throw EBorvikaException(ctorzs->StatusText());
    }
    article_ = QByteArray(article.ckod, 8);
    ioCikk->setText(FromCp1250(article_).trimmed());
    cikkNev->setText(FromCp1250(QByteArrayView(article.cnev, 40)).trimmed());
    serialMode_ = article.charge;
    bool boxes = false;
    try {
        // Boxes count only when both the article and the warehouse set so far use them; otherwise
        // LoadStock folds the box numbers of the movements to 0, giving one entry per serial.
        boxes = article.lokacio == 1
                && stock::IsLocationWarehouse(OwnMan().Ugyfel(), OwnMan().Lokbox(), warehouse_);
    } catch (const EBorvikaException&) {
        boxes = false;  // no box file: no box-managed warehouse
    }
    locationMode_ = boxes;
    RefreshGrid();
    LoadStock();
}

void TfrmGyariszamKi::SetQuantity(double value)
{
    // A negative value is taken as 0 and everything redrawn before the throw, so a caller that
    // catches it finds field, grid and list in agreement: -2 leaves quantity_ at 0.
    const bool negative = value < 0;
    quantity_ = negative ? 0 : value;
    ioMennyiseg->setText(TPrfStdNumbers::FloatToNumStr(quantity_, Sysr().kpmenytiz));
    RefreshGrid();
    LoadStock();
    if (negative)
        throw EBorvikaException(
            Tr(QStringLiteral("rsGYSZHibasMennyiseg=A mennyiség nullától nagyobb érték kell, hogy legyen!")));
}

// Null selects the dialog's own list. Serials already in the table are taken again one after
// another, each into the next grid row; those the stock list does not offer are left out. The
// table itself stays unchanged until acRendbenExecute.
void TfrmGyariszamKi::SetSerialTable(std::vector<TSerial>* list)
{
    serialTable_ = list ? list : &ownList_;
    RefreshGrid();
    LoadStock();
    const std::vector<TSerial> kept = *serialTable_;
    for (const TSerial& serial : kept) {
        // Looked up anew for each serial, since Take may reload the tree and destroy earlier
        // nodes. Without boxes the stored box is ignored.
        QTreeWidgetItem* node = NodeOf(serial.serial, locationMode_ ? serial.box : -1);
        if (node) {
            vtGyariszamok->setCurrentItem(node);
            Take(node);
        }
    }
}

// These read the table, not the grid: serials being picked show up only after acRendbenExecute.
// The index is not checked and must lie between 0 and SerialCount() - 1.
int TfrmGyariszamKi::SerialCount() const { return int(serialTable_->size()); }
QString TfrmGyariszamKi::SerialText(int index) const { return SerialShown((*serialTable_)[size_t(index)].serial); }
float TfrmGyariszamKi::SerialQuantity(int index) const { return (*serialTable_)[size_t(index)].quantity; }
int32_t TfrmGyariszamKi::SerialBox(int index) const { return (*serialTable_)[size_t(index)].box; }

// An issue on a live row of the same voucher that is a reservation only
// reserves the serial.
bool TfrmGyariszamKi::IsReservationRow(const uint8_t (&key)[kRowKeyLength])
{
    // A row that is gone or has stat 0 counts as no reservation, so LoadStock takes its issue off
    // the stock.
    schema::BIZTET_Record row{};
    return ops::ReadEqual(OwnMan().Biztet(), 0, key, kRowKeyLength, row) && row.stat != 0
           && row.etip == kTfrmGyariszamKiReservation;
}

QString TfrmGyariszamKi::BoxName(int32_t box)
{
    schema::LOKBOX_Record record{};
    TTopFile* boxes = OwnMan().Lokbox();
    if (!ops::ReadEqual(boxes, 0, &box, 4, record))
        throw EBorvikaException(boxes->StatusText());
    return FromCp1250(QByteArrayView(record.nev, 40)).trimmed();
}

double TfrmGyariszamKi::BoxQuantity(int32_t box)
{
    // The key is the box number in 4 bytes, then the article code in 8, so article_ must be
    // filled; a missing record means the box holds none.
    uint8_t key[12];
    std::memcpy(key, &box, 4);
    std::memcpy(key + 4, article_.constData(), 8);
    schema::LOKCIK_Record record{};
    return ops::ReadEqual(OwnMan().Lokcik(), 0, key, 12, record) ? record.menny : 0;
}

void TfrmGyariszamKi::LoadStock()
{
    TWaitCursor wait;
    // The work table: one entry per serial number and box. Key 5 ends in
    // the serial number, so the entries of one serial are made one after
    // the other and a row's entry is looked for among its serial's only.
    std::vector<TStockEntry> entries;
    // Index of the first entry of the serial being read. After serial A in boxes 1 and 2 it is
    // still 0; the first movement of B sets it to 2, so A's entries are not searched again.
    size_t serialStart = 0;
    // With a serial per piece every quantity is 1, so the free quantity is a
    // whole number whether an issue reserves or not: the item row of an issue
    // is read only for an entry that may be listed, not for every serial sold.
    struct TPendingIssue {
        size_t entry;
        uint8_t row[kRowKeyLength];
    };
    std::vector<TPendingIssue> pending;
    if (article_.size() == 8 && warehouse_.size() == 6) {
        TTopFile* bizmin = OwnMan().Bizmin();
        uint8_t key[255] = {};
        std::memcpy(key, article_.constData(), 8);
        std::memcpy(key + 8, warehouse_.constData(), 6);
        schema::BIZMIN_Record movement{};
        // The first 14 key bytes, 8 of article and 6 of warehouse, bound the walk. Nothing in the
        // loop may read Bizmin in another way, or kGetNext would lose its place; IsReservationRow
        // reads Biztet.
        for (bool more = bizmin->btrv(engine::op::kGetGreaterOrEqual, &movement, 5, key);
             more && std::memcmp(movement.ckod, article_.constData(), 8) == 0
             && std::memcmp(movement.raktar, warehouse_.constData(), 6) == 0;
             more = bizmin->btrv(engine::op::kGetNext, &movement, 5, key)) {
            if (movement.sarzstip != serialMode_ || (boxFilter_ != 0 && movement.lokazon != boxFilter_))
                continue;
            const bool unique = movement.sarzstip == kUniqueSerial;
            const double quantity = unique ? 1 : double(movement.menny);
            if (serialStart == entries.size()
                || std::memcmp(entries[serialStart].serial.constData(), movement.charge, 15) != 0)
                serialStart = entries.size();
            const int32_t box = locationMode_ ? int32_t(movement.lokazon) : 0;
            auto place = std::find_if(entries.begin() + ptrdiff_t(serialStart), entries.end(),
                                      [box](const TStockEntry& e) { return e.box == box; });
            if (place == entries.end()) {
                entries.push_back(TStockEntry{QByteArray(movement.charge, 15), box, 0, QString(), 0});
                place = entries.end() - 1;
            }
            TStockEntry& entry = *place;
            TPendingIssue issue{size_t(place - entries.begin()), {}};
            // Rebuilds the key of the voucher row: the movement begins with the voucher key, and
            // sor adds the line number.
            std::memcpy(issue.row, &movement, kVoucherKeyLength);
            issue.row[kVoucherKeyLength] = movement.sor;
            if (movement.irany == kReceipt) {
                entry.stock += quantity;
            } else if (movement.irany == kIssue && unique) {
                entry.stock -= quantity;
                pending.push_back(issue);
            } else if (movement.irany == kIssue && IsReservationRow(issue.row)) {
                // A reservation leaves the goods in stock: with 10 received, 3 reserved and 2
                // issued, stock is 8 and reserved 3.
                entry.reserved += quantity;
            } else if (movement.irany == kIssue) {
                entry.stock -= quantity;
            }
        }
    }
    for (const TPendingIssue& issue : pending) {
        TStockEntry& entry = entries[issue.entry];
        // Turns an issue already taken off the stock back into a reservation. Two receipts and one
        // issue gave stock 1; if that issue only reserves, stock becomes 2 and reserved 1.
        if ((entry.Free() > 0 || quantity_ <= entry.Free()) && IsReservationRow(issue.row)) {
            entry.stock += 1;
            entry.reserved += 1;
        }
    }
    listed_.clear();
    for (TStockEntry& entry : entries) {
        // For a quantity of 3, a serial with 1 piece free fails the first test. It is still listed
        // when it has no box, or when its box holds at least 3 of the article, since three such
        // serials make up the quantity together.
        const bool listed = quantity_ <= entry.Free()
                            || (serialMode_ == kUniqueSerial && entry.Free() > 0
                                && (entry.box == 0 || BoxQuantity(entry.box) >= quantity_));
        if (!listed || (boxFilter_ != 0 && IsInGrid(entry.serial)))
            continue;
        if (locationMode_ && entry.box != 0)
            entry.boxName = BoxName(entry.box);
        listed_.push_back(std::move(entry));
    }
    // Serial number in the locale's order, then box; each text made once.
    std::vector<std::pair<QString, size_t>> order;
    order.reserve(listed_.size());
    for (size_t i = 0; i < listed_.size(); ++i)
        order.emplace_back(SerialShown(listed_[i].serial), i);
    std::sort(order.begin(), order.end(), [this](const auto& a, const auto& b) {
        const int compared = QString::localeAwareCompare(a.first, b.first);
        return compared != 0 ? compared < 0 : listed_[a.second].box < listed_[b.second].box;
    });
    std::vector<TStockEntry> sorted;
    sorted.reserve(order.size());
    for (const auto& [shown, index] : order)
        sorted.push_back(std::move(listed_[index]));
    listed_ = std::move(sorted);
    BuildTree();
}

bool TfrmGyariszamKi::IsInGrid(const QByteArray& serial) const
{
    return std::any_of(taken_.begin(), taken_.end(),
                       [&](const std::optional<TStockEntry>& row) { return row && row->serial == serial; });
}

void TfrmGyariszamKi::BuildTree()
{
    vtGyariszamok->clear();
    const int decimals = Sysr().kpmenytiz;
    // Most nodes show the same few figures: each is formatted once.
    std::map<double, QString> figures;
    const auto number = [decimals, &figures](double value) {
        auto [figure, added] = figures.try_emplace(value);
        if (added)
            figure->second = TPrfStdNumbers::FloatToNumStr(value, decimals);
        return figure->second;
    };
    // The nodes are made apart from the tree and handed over at once: a node
    // changed inside the tree tells its view at every field.
    QList<QTreeWidgetItem*> topLevel;
    topLevel.reserve(qsizetype(listed_.size()));
    QTreeWidgetItem* serialNode = nullptr;
    for (size_t i = 0; i < listed_.size(); ++i) {
        const TStockEntry& entry = listed_[i];
        QTreeWidgetItem* node = nullptr;
        if (locationMode_) {
            // A group starts whenever the serial text differs from the previous entry's, so the
            // boxes of a serial share a node only when adjacent in listed_, which the sort in
            // LoadStock provides.
            if (!serialNode || serialNode->text(0) != SerialShown(entry.serial)) {
                serialNode = new QTreeWidgetItem(QStringList{SerialShown(entry.serial)});
                serialNode->setData(0, kEntryRole, -1);
                topLevel.append(serialNode);
            }
            node = new QTreeWidgetItem(serialNode, {entry.boxName});
            node->setText(1, number(serialMode_ == kUniqueSerial ? 1 : entry.stock));
        } else {
            node = new QTreeWidgetItem(QStringList{SerialShown(entry.serial)});
            node->setText(1, number(entry.stock));
            topLevel.append(node);
        }
        node->setText(2, number(entry.Free()));
        node->setData(0, kEntryRole, int(i));
        node->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        node->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        if (entry.reserved > 0)
            node->setIcon(0, style()->standardIcon(QStyle::SP_BrowserStop));
    }
    vtGyariszamok->addTopLevelItems(topLevel);
    if (locationMode_)
        vtGyariszamok->expandAll();
    if (QTreeWidgetItem* first = vtGyariszamok->topLevelItem(0))
        vtGyariszamok->setCurrentItem(first);
    if (isVisible())
        vtGyariszamok->setFocus();
}

// Returns a copy, so the result outlives the node and a reload of listed_; Take depends on this.
// No node, or one that only groups boxes, gives nothing.
std::optional<TfrmGyariszamKi::TStockEntry> TfrmGyariszamKi::EntryOf(QTreeWidgetItem* node) const
{
    if (!node)
        return std::nullopt;
    const int index = node->data(0, kEntryRole).toInt();
    if (index < 0 || index >= int(listed_.size()))
        return std::nullopt;
    return listed_[size_t(index)];
}

// The entry node of the serial (in the box, unless box is -1).
QTreeWidgetItem* TfrmGyariszamKi::NodeOf(const QByteArray& serial, int32_t box) const
{
    // Searches only what the tree shows now; with box -1 the first match in display order wins.
    for (QTreeWidgetItemIterator it(vtGyariszamok); *it; ++it) {
        const std::optional<TStockEntry> entry = EntryOf(*it);
        if (entry && entry->serial == serial && (box < 0 || entry->box == box))
            return *it;
    }
    return nullptr;
}

void TfrmGyariszamKi::RefreshGrid()
{
    // A quantity of 3 gives three rows for single-piece serials and one row otherwise, where one
    // entry must cover the whole quantity.
    const int rows = serialMode_ == kUniqueSerial ? int(std::lround(quantity_)) : 1;
    sgGyariszamok->clearContents();
    sgGyariszamok->setRowCount(std::max(rows, 0));
    // taken_ must keep the grid's row count, since both are indexed by the same row; every earlier
    // pick is dropped here.
    taken_.assign(size_t(sgGyariszamok->rowCount()), std::nullopt);
    sgGyariszamok->setEnabled(!article_.isEmpty());
    // Take and GiveBack write through item(row, 0), so each row needs an item from the start.
    for (int row = 0; row < sgGyariszamok->rowCount(); ++row)
        sgGyariszamok->setItem(row, 0, new QTableWidgetItem);
    if (sgGyariszamok->rowCount() > 0)
        sgGyariszamok->setCurrentCell(0, 0);
}

void TfrmGyariszamKi::NextRow()
{
    const int row = sgGyariszamok->currentRow();
    if (row + 1 < sgGyariszamok->rowCount())
        sgGyariszamok->setCurrentCell(row + 1, 0);
}

void TfrmGyariszamKi::Take(QTreeWidgetItem* node)
{
    const std::optional<TStockEntry> entry = EntryOf(node);
    const int row = sgGyariszamok->currentRow();
    if (!entry || row < 0 || row >= int(taken_.size()))
        return;
    if (taken_[size_t(row)]) {
        // The tree is rebuilt by the give back: the node is found again.
        GiveBack(row);
        node = NodeOf(entry->serial, entry->box);
        if (!node)
            return;
    }
    taken_[size_t(row)] = entry;
    sgGyariszamok->item(row, 0)->setText(SerialShown(entry->serial));
    if (serialMode_ == kUniqueSerial && locationMode_ && boxFilter_ == 0) {
        // Further serials must come from the same box.
        boxFilter_ = entry->box;
        // The reload rebuilds the tree without the serial just taken, so nothing is deleted by
        // hand here, and node must not be used afterwards.
        LoadStock();
    } else {
        // The node below is found before the deletion, while node is still in the tree. listed_
        // keeps the entry, so the indices in the other nodes stay valid.
        QTreeWidgetItem* next = vtGyariszamok->itemBelow(node);
        delete node;
        if (next)
            vtGyariszamok->setCurrentItem(next);
    }
    NextRow();
}

void TfrmGyariszamKi::GiveBack(int row)
{
    if (row < 0 || row >= int(taken_.size()) || !taken_[size_t(row)])
        return;
    const TStockEntry entry = *taken_[size_t(row)];
    taken_[size_t(row)].reset();
    sgGyariszamok->item(row, 0)->setText(QString());
    const bool empty = std::none_of(taken_.begin(), taken_.end(), [](const auto& taken) { return bool(taken); });
    // Giving back the last piece lifts the box filter, so serials of all boxes are listed again;
    // the reload also brings back the returned one.
    if (serialMode_ == kUniqueSerial && boxFilter_ != 0 && empty) {
        boxFilter_ = 0;
        LoadStock();
        return;
    }
    // The entry joins the listed ones again, in its place of the order.
    auto place = std::find_if(listed_.begin(), listed_.end(), [&](const TStockEntry& e) {
        return e.serial == entry.serial && e.box == entry.box;
    });
    // Usually the entry is found, because Take deletes only the node; it is missing when a load
    // with the box filter on left out the taken serials.
    if (place == listed_.end())
        listed_.push_back(entry);
    // BuildTree draws the whole of listed_, so entries held in other grid rows need their nodes
    // removed again; serial plus box identifies them.
    std::vector<QByteArray> takenKeys;
    for (const auto& taken : taken_)
        if (taken)
            takenKeys.push_back(taken->serial + QByteArray::number(taken->box));
    BuildTree();
    // The tree shows what is not in the grid.
    for (QTreeWidgetItemIterator it(vtGyariszamok); *it;) {
        const std::optional<TStockEntry> listed = EntryOf(*it);
        QTreeWidgetItem* node = *it;
        ++it;
        if (listed && std::find(takenKeys.begin(), takenKeys.end(), listed->serial + QByteArray::number(listed->box))
                          != takenKeys.end())
            delete node;
    }
    if (QTreeWidgetItem* node = NodeOf(entry.serial, entry.box))
        vtGyariszamok->setCurrentItem(node);
}

void TfrmGyariszamKi::btn1Click() { Take(vtGyariszamok->currentItem()); }

void TfrmGyariszamKi::btn2Click() { GiveBack(sgGyariszamok->currentRow()); }

void TfrmGyariszamKi::ScanSerial(const QString& text)
{
    QString serial = KorventaConverted("GyszamFromKorventa", text);
    serial = serial.trimmed();
    QTreeWidgetItem* node = NodeOf(Serial(serial), -1);
    // Only listed serials can be found, so one with too little free quantity gets the same alert
    // as an unknown one.
    if (!node) {
        PrfStd().Alert(Tr(QStringLiteral("rsGYSZHibasGyariszam=A(z) \"%s\" gyáriszámmal nincs készleten cikk!"))
                           .replace(QStringLiteral("%s"), serial));
        return;
    }
    vtGyariszamok->setCurrentItem(node);
    Take(node);
}

void TfrmGyariszamKi::acRendbenExecute()
{
    // Every grid row must be filled; the first empty one gets the cursor and nothing is stored.
    // The loop below can therefore use each entry without a test.
    for (int row = 0; row < int(taken_.size()); ++row)
        if (!taken_[size_t(row)]) {
            sgGyariszamok->setCurrentCell(row, 0);
            sgGyariszamok->setFocus();
            return;
        }
    const bool wasEmpty = serialTable_->empty();
    std::vector<TSerial> chosen;
    for (const std::optional<TStockEntry>& entry : taken_) {
        // Apart from single-piece serials, the quantity asked for is stored, except that
        // fullcharge with an empty table takes the entry's whole stock: asked for 5 from a stock
        // of 12, it stores 12, but 5 when the table already held serials.
        float quantity = float(quantity_);
        if (serialMode_ == kUniqueSerial)
            quantity = 1;
        else if (Ert().fullcharge && wasEmpty)
            quantity = float(entry->stock);
        chosen.push_back(TSerial{entry->serial, quantity, entry->box});
    }
    *serialTable_ = std::move(chosen);
    accept();
}
