// "Új projekt" as the partner manager starts it (TKovaCom's
// ExecuteProjectWizard): the pages, the area list from the default-area
// file, the area dialog, and the project made whole or not at all.
#include "base/core/TPrgIni.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/data/TKovaQuery.h"
#include "tools/kova/setup/InstallSetupWindows.h"
#include "tools/kova/setup/KovaAreaFile.h"
#include "tools/kova/setup/TfrmNewWArea.h"
#include "tools/kova/setup/TfrmWProject.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using kova::setup::TfrmNewWArea;
using kova::setup::TfrmWProject;

namespace {

// Compared with the result label as a whole, so a change of wording has to be made here as well.
// The adjacent literals join without a separator, which is why the spaces at their ends matter.
const QString NoAreasText = QStringLiteral(
    "A projekt sikeresen létrejött. Területek nélkül azonban nincs lehetőség a projekthez (ügyfélhez) kapcsolódó "
    "események rögzítésére. A későbbiekben területeket a Borvika Eseménymenedzser ablakában tud felvenni a "
    "projekthez.");

// Runs the project wizard through ExecuteProjectWizard against the test database.
// WriteDefaultAreas prepares the file that the wizard offers areas from, RunWizard plays the
// user's part while the wizard is modal and hands back its answer, and Projects and Areas count
// what was really written.
class TfrmWProjectTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::setup::InstallSetupWindows(Com());
        // The types are inserted afresh for each test and their IDs kept, so no test relies on a
        // fixed ID.
        support_ = Com().Caches().Types.InsertAreaType(QStringLiteral("Támogatás"), QString(), -1);
        training_ = Com().Caches().Types.InsertAreaType(QStringLiteral("Oktatás"), QString(), -1);
    }

    // The default-area file holding the areas (name, type, contact).
    void WriteDefaultAreas(const std::vector<std::tuple<QString, int, int>>& areas)
    {
        kova::setup::TAreaFile file;
        file.UserID = 1;
        file.Saved = QDateTime::currentDateTime();
        for (const auto& [name, type, contact] : areas) {
            // A type of -1 means none. The notes are derived from the name: "Bevezetés" gets
            // "Bevezetés leírása".
            kova::setup::TAreaFileArea area;
            area.Name = name;
            area.Notes = name + QStringLiteral(" leírása");
            area.DueDate = kova::data::NoDate();
            area.AreaTypeID = type;
            area.Contact = contact;
            file.Areas.push_back(area);
        }
        const QString fileName = QDir(installation_.RootDir()).filePath(QStringLiteral("alap.area"));
        kova::setup::SaveAreaFile(fileName, kova::setup::WriteAreaFile(file));
        // The setting gets the full path here; a name without a directory is covered by a test of
        // its own.
        Com().DM().Settings.AlapertelmezettTeruletek = fileName;
    }

    // Returns whether the wizard reports a project as made. Nothing here closes the wizard, so act
    // has to end it itself, by Next on the last page or by Cancel; otherwise the modal call does
    // not return. A contactId of -1 starts the wizard with no contact chosen.
    bool RunWizard(const std::function<void(TfrmWProject*)>& act, int contactId = 2)
    {
        bool ran = false;
        WhenModal<TfrmWProject>([&](TfrmWProject* wizard) {
            ran = true;
            act(wizard);
        });
        const bool made = Com().ExecuteProjectWizard(QStringLiteral("Minta Kft."), QStringLiteral("MINTA"), contactId);
        EXPECT_TRUE(ran);
        return made;
    }

    // Counts the whole table, including projects a test adds by itself with AddProject.
    int Projects() { return Scalar(QStringLiteral("select count(*) from kova.PROJECTS")); }
    int Areas() { return Scalar(QStringLiteral("select count(*) from kova.AREAS")); }

    int support_ = -1;
    int training_ = -1;
};

template <class T>
T* Child(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    // EXPECT_NE because ASSERT_NE can't be used in a function that returns a value. The message
    // names the missing child.
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The same button goes forward and, on the last page, finishes. click() does nothing on a disabled
// button, so a page that refuses to go on shows as an unchanged PageIndex.
void Next(TfrmWProject* wizard)
{
    Child<QPushButton>(wizard, "btnNext")->click();
}

// Takes a plain QWidget because the wizard and the area dialog both have a "cbContact". A name
// that isn't in the list gives index -1, which leaves the box with no choice.
void SelectContact(QWidget* window, const QString& name)
{
    auto* contact = Child<QComboBox>(window, "cbContact");
    contact->setCurrentIndex(contact->findText(name));
}

}  // namespace

TEST_F(TfrmWProjectTest, WithoutADefaultAreaFileTheProjectIsMadeAloneWithTheNoAreaText)
{
    // A file that doesn't exist counts as no default areas: the list stays empty and, as the last
    // line checks, no message appears.
    Com().DM().Settings.AlapertelmezettTeruletek = QStringLiteral("/nincs/ilyen.area");
    int projectId = -1;
    EXPECT_TRUE(RunWizard([&](TfrmWProject* wizard) {
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Új projekt"));
        EXPECT_EQ(Child<QLabel>(wizard, "lbIntroCode")->text(), QStringLiteral("MINTA"));
        EXPECT_FALSE(Child<QPushButton>(wizard, "btnBack")->isEnabled());
        Next(wizard);
        EXPECT_EQ(wizard->PageIndex(), 1);
        EXPECT_EQ(Child<QLineEdit>(wizard, "edName")->text(), QStringLiteral("Minta Kft."));
        EXPECT_EQ(Child<QComboBox>(wizard, "cbContact")->currentText(), QStringLiteral("Felhasználó 2"));
        // Changed so that the result page can show which value it uses: the project name follows
        // the edit, while the customer stays "Minta Kft.".
        Child<QLineEdit>(wizard, "edName")->setText(QStringLiteral("Minta projekt"));
        Next(wizard);
        EXPECT_EQ(Child<QTreeWidget>(wizard, "lvAreas")->topLevelItemCount(), 0);
        // This step, from the area page to the result page, writes the project.
        Next(wizard);
        EXPECT_EQ(wizard->PageIndex(), 3);
        EXPECT_EQ(Child<QLabel>(wizard, "lbResult")->text(), NoAreasText);
        EXPECT_EQ(Child<QLabel>(wizard, "lbProjectName")->text(), QStringLiteral("Minta projekt"));
        EXPECT_EQ(Child<QLabel>(wizard, "lbContactName")->text(), QStringLiteral("Felhasználó 2"));
        EXPECT_EQ(Child<QLabel>(wizard, "lbCustomer")->text(), QStringLiteral("Minta Kft."));
        EXPECT_EQ(Child<QPushButton>(wizard, "btnNext")->text(), QStringLiteral("&Befejezés"));
        // Read while the wizard still exists; the next click finishes it, and the queries after
        // RunWizard need the ID.
        projectId = wizard->ProjectID();
        Next(wizard);
    }));
    ASSERT_NE(projectId, -1);
    EXPECT_EQ(Scalar(QStringLiteral("select Contact from kova.PROJECTS where ID=?"), {projectId}), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from kova.PROJECTS where Partner='MINTA' and ID=?"), {projectId}), 1);
    EXPECT_EQ(Areas(), 0);
    EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(TfrmWProjectTest, TheCheckedDefaultAreasAndANewOneAreMadeInListOrder)
{
    // The contacts 3 and 4 differ from the project's contact 2, so the later checks can tell
    // whether an area kept the contact from the file.
    WriteDefaultAreas({{QStringLiteral("Támogatás"), support_, 3}, {QStringLiteral("Bevezetés"), -1, 4}});
    int projectId = -1;
    EXPECT_TRUE(RunWizard([&](TfrmWProject* wizard) {
        Next(wizard);
        Next(wizard);
        auto* areas = Child<QTreeWidget>(wizard, "lvAreas");
        ASSERT_EQ(areas->topLevelItemCount(), 2);
        EXPECT_EQ(areas->topLevelItem(0)->text(1), QStringLiteral("Támogatás"));
        EXPECT_EQ(areas->topLevelItem(0)->text(2), QStringLiteral("Felhasználó 3"));
        EXPECT_EQ(areas->topLevelItem(1)->checkState(0), Qt::Checked);
        EXPECT_EQ(areas->currentItem(), areas->topLevelItem(0));
        // Of the three rows in the end, this one is left out, so two areas are made.
        areas->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        // Registered before btnNewArea is clicked, as the dialog is modal and runs within that
        // click.
        WhenModal<TfrmNewWArea>([this](TfrmNewWArea* dialog) {
            EXPECT_EQ(Child<QComboBox>(dialog, "cbContact")->currentText(), QStringLiteral("Felhasználó 2"))
                << "the project's contact proposed";
            auto* type = Child<QComboBox>(dialog, "cbType");
            type->setCurrentIndex(type->findData(training_));
            // QComboBox emits activated when a user chooses, not on setCurrentIndex, so the choice
            // has to be announced by hand for the dialog to act on it.
            emit type->activated(type->currentIndex());
            Child<QPushButton>(dialog, "btnOk")->click();
        });
        Child<QPushButton>(wizard, "btnNewArea")->click();
        ASSERT_EQ(areas->topLevelItemCount(), 3);
        // No name was typed, so the dialog took the type's name.
        EXPECT_EQ(areas->topLevelItem(2)->text(0), QStringLiteral("Oktatás"));
        Next(wizard);
        EXPECT_EQ(Child<QLabel>(wizard, "lbResult")->text(),
                  QStringLiteral("A projekt sikeresen létrejött, az alábbi területekkel:"));
        auto* created = Child<QListWidget>(wizard, "lbCreated");
        ASSERT_EQ(created->count(), 2);
        // The unchecked row is missing and the others keep their list order, with the new area
        // last.
        EXPECT_EQ(created->item(0)->text(), QStringLiteral("- Támogatás (Felhasználó 3)"));
        EXPECT_EQ(created->item(1)->text(), QStringLiteral("- Oktatás (Felhasználó 2)"));
        projectId = wizard->ProjectID();
        Next(wizard);
    }));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from kova.AREAS where PrID=?"), {projectId}), 2);
    // The contact tells the two areas apart: 3 came from the file, 2 is the project's contact
    // proposed in the dialog.
    EXPECT_EQ(Scalar(QStringLiteral("select ArTypeID from kova.AREAS where PrID=? and Contact=3"), {projectId}), support_);
    EXPECT_EQ(Scalar(QStringLiteral("select ArTypeID from kova.AREAS where PrID=? and Contact=2"), {projectId}),
              training_);
}

TEST_F(TfrmWProjectTest, NextOnTheProjectPageWantsANameAndAContact)
{
    EXPECT_FALSE(RunWizard(
        [](TfrmWProject* wizard) {
            Next(wizard);
            auto* next = Child<QPushButton>(wizard, "btnNext");
            EXPECT_FALSE(next->isEnabled()) << "no contact given: \"(Nincs)\"";
            // From here the two conditions are broken one at a time: first the name is emptied
            // while the contact is set, then the name is given back and the contact taken away.
            SelectContact(wizard, QStringLiteral("Felhasználó 3"));
            EXPECT_TRUE(next->isEnabled());
            Child<QLineEdit>(wizard, "edName")->clear();
            EXPECT_FALSE(next->isEnabled());
            Child<QLineEdit>(wizard, "edName")->setText(QStringLiteral("X"));
            SelectContact(wizard, QStringLiteral("(Nincs)"));
            EXPECT_FALSE(next->isEnabled());
            Child<QPushButton>(wizard, "btnCancel")->click();
        },
        -1));
    // Cancelling on the project page writes nothing.
    EXPECT_EQ(Projects(), 0);
}

TEST_F(TfrmWProjectTest, EveryAccessKeyOfTheWizardsLabelsLeadsToAControl)
{
    RunWizard(
        [](TfrmWProject* wizard) {
            // The search goes through the whole widget tree, so labels on pages not shown at the
            // moment are checked without stepping to them.
            for (const QLabel* label : wizard->findChildren<QLabel*>()) {
                const QString text = label->text();
                // "&&" is a plain ampersand; any other one marks an access key.
                if (QString(text).remove(QStringLiteral("&&")).contains(u'&')) {
                    // QLabel hands its access key to its buddy; without one the key is underlined
                    // but leads nowhere.
                    EXPECT_NE(label->buddy(), nullptr) << text.toStdString();
                }
            }
            Child<QPushButton>(wizard, "btnCancel")->click();
        },
        -1);
}

TEST_F(TfrmWProjectTest, TheAreaDialogNamesByTypeOnlyWhatTheUserDidNotName)
{
    struct Case {
        const char* what;
        QString typed;
        QString type;
        QString name;
    };
    // The rule behind the rows: a name that is empty or equals some type's name follows the chosen
    // type, and any other name stays. "Támogatás" with the type "Oktatás" becomes "Oktatás", while
    // "Saját" is kept.
    const Case cases[] = {
        {"empty name takes the type's", QString(), QStringLiteral("Oktatás"), QStringLiteral("Oktatás")},
        {"a type's name follows the type", QStringLiteral("Támogatás"), QStringLiteral("Oktatás"), QStringLiteral("Oktatás")},
        {"a typed name stays", QStringLiteral("Saját"), QStringLiteral("Oktatás"), QStringLiteral("Saját")},
        {"none empties a type's name", QStringLiteral("Oktatás"), QStringLiteral("(Nincs)"), QString()},
    };
    RunWizard([&](TfrmWProject* wizard) {
        Next(wizard);
        Next(wizard);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            WhenModal<TfrmNewWArea>([&](TfrmNewWArea* dialog) {
                auto* name = Child<QLineEdit>(dialog, "edName");
                auto* type = Child<QComboBox>(dialog, "cbType");
                // The name goes in first, because the dialog judges it at the moment the type is
                // activated.
                name->setText(c.typed);
                type->setCurrentIndex(type->findText(c.type));
                emit type->activated(type->currentIndex());
                EXPECT_EQ(name->text(), c.name);
                // Rejected dialogs must add no row; the list is checked to be empty at the end.
                dialog->reject();
            });
            Child<QPushButton>(wizard, "btnNewArea")->click();
        }
        WhenModal<TfrmNewWArea>([](TfrmNewWArea* dialog) {
            auto* ok = Child<QPushButton>(dialog, "btnOk");
            // The project's contact is already proposed, so a name is enough to enable OK, and
            // taking the contact away disables it again.
            Child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("Terület"));
            EXPECT_TRUE(ok->isEnabled());
            SelectContact(dialog, QStringLiteral("(Nincs)"));
            EXPECT_FALSE(ok->isEnabled());
            dialog->reject();
        });
        Child<QPushButton>(wizard, "btnNewArea")->click();
        EXPECT_EQ(Child<QTreeWidget>(wizard, "lvAreas")->topLevelItemCount(), 0);
        Child<QPushButton>(wizard, "btnCancel")->click();
    });
}

TEST_F(TfrmWProjectTest, LeavingAfterTheProjectWasMadeStillAnswersMade)
{
    EXPECT_TRUE(RunWizard([](TfrmWProject* wizard) {
        Next(wizard);
        Next(wizard);
        Next(wizard);
        ASSERT_EQ(wizard->PageIndex(), 3);
        // On the result page the project is already in the database, so Cancel merely closes the
        // wizard and the answer stays true. The second run cancels on the first page, where
        // nothing has been made yet.
        Child<QPushButton>(wizard, "btnCancel")->click();
    }));
    EXPECT_EQ(Projects(), 1);
    EXPECT_FALSE(RunWizard([](TfrmWProject* wizard) { Child<QPushButton>(wizard, "btnCancel")->click(); }));
    EXPECT_EQ(Projects(), 1);
}

TEST_F(TfrmWProjectTest, AFailureAtTheSecondAreaMakesNothingAndStaysOnTheAreaPage)
{
    WriteDefaultAreas({{QStringLiteral("Első"), support_, 3}, {QStringLiteral("Második"), support_, 3}});
    // The area counter's next-but-one ID taken by a row of its own.
    const int blocker = AddArea(AddProject(QStringLiteral("Régi")), QStringLiteral("Régi terület"));
    // With LastID at 10, the first new area takes 11 and the second would take 12, the ID the
    // blocking row is moved to. The failure thus comes after the project and one area have been
    // inserted.
    const int last = Scalar(QStringLiteral("select LastID from kova.KOVAIDS where TableName='AREAS'"));
    Exec(QStringLiteral("update kova.AREAS set ID=? where ID=?"), {last + 2, blocker});
    // Includes the ID counters, so the failed attempt has to give back the numbers it took as well
    // as its rows.
    const QString before = Export({QStringLiteral("PROJECTS"), QStringLiteral("AREAS"), QStringLiteral("KOVAIDS")});
    EXPECT_TRUE(RunWizard([&](TfrmWProject* wizard) {
        Next(wizard);
        Next(wizard);
        Next(wizard);
        EXPECT_EQ(wizard->PageIndex(), 2);
        EXPECT_EQ(wizard->ProjectID(), -1);
        EXPECT_EQ(Boxes().Boxes().size(), 1u) << "the error is shown";
        EXPECT_EQ(Export({QStringLiteral("PROJECTS"), QStringLiteral("AREAS"), QStringLiteral("KOVAIDS")}), before);
        // With the blocking row gone, the same page can be tried again. This works without
        // reopening the wizard because the failed attempt left nothing behind.
        Exec(QStringLiteral("delete from kova.AREAS where ID=?"), {last + 2});
        Next(wizard);
        EXPECT_EQ(wizard->PageIndex(), 3);
        Next(wizard);
    }));
    // The old project and the new one. The old area was deleted above, so the two areas counted
    // next are both the wizard's.
    EXPECT_EQ(Projects(), 2);
    EXPECT_EQ(Areas(), 2);
}

TEST_F(TfrmWProjectTest, TheDefaultAreaFileIsFoundBesideTheProgramAndADamagedOneOffersNothing)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        int rows;
        size_t boxes;
    };
    kova::setup::TAreaFile file;
    kova::setup::TAreaFileArea area;
    area.Name = QStringLiteral("Egyetlen");
    area.DueDate = kova::data::NoDate();
    area.Contact = 3;
    file.Areas.push_back(area);
    const QByteArray good = kova::setup::WriteAreaFile(file);
    // The second case loses its last five bytes, which is enough for the whole file to be refused:
    // no row and one message.
    const Case cases[] = {{"a relative name", good, 1, 0}, {"a record cut by the end", good.left(good.size() - 5), 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = Boxes().Boxes().size();
        // The name is appended without a separator, so ProgramDir has to end with one. Each pass
        // overwrites the file of the one before.
        kova::setup::SaveAreaFile(PrgIni().ProgramDir + QStringLiteral("alap.area"), c.bytes);
        Com().DM().Settings.AlapertelmezettTeruletek = QStringLiteral("alap.area");
        RunWizard([&](TfrmWProject* wizard) {
            // The list is already filled on the first page; no Next is needed before looking at
            // it.
            EXPECT_EQ(Child<QTreeWidget>(wizard, "lvAreas")->topLevelItemCount(), c.rows);
            Child<QPushButton>(wizard, "btnCancel")->click();
        });
        ASSERT_EQ(Boxes().Boxes().size(), before + c.boxes);
        if (c.boxes) {
            EXPECT_EQ(Boxes().LastBox().Text, QStringLiteral("Hibás a feldolgozandó állomány szerkezete"));
        }
    }
    EXPECT_EQ(Projects(), 0);
}
