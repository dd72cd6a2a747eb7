// What the collector window reads once at its opening: the texts of its
// sheets and controls (the "ERTV09" text file of the program folder, in the
// user's language), and the tariff or sheet-type lines and the plate lines
// of the company (tarifa.dat and frsz.dat, one drop-down item a non-empty
// line; a missing file gives none), and the production contracts' types
// (szerztip.dat, the same way: a contract stores the 1-based line number);
// and the two cursors on the collectors the window's lists walk, the active
// and the closed ones.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class TTopFile;

class TDMErt09 {
public:
    TDMErt09();
    ~TDMErt09();

    TTopFile& Aktiv() const { return *aktiv_; }
    TTopFile& Lezart() const { return *lezart_; }

    // Line n of the text file; empty when the file lacks it.
    QString Text(int line) const { return texts_.value(line); }
    const QStringList& Texts() const { return texts_; }
    const QStringList& Tariffs() const { return tariffs_; }
    const QStringList& Plates() const { return plates_; }
    const QStringList& ContractTypes() const { return contractTypes_; }

private:
    QStringList texts_;
    QStringList tariffs_;
    QStringList plates_;
    QStringList contractTypes_;
    std::unique_ptr<TTopFile> aktiv_;
    std::unique_ptr<TTopFile> lezart_;
};
