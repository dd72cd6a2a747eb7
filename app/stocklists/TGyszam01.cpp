/*
 * Shows serial and batch stock in a chain of panes, each driven by the one before. Highlighting an
 * article in CikkLis calls ShowArticle, which keeps a copy and has RefillCodes rebuild the three
 * code lists; making the first code current then triggers ShowVouchers. The filter switches enter
 * the same chain at RefillCodes. lists_ is the shared state: a row number in XLVGyszam is also an
 * index into lists_.Codes, and PrintCard writes its card from those same codes.
 */
#include "app/stocklists/TGyszam01.h"

#include "app/frames/listings/TListingForm.h"
#include "app/stock/SerialVouchers.h"
#include "base/controls/FormPlacement.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/lists/TBlstd.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace stocklists {
namespace {

constexpr int kGyszam01TextLeft = 6;
constexpr int kNumberRight = 12;

QString Quantity(double value)
{
    return QString::number(value, 'f', Sysr().kpmenytiz);
}

// All three code lists share these columns, so RefillCodes must supply code, warehouse and
// quantity in this order.
QTreeWidget* CodeList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("Azonosítók"), QStringLiteral("Raktár"), QStringLiteral("Mennyiség")});
    return list;
}

// The size is passed in because the record fields are fixed-width bytes; callers give the sizeof
// of the field.
QString ArticleText(const char* bytes, int size)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, size)).trimmed();
}

QIcon StopIcon()
{
    return QApplication::style()->standardIcon(QStyle::SP_BrowserStop);
}

} // namespace

TGyszam01::TGyszam01(QWidget* owner) : QMainWindow(owner), man_(new TTopMan(this))
{
    // The window deletes itself when closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Gyszam01"));
    setWindowTitle(QStringLiteral("Gyáriszám követés"));
    PrfStd().ReadTextLines(QStringLiteral("GYSZ01"), texts_, 19);

    auto* splitter = new QSplitter(this);
    auto* articles = new QWidget(splitter);
    auto* articleLayout = new QVBoxLayout(articles);
    CikkLis = new TBlstd(articles);
    CikkLis->setObjectName(QStringLiteral("CikkLis"));
    CikkLis->RecLeir.Name = QStringLiteral("Gyáriszámos cikklist");
    CikkLis->FileName = QStringLiteral("CTORZS.BDT");
    CikkLis->FilterOptions = TLstd::foFilter | TLstd::foHipos;
    auto* orderLabel = new QLabel(QStringLiteral("Sorrend"), articles);
    Sorrend = new QComboBox(articles);
    Sorrend->setObjectName(QStringLiteral("Sorrend"));
    orderLabel->setBuddy(Sorrend);
    articleLayout->addWidget(CikkLis, 1);
    articleLayout->addWidget(orderLabel);
    articleLayout->addWidget(Sorrend);
    CikkLis->BoxSorrend = Sorrend;
    // The list calls this in more than one phase. In lsData the result decides whether the article
    // is listed, here only if it has serial rows; in lsHipos the record is the highlighted one and
    // refreshes the other panes. Any other phase is simply accepted.
    CikkLis->OnLsFilter = [this](TLstd* sender, uint8_t phase) {
        const auto& article = *static_cast<const schema::CTORZS_Record*>(sender->Buffer);
        if (phase == TLstd::lsData)
            return HasSerialRows(*man_, QByteArray(article.ckod, sizeof article.ckod));
        if (phase == TLstd::lsHipos)
            ShowArticle(article);
        return true;
    };

    auto* codes = new QWidget(splitter);
    auto* codeLayout = new QVBoxLayout(codes);
    XLVGyszam = CodeList(codes, "XLVGyszam");
    XLVGyszamSum = CodeList(codes, "XLVGyszamSum");
    XLVLocSum = CodeList(codes, "XLVLocSum");
    for (QTreeWidget* list : {XLVGyszam, XLVGyszamSum, XLVLocSum})
        codeLayout->addWidget(list);
    // The item can be null when no row is current, which is ignored here. The row number is used
    // as an index into lists_.Codes, so this tree must keep the order in which it was filled;
    // sorting it would show the vouchers of another code.
    connect(XLVGyszam, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            ShowVouchers(XLVGyszam->indexOfTopLevelItem(item));
    });

    BizListView = new QTreeWidget(splitter);
    BizListView->setObjectName(QStringLiteral("BizListView"));
    BizListView->setRootIsDecorated(false);
    BizListView->setHeaderLabels({QStringLiteral("Bizonylat"), QStringLiteral("Mennyiség"), QStringLiteral("Dátum"),
                                  QStringLiteral("Típ"), QStringLiteral("Megjegyzés"), QStringLiteral("Raktár")});
    splitter->setSizes({300, 340, 460});
    setCentralWidget(splitter);
    BuildMenu();

    CikkLis->Loaded();
    // Table and buffer are assigned before FirstPage, because the filter reads each article
    // through Buffer. The first page is also requested last since a highlight fills the panes
    // created above.
    CikkLis->AssignTopFile(man_->Ctorzs());
    CikkLis->Buffer = &buffer_;
    resize(1000, 520);
    LoadFormPlacement(this);
    CikkLis->FirstPage();
}

TGyszam01::~TGyszam01() = default;

void TGyszam01::BuildMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Menü"));
    MnuLista = menu->addAction(QStringLiteral("Lista"));
    MnuLista->setObjectName(QStringLiteral("MnuLista"));
    connect(MnuLista, &QAction::triggered, this, [this] { PrintCard(); });
    QAction* exit = menu->addAction(QStringLiteral("Kilépés"));
    exit->setObjectName(QStringLiteral("MnuKilepes"));
    exit->setShortcut(Qt::Key_Escape);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* switches = menuBar()->addMenu(QStringLiteral("Kapcsolók"));
    auto* group = new QActionGroup(this);
    // An action group is exclusive by default, so checking one of these three switches clears the
    // other two.
    const auto add = [&](const char* name, const QString& text) {
        QAction* action = switches->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        group->addAction(action);
        return action;
    };
    MnuMinden = add("MnuMinden", QStringLiteral("&Minden elem"));
    MnuVan = add("MnuVan", QStringLiteral("&Van készleten"));
    MnuNincs = add("MnuNincs", QStringLiteral("&Nincs készleten"));
    MnuMinden->setChecked(true);
    // triggered fires on a user's choice but not on setChecked, so the initial mark above does not
    // start a refill.
    connect(group, &QActionGroup::triggered, this, &TGyszam01::ChooseFilter);
    switches->addSeparator();
    // Left out of the group, so it can be combined with any of the three stock filters.
    // ShowVouchers reads its state directly.
    MnuTargyev = switches->addAction(QStringLiteral("Csak tárgyévben"));
    MnuTargyev->setObjectName(QStringLiteral("MnuTargyev"));
    MnuTargyev->setCheckable(true);
}

TSerialStockFilter TGyszam01::Filter() const
{
    if (MnuVan->isChecked())
        return TSerialStockFilter::InStock;
    if (MnuNincs->isChecked())
        return TSerialStockFilter::NoStock;
    // MnuMinden needs no test of its own: it is what remains when neither of the other two is
    // checked.
    return TSerialStockFilter::All;
}

void TGyszam01::ChooseFilter(QAction* chosen)
{
    // Filter() works from the check marks, so the mark has to be in place before the refill.
    chosen->setChecked(true);
    RefillCodes();
}

void TGyszam01::ShowArticle(const schema::CTORZS_Record& article)
{
    // A copy is needed because the argument can be the list's own record buffer, which is reused
    // for other articles. The voucher pane and the card go on using article_ later.
    article_ = article;
    hasArticle_ = true;
    RefillCodes();
}

void TGyszam01::RefillCodes()
{
    for (QTreeWidget* list : {XLVGyszam, XLVGyszamSum, XLVLocSum, BizListView})
        list->clear();
    // A filter can be chosen before any article was highlighted; the lists are then simply empty.
    lists_ = hasArticle_ ? SerialCodeLists(*man_, article_, Filter()) : TSerialCodeLists{};
    // Added in the order of lists_.Codes and without skipping any, which keeps row numbers and
    // indexes equal.
    for (const TSerialCodeRow& row : lists_.Codes) {
        auto* item = new QTreeWidgetItem(XLVGyszam, {row.Code, row.Warehouse, Quantity(row.Stock)});
        if (row.Tied)
            item->setIcon(0, StopIcon());
    }
    for (const TSerialSumRow& row : lists_.Sums)
        new QTreeWidgetItem(XLVGyszamSum, {row.Code, row.Warehouse, Quantity(row.Total)});
    for (const TSerialSumRow& row : lists_.Locations)
        new QTreeWidgetItem(XLVLocSum, {row.Code, row.Warehouse, Quantity(row.Total)});
    // Making the first row current fires currentItemChanged and so fills the voucher pane. Without
    // codes nothing fires, and that pane stays as cleared above.
    if (QTreeWidgetItem* first = XLVGyszam->topLevelItem(0)) {
        XLVGyszam->setCurrentItem(first);
        first->setSelected(true);
    }
}

QString TGyszam01::KindText(uint8_t kind) const
{
    return kind == 1 || kind == 2 ? texts_.value(kind - 1) : QString();
}

void TGyszam01::ShowVouchers(int row)
{
    BizListView->clear();
    // The pane is already cleared at this point, so a row outside the list, such as -1, leaves it
    // empty.
    if (row < 0 || row >= int(lists_.Codes.size()))
        return;
    const TSerialCodeRow& code = lists_.Codes[size_t(row)];
    const QByteArray articleCode(article_.ckod, sizeof article_.ckod);
    // Only articles with charge 2 show a quantity per voucher; for the others the column stays
    // blank.
    const bool batches = article_.charge == 2;
    const int year = PrgIni().Year();
    // The codes in lists_ are display text, so they are converted back to the database form for
    // the search.
    for (const stock::TSerialVoucher& voucher :
         stock::SerialVouchers(man_->DefaultFolder, articleCode, TPrfStdFields::ToDbText(code.Code),
                               TPrfStdFields::ToDbText(code.Warehouse))) {
        // The switch compares the voucher's own Year with the program's current year, not the date
        // of the item.
        if (MnuTargyev->isChecked() && voucher.Year != year)
            continue;
        const PackedDate& date = voucher.ItemDate;
        // The packed date keeps the century apart from the year, each padded to two digits: 20,
        // 24, 3 and 5 become "2024.03.05".
        auto* item = new QTreeWidgetItem(
            BizListView, {stock::SerialVoucherText(voucher), batches ? Quantity(voucher.Quantity) : QString(),
                          QStringLiteral("%1%2.%3.%4")
                              .arg(date.Century, 2, 10, QChar(u'0'))
                              .arg(date.Year, 2, 10, QChar(u'0'))
                              .arg(date.Month, 2, 10, QChar(u'0'))
                              .arg(date.Day, 2, 10, QChar(u'0')),
                          KindText(voucher.Kind), voucher.Text, voucher.Warehouse});
        if (voucher.Tied)
            item->setIcon(0, StopIcon());
    }
    BizListView->resizeColumnToContents(0);
}

TF1Form* TGyszam01::PrintCard()
{
    if (lists_.Codes.empty())
        return nullptr;
    // The viewer is a child of this window and is returned only for access; the caller does not
    // own it.
    auto* viewer = new TF1Form(this);
    viewer->setWindowTitle(QStringLiteral("Charge szerinti karton"));
    // pri lives only during this function and writes into the viewer's book, which stays. The
    // string gives seven widths, one for each column of the heading.
    TF1Pri pri(viewer->F1Book(), {}, QStringLiteral("15, 7, 12, 20, 12, 10, 10"),
               listings::CurrentListingOptions().pageFeed);
    const QString articleLine = QStringLiteral("Cikk:") + ArticleText(article_.ckod, sizeof article_.ckod)
                                + u'-' + ArticleText(article_.cnev, sizeof article_.cnev);
    // Set before the first NewPage, so that the first page gets its headings too. Capturing by
    // reference works because pri and articleLine both live until the function ends and no page is
    // started later.
    pri.OnNewPage = [&pri, &articleLine] {
        pri.WritePageHeader(QStringLiteral("Charge szerinti karton"), QStringLiteral("gyszam01"));
        pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteCell(1, articleLine, kGyszam01TextLeft);
        pri.NewLine();
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteRow(1, QStringLiteral("Charge|Raktár|Készlet|Bizonylat|Mennység|Dátum|Típus"),
                     QStringLiteral("ccrcrcc"));
        pri.NewLine();
    };
    pri.NewPage(false);
    const QByteArray articleCode(article_.ckod, sizeof article_.ckod);
    // Columns 1 to 3 are written once per code and share the row of its first voucher; later
    // vouchers fill only columns 4 to 7. A code with three vouchers takes three rows. The vouchers
    // are read anew here, independent of what BizListView shows.
    for (const TSerialCodeRow& code : lists_.Codes) {
        pri.WriteCell(1, code.Code, kGyszam01TextLeft);
        pri.WriteCell(2, code.Warehouse, kGyszam01TextLeft);
        pri.WriteFloat(3, Sysr().kpmenytiz, code.Stock, kNumberRight);
        const std::vector<stock::TSerialVoucher> vouchers = stock::SerialVouchers(
            man_->DefaultFolder, articleCode, TPrfStdFields::ToDbText(code.Code),
            TPrfStdFields::ToDbText(code.Warehouse));
        for (const stock::TSerialVoucher& voucher : vouchers) {
            pri.WriteCell(4, stock::SerialVoucherId(voucher), kGyszam01TextLeft);
            pri.WriteFloat(5, Sysr().kpmenytiz, voucher.Quantity, kNumberRight);
            const PackedDate& date = voucher.ItemDate;
            pri.WriteLongDate(6, date.Century, date.Year, date.Month, date.Day, kGyszam01TextLeft);
            pri.WriteCell(7, KindText(voucher.Kind), kGyszam01TextLeft);
            pri.NewLine();
        }
        // The row normally advances with each voucher. A code without any must advance it here, or
        // the next code would be written over it.
        if (vouchers.empty())
            pri.NewLine();
    }
    viewer->show();
    return viewer;
}

void TGyszam01::closeEvent(QCloseEvent* event)
{
    // Saved while the window still exists; the constructor restores it through LoadFormPlacement.
    SaveFormPlacement(this);
    QMainWindow::closeEvent(event);
}

QWidget* CreateGyszam01(QWidget* owner)
{
    return new TGyszam01(owner ? owner->window() : nullptr);
}

} // namespace stocklists
