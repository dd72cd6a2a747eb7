/*
 * Supplies the fixed tab captions of two managers and strips the access-key marks from a caption;
 * the position in each list is the tab's position.
 */
#include "app/managers/pages/ManagerPages.h"

QStringList PartnerManagerPageCaptions()
{
    return {QStringLiteral("&Személyes"),          QStringLiteral("&Bizonylatok"),
            QStringLiteral("&Havi forgalom"),      QStringLiteral("&Grafikon"),
            QStringLiteral("Szá&llító kintlevőség"), QStringLiteral("Pén&zügy"),
            QStringLiteral("Cikk forgalom &1"),    QStringLiteral("Cikk forgalom &2"),
            QStringLiteral("&Felhasználói adatok"), QStringLiteral("Köt&elezettségek"),
            QStringLiteral("Vevő &minősítés"),     QStringLiteral("Vevő &rendelés"),
            QStringLiteral("Ár"),                  QStringLiteral("&Események"),
            QStringLiteral("K&apcsolatok")};
}

QStringList ItemManagerPageCaptions()
{
    return {QStringLiteral("&Forgalom"),
            QStringLiteral("K&alkuláció"),
            QStringLiteral("Ké&szletek"),
            QStringLiteral("&Bizonylatok"),
            QStringLiteral("&Munkaszám"),
            QStringLiteral("&Charge szerinti készlet és foglalások"),
            QStringLiteral("&Elábé/Anyagfelhasználás"),
            QStringLiteral("Pa&rtnerek"),
            QStringLiteral("Á&rak"),
            QStringLiteral("Helyretárolás"),
            QStringLiteral("Dokumentumok"),
            QStringLiteral("Készlet korosítás")};
}

QString PageCaptionWithoutMarks(const QString& caption)
{
    QString text = caption;
    // Every "&" goes, wherever it stands: "Szá&llító kintlevőség" becomes "Szállító kintlevőség",
    // and "Ár" stays as it is. Changing a caption's other letters therefore also changes the name
    // the rights go by.
    return text.remove(u'&');
}
