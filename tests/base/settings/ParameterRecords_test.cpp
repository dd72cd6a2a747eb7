#include "base/core/Exceptions.h"
#include "base/settings/TParamIni.h"
#include "base/settings/TTermRec.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "tests/base/settings/SettingsFixture.h"

namespace {

class ParameterRecordsTest : public SettingsTest {
protected:
    ~ParameterRecordsTest() override { FreeParamIni(); }
};

TEST_F(ParameterRecordsTest, StockNamedEntriesAndLists)
{
    WriteDos(QStringLiteral("KESZLET.INI"),
             {QStringLiteral("nyitó=17"), QStringLiteral("technügyf=T1"), QStringLiteral("m3=12(Selejtezés)"),
              QStringLiteral("m4=x=7(Minta)"), QStringLiteral("m6=8224(Üres)"), QStringLiteral("ktgmozg1=101"),
              QStringLiteral("ktgmozg2=abc"), QStringLiteral("ktgmozg4=5"), QStringLiteral("relabe1=3"),
              QStringLiteral("[Jovairas helyretarolt raktarban]"), QStringLiteral("K1=POLC-01-02-03-04")});
    Tkesz kesz;
    EXPECT_EQ(kesz.KtgmozgCount(), -1);
    kesz.Load();
    EXPECT_EQ(kesz.nyito, 17);
    EXPECT_EQ(kesz.technugyf, QByteArray("T1    "));
    EXPECT_EQ(kesz.mnum[3], 12);
    EXPECT_EQ(kesz.mname[3], QStringLiteral("Selejtezés"));
    EXPECT_EQ(kesz.mnum[4], 7);
    EXPECT_EQ(kesz.mname[4], QStringLiteral("Minta"));
    EXPECT_EQ(kesz.mnum[5], 0);
    EXPECT_EQ(kesz.mname[5], QString());
    EXPECT_EQ(kesz.mnum[6], 0);
    EXPECT_EQ(kesz.KtgmozgCount(), 2);
    EXPECT_EQ(kesz.KtgmozgItem(1), 101);
    EXPECT_EQ(kesz.KtgmozgItem(2), 0);
    EXPECT_EQ(kesz.KtgmozgItem(0), -1);
    EXPECT_EQ(kesz.KtgmozgItem(3), -1);
    EXPECT_EQ(kesz.RelabeItem(1), 3);
    EXPECT_EQ(kesz.ReturnLocation(QByteArray("K1    xx")), QByteArray("POLC-01-02-0"));
    EXPECT_EQ(kesz.ReturnLocation(QByteArray("K2    ")), QByteArray(12, ' '));
}

TEST_F(ParameterRecordsTest, AStockEntryNumberThatIsNoNumberRaises)
{
    WriteDos(QStringLiteral("KESZLET.INI"), {QStringLiteral("m1=x1(Hibás)")});
    Tkesz kesz;
    EXPECT_THROW(kesz.Load(), Exception);
}

TEST_F(ParameterRecordsTest, SalesListsStepsAndSections)
{
    WriteDos(QStringLiteral("ERT.INI"),
             {QStringLiteral("termrendel=1,2,x,4"), QStringLiteral("lepcso1=5"), QStringLiteral("lepcso2=0.005"),
              QStringLiteral("lepcso3=7"), QStringLiteral("gongyelad=61"), QStringLiteral("előlegáfa=77"),
              QStringLiteral("kiszállító=121"), QStringLiteral("beszállító=131"), QStringLiteral("tervezes=141"),
              QStringLiteral("tkontirgy=2"), QStringLiteral("pkontirgy=1"), QStringLiteral("jovedeki=JV"),
              QStringLiteral("[TAX CURRENCY]"), QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("[END]"),
              QStringLiteral("[Előleg számlák]"), QStringLiteral("előleg3=31"), QStringLiteral("előleg3EUR=32")});
    WriteDos(QStringLiteral("PARAM.INI"),
             {QStringLiteral("[ELOLEGCIKK]"), QStringLiteral("ELO1"), QStringLiteral("[END]"),
              QStringLiteral("[ERTEKESKONTIR]"), QStringLiteral("911"), QStringLiteral("x"), QStringLiteral("[END]"),
              QStringLiteral("impszolg25=3"), QStringLiteral("impszolg25=12")});
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("DEVIZA.DAT"), "EUR\r\n");
    Tert ert;
    ert.Load();
    EXPECT_EQ(ert.termrendel[0], 4);
    EXPECT_EQ((std::array<int, 4>{ert.termrendel[1], ert.termrendel[2], ert.termrendel[3], ert.termrendel[4]}),
              (std::array<int, 4>{1, 2, 0, 4}));
    EXPECT_DOUBLE_EQ(ert.LepcsoValue(1), 5);
    EXPECT_DOUBLE_EQ(ert.LepcsoValue(3), 0);
    EXPECT_EQ(ert.elolegbek1, 10);
    EXPECT_EQ(ert.elolegbek2, 9999);
    EXPECT_EQ(ert.kotar, -1);
    EXPECT_EQ((std::array<int, 5>{ert.kiszallito, ert.beszallito, ert.tervezes, ert.tkontirgy, ert.pkontirgy}),
              (std::array<int, 5>{121, 131, 141, 2, 1}));
    EXPECT_EQ(ert.jovedeki, "JV ");
    EXPECT_EQ(ert.TaxCurrencies, (QList<QByteArray>{"EUR     ", "USD     "}));
    EXPECT_EQ(ert.SalesAccounts, (QList<std::uint16_t>{911, 0}));
    EXPECT_EQ(ert.impszolg25, 12);
    EXPECT_TRUE(ert.IsPackagingMove(61));
    EXPECT_FALSE(ert.IsPackagingMove(62));
    EXPECT_TRUE(ert.IsAdvanceItem(5, QByteArray("ELO1"), 0));
    EXPECT_TRUE(ert.IsAdvanceMove(5, 77));
    EXPECT_FALSE(ert.IsAdvanceMove(5, 31));
    EXPECT_TRUE(ert.IsAdvanceMove(3, 32));
    EXPECT_FALSE(ert.IsAdvanceMove(3, 0));
    EXPECT_EQ(ert.AdvanceAccount(3, QStringLiteral("EUR")), 32);
    EXPECT_EQ(ert.AdvanceAccount(3, QStringLiteral("USD")), 31);
}

TEST_F(ParameterRecordsTest, WorkstationSettingsAreOptional)
{
    WriteDos(QStringLiteral("TERM07.001"), {QStringLiteral("shiftnum=1")});
    TTermRec term;
    term.Load();
    EXPECT_EQ(term.shiftnum, 0) << "read without TERM.INI";

    WriteDos(QStringLiteral("TERM.INI"), {QStringLiteral("shiftnum=0")});
    WriteDos(QStringLiteral("TERM07.001"),
             {QStringLiteral("shiftnum=1"), QStringLiteral("shift01=22:00-06:00/3"), QStringLiteral("ASAuto1=Számla/5"),
              QStringLiteral("ASAuto2=Levél"), QStringLiteral("btntasak01=Első/Második")});
    term.Load();
    EXPECT_EQ(term.shiftnum, 1);
    EXPECT_EQ(term.GetShift(0).Start, QTime(22, 0));
    EXPECT_EQ(term.GetShift(0).Number, 3);
    EXPECT_EQ(term.ShiftMinutes(), 960);
    EXPECT_EQ(term.GetShift(5).Number, 0);
    ASSERT_EQ(term.ASAuto.size(), 2);
    EXPECT_EQ(term.ASAuto[0].Text, QStringLiteral("Számla"));
    EXPECT_EQ(term.ASAuto[0].Number, 5);
    EXPECT_EQ(term.ASAuto[1].Number, 0);
    EXPECT_EQ(term.ButtonTexts.value(0), (std::pair{QStringLiteral("Első"), QStringLiteral("Második")}));

    WriteDos(QStringLiteral("TERM07.001"), {QStringLiteral("shiftnum=1"), QStringLiteral("shift01=08:00-16:30/1")});
    term = TTermRec();
    term.Load();
    EXPECT_EQ(term.ShiftMinutes(), 510);
    WriteDos(QStringLiteral("TERM07.001"), {QStringLiteral("shift01=25:00-16:30/1")});
    EXPECT_THROW(TTermRec().Load(), Exception);
}

TEST_F(ParameterRecordsTest, ProgramParameterTables)
{
    WriteDos(QStringLiteral("PARAM.INI"),
             {QStringLiteral("[HULLADEKDIJ]"), QStringLiteral("x=2023.01.01;2023.12.31;10"),
              QStringLiteral("y=2024.01.01;;12"), QStringLiteral("[TERMEKDIJ]"), QStringLiteral("GYUJTOKOD=2"),
              QStringLiteral("A1=5,5"), QStringLiteral("[PARTNER_CEG]"), QStringLiteral("p=P00001,CEG02 | own"),
              QStringLiteral("[BIZTRANSPORT]"), QStringLiteral("r=CEG01,CEG02,3,1,ABC,DEF,7"),
              QStringLiteral("[NOPARTNERDISZPODATE]"), QStringLiteral("ABC123 | no date"),
              QStringLiteral("[MEZOGAZDASAGI DOKUMENTUMOK]"), QStringLiteral("regszam=F12X")});
    TParamIni& param = ParamIni();
    EXPECT_DOUBLE_EQ(param.WasteFee(TDateTime(QDate(2024, 3, 1).toJulianDay() - QDate(1899, 12, 30).toJulianDay())), 12);
    EXPECT_DOUBLE_EQ(param.WasteFee(TDateTime(QDate(2023, 6, 30).toJulianDay() - QDate(1899, 12, 30).toJulianDay())), 10);
    EXPECT_EQ(param.FeeGroupField, 2);
    EXPECT_DOUBLE_EQ(param.ProductFees.value("A1      "), 5.5);
    EXPECT_EQ(param.PartnerCompany("P00001"), QByteArray("CEG02   "));
    EXPECT_EQ(param.PartnerCompany("P00002"), QByteArray(8, ' '));
    const auto rule = param.FindTransportRule(3, "P00001");
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(rule->Word, 7);
    EXPECT_FALSE(param.FindTransportRule(4, "P00001").has_value());
    EXPECT_TRUE(param.IsNoDispoDatePartner("ABC123"));
    EXPECT_FALSE(param.IsNoDispoDatePartner("ABC124"));
    EXPECT_EQ(param.AgriRegNumberField(), QByteArray("F12"));
    EXPECT_EQ(param.ReadString(QStringLiteral("TERMEKDIJ"), QStringLiteral("A1"), QString()), QStringLiteral("5,5"));

    WriteDos(QStringLiteral("PARAM.INI"), {QStringLiteral("[TERMEKDIJ]"), QStringLiteral("B2=1")});
    param.Reload();
    EXPECT_FALSE(param.ProductFees.contains("A1      "));
    EXPECT_EQ(param.FeeGroupField, 0);
}

TEST_F(ParameterRecordsTest, ATransportNumberOutOfRangeRaises)
{
    WriteDos(QStringLiteral("PARAM.INI"), {QStringLiteral("[BIZTRANSPORT]"), QStringLiteral("r=A,B,300,1,C,D,7")});
    EXPECT_THROW(ParamIni(), Exception);
}

TEST_F(ParameterRecordsTest, MissingMandatoryFilesRaiseTheSystemsError)
{
    Tkesz kesz;
    Tert ert;
    const std::function<void()> loads[] = {[&] { kesz.Load(); }, [&] { ert.Load(); }, [] { ParamIni(); }};
    for (const auto& load : loads) {
        try {
            load();
            ADD_FAILURE() << "no error for a missing file";
        } catch (const EBorvikaException& error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("Az állomány nem található (2)")))
                << qPrintable(error.Message());
        }
    }
}

} // namespace

namespace {

TEST_F(ParameterRecordsTest, SalesFormulaTablesButtonsAndGroupCodes)
{
    WriteDos(QStringLiteral("ERT.INI"),
             {QStringLiteral("rendérték=igen"), QStringLiteral("rendeltran=3"), QStringLiteral("rendelkarb=Karbantartás"),
              QStringLiteral("szálltelj=igen"), QStringLiteral("tetmanpar=ABCDEFGHIJKLMNOP"),
              QStringLiteral("teteltorol=TOROL"), QStringLiteral("kesznorma=NORMA1"), QStringLiteral("k64=igen"),
              QStringLiteral("unazonosit=UN"), QStringLiteral("unpg=PGX"),
              QStringLiteral("pgport=2"), QStringLiteral("pggyujto20=7"), QStringLiteral("arbevetel=91"),
              QStringLiteral("alvallalk=5212345678"),
              QStringLiteral("engbtn1=Törzsvásárló(5,5)[TV1]{10% kedvezmény}"), QStringLiteral("engbtn2=Dolgozó(12)[DOL]"),
              QStringLiteral("engbtn4=Kihagyott(1)[KIH]"),
              QStringLiteral("[FORMULA]"), QStringLiteral("AB1 CD2 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"),
              QStringLiteral("EF3 GH4 7,x"), QStringLiteral("IJ5 KL6 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"),
              QStringLiteral("[END]"),
              QStringLiteral("[AMOUNTFORMULA]"), QStringLiteral("HOSSZUSZOVEG/ABCD=4,5"), QStringLiteral("RÖVID/X=9"),
              QStringLiteral("[END]")});
    WriteDos(QStringLiteral("PARAM.INI"), {QStringLiteral("x=1")});
    Tert ert;
    ert.Load();
    EXPECT_TRUE(ert.rendertek);
    EXPECT_FALSE(ert.rendteljes);
    EXPECT_EQ(ert.rendeltran, 3);
    EXPECT_EQ(ert.rendelkarb, QByteArray("Karbantart\xE1s").leftJustified(40, ' '));
    EXPECT_TRUE(ert.szalltelj);
    EXPECT_EQ(ert.tetmanpar, QStringLiteral("ABCDEFGHIJKL")) << "at most width - 1";
    EXPECT_EQ(ert.teteltorol, QByteArray("TOROL   "));
    EXPECT_EQ(ert.kesznorma, QByteArray("NORMA1  "));
    EXPECT_EQ(ert.unazonosit, QByteArray("UN "));
    EXPECT_EQ(ert.unpg, QByteArray("PGX"));
    EXPECT_TRUE(ert.unszazon.trimmed().isEmpty()) << "a missing key reads blank";
    EXPECT_TRUE(ert.k64);
    EXPECT_EQ(ert.pgport, 2);
    EXPECT_EQ(ert.pggyujto20, 7);
    EXPECT_EQ(ert.arbevetel, QStringLiteral("91"));
    EXPECT_EQ(ert.alvallalk, QStringLiteral("52123456")) << "at most width - 1";

    ASSERT_EQ(ert.engbtn.size(), 2) << "the first missing key ends the list";
    EXPECT_EQ(ert.engbtn[0].Caption, QStringLiteral("Törzsvásárló"));
    EXPECT_FLOAT_EQ(ert.engbtn[0].Value, 5.5f);
    EXPECT_EQ(ert.engbtn[0].Code, QByteArray("TV1"));
    EXPECT_EQ(ert.engbtn[0].Text, QStringLiteral("10% kedvezmény"));
    EXPECT_EQ(ert.engbtn[1].Text, QString());
    EXPECT_FLOAT_EQ(ert.engbtn[1].Value, 12.0f);

    ASSERT_EQ(ert.Formulas.size(), 3);
    EXPECT_EQ(ert.Formulas[0].First, QByteArray("AB1"));
    EXPECT_EQ(ert.Formulas[0].Second, QByteArray("CD2"));
    EXPECT_EQ(ert.Formulas[0].Values[0], 1);
    EXPECT_EQ(ert.Formulas[0].Values[14], 15);
    EXPECT_EQ(ert.Formulas[1].Values[0], 7);
    EXPECT_EQ(ert.Formulas[1].Values[1], 0) << "no number gives 0";
    EXPECT_EQ(ert.Formulas[1].Values[2], 0);
    EXPECT_EQ(ert.Formulas[2].Values[14], 0) << "the fifteenth is the whole rest of the line";
    ASSERT_EQ(ert.AmountFormulas.size(), 2);
    EXPECT_EQ(ert.AmountFormulas[0].First, QByteArray("HOSSZUSZ"));
    EXPECT_EQ(ert.AmountFormulas[0].Second, QByteArray("ABC"));
    EXPECT_EQ(ert.AmountFormulas[0].Values[1], 5);
    EXPECT_EQ(ert.AmountFormulas[1].First, QByteArray("R\xD6VID   "));
    EXPECT_EQ(ert.AmountFormulas[1].Second, QByteArray("X  "));
    EXPECT_EQ(ert.AmountFormulas[1].Values[0], 9);
}

TEST_F(ParameterRecordsTest, AFormulaTableHoldsAtMost39Rows)
{
    QStringList lines{QStringLiteral("[FORMULA]")};
    for (int i = 0; i < 45; ++i)
        lines << QStringLiteral("A%1 B%1 %1").arg(i % 10);
    lines << QStringLiteral("[END]");
    WriteDos(QStringLiteral("ERT.INI"), lines);
    WriteDos(QStringLiteral("PARAM.INI"), {QStringLiteral("x=1")});
    Tert ert;
    ert.Load();
    EXPECT_EQ(ert.Formulas.size(), 39);
    EXPECT_TRUE(ert.AmountFormulas.isEmpty());
}

}  // namespace
