/*
 * Checks the helpers that give texts and numbers belonging to a voucher: a type looked up in a
 * list, the number and process name of a filed voucher, and the lines of an extension record. The
 * fixture inserts raw records into freshly made company tables, and the helpers are then called
 * with those tables. A filing is tied to its voucher by the voucher key stored in it, and the
 * process name is reached from the voucher type through Sysr().fbtip. That record is shared by the
 * whole program, so TearDown resets it.
 */
#include "app/vouchers/VoucherTexts.h"

#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/EXTEND.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;

namespace {

namespace op = engine::op;

TEST(ArticleTypeInList, TheTypeMustOccurInTheList)
{
    EXPECT_TRUE(ArticleTypeInList("SAT", 'A'));
    EXPECT_TRUE(ArticleTypeInList("SAT", 'T'));
    EXPECT_FALSE(ArticleTypeInList("SAT", 'K'));
    EXPECT_FALSE(ArticleTypeInList("", 'A'));
    // The terminator does not count as an entry: a plain strchr on the empty list would find '\0'
    // and answer true.
    EXPECT_FALSE(ArticleTypeInList("", '\0'));
}

class ProcessTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("PROTET.BDT"), QStringLiteral("PROFEJ.BDT"),
                             QStringLiteral("EXTEND.BDT")});
        // Indexed by voucher type: the type 1 voucher below leads to process 3, whose name is
        // added next.
        Sysr().fbtip[1] = 3;
        Sysr().fbtip[2] = 4;
        AddProcess(3, QStringLiteral("Bejövő számlák  "));
        filed_ = Voucher(1, "SZ000057");
        AddFiling(filed_, 57, 11);
        // A neighbour whose key differs only in the date.
        THeader neighbour = filed_;
        // Day 16 instead of 15. A lookup that compared just type and number could answer 58 where
        // 57 is expected.
        neighbour.bdatum[2] = 16;
        AddFiling(neighbour, 58, 12);
    }
    void TearDown() override { Sysr() = TSysr(); }

    static THeader Voucher(uint8_t type, const char* number)
    {
        THeader header = ZeroHeader();
        header.btip = type;
        SetText(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 15;
        return header;
    }
    void AddProcess(int32_t number, const QString& name)
    {
        schema::PROFEJ_Record process{};
        process.azon = number;
        const QByteArray bytes = ToCp1250(name);
        // The name is stored with its length in front and no terminator, counted in code page 1250
        // bytes: "Bejövő számlák" with its two blanks gives 16, where UTF-8 would give 20. It must
        // fit nev together with the length byte.
        process.nev[0] = uint8_t(bytes.size());
        std::memcpy(process.nev + 1, bytes.constData(), size_t(bytes.size()));
        uint8_t key[255] = {};
        ASSERT_TRUE(man_.Profej()->btrv(op::kInsert, &process, 0, key));
    }
    void AddFiling(const THeader& header, int32_t filingNumber, int32_t id)
    {
        schema::PROTET_Record filing{};
        filing.azon = id;
        filing.tipus = 4;
        filing.iktszam = filingNumber;
        uint8_t voucherKey[kVoucherKeyLength];
        VoucherKeyOf(header, voucherKey);
        std::memcpy(filing.bizkulcs, voucherKey, sizeof voucherKey);
        uint8_t key[255] = {};
        man_.Protet()->DataLen = sizeof filing;
        ASSERT_TRUE(man_.Protet()->btrv(op::kInsert, &filing, 0, key));
    }
    void AddExtension(int32_t id, const QList<QByteArray>& texts)
    {
        // A head of 16 bytes starting with the id, then each text behind its own length byte. The
        // record with id 5 below is 16 + 9 + 11 = 36 bytes long, and DataLen has to say so because
        // the length varies with the texts.
        QByteArray record(16, '\0');
        std::memcpy(record.data(), &id, sizeof id);
        for (const QByteArray& text : texts)
            record += char(text.size()) + text;
        uint8_t key[255] = {};
        man_.Extend()->DataLen = uint16_t(record.size());
        ASSERT_TRUE(man_.Extend()->btrv(op::kInsert, record.data(), 0, key));
    }

    // Declared before man_, so it is destroyed after it and the folders outlive the table manager.
    TTestInstallation installation_;
    TTopMan man_;
    THeader filed_{};
};

TEST_F(ProcessTextTest, AFiledVoucherGetsItsNumberAndTheNameOfItsTypesProcess)
{
    EXPECT_EQ(GetVoucherProcessNumber(man_.Protet(), filed_), 57);
    // Starts with a text so that the test shows it is replaced, not appended to.
    QString text = QStringLiteral("old");
    GetVoucherProcessText(man_.Protet(), filed_, man_.Profej(), text);
    EXPECT_EQ(text, QStringLiteral("57 - Bejövő számlák"));
}

TEST_F(ProcessTextTest, AnUnfiledVoucherOrAMissingFileGivesNothing)
{
    const THeader unfiled = Voucher(1, "SZ000099");
    EXPECT_EQ(GetVoucherProcessNumber(man_.Protet(), unfiled), 0);
    EXPECT_EQ(GetVoucherProcessNumber(nullptr, filed_), 0);
    struct Case {
        TTopFile* filings;
        THeader header;
        TTopFile* processes;
    };
    // Each case lacks one thing: the filing, the filings table or the processes table. In the last
    // one the number 57 could still be found, yet no half text such as "57 - " may come out.
    for (const Case& c : {Case{man_.Protet(), unfiled, man_.Profej()},
                          Case{nullptr, filed_, man_.Profej()},
                          Case{man_.Protet(), filed_, nullptr}}) {
        QString text = QStringLiteral("old");
        GetVoucherProcessText(c.filings, c.header, c.processes, text);
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    }
}

TEST_F(ProcessTextTest, TheExtensionTextsComeInRecordOrder)
{
    AddExtension(5, {ToCp1250(QStringLiteral("első sor")), QByteArray("  second  ")});
    AddExtension(6, {QByteArray("other")});
    QStringList lines{QStringLiteral("stale")};
    LoadExtensionTexts(man_.Extend(), 5, lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("első sor"), QStringLiteral("second")}));

    // No record has id 7; the two lines left by the call before must be cleared.
    LoadExtensionTexts(man_.Extend(), 7, lines);
    EXPECT_TRUE(lines.isEmpty());
}

} // namespace
