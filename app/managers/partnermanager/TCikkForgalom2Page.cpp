/*
 * Lists a partner's incoming and outgoing articles within a date range and, for a clicked article,
 * the vouchers behind it. LoadPartner and DateExit both end in CikkForgalom2, which refills the
 * two side lists from the stored partner and the date fields. A row carries its article code,
 * which CikkPartnerList takes with the direction of the row's list to fill the lower list. The
 * date fields themselves hold the range, so it stays when the partner changes.
 */
#include "app/managers/partnermanager/TCikkForgalom2Page.h"

#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/sheetform/ListSheets.h"
#include "base/tables/BusinessYear.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The article code of a row, as stored; empty on the totals row.
constexpr int kTurnoverArticleRole = Qt::UserRole;

// Quantities and values have separate settings for their decimals, so the two functions are not
// interchangeable.
QString TurnoverQuantity(double value)
{
    return TPrfStd::FloatToFixed(value, Sysr().kpmenytiz);
}

QString TurnoverValue(double value)
{
    return TPrfStd::FloatToFixed(value, Sysr().kpkerekit);
}

// Numeric columns are found by their caption, because they stand at 2 and 3 in the side lists but
// at 1 and 2 in the voucher list. A reworded caption here needs the same change in the comparison,
// or its heading loses the right alignment.
QTreeWidget* TurnoverList(QWidget* parent, const char* name, const QStringList& captions)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(captions);
    for (int column = 0; column < captions.size(); ++column)
        if (captions[column] == QStringLiteral("Mennyiség") || captions[column] == QStringLiteral("Érték"))
            list->headerItem()->setTextAlignment(column, Qt::AlignRight);
    return list;
}

// Both ends count: first 2 and last 3 align two columns.
void AlignTurnoverNumbers(QTreeWidgetItem* item, int first, int last)
{
    for (int column = first; column <= last; ++column)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

// An empty caption switches the caption off, which lets the second date stand directly beside the
// first.
TSuperIO* TurnoverDateField(QWidget* parent, const char* name, const QString& caption)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaptionEnabled(!caption.isEmpty());
    if (!caption.isEmpty())
        field->SetCaption(caption);
    field->SetEditEnabled(true);
    field->SetValueType(u'y');
    field->setFixedHeight(22);
    return field;
}

}  // namespace

// Builds the lists, connects them and sets the dates to the business year. No turnover is
// collected yet, as there is no partner. The costs pointer may be null, which leaves the lists
// empty; otherwise it must stay valid while the page collects.
TCikkForgalom2Page::TCikkForgalom2Page(const TPartnerManagerContext& context, costs::TKltg* costs, QWidget* parent)
    : TPartnerPage(context, parent)
    , costs_(costs)
{
    setObjectName(QStringLiteral("CikkForgalom2"));
    auto* layout = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    Cikk2DatTol = TurnoverDateField(this, "Cikk2DatTol", QStringLiteral("Dátum:"));
    Cikk2DatIg = TurnoverDateField(this, "Cikk2DatIg", QString());
    dates->addWidget(Cikk2DatTol);
    dates->addWidget(Cikk2DatIg);
    dates->addStretch();
    layout->addLayout(dates);
    Panels = new QSplitter(Qt::Vertical, this);
    Panels->setObjectName(QStringLiteral("CikkForgalom2Panels"));
    SidePanels = new QSplitter(Qt::Horizontal, Panels);
    SidePanels->setObjectName(QStringLiteral("CikkForgalom2Sides"));
    const QStringList sideColumns{QStringLiteral("Cikk"), QStringLiteral("Megnevezés"), QStringLiteral("Mennyiség"),
                                  QStringLiteral("Érték")};
    // Returns the list so that the caller can store it; the panel around it, with its label,
    // belongs to the splitter.
    auto side = [&](const QString& caption, const char* name) {
        auto* panel = new QWidget(SidePanels);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QLabel(caption, panel));
        QTreeWidget* list = TurnoverList(panel, name, sideColumns);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        column->addWidget(list);
        SidePanels->addWidget(panel);
        return list;
    };
    XLVCbe = side(QStringLiteral("Bevétel"), "XLVCbe");
    XLVCki = side(QStringLiteral("Kiadás"), "XLVCki");
    XLVCikkPartner = TurnoverList(Panels, "XLVCikkPartner",
                          {QStringLiteral("Azonosító"), QStringLiteral("Mennyiség"), QStringLiteral("Érték"),
                           QStringLiteral("Raktár")});
    // These two calls fix the order: the side lists above, the vouchers of the clicked article
    // below.
    Panels->addWidget(SidePanels);
    Panels->addWidget(XLVCikkPartner);
    layout->addWidget(Panels, 1);

    BevetelPrint = new QAction(QStringLiteral("Bevételek nyomtatása"), this);
    BevetelPrint->setObjectName(QStringLiteral("BevetelPrint"));
    XLVCbe->addAction(BevetelPrint);
    connect(BevetelPrint, &QAction::triggered, this, &TCikkForgalom2Page::BevetelPrintClick);
    KiadasPrint = new QAction(QStringLiteral("Kiadások nyomtatása"), this);
    KiadasPrint->setObjectName(QStringLiteral("KiadasPrint"));
    XLVCki->addAction(KiadasPrint);
    connect(KiadasPrint, &QAction::triggered, this, &TCikkForgalom2Page::KiadasPrintClick);

    // 1 stands for the incoming list and -1 for the outgoing one; the value goes unchanged to the
    // voucher search. Clicking and activating may both fire for one row, which does no harm
    // because the lower list is cleared before it is filled.
    for (auto [list, direction] : {std::pair{XLVCbe, 1}, std::pair{XLVCki, -1}}) {
        const int wanted = direction;
        auto show = [this, wanted](QTreeWidgetItem* row) { CikkPartnerList(row, wanted); };
        connect(list, &QTreeWidget::itemClicked, this, show);
        connect(list, &QTreeWidget::itemActivated, this, show);
    }
    // Connected to leaving the field, so the lists are not collected again while a date is being
    // typed.
    Cikk2DatTol->OnExit = [this](TCustomSuperIO* field) { return DateExit(static_cast<TSuperIO*>(field)); };
    Cikk2DatIg->OnExit = [this](TCustomSuperIO* field) { return DateExit(static_cast<TSuperIO*>(field)); };

    PackedDate from, to;
    BusinessYear().YearStartDatum(from);
    BusinessYear().YearEndDatum(to);
    SetDateRange(from, to);
}

// Sets the fields without refilling the lists; a caller that changes the range later has to reload
// for the rows to match it.
void TCikkForgalom2Page::SetDateRange(const PackedDate& from, const PackedDate& to)
{
    Cikk2DatTol->SetDate(from);
    Cikk2DatIg->SetDate(to);
}

articleturnover::TDateRange TCikkForgalom2Page::DateRange() const
{
    return {Cikk2DatTol->GetDate(), Cikk2DatIg->GetDate()};
}

// The code is copied because later date changes and row clicks need it after the record has gone.
void TCikkForgalom2Page::LoadPartner(const schema::UGYFEL_Record& partner)
{
    partner_ = QByteArray(partner.kod, sizeof partner.kod);
    CikkForgalom2();
}

// The date is moved into the business year and written back before the reload, so the field shows
// the date that is really used. Returns true in every case.
bool TCikkForgalom2Page::DateExit(TSuperIO* field)
{
    PackedDate date = field->GetDate();
    BusinessYear().MoveIntoBusinessYear(date);
    field->SetDate(date);
    CikkForgalom2();
    return true;
}

// Clears all three lists first: the vouchers below belong to a row that is about to disappear.
// Without a partner or costs the lists then stay empty.
void TCikkForgalom2Page::CikkForgalom2()
{
    XLVCbe->clear();
    XLVCki->clear();
    XLVCikkPartner->clear();
    if (partner_.isEmpty() || !costs_)
        return;
    const articleturnover::TArticleTurnover turnover =
        articleturnover::CollectArticleTurnover(*Context().Data, *costs_, partner_, DateRange());
    ShowSide(XLVCbe, turnover.In);
    ShowSide(XLVCki, turnover.Out);
}

// Appends to the list and does not clear it; CikkForgalom2 has done so. Painting is held back
// until the rows are in.
void TCikkForgalom2Page::ShowSide(QTreeWidget* list, const articleturnover::TArticleTurnoverSide& side)
{
    list->setUpdatesEnabled(false);
    for (const articleturnover::TArticleTurnoverRow& row : side.Rows) {
        auto* item = new QTreeWidgetItem(list, {PrfStd().FromDbText(row.Article).trimmed(), row.Name,
                                                TurnoverQuantity(row.Quantity), TurnoverValue(row.Value)});
        // Keeps the code as stored, since the visible text is converted and trimmed and would not
        // serve for the voucher search.
        item->setData(0, kTurnoverArticleRole, row.Article);
        AlignTurnoverNumbers(item, 2, 3);
    }
    // Added even when the side has no rows. It gets no article code, which is how CikkPartnerList
    // tells it from an article.
    auto* totals =
        new QTreeWidgetItem(list, {QString(), QString(), TurnoverQuantity(side.Quantity), TurnoverValue(side.Value)});
    AlignTurnoverNumbers(totals, 2, 3);
    list->setUpdatesEnabled(true);
}

// Shows the vouchers of the row's article for the range now in the date fields. The totals row or
// a null row yields an empty code and just clears the list.
void TCikkForgalom2Page::CikkPartnerList(QTreeWidgetItem* row, int direction)
{
    XLVCikkPartner->setUpdatesEnabled(false);
    XLVCikkPartner->clear();
    const QByteArray article = row ? row->data(0, kTurnoverArticleRole).toByteArray() : QByteArray();
    if (!article.isEmpty() && !partner_.isEmpty() && costs_) {
        for (const articleturnover::TArticleVoucherRow& voucher :
             articleturnover::CikkPartnerList(*Context().Data, *costs_, partner_, article, direction, DateRange())) {
            auto* item = new QTreeWidgetItem(XLVCikkPartner, {voucher.Voucher, TurnoverQuantity(voucher.Quantity),
                                                              TurnoverValue(voucher.Value), voucher.Warehouse});
            AlignTurnoverNumbers(item, 1, 2);
        }
    }
    XLVCikkPartner->setUpdatesEnabled(true);
}

TF1Form* TCikkForgalom2Page::BevetelPrintClick()
{
    return Print(XLVCbe);
}

TF1Form* TCikkForgalom2Page::KiadasPrintClick()
{
    return Print(XLVCki);
}

// Meant for the two side lists: the format "ssrr" matches their code, name, quantity and value
// columns. The range is read from the fields when printing and goes along as an extra line of
// text.
TF1Form* TCikkForgalom2Page::Print(QTreeWidget* list)
{
    const articleturnover::TDateRange range = DateRange();
    const QString dates = QStringLiteral("Dátum:") + TPrfStdDates::DatumToStr(range.From) + u'-'
                          + TPrfStdDates::DatumToStr(range.To);
    return ListViewToSheet(*list, window(), window()->windowTitle(), QStringLiteral("Fkv504"), QStringLiteral("ssrr"),
                           false, {dates}, false);
}
