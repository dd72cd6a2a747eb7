// The program's window: where its folders come from, the target's option,
// the pages changed by their buttons, the locked cells and the aids.
#include "tools/zuv/TZuvForm.h"

#include "app/masterdata/articlegroups/TCikkcsop_itj.h"
#include "app/picklists/articles/TCikkLista.h"
#include "base/grids/TXListView.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/settings/StartupFolders.h"
#include "base/sheetview/TSheetView.h"
#include "platform/RegistryStore.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace zuv;

// GoogleTest builds the fixture anew for each test, so the column list one test removes is back
// for the next. The box answerer records the message boxes a form opens, and the tests read their
// texts from it.
class ZuvForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before any form is made, because Qt widgets need an application object.
        TestApplication();
        program_ = installation_.ProgramDir();
        // The file name is joined to program_ without a separator, so ProgramDir has to end in
        // one. The list must lie there before a form is made, as the form looks for it while
        // starting.
        QFile::copy(QStringLiteral(ZUV_COLUMN_LIST), program_ + QStringLiteral("ZUV.INI"));
    }
    // Names the program folder, the company folder and year 7, then whatever switches the test
    // adds. A test that wants the machine's own settings passes an empty list instead.
    QStringList Arguments(const QStringList& more = {}) const
    {
        return QStringList{QStringLiteral("/p:") + program_, QStringLiteral("/d:") + installation_.CompanyDir(),
                           QStringLiteral("/s:7")}
               + more;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QString program_;
};

TEST_F(ZuvForm, WithoutArgumentsTheMachinesRootAndCompanyAreTaken)
{
    const QString store = installation_.RootDir() + QStringLiteral("machine.json");
    const QString saved = StartupEnvironment().MachineStoreFile;
    StartupEnvironment().MachineStoreFile = store;
    RegistryStore machine(store);
    machine.WriteString(MachineRegKey, QStringLiteral("RootDir"), installation_.RootDir());
    machine.WriteString(MachineRegKey, QStringLiteral("SignBoard"), QStringLiteral("CEG01"));
    TZuvForm form({}, QStringLiteral("/nincs"));
    // The form has read the store in its constructor, so the old path goes back here. It stands
    // before the first ASSERT because a failing ASSERT leaves the test at once and would leave
    // later tests on this store.
    StartupEnvironment().MachineStoreFile = saved;
    ASSERT_FALSE(form.StartFailed());
    // Both paths are cleaned, so a trailing or doubled separator makes no difference.
    EXPECT_EQ(QDir::cleanPath(form.DataFolder->text()), QDir::cleanPath(installation_.CompanyDir()));
    EXPECT_EQ(form.LogFile(), QDir(form.DataFolder->text()).filePath(QStringLiteral("ZUV.LOG")));
}

TEST_F(ZuvForm, TheTargetSetsTheCodeOptionAndTheSwitchesFillTheFields)
{
    TZuvForm form(Arguments({QStringLiteral("/f:adat.xlsx"), QStringLiteral("/bizonylat")}), QString());
    ASSERT_FALSE(form.StartFailed());
    EXPECT_EQ(form.SourceFile->text(), QStringLiteral("adat.xlsx"));
    EXPECT_EQ(form.Year->value(), 7);
    EXPECT_TRUE(form.TargetVouchers->isChecked());
    EXPECT_TRUE(form.CodeFromName->isChecked());
    // Choosing the article target clears the option that the voucher target had set.
    form.TargetArticles->setChecked(true);
    EXPECT_FALSE(form.CodeFromName->isChecked());
    // Set by hand after the article target cleared it; if choosing partners cleared it too, the
    // last check would see it.
    form.CodeFromName->setChecked(true);
    form.TargetPartners->setChecked(true);
    EXPECT_TRUE(form.CodeFromName->isChecked()) << "Ügyfél leaves the option";
}

TEST_F(ZuvForm, AMissingColumnListIsToldAndNothingStarts)
{
    // Must happen before the form is made, since the constructor is what fails.
    QFile::remove(program_ + QStringLiteral("ZUV.INI"));
    TZuvForm form(Arguments(), QStringLiteral("/nincs"));
    EXPECT_TRUE(form.StartFailed());
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Nyitás hiba"))) << qPrintable(boxes_.LastBox().Text);
}

// Loading shows the sheet page; the header row and the columns marked "*"
// take no edits; "&Lista" only in an article or group column below it.
TEST_F(ZuvForm, TheLoadedSheetLocksItsHeaderAndMarkedColumns)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("cikkek.csv"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Row 1 is a remark, row 2 the header and row 3 the only data row. That is why two rows come
    // out fixed and the cases below use row 3 for the cells that may be edited.
    file.write(QStringLiteral("megjegyzés\nCikkód;Cikk neve;Ár*;Cikkcsoport 1\nA1;alma;10;GY\n").toUtf8());
    file.close();
    TZuvForm form(Arguments({QStringLiteral("/f:") + sheet, QStringLiteral("/cikk")}), QString());
    ASSERT_TRUE(form.LoadSheet());
    EXPECT_EQ(form.Pages->currentIndex(), 1);
    EXPECT_EQ(form.Book().FixedRows(), 2);
    // Row 1 lies above the header, row 2 is the header, and column 3 of row 3 stands under the
    // starred "Ár*". The last two cells are plain data.
    struct TCase {
        int row, col;
        bool refused;
    } cases[] = {{1, 1, true}, {2, 2, true}, {3, 3, true}, {3, 2, false}, {3, 1, false}};
    for (const TCase& c : cases) {
        bool refuse = false;
        // The slot answers through the pointer during the emit. The flag starts false, so a signal
        // nobody handles would read as an allowed edit and fail the first three cases.
        emit form.WorkBook->EditStarting(c.row, c.col, &refuse);
        EXPECT_EQ(refuse, c.refused) << c.row << "," << c.col;
    }
    for (const auto& [col, list] : {std::pair{1, true}, {2, false}, {4, true}}) {
        emit form.WorkBook->ActiveCellChanged(3, col);
        EXPECT_EQ(form.BtnLista->isEnabled(), list) << col;
    }
    // The loop ended on column 4 with the button enabled, so the button has to be switched off
    // here; it cannot merely have stayed off.
    emit form.WorkBook->ActiveCellChanged(2, 1);
    EXPECT_FALSE(form.BtnLista->isEnabled()) << "the header row itself";
    // Saves a picture of the form only when the variable names a file; no check depends on it.
    if (!qEnvironmentVariableIsEmpty("ZUV_GRAB"))
        form.grab().save(qEnvironmentVariable("ZUV_GRAB"));
}

// "&Lista" in the article column takes the code chosen from the article
// list, in a group column the group chosen in the group window.
TEST_F(ZuvForm, TheListButtonPutsTheChosenArticleOrGroupIntoTheCell)
{
    InstallDictionary(installation_);
    // The year of the tables has to agree with the /s:7 among the form's arguments.
    CreateCompanyTables(installation_, QStringLiteral("07"));
    for (const char* file : {"SYSTEM.INI", "PARAM.INI", "ERT.INI", "KESZLET.INI"})
        installation_.WriteParameterFile(installation_.CompanyDir(), QString::fromLatin1(file), {});
    {
        // The block ends this table manager before the form is made.
        TTopMan man;
        auto article = Zero<schema::CTORZS_Record>();
        // The fields have a fixed width, filled up with blanks and without a terminator, so the
        // literal must be exactly eight characters long.
        std::memcpy(article.ckod, "ALMA01  ", 8);
        std::memcpy(article.cnev, QByteArray("alma").leftJustified(40, ' ').constData(), 40);
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
        auto group = Zero<schema::CTORZS_Record>();
        std::memcpy(group.ckod, "GYUM    ", 8);
        std::memcpy(group.cnev, QByteArray("gyumolcs").leftJustified(40, ' ').constData(), 40);
        // Apart from code and name this is the only field in which the group differs from the
        // article, and it is why the group window below lists one item and not two.
        group.isz = 9;
        group.stat = 1;
        InsertRecord(man.Ctorzs(), group);
    }
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("cikkek.csv"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("Cikkód;Cikk neve;Cikkcsoport 1\n;alma;\n").toUtf8());
    file.close();
    TZuvForm form(Arguments({QStringLiteral("/f:") + sheet, QStringLiteral("/cikk")}), QString());
    ASSERT_TRUE(form.LoadSheet());
    // Setting the cell in the book is followed by the signal emitted by hand, so that the form
    // brings the button up to date for the new cell. The selection is set along with the active
    // cell.
    const auto select = [&form](int row, int col) {
        form.Book().SetActiveCell(row, col);
        form.Book().SetSelection(row, col, row, col);
        emit form.WorkBook->ActiveCellChanged(row, col);
        ASSERT_TRUE(form.BtnLista->isEnabled()) << col;
    };

    select(2, 1);
    bool listed = false;
    // Has to be arranged before the click: the article list is modal, so click() returns only
    // after this handler has accepted the list's choice and closed it.
    WhenModal<TCikkLista>([&listed](TCikkLista* list) {
        listed = true;
        list->lista->Rendben(nullptr);
    });
    form.BtnLista->click();
    EXPECT_TRUE(listed) << "the list waits for its choice";
    EXPECT_EQ(form.Book().Text(2, 1), QStringLiteral("ALMA01"));

    select(2, 3);
    form.BtnLista->click();
    // The group window does not block, so the click has already returned and the test finds the
    // window among the form's children and works it directly.
    auto* groups = form.findChild<TCikkcsop_itj*>();
    ASSERT_NE(groups, nullptr);
    EXPECT_TRUE(groups->isVisible()) << "shown without waiting";
    ASSERT_EQ(groups->Lista->ItemCount(), 1);
    groups->Lista->SetItemIndex(0);
    groups->BtnRendben->click();
    EXPECT_EQ(form.Book().Text(2, 3), QStringLiteral("GYUM"));
}

// The folder of the sheet loaded last is where the next run's dialog starts.
TEST_F(ZuvForm, TheLastFolderIsKeptWhenTheWindowCloses)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("cikkek.csv"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Cikkód\nA1\n");
    file.close();
    {
        // The block destroys the first form before the second is made. Loading alone is not the
        // end of it: close() is called as a user would close the window.
        TZuvForm form(Arguments({QStringLiteral("/f:") + sheet, QStringLiteral("/cikk")}), QString());
        ASSERT_TRUE(form.LoadSheet());
        form.close();
    }
    // Started without /f:, so the folder can come only from what the first form left behind.
    const TZuvForm next(Arguments(), QString());
    EXPECT_EQ(next.LastFolder(), QFileInfo(sheet).absolutePath());
}

TEST_F(ZuvForm, ALoadWithoutTargetOrHeaderStaysOnItsPage)
{
    // No target switch is given and the file does not exist either; the message about the target
    // shows that the target is checked first.
    TZuvForm form(Arguments({QStringLiteral("/f:/nincs.csv")}), QString());
    EXPECT_FALSE(form.LoadSheet());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs cél adatbázis megadva"));
    EXPECT_EQ(form.Pages->currentIndex(), 0);
}

} // namespace
