// The newest rate file's lines added to the bank's rate series of DEVIZA.
#include "app/banking/transfers/rules/RateImport.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/DEVIZA.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Its first eight digits, 11773016, are the bank of the seeded EUR and USD rates. The GBP rate
// stands under 10700024, so for this account GBP is not a known currency.
constexpr char kOrderingAccount[] = "117730161111111800000000";

// Builds a record from zeroes. The bank is padded with blanks to its eight bytes, iso must give at
// least three characters, and szam is the same for any currency.
schema::DEVIZA_Record Rate(const char* bank, const char* iso, int yy, int mm, int dd, double buying,
                           double selling)
{
    schema::DEVIZA_Record rate{};
    std::memcpy(rate.bank, QByteArray(bank).leftJustified(8, ' ').constData(), 8);
    std::memcpy(rate.iso, iso, 3);
    std::memcpy(rate.szam, "978", 3);
    // Four single bytes: century, year, month, day. With 3, 1, 2 they are 20, 3, 1, 2, which
    // Rates() prints as 2003.01.02, so yy counts from 2000.
    const uint8_t datum[4] = {20, uint8_t(yy), uint8_t(mm), uint8_t(dd)};
    std::memcpy(rate.datum, datum, 4);
    rate.vetel = buying;
    rate.eladas = selling;
    return rate;
}

class RateImportTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each starts from these three rates alone. The
    // record file has to be created before it is opened.
    RateImportTest()
    {
        InstallDictionary(installation_);
        folder_ = installation_.CompanyDir();
        CreateRecordFile(folder_, QStringLiteral("DEVIZA.BDT"));
        deviza_ = std::make_unique<TTopFile>(folder_, QStringLiteral("DEVIZA.BDT"), 0, nullptr);
        for (schema::DEVIZA_Record rate : {Rate("11773016", "EUR", 3, 1, 2, 240, 242),
                                           Rate("11773016", "USD", 3, 1, 2, 200, 202),
                                           Rate("10700024", "GBP", 3, 1, 2, 300, 302)})
            InsertRecord(deviza_.get(), rate);
    }
    // Replaces any file of that name. It is closed when the QFile goes out of scope, so the bytes
    // are on disk for the import that follows. A failed ASSERT leaves this helper but not the test
    // that called it.
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(QDir(folder_).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Every record of the file in key order: bank, currency, date, rates.
    std::vector<std::string> Rates()
    {
        std::vector<std::string> rows;
        schema::DEVIZA_Record rate{};
        uint8_t key[engine::kMaxKeyLength] = {};
        deviza_->DataLen = sizeof rate;
        // GetFirst sets the position and GetNext moves on from it, with the same key buffer
        // throughout. The first call that fails or leaves a nonzero Status ends the list.
        for (bool found = deviza_->btrv(engine::op::kGetFirst, &rate, 0, key) && deviza_->Status == 0;
             found; found = deviza_->btrv(engine::op::kGetNext, &rate, 0, key) && deviza_->Status == 0)
            rows.push_back(QStringLiteral("%1 %2 %3.%4.%5 %6 %7")
                               .arg(QString::fromLatin1(rate.bank, 8).trimmed(),
                                    QString::fromLatin1(rate.iso, 3))
                               .arg(rate.datum[0] * 100 + rate.datum[1])
                               .arg(rate.datum[2], 2, 10, QChar(u'0'))
                               .arg(rate.datum[3], 2, 10, QChar(u'0'))
                               .arg(rate.vetel, 0, 'f', 2)
                               .arg(rate.eladas, 0, 'f', 2)
                               .toStdString());
        return rows;
    }

    // Declared first and so destroyed last: deviza_ lets go of its file before the installation is
    // torn down.
    TTestInstallation installation_;
    QString folder_;
    std::unique_ptr<TTopFile> deviza_;
};

// An empty result means no rate file, as in the folder holding just DEVIZA.BDT. X3.TXT comes last
// by name and by writing, yet its extension rules it out.
TEST_F(RateImportTest, TheNewestFileIsTakenWhateverTheCaseOfItsExtension)
{
    EXPECT_EQ(transfers::NewestRateFile(folder_), QString());
    Write(QStringLiteral("X1.RAT"), "");
    Write(QStringLiteral("X2.rat"), "");
    Write(QStringLiteral("X3.TXT"), "");
    EXPECT_EQ(transfers::NewestRateFile(folder_), QDir(folder_).filePath(QStringLiteral("X2.rat")));
}

TEST_F(RateImportTest, RateLinesAddDatedRatesToTheBanksKnownCurrencies)
{
    Write(QStringLiteral("X1.RAT"), "K;EUR;030620;1;2;3\r\n");
    // Seven lines, three records. EUR 24500 and 24800 are hundredths, giving 245.00 and 248.00.
    // USD has just the middle rate, which serves as both, and its date lacks the leading zero. GBP
    // and CHF are not this bank's, T is another kind of line, and 030102 is already stored. The
    // last line has an eight-digit year-first date and no line end.
    Write(QStringLiteral("X2.RAT"),
          "K;EUR;030615;24500;24650;24800\r\n"
          "K;USD;30616;;22010;\r\n"
          "K;GBP;030615;100;200;300\r\n"
          "K;CHF;030615;100;200;300\r\n"
          "T;EUR;030616;1;2;3\r\n"
          "K;EUR;030102;1;2;3\r\n"
          "K;EUR;20030617;100;;300");
    const QString newest = transfers::NewestRateFile(folder_);
    EXPECT_EQ(transfers::ImportRateFile(newest, *deviza_, kOrderingAccount), 3);
    // In key order, so the new dates fall between the seeded rates. EUR of 2003.01.02 still has
    // 240.00 and 242.00: an existing date is not overwritten.
    const std::vector<std::string> expected = {
        "10700024 GBP 2003.01.02 300.00 302.00", "11773016 EUR 2003.01.02 240.00 242.00",
        "11773016 EUR 2003.06.15 245.00 248.00", "11773016 EUR 2003.06.17 1.00 3.00",
        "11773016 USD 2003.01.02 200.00 202.00", "11773016 USD 2003.06.16 220.10 220.10",
    };
    EXPECT_EQ(Rates(), expected);
    // The same file again: every date is there already.
    EXPECT_EQ(transfers::ImportRateFile(newest, *deviza_, kOrderingAccount), 0);
    EXPECT_EQ(Rates(), expected);
}

TEST(RateLineTest, FieldsOfARateLine)
{
    const auto eur = transfers::ParseRateLine("K;EUR;030615;24500;24650;24800");
    // The result is dereferenced below, so an empty one has to stop the test here.
    ASSERT_TRUE(eur);
    EXPECT_EQ(eur->currency, QByteArray("EUR"));
    EXPECT_EQ(eur->date, QDate(2003, 6, 15));
    EXPECT_DOUBLE_EQ(eur->first, 245.0);
    EXPECT_DOUBLE_EQ(eur->second, 248.0);
    // K1 passes as a K line, USDX is cut to three letters, 30616 reads as 030616, and the last
    // field may be absent altogether.
    const auto single = transfers::ParseRateLine("K1;USDX;30616;;22010");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->currency, QByteArray("USD"));
    EXPECT_EQ(single->date, QDate(2003, 6, 16));
    EXPECT_DOUBLE_EQ(single->first, 220.10);
    EXPECT_DOUBLE_EQ(single->second, 220.10);
    EXPECT_FALSE(transfers::ParseRateLine("T;EUR;030615;1;2;3"));
    EXPECT_FALSE(transfers::ParseRateLine("K;EUR;0306;1;2;3"));
    EXPECT_FALSE(transfers::ParseRateLine(""));
}

} // namespace
