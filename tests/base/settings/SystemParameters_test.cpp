#include "base/settings/SystemParameters.h"

#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "schema/records/UGYFEL.h"
#include "tests/base/settings/SettingsFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

class SystemParametersTest : public SettingsTest {
protected:
    TSysr Load(const QStringList& lines)
    {
        WriteDos(QStringLiteral("SYSTEM.INI"), lines);
        TSysr sysr;
        LoadSystemParameters(sysr);
        return sysr;
    }
};

TEST_F(SystemParametersTest, PresetsStandWhereTheFileIsSilent)
{
    const TSysr s = Load({QStringLiteral("| nothing but a comment")});
    EXPECT_EQ(s.rendszjel, QByteArray("#"));
    EXPECT_TRUE(s.wrnyomtat);
    EXPECT_TRUE(s.nagykod);
    EXPECT_TRUE(s.autoiktat);
    EXPECT_FALSE(s.iktatov);
    EXPECT_EQ(s.szlamegjt, 80);
    EXPECT_EQ(s.creditunit, 1000);
    EXPECT_DOUBLE_EQ(s.zerotol, 0.0001);
    EXPECT_EQ(s.vonaldata, 7);
    EXPECT_EQ(s.vonalstop, QStringLiteral("1"));
    EXPECT_EQ(s.vonalpar, QByteArray("N"));
    EXPECT_EQ(s.ddmjogok, 3);
    EXPECT_EQ(s.kompjel, QStringLiteral("!"));
    EXPECT_EQ(s.pbizdatum, 10);
    EXPECT_EQ(s.altdev[9], QByteArray("   "));
}

TEST_F(SystemParametersTest, OnlyTheExactIgenIsTrue)
{
    const std::pair<const char*, bool> values[] = {
        {"igen", true}, {"Igen", false}, {"IGEN", false}, {"1", false}, {"yes", false}, {" igen ", true}};
    for (const auto& [value, expected] : values)
        EXPECT_EQ(Load({QStringLiteral("státusz=") + QString::fromLatin1(value)}).statusz, expected) << value;
    EXPECT_FALSE(Load({QStringLiteral("wrnyomtat=nem")}).wrnyomtat);
}

TEST_F(SystemParametersTest, AColumnSwitchKeepsWhetherItsKeyWasThere)
{
    const TSysr s = Load({QStringLiteral("fk1fill=igen"), QStringLiteral("fk2fill=0"), QStringLiteral("arfill=nem")});
    EXPECT_EQ(s.fk1fill, std::optional<bool>(true));
    EXPECT_EQ(s.fk2fill, std::optional<bool>(false));
    EXPECT_EQ(s.arfill, std::optional<bool>(false));
    EXPECT_EQ(s.fk3fill, std::nullopt);
    EXPECT_EQ(s.menyfill, std::nullopt);
}

TEST_F(SystemParametersTest, AccentedKeysAndTypedValues)
{
    const TSysr s = Load({QStringLiteral("aláíró=Kovács Éva   | signs the invoices"), QStringLiteral("ügyf=ABC"),
                          QStringLiteral("kpartiz=3"), QStringLiteral("vevőáfa=46710   "), QStringLiteral("arf+=987"),
                          QStringLiteral("homedev=EUR"), QStringLiteral("vonalpar=e"), QStringLiteral("kerekítés=x"),
                          QStringLiteral("min.készl=igen"), QStringLiteral("kint3ig=60"), QStringLiteral("pmhost=mail.hu"),
                          QStringLiteral("p.biz.péld=2"), QStringLiteral("fizhat5=30"), QStringLiteral("brutto2=B2")});
    EXPECT_EQ(s.pbizpeld, 2);
    EXPECT_EQ(s.fizhatn[5], 30);
    EXPECT_EQ(s.brutto8[0], QByteArray(8, '\0'));
    EXPECT_EQ(s.brutto8[1], QByteArray("B2      "));
    EXPECT_TRUE(s.minkeszl);
    EXPECT_EQ(s.kintig[2], 60);
    EXPECT_EQ(s.PmHost(), QStringLiteral("mail.hu"));
    EXPECT_EQ(s.alairo, QStringLiteral("Kovács Éva"));
    EXPECT_EQ(s.ugyf, QByteArray("ABC   "));
    EXPECT_EQ(s.kpartiz, 3);
    EXPECT_EQ(s.vevoafa, QByteArray("46710   "));
    EXPECT_EQ(s.arfplus, QByteArray("987     "));
    EXPECT_EQ(s.homedev, QStringLiteral("EUR"));
    EXPECT_EQ(s.vonalpar, QByteArray("E"));
    EXPECT_EQ(s.kerekites, 0);
}

TEST_F(SystemParametersTest, PrefixYearAndFilingNumbers)
{
    PrgIni().YearText = QStringLiteral("24");
    TSysr s = Load({QStringLiteral("bizazon1=SZ"), QStringLiteral("bizazon2=ABCDEFGH"), QStringLiteral("bizazonev=1"),
                    QStringLiteral("fbtip3=5")});
    EXPECT_EQ(s.bizazon[1], QByteArray("SZ4     "));
    EXPECT_EQ(s.bizazon[2], QByteArray("ABCDEFGH"));
    EXPECT_EQ(s.bizazon[0], QByteArray());
    EXPECT_EQ(s.fbtip[3], 2024000003);
    s = Load({QStringLiteral("bizazon1=SZ"), QStringLiteral("bizazonev=2"), QStringLiteral("autoiktat=nem"),
              QStringLiteral("fbtip3=5")});
    EXPECT_EQ(s.bizazon[1], QByteArray("SZ24    "));
    EXPECT_EQ(s.fbtip[3], 5);
}

TEST_F(SystemParametersTest, KindListsAndFlagSets)
{
    TSysr s = Load({QStringLiteral("pénzkiad2=311/12"), QStringLiteral("vevő1=467/27")});
    EXPECT_EQ(s.KindLists[7][0], std::make_pair(std::uint16_t(0), std::uint16_t(0)));
    EXPECT_EQ(s.KindLists[7][1], std::make_pair(std::uint16_t(311), std::uint16_t(12)));
    EXPECT_EQ(s.KindLists[7][2], std::make_pair(std::uint16_t(0), std::uint16_t(0)));
    EXPECT_EQ(s.KindLists[0][0], std::make_pair(std::uint16_t(467), std::uint16_t(27)));

    for (bool flag : s.szlapri)
        EXPECT_TRUE(flag);
    s = Load({QStringLiteral("szlapri=0,1")});
    EXPECT_FALSE(s.szlapri[0]);
    for (int k = 1; k < TSysr::KindCount; ++k)
        EXPECT_TRUE(s.szlapri[k]) << k;
    s = Load({QStringLiteral("szlapri=1,0")});
    EXPECT_TRUE(s.szlapri[0]);
    for (int k = 1; k < TSysr::KindCount; ++k)
        EXPECT_FALSE(s.szlapri[k]) << k;
}

TEST_F(SystemParametersTest, FolderSettingsBelowTheDataFolder)
{
    const TSysr s = Load({QStringLiteral("ddmtukroz1=DOC"), QStringLiteral("ddmtukroz2=D:\\DOC"),
                          QStringLiteral("cutvonal=/srv/cimke")});
    EXPECT_EQ(s.DocumentMirrorPath1(), installation_.CompanyDir() + QStringLiteral("DOC/"));
    EXPECT_EQ(s.DocumentMirrorPath2(), QStringLiteral("D:\\DOC"));
    EXPECT_EQ(s.LabelPath(), QStringLiteral("/srv/cimke"));
    EXPECT_EQ(s.WordDocumentPath(), QString());
}

// The support account's server and sealed password are two settings, not
// one: keys count to their tenth character.
TEST_F(SystemParametersTest, TheSupportAccountsServerPasswordAndNumberAreReadApart)
{
    const QString sealed = QStringLiteral("$S1$") + QString(176, u'A');
    const TSysr s = Load({QStringLiteral("SupFtpHost=ftp.tamogatas.hu"), QStringLiteral("SupFtpPass=") + sealed,
                          QStringLiteral("InstallationNumber=4711")});
    EXPECT_EQ(s.SupportFtpHost, QStringLiteral("ftp.tamogatas.hu"));
    EXPECT_EQ(s.SupportFtpPassword, sealed);
    EXPECT_EQ(s.InstallationNumber, 4711);
}

TEST_F(SystemParametersTest, TheUsersSectionOverridesTheCommonLines)
{
    PrgIni().UserNumber = 7;
    const TSysr s = Load({QStringLiteral("kpartiz=2"), QStringLiteral("titul=igazgató"), QStringLiteral("[user.007]"),
                          QStringLiteral("kpartiz=4"), QStringLiteral("[user.008]"), QStringLiteral("titul=senki")});
    EXPECT_EQ(s.kpartiz, 4);
    EXPECT_EQ(s.titul, QStringLiteral("igazgató"));
}

TEST_F(SystemParametersTest, TheYearAndUserFileComesFirst)
{
    PrgIni().UserNumber = 3;
    WriteDos(QStringLiteral("SYSTEM07.003"), {QStringLiteral("kpartiz=5")});
    WriteDos(QStringLiteral("SYSTEM07.INI"), {QStringLiteral("kpartiz=4")});
    EXPECT_EQ(Load({QStringLiteral("kpartiz=1")}).kpartiz, 5);
}

TEST_F(SystemParametersTest, AMissingFileRaisesAndKeepsTheRecord)
{
    TSysr s;
    s.kpartiz = 9;
    try {
        LoadSystemParameters(s);
        FAIL() << "no error for a missing SYSTEM file";
    } catch (const EBorvikaException& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Az állomány nem található (2)"))) << qPrintable(error.Message());
        EXPECT_TRUE(error.Message().contains(QStringLiteral("SYSTEM.INI")));
    }
    EXPECT_EQ(s.kpartiz, 9);
}

TEST_F(SystemParametersTest, MissingBankPartnersGiveTheirMarks)
{
    const TSysr s = Load({QStringLiteral("defbank=BANK01")});
    EXPECT_EQ(s.DefaultBankCode, QByteArray("kakukk  "));
    EXPECT_EQ(s.TaxBankCode, QByteArray(8, ' '));
}

TEST_F(SystemParametersTest, BankCodesComeFromThePartnerFile)
{
    InstallDictionary(installation_);
    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("UGYFEL07.BDT"));
    {
        TTopFile partners(installation_.CompanyDir(), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        schema::UGYFEL_Record partner{};
        std::memcpy(partner.kod, "BANK01", 6);
        std::memcpy(partner.bankszla, "11773016-123456", 15);
        partner.bszlau = '7';
        char key[255] = {};
        partners.DataLen = sizeof partner;
        ASSERT_TRUE(partners.btrv(2, &partner, 0, key));
    }
    const TSysr s = Load({QStringLiteral("defbank=BANK01"), QStringLiteral("adobank=BANK01")});
    EXPECT_EQ(s.DefaultBankCode, QByteArray("11773017"));
    EXPECT_EQ(s.TaxBankCode, QByteArray("11773017"));
}

TEST_F(SystemParametersTest, NumberedListsEndAtTheFirstGap)
{
    const TSysr s = Load({QStringLiteral("reszado1=ABC,20,5,1.5"), QStringLiteral("reszado2=DEF,3,7,2.5"),
                          QStringLiteral("reszado4=GHI,3,7,2.5"), QStringLiteral("kifiz1=K1/12"),
                          QStringLiteral("befiz1=B1/13"), QStringLiteral("b_iktat1=SZ,  42"),
                          QStringLiteral("kompar1=Első (5)"), QStringLiteral("kiegado0=3(KOD1)"),
                          QStringLiteral("garcikk1=G1"), QStringLiteral("cikklpar1=4"), QStringLiteral("cikklpar2=0"),
                          QStringLiteral("cikklpar3=6"), QStringLiteral("helyfeltme=A;B"),
                          QStringLiteral("ovrsz.dev=1,0"), QStringLiteral("bffields14=igen")});
    ASSERT_EQ(s.reszado.size(), 2);
    EXPECT_EQ(s.reszado[0].Code, QByteArray("ABC     "));
    EXPECT_EQ(s.reszado[0].Kind, 0);
    EXPECT_FLOAT_EQ(s.GetReszadoRate("DEF", 3), 2.5F);
    EXPECT_EQ(s.GetReszadoWord("DEF", 3), 7);
    EXPECT_EQ(s.PaymentCode(6, "K1"), 12);
    EXPECT_EQ(s.PaymentCode(5, "B1"), 13);
    EXPECT_EQ(s.PaymentCode(5, "K1"), 0);
    EXPECT_EQ(s.BiktatNumber("SZ"), 42);
    EXPECT_EQ(s.KomparValue(QStringLiteral("Első")), 5);
    ASSERT_EQ(s.kiegado.size(), 1);
    EXPECT_EQ(s.kiegado[0], std::make_pair(std::uint8_t(3), QByteArray("KOD1    ")));
    EXPECT_EQ(s.GarcikkItem(0), QStringLiteral("G1"));
    EXPECT_EQ(s.GarcikkItem(1), QString());
    EXPECT_EQ(s.cikklpar, (QList<std::uint8_t>{0, 4}));
    EXPECT_EQ(s.HelyfeltmeItem(2), QStringLiteral("B"));
    EXPECT_EQ(s.HelyfeltmeItem(3), QString());
    EXPECT_TRUE(s.ovrsz[3][0]);
    EXPECT_FALSE(s.ovrsz[3][14]);
    EXPECT_TRUE(s.ovrsz[0][14]);
    EXPECT_TRUE(s.BfFieldFlag(14));
    EXPECT_THROW(s.BfFieldFlag(15), std::out_of_range);
}

TEST_F(SystemParametersTest, CodedListsOfTheMessageTable)
{
    const TSysr s = Load({});
    EXPECT_EQ(s.TransportModes.size(), 9);
    EXPECT_EQ(s.TransportModes[0].first, QStringLiteral("(0)"));
    EXPECT_EQ(s.TransactionKindCode(-1), 0);
    EXPECT_EQ(s.DeliveryTermCode(-1), QByteArray("   "));
    EXPECT_EQ(s.DeliveryTerms.size(), 15);
    try {
        s.GetFreightCodeText(9);
        FAIL() << "no error for a freight code that is no entry";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Ilyen statisztikai fuvarkód nem létezik: 9"));
    }
    EXPECT_FALSE(s.Countries.isEmpty());
    EXPECT_FALSE(s.CountryName(QStringLiteral("AT")).isEmpty());
}

} // namespace
