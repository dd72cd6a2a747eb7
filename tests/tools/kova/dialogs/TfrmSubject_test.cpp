// "Egyéni tárgyak": the list's edits, what OK writes, and two users saving
// their subjects at once.
#include "tests/tools/kova/dialogs/KovaSessionFixture.h"

#include "base/core/CodePage.h"
#include "tests/kit/SelfChild.h"
#include "tests/kit/WhenModal.h"
#include "tools/kova/common/KovaIniFile.h"
#include "tools/kova/common/KovaTemplates.h"
#include "tools/kova/dialogs/TfrmSubject.h"

#include <QFile>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>

#include <sys/wait.h>

#include <cstdlib>

using namespace kova::common;
using kova::dialogs::TfrmSubject;

namespace {

// Both writers loop this many times, so the last pair each leaves behind carries the number 39,
// which the closing expectations of the two-writer test compute as SavesPerWriter - 1.
constexpr int SavesPerWriter = 40;
// The parent hands the subject file's path to the child process in this environment variable.
// Where it is not set, the child's test skips itself, so an ordinary run of the whole program does
// not write there.
constexpr char ChildFileVariable[] = "KOVA_SUBJECTS_CHILD_FILE";

QStringList Listed(const TfrmSubject& dialog)
{
    return dialog.Subjects();
}

// The next input box gets the answer (nullptr: cancelled).
void AnswerInput(const char* answer)
{
    // Call this before the click that opens the box, because the click comes back only once the
    // box is closed. The lambda copies the pointer, since it runs after AnswerInput has returned;
    // the text must therefore outlive the call, as string literals do.
    WhenModal<QInputDialog>([answer](QInputDialog* box) {
        EXPECT_EQ(box->windowTitle(), "Tárgy");
        EXPECT_EQ(box->labelText(), "Új érték");
        // A null answer and an empty one take different ways: nullptr rejects the box, while ""
        // accepts it with an empty text. The step table tries both and expects no change from
        // either.
        if (answer == nullptr) {
            box->reject();
            return;
        }
        box->setTextValue(QString::fromUtf8(answer));
        box->accept();
    });
}

// The pair one save writes: Numbered("gyerek", 39) gives "gyerek 39 a" and "gyerek 39 b". As both
// entries carry the save's number, a section mixed from two saves would not compare equal.
QStringList Numbered(const QString& stem, int save)
{
    return {QStringLiteral("%1 %2 a").arg(stem).arg(save), QStringLiteral("%1 %2 b").arg(stem).arg(save)};
}

}  // namespace

class TfrmSubjectTest : public KovaSessionTest {
protected:
    QString FileName() const { return TKovaCom::GetSubjectFileName(); }
    // Stores the text as Windows-1250 bytes, so the accented letters of the samples pass through
    // the code page conversion when the subjects are read.
    void WriteFile(const QString& text)
    {
        installation_.WriteFile(FileName(), ToCp1250(text));
    }
};

TEST_F(TfrmSubjectTest, NewModifiedAndDeletedSubjectsAndWhatOkWrites)
{
    // User 1's entries stand in reverse alphabetical order, so the first expectation also proves
    // that the dialog sorts them. Section 2 belongs to another user and must come through the save
    // unchanged.
    WriteFile(QStringLiteral("[1]\r\n0=Számla\r\n1=Ajánlat\r\n[2]\r\n0=Más\r\n"));
    TfrmSubject dialog(1, nullptr);
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lbSubjects"));
    auto* modify = dialog.findChild<QPushButton*>(QStringLiteral("btnModify"));
    auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("btnDelete"));
    EXPECT_EQ(Listed(dialog), (QStringList{"Ajánlat", "Számla"}));
    // No row is selected after opening, and both buttons need one.
    EXPECT_FALSE(modify->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    // The steps build on each other: each starts from the list the one before it left, and row
    // counts in that sorted list. Row 1 of Ajánlat, Csere, Számla is "Csere"; renamed to "Zárás"
    // it moves to the end. Renaming row 0 to "Számla", which is already listed, changes nothing.
    struct Step {
        const char* button;
        int row;  // selected first; -1 none
        const char* answer;
        QStringList listed;
    } steps[] = {
        {"btnNew", -1, "Csere", {"Ajánlat", "Csere", "Számla"}},
        {"btnNew", -1, "Számla", {"Ajánlat", "Csere", "Számla"}},  // already there: nothing changes
        {"btnNew", -1, "", {"Ajánlat", "Csere", "Számla"}},
        {"btnNew", -1, nullptr, {"Ajánlat", "Csere", "Számla"}},
        {"btnModify", 1, "Zárás", {"Ajánlat", "Számla", "Zárás"}},
        {"btnModify", 0, "Számla", {"Ajánlat", "Számla", "Zárás"}},
        {"btnDelete", 0, nullptr, {"Számla", "Zárás"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " " + (step.answer ? step.answer : "-"));
        if (step.row >= 0) {
            list->setCurrentRow(step.row);
            ASSERT_TRUE(modify->isEnabled());
        }
        // Deleting asks for no text, so an answer prepared for it would find no box to close.
        if (std::string(step.button) != "btnDelete")
            AnswerInput(step.answer);
        dialog.findChild<QPushButton*>(QLatin1String(step.button))->click();
        EXPECT_EQ(Listed(dialog), step.listed);
    }
    dialog.Save();
    // Five subjects have been in the list in turn, but the saved section holds just the two that
    // remain, under the keys 0 and 1.
    const TKovaIniFile file(FileName());
    EXPECT_EQ(file.KeyNames(QStringLiteral("1")), (QStringList{"0", "1"}));
    EXPECT_EQ(ReadSubjects(FileName(), 1), (QStringList{"Számla", "Zárás"}));
    EXPECT_EQ(ReadSubjects(FileName(), 2), QStringList{"Más"});
}

TEST_F(TfrmSubjectTest, TheOptionsDialogsEntryWritesOnlyOnOk)
{
    WriteFile(QStringLiteral("[1]\r\n0=Számla\r\n"));
    // The callback runs while RunSubjectsDialog is still waiting for the dialog to close. The
    // answer for the input box is prepared inside it, as that box opens on top of the dialog.
    WhenModal<TfrmSubject>([](TfrmSubject* dialog) {
        AnswerInput("Új tárgy");
        dialog->findChild<QPushButton*>(QStringLiteral("btnNew"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    com_->Windows.RunSubjectsDialog(1);
    EXPECT_EQ(ReadSubjects(FileName(), 1), QStringList{"Számla"});

    WhenModal<TfrmSubject>([](TfrmSubject* dialog) {
        AnswerInput("Új tárgy");
        dialog->findChild<QPushButton*>(QStringLiteral("btnNew"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    com_->Windows.RunSubjectsDialog(1);
    EXPECT_EQ(ReadSubjects(FileName(), 1), (QStringList{"Számla", "Új tárgy"}));
}

TEST_F(TfrmSubjectTest, AUserWhoOpenedTheDialogEarlierKeepsTheOthersSavedSection)
{
    WriteFile(QStringLiteral("[1]\r\n0=Egy\r\n[2]\r\n0=Kettő\r\n"));
    // Both dialogs read the file before either saves, so the first one's view of section 2 is out
    // of date when its turn comes.
    TfrmSubject first(1, nullptr);
    TfrmSubject second(2, nullptr);
    AnswerInput("Harmadik");
    second.findChild<QPushButton*>(QStringLiteral("btnNew"))->click();
    second.Save();
    // The save may replace section 1 alone. Writing back the whole file as it was read at opening
    // would lose "Harmadik".
    first.Save();  // read before the other's save
    EXPECT_EQ(ReadSubjects(FileName(), 2), (QStringList{"Harmadik", "Kettő"}));
    EXPECT_EQ(ReadSubjects(FileName(), 1), QStringList{"Egy"});
}

// The other workstation of the test below: saves user 2's subjects while
// the parent saves user 1's.
TEST(SubjectsChildWriter, SavesItsSection)
{
    const char* file = std::getenv(ChildFileVariable);
    if (file == nullptr)
        GTEST_SKIP() << "run by the two-writer test";
    for (int save = 0; save < SavesPerWriter; ++save)
        WriteSubjects(QString::fromLocal8Bit(file), 2, Numbered(QStringLiteral("gyerek"), save));
}

TEST_F(TfrmSubjectTest, TwoWorkstationsSavingAtOnceLoseNoSection)
{
    WriteFile(QStringLiteral("[3]\r\n0=Marad\r\n"));
    const std::string file = FileName().toStdString();
    // The child is this same test program started again, with the filter narrowed to the one
    // writer test and the path in its environment.
    testkit::TSelfChild child = testkit::StartSelf(
        {{ChildFileVariable, file}, {"GTEST_FILTER", "SubjectsChildWriter.SavesItsSection"}});
    // Checked before the wait, because waitpid takes 0 or a negative number as a group of children
    // or any child instead of one process.
    ASSERT_GT(child.pid, 0);
    for (int save = 0; save < SavesPerWriter; ++save)
        WriteSubjects(FileName(), 1, Numbered(QStringLiteral("szülő"), save));
    int status = 0;
    // The file has its final content only after the child has ended, so nothing is read from it
    // before this.
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    close(child.output);
    close(child.input);
    // A skipped test also ends with status 0, so this alone does not prove that the child wrote
    // anything; the check of user 2's section below does.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadSubjects(FileName(), 1), Numbered(QStringLiteral("szülő"), SavesPerWriter - 1));
    EXPECT_EQ(ReadSubjects(FileName(), 2), Numbered(QStringLiteral("gyerek"), SavesPerWriter - 1));
    EXPECT_EQ(ReadSubjects(FileName(), 3), QStringList{"Marad"});
    // Once both writers have finished, no lock file may stay beside the subject file.
    EXPECT_FALSE(QFile::exists(FileName() + QStringLiteral(".lock")));
}
