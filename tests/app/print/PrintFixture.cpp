/*
 * Builds the data that the print tests run on. SetUp creates the tables of business year 07,
 * stores one user, one partner and four articles in them, and resets part of the global settings
 * together with the own-company record. StoreVoucher then writes a voucher from row specs straight
 * into BIZTET, BIZDEV and BIZFEJ through man_ and returns the header, whose leading key bytes the
 * tests use to load or change it. No VAT is computed here, so a test has to give rows that agree
 * with each other.
 */
#include "tests/app/print/PrintFixture.h"

#include "app/records/users/TUsersNames.h"
#include "base/core/TSysr.h"
#include "base/tables/OwnCompany.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace printtest {

using vouchers::SetText;

void PrintTest::TearDown()
{
    FreeUsersNames();
}

void PrintTest::SetUp()
{
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT"),
                         QStringLiteral("CTORZS.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("MOZGAS.BDT"),
                         QStringLiteral("MUSZAM.BDT"), QStringLiteral("EXTEND.BDT"), QStringLiteral("BIZGYU.BDT"),
                         QStringLiteral("MENNYI.BDT"), QStringLiteral("USERSNAM.DAT"),
                         QStringLiteral("SPECAR.BDT"), QStringLiteral("SZALIT.BDT"), QStringLiteral("VEVOKX.BDT"),
                         QStringLiteral("TELEPH.BDT"), QStringLiteral("LOKBOX.BDT"), QStringLiteral("AKESZL.BDT"),
                         QStringLiteral("FOGLAL.BDT"), QStringLiteral("STRFEJ.BDT"),
                         QStringLiteral("FIELDEF.BDT"), QStringLiteral("UTKIEG.BDT"),
                         QStringLiteral("DEVIZA.BDT")});
    // The users of the program folder: the one who writes the vouchers here.
    auto user = Zero<schema::USERSNAM_Record>();
    // StoreVoucher puts the same id into muser, which makes Kiss Anna the writer of the stored
    // vouchers.
    user.id = 3;
    SetText(user.nev, "kiss");
    SetText(user.hosszunev, "Kiss Anna");
    user.aktiv = 1;
    InsertRecord(man_.Usersnam(), user);
    FreeUsersNames();
    // The advance items of the sales settings are read from this parameter file.
    installation_.WriteParameterFile(installation_.ProgramDir(), QStringLiteral("DEVIZA.DAT"), {});
    installation_.WriteParameterFile(installation_.CompanyDir(), QStringLiteral("ERT.INI"), {});
    // Sysr() is global and outlives a test, so these values are set afresh for each one. A setting
    // not listed here, such as altdev, raktstr or teleph, must be put back by the test that
    // changes it.
    Sysr().kpkerekit = 2;
    Sysr().kpmenytiz = 2;
    Sysr().kpartiz = 2;
    Sysr().kpdevker = 2;
    Sysr().homedev = QStringLiteral("HUF");
    Sysr().alairo.clear();
    Sysr().menyfill = false;
    Sysr().szlaert1 = 0;
    Sysr().tomegegys = QByteArray(2, ' ');
    auto& own = OwnCompanyRecord();
    own = Zero<TOwnCompanyRecord>();
    // Texts in the records are single bytes in a Central European code page, where 0xE1 is "á" and
    // 0xF5 is "ő".
    SetText(own.cegnev, "Saj\xE1t C\xE9g Kft.");
    SetText(own.varos, "Budapest");
    SetText(own.adoszam, "12345678-2-41");
    own.kezdho = 1;
    own.kezdnap = 1;
    own.vegho = 12;
    own.vegnap = 31;

    auto partner = Zero<schema::UGYFEL_Record>();
    SetText(partner.kod, kCustomer);
    SetText(partner.nev, "V\xE1s\xE1rl\xF3 Bt.");
    SetText(partner.varos, "Szeged");
    SetText(partner.utca, "F\xF5 utca 1.");
    partner.irsz = 6720;
    InsertRecord(man_.Ugyfel(), partner);
    for (const char* code : {kArticle, "CIKK2", "CIKK3", "CIKK4"}) {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, code);
        SetText(article.cnev, (QByteArray("\xC1ru ") + code).constData());
        SetText(article.mee, "db");
        article.arsig = 2;
        InsertRecord(man_.Ctorzs(), article);
    }
}

vouchers::THeader PrintTest::StoreVoucher(uint8_t type, const char* number, const std::vector<TRowSpec>& rows,
                                          const char* currency, const char* partner)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    header.btip = type;
    SetText(header.bszam, number);
    std::memcpy(header.bdatum, voucherDate_, 3);
    // bdatum holds year, month and day in three bytes; tdatum has the century before them, so 7,
    // 3, 10 becomes 20, 7, 3, 10.
    header.tdatum[0] = 20;
    std::memcpy(header.tdatum + 1, voucherDate_, 3);
    SetText(header.ugyf, partner);
    SetText(header.hszam, "");
    SetText(header.kulso_rakt, "");
    header.fizmo = 1;
    header.muser = 3;
    header.stat = 1;
    // VAT rows count here too. This count and the line number sor are single bytes, so a voucher
    // can hold at most 255 rows.
    header.tetdb = uint8_t(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        auto row = Zero<vouchers::TRow>();
        // A row begins with the same key bytes as its header; together with sor they form the
        // row's own key.
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = uint8_t(i + 1);
        std::memcpy(row.ugyf, header.ugyf, 6);
        SetText(row.ckod, rows[i].article);
        SetText(row.me, "db");
        SetText(row.muszam, "");
        SetText(row.szoveg, "");
        SetText(row.fk1, "311");
        SetText(row.fk2, "911");
        row.menny = rows[i].quantity;
        row.ertek = rows[i].amount;
        row.afa = rows[i].rate;
        row.tettip = rows[i].kind;
        InsertRecord(man_.Biztet(), row);
        // The header total is the gross in the home currency: TaxedLines(1) gives 1000 + 270 =
        // 1270.
        header.ertek += rows[i].amount;
        if (rows[i].currencyAmount != 0) {
            auto foreign = Zero<schema::BIZDEV_Record>();
            std::memcpy(&foreign, &row, vouchers::kRowKeyLength);
            foreign.devertek = rows[i].currencyAmount;
            std::memcpy(foreign.dev, currency, 3);
            InsertRecord(man_.Bizdev(), foreign);
        }
    }
    // The header goes in last because its total is complete only after the loop.
    InsertRecord(man_.Bizfej(), header);
    return header;
}

std::vector<TRowSpec> PrintTest::TaxedLines(int count)
{
    std::vector<TRowSpec> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({1000, 2});
    // The VAT rows follow all the items and have quantity 0; a count of 2 gives the amounts 1000,
    // 1000, 270, 270.
    for (int i = 0; i < count; ++i)
        rows.push_back({270, 0, 3});
    return rows;
}

} // namespace printtest
