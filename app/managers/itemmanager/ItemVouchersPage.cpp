/*
 * Shows an article's vouchers in an upper list and the lines of the current voucher in a lower
 * one. LoadArticle fills the upper list and stores the voucher key in its rows; a change of the
 * current row runs ShowVoucherItems, which reads that key back and fetches the lines. The lower
 * list's columns follow kinds_, which BuildItemColumns takes from the column dialog, so captions,
 * cells and alignment agree by position.
 */
#include "app/managers/itemmanager/ItemVouchersPage.h"

#include "app/managers/columnsheader/TColumnsHeader.h"
#include "app/managers/itemmanager/ItemPageLists.h"
#include "app/managers/itemmanager/ItemVoucherList.h"

#include <QAction>
#include <QHeaderView>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace itemmanager;

namespace {

constexpr int kVoucherKeyRole = Qt::UserRole;

} // namespace

TItemVouchersPage::TItemVouchersPage(const TItemManagerContext& context, QWidget* parent)
    : TItemPage(context, parent), Columns(new TColumnsHeader(this))
{
    setObjectName(QStringLiteral("BizonylatLap"));
    auto* layout = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    LvBizonylat = PageList(split, "LvBizonylat",
                           {QStringLiteral("Tip."), QStringLiteral("Bizonylat"), QStringLiteral("Dátum"),
                            QStringLiteral("Ügyfél"), QStringLiteral("Ügyfél neve"), QStringLiteral("Raktár"),
                            QStringLiteral("Stat")});
    // Text order by the heading clicked.
    LvBizonylat->setSortingEnabled(true);
    // Column -1 stands for no sorting, so the rows keep the order they were added in until a
    // heading is clicked.
    LvBizonylat->sortByColumn(-1, Qt::AscendingOrder);
    LvTetel = PageList(split, "LvTetel", {});
    layout->addWidget(split, 1);
    Nyomtat = new QAction(QStringLiteral("Nyomtat"), this);
    Nyomtat->setObjectName(QStringLiteral("BizNyomtat"));
    LvBizonylat->addAction(Nyomtat);
    connect(Nyomtat, &QAction::triggered, this, [this] { PrintPageList(*LvBizonylat, this, QString()); });
    connect(LvBizonylat, &QTreeWidget::currentItemChanged, this, [this] { ShowVoucherItems(); });
    // Comes last because it sets up LvTetel and ends in ShowVoucherItems, which reads both lists.
    BuildItemColumns();
}

void TItemVouchersPage::LoadArticle(const schema::CTORZS_Record& article)
{
    article_ = article;
    // Clearing the list can report a change of the current row and so run ShowVoucherItems in the
    // middle of the rebuild; the lower list is emptied directly instead.
    const QSignalBlocker blocker(LvBizonylat);
    // With sorting on, added rows would move to their sorted places one by one. Switching it back
    // on at the end sorts them once, by the heading in force.
    LvBizonylat->setSortingEnabled(false);
    LvBizonylat->clear();
    LvTetel->clear();
    for (const TArticleVoucher& voucher :
         ArticleVouchers(*Context().Tables, QByteArray(article.ckod, sizeof article.ckod)))
        AddPageRow(LvBizonylat, voucher.Cells)->setData(0, kVoucherKeyRole, voucher.Key);
    LvBizonylat->setSortingEnabled(true);
}

void TItemVouchersPage::ShowVoucherItems()
{
    LvTetel->clear();
    QTreeWidgetItem* voucher = LvBizonylat->currentItem();
    if (voucher == nullptr)
        return;
    for (const QStringList& cells :
         VoucherItemLines(*Context().Tables, voucher->data(0, kVoucherKeyRole).toByteArray(),
                          QByteArray(article_.ckod, sizeof article_.ckod), AllItems, kinds_,
                          columnsheader::TItemCellDecimals::Current())) {
        auto* row = new QTreeWidgetItem(LvTetel, cells);
        for (int column = 0; column < kinds_.size(); ++column)
            if (columnsheader::ItemColumnRightAligned(kinds_[column]))
                row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TItemVouchersPage::ChooseItemColumns()
{
    if (Columns->Execute())
        BuildItemColumns();
}

void TItemVouchersPage::BuildItemColumns()
{
    kinds_.clear();
    QStringList captions;
    for (const TColumnsHeader::TRow& row : Columns->Rows())
        if (row.Shown) {
            kinds_ << row.Kind;
            captions << Columns->Caption(row.Kind);
        }
    LvTetel->clear();
    LvTetel->setColumnCount(int(captions.size()));
    LvTetel->setHeaderLabels(captions);
    // A starting width of 8 pixels per character: a caption of 6 characters gets 48.
    for (int column = 0; column < captions.size(); ++column)
        LvTetel->setColumnWidth(column, 8 * int(captions[column].size()));
    ShowVoucherItems();
}

void TItemVouchersPage::RestoreItemColumns(const TItemManagerSettings& settings)
{
    QList<TColumnsHeader::TRow> rows;
    for (const TItemManagerSettings::TItemColumn& column : settings.ItemColumns)
        rows.append({column.Kind, column.Shown});
    Columns->RestoreRows(rows);
    // Set before BuildItemColumns, which lists the current voucher's lines again and reads this
    // flag on the way.
    AllItems = settings.AllItems;
    BuildItemColumns();
    // Counts the tree's columns, which exist for shown entries alone. With entries shown, hidden,
    // shown, the third one sets the width of column 1. A stored width of 0 leaves the width taken
    // from the caption.
    int shown = 0;
    for (const TItemManagerSettings::TItemColumn& column : settings.ItemColumns)
        if (column.Shown && shown < LvTetel->columnCount()) {
            if (column.Width > 0)
                LvTetel->setColumnWidth(shown, column.Width);
            ++shown;
        }
}

void TItemVouchersPage::SaveItemColumns(TItemManagerSettings& settings) const
{
    const QList<TColumnsHeader::TRow> rows = Columns->Rows();
    // Advances on shown entries alone, in step with RestoreItemColumns. A hidden entry has no
    // column to measure and is stored with width 0.
    int shown = 0;
    for (int n = 0; n < rows.size() && n < TItemManagerSettings::ItemColumnCount; ++n) {
        TItemManagerSettings::TItemColumn& column = settings.ItemColumns[size_t(n)];
        column.Kind = quint8(rows[n].Kind);
        column.Shown = rows[n].Shown;
        column.Width = rows[n].Shown ? qint16(LvTetel->columnWidth(shown++)) : qint16(0);
    }
    settings.AllItems = AllItems;
}
