/*
 * Answers three kinds of call from a list: it fills in a row's stock, composes the status texts of
 * the selected row, or says whether a row may be taken. Acceptance is decided from the arguments
 * alone, before any file is read. The other two calls share one read of the article and then look
 * up either its stock or the partner. Results go back through the row and the panel list, since
 * both calls return true whatever was found.
 */
#include "app/vouchers/DeliveryList.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherTexts.h"

#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/settings/WarehouseLetters.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <cstring>

namespace vouchers {
namespace {

// A name field as text: up to its first zero byte, blanks trimmed.
QString NameText(const char* field, int width)
{
    // The length is capped at the field width because a full field has no closing zero byte.
    return FromCp1250(QByteArrayView(field, qstrnlen(field, uint(width)))).trimmed();
}

} // namespace

bool DeliveryListRowHook(int kind, uint8_t mode, QStringList* statusPanels, TDeliveryListRow& row, TTopFile& ctorzs,
                         TTopFile& ugyfel, TTopFile& akeszl)
{
    if (kind == kDeliveryRowAccepted)
        return mode != 0 && row.value < 0;
    if (kind != kDeliveryRowShown && kind != kDeliveryRowSelected)
        return true;
    const QByteArray code = ops::FixedCode(row.article, 8);
    schema::CTORZS_Record article{};
    // Kept as a flag because a selected row still shows its partner when the article is missing.
    const bool found = ops::ReadEqual(&ctorzs, 0, code.constData(), 8, article);
    switch (kind) {
    case kDeliveryRowShown: {
        // When this fails, the row keeps the stock and warehouse it came with.
        if (!found || !(Sysr().statusz || article.stat != 0) || (mode != 1 && mode != 2))
            return true;
        if (IsBlank(row.warehouse.constData(), int(row.warehouse.size()))) {
            // The warehouse is filled into the local article record and copied to the row from
            // there, so the caller also sees which one was used.
            FillWarehouseFromLetter(article, Sysr().telephely.isEmpty() ? ' ' : Sysr().telephely.at(0));
            row.warehouse = QByteArray(article.rkod, 6);
        }
        // The search uses 16 bytes: 6 of warehouse, 8 of article and 2 that stay zero from this
        // initialisation.
        uint8_t key[255] = {};
        std::memcpy(key, ops::FixedCode(row.warehouse, 6).constData(), 6);
        std::memcpy(key + 6, code.constData(), 8);
        schema::AKESZL_Record stock{};
        row.stock = ops::ReadEqual(&akeszl, 0, key, 16, stock) ? stock.menny : 0;
        return true;
    }
    case kDeliveryRowSelected: {
        if (!statusPanels)
            return true;
        schema::UGYFEL_Record partner{};
        const QByteArray supplier = ops::FixedCode(row.supplier, 6);
        const QString partnerName = ops::ReadEqual(&ugyfel, 0, supplier.constData(), 6, partner)
            ? NameText(partner.nev, sizeof partner.nev)
            : QString();
        const QString articleName = found ? NameText(article.cnev, sizeof article.cnev) : QString();
        *statusPanels = {Tr(QStringLiteral("rsSzalito=Szállító")) + u':' + partnerName,
                         Tr(QStringLiteral("rsCikknev=Cikk neve")) + u':' + articleName};
        return true;
    }
    default:
        return true;
    }
}

} // namespace vouchers
