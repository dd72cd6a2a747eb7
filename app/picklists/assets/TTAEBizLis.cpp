/*
 * Configures the shared record pick form for asset documents with four order captions and an icon,
 * then starts it. The last base argument, 178 + 10 = 188, takes in the event name that follows the
 * record, so it must change with those constants.
 */
#include "app/picklists/assets/TTAEBizLis.h"

#include "base/controls/ResourceBitmaps.h"

TTAEBizLis::TTAEBizLis(QWidget* parent)
    : TRecordPickForm(parent, {QStringLiteral("TAEBizLis"), QStringLiteral("Tárgyi eszköz bizonylat lista"),
                               QStringLiteral("BIZALL.BDT"), QStringLiteral("TAEbizonylat"),
                               {QStringLiteral("Bizonylatszám szerint"),
                                QStringLiteral("Leltári szám+aktivitás szerint"),
                                QStringLiteral("Leltári szám+dátum szerint"),
                                QStringLiteral("Könyvelési bizonylat száma")},
                               0, TLstd::foFilter, EventNameOffset + EventNameLength})
{
    if (HasResourceBitmap(QStringLiteral("SLISTA")))
        setWindowIcon(QIcon(ResourceBitmap(QStringLiteral("SLISTA"))));
    Start();
}
