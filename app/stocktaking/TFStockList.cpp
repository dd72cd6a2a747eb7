/*
 * Shows the present stock of ticked physical warehouses, valued at a chosen price type, in a
 * separate sheet window. The constructor lists the warehouses with a check box each;
 * BtnFeldolgClick collects the stock of the ticked ones for the day given and writes it into a new
 * viewer. The ticks in RaktList are the only record of the choice and are read anew at each run.
 */
#include "app/stocktaking/TFStockList.h"

#include "app/stock/Locations.h"
#include "app/stocktaking/rules/PhysicalStock.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace stocktaking {

TFStockList::TFStockList(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("FStockList"));
    setWindowTitle(QStringLiteral("Fizikai raktárak aktuális készlete"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));

    Keszletar = new QComboBox(this);
    Keszletar->setObjectName(QStringLiteral("Keszletar"));
    Keszletar->addItems({QStringLiteral("Bázis ár"), QStringLiteral("Szállítói katalógus ár"),
                         QStringLiteral("Nettó beszerzési ár"), QStringLiteral("Egyedi ár 1"),
                         QStringLiteral("Egyedi ár 2"), QStringLiteral("Egyedi ár 3"),
                         QStringLiteral("Utolsó beszerzési ár"), QStringLiteral("Elábé szerinti ár"),
                         QStringLiteral("Készlet ár"), QStringLiteral("Nyilvántartási ár")});
    // Index 2 is "Nettó beszerzési ár". The bare index goes on to WritePhysicalStock as the price
    // type, so the order of the items carries meaning and must not change alone.
    Keszletar->setCurrentIndex(2);
    auto* priceLabel = new QLabel(QStringLiteral("Ártípus készletértékhez:"), this);
    priceLabel->setBuddy(Keszletar);
    layout->addWidget(priceLabel);
    layout->addWidget(Keszletar);

    Datum = new TSuperIO(this);
    Datum->setObjectName(QStringLiteral("Datum"));
    Datum->SetEditEnabled(true);
    Datum->SetCaptionEnabled(true);
    Datum->SetCaption(QStringLiteral("Dátum:"));
    Datum->SetCaptionWidth(110);
    Datum->SetEditWidth(80);
    Datum->SetMaxLength(10);
    Datum->SetValueType(u'y');
    Datum->SetDate(TPrfStd::Today);
    Datum->setFixedHeight(22);
    layout->addWidget(Datum);

    RaktList = new QTreeWidget(this);
    RaktList->setObjectName(QStringLiteral("RaktList"));
    RaktList->setHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Megnevezés"), QStringLiteral("Csoport1"),
                               QStringLiteral("Csoport2")});
    RaktList->setRootIsDecorated(false);
    RaktList->setSelectionBehavior(QAbstractItemView::SelectRows);
    RaktList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(RaktList, 1);
    QStringList physical;
    stock::ListLocationWarehouses(man_->Ugyfel(), man_->Lokbox(), physical, true);
    for (const QString& code : physical) {
        // The key is the warehouse code blank-filled to 6 bytes, then zeros up to 255.
        QByteArray key = code.toLatin1().leftJustified(6, ' ');
        key.resize(255, '\0');
        // A fresh, zeroed record for each code, so that no name or group of the previous row can
        // carry over when a lookup finds nothing.
        schema::UGYFEL_Record partner{};
        man_->Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key.data());
        auto* item = new QTreeWidgetItem(
            RaktList, {code, TPrfStdFields::FromDbText(QByteArrayView(partner.nev, sizeof partner.nev)),
                       QString::fromLatin1(partner.gy1, 6).trimmed(), QString::fromLatin1(partner.gy2, 6).trimmed()});
        // Setting a state is what gives the row its check box.
        item->setCheckState(0, Qt::Unchecked);
    }

    auto* all = new QAction(QStringLiteral("Mindent kijelöl"), this);
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(all, &QAction::triggered, this, [this] { SelectAll(true); });
    auto* none = new QAction(QStringLiteral("Kijelölés megszüntetése"), this);
    connect(none, &QAction::triggered, this, [this] { SelectAll(false); });
    // The actions sit in no menu here; adding them to the dialog is what makes Ctrl+A work in it.
    addActions({all, none});

    BtnFeldolg = new TBtnFeldolg(this);
    BtnFeldolg->setObjectName(QStringLiteral("BtnFeldolg"));
    BtnFeldolg->setText(QStringLiteral("&Feldolgozás"));
    BtnFeldolg->SetHotKey(Qt::Key_F10);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    layout->addLayout(CentredButtonRow({BtnFeldolg, BtnPardon}));
    connect(BtnFeldolg, &QPushButton::clicked, this, &TFStockList::BtnFeldolgClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    resize(520, 440);
}

TFStockList::~TFStockList() = default;

// Shared by both actions; it sets every row, whatever its state before.
void TFStockList::SelectAll(bool ticked)
{
    for (int i = 0; i < RaktList->topLevelItemCount(); ++i)
        RaktList->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

// Each run makes a viewer of its own, so results for different days or price types can stand side
// by side.
void TFStockList::BtnFeldolgClick()
{
    QSet<QByteArray> ticked;
    for (int i = 0; i < RaktList->topLevelItemCount(); ++i)
        if (RaktList->topLevelItem(i)->checkState(0) == Qt::Checked)
            ticked.insert(RaktList->topLevelItem(i)->text(0).trimmed().toLatin1());
    const PackedDate day = Datum->GetDate();
    // Century comes first and apart from the year: 15 March 2024 is 20, 24, 3, 15.
    const std::uint8_t date4[4] = {day.Century, day.Year, day.Month, day.Day};
    const TPhysicalStock stock = CollectPhysicalStock(*man_, ticked, date4);
    // Lets go of the earlier viewer without closing it. With no stock to show, no window opens and
    // viewer_ stays null.
    viewer_ = nullptr;
    if (stock.empty())
        return;
    // Has no parent and deletes itself on closing, so it can stay open after this dialog is gone.
    viewer_ = new TF1Form(nullptr);
    viewer_->setAttribute(Qt::WA_DeleteOnClose);
    viewer_->setWindowTitle(windowTitle());
    // Filled before it is shown, so the window appears with its finished sheet.
    WritePhysicalStock(viewer_->F1Book(), *man_, stock, Keszletar->currentIndex(), windowTitle(),
                       Datum->Text());
    viewer_->show();
}

QWidget* CreateFStockList(QWidget* owner)
{
    // Takes the owner's top-level window as parent, or none without an owner.
    return new TFStockList(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
