/*
 * Checks the root folder prompt by setting its controls and calling its actions directly, without
 * running it as a modal dialog. Each test has a temporary folder with one existing root and a
 * store naming it. TRootDirList reads that store and is handed to the prompt, and the outcome is
 * read back from the list.
 */
#include "app/startup/TfrmRootDirSelect.h"

#include "base/core/TPrfStdDialogs.h"
#include "base/settings/RootDirList.h"
#include "platform/RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RootDirPromptTest : public ::testing::Test {
protected:
    RootDirPromptTest()
    {
        // A process can have only one QApplication, so one is made here only if none exists yet.
        if (!QApplication::instance())
            application_ = std::make_unique<QApplication>(argc_, argv_);
        QDir().mkpath(Root());
        RegistryStore(Store()).WriteString(MachineRegKey, QStringLiteral("RootDir1"), Root());
    }
    QString Root() const { return dir_.path() + QStringLiteral("/Gyökér Egy/"); }
    QString Store() const { return dir_.path() + QStringLiteral("/machine.json"); }

    QTemporaryDir dir_;
    int argc_ = 1;
    char name_[9] = "ugyvitel";
    // QApplication keeps references to argc and argv, so they are members declared before
    // application_ and outlive it.
    char* argv_[1] = {name_};
    std::unique_ptr<QApplication> application_;
};

TEST_F(RootDirPromptTest, ActionsFollowTheChosenEntry)
{
    TRootDirList list(Store());
    TfrmRootDirSelect prompt(list, QStringLiteral("/no/such/folder"));
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("A borvika elérési útvonala"));
    // Row 0 is the custom folder and row 1 the stored root.
    EXPECT_EQ(prompt.lbRegistry->count(), 2);
    EXPECT_FALSE(prompt.aFRendben->isEnabled()) << "the custom folder does not exist";
    EXPECT_FALSE(prompt.aFTorol->isEnabled());

    prompt.lbRegistry->setCurrentRow(1);
    EXPECT_EQ(prompt.sioEgyeni->text(), Root());
    EXPECT_FALSE(prompt.sioEgyeni->isEnabled());
    EXPECT_FALSE(prompt.cbValaszthato->isEnabled());
    EXPECT_TRUE(prompt.aFRendben->isEnabled());
    EXPECT_TRUE(prompt.aFTorol->isEnabled());

    prompt.aFRendbenExecute();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(list.StoredRoot(), Root());
}

TEST_F(RootDirPromptTest, ACustomFolderJoinsTheListWhenTicked)
{
    TRootDirList list(Store());
    TfrmRootDirSelect prompt(list, dir_.path());
    prompt.cbValaszthato->setChecked(true);
    prompt.aFRendbenExecute();
    // The path was given without a closing slash; the list stores it with one.
    EXPECT_EQ(list.Entries().value(2), dir_.path() + u'/');
    EXPECT_EQ(list.StoredRoot(), dir_.path() + u'/');

    TfrmRootDirSelect again(list, QString());
    // Row 1 is the stored root. Once it is deleted, the folder added above moves from entry 2 to
    // entry 1.
    again.lbRegistry->setCurrentRow(1);
    again.aFTorolExecute();
    EXPECT_EQ(list.Entries(), (QStringList{TRootDirList::CustomEntry(), dir_.path() + u'/'}));
}

} // namespace
