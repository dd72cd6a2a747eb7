/*
 * Sets up the shared pick form for one record file, without an order box, and gives the window an
 * icon when the bitmap resource exists.
 */
#include "app/picklists/common/TUtoKalkLis.h"

#include "base/controls/ResourceBitmaps.h"

#include <QIcon>

TUtoKalkLis::TUtoKalkLis(QWidget* parent)
    : TRecordPickForm(parent, {QStringLiteral("UtoKalkLis"), QStringLiteral("UtoKalkLis"), QStringLiteral("UTKALK.BDT"),
                               QStringLiteral("UtoKalk"), {}})
{
    if (HasResourceBitmap(QStringLiteral("SLISTA")))
        setWindowIcon(QIcon(ResourceBitmap(QStringLiteral("SLISTA"))));
    Start();
}
