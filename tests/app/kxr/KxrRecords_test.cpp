// Record access of command files: fields as variables, keys, filters, the
// tables a script may write, and the folders and lists it may never reach.
#include "tests/app/kxr/KxrFixture.h"

#include "app/records/users/TUserRights.h"
#include "app/records/users/TUsersNames.h"
#include "app/records/users/UserRestrictions.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <QDir>

namespace {

// Runs record statements of command files against the tables of a throw-away company and checks
// what reaches the variables and what reaches the records. A script fills variables such as
// %U.KOD%, a "db." statement carries them to a record or back, and its status is left in the
// $STAT% variable of the same prefix, which the tests read with Var. The user number and year in
// PrgIni(), the user's restrictions and the withheld menu codes decide what is allowed, so they
// are set before a run. The tables have to exist before the first script, which is why the
// constructor makes them.
class KxrRecordsTest : public KxrTest {
protected:
    KxrRecordsTest()
    {
        InstallDictionary(installation_);
        // The company's number becomes part of the table names: UGYFEL.BDT is reached as UGYFEL07
        // in the scripts, and BIZFEJ.BDT as the file BIZFEJ07.BDT.
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("BIZFEJ.BDT"),
                             QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSPER.DAT"),
                             QStringLiteral("USERSSTR.DAT"), QStringLiteral("DEVIZA.BDT")});
        PrgIni().YearText = QStringLiteral("07");
        kxr_.Services.LoggedIn = [] { return true; };
        // The list is looked up at each call, so a test can change withheld_ between two runs.
        // While it is empty, every code is offered.
        kxr_.Services.FunctionOffered = [this](const QString& code) { return !withheld_.contains(code); };
    }
    ~KxrRecordsTest() override
    {
        // This body runs before the fixture's own members are destroyed, so the files are released
        // while the installation's folder is still there.
        kxr_.ReleaseFiles();
        FreeUserRights();
    }

    QString Var(const char* name) const { return kxr_.GetVariable(QString::fromLatin1(name)); }
    // Takes the open company away from the user, as the rights editor does.
    static void DenyCompany(int32_t user)
    {
        // The company is stored in upper case, filled up with spaces to 8 characters: "ceg"
        // becomes "CEG" and five spaces. A longer name would not be cut.
        const QByteArray payload = PrgIni().CompanyFolderName().toUpper().toLatin1().leftJustified(8, ' ');
        ReplaceRestrictions(user, {rkCompany}, [](int, const QByteArray&) { return false; }, {{rkCompany, payload}});
    }

    QStringList withheld_;  // the menu codes the user is not offered
    int Records(const QString& folder, const QString& name)
    {
        // The table is opened just for the count, and the local object goes at the return, before
        // the next script runs.
        TTopFile file(folder, name, 0, nullptr);
        return file.RecordCount();
    }
};

TEST_F(KxrRecordsTest, FieldsBecomeVariablesAndVariablesBecomeRecords)
{
    // The statuses to expect are 0 for success, 4 for a key that is not there and 9 when no
    // further record follows. With the filter irsz=2222 only P00002 matches, so getfirst gives it
    // and getnext gives 9, yet getequal still finds P00001. After the filter is emptied, getlast
    // gives P00002 and getprevious P00001.
    ASSERT_EQ(RunLines({"%U.KOD%='P00001'", "%U.NEV%='Kiss Bt.'", "%U.IRSZ%=1111", "db.insert UGYFEL07 %U% 0",
                        "%I1%=%U.$STAT%", "%U.KOD%='P00002'", "%U.NEV%='Nagy Kft.'", "%U.IRSZ%=2222",
                        "db.insert UGYFEL07 %U% 0",
                        // Read back by key; a missing key leaves the fields as they were.
                        "db.getequal UGYFEL07 %R% 0 P00001", "%E1%=%R.$STAT%", "%N1%='%R.NEV%'",
                        "db.getequal UGYFEL07 %R% 0 NINCS1", "%E2%=%R.$STAT%",
                        // The read record changed and written back.
                        "db.getequal UGYFEL07 %R% 0 P00001", "%R.NEV%='Kiss és Társa Bt.'", "db.update UGYFEL07 %R% 0",
                        "%W%=%R.$STAT%", "%R.NEV%=''", "db.getfirst UGYFEL07 %R% 0", "%N2%='%R.NEV%'",
                        // A filter chooses the records of first and next; getequal ignores it.
                        "db.setwhere UGYFEL07 (irsz=2222)", "db.getfirst UGYFEL07 %F% 0", "%F1%='%F.KOD%'",
                        "db.getnext UGYFEL07 %F% 0", "%F2%=%F.$STAT%", "db.getequal UGYFEL07 %F% 0 P00001",
                        "%F3%='%F.KOD%'", "db.setwhere UGYFEL07 ''", "db.getlast UGYFEL07 %L% 0", "%L1%='%L.KOD%'",
                        "db.getprevious UGYFEL07 %L% 0", "%L2%='%L.KOD%'"}),
              QString());
    // %N2% shows that the update reached the record: the script empties %R.NEV% before getfirst,
    // so the name can only have come from the table.
    const struct {
        const char* Name;
        const char* Expected;
    } cases[] = {
        {"%I1%", "0"},          {"%E1%", "0"},          {"%N1%", "Kiss Bt."}, {"%E2%", "4"},
        {"%R.IRSZ%", "1111"},   {"%W%", "0"},           {"%N2%", "Kiss és Társa Bt."},
        {"%F1%", "P00002"},     {"%F2%", "9"},          {"%F3%", "P00001"},   {"%L1%", "P00002"},
        {"%L2%", "P00001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Var(c.Name), QString::fromUtf8(c.Expected)) << c.Name;
}

// A number comes back as the shortest text that reads as the stored value,
// of an 8-byte field and of a 4-byte one; a filter inside a quoted word
// writes its text values in double quotes.
TEST_F(KxrRecordsTest, NumbersReadBackAsTheirShortestTextAndFiltersTakeDoubleQuotes)
{
    // 3500.1 held in 4 bytes is really 3500.10009765625. Written as an 8-byte number it would show
    // those digits, while the shortest text that gives the same 4-byte value is 3500.1.
    ASSERT_EQ(RunLines({"%U.KOD%='P00003'", "%U.NEV%='Szám Bt.'", "%U.EDIAZON%=81649.8", "db.insert UGYFEL07 %U% 0",
                        "%U.KOD%='P00004'", "%U.NEV%='Más Kft.'", "%U.EDIAZON%=-0.1", "db.insert UGYFEL07 %U% 0",
                        "%C.CKOD%='C0001'", "%C.AR%=3500.1", "db.insert CTORZS07 %C% 0",
                        "db.getequal UGYFEL07 %R% 0 P00003", "%D1%='%R.EDIAZON%'",
                        "db.getequal UGYFEL07 %R% 0 P00004", "%D2%='%R.EDIAZON%'",
                        "db.getequal CTORZS07 %A% 0 C0001", "%F1%='%A.AR%'",
                        "db.setwhere UGYFEL07 '(nev=\"Más Kft.\")'", "db.getfirst UGYFEL07 %S% 0", "%K%='%S.KOD%'"}),
              QString());
    // Field values are expected with a decimal point, unlike the results of expressions, which
    // carry the display locale's separator.
    EXPECT_EQ(Var("%D1%"), QStringLiteral("81649.8"));
    EXPECT_EQ(Var("%D2%"), QStringLiteral("-0.1"));
    EXPECT_EQ(Var("%F1%"), QStringLiteral("3500.1")) << "a 4-byte number reads back as a 4-byte one";
    EXPECT_EQ(Var("%K%"), QStringLiteral("P00004"));
}

TEST_F(KxrRecordsTest, ScriptsWriteOnlyPartnerSupplierAndArticleRecordsAndReadNoUsersOrOtherFolders)
{
    // The folder above the installation, so the path is absolute, well formed and still none of
    // the script's own.
    const QString outside = QDir::cleanPath(installation_.RootDir() + QStringLiteral("/..")) + u'/';
    const struct {
        const char* Name;
        QString Line;
    } refused[] = {
        {"a voucher header written", "db.insert BIZFEJ07 %X% 0"},
        {"a voucher header through the partner folder", "db.update UGYFEL/../BIZFEJ07 %X% 0"},
        {"the users list", "db.getfirst USERSNAM %X% 0"},
        {"the users list by its folder", "db.getfirst " + installation_.ProgramDir() + "USERSNAM.DAT %X% 0"},
        {"the session list", "db.getfirst USERS %X% 0"},
        {"another folder", "db.getfirst " + outside + "UGYFEL07 %X% 0"},
        {"a filter on the users list", "db.setwhere USERSNAM (id>0)"},
    };
    // Counted before the refused lines and again after them, so an insert that reported 46 but
    // wrote a record would be noticed.
    const int headers = Records(installation_.CompanyDir(), QStringLiteral("BIZFEJ07.BDT"));
    for (const auto& c : refused) {
        // Variables outlive a run. Without this, the 46 of the row before could pass for the
        // status of this one.
        kxr_.DeleteVariable(QStringLiteral("%X.$STAT%"));
        const QString error = RunLines({c.Line});
        EXPECT_TRUE(error.endsWith(TTopFile::StatusText(46))) << c.Name << ": " << qPrintable(error);
        // "db.setwhere" names no variable prefix, so there is no status to look at, only the
        // error.
        if (!c.Line.startsWith(QLatin1String("db.setwhere"))) {
            EXPECT_EQ(Var("%X.$STAT%"), QStringLiteral("46")) << c.Name;
        }
    }
    EXPECT_EQ(Records(installation_.CompanyDir(), QStringLiteral("BIZFEJ07.BDT")), headers);

    // The program folder's shared lists are open to the supervisor's script, the company's own folder to every one.
    PrgIni().UserNumber = TUsersNames::SupervisorId;
    ASSERT_EQ(RunLines({"db.getfirst " + installation_.ProgramDir() + "DEVIZA %D% 0",
                        "db.getfirst " + installation_.CompanyDir() + "CTORZS07.BDT %C% 0"}),
              QString());
    // 9 and not 46: the lists could be opened, and nothing was put into them.
    EXPECT_EQ(Var("%D.$STAT%"), QStringLiteral("9"));
    EXPECT_EQ(Var("%C.$STAT%"), QStringLiteral("9"));
}

TEST_F(KxrRecordsTest, RecordsFollowTheCompanysRightAndTheRightOfTheFunctionThatKeepsThem)
{
    // The partner is written before the user number changes, so the rows below start from a record
    // that exists.
    ASSERT_EQ(RunLines({"%P.KOD%='P00001'", "%P.NEV%='Kiss Bt.'", "db.insert UGYFEL07 %P% 0"}), QString());
    PrgIni().UserNumber = 5;
    const QString companyDenied =
        PrgIni().CompanyFolderName() + QStringLiteral(" céghez nem rendelkezik megfelelô jogosultsággal!");
    // A row combines the two conditions: the right to the company, and the menu codes withheld
    // from the user. Withholding FKV5 refuses the partner table, while FKV4 leaves it readable.
    struct Case {
        const char* Name;
        bool CompanyDenied;
        QStringList Withheld;
        QString Line;
        bool Allowed;
    };
    const QString read = QStringLiteral("db.getequal UGYFEL07 %X% 0 P00001");
    const QString write = QStringLiteral("db.update UGYFEL07 %X% 0");
    const QString filter = QStringLiteral("db.setwhere UGYFEL07 (irsz=1)");
    const Case cases[] = {
        {"allowed company, read", false, {}, read, true},
        {"allowed company, write", false, {}, write, true},
        {"another function withheld, read", false, {"FKV4"}, read, true},
        {"partner cards withheld, read", false, {"FKV5"}, read, false},
        {"partner cards withheld, write", false, {"FKV5"}, write, false},
        {"partner cards withheld, filter", false, {"FKV5"}, filter, false},
        {"denied company, read", true, {}, read, false},
        {"denied company, write", true, {}, write, false},
        {"denied company, a table of no function", true, {}, QStringLiteral("db.getfirst DEVIZA07 %X% 0"), false},
        // The program folder's lists are the supervisor's, whatever the rights.
        {"the program folder's currencies", false, {},
         "db.getfirst " + installation_.ProgramDir() + "DEVIZA %X% 0", false},
        {"a filter on the program folder's currencies", false, {},
         "db.setwhere " + installation_.ProgramDir() + "DEVIZA (kod='EUR')", false},
    };
    for (const Case& c : cases) {
        // Each row starts from an unrestricted user, so a denial set for one row does not reach
        // the next.
        ReplaceRestrictions(5, {rkCompany}, [](int, const QByteArray&) { return true; }, {});
        if (c.CompanyDenied)
            DenyCompany(5);
        withheld_ = c.Withheld;
        kxr_.DeleteVariable(QStringLiteral("%X.$STAT%"));
        kxr_.SetVariable(QStringLiteral("%X.KOD%"), QStringLiteral("P00001"));
        const QString name = QStringLiteral("név: ") + QString::fromUtf8(c.Name);
        // The name carries the row's own title. After a refused read it must still stand in the
        // variable, and after the loop the name in the record tells which row's write went
        // through.
        kxr_.SetVariable(QStringLiteral("%X.NEV%"), name);
        const QString error = RunLines({c.Line});
        if (c.Allowed) {
            EXPECT_EQ(error, QString()) << c.Name;
            continue;
        }
        // A denied company is named in the error. A withheld function or a list of the program
        // folder ends with the text of status 46.
        EXPECT_TRUE(error.endsWith(c.CompanyDenied ? companyDenied : TTopFile::StatusText(46)))
            << c.Name << ": " << qPrintable(error);
        if (!c.Line.startsWith(QLatin1String("db.setwhere"))) {
            EXPECT_EQ(Var("%X.$STAT%"), QStringLiteral("46")) << c.Name;
        }
        EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%X.NEV%")), name) << c.Name << ": nothing was read";
    }
    // Only the allowed write changed the partner.
    withheld_.clear();
    ReplaceRestrictions(5, {rkCompany}, [](int, const QByteArray&) { return true; }, {});
    ASSERT_EQ(RunLines({"db.getequal UGYFEL07 %R% 0 P00001"}), QString());
    EXPECT_EQ(Var("%R.NEV%"), QStringLiteral("név: allowed company, write"));
    // The user number is not part of the fixture, so it is set back for whatever runs next.
    PrgIni().UserNumber = 0;
}

TEST_F(KxrRecordsTest, AnArticleIsFoundOrNotAndItsVariablesStay)
{
    // The name is changed to 'marad' after the insert, so the variable differs from the stored
    // 'Csavar'. The failed lookup must leave 'marad', and the lookup that succeeds below must
    // replace it.
    ASSERT_EQ(RunLines({"%C.CKOD%='CIKK0001'", "%C.CNEV%='Csavar'", "db.insert CTORZS07 %C% 0", "%C.CNEV%='marad'",
                        "db.getequal CTORZS07 %C% 0 NINCS"}),
              QString());
    EXPECT_EQ(Var("%C.$STAT%"), QStringLiteral("4"));
    EXPECT_EQ(Var("%C.CNEV%"), QStringLiteral("marad"));
    ASSERT_EQ(RunLines({"db.getequal CTORZS07 %C% 0 CIKK0001"}), QString());
    EXPECT_EQ(Var("%C.$STAT%"), QStringLiteral("0"));
    EXPECT_EQ(Var("%C.CNEV%"), QStringLiteral("Csavar"));
}

// "printvoucher" finds the voucher by type and whole number in the open
// year; another type, a number's beginning or no login print nothing.
TEST_F(KxrRecordsTest, PrintvoucherNeedsTheVoucherOfThatTypeAndNumberAndALogin)
{
    {
        TTopFile headers(installation_.CompanyDir(), QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
        // The one voucher has type 2 and number SZ1. Each refused line misses it in one respect:
        // another type, the number's first two letters, or a type that is no number.
        vouchers::THeader header = vouchers::ZeroHeader();
        header.btip = 2;
        vouchers::SetText(header.bszam, "SZ1");
        InsertRecord(&headers, header);
    }
    const struct {
        const char* Line;
        const char* Error;
    } cases[] = {
        {"printvoucher 1 SZ1", "A bizonylat nem található: 1 SZ1"},
        {"printvoucher 2 SZ", "A bizonylat nem található: 2 SZ"},
        {"printvoucher x SZ1", "A bizonylat nem található: x SZ1"},
    };
    for (const auto& c : cases) {
        const QString error = RunLines({QString::fromUtf8(c.Line)});
        EXPECT_TRUE(error.endsWith(QString::fromUtf8(c.Error))) << c.Line << ": " << error.toStdString();
    }
    // The type and number now match the voucher, so the login is what remains to refuse the line.
    kxr_.Services.LoggedIn = [] { return false; };
    const QString error = RunLines({"printvoucher 2 SZ1"});
    EXPECT_TRUE(error.endsWith(QStringLiteral("Bejelentkezés (login) nélkül nem hajtható végre"))) << error.toStdString();
}

} // namespace
