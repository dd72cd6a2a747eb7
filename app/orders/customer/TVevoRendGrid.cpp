// The item grid of the customer order window: its columns, and what
// entering and leaving its cells and rows does.
#include "app/orders/customer/TVevoRend.h"

#include "app/orders/customer/rules/OrderGridRules.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/lists/RecLeir.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MENNYI.h"
#include "schema/records/MUSZAM.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <cmath>
#include <cstring>

namespace orders {

namespace {

// Widths stand in the order of the column enum. A column added there needs its width here at the
// same place, or it and those after it get the wrong one.
constexpr int kColumnWidths[TVevoRend::ColumnCount] = {95, 30, 75, 65, 200, 20, 75, 20, 85, 95, 95, 65, 240};
// Written into the name column for a code that isn't found, be it an article or a job number.
const QString kUnknown = QStringLiteral("?????");

// Shared by the article cell and the row check, so that both accept the same kinds.
bool OrderableKind(const schema::CTORZS_Record& article)
{
    return article.isz == 5 || article.isz == 6;
}

} // namespace

// Connects the grid to its row buttons and to the handlers below. It needs the buttons and the
// grid from BuildWidgets.
void TVevoRend::BuildGrid()
{
    TRecLeirObj description;
    description.Name = QStringLiteral("vevô rendelés");
    description.Folder = PrgIni().ProgramDir;
    LoadRecLeir(description);
    // The handlers address cells by the column enum, so a description with fewer columns isn't
    // applied at all, and surplus columns are cut off.
    if (description.ColumnCount >= ColumnCount) {
        description.ColumnCount = ColumnCount;
        XGrid->SetRecLeir(description);
    }
    for (int col = 0; col < ColumnCount && col < XGrid->ColCount(); ++col)
        XGrid->setColumnWidth(col, kColumnWidths[col]);
    XGrid->Editable = true;
    XGrid->SetButtonUj(BtnTetUj);
    XGrid->SetButtonModos(BtnTetModos);
    XGrid->SetButtonTorol(BtnTetTorol);
    XGrid->SetButtonPardon(BtnTetPardon);
    XGrid->OnMezoExit = [this](int col, int row) { return CellExit(col, row); };
    XGrid->OnMezoEnter = [this](int col, int row) { CellEnter(col, row); };
    XGrid->OnFelvBegin = [this](int, int row) { BeginRow(row); };
    XGrid->OnFelvEnd = [this](int, int row) { return RowAcceptable(row); };
    // An edited row can be left unchecked through the row's "Pardon", or a wrong article would
    // block the cancel. The end of a new row has no such exception.
    XGrid->OnModosEnd = [this](int, int row) { return BtnTetPardon->hasFocus() || RowAcceptable(row); };
    XGrid->OnPardon = [this] { ShowList(); };
    MennyMnu = new QMenu(this);
    MennyMnu->setObjectName(QStringLiteral("MennyMnu"));
    XGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(XGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The unit menu belongs to the quantity column, and an empty one isn't opened.
        if (XGrid->Col() == ColMenny && !MennyMnu->isEmpty())
            MennyMnu->popup(XGrid->viewport()->mapToGlobal(at));
    });
}

// Works from article_, so it has to follow a successful ReadArticle. The entries form one
// exclusive group, and choosing one writes its code into the unit cell of the row that is current
// at that moment.
void TVevoRend::MennyMnuLoad()
{
    MennyMnu->clear();
    auto* group = new QActionGroup(MennyMnu);
    const auto add = [&](const schema::MENNYI_Record& unit) {
        const QString code = FromCp1250(QByteArrayView(unit.kod1, 2));
        QAction* entry = MennyMnu->addAction(u'[' + code + u']' + FromCp1250(QByteArrayView(unit.nev, 20)).trimmed());
        entry->setCheckable(true);
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, code] {
            if (XGrid->Row() >= 1)
                XGrid->SetCellText(ColMe, XGrid->Row(), code.trimmed());
        });
    };
    schema::MENNYI_Record unit{};
    uint8_t key[255] = {};
    // The article's own unit comes first: its two-byte code and ten blanks make up the twelve-byte
    // key.
    std::memcpy(key, article_.mee, 2);
    std::memset(key + 2, ' ', 10);
    if (man_->Mennyi()->btrv(engine::op::kGetEqual, &unit, 0, key))
        add(unit);
    uint8_t articleKey[255] = {};
    std::memcpy(articleKey, article_.ckod, 8);
    // Then the units kept for this article, by key 1: the eight-byte code and four blanks are the
    // starting point, and the walk ends when the article changes.
    std::memset(articleKey + 8, ' ', 4);
    for (bool found = man_->Mennyi()->btrv(engine::op::kGetGreaterOrEqual, &unit, 1, articleKey);
         found && std::memcmp(unit.cikk, article_.ckod, 8) == 0;
         found = man_->Mennyi()->btrv(engine::op::kGetNext, &unit, 1, articleKey))
        if (vouchers::IsBlank(unit.kod2, 2))
            add(unit);
}

void TVevoRend::SetDevizaShown(bool shown)
{
    // Without an applied description the grid may lack these columns.
    if (XGrid->ColCount() < ColumnCount)
        return;
    for (int col : {int(ColDeviza), int(ColArfolyam), int(ColDevertek)})
        XGrid->setColumnHidden(col, !shown);
    // The currency and its value take the Tab key only while visible. Rate, name and unit are
    // skipped in both cases, since the cell rules fill them.
    XGrid->SetTabStop(ColDeviza, shown);
    XGrid->SetTabStop(ColDevertek, shown);
    for (int col : {int(ColArfolyam), int(ColNev), int(ColMe)})
        XGrid->SetTabStop(col, false);
}

// Text that can't be read as a number, or a result that isn't finite, counts as 0, so the cell
// rules can calculate without checks of their own.
double TVevoRend::CellNumber(int col, int row) const
{
    bool invalid = false;
    const double value = TPrfStdNumbers::StrToNumEx(XGrid->Cell(col, row).trimmed(), invalid);
    return invalid || !std::isfinite(value) ? 0 : value;
}

void TVevoRend::SetCellNumber(int col, int row, double value, int decimals)
{
    XGrid->SetCellText(col, row, TPrfStdNumbers::FloatToFixed(value, decimals));
}

// Gives a row the header's fulfilment date, which can then differ from row to row, and the
// partner's currency when the currency columns are shown.
void TVevoRend::BeginRow(int row)
{
    if (filling_)
        return;
    const PackedDate fulfilment = SioTeljesites->GetDate();
    XGrid->SetCellText(ColDatum, row,
                       TPrfStdDates::Datum3ToStr(Date3{fulfilment.Year, fulfilment.Month, fulfilment.Day}));
    if (MnuDeviza->isChecked() && partnerRead_)
        XGrid->SetCellText(ColDeviza, row, FromCp1250(QByteArrayView(partner_.deviza, 3)).trimmed());
}

// Overwrites article_, which the whole grid shares; it belongs to the row looked up last. Shorter
// codes are padded to eight bytes and longer ones cut.
bool TVevoRend::ReadArticle(const QByteArray& code)
{
    uint8_t key[255] = {};
    std::memcpy(key, code.left(8).leftJustified(8, ' ').constData(), 8);
    return man_->Ctorzs()->btrv(engine::op::kGetEqual, &article_, 0, key);
}

// Looks the article up again from the cell, because article_ may still hold another row's article.
bool TVevoRend::RowAcceptable(int row)
{
    if (!ReadArticle(ToCp1250(XGrid->Cell(ColCikk, row).trimmed()))) {
        XGrid->SetCellText(ColNev, row, kUnknown);
        return false;
    }
    return OrderableKind(article_);
}

bool TVevoRend::ArticleExit(int row)
{
    if (!ReadArticle(ToCp1250(XGrid->Cell(ColCikk, row).trimmed()))) {
        XGrid->SetCellText(ColNev, row, kUnknown);
        return false;
    }
    XGrid->SetCellText(ColNev, row, FromCp1250(QByteArrayView(article_.cnev, 40)).trimmed());
    // The default quantity goes in only where none stands, so changing the article keeps a
    // quantity already typed. The unit is always replaced.
    if (CellNumber(ColMenny, row) == 0)
        SetCellNumber(ColMenny, row, article_.alap, Sysr().kpmenytiz);
    XGrid->SetCellText(ColMe, row, FromCp1250(QByteArrayView(article_.mee, 2)).trimmed());
    // Only products and services are ordered; the name tells what was typed.
    if (!OrderableKind(article_))
        return false;
    if (Sysr().mennyi)
        MennyMnuLoad();
    return true;
}

void TVevoRend::CellEnter(int col, int row)
{
    if (filling_ || col != ColVaria)
        return;
    const QByteArray article = ToCp1250(XGrid->Cell(ColCikk, row).trimmed());
    // With more than one variant the choice is the user's, from the list.
    if (const std::optional<QString> text = VariantCellText(VariantHeadCount(*man_->Strfej(), article)))
        XGrid->SetCellText(ColVaria, row, *text);
    else if (XGrid->Cell(ColVaria, row).trimmed().isEmpty())
        PickVariant(row);
}

// Returns false to refuse the cell. A value worked out here goes into other cells of the row:
// currency gives the rate, quantity the unit price, and unit price the value.
bool TVevoRend::CellExit(int col, int row)
{
    // Rows being loaded and a cancel in progress must not be checked or recalculated.
    if (filling_ || BtnTetPardon->hasFocus())
        return true;
    switch (col) {
    case ColMuszam: {
        const QByteArray job = ToCp1250(XGrid->Cell(ColMuszam, row).trimmed());
        // The job number is optional; a typed one has to exist.
        if (job.isEmpty())
            return true;
        uint8_t key[255] = {};
        std::memcpy(key, job.left(kJobNumberLength).leftJustified(kJobNumberLength, ' ').constData(),
                    kJobNumberLength);
        schema::MUSZAM_Record record{};
        if (man_->Muszam()->btrv(engine::op::kGetEqual, &record, 0, key))
            return true;
        XGrid->SetCellText(ColNev, row, kUnknown);
        return false;
    }
    case ColDeviza: {
        const QByteArray currency = ToCp1250(XGrid->Cell(ColDeviza, row).trimmed());
        const PackedDate fulfilment = SioTeljesites->GetDate();
        uint8_t date4[4];
        std::memcpy(date4, &fulfilment, sizeof date4);
        // The table lookup is passed as a function, so RateAfterCurrency decides whether it is
        // needed. No result leaves the rate cell untouched.
        const std::optional<double> rate =
            RateAfterCurrency(currency, ToCp1250(Sysr().homedev), CellNumber(ColArfolyam, row), [&] {
                return double(vouchers::GetCurrencyRate(man_->Deviza(), 'v', date4, currency, true));
            });
        if (rate)
            SetCellNumber(ColArfolyam, row, *rate, 4);
        return true;
    }
    case ColCikk:
        return ArticleExit(row);
    case ColVaria: {
        const int number = int(CellNumber(ColVaria, row));
        // An empty cell or a number below 1 means no variant and passes.
        if (number < 1)
            return true;
        const QByteArray article = ToCp1250(XGrid->Cell(ColCikk, row).trimmed());
        if (VariantExists(*man_->Strfej(), article, number))
            return true;
        PrfStd().Alert(Tr(QStringLiteral("rsNoexist=Nem létezik")),
                       FromCp1250(article) + u'(' + QString::number(number) + u')');
        return false;
    }
    case ColMenny: {
        // Rereads this row's article for its price data. If it is missing, the price stays as it
        // is and the cell can still be left.
        if (!ReadArticle(ToCp1250(XGrid->Cell(ColCikk, row).trimmed())))
            return true;
        const float quantity = float(CellNumber(ColMenny, row));
        // Changes only the copy in memory; the next ReadArticle brings the stored value back.
        article_.alap = quantity;
        // The price is worked out on a copy carrying the partner last read, since the header_ of a
        // new order needn't hold that code yet. header_ itself stays unchanged.
        vouchers::THeader header = header_;
        std::memcpy(header.ugyf, partner_.kod, sizeof header.ugyf);
        vouchers::TDiscountEntries bonus;
        const float price = vouchers::WUgystd().CalcItemPrice(article_, header, partner_, movement_, quantity,
                                                              double(quantity) * article_.ar,
                                                              vouchers::TPriceFiles::Of(*man_), nullptr, bonus);
        // Only the unit price is set here; the value follows when the unit price cell is left.
        SetCellNumber(ColEgysegar, row, price, Sysr().kpartiz);
        return true;
    }
    case ColEgysegar: {
        const TPricedValues values = ValuesOfPrice(CellNumber(ColMenny, row), CellNumber(ColEgysegar, row),
                                                   CellNumber(ColArfolyam, row), MnuDeviza->isChecked(),
                                                   Sysr().kpkerekit, Sysr().kpdevker);
        SetCellNumber(ColErtek, row, values.value, Sysr().kpkerekit);
        // The currency value comes back only in some cases; otherwise the cell keeps its content.
        if (values.currencyValue)
            SetCellNumber(ColDevertek, row, *values.currencyValue, Sysr().kpdevker);
        return true;
    }
    // The other direction: a typed currency value and the rate give the row's value, while the
    // unit price stays as it was.
    case ColDevertek:
        SetCellNumber(ColErtek, row,
                      ValueOfCurrencyValue(CellNumber(ColArfolyam, row), CellNumber(ColDevertek, row), Sysr().kpkerekit),
                      Sysr().kpkerekit);
        return true;
    default:
        return true;
    }
}

} // namespace orders
