// KOVA's settings, one field per key of kova.ini in the file's order; the
// common services load and save the file, the data module's statements and
// the windows read the fields. The values here are those before the file is
// read (a missing key keeps them).
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <array>

namespace kova::data {

// The font of the tree rows of one event status.
struct TKovaStatusStyle {
    bool Felkover = false;   // bold
    bool Dolt = false;       // italic
    bool Alahuzott = false;  // underlined
    bool Athuzott = false;   // struck out
    QColor BetuSzin = QPalette().color(QPalette::WindowText);
};

struct TKovaSettings {
    // A user without a row of an area's rights sees its events and may be
    // made responsible for them.
    bool Lathatosag = true;
    // An event's history oldest first.
    bool IdorendiMegjelenites = false;
    // The default area-list file of the project wizard.
    QString AlapertelmezettTeruletek;
    // Read and written back as they stand; the store is the installation's
    // own, whatever these name.
    QString DBServer;
    QString AdatForras;
    QString ProgramForras;
    bool MagasCsoportok = true;
    bool Bekezdes = true;
    bool VizszintesVonalak = true;
    bool FuggolegesVonalak = false;
    bool FolytonosVoanalak = true;  // the key's spelling
    QColor Vonalszin = QPalette().color(QPalette::Dark);
    QColor Hatterszin = QPalette().color(QPalette::Base);
    bool Hottrack = false;
    bool UzenetEllenorzes = true;
    int EllenorzesiIdo = 5;  // minutes
    // The module's mail: SMTP server, port (a service name or a number),
    // the login's user name, and the seconds before a running send shows
    // its progress.
    QString LevelezoSzerver;
    QString SMTPPort = QStringLiteral("smtp");
    QString Postafiok;
    int Timeout = 10;
    // The sender of the module's mails: the system operator's address.
    QString Felado;
    // The notification mail's template file; empty or missing, the plain
    // summary is sent.
    QString LevelSablon;
    QString MunkalapSablon;
    QString MezoFelelos = QStringLiteral("CGF");
    bool KuldesTulajdonosnak = true;
    bool KuldesFelelosnek = true;
    bool KuldesUzenetfelvetelkor = true;
    // By event status 0 to 5.
    std::array<TKovaStatusStyle, 6> StatusStyles;
    QColor LejartHataridoSzin = QColor(255, 0, 0);
    QString AlapBetuTipus = QStringLiteral("Arial");
    int AlapBetuMeret = 8;
    QString KapcsoltFileMappa;
    QString SurgetoSzoveg = QStringLiteral("Sürgetés");
    QString Targyak;
};

}  // namespace kova::data
