// A company of business year 07 with the tables the price procedures read
// (articles, partners, discount heads and rules, special prices, partner
// prices, promotions, article discounts, supplier lines, movement codes,
// rates, voucher rows) and small builders of their records. Header-only:
// the price tests of app/vouchers and of app/vouchers/procedures share it.
#pragma once

#include "app/vouchers/PriceSettings.h"
#include "app/vouchers/VoucherImage.h"
#include "base/tables/TTopMan.h"
#include "schema/records/AKCIOK.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/ENGEDM.h"
#include "schema/records/ENGTIP.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYFEN.h"
#include "schema/records/VEVOKX.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace pricetest {

// Blanks the whole field, then copies the text over its start without a terminating zero, so "AB"
// in a field of 6 becomes AB and four blanks. An empty text leaves only blanks. The text must fit
// the width, as the copy is not clipped.
inline void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// Stores the year within the century, the month and the day: 2007-03-10 becomes 7, 3, 10. N is
// deduced from the array, so handing over a four-byte date field stops the build instead of
// leaving its last byte unset.
template <size_t N>
void SetDate3(uint8_t (&field)[N], int year, int month, int day)
{
    static_assert(N == 3);
    field[0] = uint8_t(year % 100);
    field[1] = uint8_t(month);
    field[2] = uint8_t(day);
}

// Keeps the century in a byte of its own, so 2007-03-10 becomes 20, 7, 3, 10 and the month and day
// sit one position later than in SetDate3.
inline void SetDate4(uint8_t (&field)[4], int year, int month, int day)
{
    field[0] = uint8_t(year / 100);
    field[1] = uint8_t(year % 100);
    field[2] = uint8_t(month);
    field[3] = uint8_t(day);
}

// Marks a row whose engedm holds a price; the rows of AddRule keep a percent in that same field,
// under the kind the caller passes.
constexpr uint16_t kSpecialPriceKind = 0xFFFF;

// Googletest builds a new object for each test, so changes to settings_ do not carry over. The Add
// builders write through man_ into the tables SetUp creates, while Article, Header and Item only
// fill memory.
class PriceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        // man_ is constructed before SetUp runs, but its tables are created only here, so the Add
        // builders need this call behind them. A derived fixture with its own SetUp has to call
        // this one first.
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("CTORZS.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("UGYFEN.BDT"),
                             QStringLiteral("ENGTIP.BDT"), QStringLiteral("SPECAR.BDT"), QStringLiteral("VEVOKX.BDT"),
                             QStringLiteral("AKCIOK.BDT"), QStringLiteral("ENGEDM.BDT"), QStringLiteral("SZALIT.BDT"),
                             QStringLiteral("MOZGAS.BDT"), QStringLiteral("VAMTAR.BDT"), QStringLiteral("DEVIZA.BDT"),
                             QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZFEJ.BDT")});
        settings_.kpartiz = 2;
        settings_.kpkerekit = 0;
        settings_.ugyfcsop = 1;
    }

    // Builds the record in memory only, so a test can alter fields before inserting it. The code
    // doubles as the name, and groups left out become blanks rather than zero bytes.
    schema::CTORZS_Record Article(const char* code, float price, const char* group1 = "",
                                  const char* group2 = "", const char* group3 = "")
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        Put(article.cnev, 40, code);
        Put(article.itj, 8, "");
        article.stat = 1;
        article.ar = price;
        Put(article.csop1, 8, group1);
        Put(article.csop2, 8, group2);
        Put(article.csop3, 8, group3);
        return article;
    }
    schema::CTORZS_Record AddArticle(const char* code, float price, const char* group1 = "",
                                     const char* group2 = "", const char* group3 = "")
    {
        auto article = Article(code, price, group1, group2, group3);
        InsertRecord(man_.Ctorzs(), article);
        return article;
    }

    // Every partner made here has a blank fizkozp and ervenyes 1; a test that needs other values
    // has to insert its own record.
    schema::UGYFEL_Record AddPartner(const char* code, const char* link1 = "", const char* link2 = "",
                                     const char* currency = "")
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, code);
        Put(partner.nev, 40, code);
        Put(partner.fizkozp, 6, "");
        Put(partner.gy1, 6, link1);
        Put(partner.gy2, 6, link2);
        Put(partner.deviza, 3, currency);
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
        return partner;
    }

    // A partner's special price of the article in a currency (kind 65535).
    void AddSpecialPrice(const char* partner, const char* code, const char* currency, float price,
                         std::array<int, 3> from, std::array<int, 3> to, std::array<int, 3> entered,
                         uint8_t sor = 0)
    {
        auto row = Zero<schema::ENGTIP_Record>();
        Put(row.ugyf, 6, partner);
        Put(row.cikk, 8, code);
        row.engtip = kSpecialPriceKind;
        row.sor = sor;
        row.engedm = price;
        SetDate3(row.dtol, from[0], from[1], from[2]);
        SetDate3(row.dig, to[0], to[1], to[2]);
        SetDate3(row.moddat, entered[0], entered[1], entered[2]);
        Put(row.deviza, 3, currency);
        InsertRecord(man_.Engtip(), row);
    }

    // A rule row (kind = rule word) with its threshold and percent.
    void AddRule(const char* partner, const char* code, uint16_t kind, uint8_t sor, float threshold,
                 float percent, uint8_t stat = 1)
    {
        // The dates are not touched after this, so dtol, dig and moddat stay 0, 0, 0 and a rule
        // row carries no validity range of its own.
        auto row = Zero<schema::ENGTIP_Record>();
        Put(row.ugyf, 6, partner);
        Put(row.cikk, 8, code);
        row.engtip = kind;
        row.sor = sor;
        row.hatar = threshold;
        row.engedm = percent;
        row.stat = stat;
        Put(row.deviza, 3, "");
        InsertRecord(man_.Engtip(), row);
    }

    void AddArticleDiscount(const char* code, float percent, std::array<int, 3> from, std::array<int, 3> to)
    {
        auto row = Zero<schema::ENGEDM_Record>();
        Put(row.cikk, 8, code);
        row.engedm = percent;
        // The year decides: {0, 0, 0} leaves the date as zero bytes, while {2007, 3, 1} is stored
        // as 7, 3, 1. Each end is tested apart, so a range may have just one end set.
        if (from[0])
            SetDate3(row.dtol, from[0], from[1], from[2]);
        if (to[0])
            SetDate3(row.dig, to[0], to[1], to[2]);
        InsertRecord(man_.Engedm(), row);
    }

    void AddMovement(uint16_t code, const char* name, const char* debit, const char* credit, uint8_t priceKind = 0)
    {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        Put(movement.nev, 40, name);
        Put(movement.fk1, 8, debit);
        Put(movement.fk2, 8, credit);
        Put(movement.fk3, 8, "");
        Put(movement.fk4, 8, "");
        movement.ervenyes = 1;
        movement.arfajta = priceKind;
        InsertRecord(man_.Mozgas(), movement);
    }

    // Value n lands in ar[n], counted from zero. An initializer with fewer than eight values
    // leaves the remaining prices at 0.
    void AddSpecar(const char* code, std::array<float, 8> prices)
    {
        auto row = Zero<schema::SPECAR_Record>();
        Put(row.cikk, 8, code);
        for (size_t n = 0; n < 8; ++n)
            row.ar[n] = prices[n];
        InsertRecord(man_.Specar(), row);
    }

    void AddRate(const char* currency, std::array<int, 3> from, double buying, double selling)
    {
        auto rate = Zero<schema::DEVIZA_Record>();
        Put(rate.bank, 8, "BANK1");
        Put(rate.iso, 3, currency);
        Put(rate.szam, 3, "978");
        SetDate4(rate.datum, from[0], from[1], from[2]);
        rate.vetel = buying;
        rate.eladas = selling;
        InsertRecord(man_.Deviza(), rate);
    }

    // A type-1 header of the partner dated and posted on 2007-03-10.
    vouchers::THeader Header(const char* partner, uint8_t btip = 1)
    {
        // bdatum and mdatum are three-byte dates and the other four have four bytes, hence the two
        // setters. The voucher number is fixed, so headers that must differ by number need it
        // changed by the test.
        vouchers::THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        Put(header.bszam, 8, "00000001");
        SetDate3(header.bdatum, 2007, 3, 10);
        SetDate3(header.mdatum, 2007, 3, 10);
        SetDate4(header.tdatum, 2007, 3, 10);
        SetDate4(header.kdatum, 2007, 3, 10);
        SetDate4(header.edatum, 2007, 3, 10);
        SetDate4(header.fdatum, 2007, 3, 10);
        Put(header.ugyf, 6, partner);
        return header;
    }

    // An item image of the article with quantity and unit price.
    static void Item(vouchers::TItemImage& item, const char* code, float quantity, float price)
    {
        // Clears the whole image first, so an item used again keeps nothing of its earlier
        // content.
        std::memset(&item, 0, sizeof item);
        Put(item.ckod, 8, code);
        item.menny = quantity;
        item.egysegar = price;
        // Both factors are widened before multiplying, so the product is not rounded to float; 3
        // at 2.5 gives 7.5.
        item.ertek = double(quantity) * double(price);
    }

    // Members are destroyed in reverse order, so man_ goes before the installation whose tables it
    // works on. Keep installation_ declared ahead of it.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    vouchers::TPriceSettings settings_;
};

} // namespace pricetest
