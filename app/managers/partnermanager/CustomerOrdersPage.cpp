/*
 * Shows a partner's customer-order lines in a flat tree and refills it from scratch on each
 * LoadPartner call. The lines come from partnermanager::CustomerOrderLines, which reads them
 * through the window's data module; the page turns them into text and keeps no copy. The header
 * captions stand in the order of TColumn, and the cells are addressed by that enum, so a new
 * column has to be put into both at the same position.
 */
#include "app/managers/partnermanager/CustomerOrdersPage.h"

#include "app/managers/partnermanager/PartnerFinance.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/WindowOps.h"

#include <QIcon>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int kOrderQuantityWidth = 10;

QString OrderQuantity(double value)
{
    // Right-justified to ten characters after rounding to the decimals set in kpmenytiz; a longer
    // number keeps its full length.
    return TPrfStdNumbers::FloatToFixed(value, Sysr().kpmenytiz).rightJustified(kOrderQuantityWidth);
}

// "SPARDON16" for a pardoned line, "SRENDBEN16" for the others.
QIcon OrderStatusIcon(bool pardoned)
{
    // Loaded once, on the first call. A name that fails to load leaves an empty icon in its place,
    // so that the second icon stays at index 1 and no line gets the wrong one.
    static const QList<QIcon> icons = [] {
        QList<QIcon> list;
        for (const char* name : {"SPARDON16", "SRENDBEN16"})
            if (!AddResourceIcon(list, QLatin1String(name) + QStringLiteral(".svg")))
                list << QIcon();
        return list;
    }();
    return icons[pardoned ? 0 : 1];
}

} // namespace

TCustomerOrdersPage::TCustomerOrdersPage(const TPartnerManagerContext& context, QWidget* parent)
    : TPartnerPage(context, parent)
{
    setObjectName(QStringLiteral("VevoRendeles"));
    auto* layout = new QVBoxLayout(this);
    XLVRend = new QTreeWidget(this);
    XLVRend->setObjectName(QStringLiteral("XLVRend"));
    XLVRend->setRootIsDecorated(false);
    XLVRend->setHeaderLabels({QStringLiteral("Rendelés"), QStringLiteral("Kód"), QStringLiteral("Idegen  kód"),
                              QStringLiteral("Megnevezés"), QStringLiteral("Dátum"), QStringLiteral("Rendelt"),
                              QStringLiteral("Foglalt"), QStringLiteral("Szabad készlet"), QStringLiteral("S"),
                              QStringLiteral("Számlázott")});
    layout->addWidget(XLVRend);
}

void TCustomerOrdersPage::LoadPartner(const schema::UGYFEL_Record& partner)
{
    XLVRend->setUpdatesEnabled(false);
    XLVRend->clear();
    for (const partnermanager::TOrderLine& line :
         partnermanager::CustomerOrderLines(QByteArrayView(partner.kod, sizeof partner.kod), *Context().Data)) {
        auto* item = new QTreeWidgetItem(XLVRend, {FromCp1250(line.order)});
        // Without its row the line shows the order alone and leaves its other columns blank.
        if (!line.rowFound)
            continue;
        PackedDate date;
        // Copies the raw date bytes into the packed form that DatumToStr takes.
        std::memcpy(&date, line.fulfilmentDate, sizeof date);
        item->setText(ocArticle, FromCp1250(line.article));
        item->setText(ocForeignCode, line.foreignCode);
        item->setText(ocName, line.name);
        item->setText(ocDate, TPrfStdDates::DatumToStr(date));
        item->setText(ocOrdered, OrderQuantity(line.ordered));
        item->setText(ocReserved, OrderQuantity(line.reserved));
        item->setText(ocFree, OrderQuantity(line.freeStock));
        item->setIcon(ocStatus, OrderStatusIcon(line.pardoned));
        item->setText(ocInvoiced, OrderQuantity(line.invoiced));
    }
    XLVRend->setUpdatesEnabled(true);
    if (XLVRend->topLevelItemCount() > 0)
        XLVRend->setCurrentItem(XLVRend->topLevelItem(0));
}
