/*
 * Spreads the needed quantity of batch-tracked articles over the batches in stock at one store.
 * SetStore comes first, because AddArticleNeed, called directly or through AddBomNeeds, loads an
 * article's batches for that store at once. Execute then writes the summed needs into the rows and
 * shows the dialog, where SetRowQuantity clamps each entry and OK opens only when all needs are
 * fully distributed. The grid itself holds the distribution, and CollectLines reads it back from
 * the cells.
 */
#include "app/production/autoterm/TfrmAutoTerm06.h"

#include "app/production/autoterm/AutoTermNeeds.h"
#include "app/vouchers/BatchStock.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// Follows the order of the header labels in the constructor and of the cell list in LoadBatches;
// all three have to change together.
enum TColumn { kArticle, kName, kNeed, kIdentifier, kStock, kQuantity };

} // namespace

TfrmAutoTerm06::TfrmAutoTerm06(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAutoTerm06"));
    setWindowTitle(QStringLiteral("Charge"));
    setMinimumSize(300, 200);
    auto* layout = new QVBoxLayout(this);
    sg1 = new QTableWidget(0, 6, this);
    sg1->setObjectName(QStringLiteral("sg1"));
    sg1->setHorizontalHeaderLabels({QStringLiteral("Cikk-kód"), QStringLiteral("Cikk"), QStringLiteral("Igény"),
                                    QStringLiteral("Gyári szám"), QStringLiteral("Készlet"),
                                    QStringLiteral("Mennyiség")});
    for (const auto& [column, width] : {std::pair{0, 70}, {1, 140}, {2, 70}, {3, 140}, {4, 70}, {5, 70}})
        sg1->setColumnWidth(column, width);
    sg1->verticalHeader()->hide();
    layout->addWidget(sg1, 1);
    sb1 = new QStatusBar(this);
    sb1->setObjectName(QStringLiteral("sb1"));
    sb1->setSizeGripEnabled(false);
    layout->addWidget(sb1);
    auto* buttons = new QHBoxLayout;
    btn1 = new TBtnRendben(this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new TBtnPardon(this);
    btn2->setObjectName(QStringLiteral("btn2"));
    buttons->addStretch();
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);
    layout->addLayout(buttons);
    connect(btn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);
    // Only the quantity column is acted on. SetRowQuantity writes its clamped value with signals
    // blocked, so it does not trigger this handler again.
    connect(sg1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) {
        if (cell->column() == kQuantity)
            SetRowQuantity(cell->row(), PrfStd().StrToNum(cell->text()));
    });
    connect(sg1, &QTableWidget::currentCellChanged, this, [this](int row) { ShowStatus(row); });
    UpdateAcceptState();
    resize(600, 300);
    LoadFormPlacement(this);
}

TfrmAutoTerm06::~TfrmAutoTerm06() { SaveFormPlacement(this); }

void TfrmAutoTerm06::SetStore(const QByteArray& store)
{
    // The rows show batches of the former store, so they go when the store changes.
    sg1->setRowCount(0);
    store_ = store.leftJustified(6, ' ', true);
}

void TfrmAutoTerm06::AddBomNeeds(const QByteArray& product, uint8_t variant, double quantity)
{
    ForEachBomNeed(*man_, product, variant, quantity,
                   [this](const QByteArray& article, double need) { AddArticleNeed(article, 0, need); });
}

void TfrmAutoTerm06::AddArticleNeed(const QByteArray& article, uint8_t, double quantity)
{
    const QByteArray code = article.leftJustified(8, ' ', true);
    schema::CTORZS_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    man_->Ctorzs()->DataLen = sizeof record;
    // Articles that are not found, have lokacio set or have no charge are left out here and record
    // no need.
    if (!man_->Ctorzs()->btrv(engine::op::kGetEqual, &record, 0, key) || record.lokacio != 0 || record.charge == 0)
        return;
    // Has to be asked before the next line, which creates the entry. Needs of 3 and 4 for one
    // article add up to 7, while its batches are listed once.
    const bool known = needs_.count(code) > 0;
    needs_[code] += quantity;
    names_[code] = FromCp1250(QByteArray(record.cnev, 40)).trimmed();
    if (!known)
        LoadBatches(code);
}

void TfrmAutoTerm06::LoadBatches(const QByteArray& article)
{
    if (article.trimmed().isEmpty())
        return;
    // Placing the cells would otherwise fire itemChanged while a row is still incomplete.
    const QSignalBlocker block(sg1);
    // Its own cursor: the stock count moves the cached one, which is opened
    // first so that the manager's lookups keep finding it.
    TTopFile& counted = *man_->Bizmin();
    TTopFile* walk = man_->OpenNew(PrgIni().DataDir, QStringLiteral("BIZMIN"), 0, true);
    schema::BIZMIN_Record record{};
    uint8_t key[255] = {};
    // The key is the six-character store followed by the eight-character article, so the walk
    // covers one article in one store and stops when either changes.
    std::memcpy(key, store_.constData(), 6);
    std::memcpy(key + 6, article.constData(), 8);
    walk->DataLen = sizeof record;
    for (bool found = walk->btrv(engine::op::kGetGreaterOrEqual, &record, 3, key);
         found && QByteArray(record.raktar, 6).trimmed() == store_.trimmed()
         && QByteArray(record.ckod, 8).trimmed() == article.trimmed();
         found = walk->btrv(engine::op::kGetNext, &record, 3, key)) {
        walk->DataLen = sizeof record;
        bool blocked = false;
        const double stock = vouchers::GetChargeStock(record, blocked, man_->Labfej(), record.sarzstip, counted,
                                                      *man_->Biztet(), man_->Foglal());
        const QString identifier = FromCp1250(QByteArray(record.charge, 15)).trimmed();
        bool listed = false;
        // Several records may carry the same identifier for one article; the first one listed
        // stands for them all.
        for (int row = 0; row < sg1->rowCount() && !listed; ++row)
            listed = RowArticle(row).trimmed() == article.trimmed() && sg1->item(row, kIdentifier)->text() == identifier;
        if (stock == 0 || blocked || listed)
            continue;
        const int row = sg1->rowCount();
        sg1->insertRow(row);
        // The need starts at 0 because later calls may still add to it; Execute fills in the final
        // sum.
        const QStringList cells = {FromCp1250(article).trimmed(), names_[article], QuantityText(0), identifier,
                                   QuantityText(stock), QuantityText(0)};
        for (int column = 0; column < cells.size(); ++column) {
            auto* cell = new QTableWidgetItem(cells[column]);
            if (column != kQuantity)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            sg1->setItem(row, column, cell);
        }
    }
    man_->CloseFile(walk);
}

QByteArray TfrmAutoTerm06::RowArticle(int row) const
{
    // The displayed code was trimmed, so it is padded back to eight characters to match the keys
    // of needs_ and names_.
    return ToCp1250(sg1->item(row, kArticle)->text()).leftJustified(8, ' ', true);
}

// Blanks inside the shown number are removed before it is converted.
double TfrmAutoTerm06::Number(int row, int column) const { return PrfStd().StrToNum(sg1->item(row, column)->text().remove(u' ')); }

// Adds up the quantities on the article's rows. Passing -1 as exceptRow leaves no row out.
double TfrmAutoTerm06::Distributed(const QByteArray& article, int exceptRow) const
{
    double sum = 0;
    for (int row = 0; row < sg1->rowCount(); ++row)
        if (row != exceptRow && RowArticle(row) == article)
            sum += Number(row, kQuantity);
    return sum;
}

bool TfrmAutoTerm06::Execute(bool modal)
{
    {
        const QSignalBlocker block(sg1);
        for (int row = 0; row < sg1->rowCount(); ++row)
            sg1->item(row, kNeed)->setText(QuantityText(needs_[RowArticle(row)]));
    }
    UpdateAcceptState();
    // Without a batch to choose from, no dialog appears and the call counts as successful.
    if (sg1->rowCount() == 0)
        return true;
    sg1->setCurrentCell(0, kQuantity);
    // A non-modal call returns true as soon as the window is shown, before anything has been
    // distributed.
    if (!modal) {
        show();
        return true;
    }
    return ShowModalScripted(this) == QDialog::Accepted;
}

void TfrmAutoTerm06::SetRowQuantity(int row, double typed)
{
    const double need = needs_[RowArticle(row)];
    // Limited by the need that the article's other rows leave open and by the batch's stock, and
    // never below 0. With a need of 10, 4 on another row and 8 in stock, a typed 9 becomes min(9,
    // 6, 8) = 6.
    const double quantity =
        std::max(0.0, std::min({typed, need - Distributed(RowArticle(row), row), Number(row, kStock)}));
    {
        const QSignalBlocker block(sg1);
        sg1->item(row, kQuantity)->setText(QuantityText(quantity));
    }
    UpdateAcceptState();
    ShowStatus(row);
}

void TfrmAutoTerm06::UpdateAcceptState()
{
    const int decimals = Sysr().kpmenytiz;
    bool complete = sg1->rowCount() > 0;
    // Both sides are rounded to the quantity decimals, because sums of fractions such as 0.1 + 0.2
    // do not equal 0.3 exactly. One article with an open remainder, even one without a row, keeps
    // OK disabled.
    for (const auto& [article, need] : needs_)
        complete = complete
                   && TPrfStdNumbers::RoundTo(Distributed(article, -1), decimals)
                          == TPrfStdNumbers::RoundTo(need, decimals);
    btn1->setEnabled(complete);
}

void TfrmAutoTerm06::ShowStatus(int row)
{
    // The current row is -1 when no cell is current, for instance after the rows were removed.
    if (row < 0 || row >= sg1->rowCount())
        return;
    const QByteArray article = RowArticle(row);
    sb1->showMessage(Tr(QStringLiteral("rsStatusz=A \"%1\" cikkből még %2 nincs szétosztva."))
                         .arg(names_[article], QuantityText(needs_[article] - Distributed(article, -1))));
}

void TfrmAutoTerm06::CollectLines(TProductionList& list)
{
    for (int row = 0; row < sg1->rowCount(); ++row) {
        const double quantity = Number(row, kQuantity);
        // Batches from which nothing is taken produce no line; each other row gives a line of its
        // own with its batch identifier.
        if (quantity <= 0)
            continue;
        TAutoTermLine line = MakeLine(RowArticle(row), quantity);
        PutIdentifier(line, ToCp1250(sg1->item(row, kIdentifier)->text()));
        list.Add(line);
    }
}
