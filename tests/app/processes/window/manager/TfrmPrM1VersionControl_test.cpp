// The pending-events window over a folder of version-control stores: which
// records it lists, who may approve, and what an approval leaves.
#include "app/processes/window/TPrm1HivForm.h"
#include "app/processes/window/TfrmPrM1VersionControl.h"
#include "base/controls/TXButton.h"
#include "base/sfs/SFSTexts.h"
#include "base/sfs/TllSFS.h"
#include "tests/app/processes/rules/ForwardingFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/WhenModal.h"

#include <QBuffer>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace forwardtest;
using namespace processes;

namespace {

// Bit 8 is the right to approve. kAllRights alone does not enable approving, which the tests use
// through box 2.
constexpr int32_t kApprover = kAllRights | (1 << 8);

// Gives each test an empty temporary folder and two boxes, of which the user may approve in box 1
// only. The helpers close the stores and the event file before they return, so the window under
// test opens them afresh.
class PendingEventsTest : public ForwardingTest {
protected:
    void SetUp() override
    {
        ForwardingTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        Boxes({{.id = 1, .name = "Szerződések", .rights = kApprover},
               {.id = 2, .name = "Titkos", .rights = kAllRights}});
    }
    // Ends in a slash, so a file name can be appended directly.
    QString Folder() const { return folder_.path() + u'/'; }
    // A version-control store of the box with one pending version of the file.
    void PendingStore(const QString& store, int32_t box, const QString& file, TDateTime date)
    {
        // Opening a name that does not exist yet creates the store, and the box given here becomes
        // its owner. Adding a version also leaves a record in the folder's event file.
        TllSFS sfs(Folder() + store, SFSVersionControl, 1, box, kUser, QStringLiteral("Iktató"));
        QByteArray bytes("első változat");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        sfs.AddStream(buffer, {}, file, date, {});
    }
    // The event file's record of the file rewritten with another owner box.
    void RenameEventOwner(int32_t box)
    {
        TllSFE events(Folder());
        ASSERT_EQ(events.Count(), 1);
        // Taken as a copy, because the record is deleted before its fields are used to add the new
        // one. The store itself is not touched, so it and the event file now name different boxes.
        const TllSFEPageStr record = events.Get(0);
        events.Delete(0);
        events.Add(record.StoreName, record.Folder, record.Name, record.Date, record.Kind, record.UserId, box,
                   record.UserName, record.Comment);
    }
    // Reads the status from the store itself and not from the window's list. The name is compared
    // without regard to case, the first match counts, and 0 is returned when the file is not
    // listed.
    static uint8_t VersionStatus(const QString& store, const QString& file)
    {
        TllSFS sfs(store, SFSVersionControl, 0, 0, kUser, QString());
        QList<TllSFSFile> files;
        sfs.ListFiles(files, 0);
        for (const TllSFSFile& entry : files)
            if (entry.Name.compare(file, Qt::CaseInsensitive) == 0)
                return entry.Status;
        return 0;
    }

    QTemporaryDir folder_;
    TMessageBoxAnswerer boxes_;
    // The half is noon. The same value goes into adding, approving, checking out and finding the
    // log, because the date tells which version of the file is meant.
    const TDateTime date_ = 46000.5;
};

TEST_F(PendingEventsTest, AFolderWithoutPendingVersionsListsNothing)
{
    {
        SCOPED_TRACE("no event file");
        TfrmPrM1VersionControl window(nullptr, Folder());
        window.LoadList();
        EXPECT_EQ(window.xlvEvents->topLevelItemCount(), 0);
        EXPECT_FALSE(window.BtnJovahagy->isEnabled());
        EXPECT_FALSE(window.BtnMegnyit->isEnabled());
        // Looking at a folder must not leave an event file behind in it.
        EXPECT_FALSE(QFileInfo::exists(Folder() + QLatin1String(TllSFE::FileBaseName)));
    }
    {
        SCOPED_TRACE("a version out for editing only");
        PendingStore(QStringLiteral("SFS1.ddm"), 1, QStringLiteral("a.txt"), date_);
        TllSFS store(Folder() + QStringLiteral("SFS1.ddm"), SFSVersionControl, 0, 0, kUser, QStringLiteral("Iktató"));
        // Approving ends the pending state and checking out leaves one event of another kind. The
        // event file is therefore not empty, and the window has to leave the record out by its
        // kind.
        store.Approve({}, QStringLiteral("a.txt"), date_, {});
        store.CheckOut({}, QStringLiteral("a.txt"), date_, QStringLiteral("javítás"));
        ASSERT_EQ(TllSFE(Folder()).Count(), 1);
        ASSERT_EQ(TllSFE(Folder()).Get(0).Kind, SFSCheckedOut);
        TfrmPrM1VersionControl window(nullptr, Folder());
        window.LoadList();
        EXPECT_EQ(window.xlvEvents->topLevelItemCount(), 0);
    }
    {
        SCOPED_TRACE("a folder that does not exist");
        TfrmPrM1VersionControl window(nullptr, Folder() + QStringLiteral("nincs"));
        window.LoadList();
        EXPECT_EQ(window.xlvEvents->topLevelItemCount(), 0);
    }
}

TEST_F(PendingEventsTest, APendingVersionIsListedAndAUserWithoutTheRightOpensItsStoreOnly)
{
    PendingStore(QStringLiteral("SFS7.ddm"), 2, QStringLiteral("titok.txt"), date_);
    QStringList opened;
    // The opener outlives this call and holds a reference to the local list, so it is replaced by
    // an empty one before the test ends.
    RegisterStoreOpener([&](QWidget*, const QString& store) { opened << store; });
    // The folder is passed with blanks around it and without its closing slash. The path handed to
    // the opener below shows that the window puts both right.
    TfrmPrM1VersionControl window(nullptr, QStringLiteral("  ") + Folder().chopped(1) + QStringLiteral(" "));
    window.LoadList();
    ASSERT_EQ(window.xlvEvents->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = window.xlvEvents->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("SFS7.ddm"));
    // The file lies in the store's root, so its folder is empty and the backslash comes straight
    // before the name.
    EXPECT_EQ(row->text(1), QStringLiteral("\\titok.txt"));
    EXPECT_EQ(row->text(2), DateTimeWithSecondsText(date_));
    EXPECT_EQ(row->text(3), QStringLiteral("Hatályba lépés előtt"));
    EXPECT_EQ(row->text(4), QStringLiteral("Iktató"));
    EXPECT_TRUE(row->isSelected());
    EXPECT_FALSE(window.BtnJovahagy->isEnabled());
    ASSERT_TRUE(window.BtnMegnyit->isEnabled());
    window.BtnMegnyit->click();
    RegisterStoreOpener({});
    EXPECT_EQ(opened, QStringList{Folder() + QStringLiteral("SFS7.ddm")});
    // Clicking past the disabled button approves nothing either.
    window.Approve();
    EXPECT_EQ(VersionStatus(Folder() + QStringLiteral("SFS7.ddm"), QStringLiteral("titok.txt")), SFSPending);
}

// The event file may name any box: the store's header decides.
TEST_F(PendingEventsTest, TheStoresOwnBoxDecidesTheApproveRight)
{
    const struct {
        const char* name;
        int32_t storeBox, eventBox;
        bool mayApprove;
    } cases[] = {
        {"the store in the approver's box, the record naming another", 1, 2, true},
        {"the store in a box without the right, the record naming the approver's", 2, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go before each pass. A leftover event would break the single record that
        // RenameEventOwner() requires and the single row expected below.
        QFile::remove(Folder() + QStringLiteral("SFS1.ddm"));
        QFile::remove(Folder() + QLatin1String(TllSFE::FileBaseName));
        PendingStore(QStringLiteral("SFS1.ddm"), c.storeBox, QStringLiteral("a.txt"), date_);
        RenameEventOwner(c.eventBox);
        TfrmPrM1VersionControl window(nullptr, Folder());
        window.LoadList();
        ASSERT_EQ(window.xlvEvents->topLevelItemCount(), 1);
        // In both cases the record's box would give the opposite answer, so a window that trusted
        // the event file would fail twice.
        EXPECT_EQ(window.BtnJovahagy->isEnabled(), c.mayApprove);
    }
}

TEST_F(PendingEventsTest, ACancelledCommentApprovesNothingAndAnApprovalTakesTheRowAway)
{
    PendingStore(QStringLiteral("SFS1.ddm"), 1, QStringLiteral("a.txt"), date_);
    PendingStore(QStringLiteral("SFS2.ddm"), 1, QStringLiteral("b.txt"), date_);
    const QString store = Folder() + QStringLiteral("SFS1.ddm");
    TfrmPrM1VersionControl window(nullptr, Folder());
    window.LoadList();
    ASSERT_EQ(window.xlvEvents->topLevelItemCount(), 2);
    ASSERT_TRUE(window.BtnJovahagy->isEnabled());

    QString prompt;
    // The handler is set up before the click, because the click does not return until the dialog
    // has closed.
    WhenModal<QInputDialog>([&](QInputDialog* dialog) {
        prompt = dialog->labelText();
        dialog->reject();
    });
    window.BtnJovahagy->click();
    EXPECT_EQ(prompt, QStringLiteral("Megjegyzés a(z) \"\\a.txt\" fájlhoz:"));
    // Cancelling must leave both the version in the store and the rows of the window as they were.
    EXPECT_EQ(VersionStatus(store, QStringLiteral("a.txt")), SFSPending);
    EXPECT_EQ(window.xlvEvents->topLevelItemCount(), 2);

    WhenModal<QInputDialog>([](QInputDialog* dialog) {
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("rendben"));
        dialog->accept();
    });
    window.BtnJovahagy->click();
    EXPECT_EQ(VersionStatus(store, QStringLiteral("a.txt")), SFSInForce);
    // The list is not loaded again by the test, so the approval itself has to take the row away.
    ASSERT_EQ(window.xlvEvents->topLevelItemCount(), 1);
    EXPECT_EQ(window.xlvEvents->topLevelItem(0)->text(0), QStringLiteral("SFS2.ddm"));
    // The store is opened anew, so the log entry is read from what was written to the file.
    TllSFS approved(store, SFSVersionControl, 0, 0, kUser, QString());
    const std::unique_ptr<TllSFSLog> log = approved.FindLog({}, QStringLiteral("a.txt"), date_, SFSLogApproved);
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->Text.contains(QStringLiteral("rendben"))) << log->Text.toStdString();
    EXPECT_EQ(log->UserId, kUser);
}

// The store goes while the comment is typed: nothing is approved and no
// empty store is made in its place.
TEST_F(PendingEventsTest, AStoreGoneDuringTheCommentIsNotMadeAgain)
{
    PendingStore(QStringLiteral("SFS1.ddm"), 1, QStringLiteral("a.txt"), date_);
    const QString store = Folder() + QStringLiteral("SFS1.ddm");
    TfrmPrM1VersionControl window(nullptr, Folder());
    window.LoadList();
    ASSERT_TRUE(window.BtnJovahagy->isEnabled());
    WhenModal<QInputDialog>([&](QInputDialog* dialog) {
        // The store disappears after the button was enabled and before the approval begins, so an
        // earlier check of the file is not enough.
        QFile::remove(store);
        // The comment is accepted without typing anything, which does not count as cancelling, so
        // the approval goes on and meets the lost store.
        dialog->accept();
    });
    // The message box appears during the click, so its answer must be waiting beforehand.
    boxes_.Answer(mrOk);
    window.BtnJovahagy->click();
    // Opening a TllSFS under a missing name would create the file, as PendingStore() relies on, so
    // its existence has to be checked first.
    EXPECT_FALSE(QFileInfo::exists(store));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Az állomány nem található")))
        << boxes_.LastBox().Text.toStdString();
}

} // namespace
