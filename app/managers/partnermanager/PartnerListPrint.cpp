/*
 * Builds the sheet title from the given text and the bracketed partner code, then leaves the
 * conversion to ListViewToSheet.
 */
#include "app/managers/partnermanager/PartnerListPrint.h"

#include "base/sheetform/ListSheets.h"

TF1Form* PrintPartnerList(QTreeWidget& list, QWidget* owner, const QString& title, const QString& partnerCode,
                          const QString& columnTypes)
{
    return ListViewToSheet(list, owner, title + u'[' + partnerCode + u']', QStringLiteral("Fkv685"), columnTypes,
                           false, {}, false);
}
