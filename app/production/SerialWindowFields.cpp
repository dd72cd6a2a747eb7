/*
 * Settles which warehouse applies to an article, shows its code and name in the window and hands
 * the code back to the caller.
 */
#include "app/production/SerialWindowFields.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QLabel>
#include <QLineEdit>

namespace serials {

namespace ops = vouchers::ops;
using vouchers::IsBlank;

// A given code wins and the article is then not read. A blank one is replaced by the article's own
// warehouse; if that read fails, the exception leaves before the field or label changes.
QByteArray ShowWarehouse(TTopMan& man, const QByteArray& code, const QLineEdit* article, QLineEdit* field,
                         QLabel* name)
{
    QByteArray warehouse = ops::FixedCode(code, 6);
    if (IsBlank(warehouse.constData(), 6)) {
        schema::CTORZS_Record record{};
        TTopFile* ctorzs = man.Ctorzs();
        if (!ops::ReadEqual(ctorzs, 0, ops::FixedCode(ToCp1250(article->text()), 8).constData(), 8, record))
            throw EBorvikaException(ctorzs->StatusText());
        warehouse = QByteArray(record.rkod, 6);
    }
    field->setText(FromCp1250(warehouse).trimmed());
    schema::UGYFEL_Record partner{};
    // Still blank here means the article names no warehouse either. An unknown code empties the
    // label, so no earlier name stays beside it, yet the code is still returned.
    if (IsBlank(warehouse.constData(), 6))
        name->setText(Tr(QStringLiteral("rsDefStocks=Alapértelmezés szerinti raktár")));
    else if (ops::ReadEqual(man.Ugyfel(), 0, warehouse.constData(), 6, partner))
        name->setText(FromCp1250(QByteArrayView(partner.nev, 40)).trimmed());
    else
        name->clear();
    return warehouse;
}

} // namespace serials
