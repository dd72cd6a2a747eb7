// The statements that talk to the user or the world: keystrokes to the
// program's own windows, the script's user dialog, mail, report sheets on a
// window.
#include "tests/app/kxr/KxrFixture.h"

#include "app/kxr/KxrText.h"
#include "app/kxr/TFrmKxrUser.h"
#include "app/processes/window/TPrM.h"
#include "app/voucherentry/payment/TSzlFizFormx.h"
#include "base/containers/SmallDialogs.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/TSzuroForm.h"
#include "base/records/TTopFile.h"
#include "base/report/ListPalette.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/userfields/FieldDefinitions.h"
#include "base/userfields/TUserForm.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// One row of the error table in SheetMembersOnTheSheetOfAWindow. The lines are run, the error has
// to end with Message, and it has to begin with "Hiba a " exactly when Line is above 0.
struct TErrorCase {
    const char* Name;
    QStringList Lines;
    int Line;             // 1-based line the error names; 0: an error without the position
    const char* Message;  // the end of the error text
};

// The small prompts open through the scripted modal show: while the
// program's interpreter runs (installed as the runner installs it), the
// lines after the click that opened one fill it and press its button.
TEST_F(KxrTest, TheSmallPromptsAreFilledAndClosedByTheNextLines)
{
    kxr_.Services.LoggedIn = [] { return true; };
    // Lets a modal dialog go on with the script: the line that clicks the button does not return
    // until the dialog closes, so the lines that fill and close it have to run from inside that
    // click.
    SetScriptStepper(&kxr_);
    QWidget window;
    window.setObjectName(QStringLiteral("Proba"));
    auto* askText = new TXButton(&window);
    askText->setObjectName(QStringLiteral("Szoveg"));
    auto* askDate = new TXButton(&window);
    askDate->setObjectName(QStringLiteral("Datum"));
    // Starts with a text other than the expected one, so an answer that was not written back would
    // show.
    QString text = QStringLiteral("régi");
    bool answered = false;
    TDateTime date = 0;
    // AskText holds the handler until the prompt closes; answered and text are therefore set only
    // after the script has pressed btnOk.
    QObject::connect(askText, &QPushButton::clicked, [&] { answered = AskText(QStringLiteral("Cím"), QStringLiteral("Név"), text); });
    QObject::connect(askDate, &QPushButton::clicked, [&] { date = AskDate(QString()); });
    // The first line opens the text prompt, the next two fill and close it, and only then does the
    // fourth open the date prompt. Each prompt is addressed by its window's name, then the
    // control's.
    const QString error = RunLines({"Szoveg.click", "frminput2.io.text 'Kiss Anna'", "frminput2.btnOk.click",
                                    "Datum.click", "frmgetdate.ioDate.text 2026.03.15", "frmgetdate.btnOk.click"},
                                   QString(), &window);
    // Taken out before the ASSERT, which leaves the test at once on failure and would keep the
    // stepper pointing to this test's interpreter.
    SetScriptStepper(nullptr);
    ASSERT_EQ(error, QString());
    EXPECT_TRUE(answered);
    EXPECT_EQ(text, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(DateToText(date), QStringLiteral("2026.03.15"));
}

// A list's filter dialog (F8 in the record lists) takes the lines after the
// one that opened it.
TEST_F(KxrTest, TheListFilterIsFilledAndConfirmedByTheNextLines)
{
    kxr_.Services.LoggedIn = [] { return true; };
    SetScriptStepper(&kxr_);
    QWidget window;
    window.setObjectName(QStringLiteral("Proba"));
    TSzuroForm filter(QStringLiteral("Szűrők megadása"), {{QStringLiteral("nev"), 'c', QStringLiteral("Név")}},
                      &window);
    QString applied;
    filter.Apply = [&applied](const QString& text) {
        applied = text;
        return true;
    };
    auto* open = new TXButton(&window);
    open->setObjectName(QStringLiteral("Szures"));
    // A start value that stands for "ShowFilter has not returned"; the last check needs it to have
    // been replaced.
    int result = -1;
    QObject::connect(open, &QPushButton::clicked, [&] { result = filter.ShowFilter(QString()); });
    // A filter the script does not reach is left here, so that the run ends.
    bool unreached = false;
    QTimer closer;
    closer.setInterval(5);
    // A tick that finds the filter showing marks it as unreached and rejects it, because
    // ShowFilter would otherwise hold up RunLines for good. Ticks before it opens or after it
    // closes find it hidden and do nothing.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (filter.isVisible()) {
            unreached = true;
            filter.reject();
        }
    });
    // Started before RunLines, which does not return while the filter is open.
    closer.start();
    const QString error = RunLines({"Szures.click", "SzuroForm.BtnPardon1.click"}, QString(), &window);
    SetScriptStepper(nullptr);
    EXPECT_EQ(error, QString());
    EXPECT_FALSE(unreached) << "the script's lines reached the open filter";
    EXPECT_NE(result, -1) << "the filter returned";
}

// The counter's payment dialog, opened by an invoice's save, takes the cash
// handed over and its confirmation from the lines after the save.
TEST_F(KxrTest, ThePaymentDialogTakesTheCashAndTheConfirmationFromTheNextLines)
{
    kxr_.Services.LoggedIn = [] { return true; };
    SetScriptStepper(&kxr_);
    QWidget window;
    window.setObjectName(QStringLiteral("Proba"));
    // Owned by the test and not by the click handler, so its cash field can still be read after
    // the dialog has closed.
    TSzlFizFormx payment;
    auto* save = new TXButton(&window);
    save->setObjectName(QStringLiteral("Mentes"));
    bool confirmed = false;
    QObject::connect(save, &QPushButton::clicked, [&] { confirmed = payment.Execute(&window, 1, 8738); });
    bool unreached = false;
    // Declared after payment and so destroyed before it: no tick can reach a dialog that is gone.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (payment.isVisible()) {
            unreached = true;
            payment.reject();
        }
    });
    closer.start();
    // The first line's click stays inside Execute while the second enters the cash and the third
    // confirms, which makes Execute return true. The 10000 entered is more than the 8738 passed to
    // Execute.
    const QString error = RunLines({"Mentes.click", "SzlFizFormx.sioKp.text 10000", "SzlFizFormx.BtnRendben1.click"},
                                   QString(), &window);
    SetScriptStepper(nullptr);
    EXPECT_EQ(error, QString());
    EXPECT_FALSE(unreached) << "the script's lines reached the open dialog";
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(payment.sioKp->text(), QStringLiteral("10000"));
}

// The process manager's box selection, as the parameter editor opens it,
// takes its confirmation from the line after the one that opened it.
TEST_F(KxrTest, TheProcessBoxChoiceIsConfirmedByTheNextLine)
{
    // The dictionary, the company's tables and an empty PARAM.INI are laid down before the script
    // runs, since the choice is created only inside the click.
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT"), QStringLiteral("PROHIV.BDT"),
                         QStringLiteral("PROLOG.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("BIZFEJ.BDT"),
                         QStringLiteral("BIZTET.BDT")});
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), QByteArray());
    kxr_.Services.LoggedIn = [] { return true; };
    SetScriptStepper(&kxr_);
    QWidget window;
    window.setObjectName(QStringLiteral("Proba"));
    auto* add = new TXButton(&window);
    add->setObjectName(QStringLiteral("Dobozok"));
    bool chosen = false;
    QObject::connect(add, &QPushButton::clicked, [&] {
        // The form lives only as long as this handler. What the test keeps of it is the comparison
        // with mrOk, taken before the form is deleted.
        std::unique_ptr<processes::TPrM> choice = processes::TPrM::CreateSelectForm(&window, true, false);
        chosen = ShowModalScripted(choice.get()) == mrOk;
    });
    bool unreached = false;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // No pointer to the form exists outside the click handler, so each tick looks it up by its
        // object name among the window's children. Before the click and after the handler there is
        // none, and the tick does nothing.
        if (auto* choice = window.findChild<QDialog*>(QStringLiteral("PrM")); choice && choice->isVisible()) {
            unreached = true;
            choice->reject();
        }
    });
    closer.start();
    const QString error = RunLines({"Dobozok.click", "PrM.BtnRendben.click"}, QString(), &window);
    SetScriptStepper(nullptr);
    EXPECT_EQ(error, QString()) << error.toStdString();
    EXPECT_FALSE(unreached) << "the script's line reached the open choice";
    EXPECT_TRUE(chosen);
}

// The keys go to whatever window is active and the control that has the focus there, so the test
// sets both up before it runs a line.
TEST_F(KxrTest, PostkeyTypesIntoTheActiveWindowAndPressesItsHotKeys)
{
    kxr_.Services.LoggedIn = [] { return true; };
    // The program's keyboard hook, which turns a hot key into its button's click.
    InstallHotKeyHook();
    QWidget window;
    window.setObjectName(QStringLiteral("Ablak"));
    auto* edit = new QLineEdit(&window);
    auto* add = new TBtnUj(&window);
    auto* confirm = new TBtnRendben(&window);
    int confirmed = 0;
    int added = 0;
    QObject::connect(add, &QPushButton::clicked, [&added] { ++added; });
    QObject::connect(confirm, &QPushButton::clicked, [&confirmed] { ++confirmed; });
    window.show();
    // Activated explicitly and followed by setFocus, as the letters would otherwise have no edit
    // field to land in.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    // Traced: "ab", {BS} leaves "a", c gives "ac", +d is a shifted d and gives "acD", {LEFT 2}
    // puts the cursor after the "a", and x makes "axcD".
    ASSERT_EQ(RunLines({"postkey 'ab{BS}c+d{LEFT 2}x'", "postkey {F10}"}, QString(), &window), QString());
    EXPECT_EQ(edit->text(), QStringLiteral("axcD"));
    EXPECT_EQ(confirmed, 1) << "F10 clicked the button of its hot key";
    // Alt and the underlined letter: the button goes down as a shortcut presses it, and up clicked.
    ASSERT_EQ(RunLines({"postkey %u"}, QString(), &window), QString());
    // Either state shows that the key arrived: the button still held down, or already released and
    // clicked once.
    EXPECT_TRUE(add->isDown() || added == 1) << added;

    // A name in braces that is no known key is an error that quotes it, and is not typed as text.
    const QString error = RunLines({"postkey '{NINCS}'"}, QString(), &window);
    EXPECT_TRUE(error.endsWith(QStringLiteral("Ismeretlen paraméter: {NINCS}"))) << qPrintable(error);
    RemoveHotKeyHook();
}

// Checks the parsing alone, without a window. The text gives six keystrokes: Ctrl+A, F10, Return
// for the tilde, a plain plus sign, and Tab twice, as {TAB 2} is written out as two entries.
TEST_F(KxrTest, TheKeysOfPostkey)
{
    QList<TKxrKeystroke> keys;
    ASSERT_TRUE(KxrKeystrokes(QStringLiteral("^a{F10}~{+}{TAB 2}"), keys));
    ASSERT_EQ(keys.size(), 6);
    EXPECT_EQ(keys[0].Key, int(Qt::Key_A));
    EXPECT_EQ(keys[0].Modifiers, int(Qt::ControlModifier));
    // A letter with Ctrl is a command and carries no text to type.
    EXPECT_TRUE(keys[0].Text.isEmpty());
    EXPECT_EQ(keys[1].Key, int(Qt::Key_F10));
    EXPECT_EQ(keys[2].Key, int(Qt::Key_Return));
    // Braces take the plus sign out of its role as the Shift prefix, so it comes as text and with
    // no modifier.
    EXPECT_EQ(keys[3].Text, QStringLiteral("+"));
    EXPECT_EQ(keys[3].Modifiers, 0);
    EXPECT_EQ(keys[5].Key, int(Qt::Key_Tab));
    QList<TKxrKeystroke> open;
    // A brace left open makes the whole text invalid.
    EXPECT_FALSE(KxrKeystrokes(QStringLiteral("{ENTER"), open));
}

// Answers the script's user dialog with the action once it shows.
void WhenUserDialog(std::function<void(TFrmKxrUser*)> action)
{
    // Made on the heap because this function returns before the dialog exists; the timer goes on
    // polling from the dialog's own event loop. Whatever the action captures by reference has to
    // live until then.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // The cast gives null both when no modal window is open and when another kind is, and the
        // timer goes on waiting.
        auto* dialog = qobject_cast<TFrmKxrUser*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the action, so that the action runs once even if it lets events through.
        // The deletion is deferred because the timer's own handler, which holds the action, is
        // still running.
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}

TEST_F(KxrTest, TheUserDialogShowsTheVariablesAndTakesWhatTheUserLeft)
{
    kxr_.Services.LoggedIn = [] { return true; };
    // Two entries belong to KXR and one to another table, which the dialog has to leave out. An
    // entry's code becomes the part after the dot in the variable's name: NEV with the prefix
    // %ADAT% is %ADAT.NEV%.
    const QString description = installation_.WriteFile(
        installation_.ProgramDir() + QStringLiteral("adat.umf"),
        FieldDefText({MakeFieldDef({.Table = "KXR", .Index = 0, .Code = "NEV", .Sheet = "Adatok", .Caption = "Név"}),
                      MakeFieldDef({.Table = "KXR", .Index = 1, .Code = "VAR", .Sheet = "Adatok", .Caption = "Város",
                                    .TabOrder = 1, .Y = 30}),
                      MakeFieldDef({.Table = "CTORZS", .Code = "CIK", .Sheet = "Más"})}));
    QString shownName;
    int fields = 0;
    // Set up before RunLines, which stays in the dialog until BtnRendben1 is clicked. The name is
    // only read, while the town is changed, so both directions between variables and fields are
    // covered.
    WhenUserDialog([&](TFrmKxrUser* dialog) {
        fields = dialog->UserForm->GetFieldCount();
        shownName = dialog->UserForm->GetField(0)->Text();
        dialog->UserForm->GetField(1)->SetText(QStringLiteral("Győr"));
        dialog->BtnRendben1->click();
    });
    // The first line gives the dialog a value to show; %ADAT.VAR% has none beforehand and can only
    // come from the field. The last line shows that the script goes on after the dialog.
    ASSERT_EQ(RunLines({"%ADAT.NEV%='Kiss Anna'", "showuserform '" + description + "' %ADAT% 'Adatok' 300 200",
                        "%UTANA%='fut'"}),
              QString());
    EXPECT_EQ(fields, 2) << "only the entries of KXR";
    EXPECT_EQ(shownName, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%ADAT.NEV%")), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%ADAT.VAR%")), QStringLiteral("Győr"));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%UTANA%")), QStringLiteral("fut"));

    // "&Pardon" ends the run without a word.
    kxr_.DeleteVariable(QStringLiteral("%UTANA%"));
    WhenUserDialog([](TFrmKxrUser* dialog) { dialog->BtnPardon1->click(); });
    ASSERT_EQ(RunLines({"showuserform '" + description + "' %ADAT% 'Adatok' 300 200", "%UTANA%='fut'"}), QString());
    // RunLines returns an empty error here just as after a full run, so the stop shows only in
    // this flag and in the line that was not run.
    EXPECT_TRUE(kxr_.Stopped());
    // The value of the first run was deleted above; without that, this check would find the old
    // one.
    EXPECT_FALSE(kxr_.HasVariable(QStringLiteral("%UTANA%")));
    EXPECT_TRUE(boxes_.Boxes().empty());

    // No answer to a dialog is prepared: the missing description file ends the line with an error
    // that names it.
    const QString error = RunLines({"showuserform nincs.umf %ADAT% 'Adatok' 300 200"});
    EXPECT_TRUE(error.startsWith(QStringLiteral("Hiba a "))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QStringLiteral("nincs.umf"))) << qPrintable(error);
}

TEST_F(KxrTest, SendmailSendsTheTextOrTheFileWithItsAttachments)
{
    // The mail server needs a Python package, so a machine without it skips the test and does not
    // fail it.
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "python3-aiosmtpd is missing: scripts/install-deps.sh installs it";
    kxr_.Services.LoggedIn = [] { return true; };
    SmtpPeer peer(installation_.RootDir() + QStringLiteral("mail"));
    Sysr().SmtpHost = QStringLiteral("127.0.0.1");
    // The port is asked from the running peer, which therefore has to be made before the settings.
    Sysr().MailSend = QString::number(peer.Port());
    Sysr().MailPlain = true;  // the test server offers no encryption
    Sysr().MailFrom = QStringLiteral("iroda@example.hu");
    // Written in code page 1250, with accented letters. The statement's third parameter is the
    // path of this file here and a plain text in the later call.
    const QString body = installation_.WriteFile(installation_.RootDir() + QStringLiteral("level.txt"),
                                                 ToCp1250(QStringLiteral("Tisztelt Partnerünk!\r\nÜdvözlettel")));
    const QString attachment =
        installation_.WriteFile(installation_.RootDir() + QStringLiteral("melleklet.txt"), "csatolva");
    ASSERT_EQ(RunLines({"sendmail vevo@example.hu 'Havi lista' '" + body + "' '" + attachment + "'"}), QString());
    const QList<QByteArray> messages = peer.Messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("vevo@example.hu"));
    EXPECT_TRUE(messages[0].contains("melleklet.txt"));

    // With the server stopped nothing answers on the port, so a statement of the same form now has
    // to end in an error with its position.
    peer.Stop();
    const QString error = RunLines({"sendmail vevo@example.hu 'Havi lista' 'szoveg'"});
    EXPECT_TRUE(error.startsWith(QStringLiteral("Hiba a "))) << qPrintable(error);
    // The settings are global to the process; putting the defaults back keeps this server's
    // address and the unencrypted mail out of later tests.
    Sysr() = TSysr();
}

TEST_F(KxrTest, SheetMembersOnTheSheetOfAWindow)
{
    kxr_.Services.LoggedIn = [] { return true; };
    QWidget window;
    window.setObjectName(QStringLiteral("Lap"));
    TF1Book6 book;
    auto* view = new TSheetView(&window);
    view->setObjectName(QStringLiteral("Munkalap"));
    view->SetBook(&book);
    const QString saved = installation_.RootDir() + QStringLiteral("munka.txt");
    // Rows and columns count from 1. The first find starts from 0, 0 and stops at row 3, column 2;
    // %S% is then raised to 4, so the second find goes on to row 5. A search without a hit sets
    // both variables to -1. The inserted row comes after the lookups, so it moves the styles but
    // not the values read.
    ASSERT_EQ(RunLines({"Munkalap.setcell 3 2 Összesen fmtszovegjobb", "Munkalap.setcell 5 3 Összesen",
                        "Munkalap.setformula 1 1 2+3", "Munkalap.getcell 1 1 %A%", "Munkalap.getlastrow %UR%",
                        "Munkalap.getlastcol %UC%", "%S%=0", "%O%=0", "Munkalap.find %S% %O% Összesen",
                        "%S1%=%S%", "%O1%=%O%", "%S%=%S%+1", "Munkalap.find %S% %O% Összesen", "%S2%=%S%",
                        "Munkalap.find %S% %O% Nincs", "Munkalap.setstyle SUM 5 1 1 3", "Munkalap.addsheet Masodik",
                        "Munkalap.deletesheet 'Masodik'", "Munkalap.insertrow 1",
                        "Munkalap.export TXT '" + saved + "'"},
                       QString(), &window),
              QString());
    // %S1%, %O1% and %S2% were copied between the searches, while %S% and %O% hold what the last,
    // failed one left. %A% is the result of 2+3 and not the formula's text.
    const struct {
        const char* Name;
        const char* Expected;
    } values[] = {{"%A%", "5"}, {"%UR%", "5"}, {"%UC%", "3"}, {"%S1%", "3"}, {"%O1%", "2"},
                  {"%S2%", "5"}, {"%S%", "-1"}, {"%O%", "-1"}};
    for (const auto& v : values)
        EXPECT_EQ(kxr_.GetVariable(QString::fromLatin1(v.Name)), QString::fromLatin1(v.Expected)) << v.Name;
    EXPECT_EQ(book.CellStyle(4, 2).HAlign, SheetHAlignRight) << "moved down by the inserted row";
    // The total style was set on row 5 and is found on row 6 after the row inserted at the top.
    EXPECT_EQ(book.CellStyle(6, 1).PatternFG, ListPalette().Total.BackColor);
    EXPECT_EQ(book.NumSheets(), 1) << "every sheet of the name went";
    EXPECT_TRUE(QFileInfo::exists(saved));

    const TErrorCase errors[] = {
        {"unknown format", {"Munkalap.setcell 1 1 x fmtnincs"}, 1, "Ismeretlen paraméter: fmtnincs"},
        {"unknown style", {"Munkalap.setstyle KEK 1 1 1 1"}, 1, "Ismeretlen paraméter: KEK"},
        {"missing sheet", {"Munkalap.setsheet Nincs"}, 0, "Nincs munkalap nem található!"},
        {"sheet member on another class", {"Lap.setcell 1 1 x"}, 1, "Az objektumnak () nincs ilyen tulajdonsága: setcell"},
        {"no viewer yet", {"f1form.export XLS x.xlsx"}, 1, "Ismeretlen objektum: f1form"},
        {"no listing to wait for", {"process"}, 1, "Ismeretlen objektum: F1Form"},
    };
    for (const TErrorCase& c : errors) {
        const QString error = RunLines(c.Lines, QString(), &window);
        // Read as UTF-8 because the messages hold accented letters. Only the end is compared, as a
        // position may stand before it.
        EXPECT_TRUE(error.endsWith(QString::fromUtf8(c.Message))) << c.Name << ": " << qPrintable(error);
        EXPECT_EQ(error.startsWith(QStringLiteral("Hiba a ")), c.Line > 0) << c.Name;
    }
}

} // namespace

namespace {

TEST_F(KxrTest, TheStatusFormIsMadeByItsFirstMemberAndShowsTheActionText)
{
    // The form is made by the interpreter and the test is given no pointer, so it is searched
    // among the top-level windows; null means none has been made.
    const auto statusForm = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TfrmThread*>(window))
                return form;
        return static_cast<TfrmThread*>(nullptr);
    };
    // The first line uses a member while no form exists yet, so the form has to be made by that
    // use and not by show.
    ASSERT_EQ(RunLines({"statusform.step", "statusform.show", "statusform.actiontext 'Számolás'"}), QString());
    TfrmThread* form = statusForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->lbActionText->text(), QStringLiteral("Számolás"));
    EXPECT_FALSE(form->btnCancel->isVisible()) << "the script's own form cannot be cancelled";
    // A second run reaches the same form, which stays alive between runs; hide only takes it off
    // the screen, so the pointer can still be asked.
    ASSERT_EQ(RunLines({"statusform.hide"}), QString());
    EXPECT_FALSE(form->isVisible());
    const QString error = RunLines({"statusform.repul"});
    EXPECT_TRUE(error.endsWith(QStringLiteral("Az objektumnak (statusform) nincs ilyen tulajdonsága: repul")))
        << qPrintable(error);
}

} // namespace

// Every dial in this test fails, which is what it relies on: the message boxes count the attempts,
// and the collected window titles count the password questions.
TEST_F(KxrTest, ADialAsksThePasswordOnceAndShowsTheFailureWithoutEndingTheScript)
{
    QStringList asked;
    // Prepared once, for the first dial only. The dialog's title is noted before it is accepted,
    // and shows which connection the password was asked for.
    const auto answer = [&asked] {
        WhenModal<QDialog>([&asked](QDialog* dialog) {
            asked << dialog->windowTitle();
            dialog->findChild<TCustomSuperIO*>(QStringLiteral("SIO"))->SetText(QStringLiteral("titok"));
            dialog->accept();
        });
    };
    answer();
    // The failed dial shows a box, yet RunLines returns no error and %UTANA% is set: the script
    // went on past it.
    ASSERT_EQ(RunLines({"rasconnection.dial 'Iroda' kovacs", "%UTANA%='fut'", "rasconnection.hangup"}), QString());
    EXPECT_EQ(asked, QStringList{QStringLiteral("Iroda")});
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("608 "))) << qPrintable(boxes_.LastBox().Text);
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%UTANA%")), QStringLiteral("fut"));

    // The password is held for the program run: the next dial asks nothing.
    ASSERT_EQ(RunLines({"rasconnection.dial 'Iroda' kovacs"}), QString());
    EXPECT_EQ(asked.size(), 1);
    // The second box proves that the second dial was really tried, though no password was asked.
    EXPECT_EQ(boxes_.Boxes().size(), 2u);

    // Differs from the dials above only in the missing quotes around the connection's name, and
    // that alone makes the parameter wrong.
    const QString error = RunLines({"rasconnection.dial Iroda kovacs"});
    EXPECT_TRUE(error.contains(QStringLiteral("Hibás paraméter"))) << qPrintable(error);
}
