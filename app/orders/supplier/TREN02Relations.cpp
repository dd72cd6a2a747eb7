/*
 * Fills four tabs that cross-reference supplier orders with customer orders, articles and
 * suppliers. On the first two tabs a button starts a walk on its own thread, whose batches come
 * back to the window thread and build the left list. On the other two the supplier lists are read
 * directly through the window's record manager. From there a selection drives the rest: making a
 * row current clears the dependent lists, reads their rows and often selects the first one, which
 * sets off the next step. Closing the window or destroying the page stops both walks for good.
 */
#include "app/orders/supplier/TREN02Relations.h"

#include "app/orders/supplier/TREN02.h"
#include "app/orders/supplier/TRelationThreads.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/lists/TBlstd.h"
#include "schema/records/RENFUJ.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QProgressBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace supplierorders {

namespace {

namespace ops = vouchers::ops;

// Holds the record key as raw bytes on rows built by a walk. The caption is decoded and trimmed,
// so it can't serve to look the entry up again.
constexpr int kKeyRole = Qt::UserRole;

QTreeWidget* REN02RelationsMakeList(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    return list;
}

// The number of decimals comes from the system settings: with kpmenytiz at 2, 3.5 is shown as
// "3.50".
QString Quantity(double value) { return QString::number(value, 'f', Sysr().kpmenytiz); }

// A resource that adds no icon gives a null QIcon, so the rows then simply show none.
QIcon Icon(const char* name)
{
    QList<QIcon> icons;
    AddResourceIcon(icons, QLatin1String(name));
    return icons.isEmpty() ? QIcon() : icons.first();
}

// The header animation of a walked list: a bar that only moves.
QProgressBar* MakeBusyBar(QWidget* parent, const char* name)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    // Equal minimum and maximum put Qt's bar in its busy state, as the length of a walk isn't
    // known beforehand.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumHeight(8);
    bar->hide();
    return bar;
}

// Making a row current emits currentItemChanged, so this is also what fills the dependent lists.
// On an empty list nothing is emitted, which is why the Show methods clear their dependents
// themselves.
void SelectFirst(QTreeWidget* list)
{
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

} // namespace

// The four pages must be built before the walked lists are set up, because those copy the widget
// pointers that the Build methods assign.
TREN02Relations::TREN02Relations(TREN02* window)
    : QWidget(window), window_(window), openIcon_(Icon("SPAPIR16.svg")), completedIcon_(Icon("SRENDBEN16.svg"))
{
    setObjectName(QStringLiteral("Kapcsolatok"));
    auto* layout = new QVBoxLayout(this);
    KapcsolatLapok = new QTabWidget(this);
    KapcsolatLapok->setObjectName(QStringLiteral("KapcsolatLapok"));
    KapcsolatLapok->addTab(BuildCustomerOrderPage(), QStringLiteral("&Bizonylat alapján"));
    KapcsolatLapok->addTab(BuildArticlePage(), QStringLiteral("&Cikkszám alapján"));
    KapcsolatLapok->addTab(BuildSupplierPage(), QStringLiteral("Partner szerint"));
    KapcsolatLapok->addTab(BuildLivePage(), QStringLiteral("Élő rendelések"));
    layout->addWidget(KapcsolatLapok);
    // The supplier list of the live page is read on the first visit, not at construction. Later
    // visits keep it as long as a row is current; if no supplier was found, each visit reads
    // again. The page is recognised by the list it contains, so the order of the tabs can change.
    connect(KapcsolatLapok, &QTabWidget::currentChanged, this, [this](int page) {
        if (KapcsolatLapok->widget(page)->isAncestorOf(erPartnerek) && !erPartnerek->currentItem()) {
            ListSuppliers(erPartnerek);
            SelectFirst(erPartnerek);
        }
    });
    // The three empty braces stand for the entries, the row index and the thread, in the order of
    // the struct's fields.
    customerOrders_ = {VevoBizList, BtnVevoFrissit, VevoAnimacio, TRelationKind::CustomerOrder, {}, {}, {}};
    articles_ = {CikkLis, BtnCikkFrissit, CikkAnimacio, TRelationKind::Article, {}, {}, {}};
    connect(BtnVevoFrissit, &QPushButton::clicked, this, [this] { StartWalk(customerOrders_); });
    connect(BtnCikkFrissit, &QPushButton::clicked, this, [this] { StartWalk(articles_); });
    // The walks stop with the window, before any of its lists goes.
    window_->installEventFilter(this);
}

// Needed when the page goes without a close event. After an earlier stop both thread pointers are
// null and the call finds nothing to wait for.
TREN02Relations::~TREN02Relations() { StopWalks(); }

// The filter sees the close event before the window handles it, so the walks have ended by the
// time the window reacts. The event is passed on, not consumed.
bool TREN02Relations::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close)
        StopWalks();
    return QWidget::eventFilter(watched, event);
}

QWidget* TREN02Relations::BuildCustomerOrderPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    VevoAnimacio = MakeBusyBar(page, "VevoAnimacio");
    layout->addWidget(VevoAnimacio);
    auto* splitter = new QSplitter(page);
    VevoBizList = REN02RelationsMakeList(splitter, "VevoBizList", {QStringLiteral("Bizonylat"), QStringLiteral("Teljesítés")});
    VevoRendLis = REN02RelationsMakeList(splitter, "VevoRendLis", {QStringLiteral("Rendelés"), QStringLiteral("Dátum")});
    VevoCikkLis = REN02RelationsMakeList(splitter, "VevoCikkLis", {QStringLiteral("Cikk"), QStringLiteral("Megnevezés")});
    layout->addWidget(splitter, 1);
    BtnVevoFrissit = MakeButton(page, "BtnVevoFrissit", QStringLiteral("F&rissít"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnVevoFrissit);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Changed stands in front of the reading, so a signal for a row with the caption already shown
    // doesn't read the orders again.
    connect(VevoBizList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (Changed(lastEntry_, item))
            ShowEntryOrders(item);
    });
    connect(VevoRendLis, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (Changed(lastEntryOrder_, item))
            ShowOrderArticles(item);
    });
    return page;
}

QWidget* TREN02Relations::BuildArticlePage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    CikkAnimacio = MakeBusyBar(page, "CikkAnimacio");
    layout->addWidget(CikkAnimacio);
    auto* splitter = new QSplitter(page);
    CikkLis = REN02RelationsMakeList(splitter, "CikkLis", {QStringLiteral("Cikk"), QStringLiteral("Megnevezés")});
    CikkRendLis = REN02RelationsMakeList(splitter, "CikkRendLis",
                           {QStringLiteral("Rendelés"), QStringLiteral("Dátum"), QStringLiteral("Mennyiség")});
    CikkBizLis = REN02RelationsMakeList(splitter, "CikkBizLis",
                          {QStringLiteral("Bizonylat"), QStringLiteral("Teljesítés"), QStringLiteral("Mennyiség")});
    layout->addWidget(splitter, 1);
    BtnCikkFrissit = MakeButton(page, "BtnCikkFrissit", QStringLiteral("F&rissít"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnCikkFrissit);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Same chain as on the customer order page: article, then its supplier orders, then the
    // customer orders these serve, with a remembered caption at each of the two steps.
    connect(CikkLis, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (Changed(lastArticle_, item))
            ShowArticleOrders(item);
    });
    connect(CikkRendLis, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (Changed(lastArticleOrder_, item))
            ShowServedCustomerOrders(item);
    });
    return page;
}

QWidget* TREN02Relations::BuildSupplierPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* splitter = new QSplitter(page);
    XLVPartner = REN02RelationsMakeList(splitter, "XLVPartner", {QStringLiteral("Kód"), QStringLiteral("Neve")});
    auto* right = new QSplitter(Qt::Vertical, splitter);
    XLVCikk = REN02RelationsMakeList(right, "XLVCikk", {QStringLiteral("Cikk"), QStringLiteral("Megnevezés"), QStringLiteral("Bizonylat"),
                                          QStringLiteral("Rendelt"), QStringLiteral("Dátum")});
    XLVTeljesit = REN02RelationsMakeList(right, "XLVTeljesit",
                           {QStringLiteral("Bizonylat"), QStringLiteral("Dátum"), QStringLiteral("Mennyiség")});
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);
    BtnKeres = MakeButton(page, "BtnKeres", QStringLiteral("K&eres"));  // "Rendelés &készítés" takes K
    BtnPartnerFrissit = MakeButton(page, "BtnPartnerFrissit", QStringLiteral("F&rissít"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnKeres);
    buttons->addWidget(BtnPartnerFrissit);
    buttons->addStretch();
    layout->addLayout(buttons);
    // This list starts empty and is read only on request, unlike the one on the live page, and no
    // row is selected for the user.
    connect(BtnPartnerFrissit, &QPushButton::clicked, this, [this] { ListSuppliers(XLVPartner); });
    connect(XLVPartner, &QTreeWidget::currentItemChanged, this, &TREN02Relations::ShowSupplierLines);
    connect(XLVCikk, &QTreeWidget::currentItemChanged, this, &TREN02Relations::ShowReceipts);
    // A double click, or Return on the row.
    connect(XLVCikk, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { JumpToLine(item->text(2)); });
    // Only an accepted dialog starts the search; cancelling leaves the current row as it was.
    connect(BtnKeres, &QPushButton::clicked, this, [this] {
        QInputDialog ask(this);
        ask.setObjectName(QStringLiteral("KeresCikk"));
        ask.setWindowTitle(window_->windowTitle());
        ask.setLabelText(QStringLiteral("A cikk neve:"));
        if (ShowModalScripted(&ask) == QDialog::Accepted)
            FindArticle(ask.textValue());
    });
    return page;
}

QWidget* TREN02Relations::BuildLivePage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* splitter = new QSplitter(page);
    erPartnerek = REN02RelationsMakeList(splitter, "erPartnerek", {QStringLiteral("Kód"), QStringLiteral("Név")});
    erCikkek = REN02RelationsMakeList(splitter, "erCikkek",
                        {QStringLiteral("Cikk-kód"), QStringLiteral("Cikk"), QStringLiteral("Rendelt"),
                         QStringLiteral("Diszponált"), QStringLiteral("Teljesített"), QStringLiteral("Nem teljesített"),
                         QStringLiteral("Rendelés")});
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);
    BtnEloFrissit = MakeButton(page, "BtnEloFrissit", QStringLiteral("F&rissít"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnEloFrissit);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Selecting the first supplier after the reading is what brings its lines into erCikkek.
    connect(BtnEloFrissit, &QPushButton::clicked, this, [this] {
        ListSuppliers(erPartnerek);
        SelectFirst(erPartnerek);
    });
    connect(erPartnerek, &QTreeWidget::currentItemChanged, this, &TREN02Relations::ShowLiveLines);
    // Column 6 carries the line reference here, as column 2 does in XLVCikk. Both indexes must
    // follow if columns are added or moved.
    connect(erCikkek, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { JumpToLine(item->text(6)); });
    return page;
}

// The thread pointer doubles as the running flag, so a second start during a walk does nothing.
// The two lists have separate state and can be walked at the same time.
void TREN02Relations::StartWalk(TWalkedList& walked)
{
    if (walked.thread || closing_)
        return;
    walked.button->setEnabled(false);
    walked.busy->show();
    walked.list->clear();
    // The index holds pointers to rows that the clear above has just deleted, so list, index and
    // entries have to be emptied together.
    walked.items.clear();
    walked.entries.Clear();
    (walked.list == CikkLis ? lastArticle_ : lastEntry_).reset();
    // Capturing the walked list by reference is sound because it is a member of this page, and
    // StopWalks ends the thread before the members go. The callback runs on the window thread, so
    // it may touch widgets.
    const auto take = [this, &walked](const QList<TRelationChange>& changes) { TakeChanges(walked, changes); };
    if (walked.kind == TRelationKind::CustomerOrder)
        walked.thread = new TVevoBizThread(this, take);
    else
        walked.thread = new TCikkThread(this, take);
    // Queued behind the thread's last batch, so the list is whole when it runs.
    connect(walked.thread, &QThread::finished, this, [this, &walked] { WalkEnded(walked); });
    // Started only after the finished signal is connected; a very short walk could otherwise end
    // unnoticed and leave the button disabled.
    walked.thread->start();
}

// Adds one batch to the list. Batches still queued when the page is closing are dropped.
// Repainting is held back until the whole batch is in, so a large one costs a single update.
void TREN02Relations::TakeChanges(TWalkedList& walked, const QList<TRelationChange>& changes)
{
    if (closing_)
        return;
    walked.list->setUpdatesEnabled(false);
    for (const TRelationChange& change : changes) {
        // Every change goes through the entries, but only one for which Apply returns true gets a
        // new row. The rest create nothing in the list.
        if (!walked.entries.Apply(change))
            continue;
        // A key of "AB12" followed by four blanks is shown as "AB12", while the role keeps all
        // eight bytes.
        auto* item = new QTreeWidgetItem(walked.list, {FromCp1250(change.key).trimmed(), change.subItem});
        item->setData(0, kKeyRole, change.key);
        walked.items.insert(change.key, item);
    }
    walked.list->setUpdatesEnabled(true);
}

// Runs on the window thread once a walk has finished, whether it got to the end or failed. A call
// that was still queued when StopWalks deleted the thread finds a null pointer and returns.
void TREN02Relations::WalkEnded(TWalkedList& walked)
{
    if (!walked.thread)
        return;
    // The finished signal is sent while the thread is still winding down. Waiting makes sure it
    // has really ended before its failure text is read and the object is given up for deletion.
    walked.thread->wait();
    const QString failure = walked.thread->Failure();
    walked.thread->deleteLater();
    // Cleared by hand, because deleteLater acts only later and StartWalk would refuse a new walk
    // until then.
    walked.thread = nullptr;
    if (closing_)
        return;
    walked.busy->hide();
    // Rows arrive in the order of the walk, so they are sorted once here and not with every batch.
    // The first row is chosen after that, or the selection would land on a row that then moves.
    walked.list->sortItems(0, Qt::AscendingOrder);
    walked.button->setEnabled(true);
    SelectFirst(walked.list);
    walked.list->setFocus();
    // Reported last, with the button usable again and the rows read so far on show. A failed walk
    // keeps its partial list.
    if (!failure.isEmpty())
        PrfStd().Alert(failure);
}

// Blocks the window thread until each walk notices the request and returns. This can't lock up,
// since the walks post their batches as queued calls and don't wait for them to be handled. The
// flag is set first, so batches already posted are ignored and no new walk can start.
void TREN02Relations::StopWalks()
{
    closing_ = true;
    for (TWalkedList* walked : {&customerOrders_, &articles_}) {
        if (!walked->thread)
            continue;
        walked->thread->requestInterruption();
        walked->thread->wait();
        // Deleting the thread also nulls its QPointer, which makes a second call harmless.
        delete walked->thread.data();
    }
}

// Read from the menu at each listing, so switching it shows up only when a list is next filled.
bool TREN02Relations::OnlyActive() const { return window_->MnuCsakAktiv->isChecked(); }

// Compares captions, not row pointers, and remembers the new one. With "A" remembered, another "A"
// gives false. A null row forgets it and gives true, so the caller clears its dependents, and the
// next "A" counts as new.
bool TREN02Relations::Changed(std::optional<QString>& last, QTreeWidgetItem* item)
{
    if (!item) {
        last.reset();
        return true;
    }
    if (last == item->text(0))
        return false;
    last = item->text(0);
    return true;
}

// The order numbers come from the entries gathered by the walk, while date and state are read now
// through the window's manager. They can therefore be newer than the walk.
void TREN02Relations::ShowEntryOrders(QTreeWidgetItem* entry)
{
    VevoRendLis->clear();
    // Forgotten so that the first order of the new list is shown even if it has the same number as
    // the one shown before.
    lastEntryOrder_.reset();
    VevoCikkLis->clear();
    if (!entry)
        return;
    const QList<QByteArray> orders = customerOrders_.entries.Orders(entry->data(0, kKeyRole).toByteArray());
    for (const TRelatedOrder& order : RelatedOrders(window_->DM().Man, orders)) {
        auto* item = new QTreeWidgetItem(VevoRendLis, {QString::fromLatin1(order.number), order.date});
        item->setIcon(0, order.completed ? completedIcon_ : openIcon_);
    }
    SelectFirst(VevoRendLis);
}

// The order number is taken back from the caption. It was put there untrimmed as Latin-1, so the
// conversion returns the same bytes.
void TREN02Relations::ShowOrderArticles(QTreeWidgetItem* order)
{
    VevoCikkLis->clear();
    if (!order)
        return;
    for (const TOrderArticle& article : OrderArticles(window_->DM().Man, order->text(0).toLatin1()))
        new QTreeWidgetItem(VevoCikkLis, {FromCp1250(article.article), article.name});
}

// Works like ShowEntryOrders, but also passes the article code to RelatedOrders and shows the
// quantity of each order.
void TREN02Relations::ShowArticleOrders(QTreeWidgetItem* article)
{
    CikkRendLis->clear();
    lastArticleOrder_.reset();
    CikkBizLis->clear();
    if (!article)
        return;
    const QByteArray code = article->data(0, kKeyRole).toByteArray();
    for (const TRelatedOrder& order : RelatedOrders(window_->DM().Man, articles_.entries.Orders(code), code)) {
        auto* item = new QTreeWidgetItem(CikkRendLis, {QString::fromLatin1(order.number), order.date,
                                                       Quantity(order.quantity)});
        item->setIcon(0, order.completed ? completedIcon_ : openIcon_);
    }
    SelectFirst(CikkRendLis);
}

void TREN02Relations::ShowServedCustomerOrders(QTreeWidgetItem* order)
{
    CikkBizLis->clear();
    if (!order)
        return;
    for (const TServedCustomerOrder& served : ServedCustomerOrders(window_->DM().Man, order->text(0).toLatin1()))
        new QTreeWidgetItem(CikkBizLis, {FromCp1250(served.number).trimmed(), served.date, Quantity(served.quantity)});
}

// Shared by the two supplier lists. The code is shown untrimmed because ShowSupplierLines and
// ShowLiveLines convert the caption back into the key they search with.
void TREN02Relations::ListSuppliers(QTreeWidget* list)
{
    list->clear();
    for (const TOrderSupplier& supplier : SuppliersWithOrders(window_->DM().Man, OnlyActive()))
        new QTreeWidgetItem(list, {FromCp1250(supplier.code), supplier.name});
}

// The receipts belong to a line of the previous supplier, so they are cleared along with the
// lines. No line is selected here; receipts appear when the user picks one.
void TREN02Relations::ShowSupplierLines(QTreeWidgetItem* supplier)
{
    XLVCikk->clear();
    XLVTeljesit->clear();
    if (!supplier)
        return;
    for (const TSupplierOrderLine& line :
         SupplierOrderLines(window_->DM().Man, ToCp1250(supplier->text(0)), OnlyActive()))
        new QTreeWidgetItem(XLVCikk, {FromCp1250(line.article), line.name, line.reference, Quantity(line.disposed),
                                      line.date});
}

// The reference in column 2 is all that identifies the order line, so its text has to stay in the
// form LineReceipts and JumpToLine take.
void TREN02Relations::ShowReceipts(QTreeWidgetItem* row)
{
    XLVTeljesit->clear();
    if (!row)
        return;
    for (const TLineReceipt& receipt : LineReceipts(window_->DM().Man, row->text(2)))
        new QTreeWidgetItem(XLVTeljesit, {receipt.voucher, receipt.date, Quantity(receipt.quantity)});
}

void TREN02Relations::ShowLiveLines(QTreeWidgetItem* supplier)
{
    erCikkek->clear();
    if (!supplier)
        return;
    for (const TLiveOrderLine& line : LiveOrderLines(window_->DM().Man, ToCp1250(supplier->text(0)), OnlyActive()))
        new QTreeWidgetItem(erCikkek, {FromCp1250(line.article), line.name, Quantity(line.ordered),
                                       Quantity(line.disposed), Quantity(line.fulfilled), Quantity(line.outstanding),
                                       line.reference});
}

// Searches only the lines now listed, so only those of the chosen supplier. The match is
// case-sensitive and may be anywhere in the name; an empty text matches the first row. Without a
// match the selection stays.
void TREN02Relations::FindArticle(const QString& text)
{
    for (int row = 0; row < XLVCikk->topLevelItemCount(); ++row)
        if (XLVCikk->topLevelItem(row)->text(1).contains(text)) {
            XLVCikk->setCurrentItem(XLVCikk->topLevelItem(row));
            XLVCikk->scrollToItem(XLVCikk->currentItem());
            XLVCikk->setFocus();  // Return on the found row goes to its order line
            return;
        }
}

// Goes from a reference to the order, then to the list page of its state, then to the item row.
// The reference must parse and the order must be readable before anything in the window moves;
// otherwise the call has no effect.
void TREN02Relations::JumpToLine(const QString& reference)
{
    QByteArray number;
    uint8_t line = 0;
    schema::RENFUJ_Record order{};
    if (!ParseLineReference(reference, number, line)
        || !ops::ReadEqual(window_->DM().Man.Renfuj(), 0, ops::FixedCode(number, 8).constData(), 8, order))
        return;
    // The outer page is found by what it contains, so it doesn't depend on a fixed tab position.
    for (int page = 0; page < window_->PControlRendel->count(); ++page)
        if (window_->PControlRendel->widget(page)->isAncestorOf(window_->RendelPC))
            window_->PControlRendel->setCurrentIndex(page);
    // The order is shown from the list of its state: a completed one is not among the active.
    const int listPage = order.stat == 1 ? 0 : order.stat < vouchers::kFulfilledOrder ? 1 : 2;
    // The number is a fixed field of eight bytes, taken by length because it need not end in a
    // null.
    const QByteArray shown(order.rszam, 8);
    if (listPage == 0) {
        window_->RendelPC->setCurrentIndex(0);
        for (int row = 0; row < window_->UjLis->topLevelItemCount(); ++row)
            if (window_->UjLis->topLevelItem(row)->text(0) == QString::fromLatin1(shown))
                window_->UjLis->setCurrentItem(window_->UjLis->topLevelItem(row));
    } else {
        // These two lists are positioned by key in the file, not searched row by row as UjLis is.
        // That has to happen before the page is switched, since the switch shows the order the
        // list stands on.
        TBlstd* list = listPage == 1 ? window_->AktivLis : window_->TeljesLis;
        list->PositionAt(*window_->DM().Renfej, 0, reinterpret_cast<const uint8_t*>(order.rszam), 8, list->Buffer,
                         sizeof(schema::RENFUJ_Record));
        if (window_->RendelPC->currentIndex() != listPage) {
            window_->RendelPC->setCurrentIndex(listPage);  // the list comes back at the order and shows it
        } else {
            // Setting a tab that is already current emits no signal, so the refresh and the
            // display of the order must be called directly.
            list->RefreshData();
            window_->ShowOrder(shown);
        }
    }
    window_->RendelesLapok->setCurrentIndex(1);
    // Runs last, because the item rows must already be those of the order just shown. Rows are
    // matched by the line number in their user data; if none fits, the selection is left alone.
    for (int row = 0; row < window_->RenTetelView->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = window_->RenTetelView->topLevelItem(row);
        if (item->data(0, Qt::UserRole).toInt() == line) {
            window_->RenTetelView->setCurrentItem(item);
            window_->RenTetelView->scrollToItem(item);
        }
    }
}

} // namespace supplierorders
