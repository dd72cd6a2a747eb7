/*
 * Lists a partner's delivery notes from one warehouse and returns the keys of those ticked. The
 * first show runs Load, which walks Bizfej and sums the rows of each note; moving the cursor makes
 * ShowRows list those rows in SzlevTet. The tree itself holds the state: ticks, amounts and ids
 * are read back from its items, and loops over the notes stop one short of the item count to spare
 * the totals line. The caller sets the codes and files before showing and reads CheckedKeys after
 * a result of 1.
 */
#include "app/voucherentry/TSzlevToSzla.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

namespace op = engine::op;

// Column order of Szlev, matching the captions given in the constructor. The amount loops run from
// cNetto up to cNoteColumns, so a new amount column must lie between them to be summed and
// aligned.
enum { cSzlev, cNetto, cBrutto, cDevNetto, cDevBrutto, cNoteColumns };

// These texts are the stored amounts: RecomputeTotals parses them back, so the totals add up the
// rounded figures shown. With two decimals, two notes of 10.004 give 10.00 + 10.00 = 20.00, not
// 20.01.
QString SzlevToSzlaAmount(double value) { return TPrfStdNumbers::FloatToFixed(value, Sysr().kpkerekit); }

QTreeWidget* SzlevToSzlaList(const QStringList& captions, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(captions);
    list->header()->setStretchLastSection(false);
    return list;
}

// The currency amount of the row, false when it has no currency data.
bool CurrencyAmount(TTopFile* bizdev, const schema::BIZTET_Record& row, double& amount)
{
    if (bizdev == nullptr)
        return false;
    schema::BIZDEV_Record currency{};
    if (!vouchers::ops::ReadEqual(bizdev, 0, &row, vouchers::kRowKeyLength, currency))
        return false;
    amount = currency.devertek;
    return true;
}

// Reads the rows by line number, from 1 to the note's tetdb. Numbers without a record and rows
// whose menny is not above zero are passed over: with tetdb 3 and no row 2, each runs for rows 1
// and 3.
template <typename Each>
void ForEachRow(TTopFile* biztet, const schema::BIZFEJ_Record& note, Each each)
{
    for (int line = 1; line <= note.tetdb; ++line) {
        uint8_t key[vouchers::kRowKeyLength] = {};
        vouchers::RowKeyOf(note, uint8_t(line), key);
        schema::BIZTET_Record row{};
        if (vouchers::ops::ReadEqual(biztet, 0, key, sizeof key, row) && row.menny > 0)
            each(row);
    }
}

} // namespace

TSzlevToSzla::TSzlevToSzla(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SzlevToSzla"));
    setWindowTitle(QStringLiteral("Szállítólevelek"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    Szlev = SzlevToSzlaList({QStringLiteral("Szlev"), QStringLiteral("Nettó"), QStringLiteral("Bruttó"),
                  QStringLiteral("DevNettó"), QStringLiteral("DevBruttó")},
                 splitter);
    SzlevTet = SzlevToSzlaList({QStringLiteral("Cikk"), QStringLiteral("Megnevezés"), QStringLiteral("Mennyiség"),
                     QStringLiteral("Netto"), QStringLiteral("Brutto"), QStringLiteral("DevNetto"),
                     QStringLiteral("DevBrutto"), QStringLiteral("Idegenkód")},
                    splitter);
    splitter->addWidget(Szlev);
    splitter->addWidget(SzlevTet);
    layout->addWidget(splitter);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    resize(620, 420);

    auto* checkAll = new QAction(QStringLiteral("Mindent kijelöl"), Szlev);
    checkAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    checkAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Szlev->addAction(checkAll);
    Szlev->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(checkAll, &QAction::triggered, this, &TSzlevToSzla::CheckAll);
    // itemChanged comes for text changes as well as ticks, so loading_ holds it off while Load or
    // CheckAll alters many items.
    connect(Szlev, &QTreeWidget::itemChanged, this, [this] {
        if (!loading_)
            RecomputeTotals();
    });
    connect(Szlev, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) { ShowRows(current); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { done(1); });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { done(2); });
}

void TSzlevToSzla::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show loads, so the ticks survive hiding and showing again; a later change to
    // the public codes needs an explicit Load.
    if (!loaded_) {
        CentreForm(this);
        Load();
    }
    Szlev->setFocus();
}

void TSzlevToSzla::Load()
{
    loaded_ = true;
    loading_ = true;
    Szlev->clear();
    uint8_t key[255] = {};
    key[0] = NoteType;
    std::memcpy(key + 1, PartnerCode.leftJustified(6, ' ', true).constData(), 6);
    const QByteArray warehouse = WarehouseCode.leftJustified(6, ' ', true);
    schema::BIZFEJ_Record note{};
    // Walks index 2 while type and partner still match. kGetNext goes on from the position of the
    // previous read in Bizfej, so the loop body must not read through that file object; rows and
    // currency data come from others.
    for (bool found = Bizfej->btrv(op::kGetGreaterOrEqual, &note, 2, key);
         found && note.btip == NoteType && std::memcmp(note.ugyf, PartnerCode.constData(), 6) == 0;
         found = Bizfej->btrv(op::kGetNext, &note, 2, key)) {
        if (note.stat == 0 || (note.fejjel & kInvoicedNoteBit)
            || (Sysr().szlevkonf && !(note.fejjel & kConfirmedNoteBit))
            || std::memcmp(note.kulso_rakt, warehouse.constData(), 6) != 0)
            continue;
        double net = 0, gross = 0, currencyNet = 0, currencyGross = 0;
        bool anyRow = false;
        ForEachRow(Biztet, note, [&](const schema::BIZTET_Record& row) {
            anyRow = true;
            // VAT is added row by row because the rates may differ within a note: 1000 at 27 and
            // 1000 at 5 give 1270 + 1050 = 2320 gross.
            const double vat = 1 + row.afa / 100.0;
            net += row.ertek;
            gross += row.ertek * vat;
            double amount = 0;
            if (CurrencyAmount(Bizdev, row, amount)) {
                currencyNet += amount;
                currencyGross += amount * vat;
            }
        });
        if (!anyRow)
            continue;
        auto* item = new QTreeWidgetItem(Szlev);
        // The id text is the only link from the item to its note. ShowRows and CheckedKeys parse
        // it back, so all three must use the same u'b' form.
        item->setText(cSzlev, BizIdText(&note, u'b'));
        item->setCheckState(cSzlev, Qt::Unchecked);
        item->setText(cNetto, SzlevToSzlaAmount(net));
        item->setText(cBrutto, SzlevToSzlaAmount(gross));
        item->setText(cDevNetto, SzlevToSzlaAmount(currencyNet));
        item->setText(cDevBrutto, SzlevToSzlaAmount(currencyGross));
        for (int column = cNetto; column < cNoteColumns; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Added even when no note qualifies, so after a load the last item is the totals line; it gets
    // no check box.
    auto* totals = new QTreeWidgetItem(Szlev);
    for (int column = cNetto; column < cNoteColumns; ++column)
        totals->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    loading_ = false;
    RecomputeTotals();
    for (int column = 0; column < cNoteColumns; ++column)
        Szlev->resizeColumnToContents(column);
    // Selecting the first item fires currentItemChanged and so fills SzlevTet; with no notes this
    // is the totals line and the lower list stays empty.
    Szlev->setCurrentItem(Szlev->topLevelItem(0));
}

void TSzlevToSzla::RecomputeTotals()
{
    const int count = Szlev->topLevelItemCount();
    if (count == 0)
        return;
    double sums[cNoteColumns] = {};
    for (int i = 0; i < count - 1; ++i) {
        const QTreeWidgetItem* item = Szlev->topLevelItem(i);
        if (item->checkState(cSzlev) != Qt::Checked)
            continue;
        for (int column = cNetto; column < cNoteColumns; ++column)
            sums[column] += TPrfStdNumbers::StrToNum(item->text(column));
    }
    QTreeWidgetItem* totals = Szlev->topLevelItem(count - 1);
    // Without blocking, each setText would emit itemChanged and call this method again through the
    // constructor's handler.
    const bool was = Szlev->blockSignals(true);
    for (int column = cNetto; column < cNoteColumns; ++column)
        totals->setText(column, SzlevToSzlaAmount(sums[column]));
    Szlev->blockSignals(was);
}

void TSzlevToSzla::ShowRows(QTreeWidgetItem* current)
{
    SzlevTet->clear();
    if (current == nullptr || Szlev->indexOfTopLevelItem(current) == Szlev->topLevelItemCount() - 1)
        return;
    schema::BIZFEJ_Record note{};
    ParseBizId(current->text(cSzlev), &note, u'b');
    if (!vouchers::ops::ReadEqual(Bizfej, 0, &note, vouchers::kVoucherKeyLength, note))
        return;
    ForEachRow(Biztet, note, [&](const schema::BIZTET_Record& row) {
        schema::CTORZS_Record article{};
        const bool known = vouchers::ops::ReadEqual(Ctorzs, 0, row.ckod, 8, article);
        // The article's rate is used when the article was found and Vamtar is set; otherwise the
        // rate stored in the row.
        const int vatRate = known && Vamtar ? GetArticleVatCode(article, *Vamtar, *Ctorzs) : row.afa;
        const double vat = 1 + vatRate / 100.0;
        auto* item = new QTreeWidgetItem(SzlevTet);
        item->setText(0, FieldText(row.ckod));
        item->setText(1, known ? FieldText(article.cnev) : QString());
        item->setText(2, TPrfStdNumbers::FloatToFixed(row.menny, Sysr().kpmenytiz));
        item->setText(3, SzlevToSzlaAmount(row.ertek));
        item->setText(4, SzlevToSzlaAmount(row.ertek * vat));
        double amount = 0;
        if (CurrencyAmount(Bizdev, row, amount)) {
            item->setText(5, SzlevToSzlaAmount(amount));
            item->setText(6, SzlevToSzlaAmount(amount * vat));
        }
        item->setText(7, known ? FieldText(article.ikod) : QString());
    });
}

std::vector<std::array<uint8_t, 12>> TSzlevToSzla::CheckedKeys() const
{
    std::vector<std::array<uint8_t, 12>> keys;
    for (int i = 0; i < Szlev->topLevelItemCount() - 1; ++i) {
        const QTreeWidgetItem* item = Szlev->topLevelItem(i);
        if (item->checkState(cSzlev) != Qt::Checked)
            continue;
        schema::BIZFEJ_Record note{};
        ParseBizId(item->text(cSzlev), &note, u'b');
        std::array<uint8_t, 12> key{};
        // ParseBizId fills the key fields at the head of the record, and those twelve bytes are
        // what the caller gets; no file is read here.
        std::memcpy(key.data(), &note, key.size());
        keys.push_back(key);
    }
    return keys;
}

void TSzlevToSzla::CheckAll()
{
    // Holds back the handler so that ticking 50 notes costs one recalculation instead of 50.
    loading_ = true;
    for (int i = 0; i < Szlev->topLevelItemCount() - 1; ++i)
        Szlev->topLevelItem(i)->setCheckState(cSzlev, Qt::Checked);
    loading_ = false;
    RecomputeTotals();
}
