/*
 * Checks the rules of an article record on real record files in a test installation: the defaults
 * of a new article, the reading of out-of-range bytes, the supplier and customer lines, the next
 * free code of a group and the resolving of itj. Each test starts with newly created article and
 * tariff files and an empty PARAM.INI. Parameters and the Sysr() values live outside the fixture,
 * so a test sets the ones it depends on before calling the code under test.
 */
#include "app/records/articles/ArticleRecord.h"
#include "app/vouchers/ArticleServices.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/settings/TParamIni.h"
#include "schema/records/VAMTAR.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

class ArticleRecordTest : public ::testing::Test {
protected:
    ArticleRecordTest()
    {
        // The dictionary and the record files are put in place before the files are opened.
        // Articles lie in the company folder and tariffs in the program folder.
        InstallDictionary(installation_);
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("CTORZS07.BDT"));
        CreateRecordFile(installation_.ProgramDir(), QStringLiteral("VAMTAR.BDT"));
        articles_ = std::make_unique<TTopFile>(installation_.CompanyDir(), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
        tariffs_ = std::make_unique<TTopFile>(installation_.ProgramDir(), QStringLiteral("VAMTAR.BDT"), 0, nullptr);
        WriteParam({});
    }
    ~ArticleRecordTest() override
    {
        // Closes both files and drops the loaded parameters while installation_ still exists;
        // being declared first, it is destroyed last.
        articles_.reset();
        tariffs_.reset();
        FreeParamIni();
    }
    void WriteParam(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += Cp1250ToDos(ToCp1250(line)) + "\r\n";
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), bytes);
        // Drops the parameters already loaded, so that the next use reads the text just written.
        FreeParamIni();
    }
    void InsertArticle(const QByteArray& code, uint8_t type, uint8_t vat)
    {
        schema::CTORZS_Record article{};
        // The article starts from the current parameter defaults, and only the code, type and VAT
        // rate are then set, so a preceding WriteParam also shapes it.
        InitArticleRecord(article);
        std::memcpy(article.ckod, code.leftJustified(8, ' ').constData(), 8);
        article.isz = type;
        article.afa = vat;
        InsertRecord(articles_.get(), article);
    }
    // NextArticleCode works in place on eight bytes without a terminating zero, so the result is
    // built with an explicit length. Use it only where a code is expected; refusals are tested
    // with their own buffers.
    QByteArray Next(const QByteArray& typed)
    {
        char code[8];
        std::memcpy(code, typed.leftJustified(8, ' ').constData(), 8);
        EXPECT_TRUE(NextArticleCode(code, *articles_)) << typed.constData();
        return QByteArray(code, 8);
    }

    TTestInstallation installation_;
    std::unique_ptr<TTopFile> articles_;
    std::unique_ptr<TTopFile> tariffs_;
};

TEST_F(ArticleRecordTest, ANewArticleFromAnEmptySectionHasTheZeroDefaults)
{
    // The value comes back below as arsig 2, so it shows that this default is taken from the
    // setting and not from the section.
    Sysr().kpartiz = 2;
    schema::CTORZS_Record article{};
    InitArticleRecord(article);
    EXPECT_EQ(article.isz, 0);
    EXPECT_EQ(QByteArray(article.mee, 2), QByteArray("  "));
    EXPECT_EQ(article.afa, 0);
    EXPECT_EQ(article.kjel, 0);
    EXPECT_EQ(Unpacked(article.alap), 0.0F);
    EXPECT_EQ(article.stat, 1);
    EXPECT_EQ(article.modosito, 1);
    EXPECT_EQ(article.arsig, 2);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(article.res209), 8), QByteArray(8, '\0'));
    EXPECT_EQ(QByteArray(article.res181, 4), QByteArray(4, ' ')) << "left blank";
}

TEST_F(ArticleRecordTest, TheSectionGivesTheDefaultsOfANewArticle)
{
    // Covers the ways a default is stored: 5, 27 and 1 as single bytes, 10 as a float, and "KOZP"
    // filled with blanks to the six bytes of rkod.
    WriteParam({QStringLiteral("[Tétel törzs]"), QStringLiteral("tételtíp=5"), QStringLiteral("Adó %=27"),
                QStringLiteral("mértékegys=db"), QStringLiteral("raktár=KOZP"), QStringLiteral("készletjel=1"),
                QStringLiteral("alapmennyi=10"), QStringLiteral("származás=HU")});
    schema::CTORZS_Record article{};
    InitArticleRecord(article);
    EXPECT_EQ(article.isz, 5);
    EXPECT_EQ(article.afa, 27);
    EXPECT_EQ(QByteArray(article.mee, 2), QByteArray("db"));
    EXPECT_EQ(QByteArray(article.rkod, 6), QByteArray("KOZP  "));
    EXPECT_EQ(article.kjel, 1);
    EXPECT_EQ(Unpacked(article.alap), 10.0F);
    EXPECT_EQ(QByteArray(article.szarmazas, 2), QByteArray("HU"));
}

TEST_F(ArticleRecordTest, ReadersTakeOutOfRangeBytesAsTheirDefaults)
{
    Sysr().kpartiz = 3;
    schema::CTORZS_Record article{};
    // Every byte becomes 32, which is out of range for the small number fields. Two fields then
    // get other fillers: the character '0' in lokacio, read as 0, and eight '0' characters in
    // hcikk, read as blanks.
    std::memset(&article, ' ', sizeof article);
    article.lokacio = '0';
    std::memcpy(article.hcikk, "00000000", 8);
    // The corrected values are in the returned record; article keeps its raw 32 in arind, which
    // the next check but one passes on.
    const schema::CTORZS_Record shown = ArticleAsRead(article);
    EXPECT_EQ(shown.charge, 0);
    EXPECT_EQ(shown.arind, 0);
    EXPECT_EQ(ArticlePriceKindText(article.arind), QStringLiteral("Nincs")) << "32 is a blank byte";
    EXPECT_EQ(ArticlePriceKindText(8), QStringLiteral("Utolsó beszerzés"));
    EXPECT_EQ(shown.tomegjel, 0);
    EXPECT_EQ(shown.foglal, 0);
    EXPECT_EQ(shown.bevall, 0);
    EXPECT_EQ(shown.arsig, 3);
    EXPECT_EQ(shown.lokacio, 0);
    EXPECT_EQ(QByteArray(shown.hcikk, 8), QByteArray(8, ' '));
}

TEST_F(ArticleRecordTest, NewSupplierAndCustomerLinesOfAnArticle)
{
    schema::CTORZS_Record article{};
    InitArticleRecord(article);
    std::memcpy(article.ckod, "P0001   ", 8);
    schema::SZALIT_Record supplier{};
    InitSupplierLine(supplier, article);
    EXPECT_EQ(QByteArray(supplier.vonalkod, 30), QByteArray(30, '\0')) << "a zero bar code, not a blank one";
    EXPECT_EQ(QByteArray(supplier.szallito, 6), QByteArray(6, ' '));
    EXPECT_EQ(supplier.fo, 1);
    EXPECT_EQ(supplier.katalog, 0.0F);
    schema::VEVOKX_Record customer{};
    // Filled with 'x' so that any byte InitCustomerLine leaves unset shows up in the comparison of
    // the whole record.
    std::memset(&customer, 'x', sizeof customer);
    InitCustomerLine(customer, article);
    schema::VEVOKX_Record expected{};
    std::memset(&expected, 0, sizeof expected);
    std::memcpy(expected.cikk, "P0001   ", 8);
    expected.fo = 1;
    EXPECT_EQ(std::memcmp(&customer, &expected, sizeof customer), 0) << "zero bytes but the code and fo 1";
}

TEST_F(ArticleRecordTest, TheNextCodeOfAGroupGoesOnAndAUsedUpGroupIsRefused)
{
    // Two leading characters form the group, which leaves six digits for the number: the first
    // code of "AB" is AB000001.
    Sysr().prekod = 2;
    EXPECT_EQ(Next("AB"), QByteArray("AB000001"));
    InsertArticle("AB000041", 5, 27);
    EXPECT_EQ(Next("AB12"), QByteArray("AB000042")) << "the digits typed are dropped";
    // An X stands where only digits or blanks are accepted. The call returns false and leaves the
    // buffer as it was typed.
    char typed[8] = {'A', 'B', 'X', ' ', ' ', ' ', ' ', ' '};
    EXPECT_FALSE(NextArticleCode(typed, *articles_));
    EXPECT_EQ(QByteArray(typed, 8), QByteArray("ABX     "));
    // 999999 is the highest number six digits can hold, so the group has no next code. This case
    // throws instead of returning false, and the buffer again stays unchanged.
    InsertArticle("CD999999", 5, 27);
    char full[8] = {'C', 'D', ' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_THROW(NextArticleCode(full, *articles_), EBorvikaException);
    EXPECT_EQ(QByteArray(full, 8), QByteArray("CD      "));
}

// Codes of one prefix in two lengths: "P0001" sorts after "P0000007", so the
// last code by key is not the highest number; the next code is never one
// already given.
TEST_F(ArticleRecordTest, TheNextCodeAmongCodesOfTwoLengthsIsNeverOneAlreadyGiven)
{
    // With one leading character seven digits follow. Counting on from P0001, the last code by
    // key, would give P0000002, which exists; the expected P0000004 follows the highest number, 3.
    Sysr().prekod = 1;
    InsertArticle("P0000002", 5, 27);
    InsertArticle("P0000003", 5, 27);
    InsertArticle("P0001", 5, 27);
    EXPECT_EQ(Next("P"), QByteArray("P0000004"));
}

TEST_F(ArticleRecordTest, ItjIsATariffNumberWhenVamtarHoldsItElseAStatisticalNumber)
{
    schema::VAMTAR_Record tariff{};
    std::memset(&tariff, 0, sizeof tariff);
    // The key has nine bytes: "4802", a blank, "56" and two zero bytes in place of the trailing
    // zeros of the number.
    const QByteArray key = TariffKey(QStringLiteral("4802560000"));
    std::memcpy(&tariff, key.constData(), 9);
    EXPECT_EQ(key, QByteArray("4802 56") + QByteArray(2, '\0'));
    tariff.vamafa = 18;
    tariff.vamazon = 1;
    EXPECT_TRUE(IsFullTariffNumber(tariff));
    InsertRecord(tariffs_.get(), tariff);
    schema::VAMTAR_Record chapter = tariff;
    // The copy differs from the full tariff number in this byte alone, so the byte decides the
    // result. It is not inserted into the file.
    chapter.vamalsz2 = 255;
    EXPECT_FALSE(IsFullTariffNumber(chapter)) << "a level the entry does not have cannot be chosen";
    InsertArticle("TJ1234", 0, 5);

    schema::CTORZS_Record article{};
    InitArticleRecord(article);
    article.afa = 27;
    // The eight bytes of itj hold either a double, as here, or a code in characters. The number is
    // above the 32-bit range but exact in a double, and memcpy moves its bytes without a
    // conversion.
    const double number = 4802560000.0;
    std::memcpy(article.itj, &number, 8);
    EXPECT_EQ(ResolveArticleTariff(article, *tariffs_, *articles_), QStringLiteral("4802560000"));
    // Besides returning the number, the call wrote the tariff's rate 18 over the 27 set above.
    EXPECT_EQ(article.afa, 18);

    const double unknown = 4802570000.0;
    std::memcpy(article.itj, &unknown, 8);
    EXPECT_EQ(ResolveArticleTariff(article, *tariffs_, *articles_), QString()) << "neither a tariff nor a code";

    std::memcpy(article.itj, "TJ1234  ", 8);
    article.afa = 27;
    // Asked before ResolveArticleTariff, which may change afa: the rate 5 comes from the article
    // TJ1234 inserted above, while the record passed in keeps its 27.
    EXPECT_EQ(GetArticleVatCode(article, *tariffs_, *articles_), 5) << "the statistical number's rate";
    EXPECT_EQ(article.afa, 27) << "on a copy";
    EXPECT_EQ(ResolveArticleTariff(article, *tariffs_, *articles_), QStringLiteral("TJ1234"));

    std::memset(article.itj, ' ', 8);
    article.afa = 27;
    EXPECT_EQ(ResolveArticleTariff(article, *tariffs_, *articles_), QString());
    EXPECT_EQ(article.afa, 27) << "a blank itj changes nothing";
}

} // namespace
