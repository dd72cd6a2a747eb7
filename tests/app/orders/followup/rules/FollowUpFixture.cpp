/*
 * Builds the partners, articles and supplier-order records that follow-up tests start from,
 * writing them straight into the tables without the application's save logic. SetUp must run
 * first, since the helpers insert into tables it creates. Orders, lines and dispositions are tied
 * together only by order number and line number, so a test has to keep these consistent itself. A
 * receipt also reads its order back, so that order must already be stored.
 */
#include "tests/app/orders/followup/rules/FollowUpFixture.h"

#include "app/vouchers/SupplierOrderLinks.h"
#include "base/core/CodePage.h"
#include "base/helpers/DateHelpers.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace followuptest {

namespace {

// Both the tables created in SetUp and those compared by OrderTables; a change in a table outside
// this list, such as BIZTET, does not show in the copy.
const QStringList kOrderTables{QStringLiteral("RENFUJ.BDT"), QStringLiteral("RENTUJ.BDT"),
                               QStringLiteral("DISZPO.BDT"), QStringLiteral("BIZKAP.BDT")};

template <size_t N>
void Put(char (&field)[N], const char* text)
{
    vouchers::SetText(field, text);
}

} // namespace

// The packed date holds century and year apart: 2007 becomes 20 and 7.
TDateTime Day(int year, int month, int day) { return CymdToDate(PackedDate{uint8_t(year / 100), uint8_t(year % 100), uint8_t(month), uint8_t(day)}); }

void FollowUpTest::SetUp()
{
    VoucherTest::SetUp();
    CreateCompanyTables(installation_, QStringLiteral("07"), kOrderTables);
    for (const auto& [code, name] : {std::pair{kSupplier, "Bükki Bútorgyár Kft."}, std::pair{kOtherSupplier, "Másik Kft."}}) {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, code);
        // The names are UTF-8 in the source and are stored in code page 1250; the article names
        // below are plain ASCII and need no conversion.
        Put(partner.nev, ToCp1250(QString::fromUtf8(name)).constData());
        partner.irsz = 3300;
        Put(partner.varos, "Eger");
        Put(partner.utca, ToCp1250(QStringLiteral("Széchenyi út 20.")).constData());
        partner.kapcs = 16;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }
    for (const auto& [code, name] : {std::pair{kScrew, "Csavar M6"}, std::pair{kNut, "Anya M6"}}) {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, code);
        Put(article.cnev, name);
        Put(article.mee, "db");
        article.stat = 1;
        InsertRecord(man_.Ctorzs(), article);
    }
}

TStoreCopy FollowUpTest::OrderTables()
{
    return CopyOfCompanyTables(installation_, QStringLiteral("07"), kOrderTables);
}

// The order date is fixed at 7, 1, 5. The lines argument only sets the stored count; the lines
// themselves come from AddLine, which does not raise it.
schema::RENFUJ_Record FollowUpTest::AddOrder(const char* number, const char* supplier, uint8_t stat,
                                             const Date3& datum1, const Date3& datum2, const Date3& datum3,
                                             uint8_t lines)
{
    auto order = Zero<schema::RENFUJ_Record>();
    Put(order.rszam, number);
    Put(order.ugyf, supplier);
    order.rdatum[0] = 7;
    order.rdatum[1] = 1;
    order.rdatum[2] = 5;
    order.stat = stat;
    order.tetdb = lines;
    std::memcpy(order.datum1, &datum1, 3);
    std::memcpy(order.datum2, &datum2, 3);
    std::memcpy(order.datum3, &datum3, 3);
    Put(order.muszam, "");
    Put(order.szallcim, "");
    InsertRecord(man_.Renfuj(), order);
    return order;
}

// The partner is kSupplier whatever supplier the order itself has.
schema::RENTUJ_Record FollowUpTest::AddLine(const char* order, uint8_t line, const char* article, double quantity,
                                            uint8_t stat)
{
    auto record = Zero<schema::RENTUJ_Record>();
    Put(record.rszam, order);
    record.sorsz = line;
    Put(record.ugyf, kSupplier);
    Put(record.vbszam, "");
    Put(record.cikk, article);
    record.menny = quantity;
    record.stat = stat;
    Put(record.nev, "");
    InsertRecord(man_.Rentuj(), record);
    return record;
}

void FollowUpTest::AddDisposition(const char* order, uint8_t line, uint8_t sequence, double quantity,
                                  uint8_t state, TDateTime date)
{
    auto record = Zero<schema::DISZPO_Record>();
    Put(record.rszam, order);
    record.sorsz = line;
    record.dszam = sequence;
    Put(record.dazon, "");
    record.ddatum = date;
    record.dmenny = quantity;
    Put(record.cikk, "");
    Put(record.megjegy, "");
    record.dallapot = state;
    InsertRecord(man_.Diszpo(), record);
}

// No voucher header is inserted: it only supplies the key for the row and the link. The row is
// number 1 with article kScrew, whatever the order line holds, so each stored receipt needs a note
// number of its own.
void FollowUpTest::Receive(const char* order, uint8_t line, const char* note, double quantity, bool stored)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    header.btip = 13;
    Put(header.bszam, note);
    header.bdatum[0] = 7;
    header.bdatum[1] = 3;
    header.bdatum[2] = 1;
    if (stored) {
        auto row = Zero<vouchers::TRow>();
        // The row begins with the same key bytes as the header, which places it under this note.
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = 1;
        Put(row.ckod, kScrew);
        row.menny = float(quantity);
        row.stat = 1;
        InsertRecord(man_.Biztet(), row);
    }
    // Taking the number from the stored record gives the link the field as the table holds it.
    const schema::RENFUJ_Record stored_order = StoredOrder(order);
    schema::BIZKAP_Record link = vouchers::SupplierOrderLink(stored_order.rszam, line, header, 1);
    InsertRecord(man_.Bizkap(), link);
}

schema::RENFUJ_Record FollowUpTest::StoredOrder(const char* number)
{
    uint8_t key[255] = {};
    // Text fields are padded with spaces, so the key must be too: "R1" is looked up as R1 and six
    // spaces. A number not found fails the test but does not stop it.
    std::memcpy(key, QByteArray(number).leftJustified(8, ' ').constData(), 8);
    schema::RENFUJ_Record order{};
    EXPECT_TRUE(man_.Renfuj()->btrv(engine::op::kGetEqual, &order, 0, key)) << number;
    return order;
}

} // namespace followuptest
