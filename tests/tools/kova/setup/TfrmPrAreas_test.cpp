// "Területek" as the service object opens it: the project's areas saved to a
// file and made again under another project, and the loads that must leave
// nothing behind.
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/setup/InstallSetupWindows.h"
#include "tools/kova/setup/KovaAreaFile.h"
#include "tools/kova/setup/TfrmPrAreas.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

using kova::setup::TfrmPrAreas;

namespace {

// Installs the setup windows into the shared Com() object, so that ShowProjectAreas opens the real
// window, and keeps written files in a directory of the fixture's own. WithWindow drives the modal
// window from opening to closing, Rows reads its list, TriggerWithFile runs an action together
// with its file dialog, and AreaTables gives the database side as text to compare before and after
// a load.
class TfrmPrAreasTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::setup::InstallSetupWindows(Com());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // write its files without a directory.
        ASSERT_TRUE(dir_.isValid());
    }

    // Opens the window as the program does, acts on it, then closes it.
    void WithWindow(int projectId, const QString& name, const std::function<void(TfrmPrAreas*)>& act)
    {
        // Shows that the window really opened. Without it, a call that opened nothing would skip
        // the expectations inside act and the test would still pass.
        bool acted = false;
        // The handler has to be in place before ShowProjectAreas, because the modal window holds
        // that call until it is closed.
        WhenModal<TfrmPrAreas>([&](TfrmPrAreas* window) {
            act(window);
            acted = true;
            // An ASSERT that fails inside act returns from that function alone, so control still
            // reaches this line and the window is closed.
            window->findChild<QAction*>(QStringLiteral("aExit"))->trigger();
        });
        Com().Windows.ShowProjectAreas(projectId, name);
        EXPECT_TRUE(acted);
    }

    // Gives one string per top-level row, "name|second column", in the order shown. Comparing the
    // whole list therefore checks the sorting and any duplicates too.
    static QStringList Rows(TfrmPrAreas* window)
    {
        auto* list = window->findChild<QTreeWidget*>(QStringLiteral("lvAreas"));
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(1);
        return rows;
    }

    // Runs the window's action with the file chosen in its file dialog.
    static void TriggerWithFile(TfrmPrAreas* window, const char* action, const QString& file)
    {
        // Set before the action is triggered, since the file dialog opens and closes within
        // trigger().
        WhenModal<QFileDialog>([file](QFileDialog* dialog) {
            dialog->selectFile(file);
            // QFileDialog redeclares accept() as protected. Called through QDialog it is
            // accessible, and being virtual it still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
        window->findChild<QAction*>(QLatin1String(action))->trigger();
    }

    QString File(const QString& name) const { return dir_.filePath(name); }
    // Takes in the rights and notifications besides the areas, so rows left behind in those tables
    // show up even when the window's list looks unchanged.
    QString AreaTables() { return Export({QStringLiteral("AREAS"), QStringLiteral("RTAREA"), QStringLiteral("ARNOTIFY")}); }

    // Removes the directory with its files when the fixture object goes. GoogleTest makes a new
    // fixture for each test, so the tests can't meet one another's files.
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(TfrmPrAreasTest, SavedAreasAreMadeAgainUnderAnotherProjectEachTimeLoaded)
{
    const int source = AddProject(QStringLiteral("Forrás"));
    const int target = AddProject(QStringLiteral("Cél"));
    const int first = AddArea(source, QStringLiteral("Beszerzés"));
    const int second = AddArea(source, QStringLiteral("Adózás"));
    // The 2, 7 and 1 are looked for after loading as UserID, Rights and PrvIndex.
    kova::data::TKovaRights(Com().DM()).AddAreaRight(first, 2, 7, 1);
    // The two areas get different users and types, so a notification loaded under the wrong area
    // matches neither branch of the later query.
    kova::data::TKovaNotify(Com().DM(), Com().Caches()).AddAreaNotify(first, 3, 5);
    kova::data::TKovaNotify(Com().DM(), Com().Caches()).AddAreaNotify(second, 4, 1);
    const QString file = File(QStringLiteral("forras.area"));

    WithWindow(source, QStringLiteral("Forrás"), [&](TfrmPrAreas* window) {
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lbTitle"))->text(), QStringLiteral("Forrás projekt t&erületei:"));
        // The areas were added in the opposite order, so this list shows sorting by name.
        EXPECT_EQ(Rows(window), (QStringList{QStringLiteral("Adózás|(Nincs)"), QStringLiteral("Beszerzés|(Nincs)")}));
        TriggerWithFile(window, "aSave", file);
    });
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(Boxes().Boxes().empty());

    WithWindow(target, QStringLiteral("Cél"), [&](TfrmPrAreas* window) {
        EXPECT_TRUE(Rows(window).isEmpty());
        TriggerWithFile(window, "aLoad", file);
        // A second load of the same file adds its areas again; equal names are neither merged nor
        // refused.
        TriggerWithFile(window, "aLoad", file);
        EXPECT_EQ(Rows(window), (QStringList{QStringLiteral("Adózás|(Nincs)"), QStringLiteral("Adózás|(Nincs)"),
                                             QStringLiteral("Beszerzés|(Nincs)"), QStringLiteral("Beszerzés|(Nincs)")}));
    });
    EXPECT_TRUE(Boxes().Boxes().empty());
    // Two areas loaded twice make four. Counting distinct IDs shows that each loaded area got an
    // ID of its own.
    EXPECT_EQ(Scalar(QStringLiteral("select count(distinct ID) from kova.AREAS where PrID = ?"), {target}), 4);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from kova.RTAREA r join kova.AREAS a on a.ID = r.AreaID "
                                    "where a.PrID = ? and a.Name = 'Beszerzés' and r.UserID = 2 and r.Rights = 7 "
                                    "and r.PrvIndex = 1"),
                     {target}),
              2);
    // Each of the four loaded areas must bring exactly its own notification: two names times two
    // loads gives 4.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from kova.ARNOTIFY n join kova.AREAS a on a.ID = n.AreaID "
                                    "where a.PrID = ? and ((a.Name = 'Adózás' and n.UserID = 4 and n.NotType = 1) "
                                    "or (a.Name = 'Beszerzés' and n.UserID = 3 and n.NotType = 5))"),
                     {target}),
              4);
    // Loaded areas belong to user 1 and start with status 0.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from kova.AREAS where PrID = ? and OwnerID = 1 and Status = 0"),
                     {target}),
              4);
}

TEST_F(TfrmPrAreasTest, AProjectWithoutAreasSavesTheHeaderAndLoadsNothing)
{
    const int empty = AddProject(QStringLiteral("Üres"));
    const int target = AddProject(QStringLiteral("Cél"));
    AddArea(target, QStringLiteral("Meglévő"));
    const QString file = File(QStringLiteral("ures.area"));
    WithWindow(empty, QStringLiteral("Üres"), [&](TfrmPrAreas* window) { window->SaveToFile(file); });
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // No area record follows the header, so the file is just these 16 bytes long.
    EXPECT_EQ(saved.size(), 16);
    // Taken after the save and before the load. The area already in the target project keeps the
    // comparison from being one of empty tables.
    const QString before = AreaTables();
    WithWindow(target, QStringLiteral("Cél"), [&](TfrmPrAreas* window) {
        window->LoadFromFile(file);
        EXPECT_EQ(Rows(window), QStringList{QStringLiteral("Meglévő|(Nincs)")});
    });
    EXPECT_EQ(AreaTables(), before);
    EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(TfrmPrAreasTest, AFailingLoadLeavesNoneOfItsAreas)
{
    const int target = AddProject(QStringLiteral("Cél"));
    AddArea(target, QStringLiteral("Meglévő"));
    kova::setup::TAreaFile good;
    good.Areas.resize(2);
    good.Areas[0].Name = QStringLiteral("Első");
    good.Areas[1].Name = QStringLiteral("Második");
    good.Areas[1].Rights = {{2, 1, 0}};
    kova::setup::TAreaFile twice = good;  // the second area's user told twice: refused at its last insert
    // The types 1 and 2 differ, yet the second entry is refused: an area takes one notification
    // per user, not one per user and type.
    twice.Areas[1].Notifies = {{3, 1}, {3, 2}};
    const QByteArray whole = kova::setup::WriteAreaFile(good);
    // Both cases have an intact first area and go wrong at the second, so a load that kept what it
    // had already made would leave "Első" behind. The first file loses 112 bytes at its end; the
    // second is well formed and fails in the database.
    const struct {
        const char* what;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"second record cut by the end", whole.left(whole.size() - 12 - 100),
         QStringLiteral("Hibás a feldolgozandó állomány szerkezete")},
        {"a notification twice", kova::setup::WriteAreaFile(twice),
         QStringLiteral("Ehhez a felhasználóhoz már létezik értesítés")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = File(QStringLiteral("rossz.area"));
        kova::setup::SaveAreaFile(file, c.bytes);
        const QString before = AreaTables();
        // Both passes share one list of boxes, which grows, so the count is taken relative to it:
        // 0 to 1 in the first pass, 1 to 2 in the second.
        const size_t boxes = Boxes().Boxes().size();
        WithWindow(target, QStringLiteral("Cél"), [&](TfrmPrAreas* window) {
            window->LoadFromFile(file);
            EXPECT_EQ(Rows(window), QStringList{QStringLiteral("Meglévő|(Nincs)")});
        });
        EXPECT_EQ(AreaTables(), before);
        ASSERT_EQ(Boxes().Boxes().size(), boxes + 1);
        EXPECT_EQ(Boxes().Boxes().back().Text, c.error);
        // The failed load must have ended its transaction too, or later work on this connection
        // would run inside it.
        EXPECT_FALSE(Com().DM().InTransaction());
    }
}

TEST_F(TfrmPrAreasTest, LongNotesAreSavedCutWithOneMessageNamingThem)
{
    const int source = AddProject(QStringLiteral("Forrás"));
    const int target = AddProject(QStringLiteral("Cél"));
    kova::data::TKovaProjects projects(Com().DM());
    projects.InsertArea(source, QStringLiteral("Hosszú"), QString(300, QLatin1Char('h')), kova::data::NoDate(), -1, 1);
    // 256 is the shortest length that gets cut, which tests the limit of 255 from just above.
    projects.InsertArea(source, QStringLiteral("Hosszabb"), QString(256, QLatin1Char('g')), kova::data::NoDate(), -1, 1);
    projects.InsertArea(source, QStringLiteral("Rövid"), QStringLiteral("rövid"), kova::data::NoDate(), -1, 1);
    const QString file = File(QStringLiteral("hosszu.area"));
    WithWindow(source, QStringLiteral("Forrás"), [&](TfrmPrAreas* window) { window->SaveToFile(file); });
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    // One box covers both areas, named in sorted order and not in the order of insertion; "Rövid",
    // within the limit, is left out.
    EXPECT_EQ(Boxes().Boxes()[0].Text,
              QStringLiteral("A következő területek megjegyzése 255 karakterre rövidült a mentésben: Hosszabb, Hosszú"));
    WithWindow(target, QStringLiteral("Cél"), [&](TfrmPrAreas* window) { window->LoadFromFile(file); });
    // The order follows the areas' names, as the query returns them: "Hosszabb" (g), "Hosszú" (h),
    // "Rövid".
    const QStringList expected{QString(256, QLatin1Char('g')).left(255), QString(255, QLatin1Char('h')), QStringLiteral("rövid")};
    QStringList notes;
    kova::data::KovaQueryPtr rows = projects.OpenProjectAreas(target);
    rows->Open();
    for (; !rows->Eof(); rows->Next())
        notes << projects.GetArea(rows->Int(0)).Notes;
    rows->Close();
    EXPECT_EQ(notes, expected);
}

TEST_F(TfrmPrAreasTest, DeleteAndDefaultAreas)
{
    const int source = AddProject(QStringLiteral("Forrás"));
    const int target = AddProject(QStringLiteral("Cél"));
    AddArea(source, QStringLiteral("Alap"));
    const int doomed = AddArea(target, QStringLiteral("Törlendő"));
    const QString file = File(QStringLiteral("alap.area"));
    WithWindow(source, QStringLiteral("Forrás"), [&](TfrmPrAreas* window) {
        EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("aDefault"))->isEnabled()) << "no default-area file set";
        window->SaveToFile(file);
    });
    Com().DM().Settings.AlapertelmezettTeruletek = file;
    WithWindow(target, QStringLiteral("Cél"), [&](TfrmPrAreas* window) {
        // No row is selected beforehand, so the command works on the row the window itself made
        // current.
        window->findChild<QAction*>(QStringLiteral("aDelete"))->trigger();
        EXPECT_TRUE(Rows(window).isEmpty());
        EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("aDelete"))->isEnabled());
        QAction* defaults = window->findChild<QAction*>(QStringLiteral("aDefault"));
        ASSERT_TRUE(defaults->isEnabled());
        // Loads the file named in the settings directly; no file dialog has to be answered here.
        defaults->trigger();
        EXPECT_EQ(Rows(window), QStringList{QStringLiteral("Alap|(Nincs)")});
    });
    // Deleting marks the area and keeps its row: the status can still be read by ID although the
    // list no longer shows it.
    EXPECT_EQ(kova::data::TKovaProjects(Com().DM()).GetAreaStatus(doomed), kova::data::AreaDeleted);
    EXPECT_TRUE(Boxes().Boxes().empty());
}
