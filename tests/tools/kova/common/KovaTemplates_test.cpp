// The event templates of kovaTemp.ini in their menus, the saved subjects of
// subject.ini, and the demo's templates.
#include "tests/tools/kova/common/KovaComFixture.h"

#include "tools/kova/common/KovaIniFile.h"
#include "tools/kova/common/KovaTemplates.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/TKovaDM.h"
#include "tests/tools/kova/kit/KovaFixture.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QFile>
#include <QTemporaryDir>

using kova::common::TKovaCom;

namespace {

// Gives one section per name, in the order of the list, with the same keys in each. The name goes
// into the brackets unchanged, so an ampersand in it reaches the file as it is.
QString TemplateFile(const QStringList& names)
{
    QString text;
    for (const QString& name : names)
        text += "[" + name + "]\r\nProjectID=-1\r\nAreaID=-1\r\nPriority=1\r\nNotes=első|második\r\n\r\n";
    return text;
}

// The digit must be 0 to 9: Qt's digit keys follow one another, so Key_0 + 3 is Key_3.
QKeySequence Shortcut(int digit)
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key(Qt::Key_0 + digit));
}

} // namespace

using KovaTemplatesTest = KovaComTest;

TEST_F(KovaTemplatesTest, ElevenTemplatesGiveElevenItemsInFileOrderWithTenShortcuts)
{
    QStringList names;
    // The names run down from "Sablon 11" to "Sablon 1", so a menu that sorted them would fail the
    // checks on items 0 and 10.
    for (int i = 1; i <= 11; ++i)
        names << QStringLiteral("Sablon %1").arg(12 - i);  // not in sorted order
    names[4] = "Hívás & levél";
    WriteProgramFile("kovaTemp.ini", TemplateFile(names));
    EXPECT_EQ(com_->ReadTemplateNames(), names);

    QMenu menu;
    // An item already in the menu. If the filling did not clear it, there would be 12 items
    // instead of 11.
    menu.addAction("régi");
    com_->FillTemplateMenu(&menu);
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 11);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(items[i]->shortcut(), Shortcut(i + 1)) << i;
    // Items 1 to 9 take their own digit and the tenth takes 0. The eleventh has no digit left and
    // stays without a shortcut.
    EXPECT_EQ(items[9]->shortcut(), Shortcut(0));
    EXPECT_TRUE(items[10]->shortcut().isEmpty());
    EXPECT_EQ(items[0]->text(), "Sablon 11");
    // Qt takes a single & in a menu text as the mark of the access key, so it has to be doubled to
    // be seen. The signal must still carry the name with one &, since that is the name of the
    // section.
    EXPECT_EQ(items[4]->text(), "Hívás && levél");  // shown with its ampersand

    QStringList clicked;
    QObject::connect(com_.get(), &TKovaCom::TemplateMenuClicked,
                     [&clicked](const QString& name) { clicked << name; });
    items[4]->trigger();
    items[10]->trigger();
    // The section's own name, ampersand and all.
    EXPECT_EQ(clicked, QStringList({"Hívás & levél", "Sablon 1"}));
}

TEST_F(KovaTemplatesTest, RefreshingFillsEveryRememberedMenuThatStillExists)
{
    WriteProgramFile("kovaTemp.ini", TemplateFile({"Egy", "Kettő"}));
    QMenu kept;
    auto gone = std::make_unique<QMenu>();
    com_->FillTemplateMenu(&kept);
    com_->FillTemplateMenu(gone.get());
    com_->FillTemplateMenu(&kept);  // remembered once
    // The menu is destroyed while it is still remembered, so the refresh below must notice that
    // and not touch it.
    gone.reset();

    WriteProgramFile("kovaTemp.ini", TemplateFile({"Három"}));
    com_->RefreshTemplateMenus();
    ASSERT_EQ(kept.actions().size(), 1);
    EXPECT_EQ(kept.actions()[0]->text(), "Három");

    QFile::remove(TKovaCom::GetTemplateFileName());
    com_->RefreshTemplateMenus();
    EXPECT_TRUE(kept.actions().isEmpty());  // no file, no templates
}

TEST_F(KovaTemplatesTest, SavedSubjectsRunFromKeyZeroToTheFirstGap)
{
    // For user 1 the empty key 1 is skipped without ending the list, and key 3 repeats key 0 and
    // is dropped. Key 5 is missing, so the reading stops there and key 6 is not reached. User 3
    // has no key 0 and gets nothing.
    WriteProgramFile("subject.ini", "[1]\r\n"
                                    "0=Árajánlat\r\n"
                                    "1=\r\n"
                                    "2=Visszahívás\r\n"
                                    "3=Árajánlat\r\n"
                                    "4=Bejárás | helyszín\r\n"
                                    "6=A rés után\r\n"
                                    "[2]\r\n"
                                    "0=Más felhasználóé\r\n"
                                    "[3]\r\n"
                                    "1=Nincs nulladik\r\n");
    const std::pair<int, QStringList> cases[] = {
        {1, {"Árajánlat", "Visszahívás", "Bejárás | helyszín"}},
        {2, {"Más felhasználóé"}},
        {3, {}},
        {4, {}},  // no section
    };
    for (const auto& [user, subjects] : cases)
        EXPECT_EQ(com_->ReadSubjects(user), subjects) << user;
    // A missing file gives an empty list, the same as a missing section.
    QFile::remove(TKovaCom::GetSubjectFileName());
    EXPECT_TRUE(com_->ReadSubjects(1).isEmpty());
}

TEST(KovaDemoTemplates, TheDemoInstallsTemplatesThatNameItsOwnRows)
{
    TTestInstallation installation;
    QTemporaryDir demo;
    // The slash at the end is needed, because the file name below is joined straight onto the
    // root.
    const QString root = demo.path() + u'/';
    kova::data::SeedDemoStore(root, UGYV_DEMO_SEED);
    const QString file = root + "Program/kovaTemp.ini";
    const QStringList names = kova::common::ReadTemplateNames(file);
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(names.isEmpty());

    const kova::common::TKovaIniFile templates(file);
    // Declared after the temporary folder, so it is destroyed first, before the folder is deleted
    // with the database in it.
    kova::data::TKovaDM dm;
    dm.SetInstallationRoot(root);
    dm.Connect(true);
    // The second query asks for the area together with its project, so an area that exists under
    // another project gives 0. Its values are bound in the order area, project.
    const std::pair<const char*, const char*> references[] = {
        {"ProjectID", "SELECT COUNT(*) FROM kova.PROJECTS WHERE ID = ?"},
        {"AreaID", "SELECT COUNT(*) FROM kova.AREAS WHERE ID = ? AND PrID = ?"},
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const int project = templates.ReadInteger(name, "ProjectID", -1);
        const int area = templates.ReadInteger(name, "AreaID", -1);
        // -1 stands both for a missing key and for a template without a project, and neither is
        // accepted in the demo.
        ASSERT_NE(project, -1);
        EXPECT_EQ(kovatest::Scalar(dm, references[0].second, {project}), 1);
        EXPECT_EQ(kovatest::Scalar(dm, references[1].second, {area, project}), 1);
        EXPECT_TRUE(templates.ReadString(name, "Notes", QString()).contains(u'|'));
    }
}
