// The project and area editors through the service object as the program
// wires them: new and modify mode, the name a type gives, a link on an
// unsaved object, the partner code, and a save refused when another
// workstation changed the row after the load.
#include "tests/tools/kova/dialogs/KovaSessionFixture.h"

#include "base/core/CodePage.h"
#include "engine/RecordFiles.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/projects/InstallAdminWindows.h"
#include "tools/kova/projects/TfrmNewArea.h"
#include "tools/kova/projects/TfrmNewProject.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstring>

using namespace kova::common;
using namespace kova::data;
using namespace kova::projects;

namespace {

// Exercises the project and area editors from the com_ call down to the stored row. A test
// prepares rows through TKovaProjects, queues the answers to message boxes in boxes_, registers a
// WhenModal action for the dialog, and then makes the com_ call that blocks until the dialog
// closes. Afterwards it reads the row back from the database, so the checks do not rest on what
// the dialog showed. For conflicts, a task registered before the tests start plays a second
// workstation and changes the project and area with ID 1. Child fetches a widget by object name
// and reports a missing one by that name.
template <class T>
T* Child(QWidget* dialog, const char* name)
{
    T* child = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Qt emits activated when a user picks an entry, not when code calls setCurrentIndex, so the
// signal is sent by hand to reach the dialog's handler. A failed assertion here leaves this helper
// only; the calling action goes on.
void ChooseType(QComboBox* types, const QString& caption)
{
    const int index = types->findText(caption);
    ASSERT_GE(index, 0) << caption.toStdString();
    types->setCurrentIndex(index);
    emit types->activated(index);
}

// Body of the second workstation's task. It opens its own service object and session and rewrites
// project 1 and area 1, so the test that runs it must own rows with exactly those IDs. The result
// is 0 on success, which the test asserts before it goes on, and 4 when an Exception was caught.
int ChangeProjectElsewhere()
{
    engine::SetBusyTimeout(30000);
    TestApplication();
    try {
        TKovaCom com;
        com.SetSession(2, "07", true);
        TKovaProjects projects(com.DM());
        projects.UpdateProject(1, QStringLiteral("Máshol átnevezve"), ProjectActive, QStringLiteral("másik"), 2);
        // The area's current type is read and passed back so that the update leaves it alone. The
        // test needs this in its second run, where the area has a type without which the editor
        // could not save it.
        projects.UpdateArea(1, QStringLiteral("Máshol átnevezett terület"), AreaActive, 2, projects.GetAreaTypeID(1),
                            NoDate(), {});
    } catch (const Exception& error) {
        fprintf(stderr, "other workstation: %s\n", qPrintable(error.Message()));
        return 4;
    }
    return 0;
}

// GoogleTest runs an environment's SetUp before the first test, so the task name is known by the
// time a test calls Run. The constant below exists for its initialiser, which adds the environment
// before main starts the tests. GoogleTest takes ownership of the object, so nothing here deletes
// it.
class ProjectTasks : public ::testing::Environment {
public:
    void SetUp() override { otherworkstation::Register("kova-projects-change", ChangeProjectElsewhere); }
};

::testing::Environment* const kProjectTasks = ::testing::AddGlobalTestEnvironment(new ProjectTasks);

}  // namespace

class KovaProjectsTest : public KovaSessionTest {
protected:
    // The base SetUp must come first, since com_ is dereferenced right after it.
    void SetUp() override
    {
        KovaSessionTest::SetUp();
        kova::projects::InstallAdminWindows(*com_);
    }

    // Code and name are padded with spaces, while the rest of the record stays zero. The bytes are
    // copied without clipping, so both texts must fit their fields once converted to code page
    // 1250.
    void AddPartner(const QString& code, const QString& name)
    {
        auto record = Zero<schema::UGYFEL_Record>();
        std::memset(record.kod, ' ', sizeof record.kod);
        std::memset(record.nev, ' ', sizeof record.nev);
        const QByteArray codeBytes = ToCp1250(code);
        const QByteArray nameBytes = ToCp1250(name);
        std::memcpy(record.kod, codeBytes.constData(), size_t(codeBytes.size()));
        std::memcpy(record.nev, nameBytes.constData(), size_t(nameBytes.size()));
        TTopFile file(installation_.CompanyDir(), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        InsertRecord(&file, record);
    }
};

TEST_F(KovaProjectsTest, ANewProjectStoresTheTrimmedPartnerAndShowsUnknownCodesSo)
{
    AddPartner(QStringLiteral("P0001"), QStringLiteral("Kovács Kft."));
    WhenModal<TfrmNewProject>([](TfrmNewProject* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Új projekt");
        // Each access key shown leads to one control.
        QMap<QString, QString> keys;
        // Records the access key of one caption and fails when another caption already claimed it.
        // For "E&xit" the mnemonic is Alt+X, kept as "alt+x"; a caption without an ampersand gives
        // an empty key and is skipped.
        const auto take = [&keys](const QString& text) {
            const QString key = QKeySequence::mnemonic(text).toString().toLower();
            if (key.isEmpty())
                return;
            EXPECT_FALSE(keys.contains(key)) << qPrintable(text + u' ' + keys.value(key));
            keys.insert(key, text);
        };
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().contains(u'&')) {
                // QLabel turns an ampersand into an access key only when it has a buddy; without
                // one the user sees the character itself. Buttons handle their own mnemonic, so
                // the loop below needs no such check.
                EXPECT_NE(label->buddy(), nullptr) << "an access key shown as \"&\": " << qPrintable(label->text());
                take(label->text());
            }
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            take(button->text());
        // A new project's status cannot be chosen here; the last check of this test expects it
        // stored as ProjectActive.
        EXPECT_FALSE(Child<QComboBox>(dialog, "cbStatus")->isEnabled());
        auto* ok = Child<QPushButton>(dialog, "btnOk");
        auto* partner = Child<QLineEdit>(dialog, "edPartner");
        auto* partnerName = Child<QLabel>(dialog, "lbPartnerName");
        Child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("Alfa"));
        EXPECT_FALSE(ok->isEnabled());  // no contact yet
        auto* contact = Child<QComboBox>(dialog, "cbContact");
        EXPECT_EQ(contact->itemText(0), "(Nincs)");
        contact->setCurrentIndex(contact->findText(QStringLiteral("user3")));
        EXPECT_TRUE(ok->isEnabled());
        partner->setText(QStringLiteral("X999"));
        // setText does not emit editingFinished, so the signal is sent by hand to start the
        // partner lookup.
        emit partner->editingFinished();
        EXPECT_EQ(partnerName->text(), "(Ismeretlen ügyfél)");
        // The blanks on both sides must not hinder the lookup, and the row must later hold "P0001"
        // without them.
        partner->setText(QStringLiteral(" P0001 "));
        emit partner->editingFinished();
        EXPECT_EQ(partnerName->text(), "Kovács Kft.");
        ok->click();
    });
    int projectId = -1;
    QString name, partnerCode;
    int contact = -1;
    ASSERT_TRUE(com_->ExecuteNewProject(projectId, name, contact, partnerCode));
    const TKovaProject stored = TKovaProjects(dm()).GetProject(projectId);
    EXPECT_EQ(stored.Name, "Alfa");
    EXPECT_EQ(stored.Partner, "P0001");
    // The entry "user3" chosen in the dialog stands for contact 3.
    EXPECT_EQ(stored.Contact, 3);
    EXPECT_EQ(stored.Status, ProjectActive);
}

TEST_F(KovaProjectsTest, ALinkOnAnUnsavedProjectAsksAndYesStoresItOnce)
{
    QStringList filesShown;
    // Replaces the files window with a recorder, so the test sees which project ID and name the
    // link passes on.
    com_->Windows.ShowProjectFiles = [&filesShown](int projectId, const QString& name) {
        filesShown.append(QStringLiteral("%1 %2").arg(projectId).arg(name));
    };
    // Answers are used in the order they are queued: No for the first click on the link, Yes for
    // the second.
    boxes_->Answer(mrNo);
    boxes_->Answer(mrYes);
    WhenModal<TfrmNewProject>([](TfrmNewProject* dialog) {
        Child<QPushButton>(dialog, "lnkFiles")->click();  // No: nothing
        EXPECT_EQ(dialog->windowTitle(), "Új projekt");
        Child<QPushButton>(dialog, "lnkFiles")->click();  // Yes
        // Yes stores the project while the dialog stays open, and the same dialog goes over to
        // modify mode. No name had been typed, so the row gets the default "Új projekt".
        EXPECT_EQ(dialog->windowTitle(), "Projekt módosítása");
        EXPECT_EQ(Child<QLineEdit>(dialog, "edName")->text(), "Új projekt");
        Child<QPlainTextEdit>(dialog, "meNotes")->setPlainText(QStringLiteral("utólag"));
        auto* contact = Child<QComboBox>(dialog, "cbContact");
        contact->setCurrentIndex(contact->findText(QStringLiteral("user2")));
        Child<QPushButton>(dialog, "btnOk")->click();
    });
    int projectId = -1;
    QString name, partnerCode;
    int contact = -1;
    ASSERT_TRUE(com_->ExecuteNewProject(projectId, name, contact, partnerCode));
    // Two boxes in all: OK on the project already stored asks nothing more. The assertion also
    // guards the index used next.
    ASSERT_EQ(boxes_->Boxes().size(), 2u);
    EXPECT_EQ(boxes_->Boxes()[0].Text,
              "Ehhez a funkcióhoz először el kell menteni a projektet.\n\nKívánja folytatni?");
    // One entry, since the click answered No must not open the files. Its ID has to be the one the
    // call returned, which ties the link to the project saved on the way.
    EXPECT_EQ(filesShown, QStringList({QStringLiteral("%1 Új projekt").arg(projectId)}));
    // The later OK must update the row the link created; a second insert would make the count 2.
    EXPECT_EQ(kovatest::Scalar(dm(), QStringLiteral("select count(*) from kova.PROJECTS")), 1);
    const TKovaProject stored = TKovaProjects(dm()).GetProject(projectId);
    EXPECT_EQ(stored.Notes, "utólag");
    EXPECT_EQ(stored.Contact, 2);
}

TEST_F(KovaProjectsTest, AnAreaTypeNamesTheAreaUntilTheUserTypesANameAndANewAreaTakesTheProjectsContact)
{
    TKovaProjects projects(dm());
    // Contact 4 is given to the project so that the new area can be seen to take it over, as
    // "user4" in the box and as 4 in the stored row.
    const int project = projects.InsertProject(QStringLiteral("Alfa"), 4, {}, {});
    const int support = com_->Caches().Types.InsertAreaType(QStringLiteral("Támogatás"), {}, -1);
    com_->Caches().Types.InsertAreaType(QStringLiteral("Fejlesztés"), {}, -1);
    // Resets the cached type list after both inserts, so that the dialog offers both types.
    com_->Caches().Types.ResetAreaTypes();
    WhenModal<TfrmNewArea>([](TfrmNewArea* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Új terület");
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().contains(u'&')) {
                EXPECT_NE(label->buddy(), nullptr) << "an access key shown as \"&\": " << qPrintable(label->text());
            }
        EXPECT_EQ(Child<QLabel>(dialog, "lbProject")->text(), "Alfa");
        EXPECT_EQ(Child<QComboBox>(dialog, "cbContact")->currentText(), "user4");
        auto* types = Child<QComboBox>(dialog, "cbType");
        auto* name = Child<QLineEdit>(dialog, "edName");
        auto* ok = Child<QPushButton>(dialog, "btnOk");
        EXPECT_FALSE(ok->isEnabled());  // no type
        // One choice of a type, with an optional edit of the name before it. A null typed leaves
        // the edit alone, while an empty string clears it, which is a different case.
        struct Step {
            const char* type;
            const char* typed;  // nullptr: the name left alone
            const char* expected;
        } steps[] = {
            {"Fejlesztés", nullptr, "Fejlesztés"},
            {"Támogatás", nullptr, "Támogatás"},
            {"(Nincs)", nullptr, ""},
            {"Fejlesztés", nullptr, "Fejlesztés"},
            {"Támogatás", "Saját név", "Saját név"},
            {"Fejlesztés", nullptr, "Saját név"},
            {"Támogatás", "", "Támogatás"},
        };
        // The steps share one dialog, so their order matters. The name follows the type through
        // the first four, and "(Nincs)" empties it. Once "Saját név" is typed, two changes of type
        // leave it standing. Clearing it lets the type name the area again, so the last step ends
        // with "Támogatás", the name checked in the stored row.
        for (const Step& step : steps) {
            SCOPED_TRACE(step.type);
            if (step.typed != nullptr)
                name->setText(QString::fromUtf8(step.typed));
            ChooseType(types, QString::fromUtf8(step.type));
            EXPECT_EQ(name->text(), QString::fromUtf8(step.expected));
        }
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
    });
    TKovaAreaRequest area;
    ASSERT_TRUE(com_->ExecuteNewArea(project, area));
    const TKovaArea stored = projects.GetArea(area.AreaID);
    EXPECT_EQ(stored.Name, "Támogatás");
    EXPECT_EQ(stored.ArTypeID, support);
    EXPECT_EQ(stored.Contact, 4);
}

TEST_F(KovaProjectsTest, AModifiedProjectIsWrittenAndTheAreaEditorShowsTheStoredArea)
{
    TKovaProjects projects(dm());
    const int project = projects.InsertProject(QStringLiteral("Alfa"), 1, QStringLiteral("régi"), {});
    const int area = projects.InsertArea(project, QStringLiteral("Bevezetés"), {}, NoDate(), -1, 2);
    WhenModal<TfrmNewProject>([](TfrmNewProject* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Projekt módosítása");
        auto* status = Child<QComboBox>(dialog, "cbStatus");
        EXPECT_TRUE(status->isEnabled());
        // The status value is used as the index, so the entries of the box must stand in the order
        // of the status values.
        status->setCurrentIndex(ProjectSuspended);
        Child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("Alfa 2"));
        Child<QPushButton>(dialog, "btnOk")->click();
    });
    QString name, partnerCode;
    int contact = -1;
    ASSERT_TRUE(com_->EditProject(project, name, contact, partnerCode));
    EXPECT_EQ(projects.GetProject(project).Name, "Alfa 2");
    EXPECT_EQ(projects.GetProject(project).Status, ProjectSuspended);
    // The notes were not touched in the dialog, so saving the new name and status must carry them
    // over.
    EXPECT_EQ(projects.GetProject(project).Notes, "régi");

    WhenModal<TfrmNewArea>([](TfrmNewArea* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Terület módosítása");
        // The type is fixed once an area exists: the box is disabled and the link to the type list
        // is hidden.
        EXPECT_FALSE(Child<QComboBox>(dialog, "cbType")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(dialog, "lnkTypeList")->isVisible());
        EXPECT_EQ(Child<QLineEdit>(dialog, "edName")->text(), "Bevezetés");
        EXPECT_EQ(Child<QComboBox>(dialog, "cbContact")->currentText(), "user2");
        Child<QPushButton>(dialog, "btnCancel")->click();
    });
    TKovaAreaRequest answered;
    EXPECT_FALSE(com_->EditArea(project, area, answered));
}

TEST_F(KovaProjectsTest, AProjectOrAreaChangedElsewhereAfterTheLoadIsNotOverwritten)
{
    TKovaProjects projects(dm());
    const int project = projects.InsertProject(QStringLiteral("Alfa"), 1, QStringLiteral("eredeti"), {});
    const int area = projects.InsertArea(project, QStringLiteral("Bevezetés"), {}, NoDate(), -1, 1);
    // The other workstation's task addresses its rows as 1 and 1, so any other ID would make it
    // change the wrong ones.
    ASSERT_EQ(project, 1);
    ASSERT_EQ(area, 1);
    // Answered No: the input stays for another try, then cancelled.
    boxes_->Answer(mrNo);
    int shown = 0;
    // A std::function and not auto, because the body registers itself again for the second
    // showing. It holds references to shown and to itself, so both must live until EditProject
    // returns.
    std::function<void(TfrmNewProject*)> act = [&](TfrmNewProject* dialog) {
        ++shown;
        if (shown == 1) {
            Child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("Itt átnevezve"));
            // The change falls between the load of the dialog and its OK, which is the moment the
            // save has to detect.
            ASSERT_EQ(otherworkstation::Run("kova-projects-change"), 0);
            // Registered before the click, because the dialog comes up again as a result of it.
            WhenModal<TfrmNewProject>(act);
            Child<QPushButton>(dialog, "btnOk")->click();
        } else {
            EXPECT_EQ(Child<QLineEdit>(dialog, "edName")->text(), "Itt átnevezve");
            Child<QPushButton>(dialog, "btnCancel")->click();
        }
    };
    WhenModal<TfrmNewProject>(act);
    QString name, partnerCode;
    int contact = -1;
    EXPECT_FALSE(com_->EditProject(project, name, contact, partnerCode));
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(boxes_->Boxes().size(), 1u);
    // The message names the project as it was loaded, "Alfa", neither as typed here nor as renamed
    // elsewhere.
    EXPECT_TRUE(boxes_->Boxes()[0].Text.startsWith(
        "A(z) Alfa projektet a betöltés óta egy másik munkaállomáson módosították"));
    // Neither the refused save nor the cancel may touch the row, so both values are the other
    // workstation's.
    EXPECT_EQ(projects.GetProject(project).Name, "Máshol átnevezve");
    EXPECT_EQ(projects.GetProject(project).Notes, "másik");

    // Answered Yes: the stored area is shown again and saved from there.
    boxes_->Answer(mrYes);
    int areaShown = 0;
    std::function<void(TfrmNewArea*)> areaAct = [&](TfrmNewArea* dialog) {
        ++areaShown;
        auto* name = Child<QLineEdit>(dialog, "edName");
        if (areaShown == 1) {
            name->setText(QStringLiteral("Itt átnevezve"));
            ASSERT_EQ(otherworkstation::Run("kova-projects-change"), 0);
        } else {
            // After Yes the input "Itt átnevezve" is dropped and the fields show the row as the
            // other workstation left it.
            EXPECT_EQ(name->text(), "Máshol átnevezett terület");
            EXPECT_EQ(Child<QComboBox>(dialog, "cbContact")->currentText(), "user2");
            Child<QComboBox>(dialog, "cbStatus")->setCurrentIndex(AreaClosed);
        }
        // Armed on the first pass only, and before the click that brings the dialog back. A second
        // registration would wait for a dialog that does not come.
        if (areaShown == 1)
            WhenModal<TfrmNewArea>(areaAct);
        Child<QPushButton>(dialog, "btnOk")->click();
    };
    // The area typed on needs a type to be saved at all.
    const int type = com_->Caches().Types.InsertAreaType(QStringLiteral("Támogatás"), {}, -1);
    com_->Caches().Types.ResetAreaTypes();
    // The task's first run has already renamed this area and set contact 2. Putting the old name
    // and contact 1 back makes its second run a real change again. All this happens before the
    // action above, which waits for EditArea.
    projects.UpdateArea(area, QStringLiteral("Bevezetés"), AreaActive, 1, type, NoDate(), {});
    WhenModal<TfrmNewArea>(areaAct);
    TKovaAreaRequest answered;
    EXPECT_TRUE(com_->EditArea(project, area, answered));
    EXPECT_EQ(areaShown, 2);
    // The result joins both sides: name and contact from the other workstation, the closed status
    // from the second showing here.
    const TKovaArea stored = projects.GetArea(area);
    EXPECT_EQ(stored.Name, "Máshol átnevezett terület");
    EXPECT_EQ(stored.Status, AreaClosed);
    EXPECT_EQ(stored.Contact, 2);
}
