/*
 * Puts a two-tab bar above the supplier list; the selected tab decides whether the stock column is
 * visible. The tab index travels as the single byte of PlacementData: set to a default before
 * Start, read after it, and written again by the destructor before the base class saves it.
 */
#include "app/picklists/common/TSzalLis.h"

#include <QTabBar>

#include <algorithm>

TSzalLis::TSzalLis(QWidget* parent)
    : TRecordPickForm(parent, {QStringLiteral("SzalLis"), QStringLiteral("Szállítói cikk lista"),
                               QStringLiteral("SZALIT.BDT"), QStringLiteral("Szallitoi cikk lista"),
                               {QStringLiteral("Saját cikkód szerint"), QStringLiteral("Szállító kód szerint"),
                                QStringLiteral("Szállító cikkód szerint"),
                                QStringLiteral("Szállító megnevezés szerint")},
                               2, TLstd::foFilter | TLstd::foHipos | TLstd::foSelected})
{
    KeszletTab = new QTabBar(this);
    KeszletTab->setObjectName(QStringLiteral("KeszletTab"));
    KeszletTab->addTab(QStringLiteral("Normál lista"));
    KeszletTab->addTab(QStringLiteral("Készletes lista"));
    KeszletTab->setGeometry(0, 0, 560, 26);
    // Moved down to make room for the tabs; 28 + 302 keeps the bottom edge at 330, above the
    // buttons.
    lista->setGeometry(0, 28, 560, 302);
    PlacementData = QByteArray(1, char(tbNormal));
    Start();
    // The byte is read as unsigned and forced into the range 0 to 1, so a stored 255 selects tab
    // 1.
    KeszletTab->setCurrentIndex(std::clamp<int>(static_cast<uint8_t>(PlacementData[0]), tbNormal, tbKeszletes));
    KeszletTabChange();
    // Connected last, so restoring the tab does not run the handler a second time.
    connect(KeszletTab, &QTabBar::currentChanged, this, &TSzalLis::KeszletTabChange);
}

TSzalLis::~TSzalLis()
{
    PlacementData[0] = static_cast<char>(KeszletTab->currentIndex());
}

void TSzalLis::KeszletTabChange()
{
    // The stock tab shows the column with the width of the description as it is now.
    LoadRecLeir(lista->RecLeir);
    if (StockColumn < lista->Grid()->columnCount()) {
        const bool stock = KeszletTab->currentIndex() == tbKeszletes;
        lista->Grid()->setColumnHidden(StockColumn, !stock);
        if (stock)
            lista->Grid()->setColumnWidth(StockColumn, lista->RecLeir.Columns[StockColumn].Width);
    }
    if (lista->Buffer != nullptr)
        lista->RefreshData();
}
