/*
 * Runs a blind stock-taking in one window, from import to posting. CreateVakleltar02 builds the
 * window and calls Start, which fills counts_ from the workbook and then differences_ from the
 * comparison. FillLists splits the differences over two lists by sign, and each row keeps its
 * index into differences_. Posting goes back through these indexes to the exact values, and the
 * window closes once the vouchers are written.
 */
#include "app/stocktaking/TfrmVakleltar02.h"

#include "app/stocktaking/TfrmVakleltar01.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/NumberText.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ListHelpers.h"
#include "base/tables/TTopMan.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace stocktaking {

namespace {

// Data role on column 0 that holds the row's index into differences_. The indexes hold only as
// long as that vector is unchanged, so the lists must be refilled whenever it is replaced.
constexpr int kLineRole = Qt::UserRole;

} // namespace

TVakleltar02Thread::TVakleltar02Thread(TTopMan& man, const TBlindCounts& counts, bool boxesInUse,
                                       std::vector<TBlindDifference>& differences)
    : man_(man), counts_(counts), boxesInUse_(boxesInUse), differences_(differences)
{
}

// The result replaces the window's vector as a whole. A stopped comparison also returns, with just
// the lines reached so far, which is why StartCompare fills the lists only when ExecuteToEnd
// reports true.
void TVakleltar02Thread::DoWork()
{
    TBlindProgress progress;
    progress.Step = [this](const QString& action, int percent) {
        SetActionText(action);
        Position = percent;
    };
    progress.Stopped = [this] { return Terminated(); };
    differences_ = CompareBlindCounts(man_, counts_, boxesInUse_, progress);
}

TfrmVakleltar02::TfrmVakleltar02(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("frmVakleltar02"));
    setWindowTitle(QStringLiteral("Vakleltár"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* functions = menuBar->addMenu(QStringLiteral("Funkciók"));
    functions->addAction(QStringLiteral("&Feldolgoz"), this, &TfrmVakleltar02::aFFeldolgozExecute);
    functions->addSeparator();
    functions->addAction(QStringLiteral("&Kilépés"), this, &QDialog::close);
    layout->setMenuBar(menuBar);
    layout->addWidget(new TBorvikaHeader(this));

    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    xlvHiany = MakeList(QStringLiteral("xlvHiany"));
    xlvTobblet = MakeList(QStringLiteral("xlvTobblet"));
    PC->addTab(xlvHiany, QStringLiteral("&1. Hiány"));
    PC->addTab(xlvTobblet, QStringLiteral("&2. Többlet"));
    PC->setCurrentIndex(0);
    layout->addWidget(PC);

    btnFeldolgoz = new TBtnFeldolg(this);
    btnFeldolgoz->setObjectName(QStringLiteral("btnFeldolgoz"));
    btnFeldolgoz->setText(QStringLiteral("&Feldolgoz"));
    btnPardon = new TBtnPardon(this);
    btnPardon->setObjectName(QStringLiteral("btnPardon"));
    connect(btnFeldolgoz, &QPushButton::clicked, this, &TfrmVakleltar02::aFFeldolgozExecute);
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::close);
    layout->addLayout(CentredButtonRow({btnFeldolgoz, btnPardon}));
    resize(900, 480);
}

// Defined here and not in the header because the header only forward-declares TTopMan, and
// unique_ptr needs the complete type to delete it.
TfrmVakleltar02::~TfrmVakleltar02() = default;

// Both lists share this column order, and FillLists supplies its texts by position. Columns 2 and
// 8 hold the box number and the difference, hence the right alignment here and again on each row.
QTreeWidget* TfrmVakleltar02::MakeList(const QString& name)
{
    auto* list = new QTreeWidget(this);
    list->setObjectName(name);
    list->setHeaderLabels({QStringLiteral("Raktár-kód"), QStringLiteral("Raktár"), QStringLiteral("Lokáció Id"),
                           QStringLiteral("Lokáció-kód"), QStringLiteral("Lokáció"), QStringLiteral("Gyáriszám"),
                           QStringLiteral("Cikk-kód"), QStringLiteral("Cikk"), QStringLiteral("Külömbség")});
    list->headerItem()->setTextAlignment(2, Qt::AlignRight);
    list->headerItem()->setTextAlignment(8, Qt::AlignRight);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AddCheckMenu(list);
    return list;
}

void TfrmVakleltar02::AddCheckMenu(QTreeWidget* list)
{
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list is the context object, so the connection ends with it. The position arrives in
    // viewport coordinates, so it is mapped through the viewport; going through the list itself
    // would shift the menu by the header's height.
    connect(list, &QWidget::customContextMenuRequested, list, [list](const QPoint& at) {
        QMenu menu(list);
        menu.addAction(QStringLiteral("Mindent kijelöl"), list, [list] { SetAllChecked(list, true); });
        menu.addAction(QStringLiteral("Minden kijelölést töröl"), list, [list] { SetAllChecked(list, false); });
        menu.exec(list->viewport()->mapToGlobal(at));
    });
}

bool TfrmVakleltar02::StartImport() { return RunBlindImport(this, *man_, counts_); }

// Needs the counts from StartImport. The rakthely setting decides whether box numbers matter in
// the comparison at all.
bool TfrmVakleltar02::StartCompare()
{
    TfrmThread progress(this);
    progress.SetTitle(windowTitle());
    if (!progress.ExecuteToEnd(new TVakleltar02Thread(*man_, counts_, vouchers::TVoucherSettings::Current().rakthely,
                                                        differences_)))
        return false;
    FillLists();
    return true;
}

void TfrmVakleltar02::FillLists()
{
    const int decimals = Sysr().kpmenytiz;
    for (QTreeWidget* list : {xlvHiany, xlvTobblet})
        list->clear();
    for (std::size_t index = 0; index < differences_.size(); ++index) {
        const TBlindDifference& line = differences_[index];
        // The difference is book minus counted. With 10 in the book and 12 counted it is -2 and
        // the row goes to xlvHiany; with 7 counted it is 3 and goes to xlvTobblet. Both show the
        // amount without its sign, so the list alone tells the direction. Zero does not occur, as
        // CompareBlindCounts drops it.
        QTreeWidget* list = line.Difference < 0 ? xlvHiany : xlvTobblet;
        auto* item = new QTreeWidgetItem(
            list, {QString::fromLatin1(line.Key.Warehouse).trimmed(), line.WarehouseName,
                   QString::number(line.Key.Box), line.BoxCode, line.BoxName,
                   QString::fromLatin1(line.Key.Serial).trimmed(), QString::fromLatin1(line.Key.Article).trimmed(),
                   line.ArticleName, FormatThousands(decimals, std::fabs(line.Difference))});
        item->setTextAlignment(2, Qt::AlignRight);
        item->setTextAlignment(8, Qt::AlignRight);
        // Setting a check state is what makes the tick box appear; rows start unticked, so nothing
        // is posted unless the user picks it.
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, kLineRole, qulonglong(index));
    }
    for (QTreeWidget* list : {xlvHiany, xlvTobblet})
        for (int column = 0; column < list->columnCount(); ++column)
            list->resizeColumnToContents(column);
}

// The ticked lines with their stored differences (not the texts shown).
std::vector<TBlindDifference> TfrmVakleltar02::CollectTicked() const
{
    std::vector<TBlindDifference> ticked;
    // Rows are taken list by list in the order of differences_, as the lists are not sorted. Lines
    // of one warehouse thus stay next to each other within a direction, and the posting relies on
    // this to put them on common vouchers.
    for (const QTreeWidget* list : {xlvHiany, xlvTobblet})
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list->topLevelItem(row);
            if (item->checkState(0) == Qt::Checked)
                ticked.push_back(differences_[std::size_t(item->data(0, kLineRole).toULongLong())]);
        }
    return ticked;
}

void TfrmVakleltar02::aFFeldolgozExecute()
{
    // The menu entry calls this slot too and is not disabled with the button, so the button's
    // state serves as the lock against a second posting.
    if (!btnFeldolgoz->isEnabled())
        return;
    const std::vector<TBlindDifference> ticked = CollectTicked();
    if (ticked.empty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsNincsTetel=Nincs feldolgozandó tétel!")));
        return;
    }
    btnFeldolgoz->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An Exception raised during posting comes back as run.Failure instead of being thrown, so the
    // wait cursor is restored before either message appears.
    const TBlindPosting run = PostBlindDifferences(*man_, vouchers::TVoucherSettings::Current(), ticked);
    QApplication::restoreOverrideCursor();
    if (!run.Failure.isEmpty()) {
        // Nothing was written: the user may correct the cause and post again.
        btnFeldolgoz->setEnabled(true);
        PrfStd().Alert(Tr(QStringLiteral("rsFeldolgozasHiba=Hiba történt az adatok feldolgozása közben!")),
                       run.Failure);
        return;
    }
    // The button is still disabled while this message is open, so the same lines cannot be posted
    // again before the window closes and deletes itself.
    PrfStd().ShowMsg(Tr(QStringLiteral("rsFeldolgozasRendben=Az adatok feldolgozása sikeresen befejeződött!")));
    close();
}

// Gives back the window, not yet shown, when import and comparison both ran through. Otherwise it
// returns the owner, which is null if null was passed.
QWidget* CreateVakleltar02(QWidget* owner)
{
    auto* window = new TfrmVakleltar02(owner ? owner->window() : nullptr);
    if (window->Start())
        return window;
    // Cancelled or failed at the start: the code ran, no window stays.
    delete window;
    return owner;
}

} // namespace stocktaking
