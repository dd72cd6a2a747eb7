/*
 * Shows the workbook of a turnover object that the page does not own, and keeps the unit menu in
 * step with it. Edited cells and unit choices go to turnover_, and its Changed signal comes back
 * to TickUnit, so the tick follows the object even when the unit is switched elsewhere. The page
 * holds turnover_ by reference, so that object must outlive it.
 */
#include "app/managers/partnermanager/TTurnoverSheetPage.h"

#include "app/managers/partnermanager/MonthTurnover.h"
#include "base/core/TPrfStd.h"
#include "base/sheetview/TSheetView.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QVBoxLayout>

using partnermanager::kTurnoverUnits;

TTurnoverSheetPage::TTurnoverSheetPage(const TPartnerManagerContext& context,
                                       partnermanager::TMonthTurnover& turnover, QWidget* parent)
    : TPartnerPage(context, parent), turnover_(turnover)
{
    setObjectName(QStringLiteral("HaviForgalom"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    F1Book = new TSheetView(this);
    F1Book->setObjectName(QStringLiteral("F1Book"));
    F1Book->SetBook(&turnover_.Book());
    layout->addWidget(F1Book);

    unitMenu_ = new QMenu(QStringLiteral("Eg&ység"), this);
    unitMenu_->setObjectName(QStringLiteral("Egysegek"));
    auto* units = new QActionGroup(unitMenu_);
    static const char* const kNames[] = {"Egy", "ezer", "Szazezer", "Millio"};
    // The unit number indexes kNames, kTurnoverUnits and unitActions_ alike, so the three must
    // keep the same order and length.
    for (int unit = 0; unit < int(kTurnoverUnits.size()); ++unit) {
        QAction* action = unitMenu_->addAction(QString::fromUtf8(kTurnoverUnits[size_t(unit)].caption));
        action->setObjectName(QString::fromLatin1(kNames[unit]));
        action->setCheckable(true);
        units->addAction(action);
        connect(action, &QAction::triggered, this, [this, unit] { turnover_.SetUnit(unit); });
        unitActions_[size_t(unit)] = action;
    }
    F1Book->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(F1Book, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { unitMenu_->popup(F1Book->viewport()->mapToGlobal(pos)); });
    connect(F1Book, &TSheetView::EntryStored, this, [this](int row, int col) { turnover_.TakeEditedCell(row, col); });
    connect(F1Book, &TSheetView::EntryRefused, this, [](const QString& message) { PrfStd().ShowMsg(message); });
    connect(&turnover_, &partnermanager::TMonthTurnover::Changed, this, &TTurnoverSheetPage::TickUnit);
    TickUnit();
}

void TTurnoverSheetPage::LoadPartner(const schema::UGYFEL_Record& partner)
{
    // The number returned by one load is handed to the next; it starts at 0.
    shownLoad_ = turnover_.LoadFor(partner, shownLoad_);
}

void TTurnoverSheetPage::TickUnit()
{
    // setChecked does not emit triggered, so this cannot call SetUnit again. The exclusive group
    // unticks the previous unit.
    unitActions_[size_t(turnover_.Unit())]->setChecked(true);
}
