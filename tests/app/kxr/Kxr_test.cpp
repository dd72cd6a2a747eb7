// The interpreter on its own: variables, expressions, control flow,
// procedures, try blocks, sections and the errors that name their line.
#include "tests/app/kxr/KxrFixture.h"

#include "app/kxr/KxrText.h"
#include "base/containers/TFrmKxrDebug.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStdDates.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTabBar>
#include <QTimer>
#include <QListWidget>
#include <QSpinBox>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include <sys/stat.h>

namespace {

// Runs short scripts through the interpreter and checks the variables they leave, the errors they
// end with, the controls they change and the stops of the debugger. Most tests take the same path:
// the lines are written to a file and run, the returned error text is compared, and then variables
// or controls are read. Tables of cases hold the lines beside the result they should give. One
// interpreter serves a whole test and its variables outlive each run, so names are deleted or set
// before they are checked again. PrgIni() and the working folder reach beyond one test and are set
// back where a test changes them.
struct TValueCase {
    const char* Name;
    QStringList Lines;
    const char* Variable;
    const char* Expected;  // nullptr: the variable does not exist
};

TEST_F(KxrTest, ScriptsLeaveTheirVariablesAsTheLanguageSays)
{
    // PARAMSTR(2) reads its word from this text. The quoted part counts as one word, so the second
    // is "d e" and not "'d".
    kxr_.ParamText = QStringLiteral("abc 'd e' f");
    // Some rows traced: "1/3 2" gives two decimals because the second word is their number.
    // "-2*(3+-1)" is -2*2, so -4. The long name is kept to 20 characters, its opening percent sign
    // included. MASOL('abc def' 5 3) takes three characters from the fifth, counted from 1. In the
    // row with 'if x', the skipped text opens a nested if, so the first endif closes that one and
    // the line that sets %R% is still skipped.
    const TValueCase cases[] = {
        {"integer", {"%A%=7"}, "%A%", "7"},
        {"decimal comma", {"%A%=10/4"}, "%A%", "2,5"},
        {"two decimals", {"%A%=1/3 2"}, "%A%", "0,33"},
        {"the shortest text that reads back", {"%A%=81649.8"}, "%A%", "81649,8"},
        {"a difference of balances", {"%A%=90387.8-81649.8"}, "%A%", "8738"},
        {"all eight decimals when no fewer do", {"%A%=1/3"}, "%A%", "0,33333333"},
        {"only the first word", {"%A%=1 + 2"}, "%A%", "1"},
        {"signs and brackets", {"%A%=-2*(3+-1)"}, "%A%", "-4"},
        {"names ignore case", {"%x%=5", "%X%=%x%+1"}, "%x%", "6"},
        {"quoted text", {"%N%='Kiss Anna'"}, "%n%", "Kiss Anna"},
        {"long names are cut", {"%ABCDEFGHIJKLMNOPQRSTUVWXYZ%='x'"}, "%ABCDEFGHIJKLMNOPQRS", "x"},
        {"for 5 to 1 runs once", {"%N%=0", "for %I%=5 to 1", "%N%=%N%+1", "next %I%"}, "%N%", "1"},
        {"for counts to its limit", {"%N%=0", "for %I%=1 to 4", "%N%=%N%+%I%", "next %I%"}, "%N%", "10"},
        {"a finished for leaves no variable", {"for %I%=1 to 2", "next %I%"}, "%I%", nullptr},
        {"while", {"%I%=0", "while %I%<5 do", "%I%=%I%+1", "endwhile"}, "%I%", "5"},
        {"nested while",
         {"%N%=0", "%I%=0", "while %I%<3", "%J%=0", "while %J%<2", "%N%=%N%+1", "%J%=%J%+1", "endwhile", "%I%=%I%+1",
          "endwhile"},
         "%N%", "6"},
        {"true if", {"%A%=5", "if %A%>3 then", "%R%='igen'", "else", "%R%='nem'", "endif"}, "%R%", "igen"},
        {"false if", {"%A%=2", "if %A%>3 then", "%R%='igen'", "else", "%R%='nem'", "endif"}, "%R%", "nem"},
        {"text comparison", {"%N%='abc'", "if '%N%'='abc'", "%R%='igen'", "endif"}, "%R%", "igen"},
        {"an empty value is 0 in numbers", {"%E%=''", "if %E%=0", "%R%='nulla'", "endif"}, "%R%", "nulla"},
        {"an empty value stays empty in text", {"%E%=''", "if '%E%'=''", "%R%='ures'", "endif"}, "%R%", "ures"},
        {"a text with if counts as a nested if",
         {"if 1=2", "showmessage 'if x'", "endif", "%R%='utana'", "endif"}, "%R%", nullptr},
        {"a comment line does not nest", {"if 1=2", "/ if x", "%R%='nem'", "endif", "%Q%='utana'"}, "%Q%", "utana"},
        {"a nested if inside a false if",
         {"if 1=2", "if 1=1", "%R%='belso'", "endif", "else", "%R%='kulso'", "endif"}, "%R%", "kulso"},
        {"the else branch skips a nested if",
         {"if 1=1", "%R%='a'", "else", "if 1=1", "%R%='b'", "endif", "%R%='c'", "endif"}, "%R%", "a"},
        {"the last line ends a false if whatever the nesting", {"%R%='x'", "if 1=2", "if 1=1", "endif"}, "%R%", "x"},
        {"a loop jumps back by its cached line",
         {"%N%=0", "for %K%=1 to 3", "%L%=0", "while %L%<2", "%N%=%N%+1", "%L%=%L%+1", "endwhile", "next %K%"}, "%N%",
         "6"},
        {"procedure with parameters",
         {"osszead 2 3", "abort", "procedure osszead", "%S%=%osszead.PARAM1%+%osszead.PARAM2%", "endproc"}, "%S%", "5"},
        {"procedure parameters go with endproc",
         {"osszead 2 3", "abort", "procedure osszead", "endproc"}, "%osszead.PARAM1%", nullptr},
        {"a procedure block is skipped", {"procedure p", "%R%='fut'", "endproc", "%Q%='x'"}, "%R%", nullptr},
        {"raise in try", {"try", "raise 'baj van'", "%R%='nem'", "except", "%R%='%ERRORMSG%'", "end"}, "%R%", "baj van"},
        {"except skipped without error", {"try", "%R%='rendben'", "except", "%R%='hiba'", "end"}, "%R%", "rendben"},
        {"end clears the error", {"try", "raise 'x'", "except", "end"}, "%ERRORMSG%", nullptr},
        {"an error in a called procedure finds the except after the call",
         {"try", "hibas", "except", "%R%='elkapva'", "end", "abort", "procedure hibas", "raise 'rossz'", "endproc"},
         "%R%", "elkapva"},
        {"an error of a statement in try", {"try", "nincs.click", "except", "%R%='elkapva'", "end"}, "%R%", "elkapva"},
        {"BIN16", {"%B%='%BIN16(5)%'"}, "%B%", "0000000000000101"},
        {"MASOL", {"%M%='%MASOL('abc def' 5 3)%'"}, "%M%", "def"},
        {"HOSSZ", {"%H%=%HOSSZ(abcd)%*2"}, "%H%", "8"},
        {"NAGYBETUSIT", {"%U%='%NAGYBETUSIT(árvíztűrő)%'"}, "%U%", "ÁRVÍZTŰRŐ"},
        {"PARAMSTR", {"%P%='%PARAMSTR(2)%'"}, "%P%", "d e"},
        {"BETU", {"%C%='%BETU(65)%'"}, "%C%", "A"},
        {"a call without a closing percent stays", {"%T%='%HOSSZ(abc)'"}, "%T%", "%HOSSZ(abc)"},
        {"a value naming a later variable is put in again", {"%Z%='3'", "%A%='%Z%'", "%B%=%A%+1"}, "%B%", "4"},
    };
    for (const TValueCase& c : cases) {
        // The rows use the same few names, and a value left by an earlier row could satisfy this
        // one or break a row that expects no variable.
        kxr_.DeleteVariable(QString::fromUtf8(c.Variable));
        const QString error = RunLines(c.Lines);
        EXPECT_TRUE(error.isEmpty()) << c.Name << ": " << qPrintable(error);
        // Numbers carry the display locale's decimal separator, written "," in the table.
        QString expected = QString::fromUtf8(c.Expected);
        // Rows that begin with a calculation of %A% have their comma replaced, so the table holds
        // under any locale. The other rows are compared as written.
        if (c.Lines.first().startsWith(QLatin1String("%A%=")))
            expected.replace(u',', QLocale().decimalPoint());
        // A null Expected asks for the variable to be absent, which is not the same as being
        // empty: an empty value would still be a variable.
        if (c.Expected)
            EXPECT_EQ(kxr_.GetVariable(QString::fromUtf8(c.Variable)), expected) << c.Name;
        else
            EXPECT_FALSE(kxr_.HasVariable(QString::fromUtf8(c.Variable))) << c.Name;
    }
}

TEST_F(KxrTest, TheDateVariablesAndFunctionsFollowToday)
{
    const PackedDate& today = TPrfStdDates::Today;
    // The packed date keeps the century and the year within it apart: 20 and 24 make 20*100+24 =
    // 2024.
    const QDate date(today.Century * 100 + today.Year, today.Month, today.Day);
    // A round trip through the day number: yesterday as text, turned into a number, plus one,
    // turned back into text. It has to end at today, also when a month or a year lies between the
    // two days.
    ASSERT_EQ(RunLines({"%Y%='%MAINAP(-1)%'", "%D%=%DATUMBOLNAP(%Y%)%+1", "%N%='%NAPBOLDATUM(%D%)%'"}), QString());
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%N%")), date.toString(QStringLiteral("yyyy.MM.dd")));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%Y%")), date.addDays(-1).toString(QStringLiteral("yyyy.MM.dd")));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%EEEE%")), QString::number(date.year()));
    // %HH% is the month in two digits, as the comparison with the MM format shows.
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%HH%")), date.toString(QStringLiteral("MM")));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%EVUTOLSONAP%")), QString::number(date.year()) + QStringLiteral(".12.31"));
}

// Later tests use the same struct for errors of window members. They read Name, Lines and Message
// there, and leave Line and LoggedIn unused.
struct TKxrErrorCase {
    const char* Name;
    QStringList Lines;
    int Line;             // 1-based line the error names
    const char* Message;  // the end of the error text
    bool LoggedIn = false;
};

TEST_F(KxrTest, ErrorsNameTheFileAndTheLineOfTheExpandedScript)
{
    // Until the file's own login nothing opens a company, year, function,
    // record or program, nor sends keys.
    const char* const kNoLogin = "Bejelentkezés (login) nélkül nem hajtható végre";
    const TKxrErrorCase cases[] = {
        {"unknown procedure", {"%A%=1", "nincsilyen"}, 2, "Ismeretlen parancs"},
        {"missing endif", {"if 1=2", "%A%=1"}, 1, "Hiányzó EndIf"},
        {"else without if", {"else"}, 1, "Az EndIf-hez vagy Else-hez tartozó If hiányzik!"},
        {"endwhile without while", {"endwhile"}, 1, "While nélküli EndWhile"},
        {"false while without endwhile", {"%A%=1", "while 1=2", "%A%=2"}, 2, "While-hoz tartozó EndWhile hiányzik!"},
        {"next without for", {"next %I%"}, 1, "For nélküli Next"},
        {"finished for without next", {"%I%=1", "for %I%=1 to 1", "%A%=1"}, 2, "For-hoz tartozó Next hiányzik!"},
        {"procedure without endproc", {"procedure p", "%A%=1"}, 1, "Hiányzó EndProc!"},
        {"endproc outside a call", {"endproc"}, 1, "EndProc-hoz tartozó Procedure hiányzik!"},
        {"end without try", {"end"}, 1, "Az End-hez tartozó Try hiányzik!"},
        {"bad number", {"%A%=2*x"}, 1, "Számként nem értelmezhető kifejezés: 2*x"},
        {"for start past 64 bits", {"for %I%=99999999999999999999 to 1", "next %I%"}, 1,
         "Számként nem értelmezhető kifejezés: 99999999999999999999"},
        {"for limit past 64 bits", {"%A%=1", "for %I%=1 to 10000000000*10000000000", "next %I%"}, 2,
         "Számként nem értelmezhető kifejezés: 10000000000*10000000000"},
        {"bad condition", {"if 1=", "endif"}, 1, "Nem értelmezhető feltétel! 1="},
        {"bad variable name", {"input 'Kérem' NINCS a 10"}, 1, "Hibás változónév: NINCS"},
        {"unknown object", {"nincs.click"}, 1, "Ismeretlen objektum: nincs", true},
        {"raise outside try", {"raise 'saját hiba'"}, 1, "saját hiba"},
        {"unknown priority", {"priority low"}, 1, "Ismeretlen paraméter: low"},
        {"formcreate before login", {"formcreate USER02"}, 1, kNoLogin},
        {"command before login", {"command 'true'"}, 1, kNoLogin},
        {"datdir before login", {"datdir /tmp/"}, 1, kNoLogin},
        {"sysdat before login", {"sysdat 07"}, 1, kNoLogin},
        {"db before login", {"db.getfirst USERSNAM %U% 0"}, 1, kNoLogin},
        {"postkey before login", {"postkey {F10}"}, 1, kNoLogin},
        {"process before login", {"process"}, 1, kNoLogin},
        {"f1formcreate before login", {"f1formcreate Lap"}, 1, kNoLogin},
        {"showuserform before login", {"showuserform"}, 1, kNoLogin},
        {"execute before login", {"execute 'true'"}, 1, kNoLogin},
        {"a window's control before login", {"foform.sbrendben.click"}, 1, kNoLogin},
        {"business function before login", {"%A%='%SzamlaEgyenleg()%'"}, 1, kNoLogin},
    };
    for (const TKxrErrorCase& c : cases) {
        // The login answer belongs to the row. The row lives in the table for the whole test, so
        // the reference holds while its script runs.
        kxr_.Services.LoggedIn = [&c] { return c.LoggedIn; };
        // Written and run in two steps, because the expected error begins with the full path of
        // the file.
        const QString file = WriteScript(QStringLiteral("hibas.kxr"), c.Lines);
        const QString error = RunFile(file);
        const QString head = QStringLiteral("Hiba a %1 parancsállomány %2. sorában:").arg(file).arg(c.Line);
        // The start and the end of the text are checked separately, which leaves whatever stands
        // between them open.
        EXPECT_TRUE(error.startsWith(head)) << c.Name << ": " << qPrintable(error);
        EXPECT_TRUE(error.endsWith(QString::fromUtf8(c.Message))) << c.Name << ": " << qPrintable(error);
        // After an error the interpreter has to be free again, as the next row is run by the same
        // one.
        EXPECT_FALSE(kxr_.IsRunning()) << c.Name;
    }
}

TEST_F(KxrTest, IncludedLinesCountInTheLineNumbers)
{
    WriteScript(QStringLiteral("resz.kxr"), {"%B%=2", "include masik.kxr"});
    const QString file =
        WriteScript(QStringLiteral("fo.kxr"), {"%A%=1", "include resz.kxr", "include resz.kxr", "%C%=3"});
    // The include of an included file stays a line: a call of a missing procedure.
    const QString error = RunFile(file);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Hiba a %1 parancsállomány 3. sorában:").arg(file))) << qPrintable(error);
    EXPECT_TRUE(error.endsWith(QStringLiteral("Ismeretlen parancs")));
    EXPECT_EQ(kxr_.Lines().size(), 6);

    // The second script covers an include on the last line and two in a row: 0, then +2 twice,
    // makes 4.
    WriteScript(QStringLiteral("resz.kxr"), {"%B%=%B%+2"});
    ASSERT_EQ(RunFile(WriteScript(QStringLiteral("fo.kxr"), {"%B%=0", "include resz.kxr", "include resz.kxr"})),
              QString());
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%B%")), QStringLiteral("4")) << "the last line and two in a row";
}

// An included file is found beside the including one only: never in the
// working folder, never above or elsewhere. A file of the installation that
// may run as its code includes only files that may too; a file of no
// installation includes what lies beside it.
TEST_F(KxrTest, AnIncludeIsTakenFromBesideTheFileAndUnderTheCodeFileRule)
{
    QTemporaryDir working;
    ASSERT_TRUE(working.isValid());
    // The working folder belongs to the whole process, so the old one is remembered here and put
    // back at the end.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    // This file has the same name as the one beside the script but sets %HONNAN% to another word,
    // so the value after the run tells which of the two was taken.
    QFile planted(working.filePath(QStringLiteral("kozos.kxr")));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("%HONNAN%='munkamappa'\r\n");
    planted.close();
    const QString open = installation_.ProgramDir() + QStringLiteral("nyitott/");
    installation_.WriteFile(open + QStringLiteral("resz.kxr"), "%HONNAN%='nyitott'\r\n");
    // chmod is not subject to the umask, so the folder really is writable for everyone, whatever
    // the settings of the account that runs the test.
    ASSERT_EQ(chmod(QFile::encodeName(open).constData(), 0777), 0);
    WriteScript(QStringLiteral("kozos.kxr"), {"%HONNAN%='program'"});
    WriteScript(QStringLiteral("al/resz.kxr"), {"%HONNAN%='almappa'"});
    // A row fills either Ran or Refused. An empty Refused means that the include has to work.
    struct Case {
        const char* Name;
        QString Include;
        QString Ran;      // %HONNAN% after the run
        QString Refused;  // the error's start
    };
    const QString outside = QStringLiteral("Parancsállomány csak a mellette lévő állományt illesztheti be: ");
    // "al/../kozos.kxr" would end at the very file that the first row includes. It is refused all
    // the same, so it is the way the path is written that counts and not just where it leads.
    const Case cases[] = {
        {"beside the file, not the working folder's", QStringLiteral("kozos.kxr"), QStringLiteral("program"), {}},
        {"in a folder below it", QStringLiteral("al/resz.kxr"), QStringLiteral("almappa"), {}},
        {"above it", QStringLiteral("../Program/kozos.kxr"), {}, outside},
        {"below and back", QStringLiteral("al/../kozos.kxr"), {}, outside},
        {"an absolute path", working.filePath(QStringLiteral("kozos.kxr")), {}, outside},
        {"from a folder others can write", QStringLiteral("nyitott/resz.kxr"), {},
         QStringLiteral("A program nem indítja el és nem tölti be: ") + open + QStringLiteral("resz.kxr (") +
             QDir::cleanPath(open) + QStringLiteral(" másnak is írható)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A marker that none of the files sets. If it is still there after a refusal, not a line
        // of the included file has run.
        kxr_.SetVariable(QStringLiteral("%HONNAN%"), QStringLiteral("semmi"));
        const QString error = RunLines({"include " + c.Include});
        // The refusal comes while the script is being loaded, and the interpreter must not count
        // as running afterwards.
        EXPECT_FALSE(kxr_.IsRunning()) << "a refused load leaves the interpreter free";
        if (c.Refused.isEmpty()) {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%HONNAN%")), c.Ran);
        } else {
            EXPECT_TRUE(error.startsWith(c.Refused)) << qPrintable(error);
            EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%HONNAN%")), QStringLiteral("semmi")) << "nothing ran";
        }
    }
    // A command file outside the installation is no code of it: what lies
    // beside it is its own, whoever may write there.
    QDir(working.path()).mkpath(QStringLiteral("nyitott"));
    // The same kind of folder as the refused one, writable for others, but this time the including
    // file lies outside the installation. That difference alone turns the refusal into a run.
    QFile shared(working.filePath(QStringLiteral("nyitott/resz.kxr")));
    ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
    shared.write("%HONNAN%='sajat'\r\n");
    shared.close();
    ASSERT_EQ(chmod(QFile::encodeName(working.filePath(QStringLiteral("nyitott"))).constData(), 0777), 0);
    QFile own(working.filePath(QStringLiteral("sajat.kxr")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("include nyitott/resz.kxr\r\n");
    own.close();
    // The path is handed over complete, because WriteScript would put the file into the program
    // folder.
    EXPECT_EQ(RunFile(own.fileName()), QString());
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%HONNAN%")), QStringLiteral("sajat"));
    QDir::setCurrent(previous);
}

TEST_F(KxrTest, ASectionRunsItsCommonLinesAndEveryMatchingHeader)
{
    // With the section [FKV32], the common line before the first header and both [FKV32] blocks
    // run, so %K%, %A% and %D% are set. [FKV32.5] adds %B% for user 5 and for members of group 5.
    // [MAS] is another section, so %C% stays absent.
    const QStringList lines = {"%K%='kozos'", "[FKV32]", "%A%='a'", "[FKV32.5]", "%B%='b'", "[MAS]", "%C%='c'",
                               "[FKV32]", "%D%='d'"};
    for (const int user : {5, 7}) {
        // The first pass, as user 5, sets %B%. Left in place, it would make the check for user 7
        // fail.
        for (const char* name : {"%K%", "%A%", "%B%", "%C%", "%D%"})
            kxr_.DeleteVariable(QString::fromLatin1(name));
        PrgIni().UserNumber = user;
        ASSERT_EQ(RunLines(lines, QStringLiteral("[FKV32]")), QString());
        EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%K%")), QStringLiteral("kozos"));
        EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%A%")), QStringLiteral("a"));
        EXPECT_EQ(kxr_.HasVariable(QStringLiteral("%B%")), user == 5) << user;
        EXPECT_FALSE(kxr_.HasVariable(QStringLiteral("%C%")));
        EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%D%")), QStringLiteral("d"));
    }
    // A group's members run its header too.
    kxr_.Services.IsMember = [](int group, int user) { return group == 5 && user == 9; };
    PrgIni().UserNumber = 9;
    kxr_.DeleteVariable(QStringLiteral("%B%"));
    ASSERT_EQ(RunLines(lines, QStringLiteral("[FKV32]")), QString());
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%B%")), QStringLiteral("b"));
    // Set back because the user number is kept outside the fixture.
    PrgIni().UserNumber = 0;

    // A header on the second-last line with one statement after it.
    kxr_.DeleteVariable(QStringLiteral("%Z%"));
    // The smallest section there is: a header with a single line after it, which is also the
    // script's last.
    ASSERT_EQ(RunLines({"[X]", "%Z%='vege'"}, QStringLiteral("[X]")), QString());
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%Z%")), QStringLiteral("vege"));
}

TEST_F(KxrTest, AProcedureRunGoesOnAfterItsEndproc)
{
    // Given a procedure's header as the section, the run begins at that header. The line before it
    // is left out, the body runs, and endproc is passed over without a caller, where a normal run
    // would report an endproc outside a call as an error.
    ASSERT_EQ(RunLines({"%A%='eleje'", "procedure egy", "%B%='egy'", "endproc", "%C%='utana'"},
                       QStringLiteral("procedure egy")),
              QString());
    EXPECT_FALSE(kxr_.HasVariable(QStringLiteral("%A%")));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%B%")), QStringLiteral("egy"));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%C%")), QStringLiteral("utana"));
}

TEST_F(KxrTest, VariablesOutliveTheRunAndStopsAreKept)
{
    // "close" ends the run without an error text, so the empty result does not tell it from a run
    // that reached its end. Stopped() does.
    ASSERT_EQ(RunLines({"%Marad%='igen'", "close", "%Utana%='nem'"}), QString());
    EXPECT_TRUE(kxr_.Stopped());
    EXPECT_FALSE(kxr_.HasVariable(QStringLiteral("%Utana%")));
    ASSERT_EQ(RunLines({"%Masik%='%Marad%'"}), QString());
    // The mark of the earlier stop is gone after a run that reaches its end, while %Marad% from
    // the stopped run can still be read.
    EXPECT_FALSE(kxr_.Stopped());
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%Masik%")), QStringLiteral("igen"));
}

TEST_F(KxrTest, QuestionsAnswerThroughTheirVariables)
{
    // The answer is lined up before the run, since the box opens and has to be answered while
    // RunLines is still busy.
    boxes_.Answer(mrNo);
    ASSERT_EQ(RunLines({"messagedlg 'Mehet?' %V% yes no"}), QString());
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%V%")), QStringLiteral("NO"));
    ASSERT_EQ(boxes_.Boxes().size(), 1U);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Mehet?"));
    // One button for each word after the variable: "yes no" gives two.
    EXPECT_EQ(boxes_.LastBox().ButtonCaptions.size(), 2);

    boxes_.Answer(mrOk);
    ASSERT_EQ(RunLines({"messagedlg 'Mehet?' %V% ok cancel"}), QString());
    // %V% still holds the NO of the run before. That is why the variable is not deleted between
    // the two.
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%V%")), QStringLiteral("NO")) << "OK leaves the variable";
    boxes_.Answer(mrRetry);
    ASSERT_EQ(RunLines({"messagedlg 'Újra?' %V% retry ignore"}), QString());
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%V%")), QStringLiteral("RERTY"));
}

TEST_F(KxrTest, ARunawayScriptEndsAtTheStepLimit)
{
    // The loop below has no end of its own. With a limit of 200 steps it ends quickly in an error,
    // so the test cannot hang.
    kxr_.StepLimit = 200;
    const QString error = RunLines({"while 1=1", "endwhile"});
    EXPECT_TRUE(error.contains(QStringLiteral("túl sok sort"))) << qPrintable(error);
}

TEST_F(KxrTest, TheTextRulesOfArguments)
{
    // Words are split at runs of spaces but not inside quotes. A quote opens only at the start of
    // a word, so d'e stays one plain word. The quotes are still part of the word here, and
    // KxrArgument takes them off.
    EXPECT_EQ(KxrWords(QStringLiteral("a  'b c' d'e")), (QStringList{"a", "'b c'", "d'e"}));
    EXPECT_EQ(KxrArgument(QStringLiteral("x 'y z'"), 2), QStringLiteral("y z"));
    // Arguments are counted from 1, and one past the last is an empty text and no error.
    EXPECT_EQ(KxrArgument(QStringLiteral("x"), 3), QString());
    // A quote that is never closed takes in the rest of the line.
    EXPECT_EQ(KxrArgument(QStringLiteral("'nyitva marad"), 1), QStringLiteral("nyitva marad"));
    EXPECT_EQ(KxrFormulaText(QString()), QString());
    // The decimal comma becomes a point, each of the two signed numbers gets a "c" before it, and
    // "*c1" is added at the end. An empty formula stays empty, without that ending.
    EXPECT_EQ(KxrFormulaText(QStringLiteral("-1,5*-2")), QStringLiteral("c-1.5*c-2*c1"));
    EXPECT_EQ(KxrTrimZeros(QStringLiteral("10,00")), QStringLiteral("10"));
    EXPECT_EQ(KxrTrimZeros(QStringLiteral("2,50")), QStringLiteral("2,5"));
    // Zeros are taken off behind a decimal separator only, so 100 keeps both of its zeros.
    EXPECT_EQ(KxrTrimZeros(QStringLiteral("100")), QStringLiteral("100"));
    EXPECT_EQ(KxrBin16(5), QStringLiteral("0000000000000101"));
    // The values fill the places in order. With two values for three places, the third stays as it
    // was written.
    EXPECT_EQ(KxrFormat(QStringLiteral("%s: %d. %s"), {"a", "2"}), QStringLiteral("a: 2. %s"));
}

} // namespace

namespace {

// A window with named controls of the kinds scripts fill.
struct TScriptedWindow {
    // The controls are children of the window, which deletes them. The pointers kept here own
    // nothing and hold as long as the struct does.
    TScriptedWindow()
    {
        window.setObjectName(QStringLiteral("Proba"));
        name = new TSuperIO(&window);
        name->setObjectName(QStringLiteral("Nev"));
        date = new TSuperIO(&window);
        date->setObjectName(QStringLiteral("Datum"));
        date->SetValueType(u'y');
        box = new QCheckBox(&window);
        box->setObjectName(QStringLiteral("Jelolo"));
        list = new QListWidget(&window);
        list->setObjectName(QStringLiteral("Lista"));
        for (const char* caption : {"egy", "kettő", "Kovács", "négy"}) {
            auto* item = new QListWidgetItem(QString::fromUtf8(caption), list);
            // The checkable flag and a first state are both set, so each item starts with a box
            // that is not ticked and the script's digits decide the rest.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        button = new TBtnRendben(&window);
        button->setObjectName(QStringLiteral("Gomb"));
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        count = new QSpinBox(&window);
        count->setObjectName(QStringLiteral("Darab"));
        switches = new TXCheckGroup(&window);
        switches->setObjectName(QStringLiteral("Kapcsolok"));
        // The items make the buttons, so this has to come before Button(1) is given a name.
        switches->SetItems({QStringLiteral("Első"), QStringLiteral("Második"), QStringLiteral("Harmadik")});
        // Its own name lets a script set this one switch without a digit for each of the others.
        switches->Button(1)->setObjectName(QStringLiteral("Masodik"));
    }
    QWidget window;
    TSuperIO* name;
    TSuperIO* date;
    QCheckBox* box;
    QListWidget* list;
    TBtnRendben* button;
    QSpinBox* count;
    TXCheckGroup* switches;
    int clicks = 0;
};

TEST_F(KxrTest, MembersFillAndReadTheControlsOfTheContextWindow)
{
    kxr_.Services.LoggedIn = [] { return true; };
    TScriptedWindow w;
    // The window is the run's context, so "Nev" is found without naming the window, and
    // "Proba.Jelolo" shows that the full form works as well. "Lista.checked 1011" gives one digit
    // to each of the four items in order.
    ASSERT_EQ(RunLines({"Nev.text 'Kiss Anna'", "Nev.gettext %N%", "Nev.gettext %N%", "Proba.Jelolo.checked 1",
                        "Lista.checked 1011", "Lista.select 'Kovács'", "Gomb.click", "Gomb.caption Mehet",
                        "Datum.text TODAY-1", "Nev.enabled 0", "Darab.upclick", "Darab.upclick", "Darab.downclick",
                        "Masodik.checked 1"},
                       QString(), &w.window),
              QString());
    // At the second gettext %N% already has a value. The statement must still take the word as the
    // variable's name; with the value put in its place there would be no variable to fill.
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%N%")), QStringLiteral("Kiss Anna")) << "gettext sets its variable again";
    EXPECT_TRUE(w.box->isChecked());
    QString checks;
    for (int i = 0; i < w.list->count(); ++i)
        checks += w.list->item(i)->checkState() == Qt::Checked ? u'1' : u'0';
    EXPECT_EQ(checks, QStringLiteral("1011"));
    // Rows are counted from 0, so the third caption, "Kovács", is row 2.
    EXPECT_EQ(w.list->currentRow(), 2);
    EXPECT_EQ(w.clicks, 1);
    EXPECT_EQ(w.button->text(), QStringLiteral("Mehet"));
    // Today is copied before a day is taken off, which leaves the program's own date as it is.
    PackedDate yesterday = TPrfStdDates::Today;
    TPrfStdDates::DecDatum(yesterday, 1);
    EXPECT_EQ(w.date->Text(), TPrfStdDates::DatumToStr(yesterday));
    EXPECT_FALSE(w.name->isEnabled());
    // Two clicks up and one down: 0 + 1 + 1 - 1 = 1.
    EXPECT_EQ(w.count->value(), 1) << "each click is one step of the spin box";
    EXPECT_EQ(std::vector<bool>({w.switches->GetChecked(0), w.switches->GetChecked(1), w.switches->GetChecked(2)}),
              std::vector<bool>({false, true, false}))
        << "a check group's button by its name is that switch alone";

    // A member may be unknown to every control or just wrong for this one: gettext works on a text
    // field but is refused on the check box, and upclick is refused on a button. The errors write
    // the object's name in lower case.
    const TKxrErrorCase errors[] = {
        {"missing caption", {"Lista.select 'Nincs'"}, 1, "Ismeretlen paraméter: \"Nincs\""},
        {"member for another class", {"Jelolo.gettext %X%"}, 1, "Az objektumnak (jelolo) nincs ilyen tulajdonsága: gettext"},
        {"unknown member", {"Gomb.repul"}, 1, "Az objektumnak (gomb) nincs ilyen tulajdonsága: repul"},
        {"spin click on a button", {"Gomb.upclick"}, 1, "Az objektumnak (gomb) nincs ilyen tulajdonsága: upclick"},
        {"no window has a file list", {"Lista.filename 'a.txt'"}, 1,
         "Az objektumnak (lista) nincs ilyen tulajdonsága: filename"},
        {"formclose without a window", {"formclose"}, 1, "formclose objektum ismeretlen, nem zárható be!"},
    };
    for (const TKxrErrorCase& c : errors) {
        // This row needs a run without a window. Given the context, "formclose" would have
        // something to close and the error would not come.
        const bool windowless = c.Lines.first() == QLatin1String("formclose");
        const QString error = RunLines(c.Lines, QString(), windowless ? nullptr : &w.window);
        EXPECT_TRUE(error.endsWith(QString::fromUtf8(c.Message))) << c.Name << ": " << qPrintable(error);
    }
}

// The plain fields of a window, as the voucher header has them.
struct TPlainFieldWindow {
    TPlainFieldWindow()
    {
        window.setObjectName(QStringLiteral("Fej"));
        // It returns the widget it was given, so a control can be made, named and stored in one
        // statement. The return type is the base class, hence the casts.
        const auto named = [](QWidget* widget, const char* name) {
            widget->setObjectName(QString::fromLatin1(name));
            return widget;
        };
        number = static_cast<QLineEdit*>(named(new QLineEdit(&window), "bszam"));
        site = static_cast<QLineEdit*>(named(new QLineEdit(&window), "TelepKod"));
        // Read-only from the start, for the row that expects a text typed into it to be refused.
        site->setReadOnly(true);
        // Date fields of both forms: one shows a short date, one is empty
        // and one takes no more than a short date.
        voucherDate = static_cast<QLineEdit*>(named(new QLineEdit(QStringLiteral("24.02.15"), &window), "bdat"));
        dueDate = static_cast<QLineEdit*>(named(new QLineEdit(&window), "fdat"));
        for (QLineEdit* date : {voucherDate, dueDate})
            date->setMaxLength(10);
        // Eight characters hold 24.12.31 but not 2024.12.31, so a date word has to choose the
        // short form here even though the field is empty.
        narrowDate = static_cast<QLineEdit*>(named(new QLineEdit(&window), "kdat"));
        narrowDate->setMaxLength(8);
        type = static_cast<QComboBox*>(named(new QComboBox(&window), "btip"));
        // The list cannot be edited, so a text can only choose one of the items. The city's list
        // below it can be edited and has no items, so any text typed there is taken as it is.
        type->addItems({QStringLiteral("0 - Egyéb bizonylat"), QStringLiteral("1 - Vevő számla")});
        city = static_cast<QComboBox*>(named(new QComboBox(&window), "varos"));
        city->setEditable(true);
        days = static_cast<QSpinBox*>(named(new QSpinBox(&window), "napok"));
        note = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit(&window), "megj"));
        value = static_cast<QLabel*>(named(new QLabel(QStringLiteral("8738.00"), &window), "bizertek"));
        options = static_cast<QGroupBox*>(named(new QGroupBox(&window), "BtipRadio"));
        // The radio buttons are given the group box as parent, and buttons with the same parent
        // exclude one another without further code.
        auto* column = new QVBoxLayout(options);
        for (const char* caption : {"Vevő számla", "Pénztár jóváírás", "Szállító számla"})
            column->addWidget(new QRadioButton(QString::fromUtf8(caption), options));
        stepper = named(new QWidget(&window), "Lepteto");
        // A bare widget with one button up and one down has no spin box class to go by, so the
        // script's upclick and downclick have to be matched to the arrows.
        for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
            auto* button = new QToolButton(stepper);
            button->setArrowType(arrow);
            // The order of the clicks is kept and not just their sum: one up and two down read
            // "UDD".
            QObject::connect(button, &QToolButton::clicked, [this, arrow] { steps += arrow == Qt::UpArrow ? u'U' : u'D'; });
        }
        // The same kind of box as the radio group but with check boxes in it, so the members it
        // accepts depend on what it holds.
        signs = static_cast<QGroupBox*>(named(new QGroupBox(&window), "KonyvJel"));
        auto* row = new QVBoxLayout(signs);
        for (const char* caption : {"Negatív érték", "Nulla", "Pozitív érték"})
            row->addWidget(new QCheckBox(QString::fromUtf8(caption), signs));
    }
    QWidget window;
    QLineEdit* number;
    QLineEdit* site;
    QLineEdit* voucherDate;
    QLineEdit* dueDate;
    QLineEdit* narrowDate;
    QComboBox* type;
    QComboBox* city;
    QSpinBox* days;
    QPlainTextEdit* note;
    QLabel* value;
    QGroupBox* options;
    QGroupBox* signs;
    QWidget* stepper;
    QString steps;  // the arrows clicked, "U" or "D" each
};

TEST_F(KxrTest, TextFillsEveryEditableFieldAsTypedAndGettextReadsFieldsAndLabels)
{
    kxr_.Services.LoggedIn = [] { return true; };
    TPlainFieldWindow w;
    // Every line finds its control by the bare name in the context window. TODAY, FIRSTDAY and
    // lastday are date words, and the last is in small letters to show that their case does not
    // matter.
    ASSERT_EQ(RunLines({"bszam.text SZ000101", "btip.text 1", "varos.text 'Győr'", "napok.text 8",
                        "megj.text 'két sor'", "BtipRadio.itemindex 2", "KonyvJel.checked 101", "Lepteto.upclick",
                        "Lepteto.downclick", "Lepteto.downclick", "btip.gettext %T%",
                        "bizertek.gettext %E%",
                        "bszam.gettext %B%", "bdat.text TODAY+1", "fdat.text FIRSTDAY", "kdat.text lastday"},
                       QString(), &w.window),
              QString());
    EXPECT_EQ(w.number->text(), QStringLiteral("SZ000101"));
    // The text "1" is not the whole caption; it is the beginning of "1 - Vevő számla", the second
    // item.
    EXPECT_EQ(w.type->currentIndex(), 1) << "the item the text begins";
    EXPECT_EQ(w.city->currentText(), QStringLiteral("Győr"));
    EXPECT_EQ(w.days->value(), 8);
    EXPECT_EQ(w.note->toPlainText(), QStringLiteral("két sor"));
    // The index is counted from 0, so 2 is the third button and 3 is refused further down.
    EXPECT_TRUE(w.options->findChildren<QRadioButton*>().at(2)->isChecked());
    QString signs;
    for (const QCheckBox* box : w.signs->findChildren<QCheckBox*>())
        signs += box->isChecked() ? u'1' : u'0';
    EXPECT_EQ(signs, QStringLiteral("101")) << "a box of check boxes is a check group";
    EXPECT_EQ(w.steps, QStringLiteral("UDD")) << "a box of two arrow buttons is a spin button";
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%T%")), QStringLiteral("1 - Vevő számla"));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%E%")), QStringLiteral("8738.00"));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%B%")), QStringLiteral("SZ000101"));
    PackedDate tomorrow = TPrfStdDates::Today;
    TPrfStdDates::IncDatum(tomorrow, 1);
    // The field showed 24.02.15, so tomorrow is written with a two-digit year as well, although
    // ten characters would fit.
    EXPECT_EQ(w.voucherDate->text(), TPrfStdDates::Datum3ToStr(Date3{tomorrow.Year, tomorrow.Month, tomorrow.Day}))
        << "the short form the field shows";
    const QString year = PrgIni().CenturyText() + PrgIni().YearText;
    // With century "20" and year "24" the empty ten-character field gets 2024.01.01. The first and
    // last day follow the year that is open in the program and not today's.
    EXPECT_EQ(w.dueDate->text(), year + QStringLiteral(".01.01"));
    // The same year cut to its last two digits, which makes 24.12.31, exactly the eight characters
    // the field takes.
    EXPECT_EQ(w.narrowDate->text(), year.right(2) + QStringLiteral(".12.31")) << "the field takes a short date only";

    const TKxrErrorCase errors[] = {
        {"read-only field", {"TelepKod.text X"}, 1, "Az objektumnak (telepkod) nincs ilyen tulajdonsága: text"},
        {"no such item", {"btip.text 7"}, 1, "Ismeretlen paraméter: \"7\""},
        {"no such option", {"BtipRadio.itemindex 3"}, 1, "Ismeretlen paraméter: 3"},
        {"item index of a label", {"bizertek.itemindex 0"}, 1,
         "Az objektumnak (bizertek) nincs ilyen tulajdonsága: itemindex"},
        {"no arrows to click", {"megj.upclick"}, 1, "Az objektumnak (megj) nincs ilyen tulajdonsága: upclick"},
    };
    for (const TKxrErrorCase& c : errors) {
        const QString error = RunLines(c.Lines, QString(), &w.window);
        EXPECT_TRUE(error.endsWith(QString::fromUtf8(c.Message))) << c.Name << ": " << qPrintable(error);
    }
    // Checked after the errors, because the row with "btip.text 7" must not have moved the choice
    // from where the first run put it.
    EXPECT_EQ(w.type->currentIndex(), 1) << "a refused text changes nothing";
}

// A plain field of a 3-byte date shows it with its century; a date word
// fills it in the form it is stored in, as command files type it, and
// gettext reads what the field holds.
TEST_F(KxrTest, ADateWordFillsAThreeByteDateFieldInItsStoredFormWhateverItShows)
{
    kxr_.Services.LoggedIn = [] { return true; };
    QWidget window;
    window.setObjectName(QStringLiteral("Fej"));
    // The date starts in the long form. Going by the text shown, as the fields of the voucher
    // header above do, would give a long date here.
    auto* date = new QLineEdit(QStringLiteral("2024.02.15"), &window);
    date->setObjectName(QStringLiteral("bdat"));
    // Ten characters leave room for either form, so the length does not decide it.
    date->setMaxLength(10);
    // This mark makes the difference: it says that the field stands for a 3-byte date, and the
    // short form is then written whatever is shown.
    date->setProperty(kDate3FieldProperty, true);
    ASSERT_EQ(RunLines({"bdat.text TODAY+1", "bdat.gettext %D%"}, QString(), &window), QString());
    PackedDate tomorrow = TPrfStdDates::Today;
    TPrfStdDates::IncDatum(tomorrow, 1);
    EXPECT_EQ(date->text(), TPrfStdDates::Datum3ToStr(Date3{tomorrow.Year, tomorrow.Month, tomorrow.Day}));
    // Compared with the field's own text, as gettext is to return what stands there and not turn
    // it back into the long form.
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%D%")), date->text());
}

TEST_F(KxrTest, ACommandHandsAVariableToTheProgramAsOneWordWithoutAShell)
{
    kxr_.Services.LoggedIn = [] { return true; };
    const QString folder = installation_.RootDir();
    // The program writes the number of its arguments and the first one, "$#:$1", into a file
    // beside itself. The path is taken from $0, so it does not depend on the working folder.
    const QString counter = installation_.WriteFile(
        folder + QStringLiteral("szamlal.sh"),
        QByteArrayLiteral("#!/bin/sh\necho \"$#:$1\" > \"$(dirname \"$0\")/szavak.txt\"\n"));
    // A newly written file is not executable, and without this the command could not start it.
    QFile::setPermissions(counter, QFile::permissions(counter) | QFileDevice::ExeOwner);
    // The value contains spaces, a semicolon and a second command. The program has to get it as a
    // single argument, so the file should begin with "1:" followed by the whole text.
    ASSERT_EQ(RunLines({"%X%='a b; touch " + folder + "x'", "command '" + counter + " %X%'"}), QString());
    QFile words(folder + QStringLiteral("szavak.txt"));
    // The file is read right after the run, so the command must not return before the program has
    // finished writing.
    ASSERT_TRUE(words.open(QIODevice::ReadOnly));
    EXPECT_EQ(words.readAll().trimmed(), QByteArray("1:a b; touch ") + folder.toUtf8() + "x");
    // A shell would have split the text at the semicolon and made this file by running touch.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("x")));

    const QString error = RunLines({"command '" + folder + "nincsilyen'"});
    EXPECT_TRUE(error.contains(QStringLiteral("Az állomány nem található (2)"))) << qPrintable(error);
}

} // namespace

namespace {

// Answers the debugger each time it stops, with the next of the actions.
class TDebuggerAnswers {
public:
    // The debugger holds up RunLines in a modal loop, so the answers have to come from a timer
    // that ticks inside that loop. Each new stop uses up one action, and the order of the actions
    // is the order of the stops.
    explicit TDebuggerAnswers(std::vector<std::function<void(TFrmKxrDebug*)>> actions) : actions_(std::move(actions))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The cast gives null when there is no modal window and also when the active one is
            // something else, so other dialogs are left alone.
            auto* debugger = qobject_cast<TFrmKxrDebug*>(QApplication::activeModalWidget());
            // The debugger is one window: a stop is new when its line is.
            if (!debugger || !debugger->isVisible() || debugger->CurrentLine() == answeredLine_
                || next_ >= actions_.size())
                return;
            // The line is noted, and next_ moved on, before the action has finished. An action may
            // itself wait in an event loop, and a tick in there must not answer the same stop
            // twice.
            answeredLine_ = debugger->CurrentLine();
            Stops << debugger->CurrentLine();
            actions_[next_++](debugger);
        });
        timer_.start();
    }
    // The lines stopped at, counted from 0 as the debugger's list is, while the error texts count
    // from 1.
    QList<int> Stops;

private:
    std::vector<std::function<void(TFrmKxrDebug*)>> actions_;
    size_t next_ = 0;
    QTimer timer_;
    // No line has this number, so the first stop counts as new whichever line it is on.
    int answeredLine_ = -1;
};

TEST_F(KxrTest, TheDebuggerStopsBeforeEachLineAndDoesWhatItsButtonsSay)
{
    const QStringList lines = {"debugon", "%A%=1", "%B%=2", "%C%=3", "%D%=4", "%E%=5"};
    // The button is passed as a pointer to a member, because the debugger window is not known yet
    // when the list of actions is built.
    const auto press = [](TXButton* TFrmKxrDebug::*button) {
        return [button](TFrmKxrDebug* debugger) { (debugger->*button)->click(); };
    };
    // The jump goes to the selected row, so the row is set before the button is clicked.
    const auto jumpTo = [](int line) {
        return [line](TFrmKxrDebug* debugger) {
            debugger->LbScript->setCurrentRow(line);
            debugger->SbUgras->click();
        };
    };
    {
        // Léptet, Kihagy, then Ugrás to %E%, then Kilép before it.
        TDebuggerAnswers answers({press(&TFrmKxrDebug::SbLeptet), press(&TFrmKxrDebug::SbKihagy), jumpTo(5),
                                  press(&TFrmKxrDebug::SbKilep)});
        ASSERT_EQ(RunLines(lines), QString());
        EXPECT_EQ(answers.Stops, (QList<int>{1, 2, 3, 5}));
    }
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%A%")), QStringLiteral("1"));
    EXPECT_FALSE(kxr_.HasVariable(QStringLiteral("%B%"))) << "Kihagy skipped it";
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%D%")), QStringLiteral("4")) << "Ugrás ran it unseen";
    EXPECT_FALSE(kxr_.HasVariable(QStringLiteral("%E%"))) << "Kilép stopped before it";
    EXPECT_TRUE(kxr_.Stopped());

    // The second half runs the same lines, and its checks should not be met by what the first half
    // left.
    for (const char* name : {"%A%", "%B%", "%C%", "%D%"})
        kxr_.DeleteVariable(QString::fromLatin1(name));
    {
        // Futtat ends debugging; a false condition switches it off at once.
        TDebuggerAnswers answers({press(&TFrmKxrDebug::SbFuttat)});
        ASSERT_EQ(RunLines(lines), QString());
        EXPECT_EQ(answers.Stops, (QList<int>{1}));
        // The condition is false, so the debugger must not open at all. No action is left for it,
        // and a window that did open would stay unanswered.
        ASSERT_EQ(RunLines({"debugon 1=2", "%F%=6"}), QString());
        EXPECT_EQ(answers.Stops, (QList<int>{1}));
    }
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%E%")), QStringLiteral("5"));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%F%")), QStringLiteral("6"));
}

TEST_F(KxrTest, TheDebuggerListsVariablesWatchedOnesAndTheCallStack)
{
    QStringList shown;
    QStringList watched;
    QStringList calls;
    // The first stop is on the call, and the step goes into the procedure. The second stop is on
    // the line inside it, the one moment when the parameter and an entry on the call stack are
    // both there to be seen.
    TDebuggerAnswers answers({[&](TFrmKxrDebug* debugger) { debugger->SbLeptet->click(); },
                              [&](TFrmKxrDebug* debugger) {
                                  for (int i = 0; i < debugger->LbVars->count(); ++i)
                                      shown << debugger->LbVars->item(i)->text();
                                  // One list serves the three tabs and shows other contents after
                                  // each change. So it is read out before the tab is changed
                                  // again: 0 has the variables, 1 the watched ones, 2 the calls.
                                  debugger->TabControl->setCurrentIndex(1);
                                  for (int i = 0; i < debugger->LbVars->count(); ++i)
                                      watched << debugger->LbVars->item(i)->text();
                                  debugger->TabControl->setCurrentIndex(2);
                                  for (int i = 0; i < debugger->LbVars->count(); ++i)
                                      calls << debugger->LbVars->item(i)->text();
                                  debugger->SbFuttat->click();
                              }});
    ASSERT_EQ(RunLines({"debugon", "belso 7", "abort", "procedure belso", "%Q%=1", "endproc"}), QString());
    EXPECT_TRUE(shown.contains(QStringLiteral("belso.PARAM1=7"))) << qPrintable(shown.join(u'|'));
    EXPECT_TRUE(watched.isEmpty()) << "a new variable is not watched";
    // The entry begins with the calling line's number in five digits, counted from 1, so the
    // second line of the script is 00002.
    EXPECT_EQ(calls, (QStringList{"00002 belso 7"}));
}

TEST_F(KxrTest, TheDebuggersFunctionKeysDoWhatItsButtonsSay)
{
    // Key and modifiers come in one number, as in int(Qt::CTRL) | Qt::Key_F2, and are taken apart
    // again by the mask when the key is sent.
    const auto key = [](int keys) {
        return [keys](TFrmKxrDebug* debugger) {
            // The keys are the window's shortcuts, which only an active
            // window takes; a lost key would leave the debugger waiting.
            debugger->activateWindow();
            if (!QTest::qWaitForWindowActive(debugger)) {
                ADD_FAILURE() << "the debugger did not become the active window";
                // Without the key the modal would not end, so the window is closed here and the
                // test fails with a message instead of hanging.
                debugger->reject();
                return;
            }
            QTest::keyClick(debugger->LbScript, Qt::Key(keys & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(keys & Qt::KeyboardModifierMask));
        };
    };
    int selectedAgain = -1;
    {
        // F8 steps; Space selects the current line again; F4 runs to the
        // selected line; Ctrl+F2 stops.
        TDebuggerAnswers answers({key(Qt::Key_F8),
                                  [&](TFrmKxrDebug* debugger) {
                                      // The selection is moved away from the current line first.
                                      // Otherwise Space would have nothing to bring back and the
                                      // check for 2 would pass without it.
                                      debugger->LbScript->setCurrentRow(0);
                                      key(Qt::Key_Space)(debugger);
                                      selectedAgain = debugger->LbScript->currentRow();
                                      debugger->LbScript->setCurrentRow(4);
                                      key(Qt::Key_F4)(debugger);
                                  },
                                  key(int(Qt::CTRL) | Qt::Key_F2)});
        ASSERT_EQ(RunLines({"debugon", "%A%=1", "%B%=2", "%C%=3", "%D%=4", "%E%=5"}), QString());
        EXPECT_EQ(answers.Stops, (QList<int>{1, 2, 4}));
    }
    EXPECT_EQ(selectedAgain, 2);
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%C%")), QStringLiteral("3"));
    EXPECT_FALSE(kxr_.HasVariable(QStringLiteral("%D%")));
    {
        // F9 lets the run go on to its end without another stop, so one action is enough for two
        // lines.
        TDebuggerAnswers answers({key(Qt::Key_F9)});
        ASSERT_EQ(RunLines({"debugon", "%F%=6", "%G%=7"}), QString());
        EXPECT_EQ(answers.Stops, (QList<int>{1}));
    }
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%G%")), QStringLiteral("7"));
}

TEST_F(KxrTest, TheDebuggerSelectsTheLinesVariableHintsValuesAndShowsACallsLine)
{
    QString selected;
    QStringList hints;
    bool hintShown = false;
    QString hintText;
    bool hintGone = false;
    int callLine = -1;
    TDebuggerAnswers answers(
        {[](TFrmKxrDebug* debugger) { debugger->SbLeptet->click(); },
         [](TFrmKxrDebug* debugger) { debugger->SbLeptet->click(); },
         [&](TFrmKxrDebug* debugger) {
             // Line 3 is "belso %A%+%B%": its first variable is A.
             selected = debugger->LbVars->currentItem() ? debugger->LbVars->currentItem()->text() : QString();
             // The columns of "belso %A%+%B%" counted from 0: A is at 7, the second variable's
             // percent sign at 10, B at 11 and its closing percent sign at 12.
             for (int column : {7, 10, 11, 12})
                 hints << debugger->HintAt(3, column);
             QWidget* viewport = debugger->LbScript->viewport();
             const QRect line = debugger->LbScript->visualItemRect(debugger->LbScript->item(3));
             const auto move = [&](int column) {
                 QMouseEvent event(QEvent::MouseMove, QPointF(column * 7.97, line.center().y()),
                                   viewport->mapToGlobal(QPointF(column * 7.97, line.center().y())), Qt::NoButton,
                                   Qt::NoButton, Qt::NoModifier);
                 QApplication::sendEvent(viewport, &event);
             };
             move(11);
             hintShown = debugger->Hint->isVisible();
             hintText = debugger->Hint->text();
             // Column 9 is the plus sign between the two names. Moving there has to take the hint
             // away again and not leave the last value standing.
             move(9);
             hintGone = !debugger->Hint->isVisible();
             debugger->SbLeptet->click();
         },
         [&](TFrmKxrDebug* debugger) {
             debugger->TabControl->setCurrentIndex(2);
             QListWidget* calls = debugger->LbVars;
             ASSERT_EQ(calls->count(), 1);
             const QRect call = calls->visualItemRect(calls->item(0));
             // A double click reaches a widget as press, release, double click and release, so the
             // four are sent in that order. A release is sent with no button held down, as it
             // would be from a mouse.
             for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                             QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
                 QMouseEvent event(type, QPointF(call.center()), calls->viewport()->mapToGlobal(QPointF(call.center())),
                                   Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                   Qt::NoModifier);
                 QApplication::sendEvent(calls->viewport(), &event);
             }
             callLine = debugger->LbScript->currentRow();
             debugger->TabControl->setCurrentIndex(0);
             debugger->SbFuttat->click();
         }});
    ASSERT_EQ(RunLines({"debugon", "%A%=1", "%B%=2", "belso %A%+%B%", "abort", "procedure belso", "%Q%=1",
                        "endproc"}),
              QString());
    EXPECT_EQ(answers.Stops, (QList<int>{1, 2, 3, 6}));
    EXPECT_EQ(selected, QStringLiteral("A=1"));
    // Over "%" or the "+" between two names no hint; over a name its value.
    EXPECT_EQ(hints, (QStringList{QStringLiteral("A=1"), QString(), QStringLiteral("B=2"), QString()}));
    EXPECT_TRUE(hintShown);
    EXPECT_EQ(hintText, QStringLiteral("B=2"));
    EXPECT_TRUE(hintGone);
    EXPECT_EQ(callLine, 3);
}

TEST_F(KxrTest, TheDebuggersMenuNamesItsKeysAndItsPlacementIsKept)
{
    QRect first;
    {
        TFrmKxrDebug debugger;
        QStringList items;
        // Caption and shortcut are joined by a bar, so an entry without a key ends in the bar, as
        // the one for skipping the line does.
        for (const QAction* action : debugger.MnuFunkciok->actions())
            items << action->text() + u'|' + action->shortcut().toString();
        EXPECT_EQ(items, (QStringList{"Aktuális sor|Space", "Léptetés|F8", "Aktuális sor kihagyása|",
                                      "Ugrás aktuális sorra|F4", "Futtatás|F9", "Kilépés|Ctrl+F2"}));
        // Without a kept placement: the desktop's width, 172 high, 200 above its bottom.
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(debugger.width(), desktop.width());
        EXPECT_EQ(debugger.height(), 172);
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge. On
        // a desktop from 0 with a height of 1080 it is 1079, and the window's top is expected at
        // 880.
        EXPECT_EQ(debugger.geometry().top(), desktop.bottom() + 1 - 200);
        debugger.setGeometry(40, 50, 600, 300);
        // Read back from the window and not taken from the numbers above, so the comparison is
        // with the geometry the first window really had.
        first = debugger.geometry();
    }
    // The first debugger has been destroyed at the end of its block, so the placement must have
    // been kept outside the window for this one to open with it.
    TFrmKxrDebug again;
    EXPECT_EQ(again.geometry(), first);
}

} // namespace
