// The partner file as KOVA reads it: names and addresses by code, the
// partners of an alphabet tab, the cities each once in the Hungarian order,
// and a partner file suffix that is not a year's two digits.
#include "tests/tools/kova/kit/KovaCachesFixture.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/TestRecords.h"
#include "tools/kova/data/KovaPartners.h"
#include "tools/kova/data/KovaViews.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace kova::data;

namespace {

// Tests write partner records into UGYFEL07.BDT through the record layer and read them back
// through TKovaPartners. The suffix 07 ties three places together: the views, the data module and
// the file name in AddPartner. Change one alone and the reads no longer look at the records a test
// wrote.
class KovaPartnersTest : public KovaCachesTest {
protected:
    // The views read the four record files.
    KovaPartnersTest()
        : KovaCachesTest({QStringLiteral("UGYFEL.BDT"), QStringLiteral("PPNODE.BDT"), QStringLiteral("USERSNAM.DAT"),
                          QStringLiteral("USERSSTR.DAT")})
    {
    }

    void SetUp() override
    {
        // The base is set up first, so the views and the suffix are laid over a fixture that is
        // already in place.
        KovaCachesTest::SetUp();
        views_ = std::make_unique<TKovaViews>(KovaViewSources{installation_.RootDir(), installation_.CompanyDir(),
                                                              installation_.ProgramDir(), QStringLiteral("07")});
        dm_.SetPartnerTableSuffix(QStringLiteral("07"));
    }

    void TearDown() override
    {
        // The views go before the base tears down, the reverse of SetUp, so they do not outlive
        // the folders they were built over.
        views_.reset();
        KovaCachesTest::TearDown();
    }

    // Fills a fixed-width record field: blanks over its whole width, then the text in code page
    // 1250 with no closing zero. A text longer than the field is cut at N bytes. "Győr" takes 4
    // bytes here, where UTF-8 would need 5.
    template <size_t N>
    static void SetText(char (&field)[N], const QString& text)
    {
        std::memset(field, ' ', N);
        const QByteArray bytes = ToCp1250(text);
        std::memcpy(field, bytes.constData(), std::min(N, size_t(bytes.size())));
    }

    // What a caller leaves out is still written: post code 0, and city and street all blanks,
    // because an empty text leaves only the padding of SetText. Fields not named here keep the
    // zero bytes the record starts with.
    void AddPartner(const QString& code, const QString& name, uint16_t postCode = 0, const QString& city = {},
                    const QString& street = {})
    {
        auto record = Zero<schema::UGYFEL_Record>();
        SetText(record.kod, code);
        SetText(record.nev, name);
        record.irsz = postCode;
        SetText(record.varos, city);
        SetText(record.utca, street);
        TTopFile file(installation_.CompanyDir(), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        InsertRecord(&file, record);
    }

    // The names an open query lists (column 1), sorted: the backends order
    // accented names differently.
    static QStringList Names(const KovaQueryPtr& query)
    {
        // Opens the query itself, so it takes one straight from OpenPartners. Columns count from
        // 0, so column 1 is the second.
        query->Open();
        QStringList names;
        for (; !query->Eof(); query->Next())
            names << query->Text(1);
        query->Close();
        // This sort compares character codes, which puts "ábel kft" after "zsiráf bt"; an expected
        // list must be sorted the same way before comparing.
        names.sort();
        return names;
    }

    // Makes a new object for each call over the same data module and caches, so whatever outlasts
    // one call is held by those two.
    TKovaPartners Partners() { return TKovaPartners(dm_, *caches_); }

    std::unique_ptr<TKovaViews> views_;
};

}  // namespace

TEST_F(KovaPartnersTest, ANameAndAnAddressByCodeAndTwoEmptyTextsForAnUnknownCode)
{
    AddPartner(QStringLiteral("V00001"), QStringLiteral("Árvíztűrő Kft."), 9021, QStringLiteral("Győr"),
               QStringLiteral("Fő utca 1."));
    TKovaPartners partners = Partners();
    EXPECT_EQ(partners.GetPartnerName(QStringLiteral("V00001")), QStringLiteral("Árvíztűrő Kft."));
    const TPartnerAddress address = partners.GetPartnerAddress(QStringLiteral("V00001"));
    EXPECT_EQ(address.Name, QStringLiteral("Árvíztűrő Kft."));
    // The address joins post code, city and street, and the blanks that pad the stored fields do
    // not show in it.
    EXPECT_EQ(address.Address, QStringLiteral("9021 Győr, Fő utca 1."));

    for (const QString& code : {QStringLiteral("V99999"), QString()}) {
        const TPartnerAddress none = partners.GetPartnerAddress(code);
        EXPECT_EQ(none.Name, QString()) << code.toStdString();
        EXPECT_EQ(none.Address, QString()) << code.toStdString();
    }
    // A try block instead of EXPECT_THROW, because the text is checked as well as the type. Unlike
    // GetPartnerAddress, GetPartnerName raises for an unknown code.
    try {
        partners.GetPartnerName(QStringLiteral("V99999"));
        ADD_FAILURE() << "an unknown partner was named";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található a(z) V99999 kódú ügyfél rekord."));
    }
}

TEST_F(KovaPartnersTest, ATabListsThePartnersWhoseFoldedNameStartsWithItsLetter)
{
    for (const char* name : {"ábel kft", "Alfa Bt", "Béla és társa", "Zala Kft", "zsiráf bt", "Ózdi Vas"})
        AddPartner(QString::fromUtf8(name).left(6), QString::fromUtf8(name));
    struct Case {
        int tab;
        QStringList names;
    };
    // A tab is the letter's place counted from A at 0, so 14 is O and 25 is Z. Case and accents
    // are folded away first: "Ózdi Vas" stands under O and "zsiráf bt" under Z. Tab -1 lists
    // everyone.
    const Case cases[] = {
        {0, {"Alfa Bt", "ábel kft"}},
        {1, {"Béla és társa"}},
        {2, {}},
        {14, {"Ózdi Vas"}},
        {25, {"Zala Kft", "zsiráf bt"}},
        {-1, {"Alfa Bt", "Béla és társa", "Zala Kft", "zsiráf bt", "Ózdi Vas", "ábel kft"}},
    };
    TKovaPartners partners = Partners();
    for (const Case& test : cases) {
        QStringList expected = test.names;
        expected.sort();
        EXPECT_EQ(Names(partners.OpenPartners(test.tab)), expected) << "tab " << test.tab;
    }
}

TEST(KovaLetterRange, TheConditionOfATabAndTheLettersToBind)
{
    struct Case {
        int tab;
        const char* column;
        const char* condition;
        QStringList letters;
    };
    // The range is half open: tab 12 keeps keys from "M" up to but not including "N". Z has no
    // next letter, so its condition has one placeholder and one letter. The letters always match
    // the placeholders in number and order, which is what a caller binding them relies on.
    const Case cases[] = {
        {0, "fold_key(nev)", "fold_key(nev) >= ? and fold_key(nev) < ?", {"A", "B"}},
        {12, "NameKey", "NameKey >= ? and NameKey < ?", {"M", "N"}},
        {24, "NameKey", "NameKey >= ? and NameKey < ?", {"Y", "Z"}},
        {25, "NameKey", "NameKey >= ?", {"Z"}},
    };
    for (const Case& test : cases) {
        const TLetterRange range = LetterRangeCondition(test.tab, QString::fromLatin1(test.column));
        EXPECT_EQ(range.Condition, QString::fromLatin1(test.condition)) << test.tab;
        EXPECT_EQ(range.Letters, test.letters) << test.tab;
    }
    // Here -1 is an error, though OpenPartners takes it as no tab at all; a caller that wants
    // every partner must not ask for a range.
    for (int tab : {-1, 26})
        EXPECT_THROW(LetterRangeCondition(tab, QStringLiteral("NameKey")), EKovaException) << tab;
}

TEST_F(KovaPartnersTest, CitiesAreListedOnceHoweverWrittenInTheHungarianOrderAndReadOnce)
{
    // Twelve partners give seven cities: the three forms of Érd and the two of Budapest count once
    // each, and the empty and the blank one are left out. "ózd" is listed as "Ózd", so the case is
    // put right even where a city was written in one way only.
    const char* cities[] = {"Érd", "ÉRD", " érd ", "BUDAPEST", "Budapest", "", "   ", "Cegléd", "Csepel", "Öttevény",
                            "ózd", "Eger"};
    int code = 0;
    for (const char* city : cities)
        AddPartner(QStringLiteral("P%1").arg(++code), QStringLiteral("Partner"), 1000, QString::fromUtf8(city));
    // In Hungarian Ó sorts with O while Ö is a letter after it, so Ózd comes before Öttevény
    // although z follows t.
    const QStringList expected = {"Budapest", "Cegléd", "Csepel", "Eger", "Érd", "Ózd", "Öttevény"};
    EXPECT_EQ(Partners().PartnerCities(), expected);

    // Abony would stand first if the file were read again. The second call goes through a new
    // TKovaPartners, so the remembered list is not kept in the object that read it.
    AddPartner(QStringLiteral("P99"), QStringLiteral("Új"), 1000, QStringLiteral("Abony"));
    EXPECT_EQ(Partners().PartnerCities(), expected) << "the list is read once";
}

TEST_F(KovaPartnersTest, ASuffixThatIsNotTwoDigitsReachesNoStatement)
{
    AddPartner(QStringLiteral("V1"), QStringLiteral("Alfa"));
    // Exactly two digits pass. These miss in four ways: more text after the digits, too short, too
    // long, and letters.
    for (const char* suffix : {"07 where 1=0 --", "7", "070", "ab"}) {
        dm_.SetPartnerTableSuffix(QString::fromLatin1(suffix));
        TKovaPartners partners = Partners();
        EXPECT_THROW(partners.GetPartnerName(QStringLiteral("V1")), EKovaException) << suffix;
        // The error comes from the call itself, before the query is opened, so the suffix is
        // checked while the statement is being put together.
        EXPECT_THROW(partners.OpenPartners(-1), EKovaException) << suffix;
        EXPECT_THROW(partners.PartnerCities(), EKovaException) << suffix;
    }
}
