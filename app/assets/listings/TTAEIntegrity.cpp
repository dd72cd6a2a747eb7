/*
 * Compares asset documents with voucher items and shows the resulting pairs in a table. One button
 * runs the check and refills the table; another button, or a double click, opens the document of
 * the current row. The document number shown in the first column is the only link between the two
 * steps, so the record is read again from the table when a row is opened. Both steps use the
 * window's own TTopMan.
 */
#include "app/assets/listings/TTAEIntegrity.h"

#include "app/assets/listings/AssetListings.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace assets {

std::function<void(QWidget*, const TAssetDocument&)>& TTAEIntegrity::DocumentOpener()
{
    // One opener is shared by all windows of this class. It is returned by reference so that the
    // program can assign it, and it is empty until then.
    static std::function<void(QWidget*, const TAssetDocument&)> opener;
    return opener;
}

TTAEIntegrity::TTAEIntegrity(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("TAEIntegrity"));
    setWindowTitle(QStringLiteral("Tárgyi eszköz ellemzés"));
    // The window deletes itself when closed, so it has to be created with new, and a pointer to it
    // is no longer valid after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    BorvikaHeader = new TBorvikaHeader(this);
    layout->addWidget(BorvikaHeader);
    XLV = new QTreeWidget(this);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->setRootIsDecorated(false);
    XLV->setSelectionBehavior(QAbstractItemView::SelectRows);
    XLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const std::pair<QString, int> columns[] = {
        {QStringLiteral("Azonosító"), 90}, {QStringLiteral("Aktivitás"), 120}, {QStringLiteral("Mozgás"), 60},
        {QStringLiteral("Érték"), 120},    {QStringLiteral("Bizonylat"), 180}, {QStringLiteral("Mozgás"), 60},
        {QStringLiteral("Érték"), 120}};
    QStringList captions;
    for (const auto& [caption, width] : columns)
        captions << caption;
    XLV->setHeaderLabels(captions);
    for (int n = 0; n < int(std::size(columns)); ++n)
        XLV->setColumnWidth(n, columns[n].second);
    layout->addWidget(XLV, 1);
    ProcessBar1 = new TProcessBar(this);
    ProcessBar1->setObjectName(QStringLiteral("ProcessBar1"));
    layout->addWidget(ProcessBar1);
    BtnRendben1 = new TBtnRendben(this);
    BtnRendben1->setObjectName(QStringLiteral("BtnRendben1"));
    BtnFeldolg1 = new TBtnFeldolg(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnFeldolg1->SetHotKey(Qt::Key_unknown);
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    layout->addLayout(CentredButtonRow({BtnRendben1, BtnFeldolg1, BtnPardon1}));
    connect(BtnRendben1, &QPushButton::clicked, this, &TTAEIntegrity::BtnRendben1Click);
    connect(BtnFeldolg1, &QPushButton::clicked, this, &TTAEIntegrity::BtnFeldolg1Click);
    connect(XLV, &QTreeWidget::itemDoubleClicked, this, &TTAEIntegrity::BtnFeldolg1Click);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 480);
    // This follows resize, which would otherwise overwrite a restored size.
    LoadFormPlacement(this);
}

// The body runs before the QDialog part is destroyed, so the position and size can still be read.
TTAEIntegrity::~TTAEIntegrity() { SaveFormPlacement(this); }

void TTAEIntegrity::BtnRendben1Click()
{
    BorvikaHeader->StartAnimation();
    XLV->clear();
    ProcessBar1->SetMin(0);
    ProcessBar1->SetMax(man_->Bizall()->RecordCount());
    int done = 0;
    // The callback only moves the bar, one step per call; it always returns true, so this check
    // cannot be cancelled from here.
    const std::vector<TPostingPair> pairs = PostingCheck(*man_, [&] {
        ProcessBar1->SetPosition(++done);
        return true;
    });
    // Switching off updates spares a repaint for each added row; they must be switched on again
    // below or the table would stay frozen.
    XLV->setUpdatesEnabled(false);
    for (const TPostingPair& pair : pairs) {
        auto* item = new QTreeWidgetItem(XLV);
        // These have to remain plain digits, because BtnFeldolg1Click turns the text back into the
        // key.
        item->setText(0, QString::number(pair.document));
        // The name is looked up only for events 1 to 50; for 0 or 51, for example, the cell stays
        // empty.
        if (pair.event >= 1 && pair.event <= 50)
            item->setText(1, Kesz().mname[pair.event].trimmed());
        item->setText(2, QString::number(pair.documentCode));
        item->setText(3, TPrfStdNumbers::FloatToNumStr(pair.documentAmount, 2));
        item->setText(4, QString::fromLatin1(pair.voucher));
        item->setText(5, QString::number(pair.itemCode));
        item->setText(6, TPrfStdNumbers::FloatToNumStr(pair.itemAmount, 2));
        for (int column : {0, 2, 3, 5, 6})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    XLV->setUpdatesEnabled(true);
    BorvikaHeader->StopAnimation();
    ProcessBar1->Reset();
}

void TTAEIntegrity::BtnFeldolg1Click()
{
    // A double click passes no row to this method; it takes the current item, as the button does.
    QTreeWidgetItem* item = XLV->currentItem();
    if (!item || !DocumentOpener())
        return;
    // The number fills the first four bytes of the key and the rest is zero. Text that is no
    // number gives 0, which the test below treats as no document.
    int32_t key[engine::kMaxKeyLength / 4] = {item->text(0).toInt()};
    TAssetDocument document{};
    if (key[0] != 0 && man_->Bizall()->btrv(engine::op::kGetEqual, &document, 0, key))
        DocumentOpener()(this, document);
}

QWidget* CreateTAEIntegrity(QWidget* owner) { return new TTAEIntegrity(owner ? owner->window() : nullptr); }

} // namespace assets
