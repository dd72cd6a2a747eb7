/*
 * Sets up a record pick form for the asset file by passing its names, order captions and filter
 * options to the base class, then adds a status bar with two labels. The base's Start is called
 * last, when the bar and its panels exist.
 */
#include "app/picklists/assets/TEszkozLis.h"

#include "base/controls/ResourceBitmaps.h"

#include <QLabel>
#include <QStatusBar>

TEszkozLis::TEszkozLis(QWidget* parent)
    : TRecordPickForm(parent, {QStringLiteral("EszkozLis"), QStringLiteral("Tárgyieszközök listája"),
                               QStringLiteral("ESZKOZ.BDT"), QStringLiteral("Eszköz Fejlap"),
                               {QStringLiteral("Leltári szám"), QStringLiteral("Főrész leltári száma"),
                                QStringLiteral("Szerkezet szerint"), QStringLiteral("Név szerint"),
                                QStringLiteral("Cikkód szerint"), QStringLiteral("Partner szerint (gyártó)"),
                                QStringLiteral("Költséghely szerint")},
                               0, TLstd::foFilter | TLstd::foHipos})
{
    if (HasResourceBitmap(QStringLiteral("SLISTA")))
        setWindowIcon(QIcon(ResourceBitmap(QStringLiteral("SLISTA"))));
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar->setSizeGripEnabled(false);
    // The captions are UTF-8 bytes, hence the fromUtf8 below.
    const struct { const char* Caption; int Width; } panels[] = {{"Cikk:", 280}, {"Szállító:", 244}};
    for (int i = 0; i < 2; ++i) {
        panels_[i] = new QLabel(QString::fromUtf8(panels[i].Caption), StatusBar);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        panels_[i]->setFixedWidth(panels[i].Width);
        StatusBar->addWidget(panels_[i]);
    }
    resize(560, 400);
    // The bar is placed by hand: 372 + 24 ends 4 pixels above the form's bottom at 400, and the
    // panels' 280 + 244 = 524 fit its width of 560.
    StatusBar->setGeometry(0, 372, 560, 24);
    Start();
}
