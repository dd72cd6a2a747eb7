// Stock parameters of the KESZLET parameter file: movement codes of
// stock-taking, opening and closing, assembly and dismantling, fixed-asset
// movement kinds, fifty named numbered entries, two lists of numbered codes
// and the locations of returned goods. Every field starts at zero; a key the
// file lacks leaves it there.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <optional>

class Tkesz {
public:
    // Movement codes.
    std::uint16_t szlevliq = 0, nyito = 0, karthiany = 0, karttobl = 0, zarohiany = 0, zarotobl = 0;
    std::uint16_t mkodbe = 0, mkodki = 0, atmin12 = 0, atmin13 = 0, atminertek = 0, osszerak = 0,
                  szetszed = 0, osszerakar = 0, szetszedar = 0, termtipus = 0, mintipus = 0, nyitoid = 0,
                  karttobbid = 0, karthianid = 0, vlelmoz12 = 0, vlelmoz13 = 0, vlelertek = 0, elabejov = 0;
    // Codes and prefixes (record bytes, blank-padded).
    QByteArray technugyf, prekod, befkvszla, kifkvszla, elabegyujt, prestr12, prestr13, virtrakt,
        atminuzem, atminpre12, atminpre13, osszerakpr, szetszedpr, vlelpre12, vlelpre13;
    // Fixed-asset movement kinds.
    std::uint8_t beruhazas = 0, aktivalas = 0, leiras = 0, ertbrutto = 0, ertecs = 0, rendbrutto = 0,
                 rendecs = 0, selejt = 0, selejtecs = 0, tervfelecs = 0;
    bool leltarkod = false, kartonjel = false, bizfill = false, keszidegen = false, onlinekltg = false,
         kltgmszam = false;
    QString egyosszeg;
    std::uint8_t elabear = 0, elabemod = 0, igenytip = 0;
    double keszmin = 0;

    // Entries 1..50 of keys m1..m50 (index 0 unused).
    std::array<std::uint16_t, 51> mnum{};
    std::array<QString, 51> mname;

    struct TReturnLocation {
        QByteArray Warehouse;  // 6
        QByteArray Location;   // 12
    };
    QVector<TReturnLocation> ReturnLocations;

    // Fills the record from KESZLET of the data folder; nothing without one.
    // A missing file raises EBorvikaException "Az állomány nem található (2)".
    void Load();

    // -1 before the first load.
    int KtgmozgCount() const;
    int RelabeCount() const;
    // Entry n from 1; -1 outside the list or before the first load.
    int KtgmozgItem(int n) const;
    int RelabeItem(int n) const;
    // The location of the first entry of the warehouse (the buffer's first 6
    // bytes); 12 blanks when none.
    QByteArray ReturnLocation(const QByteArray& warehouse) const;

private:
    std::optional<QVector<int>> ktgmozg_;
    std::optional<QVector<int>> relabe_;
};

Tkesz& Kesz();
