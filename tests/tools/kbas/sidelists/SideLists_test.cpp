// The keyword, see-also and attached-file lists of a topic as the main
// window loads them when it is shown and writes them when it is left.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/kit/FailingDeletes.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/chooser/TfrmLinks.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/demo/KbasDemo.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmMain.h"
#include "tools/kbas/sidelists/KbaSideLists.h"
#include "tools/kbas/sidelists/TKbaSideLists.h"
#include "tools/kbas/structure/KbaStructure.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/ATTFILES.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace kbas;

namespace {

// Copies exactly eight bytes without looking for a terminator, so the argument must supply at
// least eight.
QByteArray Id(const char* text) { return QByteArray(text, 8); }

// Two users stand for the two sides of the rights checks: DEMO has every right bit set, OLVASO has
// just rtPrivate. The lists are changed through the window's controls, and the results are read
// back from the record files.
class SideLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        TKbaFiles files;
        kbas_.Open(files);
        EnsureAdministrator(*files.Users, QStringLiteral("KAVOT"));
        TUserRecord demo = MakeUser(QString(), QStringLiteral("DEMO"), QStringLiteral("demo"), QStringLiteral("d@x.hu"),
                                    0xFFFFFFFFu);
        ASSERT_TRUE(InsertNewUser(*files.Users, demo));
        TUserRecord reader = MakeUser(QString(), QStringLiteral("OLVASO"), QStringLiteral("olvas"), QStringLiteral("o@x.hu"),
                                      uint32_t(rtPrivate));
        ASSERT_TRUE(InsertNewUser(*files.Users, reader));
        // The user records are written by now. The handles are let go before SeedTopics, which
        // works from the directories.
        files.Users.reset();
        files.Topics.reset();
        QString error;
        ASSERT_EQ(SeedTopics(QStringLiteral(KBAS_DEMO_SEED "/kbas/topics.seed"), kbas_.HelpDir(), kbas_.ProgramDir(), error),
                  0)
            << error.toStdString();
        // Ends in a slash so that tests can append a file name directly.
        kbafiles_ = kbas_.HelpDir() + QStringLiteral("/Kbafiles/");
    }

    std::unique_ptr<TfrmMain> LogIn(const QString& name = QStringLiteral("DEMO"), const QString& password = QStringLiteral("demo"))
    {
        // The login dialog is modal and opens while the window is being constructed, so its
        // handler has to be set before make_unique.
        WhenModal<TfrmKbasLogin>([name, password](TfrmKbasLogin* login) {
            login->edtUser->setText(name);
            login->edtPassword->setText(password);
            login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
            login->BtnRendben->click();
        });
        auto window = std::make_unique<TfrmMain>(TKbasArguments{});
        // Topic paths are filled in separately from the window's start; waiting here gives each
        // test a settled window.
        window->WaitForPaths();
        return window;
    }
    // The keyword asked by "Új kulcssszó", typed and confirmed.
    static void AnswerKeyword(const QString& word)
    {
        // Has to be called before the click that opens the dialog, since that click doesn't return
        // until the dialog is closed. The title check makes sure that the keyword prompt is the
        // dialog being answered.
        WhenModal<QDialog>([word](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Új kulcssszó"));
            dialog->findChild<TSuperIO*>(QStringLiteral("SIO"))->SetText(word);
            dialog->findChild<TBtnRendben*>()->click();
        });
    }
    // The topic picked in the chooser with "&Rendben".
    static void AnswerId(const char* id)
    {
        WhenModal<TfrmLinks>([id](TfrmLinks* chooser) {
            chooser->SelectTopic(QByteArray(id, 8));
            chooser->btnok->click();
        });
    }
    static QStringList Rows(QTreeWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0);
        return rows;
    }
    // Jumping to another topic is what writes the lists of the topic being left, so tests call
    // this before they read the record files.
    static void Leave(TfrmMain& window, const char* to = "A0000000") { window.JumpTo(Id(to)); }
    static void Attach(TfrmMain& window, const char* id, const QString& name)
    {
        // Inserts the record directly, past the list's own checks, so a test can store a name that
        // AddFile wouldn't produce, such as one with "..". The structure is zeroed first, so unset
        // fields hold no stray bytes.
        schema::ATTFILES_Record file{};
        std::memcpy(file.TopicId, id, 8);
        SetField(file.FileName, sizeof file.FileName, name);
        TKey key(Id(id));
        // Btrieve takes the record length from the caller with each insert, so it is set right
        // before the call.
        window.Files().AttFiles->DataLen = sizeof file;
        ASSERT_TRUE(window.Files().AttFiles->btrv(engine::op::kInsert, &file, 0, key.bytes));
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        // Creates missing folders first, since opening a file for writing doesn't. Writing again
        // to the same path replaces the content, and the file is closed when the function returns.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
    QString kbafiles_;
};

TEST_F(SideLists, KeywordsAreStoredUpperCaseCutTo30AndAsListed)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    TKbaSideLists& lists = *window->SideLists();
    window->JumpTo(Id("B0000002"));
    ASSERT_EQ(Rows(window->lvKeywords), QStringList{QStringLiteral("NAPLÓ")});
    // The 31 letters come back as 30, so the cut falls after the thirtieth character. The accented
    // words show that upper-casing covers Hungarian letters too.
    const struct {
        QString typed;
        QString stored;
    } cases[] = {
        {QStringLiteral("áfa"), QStringLiteral("ÁFA")},
        {QStringLiteral("őszi zárás űrlap"), QStringLiteral("ŐSZI ZÁRÁS ŰRLAP")},
        {QString(31, u'k'), QString(30, u'K')},
        {QStringLiteral("áfa"), QStringLiteral("ÁFA")},  // twice: two records
    };
    for (const auto& c : cases) {
        AnswerKeyword(c.typed);
        lists.btnKeyAdd->click();
    }
    // One seeded keyword plus four typed ones; the repeated word counts again, as keywords aren't
    // merged.
    EXPECT_EQ(window->pcLists->tabText(2), QStringLiteral("&Kulcsszavak: 5"));
    Leave(*window);
    // Read from the file, not the list, to show that leaving stored the keywords in list order.
    // The next jump then loads the same five back.
    EXPECT_EQ(ReadKeywords(*window->Files().Keywords, Id("B0000002")),
              (QStringList{QStringLiteral("NAPLÓ"), cases[0].stored, cases[1].stored, cases[2].stored, cases[3].stored}));
    window->JumpTo(Id("B0000002"));
    EXPECT_EQ(Rows(window->lvKeywords),
              (QStringList{QStringLiteral("NAPLÓ"), cases[0].stored, cases[1].stored, cases[2].stored, cases[3].stored}));

    // Deleted from the list: gone at the next save; the first row selected.
    window->lvKeywords->setCurrentItem(window->lvKeywords->topLevelItem(1));
    // Row 1 is the first of the two "ÁFA" entries. Its twin stays, so five records become four
    // after leaving.
    lists.btnKeyDelete->click();
    EXPECT_EQ(window->lvKeywords->currentItem(), window->lvKeywords->topLevelItem(0));
    Leave(*window);
    EXPECT_EQ(ReadKeywords(*window->Files().Keywords, Id("B0000002")).size(), 4);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(SideLists, RightsAndTheMissingSelectionRefuse)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("OLVASO"), QStringLiteral("olvas"));
    TKbaSideLists& lists = *window->SideLists();
    window->JumpTo(Id("B0000001"));
    ASSERT_EQ(window->lvSeeAlso->topLevelItemCount(), 1);
    // A row is selected in both lists so that the delete and modify buttons are enabled; otherwise
    // a click would do nothing and the refusal would not be reached.
    window->lvSeeAlso->setCurrentItem(window->lvSeeAlso->topLevelItem(0));
    window->lvKeywords->setCurrentItem(window->lvKeywords->topLevelItem(0));
    const struct {
        QPushButton* button;
        const char* refusal;
    } cases[] = {
        {lists.btnKeyAdd, "A kulcsszavak nem módosítahtóak."},
        {lists.btnKeyDelete, "A kulcsszavak nem módosítahtóak."},
        {lists.btnKeyModify, "A kulcsszavak nem módosítahtóak."},
        {lists.btnLinkAdd, "A lista nem módosítható."},
        {lists.btnLinkDelete, "A lista nem módosítható."},
        {lists.btnFileAdd, "Az állomány nem módosítható."},
    };
    // The missing right doesn't disable the buttons: each stays clickable, and the refusal comes
    // as a message box on the click.
    for (const auto& c : cases) {
        ASSERT_TRUE(c.button->isEnabled()) << c.refusal;
        c.button->click();
        ASSERT_FALSE(boxes_.Boxes().empty());
        EXPECT_EQ(boxes_.LastBox().Text, QString::fromUtf8(c.refusal));
    }
    // Called directly instead of through its button; this refusal has a wording of its own.
    lists.RemoveFileFromList();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A kapcsolódó állományok listája nem módosítható."));
    EXPECT_EQ(window->lvSeeAlso->topLevelItemCount(), 1);

    // With the rights but no topic.
    const std::unique_ptr<TfrmMain> editor = LogIn();
    // An invalid index clears the selection. That disables the add button, so the methods are
    // called directly to show that they check for a topic themselves.
    editor->tvTopics->setCurrentIndex(QModelIndex());
    EXPECT_FALSE(editor->SideLists()->btnKeyAdd->isEnabled());
    editor->SideLists()->AddKeyword();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs kiválasztott téma"));
    editor->SideLists()->AddFile(kbafiles_ + QStringLiteral("keresesi_peldak.txt"));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs kiválasztott téma"));
}

TEST_F(SideLists, SeeAlsoLinksListATopicOnceAndDropDeletedOnes)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    TKbaSideLists& lists = *window->SideLists();
    window->JumpTo(Id("B0000008"));
    ASSERT_EQ(Rows(window->lvSeeAlso), QStringList{QStringLiteral("Könyvelés")});
    // B0000009 is picked twice but listed once, so the seeded link and three picks give three
    // rows. Keywords behave differently and keep their duplicates.
    for (const char* id : {"B0000009", "B0000009", "A0000003"}) {
        AnswerId(id);
        lists.btnLinkAdd->click();
    }
    EXPECT_EQ(Rows(window->lvSeeAlso), (QStringList{QStringLiteral("Könyvelés"), QStringLiteral("Nyitó tételek"),
                                                    QStringLiteral("Hozzászólás: gyors ugrás")}));
    Leave(*window);
    EXPECT_EQ(ReadLinks(*window->Files().Links, Id("B0000008")),
              (QList<QByteArray>{Id("B0000000"), Id("B0000009"), Id("A0000003")}));

    // The comment deleted: its link is not shown and goes at the next save.
    ASSERT_TRUE(DeleteTopicTree(window->Files(), Id("A0000003")));
    // The link record still exists, but its topic doesn't, so two of three records are shown. No
    // link is edited during this visit, yet leaving rewrites the list without the dead one.
    window->JumpTo(Id("B0000008"));
    EXPECT_EQ(Rows(window->lvSeeAlso), (QStringList{QStringLiteral("Könyvelés"), QStringLiteral("Nyitó tételek")}));
    EXPECT_EQ(window->pcLists->tabText(0), QStringLiteral("Lá&sd még: 2"));
    Leave(*window);
    EXPECT_EQ(ReadLinks(*window->Files().Links, Id("B0000008")), (QList<QByteArray>{Id("B0000000"), Id("B0000009")}));

    // A double click jumps; the last row deleted disables the button.
    window->JumpTo(Id("B0000008"));
    // The second column holds each topic's path, which arrives after the rows themselves, so it is
    // awaited before being read.
    window->WaitForPaths();
    EXPECT_EQ(window->lvSeeAlso->topLevelItem(0)->text(1), QString()) << "a top-level topic";
    EXPECT_EQ(window->lvSeeAlso->topLevelItem(1)->text(1), QStringLiteral("Évzárás"));
    // Emitting the signal stands in for the mouse. The jump is done when the call returns, so no
    // wait follows.
    emit window->lvSeeAlso->itemDoubleClicked(window->lvSeeAlso->topLevelItem(1), 0);
    EXPECT_EQ(window->SelectedId(), Id("B0000009"));
    window->JumpTo(Id("A0000002"));
    window->lvSeeAlso->setCurrentItem(window->lvSeeAlso->topLevelItem(0));
    // This was the topic's one link; with the list empty nothing is left to delete, and the button
    // goes grey.
    lists.btnLinkDelete->click();
    EXPECT_FALSE(lists.btnLinkDelete->isEnabled());
}

TEST_F(SideLists, AttachedFilesKeepTheirFolderAndNeverLeaveKbafiles)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    TKbaSideLists& lists = *window->SideLists();
    // The name on disk and the attached name differ in case. The list has to match them regardless
    // and show the spelling found on disk.
    Write(kbafiles_ + QStringLiteral("Jelentes/Ev Vege.TXT"), "zaras");
    // Lies in the help directory, one level above Kbafiles, where the stored name "../titok.txt"
    // would lead.
    Write(kbas_.HelpDir() + QStringLiteral("/titok.txt"), "kint");
    Attach(*window, "B0000009", QStringLiteral("jelentes/ev vege.txt"));
    window->JumpTo(Id("B0000009"));
    ASSERT_EQ(Rows(window->lvFiles), QStringList{QStringLiteral("Ev Vege.TXT")});
    // The second column is the size in bytes; "zaras" has five.
    EXPECT_EQ(window->lvFiles->topLevelItem(0)->text(1), QStringLiteral("5"));

    // Brought in from outside: copied under its name.
    const QString outside = QDir::tempPath() + QStringLiteral("/kb150_melleklet.txt");
    Write(outside, "uj");
    lists.AddFile(outside);
    EXPECT_TRUE(QFile::exists(kbafiles_ + QStringLiteral("kb150_melleklet.txt")));
    Leave(*window);
    // The existing record keeps its own spelling and folder through the rewrite, although the list
    // shows the name as it is on disk.
    EXPECT_EQ(ReadAttachedNames(*window->Files().AttFiles, Id("B0000009")),
              (QStringList{QStringLiteral("jelentes/ev vege.txt"), QStringLiteral("kb150_melleklet.txt")}));

    // The same file again is the one there; another one of that name goes
    // in under a new name when the user agrees, or not at all.
    window->JumpTo(Id("B0000009"));
    // The content is still "uj", the same as the copy inside, so no question is asked and no row
    // or copy is added.
    lists.AddFile(outside);
    EXPECT_EQ(window->lvFiles->topLevelItemCount(), 2);
    Write(outside, "masik");
    // The question opens inside AddFile, so its answer is set before the call. With No the list
    // stays at two rows.
    boxes_.Answer(mrNo);
    lists.AddFile(outside);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Már van ilyen nevű állomány. Más néven csatolja?"));
    EXPECT_EQ(window->lvFiles->topLevelItemCount(), 2);
    boxes_.Answer(mrYes);
    lists.AddFile(outside);
    boxes_.Answer(mrYes);
    Write(outside, "harmadik");
    // The content differs once more and "_1" is taken by now, so the next free number gives "_2".
    lists.AddFile(outside);
    EXPECT_EQ(Rows(window->lvFiles), (QStringList{QStringLiteral("Ev Vege.TXT"), QStringLiteral("kb150_melleklet.txt"),
                                                  QStringLiteral("kb150_melleklet_1.txt"), QStringLiteral("kb150_melleklet_2.txt")}));
    // The first copy must still read "uj": later files of the same name get new names and never
    // overwrite it.
    QFile kept(kbafiles_ + QStringLiteral("kb150_melleklet.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "uj");
    lists.AddFile(QDir::tempPath() + QStringLiteral("/kb150_nincs.txt"));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nem létezô állomány"));

    // Off the list only: the file stays on the disk, the record goes.
    window->lvFiles->setCurrentItem(window->lvFiles->topLevelItem(0));
    lists.btnFileRemove->click();
    EXPECT_TRUE(QFile::exists(kbafiles_ + QStringLiteral("Jelentes/Ev Vege.TXT")));
    // Deleted: from the disk too.
    window->lvFiles->setCurrentItem(window->lvFiles->topLevelItem(2));
    // Removing the first row moved the others up, so index 2 is now "_2" and not "_1".
    lists.btnFileDelete->click();
    EXPECT_FALSE(QFile::exists(kbafiles_ + QStringLiteral("kb150_melleklet_2.txt")));
    Leave(*window);
    EXPECT_EQ(ReadAttachedNames(*window->Files().AttFiles, Id("B0000009")),
              (QStringList{QStringLiteral("kb150_melleklet.txt"), QStringLiteral("kb150_melleklet_1.txt")}));
    QFile::remove(outside);

    // A stored name reaching outside is shown missing, never opened nor
    // deleted; answered No, the records stay until shown again whole.
    Attach(*window, "B0000009", QStringLiteral("../titok.txt"));
    boxes_.Answer(mrNo);
    window->JumpTo(Id("B0000009"));
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Hiányzó állomány: ")));
    EXPECT_TRUE(boxes_.LastBox().Text.endsWith(QStringLiteral("\rKívánja eltávolítani a listából?")));
    // Three records but two rows: the name outside Kbafiles gets no row.
    EXPECT_EQ(window->lvFiles->topLevelItemCount(), 2);
    window->lvFiles->setCurrentItem(window->lvFiles->topLevelItem(0));
    lists.btnFileRemove->click();
    Leave(*window);
    // One row was removed, but the list was not shown whole. A rewrite from the rows would also
    // lose the record the user chose to keep, so leaving writes nothing and all three remain.
    EXPECT_EQ(ReadAttachedNames(*window->Files().AttFiles, Id("B0000009")).size(), 3) << "no rewrite";
    EXPECT_TRUE(QFile::exists(kbas_.HelpDir() + QStringLiteral("/titok.txt")));
    // Yes drops the record at once, and the rewrite stays off for this show.
    boxes_.Answer(mrYes);
    window->JumpTo(Id("B0000009"));
    // Read before leaving the topic: the unwanted record went during the jump itself, when the
    // question was answered.
    EXPECT_EQ(ReadAttachedNames(*window->Files().AttFiles, Id("B0000009")),
              (QStringList{QStringLiteral("kb150_melleklet.txt"), QStringLiteral("kb150_melleklet_1.txt")}));
    Leave(*window);
    window->JumpTo(Id("B0000009"));
    window->lvFiles->setCurrentItem(window->lvFiles->topLevelItem(0));
    // No record was missing on this visit, so the removal is stored on leaving and two names
    // become one.
    lists.btnFileRemove->click();
    Leave(*window);
    EXPECT_EQ(ReadAttachedNames(*window->Files().AttFiles, Id("B0000009")), QStringList{QStringLiteral("kb150_melleklet_1.txt")})
        << "shown whole again: rewritten";
    EXPECT_TRUE(QFile::exists(kbas_.HelpDir() + QStringLiteral("/titok.txt")));
}

TEST_F(SideLists, ASaveFailingMidwayChangesNoList)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    window->JumpTo(Id("B0000001"));
    for (const char* word : {"egy", "kettő", "három"}) {
        AnswerKeyword(QString::fromUtf8(word));
        window->SideLists()->btnKeyAdd->click();
    }
    Leave(*window);
    // The seeded keyword and the three added ones give four records, enough for a third delete to
    // happen in the rewrite.
    ASSERT_EQ(ReadKeywords(*window->Files().Keywords, Id("B0000001")).size(), 4);

    // The third keyword delete of the rewrite fails.
    window->JumpTo(Id("B0000001"));
    // Changes both the keywords and the links, so the test can tell whether a failure in one file
    // also holds back the other.
    window->lvKeywords->setCurrentItem(window->lvKeywords->topLevelItem(0));
    window->SideLists()->btnKeyDelete->click();
    window->lvSeeAlso->setCurrentItem(window->lvSeeAlso->topLevelItem(0));
    window->SideLists()->btnLinkDelete->click();
    // Swapped in after the lists are loaded and before the save. Two deletes succeed and the third
    // fails, so the save breaks off with the keyword records half removed.
    window->Files().Keywords = std::make_unique<TFailingDeletes>(window->Files().DataDir, QStringLiteral("KEYWORDS.BDT"), 3);
    Leave(*window);
    // The ordinary file is put back so that the checks read what is really stored, through a
    // handle without the planned failure.
    window->Files().Keywords = std::make_unique<TTopFile>(window->Files().DataDir, QStringLiteral("KEYWORDS.BDT"), 0, nullptr);
    // All four keywords are back in their old order, including the two whose deletes had
    // succeeded, and the link removed from the list is still stored. The save of a topic's lists
    // thus takes effect as a whole or not at all.
    EXPECT_EQ(ReadKeywords(*window->Files().Keywords, Id("B0000001")),
              (QStringList{QStringLiteral("FŐKÖNYV"), QStringLiteral("EGY"), QStringLiteral("KETTŐ"), QStringLiteral("HÁROM")}));
    EXPECT_EQ(ReadLinks(*window->Files().Links, Id("B0000001")), QList<QByteArray>{Id("B0000002")});
}

} // namespace
