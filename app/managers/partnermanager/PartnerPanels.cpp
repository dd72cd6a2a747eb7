/*
 * Turns the fixed-width fields of a partner record into the display texts of the two panels.
 */
#include "app/managers/partnermanager/PartnerPanels.h"

#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

namespace partnermanager {

namespace {

// The width is passed because a field that fills it need not end in a null character.
QByteArray Field(const char* field, int width)
{
    return QByteArray(field, width).trimmed();
}

} // namespace

QString AddressText(const schema::UGYFEL_Record& partner)
{
    const QByteArray joined = QByteArray::number(partner.irsz) + ' ' + Field(partner.varos, sizeof partner.varos)
                              + ", " + Field(partner.utca, sizeof partner.utca);
    // With irsz 0 and two blank fields, joined is "0 , " and trimming leaves "0 ,".
    const QString text = TPrfStd::FromDbText(joined.trimmed());
    // The joined text of a partner without any of the three.
    return text == QLatin1String("0 ,") ? QString() : text;
}

QString ForeignIdText(const schema::UGYFEL_Record& partner)
{
    return Tr(QStringLiteral("rsIdegenKod=Idegen azonosító")) + QStringLiteral(": ")
           + TPrfStd::FromDbText(QByteArrayView(partner.lkod, sizeof partner.lkod));
}

} // namespace partnermanager
