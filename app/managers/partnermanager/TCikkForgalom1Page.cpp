/*
 * Shows a partner's turnover in two lists whose columns and total fields depend on a category
 * file. The constructor makes the fixed widgets, CikkTabParLoad adds the category columns and
 * fields a single time, and LoadPartner then fills both sides. SideOf maps a side to its list,
 * box, totals and grand total, so building and filling share one code path. The columns have to
 * exist before rows are shown, because ShowCategoryView takes its limits from the list's column
 * count.
 */
#include "app/managers/partnermanager/TCikkForgalom1Page.h"

#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/sheetform/ListSheets.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kCategoryQuantityWidth = 65;
constexpr int kCategoryValueWidth = 80;
constexpr int kCategoryTotalTop = 6;
constexpr int kCategoryTotalStep = 24;
constexpr int kCategoryTotalHeight = 22;
constexpr int kCategoryCaptionWidth = 90;
constexpr int kCategoryDecimals = 2;

QString CategoryFigure(double value)
{
    return TPrfStd::FloatToFixed(value, kCategoryDecimals);
}

// A read-only field: the caption stands on the left and the figure is shown as the postscript,
// which ShowCategoryView sets.
TSuperIO* CategoryTotalField(QWidget* parent, const QString& name, const QString& caption, int postScriptWidth)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(name);
    field->SetCaptionEnabled(true);
    field->SetCaption(caption);
    field->SetCaptionWidth(kCategoryCaptionWidth);
    field->SetEditEnabled(false);
    field->SetPostScriptEnabled(true);
    field->SetPostScriptWidth(postScriptWidth);
    return field;
}

// Makes the three columns that do not depend on categories. BuildSide later replaces the captions
// with a longer set. The context menu policy turns the actions added to the list into its pop-up
// menu.
QTreeWidget* CategoryList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    list->setHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Menny."), QStringLiteral("Érték")});
    list->headerItem()->setTextAlignment(1, Qt::AlignRight);
    list->headerItem()->setTextAlignment(2, Qt::AlignRight);
    return list;
}

// The measures in which the two sides differ. Width covers the 90 pixel caption, the postscript
// and 5 more: 90 + 74 + 5 = 169 for sales, 90 + 55 + 5 = 150 for purchases.
struct TCategorySideLook {
    const char* TotalName;
    int PostScriptWidth;
    int Width;
};

TCategorySideLook CategorySideLook(articleturnover::TCategorySide side)
{
    return side == articleturnover::kSales ? TCategorySideLook{"VEVOSIO", 74, 169}
                                           : TCategorySideLook{"SZALLSIO", 55, 150};
}

}  // namespace

TCikkForgalom1Page::TCikkForgalom1Page(const TPartnerManagerContext& context, QWidget* parent)
    : TPartnerPage(context, parent)
{
    setObjectName(QStringLiteral("CikkForgalom1"));
    auto* layout = new QVBoxLayout(this);
    Panels = new QSplitter(Qt::Horizontal, this);
    Panels->setObjectName(QStringLiteral("CikkForgalom1Panels"));
    layout->addWidget(Panels);
    // The reference parameters fill the page's members, so this has to run for both sides before
    // SideOf is used. Sales come first and so stand on the left of the splitter.
    auto side = [this](QTreeWidget*& list, const char* listName, QWidget*& box, TSuperIO*& grand,
                       const char* grandName, const QString& grandCaption, int postScriptWidth) {
        auto* panel = new QWidget(Panels);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        list = CategoryList(panel, listName);
        column->addWidget(list, 1);
        auto* scroll = new QScrollArea(panel);
        // Made without a parent because setWidget hands it to the scroll area, which then owns it.
        box = new QWidget;
        box->setObjectName(QString::fromLatin1(listName) + QStringLiteral("Box"));
        scroll->setWidget(box);
        // The box keeps the size BuildSide gives it, and the area scrolls when that is larger than
        // the view.
        scroll->setWidgetResizable(false);
        // Room for four total fields: 4 * 24 + 2 * 6 = 108 pixels, less the area's frame.
        scroll->setFixedHeight(4 * kCategoryTotalStep + 2 * kCategoryTotalTop);
        column->addWidget(scroll);
        grand = CategoryTotalField(panel, QString::fromLatin1(grandName), grandCaption, postScriptWidth);
        grand->setFixedHeight(kCategoryTotalHeight);
        column->addWidget(grand);
        Panels->addWidget(panel);
    };
    side(XLVElad, "XLVElad", salesBox_, OsszesKi, "OsszesKi", QStringLiteral("Összes ki:"),
         CategorySideLook(articleturnover::kSales).PostScriptWidth);
    side(XLVesz, "XLVesz", purchaseBox_, OsszesBe, "OsszesBe", QStringLiteral("Összes be:"),
         CategorySideLook(articleturnover::kPurchases).PostScriptWidth);
    MnuErtNyomtat = new QAction(QStringLiteral("Nyomtatás"), this);
    MnuErtNyomtat->setObjectName(QStringLiteral("MnuErtNyomtat"));
    XLVElad->addAction(MnuErtNyomtat);
    connect(MnuErtNyomtat, &QAction::triggered, this, &TCikkForgalom1Page::MnuErtNyomtatClick);
    MnuSzallNyomtat = new QAction(QStringLiteral("Nyomtatás"), this);
    MnuSzallNyomtat->setObjectName(QStringLiteral("MnuSzallNyomtat"));
    XLVesz->addAction(MnuSzallNyomtat);
    connect(MnuSzallNyomtat, &QAction::triggered, this, &TCikkForgalom1Page::MnuSzallNyomtatClick);
}

// Totals is a pointer to the member vector, so a field pushed through the returned copy lands in
// the page's own list.
TCikkForgalom1Page::TSide TCikkForgalom1Page::SideOf(articleturnover::TCategorySide side)
{
    return side == articleturnover::kSales ? TSide{XLVElad, salesBox_, &salesTotals_, OsszesKi}
                          : TSide{XLVesz, purchaseBox_, &purchaseTotals_, OsszesBe};
}

void TCikkForgalom1Page::CikkTabParLoad()
{
    if (categoriesLoaded_)
        return;
    // Set before the work starts, so a further call returns at once; running BuildSide twice would
    // add a second set of total fields.
    categoriesLoaded_ = true;
    categories_ = articleturnover::CikkTabParLoad(articleturnover::CategoryFilePath());
    BuildSide(articleturnover::kSales);
    BuildSide(articleturnover::kPurchases);
    if (!categories_.Dropped.isEmpty())
        PrfStd().Alert(Tr(QStringLiteral("rsCikkKategoriaTobb=Oldalanként legfeljebb 255 kategória lehet, "
                                         "kimaradt:"))
                       + u' ' + categories_.Dropped.join(QStringLiteral(", ")));
}

// Adds a quantity and a value column per category, and a total field in the box. Categories are
// taken in the order of OfSide, which fixes both the column order and the index of each field in
// Totals.
void TCikkForgalom1Page::BuildSide(articleturnover::TCategorySide which)
{
    const TSide side = SideOf(which);
    const TCategorySideLook look = CategorySideLook(which);
    QStringList captions{QStringLiteral("Kód"), QStringLiteral("Menny."), QStringLiteral("Érték")};
    int bottom = 0;
    for (const articleturnover::TArticleCategory* category : categories_.OfSide(which)) {
        const QString number = u'(' + QString::number(category->Number) + QStringLiteral(") ");
        captions << number + Text(QuantityTextLine) << number + Text(ValueTextLine);
        TSuperIO* total = CategoryTotalField(side.Box,
                                             QString::fromLatin1(look.TotalName) + QString::number(category->Number),
                                     number + category->CaptionText() + u':', look.PostScriptWidth);
        // The place follows from the category's number, not from a running count: number 2 gives 2
        // * 24 + 6 = 54. A gap in the numbers leaves a gap in the box.
        const int top = category->Number * kCategoryTotalStep + kCategoryTotalTop;
        total->setGeometry(3, top, look.Width, kCategoryTotalHeight);
        side.Totals->push_back(total);
        bottom = top + kCategoryTotalHeight;
    }
    // Leaves 3 pixels on each side of the fields and 6 below the last one; without categories the
    // height is just those 6.
    side.Box->resize(look.Width + 6, bottom + kCategoryTotalTop);
    side.List->setHeaderLabels(captions);
    for (int column = 1; column < captions.size(); ++column) {
        side.List->headerItem()->setTextAlignment(column, Qt::AlignRight);
        // Columns 0 to 2 keep their width. From 3 on the pairs start at odd numbers, so 3 and 5
        // are quantities, 4 and 6 values.
        if (column >= 3)
            side.List->setColumnWidth(column, column % 2 == 1 ? kCategoryQuantityWidth : kCategoryValueWidth);
    }
}

// The categories must be read before the turnover is computed, as both the calculation and the
// columns use them. The code is copied at its full field width.
void TCikkForgalom1Page::LoadPartner(const schema::UGYFEL_Record& partner)
{
    CikkTabParLoad();
    const QByteArray code(partner.kod, sizeof partner.kod);
    for (articleturnover::TCategorySide side : {articleturnover::kSales, articleturnover::kPurchases})
        ShowCategoryView(side, articleturnover::CategorySideTurnover(*Context().Data, categories_, code, side));
}

void TCikkForgalom1Page::ShowCategoryView(articleturnover::TCategorySide which,
                                          const articleturnover::TCategoryView& view)
{
    const TSide side = SideOf(which);
    side.List->setUpdatesEnabled(false);
    side.List->clear();
    const int columns = side.List->columnCount();
    for (const articleturnover::TCategoryViewRow& row : view.Rows) {
        auto* item = new QTreeWidgetItem(side.List);
        item->setText(0, PrfStd().FromDbText(row.Article).trimmed());
        item->setText(1, CategoryFigure(row.Quantity));
        item->setText(2, CategoryFigure(row.Value));
        // A cell's key is the list column of its quantity, with the value in the next one. With
        // two categories there are 7 columns: key 5 fills 5 and 6, while key 7 is skipped because
        // 8 is past the end.
        for (const auto& [column, cell] : row.Cells) {
            if (column + 1 >= columns)
                continue;
            item->setText(column, CategoryFigure(cell.first));
            item->setText(column + 1, CategoryFigure(cell.second));
        }
        for (int column = 1; column < columns; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    side.List->setUpdatesEnabled(true);
    // Walks the fields, not the results, so a field without a figure shows zero instead of the
    // previous partner's total.
    for (size_t n = 0; n < side.Totals->size(); ++n)
        (*side.Totals)[n]->SetPostScript(CategoryFigure(n < view.Totals.size() ? view.Totals[n] : 0));
    side.Grand->SetPostScript(CategoryFigure(view.Grand));
}

TF1Form* TCikkForgalom1Page::MnuErtNyomtatClick()
{
    return Print(XLVElad, SalesPrintLine);
}

TF1Form* TCikkForgalom1Page::MnuSzallNyomtatClick()
{
    return Print(XLVesz, PurchasesPrintLine);
}

TF1Form* TCikkForgalom1Page::Print(QTreeWidget* list, int titleLine)
{
    // Takes off the three fixed columns and halves the rest: 7 columns give 2 categories, and the
    // format below becomes "srrrrrr", one letter for each column.
    const int categories = (list->columnCount() - 3) / 2;
    // Noted before the sheet is made, so the list is known when this window becomes active again.
    refocus_ = list;
    return ListViewToSheet(*list, window(), Text(titleLine), QStringLiteral("Fkv685"),
                           u's' + QStringLiteral("rr").repeated(categories + 1), false, {}, false);
}

// Gives the focus back a single time after a print; clearing refocus_ keeps later activations from
// moving it. The event still goes on to the base class.
bool TCikkForgalom1Page::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && refocus_) {
        refocus_->setFocus();
        refocus_ = nullptr;
    }
    return TPartnerPage::event(event);
}
