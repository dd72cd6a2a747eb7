/*
 * Drives the main window through start, login, company opening, heartbeat and close, with the
 * services around it replaced by fakes. A test passes a service set to MakeForm, calls FormShow,
 * then usually enters a company and a year with Open, and reads the outcome from the form,
 * `calls_`, `boxes_` and the record files. Those recorders and the settings in PrgIni() and
 * StartupEnvironment() are shared by the forms of one test. Counts therefore add up from form to
 * form unless a test resets them, and settings must be in place before the form that reads them is
 * made.
 */
#include "tests/app/mainform/MainFormFixture.h"

#include "app/mainform/FoFormChecks.h"
#include "base/containers/TXLabel.h"
#include "base/controls/HotKeys.h"
#include "base/core/TPrfStd.h"
#include "base/tables/TTopUsersNam.h"
#include "schema/records/USERSNAM.h"

#include <QLabel>
#include <QFontMetrics>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <cstring>
#include <set>

namespace {

std::set<int32_t> UsersIds(const QString& programDir)
{
    // One file object and one key buffer serve the whole walk, because get-next carries on from
    // where the call before it stopped. The first call that finds no record ends it, so an empty
    // file gives an empty set.
    TTopFile file(programDir, QStringLiteral("USERS.DAT"), 0, nullptr);
    std::set<int32_t> ids;
    schema::USERS_Record record{};
    uint8_t key[255] = {};
    for (bool found = file.btrv(engine::op::kGetFirst, &record, 1, key); found;
         found = file.btrv(engine::op::kGetNext, &record, 1, key))
        ids.insert(record.id);
    return ids;
}

// The texts of the boxes shown since the first `from`.
QStringList TextsSince(const TMessageBoxAnswerer& boxes, size_t from)
{
    // When `from` equals the number of boxes the list is empty, which is what a case without
    // messages compares with.
    QStringList texts;
    for (size_t i = from; i < boxes.Boxes().size(); ++i)
        texts << boxes.Boxes()[i].Text;
    return texts;
}

// The accepted years are the hundred from 1980 to 2079, in which each pair of last digits occurs
// once. So 7 becomes 2007 and 85 becomes 1985, with 80 as the first value of the old century. 2080
// is refused because its stored digits, 80, would read back as 1980.
TEST(FieldYear, TwoDigitsDecideTheCentury)
{
    const struct {
        int value;
        int year;
    } cases[] = {{7, 2007}, {85, 1985}, {2079, 2079}, {1980, 1980}, {80, 1980}, {2007, 2007}, {0, 2000}};
    for (const auto& c : cases)
        EXPECT_EQ(FieldYear(c.value), c.year) << c.value;
    // A four-digit year the two stored digits cannot hold is refused, as
    // the "/S:" switch refuses it.
    for (int value : {1979, 2080, 123, 9999})
        EXPECT_THROW(FieldYear(value), EBorvikaException) << value;
}

TEST(LowSpaceMessage, NamesTheVolumeAndTheNeed)
{
    // The call passes the volume and the 3 Mb that are free; the required 10 Mb comes from the
    // function itself.
    EXPECT_EQ(LowSpaceMessage(QStringLiteral("/tmp"), 3),
              QStringLiteral("A \"/tmp\" meghajtón csak 3 Mb szbad hely van! A program futásához legalább 10 Mb szabad "
                             "kapacitás kell!"));
}

TEST_F(MainFormTest, TheCompanyAndYearChecksRunInOrderEachWithItsMessage)
{
    // Gives CEG01 a year file for 2008 but no calendar. That separates the two checks: 2008 opens
    // with a calendar message only, while 2009 lacks both, gets two messages and stays closed.
    engine::CreateFromTemplate(QFile::encodeName(request_.RootDir + QStringLiteral("Null/BIZFEJ.BDT")).toStdString(),
                               QFile::encodeName(CompanyDir(QStringLiteral("CEG01")) + QStringLiteral("BIZFEJ08.BDT"))
                                   .toStdString());
    // `calendars` is the expected count of calendar calls. It is 1 just where the calendar is
    // missing and 0 where an earlier check refuses or the calendar exists. The short years are
    // completed on the way, so "8" is reported as 2008.
    const struct {
        const char* id;
        QString company;
        QString year;
        bool denied;
        QStringList messages;
        int calendars;
        bool opened;
    } cases[] = {
        {"missing company", QStringLiteral("NINCS"), QStringLiteral("2007"), false,
         {QStringLiteral("NINCS cég nem létezik!")}, 0, false},
        {"no company", QStringLiteral(" "), QStringLiteral("2007"), false,
         {QStringLiteral("Adja meg a cég nevét!")}, 0, false},
        // Rights are checked before the company's record, the calendar and
        // the year file.
        {"denied company", QStringLiteral("CEG02"), QStringLiteral("9"), true,
         {QStringLiteral("CEG02 céghez nem rendelkezik megfelelô jogosultsággal!")}, 0, false},
        {"missing calendar", QStringLiteral("CEG01"), QStringLiteral("8"), false,
         {QStringLiteral("2008 évi naptár állomány nincs létrehozva!")}, 1, true},
        {"missing year file", QStringLiteral("CEG01"), QStringLiteral("2009"), false,
         {QStringLiteral("2009 évi naptár állomány nincs létrehozva!"),
          QStringLiteral("CEG01 cég  2009 éve nincs megnyitva!")},
         1, false},
        // The field takes the years the stored two digits hold, as "/S:" does.
        {"year before 1980", QStringLiteral("CEG01"), QStringLiteral("1979"), false,
         {QStringLiteral("Érvénytelen üzleti év: 1979")}, 0, false},
        {"open", QStringLiteral("ceg01"), QStringLiteral("7"), false, {}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case counts from zero; without this the calendar and forgotten counts of earlier
        // cases would be added in.
        calls_ = TServiceCalls();
        lastFunction_ = {QStringLiteral("FKV32"), QString(), QString()};
        TFoFormServices services = FakeServices();
        // The flag is copied so that the service holds its own value and does not refer to the
        // loop variable.
        const bool denied = c.denied;
        services.CompanyAccess = [denied](const QString&, qint32) {
            return denied ? TCompanyAccess::Denied : TCompanyAccess::Allowed;
        };
        TFoForm& form = MakeForm(services);
        form.FormShow();
        // Taken after FormShow, so that only the messages raised by Open are compared and not
        // those of the start or of earlier cases.
        const size_t shown = boxes_.Boxes().size();
        EXPECT_EQ(Open(form, c.company, c.year), c.opened);
        EXPECT_EQ(TextsSince(boxes_, shown), c.messages);
        EXPECT_EQ(calls_.Calendars, c.calendars);
        EXPECT_EQ(calls_.Forgotten, c.denied ? 1 : 0);
        // Nothing of a denied company is read, not its name for the caption
        // either (on the server the user's role could not read it).
        if (c.denied) {
            EXPECT_EQ(form.windowTitle().toStdString(), ProductTitle().toStdString());
        }
        // Kedvencek follows the result of Open: a calendar message alone does not keep it
        // disabled, a refusal does.
        EXPECT_EQ(form.Kedvencek->isEnabled(), c.opened);
        if (!c.opened) {
            EXPECT_TRUE(PrgIni().DataDir.isEmpty()) << "the folders stay as they were";
        }
        form.close();
        // PrgIni() outlives the form. The 2008 case opens CEG01 and fills DataDir, so without this
        // the refused 2009 case after it would fail the check for an empty folder.
        PrgIni().DataDir.clear();
        PrgIni().YearText = QStringLiteral("07");
    }
}

TEST_F(MainFormTest, AnOpenedCompanyLoadsItsSettingsAndIsRemembered)
{
    TFoForm& form = ShownForm();
    // Lower case and a one-digit year are given on purpose: the company comes back as CEG02, the
    // field shows 2007 and the settings keep 07.
    ASSERT_TRUE(Open(form, QStringLiteral("ceg02"), QStringLiteral("7")));
    EXPECT_EQ(PrgIni().DataDir, CompanyDir(QStringLiteral("CEG02")));
    EXPECT_EQ(PrgIni().YearText, QStringLiteral("07"));
    EXPECT_EQ(form.ev->Text(), QStringLiteral("2007"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("BORVIKA Dorezozei rendszer - Második Bt."));
    // The company is a fixed field of eight characters padded with blanks, here CEG02 and three
    // blanks. The explicit length reads it without relying on a closing zero.
    EXPECT_EQ(QByteArray(form.Session()->Record().ceg, 8), QByteArray("CEG02   "));
    EXPECT_EQ(calls_.MenuShown, std::vector<bool>{true});
    ASSERT_NE(form.MenuPanel(), nullptr);
    EXPECT_TRUE(form.isAncestorOf(form.MenuPanel()));
    EXPECT_TRUE(form.Image1->isHidden());
    EXPECT_FALSE(form.SBRendben->isEnabled());
    // The opened company is written under the user's registry key, from where a later start can
    // take it.
    EXPECT_EQ(PrfStd().RegReadString(TRegRoot::CurrentUser, UserRegKey, QStringLiteral("SignBoard")),
              QStringLiteral("CEG02"));

    // Back in the company field the menu closes.
    form.CegNev->OnEnter(form.CegNev);
    // MenuShown keeps the history of calls, so this also proves that the menu was closed exactly
    // once and not shown again in between.
    EXPECT_EQ(calls_.MenuShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(calls_.HelpTexts, QStringList{QStringLiteral("Cégnév")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("BORVIKA Dorezozei rendszer"));
    EXPECT_TRUE(form.SBRendben->isEnabled());
    EXPECT_FALSE(form.Kedvencek->isEnabled());
    EXPECT_FALSE(form.Image1->isHidden());

    // The next start preselects it.
    TFoForm& next = MakeForm(FakeServices());
    // FormShow has not been called on this form: the field is already filled when MakeForm
    // returns.
    EXPECT_EQ(next.CegNev->Text(), QStringLiteral("CEG02"));
}

// The event counters show while the menu is open and the services give
// numbers; a click on a caption hands its tag on.
TEST_F(MainFormTest, TheEventCountersShowTheirNumbersWithTheMenuAndAClickPassesTheTag)
{
    TFoFormServices services = FakeServices();
    // The service captures this variable by reference, so the test can change the numbers under
    // the living form. An empty optional means that there are no numbers.
    std::optional<std::array<int, 3>> counts = std::array<int, 3>{4, 0, 12};
    std::vector<int> clicked;
    services.EventCounts = [&counts] { return counts; };
    services.CounterLabelClick = [&clicked](int tag) { clicked.push_back(tag); };
    TFoForm& form = MakeForm(services);
    // A Qt child widget counts as visible only when its window is shown too, so the isVisible
    // checks below need a really shown form.
    form.show();
    form.FormShow();
    EXPECT_FALSE(form.PEsemeny->isVisible());
    ASSERT_TRUE(Open(form, QStringLiteral("CEG01"), QStringLiteral("2007")));
    EXPECT_TRUE(form.PEsemeny->isVisible());
    EXPECT_FALSE(form.PFeladat->isVisible());
    QStringList numbers;
    for (const char* name : {"lbKovaUnreadCount", "lbKovaPriorityCount", "lbKovaDueDateCount"})
        numbers << form.PEsemeny->findChild<QLabel*>(QLatin1String(name))->text();
    // A count of zero is shown as "0" and does not leave its label blank.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("12")}));

    for (const char* name : {"lbKovaUnread", "lbKovaPriority", "lbKovaDueDate"})
        QTest::mouseClick(form.PEsemeny->findChild<QLabel*>(QLatin1String(name)), Qt::LeftButton);
    // The captions are clicked in the order unread, priority, due date, and their tags arrive in
    // that order: 16, 18, 19.
    EXPECT_EQ(clicked, (std::vector<int>{16, 18, 19}));

    // The heartbeat counts again; without numbers the panel goes.
    counts = std::array<int, 3>{5, 1, 12};
    // Called directly, so the test need not wait for the timer.
    form.Heartbeat();
    EXPECT_EQ(form.PEsemeny->findChild<QLabel*>(QStringLiteral("lbKovaUnreadCount"))->text(), QStringLiteral("5"));
    counts.reset();
    form.Heartbeat();
    // The menu is still open here; the missing numbers alone hide the panel. It returns at the
    // next heartbeat that has numbers, without the company being opened again.
    EXPECT_FALSE(form.PEsemeny->isVisible());
    counts = std::array<int, 3>{1, 1, 1};
    form.Heartbeat();
    EXPECT_TRUE(form.PEsemeny->isVisible());

    // Back in the company field the menu closes, and the counters with it.
    form.CegNev->OnEnter(form.CegNev);
    EXPECT_FALSE(form.PEsemeny->isVisible());
}

// A user's first start remembers no company: the field offers the company
// whose data folder the start named, and nothing for a folder that is none.
TEST_F(MainFormTest, WithNothingRememberedTheStartsDataFolderNamesTheCompany)
{
    // The folder has to be set before MakeForm, since the field is read right after the form is
    // made.
    PrgIni().DataDir = CompanyDir(QStringLiteral("CEG02"));
    EXPECT_EQ(MakeForm(FakeServices()).CegNev->Text(), QStringLiteral("CEG02"));
    PrgIni().DataDir = CompanyDir(QStringLiteral("NINCS"));
    EXPECT_EQ(MakeForm(FakeServices()).CegNev->Text(), QString());
    PrgIni().DataDir.clear();
}

TEST_F(MainFormTest, F10ConfirmsTheCompanyAndTheYearInEitherField)
{
    // The hook must be in place before the key is sent. The key goes to the inner edit of the
    // field, where the user's focus would be.
    InstallHotKeyHook();
    TFoForm& form = ShownForm();
    form.show();
    for (TSuperIO* field : {form.CegNev, form.ev}) {
        SCOPED_TRACE(field->objectName().toStdString());
        // The second round starts with the company opened by the first. Entering the company field
        // enables SBRendben again, so that its being disabled below shows a new opening.
        form.CegNev->OnEnter(form.CegNev);  // the menu closes
        ASSERT_TRUE(form.SBRendben->isEnabled());
        form.CegNev->SetText(QStringLiteral("CEG01"));
        form.ev->SetText(QStringLiteral("2007"));
        QTest::keyClick(field->Edit(), Qt::Key_F10);
        EXPECT_FALSE(form.SBRendben->isEnabled()) << "the company and the year opened";
        EXPECT_EQ(PrgIni().DataDir, CompanyDir(QStringLiteral("CEG01")));
    }
}

TEST_F(MainFormTest, TwoProgramsRegisterTwoRecordsAndClosingOneDeletesOnlyItsOwn)
{
    // Two forms in one process stand for two programs: each has its own session, and both write to
    // the same USERS.DAT.
    TFoForm& first = ShownForm();
    TFoForm& second = ShownForm();
    ASSERT_TRUE(first.Session()->Registered() && second.Session()->Registered());
    EXPECT_NE(first.Session()->Id(), second.Session()->Id());
    EXPECT_EQ(UsersIds(ProgramDir()), (std::set<int32_t>{first.Session()->Id(), second.Session()->Id()}));

    first.close();
    // Compared as a whole set, so it fails both when the closed program's record stays and when
    // the other one's is lost.
    EXPECT_EQ(UsersIds(ProgramDir()), std::set<int32_t>{second.Session()->Id()});
    EXPECT_EQ(calls_.Logins, 2);
}

TEST_F(MainFormTest, ACancelledLoginClosesTheProgramAndLeavesNoRecord)
{
    // The fake login gives this answer. A refusal must leave the form logged out, its timer
    // stopped and no record behind in USERS.DAT.
    loginAnswer_ = false;
    TFoForm& form = ShownForm();
    EXPECT_FALSE(form.LoggedIn());
    EXPECT_TRUE(UsersIds(ProgramDir()).empty());
    EXPECT_FALSE(form.Timer->isActive());
}

TEST_F(MainFormTest, ThePlacementRecordComesBackWithSizeYearAndRecentFunctions)
{
    TFoFormServices services = FakeServices();
    // The zero in the middle checks that an empty place is kept: the entries must come back as 12,
    // 0, 345 and not move together.
    services.RecentEntries = [](QWidget*) { return TRecentEntries{12, 0, 345}; };
    TFoForm& first = MakeForm(services);
    first.FormShow();
    first.resize(1024, 768);
    // No company is opened in this test, so the year is saved from the field as it stands when the
    // form closes.
    first.ev->SetText(QStringLiteral("2006"));
    first.close();

    TRecentEntries restored{};
    // Starts again from the plain fakes, so that the second form differs only in the service that
    // receives the restored entries.
    services = FakeServices();
    services.SetRecentEntries = [&restored](QWidget*, const TRecentEntries& entries) { restored = entries; };
    TFoForm& second = MakeForm(services);
    second.FormShow();
    EXPECT_EQ(second.width(), 1024);
    EXPECT_EQ(second.height(), 768);
    EXPECT_EQ(second.ev->Text(), QStringLiteral("2006"));
    EXPECT_EQ(restored, (TRecentEntries{12, 0, 345}));
}

TEST_F(MainFormTest, WithoutAPlacementTheYearIsThisYear)
{
    TFoForm& form = ShownForm();
    EXPECT_EQ(form.ev->Text(), QString::number(QDate::currentDate().year()));
}

TEST_F(MainFormTest, WithoutAPlacementTheWindowShowsItsTitlesWholeAndRoomForTheMenu)
{
    TFoForm& form = ShownForm();
    form.show();
    // Lets Qt handle the pending show and layout events, so that the sizes measured below are the
    // final ones.
    QApplication::processEvents();
    const QSize available = form.screen()->availableGeometry().size();
    EXPECT_GT(form.width(), form.minimumWidth());
    EXPECT_GT(form.height(), form.minimumHeight());
    EXPECT_LE(form.width(), available.width());
    EXPECT_LE(form.height(), available.height());
    const int subtitle = QFontMetrics(form.rendszer->font()).horizontalAdvance(form.rendszer->text());
    // The width the label could have if the window filled the screen. With a screen of 800, a
    // window of 700 and a label of 400, the rest of the window takes 300 and the room is 500. A
    // subtitle of 600 then need only get 500.
    const int room = available.width() - (form.width() - form.rendszer->width());
    EXPECT_GE(form.rendszer->width(), std::min(subtitle, room)) << "the subtitle is not cut where the screen has room";
}

TEST_F(MainFormTest, ACommandFileRunsInPlaceOfTheLoginAndIsEditedOnlyAfterIt)
{
    StartupEnvironment().Arguments = {QStringLiteral("napi.kxr"), QStringLiteral("/edit")};
    TFoForm& editing = ShownForm();
    EXPECT_EQ(calls_.Logins, 1);
    ASSERT_EQ(calls_.CommandFiles.size(), 1U);
    // The tuple holds the file, the other arguments and whether it is to be edited. Editing needs
    // the login first, hence the one login counted above.
    EXPECT_EQ(calls_.CommandFiles[0], std::make_tuple(QStringLiteral("napi.kxr"), QStringLiteral("/edit"), true));
    EXPECT_FALSE(editing.Timer->isActive()) << "the program ends with the editor";

    // The script logs in itself: no dialog, and nobody is logged in before it.
    StartupEnvironment().Arguments = {QStringLiteral("Napi.KXR"), QStringLiteral("a"), QStringLiteral("b ")};
    TFoForm& running = ShownForm();
    // Still 1 from the editing form, as the counts run on through the whole test: the script run
    // asked for no login.
    EXPECT_EQ(calls_.Logins, 1);
    EXPECT_FALSE(running.LoggedIn());
    ASSERT_EQ(calls_.CommandFiles.size(), 2U);
    // The extension is recognised in capitals too, and the name is handed on as written. The
    // remaining arguments are joined with a blank and trimmed at the end, so "a" and "b " give "a
    // b".
    EXPECT_EQ(calls_.CommandFiles[1], std::make_tuple(QStringLiteral("Napi.KXR"), QStringLiteral("a b"), false));
    EXPECT_TRUE(running.Timer->isActive());

    // Without a login none is edited, and the program ends.
    loginAnswer_ = false;
    StartupEnvironment().Arguments = {QStringLiteral("napi.kxr"), QStringLiteral("/edit")};
    TFoForm& refused = ShownForm();
    EXPECT_FALSE(refused.LoggedIn());
    EXPECT_FALSE(refused.Timer->isActive());
    EXPECT_EQ(calls_.Logins, 2);
    // The login was asked, raising its count to 2, but its refusal stopped the file from being
    // handed on.
    EXPECT_EQ(calls_.CommandFiles.size(), 2U);
    loginAnswer_ = true;

    // A folder switch is no command file, whatever its path holds; a file's absolute path is.
    StartupEnvironment().Arguments = {QStringLiteral("/P:/srv/x.kxr/Program/")};
    ShownForm();
    EXPECT_EQ(calls_.CommandFiles.size(), 2U);
    EXPECT_EQ(calls_.Logins, 3);
    // A leading slash alone does not make a switch: this path starts with one, as "/P:" does, yet
    // it is run as a command file and the login count stays at 3.
    StartupEnvironment().Arguments = {QStringLiteral("/srv/napi.kxr")};
    ShownForm();
    ASSERT_EQ(calls_.CommandFiles.size(), 3U);
    EXPECT_EQ(std::get<0>(calls_.CommandFiles[2]), QStringLiteral("/srv/napi.kxr"));
    EXPECT_EQ(calls_.Logins, 3);
}

TEST_F(MainFormTest, AFailedStartNamesTheCause)
{
    // The missing root folder is noticed while the form is made, so StartFailed is already set
    // before FormShow.
    PrgIni().RootDir.clear();
    TFoForm& form = MakeForm(FakeServices());
    EXPECT_TRUE(form.StartFailed());
    ASSERT_EQ(boxes_.Boxes().size(), 1U);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(
        QStringLiteral("Hiba a BORVIKA indításakor. Hiányzik a a következő bejegyzés a Windows Rendszerleíró-adatbázisból "
                       "(Registry-ből):  HKEY_LOCAL_MACHINE\\")))
        << qPrintable(boxes_.LastBox().Text);
    ASSERT_FALSE(boxes_.LogEntries().empty());
    form.FormShow();
    form.close();
    EXPECT_EQ(boxes_.Boxes().size(), 1U) << "a failed start shows and closes nothing more";
}

TEST_F(MainFormTest, UnopenableFilesEndTheProgramWithTheirErrors)
{
    TFoFormServices services = FakeServices();
    // A nonzero status from the menu file is enough to end the start: the error names the file and
    // the login is never reached.
    services.OpenMenuFile = [] { return 12; };
    TFoForm& menuless = MakeForm(services);
    menuless.FormShow();
    ASSERT_EQ(boxes_.Boxes().size(), 1U);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("MENUW.DAT\" állományon végzett művelet közben.")));
    EXPECT_EQ(calls_.Logins, 0);
    // The first form goes before USERS.DAT is deleted, so that the next start is the one that
    // meets the missing file.
    forms_.clear();

    ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(ProgramDir() + QStringLiteral("USERS.DAT")).toStdString()), 0);
    ShownForm();
    ASSERT_EQ(boxes_.Boxes().size(), 2U);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("USERS.DAT\"")));
    EXPECT_EQ(calls_.Logins, 0);
}

TEST_F(MainFormTest, TheFirstStartRunsUntilACompanyExistsAndItsCancelEndsTheProgram)
{
    // A company exists for the start through its SYSCFG.BDT. With both deleted the start finds
    // none and has to ask FirstStart.
    for (const QString& folder : {QStringLiteral("CEG01"), QStringLiteral("CEG02")})
        ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(CompanyDir(folder) + QStringLiteral("SYSCFG.BDT")).toStdString()),
                  0);
    int asked = 0;
    TFoFormServices services = FakeServices();
    // Returning true only means that the dialog was not cancelled. The form looks for companies
    // again after each answer, so the first answer, which makes none, leads to a second question.
    services.FirstStart = [&](QWidget*) {
        // The first answer makes nothing, the second a company.
        if (++asked == 2)
            AddCompany(QStringLiteral("UJ"), QStringLiteral("Új Kft."));
        return true;
    };
    TFoForm& form = MakeForm(services);
    EXPECT_FALSE(form.StartFailed());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(form.CegNev->Items(), QStringList{QStringLiteral("UJ")});

    // Removes the new company too, or the next form would find it and not ask.
    ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(CompanyDir(QStringLiteral("UJ")) + QStringLiteral("SYSCFG.BDT")).toStdString()),
              0);
    services.FirstStart = [](QWidget*) { return false; };
    TFoForm& cancelled = MakeForm(services);
    EXPECT_TRUE(cancelled.StartFailed());
    // A cancel is the user's choice, so it sets StartFailed without a message, unlike a start that
    // fails for a missing root folder.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

} // namespace
