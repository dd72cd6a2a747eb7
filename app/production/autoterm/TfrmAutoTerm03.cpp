/*
 * Lists, for each store and article to issue, the location boxes that hold the article, and
 * settles how much is taken from each. FillGrid builds the rows and then calls ProposeQuantities;
 * later edits in the quantity column go through SetBoxQuantity, which clamps them. The grid rows
 * and lines_ run in parallel by index, and heading rows carry no line of their own. CollectLines
 * finally hands over the box rows with a quantity.
 */
#include "app/production/autoterm/TfrmAutoTerm03.h"

#include "app/production/autoterm/AutoTermNeeds.h"
#include "app/vouchers/StockQuantities.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/WindowOps.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"

#include <QTableWidget>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kQuantityColumn = 5;

// Store and article headings are added without a line, so this test keeps them out of the sums and
// away from editing.
bool IsBoxLine(const std::pair<bool, TAutoTermLine>& line) { return line.first && line.second.box > 0; }

} // namespace

TfrmAutoTerm03::TfrmAutoTerm03(QWidget* owner)
    : TAutoTermBoxDialog(owner, {QStringLiteral("Raktárnév"), QStringLiteral("Cikknév"), QStringLiteral("Igény"),
                                 QStringLiteral("Hely"), QStringLiteral("H.készlet"), QStringLiteral("K.mennyiség")})
{
    setObjectName(QStringLiteral("frmAutoTerm03"));
    setWindowTitle(QStringLiteral("Kitárolás"));
    for (const auto& [column, width] : {std::pair{0, 140}, {1, 140}, {2, 70}, {3, 140}, {4, 70}, {5, 70}})
        sgLista->setColumnWidth(column, width);
    // itemChanged also fires when the program sets a cell's text. FillGrid and ShowQuantity
    // therefore block the table's signals; otherwise SetBoxQuantity would call itself again
    // through its own output.
    connect(sgLista, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) {
        if (cell->column() == kQuantityColumn && IsBoxLine(lines_[size_t(cell->row())]))
            SetBoxQuantity(cell->row(), PrfStd().StrToNum(cell->text()));
    });
    connect(btnRendben, &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 360);
}

int TfrmAutoTerm03::FillGrid()
{
    TWaitCursor wait;
    const QSignalBlocker block(sgLista);
    ClearGrid();
    int counter = 0;
    for (const auto& [store, warehouse] : stores_) {
        AddRow({PartnerName(store)}, nullptr);
        for (const auto& [article, need] : articles_) {
            // Numbers each store and article pair, so two stores with three articles give 1 to 6.
            // The box rows of a pair share this lineId, and a pair without a box still counts in
            // the result.
            ++counter;
            TAutoTermLine line = MakeLine(article, 0);
            line.lineId = counter;
            std::memcpy(line.store, store.constData(), 6);
            // Limits what all boxes of this pair may give together, while boxStock below limits a
            // single box.
            line.storeStock = GetWarehouseGroupStock(article, store, *man_->Akeszl(), *man_->Ugyfel());
            line.variant = need.variant;
            line.need = need.quantity;
            // The box rows below carry the article row's line.
            AddRow({QString(), ArticleName(article), QuantityText(need.quantity)}, nullptr);
            TTopFile* places = man_->Lokcik();
            schema::LOKCIK_Record place{};
            uint8_t key[255] = {};
            std::memcpy(key, article.constData(), 8);
            places->DataLen = sizeof place;
            // Walks the places of the article in key order and stops at the first one of another
            // article.
            for (bool found = places->btrv(engine::op::kGetGreaterOrEqual, &place, 1, key);
                 found && QByteArray(place.ckod, 8).trimmed() == article.trimmed();
                 found = places->btrv(engine::op::kGetNext, &place, 1, key)) {
                schema::LOKBOX_Record box{};
                uint8_t boxKey[255] = {};
                std::memcpy(boxKey, &place.box, 4);
                man_->Lokbox()->DataLen = sizeof box;
                // Skips a place whose box is not found, belongs to a warehouse other than the
                // store's, or holds nothing of the article.
                if (!man_->Lokbox()->btrv(engine::op::kGetEqual, &box, 0, boxKey) || QByteArray(box.raktar, 6) != warehouse
                    || place.menny <= 0)
                    continue;
                TAutoTermLine boxLine = line;
                boxLine.box = place.box;
                boxLine.boxStock = place.menny;
                const int row = AddRow({QString(), QString(), QString(), FromCp1250(QByteArray(box.nev, 40)).trimmed(),
                                        QuantityText(place.menny), QuantityText(0)},
                                       &boxLine);
                sgLista->item(row, kQuantityColumn)->setFlags(sgLista->item(row, kQuantityColumn)->flags()
                                                              | Qt::ItemIsEditable);
                places->DataLen = sizeof place;
            }
        }
    }
    sgLista->setEnabled(sgLista->rowCount() > 0);
    if (sgLista->rowCount() > 0)
        ProposeQuantities();
    return counter;
}

// Sums what other box rows take of the same article: from the same box when sameBox is true,
// whichever store they serve, otherwise from the same store, whichever box they use.
double TfrmAutoTerm03::OthersTaken(int row, bool sameBox) const
{
    const TAutoTermLine& own = lines_[size_t(row)].second;
    double taken = 0;
    for (size_t n = 0; n < lines_.size(); ++n) {
        const TAutoTermLine& other = lines_[n].second;
        if (int(n) == row || !IsBoxLine(lines_[n]) || std::memcmp(other.article, own.article, 8) != 0)
            continue;
        if (sameBox ? other.box == own.box : std::memcmp(other.store, own.store, 6) == 0)
            taken += other.quantity;
    }
    return taken;
}

void TfrmAutoTerm03::ShowQuantity(int row)
{
    const QSignalBlocker block(sgLista);
    sgLista->item(row, kQuantityColumn)->setText(QuantityText(lines_[size_t(row)].second.quantity));
}

// Fills the boxes in grid order until the need is met. With a need of 10, a store stock of 8 and
// boxes of 5 and 6, the first row gets 5, the second min(5, 3, 6) = 3, and 2 stay uncovered. It
// counts on the rows starting at 0, as FillGrid creates them.
void TfrmAutoTerm03::ProposeQuantities()
{
    int lastLine = -1;
    double remaining = 0;
    for (size_t n = 0; n < lines_.size(); ++n) {
        if (!IsBoxLine(lines_[n]))
            continue;
        TAutoTermLine& line = lines_[n].second;
        // The rows of one lineId stand next to each other, so a change of number starts a new
        // need.
        if (line.lineId != lastLine) {
            lastLine = line.lineId;
            remaining = line.need;
        }
        if (remaining > 0) {
            const double available = line.storeStock - OthersTaken(int(n), false);
            if (available > 0) {
                const double inBox = line.boxStock - OthersTaken(int(n), true);
                if (inBox > 0) {
                    line.quantity = std::min({remaining, available, inBox});
                    remaining -= line.quantity;
                }
            }
        }
        ShowQuantity(int(n));
    }
}

void TfrmAutoTerm03::SetBoxQuantity(int row, double typed)
{
    TAutoTermLine& line = lines_[size_t(row)].second;
    // The other box rows of the same line.
    double others = 0;
    for (size_t n = 0; n < lines_.size(); ++n)
        if (int(n) != row && IsBoxLine(lines_[n]) && lines_[n].second.lineId == line.lineId)
            others += lines_[n].second.quantity;
    // Takes the smallest of the four limits and never less than 0. With a need of 10, 4 on the
    // other rows, 8 in the box and a store stock of 20, a typed 9 becomes min(9, 8, 16, 6) = 6.
    line.quantity = std::max(0.0, std::min({typed, line.boxStock, line.storeStock - others, line.need - others}));
    ShowQuantity(row);
}

void TfrmAutoTerm03::CollectLines(TProductionList& list)
{
    // Boxes left at 0 are not handed over, and a need covered in part yields just what was taken.
    for (const auto& [data, line] : lines_)
        if (data && line.quantity > 0)
            list.Add(line);
}
