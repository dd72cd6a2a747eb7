/*
 * Shows reserved order lines in a checkable tree and turns them into vouchers. FillList keeps the
 * lines in lines_ and stores each one's index in its tree item; Run and Partial find the line
 * again through that index, so tree and vector have to be refilled together. Run works from the
 * ticks, Partial from the current row. Both build a fresh TReservationInvoicing over the window's
 * one data module, print what its assembly collected, and then refill the list.
 */
#include "app/invoicing/collective/TCsSz3Form.h"

#include "app/frames/functions/Openers.h"
#include "app/invoicing/collective/FormFields.h"
#include "app/invoicing/collective/ReservationInvoicing.h"
#include "app/print/TSzamla.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/WorkCalendar.h"
#include "base/settings/Tert.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using invoicing::Button;

TCsSz3Form::TCsSz3Form(QWidget* owner)
    : QDialog(owner), data_(std::make_unique<TDMFkw32>()), szamla_(std::make_unique<TSzamla>(this))
{
    setObjectName(QStringLiteral("CsSz3Form"));
    setWindowTitle(QStringLiteral("Foglalt rendelések számlázása"));
    // Closing the window also frees it, so an instance has to be created with new, as the
    // registered factory does.
    setAttribute(Qt::WA_DeleteOnClose);
    Menu = new QMenuBar(this);
    QMenu* run = Menu->addMenu(QStringLiteral("Feldolgozás"));
    SzamlaKeszites = run->addAction(QStringLiteral("Számla készítés"));
    SzallitoKeszites = run->addAction(QStringLiteral("Szállítólevél készítése"));
    ReszSzamla = run->addAction(QStringLiteral("Rész számla készítés"));
    ReszSzallito = run->addAction(QStringLiteral("Rész szállítólevél készítés"));
    // The number is the voucher type handed on to the run: 1 for an invoice, 12 for a delivery
    // note. The partial actions use the same two values.
    connect(SzamlaKeszites, &QAction::triggered, this, [this] { Run(1); });
    connect(SzallitoKeszites, &QAction::triggered, this, [this] { Run(12); });
    connect(ReszSzamla, &QAction::triggered, this, [this] { Partial(1); });
    connect(ReszSzallito, &QAction::triggered, this, [this] { Partial(12); });

    XLV = new QTreeWidget(this);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->setRootIsDecorated(false);
    // Several rows can be selected at once for TickSelected. Selection and ticks are separate
    // states: selecting a row does not tick it.
    XLV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    XLV->setHeaderLabels({QStringLiteral("Bizonylat"), QStringLiteral("Partner"), QStringLiteral("Parner neve"),
                          QStringLiteral("Cikk"), QStringLiteral("Megnevezés"), QStringLiteral("Foglalt"),
                          QStringLiteral("Rendelt"), QStringLiteral("Érték"), QStringLiteral("Idegen  kód"),
                          QStringLiteral("telepkód")});
    BtnKijeloles = Button(new TXButton(this), QStringLiteral("BtnKijeloles"), QStringLiteral("&Kijelölés"));
    BtnTorles = Button(new TXButton(this), QStringLiteral("BtnTorles"), QStringLiteral("Törlés"));
    BtnEgyeztet = Button(new TXButton(this), QStringLiteral("BtnEgyeztet"), QStringLiteral("&Egyeztet"));
    BtnPardon = Button(new TBtnPardon(this), QStringLiteral("BtnPardon"));
    Fizmod = new QComboBox(this);
    Fizmod->setObjectName(QStringLiteral("Fizmod"));
    Fizmod->addItems({QStringLiteral("Bizonylat ügyfél"), QStringLiteral("Fizetôközpont")});
    // Starts with nothing chosen. The runs test for index 1, so -1 counts the same as the first
    // entry, "Bizonylat ügyfél".
    Fizmod->setCurrentIndex(-1);
    auto* pricing = new QLabel(QStringLiteral("Árképzés módja:"), this);
    pricing->setBuddy(Fizmod);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {BtnKijeloles, BtnTorles, BtnEgyeztet})
        buttons->addWidget(button);
    buttons->addWidget(pricing);
    buttons->addWidget(Fizmod);
    buttons->addStretch(1);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(Menu);
    layout->addWidget(XLV, 1);
    layout->addLayout(buttons);

    connect(BtnKijeloles, &QAbstractButton::clicked, this, [this] { TickAll(true); });
    connect(BtnTorles, &QAbstractButton::clicked, this, [this] { TickAll(false); });
    connect(BtnEgyeztet, &QAbstractButton::clicked, this, &TCsSz3Form::TickSelected);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::close);
    LoadCalendar(PrgIni().YearText, calendar_, false);
    resize(760, 420);
    // Comes last because it needs both XLV and data_ in place.
    FillList();
}

// Defined here, where TDMFkw32 and TSzamla are complete types; the header only forward-declares
// them, and unique_ptr needs the full type to delete.
TCsSz3Form::~TCsSz3Form() = default;

void TCsSz3Form::FillList()
{
    XLV->clear();
    // Replaces the whole vector, so indexes held by earlier tree items become meaningless; the
    // tree was cleared just above for that reason.
    lines_ = vouchers::FillReservationList(data_->TopMan, Ert().foglalall);
    const auto number = [](double value, int decimals) { return TPrfStdNumbers::FloatToNumStr(value, decimals); };
    for (size_t n = 0; n < lines_.size(); ++n) {
        const vouchers::TReservationLine& line = lines_[n];
        auto* item = new QTreeWidgetItem(XLV);
        item->setText(0, FromCp1250(line.order).trimmed());
        item->setText(1, FromCp1250(line.partner).trimmed());
        item->setText(2, line.partnerName);
        item->setText(3, FromCp1250(line.article).trimmed());
        item->setText(4, line.articleName);
        item->setText(5, number(line.reserved, Sysr().kpmenytiz));
        item->setText(6, number(line.ordered, Sysr().kpmenytiz));
        item->setText(7, number(line.value, Sysr().kpkerekit));
        item->setText(8, line.foreignCode);
        item->setText(9, QString::number(line.site));
        // Run and Partial look the line up by this index and not by the row's position, so the
        // link does not depend on the order of rows in the tree.
        item->setData(0, Qt::UserRole, qulonglong(n));
        // A refill sets the ticks anew: lines reserved in full are ticked, and ticks set by hand
        // are lost.
        item->setCheckState(0, line.Full() ? Qt::Checked : Qt::Unchecked);
    }
}

void TCsSz3Form::TickAll(bool ticked)
{
    for (int n = 0; n < XLV->topLevelItemCount(); ++n)
        XLV->topLevelItem(n)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void TCsSz3Form::TickSelected()
{
    // Rows outside the selection lose their tick, so with nothing selected this clears the whole
    // list.
    for (int n = 0; n < XLV->topLevelItemCount(); ++n) {
        QTreeWidgetItem* item = XLV->topLevelItem(n);
        item->setCheckState(0, item->isSelected() ? Qt::Checked : Qt::Unchecked);
    }
}

void TCsSz3Form::Run(int btip)
{
    std::vector<vouchers::TReservationLine> ticked;
    for (int n = 0; n < XLV->topLevelItemCount(); ++n) {
        QTreeWidgetItem* item = XLV->topLevelItem(n);
        // Copies the line, so the run works on its own vector and not on lines_.
        if (item->checkState(0) == Qt::Checked)
            ticked.push_back(lines_[item->data(0, Qt::UserRole).toULongLong()]);
    }
    if (ticked.empty())
        return;
    invoicing::TReservationInvoicing run(*data_, {Fizmod->currentIndex() == 1, calendar_});
    try {
        // A result of zero means there is nothing to print, and the print step is skipped.
        if (run.Run(btip, ticked) > 0)
            run.Assembly().PrintCollected(*szamla_);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    // Reached after an exception too, so the list shows the reservations as they stand after the
    // attempt.
    FillList();
}

void TCsSz3Form::Partial(int btip)
{
    // Takes the one current row; ticks and any further selected rows play no part here.
    QTreeWidgetItem* item = XLV->currentItem();
    if (!item)
        return;
    invoicing::TReservationInvoicing run(*data_, {Fizmod->currentIndex() == 1, calendar_});
    try {
        if (run.Partial(btip, lines_[item->data(0, Qt::UserRole).toULongLong()]))
            run.Assembly().PrintCollected(*szamla_);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    FillList();
}

void RegisterReservationInvoicingFunction()
{
    RegisterFunctionFactory(QStringLiteral("CSSZ3"), [](QWidget* owner) -> QWidget* {
        // The dialog is parented to the owner's top-level window; without an owner it stands
        // alone.
        return new TCsSz3Form(owner ? owner->window() : nullptr);
    });
}
