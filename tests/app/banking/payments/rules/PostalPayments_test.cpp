// The post office's payment lines matched to customer invoices of a voucher
// header file, the rest listed as errors.
#include "app/banking/payments/rules/PostalPayments.h"

#include "base/records/TTopFile.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Matches fixed-width payment lines against a header table that holds two vouchers, one invoice of
// 2026 and one opening voucher that carries an invoice of 2025. Line and Header build the two
// sides; the fixture creates the table, and MatchPostalPayments sorts the lines into matches and
// errors. PostalInvoiceNumber and ParsePostalLine are also tested alone, without a table.
QByteArray Line(const char* paid, const char* invoiceDate, const char* digits, const char* amount)
{
    return QByteArray(paid) + QByteArray(40, ' ') + invoiceDate + digits + "  "
           + QByteArray(amount).rightJustified(9, ' ') + "\r\n";
}

vouchers::THeader Header(int type, const char* number, int yy, int mm, int dd)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    header.btip = uint8_t(type);
    std::memcpy(header.bszam, number, 8);
    header.bdatum[0] = uint8_t(yy);
    header.bdatum[1] = uint8_t(mm);
    header.bdatum[2] = uint8_t(dd);
    std::memcpy(header.ugyf, "V00001", 6);
    header.stat = 1;
    return header;
}

TEST(PostalInvoiceNumberTest, ThePrefixIsLaidOverTheDigits)
{
    const struct {
        // The prefix replaces characters from the left of a blank and the seven digits: "A" takes
        // the blank, "AB" also the 1. Blanks around the prefix are dropped, and an empty one
        // leaves the leading blank.
        const char* prefix;
        const char* expected;
    } cases[] = {{"A", "A1234567"}, {"AB", "AB234567"}, {"", " 1234567"}, {" C ", "C1234567"}};
    for (const auto& c : cases)
        EXPECT_EQ(payments::PostalInvoiceNumber(c.prefix, "1234567"), QByteArray(c.expected)) << c.prefix;
}

class PostalPaymentsTest : public ::testing::Test {
protected:
    PostalPaymentsTest()
    {
        // The dictionary goes in first, since the record file is created from its description.
        InstallDictionary(installation_);
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("BIZFEJ26.BDT"));
        bizfej_ = std::make_unique<TTopFile>(installation_.CompanyDir(),
                                             QStringLiteral("BIZFEJ26.BDT"), 0, nullptr);
        vouchers::THeader invoice = Header(1, "A0000017", 26, 3, 5);
        InsertRecord(bizfej_.get(), invoice);
        // The opening voucher of this year that carries last year's invoice.
        vouchers::THeader carried = Header(1, "NY000001", 26, 1, 1);
        carried.htip = 1;
        std::memcpy(carried.hszam, "A0000018", 8);
        // Century, year, month and day: 2 November 2025, the date a payment line gives as 251102.
        const uint8_t lastYear[4] = {20, 25, 11, 2};
        std::memcpy(carried.hdatum, lastYear, 4);
        InsertRecord(bizfej_.get(), carried);
    }

    TTestInstallation installation_;
    // Declared after the installation and so destroyed before it, which closes the table while its
    // folder still exists.
    std::unique_ptr<TTopFile> bizfej_;
};

TEST_F(PostalPaymentsTest, PaymentsMatchThisYearsInvoiceOrTheVoucherCarryingLastYears)
{
    // The lines are, in order, this year's invoice, the carried one, an unknown number, a short
    // line and a known number with the wrong date.
    const QByteArray file = QByteArray("POSTA FEJLEC\r\n") + Line("260310", "260305", "0000017", "12500")
                            + Line("260311", "251102", "0000018", "800")
                            + Line("260312", "260101", "0000099", "500")
                            + "260313 rövid\r\n"
                            + Line("260314", "251102", "0000017", "900");
    const payments::PostalResult result = payments::MatchPostalPayments(file, "A", 2026, *bizfej_);
    ASSERT_EQ(result.matches.size(), 2u);
    EXPECT_EQ(QByteArray(result.matches[0].invoice.bszam, 8), QByteArray("A0000017"));
    EXPECT_EQ(result.matches[0].line.amount, 12500);
    EXPECT_EQ(result.matches[0].line.paid, QDate(2026, 3, 10));
    // The match is the carrying voucher, found by the number and date it refers to and not by its
    // own.
    EXPECT_EQ(QByteArray(result.matches[1].invoice.bszam, 8), QByteArray("NY000001"));
    EXPECT_EQ(result.matches[1].line.amount, 800);
    ASSERT_EQ(result.errors.size(), 3);
    // Matched lines count as well, so the first error is number 3, and the amount appears without
    // its padding.
    EXPECT_EQ(result.errors[0], QStringLiteral("3,1-A0000099-260101,500"));
    EXPECT_TRUE(result.errors[1].startsWith(QStringLiteral("4,"))) << result.errors[1].toStdString();
    // Last year's date of a number this year's file holds only for this year.
    EXPECT_EQ(result.errors[2], QStringLiteral("5,1-A0000017-251102,900"));
}

TEST_F(PostalPaymentsTest, AFileOfItsFirstLineOnlyMatchesNothing)
{
    const payments::PostalResult result =
        payments::MatchPostalPayments("POSTA FEJLEC\r\n", "A", 2026, *bizfej_);
    EXPECT_TRUE(result.matches.empty());
    EXPECT_TRUE(result.errors.isEmpty());
}

TEST(PostalLineTest, AShortLineOrABadDateIsNoPayment)
{
    // Without CR LF the line has 6 + 40 + 6 + 7 + 2 + 9 = 70 characters, the shortest that parses;
    // one fewer is refused.
    const QByteArray good = Line("260310", "260305", "0000017", "12500").chopped(2);
    ASSERT_TRUE(payments::ParsePostalLine(good));
    EXPECT_FALSE(payments::ParsePostalLine(good.chopped(1)));
    QByteArray badDate = good;
    // Position 46 is the invoice date; month 13 and day 99 keep the length right, so only the date
    // can fail.
    badDate.replace(46, 6, "261399");
    EXPECT_FALSE(payments::ParsePostalLine(badDate));
}

} // namespace
