// A company of business year 07 with the files the stock reads and builders
// of its vouchers. Movement codes: 10 in, 20 out, 30 a transfer (out of the
// header's warehouse into the row's), 40 no stock effect.
#pragma once

#include "base/core/TSysr.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/BIZVAR.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MENNYI.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace stocktest {

// Sets up a company of year 07 for each test and offers builders that write records into its
// files. A voucher takes two steps: AddHeader inserts and returns a header, and AddRow copies its
// key, date, partner and state into an item row; Receipt, Issue, Transfer and Storno combine the
// two. AddNorm hangs a component on a returned row. Put fills the text fields, padding with blanks
// and cutting what is too long. The shared settings are saved before a test and restored after it.
inline void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

// A day of 2007.
struct Day {
    int month;
    int day;
};

// A null number means no reference, and AddHeader then leaves the reference number blank.
struct TRef {
    uint8_t type = 0;
    const char* number = nullptr;
    Day day{};
};

// These codes match the movement rows that SetUp inserts; the direction lies in those rows, not in
// the code.
constexpr uint16_t kIn = 10, kOut = 20, kTransfer = 30, kNoEffect = 40;

// The members are public so that the case builders in StockCorrection_test.cpp can call them
// through a reference to the fixture.
class StockTest : public ::testing::Test {
public:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("MOZGAS.BDT"),
                             QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("AKESZL.BDT"),
                             QStringLiteral("BIZVAR.BDT"), QStringLiteral("SZALIT.BDT"), QStringLiteral("CTKIEG.BDT"),
                             QStringLiteral("MENNYI.BDT"), QStringLiteral("FIELDEF.BDT"),
                             QStringLiteral("UTKALK.BDT"), QStringLiteral("SPECAR.BDT"),
                             QStringLiteral("UTKIEG.BDT")});
        // Kesz() and Sysr() outlive a test, so a value changed in one would reach the next if it
        // were not saved here.
        savedKesz_ = Kesz();
        savedSysr_ = Sysr();
        AddMovement(kIn, 1, "Bevét");
        AddMovement(kOut, -1, "Kiadás");
        AddMovement(kTransfer, -1, "Átadás");
        AddMovement(kNoEffect, 0, "Semmi");
        // 32 is bit 5, the bit that the warehouse kinds in Locations_test.cpp have in common.
        // SZALL1 below has no kind bits and is the default partner of the headers.
        AddPartner("A", 32);
        AddPartner("B", 32);
        AddPartner("SZALL1");
    }
    void TearDown() override
    {
        man_.CloseAll();
        Kesz() = savedKesz_;
        Sysr() = savedSysr_;
    }

    // The direction is the effect of a row's quantity on the stock: 1 adds it, -1 takes it away
    // and 0 changes nothing.
    void AddMovement(uint16_t code, int8_t direction, const char* name)
    {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        movement.keszlet = direction;
        movement.ervenyes = 1;
        Put(movement.nev, 40, name);
        InsertRecord(man_.Mozgas(), movement);
    }
    void AddPartner(const char* code, uint8_t kinds = 0)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, code);
        Put(partner.nev, 40, (QByteArray("Partner ") + code).constData());
        partner.kapcs = kinds;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }
    // A stock article (kind 5, stock flag 1) of warehouse A in "db".
    schema::CTORZS_Record AddArticle(const char* code, const char* warehouse = "A")
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        Put(article.cnev, 40, (QByteArray("Cikk ") + code).constData());
        Put(article.mee, 2, "db");
        Put(article.rkod, 6, warehouse);
        article.stat = 1;
        article.isz = 5;
        article.kjel = 1;
        InsertRecord(man_.Ctorzs(), article);
        // The caller gets a copy of what was inserted, which it can change and write back with an
        // update.
        return article;
    }
    // The row's kod stays 0, which makes it a stock row; HeldWarehouses_test.cpp sets kod to 7 for
    // a movement.
    void AddStock(const char* warehouse, const char* article, float quantity)
    {
        auto stock = Zero<schema::AKESZL_Record>();
        Put(stock.raktar, 6, warehouse);
        Put(stock.cikk, 8, article);
        stock.menny = quantity;
        InsertRecord(man_.Akeszl(), stock);
    }
    void AddConversion(const char* from, const char* to, const char* article, const char* formula)
    {
        auto record = Zero<schema::MENNYI_Record>();
        Put(record.kod1, 2, from);
        Put(record.kod2, 2, to);
        Put(record.cikk, 8, article);
        Put(record.nev, 20, "");
        // The formula is stored with its length in front: XXX*2,5 gives the byte 7 and then seven
        // characters.
        record.algoritm[0] = uint8_t(std::strlen(formula));
        std::memcpy(record.algoritm + 1, formula, std::strlen(formula));
        InsertRecord(man_.Mennyi(), record);
    }

    // A header of 2007; warehouse is the header's (external) warehouse.
    schema::BIZFEJ_Record AddHeader(uint8_t type, const char* number, Day day, const char* partner = "SZALL1",
                                    const char* warehouse = "", TRef ref = {}, uint8_t lines = 1,
                                    uint8_t stat = 1)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        Put(header.bszam, 8, number);
        // The same day is stored twice, in three bytes as part of the key and in four bytes with
        // the century in front.
        SetDate3(header.bdatum, day);
        SetDate4(header.tdatum, day);
        Put(header.ugyf, 6, partner);
        Put(header.hszam, 8, "");
        Put(header.kulso_rakt, 6, warehouse);
        header.TelepKod = ' ';
        header.stat = stat;
        // The number of lines is taken from the caller and not counted from the rows; an order
        // without rows passes 0.
        header.tetdb = lines;
        if (ref.number) {
            header.htip = ref.type;
            Put(header.hszam, 8, ref.number);
            SetDate4(header.hdatum, ref.day);
        }
        InsertRecord(man_.Bizfej(), header);
        return header;
    }
    schema::BIZTET_Record AddRow(const schema::BIZFEJ_Record& header, uint8_t line, const char* article,
                                 uint16_t code, float quantity, double amount = 0, const char* unit = "db")
    {
        auto row = Zero<schema::BIZTET_Record>();
        // Both records begin with the same 12 bytes, type, number and date, and these tie the row
        // to its header.
        std::memcpy(&row, &header, 12);
        row.sor = line;
        std::memcpy(row.tdatum, header.tdatum, 4);
        // For a transfer this is the receiving warehouse, so the row itself says where the goods
        // go.
        std::memcpy(row.ugyf, header.ugyf, 6);
        row.kod = code;
        Put(row.ckod, 8, article);
        Put(row.me, 2, unit);
        Put(row.muszam, 12, "");
        Put(row.szoveg, 40, "");
        Put(row.fk1, 8, "");
        Put(row.fk2, 8, "");
        row.menny = quantity;
        row.ertek = amount;
        // A void header thus gives void rows. A change to stat or etip has to be in the header
        // before it is passed in.
        row.stat = header.stat;
        row.etip = header.etip;
        row.tettip = 2;
        InsertRecord(man_.Biztet(), row);
        return row;
    }
    // A one-row voucher: a receipt from the supplier into the article's own
    // warehouse, an issue out of it.
    schema::BIZTET_Record Receipt(const char* article, const char* number, Day day, float quantity,
                                  double amount = 0)
    {
        return AddRow(AddHeader(2, number, day), 1, article, kIn, quantity, amount);
    }
    schema::BIZTET_Record Issue(const char* article, const char* number, Day day, float quantity, uint8_t type = 1)
    {
        // The amount is 100 per unit, so an issue of 4 is worth 400.
        return AddRow(AddHeader(type, number, day, "SZALL1"), 1, article, kOut, quantity, quantity * 100.0);
    }
    // Out of from into to.
    schema::BIZTET_Record Transfer(const char* article, const char* number, Day day, float quantity,
                                   const char* from, const char* to)
    {
        // The partner field carries the destination and the header's warehouse the source: A to B
        // writes B into ugyf and A into kulso_rakt.
        return AddRow(AddHeader(0, number, day, to, from), 1, article, kTransfer, quantity);
    }
    // Takes back line 1 of the voucher.
    schema::BIZTET_Record Storno(const char* article, const char* number, Day day, float quantity, TRef reversed)
    {
        // SetUp inserts no movement row for code 99, so the direction has to come from the voucher
        // in reversed.
        return AddRow(AddHeader(9, number, day, "SZALL1", "", reversed), 1, article, 99, quantity);
    }
    // A component row: quantity per unit of the product's row.
    void AddNorm(const schema::BIZTET_Record& productRow, const char* material, Day day, float perUnit,
                 float price = 0)
    {
        auto norm = Zero<schema::BIZVAR_Record>();
        // This is one byte more than AddRow copies: the 13th is the line number, so the component
        // belongs to a single row and not to the whole voucher.
        std::memcpy(&norm, &productRow, 13);
        norm.komp = 1;
        // The product's code comes from its row, while kckod below names the material used in it.
        std::memcpy(norm.ckod, productRow.ckod, 8);
        Put(norm.kckod, 8, material);
        norm.menny = perUnit;
        norm.ar = price;
        Put(norm.azon, 15, "");
        Put(norm.leiras, 50, "");
        SetDate3(norm.tdatum, day);
        InsertRecord(man_.Bizvar(), norm);
    }

    static void SetDate3(uint8_t (&field)[3], Day day)
    {
        // The year is counted from 2000, so 7 is 2007.
        field[0] = 7;
        field[1] = uint8_t(day.month);
        field[2] = uint8_t(day.day);
    }
    static void SetDate4(uint8_t (&field)[4], Day day)
    {
        field[0] = 20;
        // The last three bytes are laid out like a three-byte date: March 11 becomes 20, 7, 3, 11.
        SetDate3(reinterpret_cast<uint8_t(&)[3]>(field[1]), day);
    }

    // Declared before man_, so it is destroyed after it and the company folder is there as long as
    // the tables that work in it.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    Tkesz savedKesz_;
    TSysr savedSysr_;
};

} // namespace stocktest
