// A company of business year 07 with the voucher, partner, article, site
// and collector tables, and helpers that write partners, articles,
// vouchers with their item rows and collectors as stored records.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZGYU.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace collectortest {

// Blank-filled text of a fixed field.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    // The text is converted before it is measured, so a letter such as "ő" takes one byte of the
    // field and not the two it has in UTF-8.
    const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
    // The blanks go in first because the copy overwrites only as many bytes as the text has. A
    // text longer than N is cut at N, and no terminating zero is written, so readers of a field
    // must pass its length.
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), std::min<size_t>(N, size_t(bytes.size())));
}

// An item row of a voucher: item code, article, quantity and value.
struct TItem {
    // Both pointers are borrowed, so the strings must live until AddVoucher has returned. The item
    // code ends up in the row's ugyf field.
    const char* itemCode;
    const char* article;
    float quantity;
    double value;
};

class CollectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members are constructed before SetUp runs, so man_ exists before the company does. A
        // derived fixture must call this SetUp before it writes any record.
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), Tables());
        // The same day in both forms: three bytes with year 7, and four bytes with the century 20
        // in front.
        TPrfStdDates::Today3 = Date3{7, 3, 15};
        TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test at once, possibly between BeginTransaction and
        // EndTransaction. Aborting here keeps the open transaction from reaching the next test.
        if (InTransaction())
            AbortTransaction();
    }

    static QStringList Tables()
    {
        return {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT"),
                QStringLiteral("CTORZS.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("TELEPH.BDT"),
                QStringLiteral("BIZGYU.BDT"), QStringLiteral("MOZGAS.BDT"), QStringLiteral("SZAMLA.BDT"),
                QStringLiteral("MUSZAM.BDT"), QStringLiteral("AKESZL.BDT"), QStringLiteral("BIZMIN.BDT"),
                QStringLiteral("FOGLAL.BDT"), QStringLiteral("FEJNLO.BDT"), QStringLiteral("TETNLO.BDT"),
                QStringLiteral("BIZVAR.BDT"), QStringLiteral("ALTTET.BDT"), QStringLiteral("ALTFEJ.BDT"),
                QStringLiteral("LABFEJ.BDT"), QStringLiteral("METODFEJ.BDT"), QStringLiteral("VAMTAR.BDT"),
                QStringLiteral("ENGTIP.BDT"), QStringLiteral("VEVOKX.BDT"), QStringLiteral("AKCIOK.BDT")};
    }

    // kapcs: the partner's kind bits, kapcs2 its further ones.
    void AddPartner(const char* code, const char* name, uint8_t kapcs = 16, uint8_t kapcs2 = 0,
                    const char* city = "Szeged", const char* street = "Fő utca 1.")
    {
        // Fields that are not set below stay zero bytes, whereas those written with Put are filled
        // up with blanks.
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, code);
        Put(partner.nev, name);
        Put(partner.varos, city);
        Put(partner.utca, street);
        partner.kapcs = kapcs;
        partner.kapcs2 = kapcs2;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }

    // isz: 5 product, 6 service, others neither.
    void AddArticle(const char* code, const char* name, uint8_t isz = 5)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, code);
        Put(article.cnev, name);
        Put(article.mee, "db");
        // The kind decides whether the goods sheet shows the article: 5 and 6 appear there, while
        // an article of kind 1 counts only in the voucher's value.
        article.isz = isz;
        InsertRecord(man_.Ctorzs(), article);
    }

    // A voucher of the type dated 07.03.10 with its rows; its value is the
    // sum of the rows unless one is given.
    vouchers::THeader AddVoucher(uint8_t btip, const char* number, const char* partner, int32_t tura,
                                 const std::vector<TItem>& items, double value = -1, uint8_t stat = 1)
    {
        vouchers::THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        Put(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 10;
        // The same day as bdatum with the century in front. The two fields are separate, so a test
        // can move tdatum and leave bdatum alone.
        const uint8_t date[4] = {20, 7, 3, 10};
        std::memcpy(header.tdatum, date, 4);
        Put(header.ugyf, partner);
        header.tura = tura;
        header.stat = stat;
        // The count and the row number in the key are single bytes, so one voucher can take at
        // most 255 items here.
        header.tetdb = uint8_t(items.size());
        double sum = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            vouchers::TRow row{};
            std::memset(&row, 0, sizeof row);
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            uint8_t key[vouchers::kRowKeyLength];
            vouchers::RowKeyOf(header, uint8_t(i + 1), key);
            // This key carries the row number, counted from 1, and goes over the start of the row.
            // It must be written before the fields below are filled.
            std::memcpy(&row, key, sizeof key);
            Put(row.ugyf, items[i].itemCode);
            Put(row.ckod, items[i].article);
            Put(row.me, "db");
            row.menny = items[i].quantity;
            row.ertek = items[i].value;
            sum += items[i].value;
            InsertRecord(man_.Biztet(), row);
        }
        // Any negative value asks for the sum, so an explicit 0 is stored as 0. Rows of 1000, 500
        // and 7000 without a value give 8500.
        header.ertek = value < 0 ? sum : value;
        InsertRecord(man_.Bizfej(), header);
        return header;
    }

    // Tours are stored with kind 0 and freight summaries with kind 7, in one table and one series
    // of codes. For a tour the partner is the driver named on the summary's head.
    schema::BIZGYU_Record AddCollector(int32_t code, uint8_t kind, const char* name, const char* partner = "")
    {
        auto collector = Zero<schema::BIZGYU_Record>();
        collector.kod = code;
        collector.stat = 1;
        collector.tipus = kind;
        Put(collector.nev, name);
        Put(collector.ugyf, partner);
        // An empty text still fills the field with blanks, which differs from the zero bytes that
        // Zero leaves.
        Put(collector.tarifa, "");
        Put(collector.rendszam, "ABC-123");
        Put(collector.kltghely, "");
        InsertRecord(man_.Bizgyu(), collector);
        return collector;
    }

    // Reads the voucher back by the key at the start of its header. A missing voucher is reported
    // as a failure but does not stop the test. The read also makes the voucher the current record
    // of man_'s table, which an update afterwards relies on.
    vouchers::THeader Stored(const vouchers::THeader& header)
    {
        vouchers::THeader stored{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
        return stored;
    }

    // Members are destroyed in reverse order, so man_ goes before the installation whose tables it
    // uses. Keep the installation first.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
};

} // namespace collectortest
