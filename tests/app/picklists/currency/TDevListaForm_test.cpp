#include "app/picklists/currency/TDevListaForm.h"

#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BANKXX.h"
#include "schema/records/DEVIZA.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QTreeWidget>

#include <cstring>

namespace {

class DevListaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("DEVIZA.BDT"), QStringLiteral("BANKXX.BDT")});
        TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
        deviza_ = std::make_unique<TTopFile>(QStringLiteral("program"), QStringLiteral("DEVIZA.BDT"), 0, nullptr);
        bank_ = std::make_unique<TTopFile>(QStringLiteral("program"), QStringLiteral("BANKXX.BDT"), 0, nullptr);
    }

    void AddRate(const char* bank, const char* iso, const char* number, uint8_t month, uint8_t exponent, double buying,
                 double selling)
    {
        auto record = Zero<schema::DEVIZA_Record>();
        std::memcpy(record.bank, bank, 8);
        std::memcpy(record.iso, iso, 3);
        std::memcpy(record.szam, number, 3);
        const uint8_t date[4] = {20, 7, month, 1};
        std::memcpy(record.datum, date, 4);
        record.egyseg = exponent;
        record.vetel = buying;
        record.eladas = selling;
        InsertRecord(deviza_.get(), record);
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    std::unique_ptr<TTopFile> deviza_;
    std::unique_ptr<TTopFile> bank_;
};

TEST_F(DevListaTest, OneRowPerCurrencyWithTodaysRatesAndTheQuotingBank)
{
    auto bank = Zero<schema::BANKXX_Record>();
    std::memcpy(bank.kod, "90100000", 8);
    std::memset(bank.nev, ' ', sizeof bank.nev);
    std::memcpy(bank.nev, "Demo Bank", 9);
    InsertRecord(bank_.get(), bank);
    AddRate("90100000", "EUR", "001", 1, 0, 240, 250);
    AddRate("90100000", "EUR", "001", 3, 0, 245, 255);
    AddRate("90100000", "JPY", "002", 12, 2, 180, 190);  // dated after today: no rate
    AddRate("90900000", "CHF", "003", 1, 2, 15000, 16000);

    TDevListaForm form(nullptr);
    form.Deviza = deviza_.get();
    form.Bankxx = bank_.get();
    form.show();
    ASSERT_EQ(form.Lista->topLevelItemCount(), 3);
    const QTreeWidgetItem* eur = form.Lista->topLevelItem(0);
    EXPECT_EQ(eur->text(0), QStringLiteral("EUR"));
    EXPECT_EQ(eur->text(1).trimmed(), QStringLiteral("245.0000"));
    EXPECT_EQ(eur->text(2).trimmed(), QStringLiteral("255.0000"));
    EXPECT_EQ(eur->text(3), QStringLiteral("Demo Bank"));
    EXPECT_EQ(eur->text(4), QStringLiteral("90100000"));
    EXPECT_EQ(form.Lista->topLevelItem(1)->text(1).trimmed(), QStringLiteral("1.0000"));
    const QTreeWidgetItem* chf = form.Lista->topLevelItem(2);
    EXPECT_EQ(chf->text(1).trimmed(), QStringLiteral("150.0000"));
    EXPECT_TRUE(chf->text(3).isEmpty()) << "a bank missing from the bank file";

    form.Lista->setCurrentItem(form.Lista->topLevelItem(2));
    form.BtnRendben1Click();
    EXPECT_TRUE(form.Chosen);
    EXPECT_EQ(form.ChosenIso(), QStringLiteral("CHF"));
    EXPECT_EQ(QByteArray(form.ChosenData().Number, 3), QByteArray("003"));

    // A second showing keeps the rows of the first.
    AddRate("90100000", "USD", "004", 1, 0, 190, 200);
    form.show();
    EXPECT_FALSE(form.Chosen);
    EXPECT_EQ(form.Lista->topLevelItemCount(), 3);
}

} // namespace
