// KOVA's messages between users: a new message and its versions, closing,
// the lists and their projects, the message tree's node and the first level
// of the message views.
#include "tests/tools/kova/kit/KovaCachesFixture.h"

#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/USERSNAM.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/KovaViews.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"

#include <algorithm>
#include <functional>

using namespace kova::data;
using namespace kovatest;

namespace {

// The messages here run between two users. kWriter is the current user when a test starts and so
// owns what it sends, and kReader is the usual addressee. A message is stored in steps:
// InsertMessage makes the row, AddMessageVersion adds a text and subject, and SetMessageVersion
// makes that version current. The lookups, the open lists and the tree node then read the current
// version. The writer of a message or version is taken from the data module, so tests change roles
// with SetUserID.
constexpr int kWriter = 1;
constexpr int kReader = 2;

class KovaMessagesTest : public KovaViewsTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the users, the messages and the project below need
        // its installation, dm_ and caches_.
        KovaViewsTest::SetUp();
        AddUser(kWriter, "iro", "Író Ilona");
        AddUser(kReader, "olvaso", "Olvasó Oszkár");
        // InsertMessage takes no owner, so the user set here becomes the OwnerID of the messages.
        dm_.SetUserID(kWriter);
        messages_ = std::make_unique<TKovaMessages>(dm_, *caches_);
        project_ = InsertProject("Belső fejlesztések");
    }

    void TearDown() override
    {
        // Released before the base fixture is torn down, since it was built on dm_ and *caches_.
        messages_.reset();
        KovaViewsTest::TearDown();
    }

    // Straight into the user file, as the users editor leaves a record.
    void AddUser(int32_t id, const char* logonName, const char* longName, bool enabled = true)
    {
        // The namespace has to be written out: inside the class, the plain name would find this
        // member and not the function of the kit.
        kovatest::AddUser(installation_, id, QString::fromUtf8(logonName), QString::fromUtf8(longName), QString(), 0,
                          enabled);
    }

    int InsertProject(const QString& name)
    {
        return TKovaProjects(dm_).InsertProject(name, kWriter, QString(), QString());
    }

    // A message with its first version made current, as the message window
    // saves one.
    int Send(int assignId, const QString& subject, int msgTypeId = -1)
    {
        // The three steps depend on one another: the version needs the message's ID, and making it
        // current needs the version's number. One transaction keeps a message without a current
        // version from being left behind if a step throws.
        dm_.StartTransaction();
        const int message = messages_->InsertMessage(msgTypeId, project_, assignId);
        const int version =
            messages_->AddMessageVersion(message, assignId, QStringLiteral("{\\rtf1 szöveg}"), subject);
        messages_->SetMessageVersion(message, version, assignId);
        dm_.Commit();
        return message;
    }

    std::unique_ptr<TKovaMessages> messages_;
    int project_ = -1;
};

}  // namespace

TEST_F(KovaMessagesTest, ANewMessageKeepsVersionZeroUntilTheCallerSetsItsFirstVersion)
{
    const QDateTime before = QDateTime::currentDateTime();
    const int message = messages_->InsertMessage(-1, project_, kReader);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT VerID FROM kova.MESSAGE WHERE ID = ?"), {message}), 0);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT Status FROM kova.MESSAGE WHERE ID = ?"), {message}), MessageOpen);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT OwnerID FROM kova.MESSAGE WHERE ID = ?"), {message}), kWriter);
    EXPECT_THROW(messages_->GetMessage(message), EKovaException) << "version 0 has no row yet";

    const int first = messages_->AddMessageVersion(message, kReader, QStringLiteral("{\\rtf1 első}"), "Kérdés");
    // Versions are numbered from 1 within their message, so version 0 means that none has been
    // made current.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT VerID FROM kova.MESSAGE WHERE ID = ?"), {message}), 0)
        << "adding a version does not make it current";
    messages_->SetMessageVersion(message, first, kReader);

    TMessageRecord record = messages_->GetMessage(message);
    EXPECT_EQ(record.VerID, 1);
    EXPECT_EQ(record.Subject, "Kérdés");
    EXPECT_EQ(record.OwnerID, kWriter);
    EXPECT_EQ(record.Status, MessageOpen);
    EXPECT_EQ(record.PrID, project_);
    EXPECT_GE(record.Created, before);

    // The addressee answers: a second version, addressed back to the writer.
    dm_.SetUserID(kReader);
    // The writer of a version is not passed in either: it is the current user, now kReader, as the
    // UserID of the second version shows below.
    const int second = messages_->AddMessageVersion(message, kWriter, QStringLiteral("{\\rtf1 válasz}"), "Válasz");
    EXPECT_EQ(second, 2);
    messages_->SetMessageVersion(message, second, kWriter);
    // SetMessageVersion also writes the addressee into the message row, so the message has moved
    // from kReader back to kWriter.
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT AssignID FROM kova.MESSAGE WHERE ID = ?"), {message}), kWriter);

    // The subject, the last change and the notes now come from version 2, not from the first one.
    const TMessageAssign assign = messages_->GetMessageAssign(message);
    EXPECT_EQ(assign.Subject, "Válasz");
    EXPECT_EQ(assign.AssignID, kWriter);
    const TMessageModified modified = messages_->GetMessageLastModified(message);
    EXPECT_EQ(modified.UserID, kReader);
    EXPECT_GE(modified.Modified, record.Created);
    EXPECT_EQ(messages_->LoadMessageNotes(message), "{\\rtf1 válasz}");

    KovaQueryPtr versions = messages_->OpenMessageVersions(message);
    versions->Open();
    // Adding a version keeps the earlier ones. They are listed oldest first, and the first row
    // still names kReader as addressee although the message has since gone back to kWriter.
    ASSERT_EQ(versions->RecordCount(), 2);
    EXPECT_EQ(versions->Int("UserID"), kWriter);
    EXPECT_EQ(versions->Int("AssignID"), kReader);
    EXPECT_EQ(versions->Text("Subject"), "Kérdés");
    versions->Next();
    EXPECT_EQ(versions->Int("UserID"), kReader);
    EXPECT_EQ(versions->Text("Subject"), "Válasz");
    versions->Close();
}

TEST_F(KovaMessagesTest, AnAbsentMessageIsNamedByEveryLookup)
{
    const int message = messages_->InsertMessage(-1, project_, kReader);  // no version row
    // Wrapped as functions so that the four lookups run through the same check, and one that finds
    // something does not hide the others.
    const std::function<void(int)> lookups[] = {
        [&](int id) { messages_->GetMessage(id); }, [&](int id) { messages_->GetMessageAssign(id); },
        [&](int id) { messages_->GetMessageLastModified(id); }, [&](int id) { messages_->LoadMessageNotes(id); }};
    // The two IDs fail for different reasons: the first message exists but has no version, while
    // 777 has no row at all. The error is the same for both and names the ID asked for.
    for (const int id : {message, 777}) {
        for (const auto& lookup : lookups) {
            try {
                lookup(id);
                ADD_FAILURE() << "message " << id << " was found";
            } catch (const EKovaException& error) {
                EXPECT_EQ(error.Message(), QStringLiteral("Nem található a(z) %1 kódú üzenet rekord.").arg(id));
            }
        }
    }
}

TEST_F(KovaMessagesTest, ClosingAMessageLeavesTheOpenLists)
{
    const int first = Send(kReader, "Első");
    const int second = Send(kReader, "Második");
    // Sent by the writer to the writer, so it counts as assigned to him as well as owned by him,
    // and stays open to the end of the test.
    const int own = Send(kWriter, "Magamnak");
    // The IDs are sorted before the comparison, so these checks say which messages are listed and
    // nothing about the order of the rows.
    EXPECT_EQ(kovatest::SortedFirstColumn(messages_->OpenMessagesAssignedTo(kReader)), (std::vector<int>{first, second}));
    EXPECT_EQ(kovatest::SortedFirstColumn(messages_->OpenMessagesOwnedBy(kWriter)), (std::vector<int>{first, second, own}));

    messages_->CloseMessage(first);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT Status FROM kova.MESSAGE WHERE ID = ?"), {first}), MessageClosed);
    EXPECT_EQ(kovatest::SortedFirstColumn(messages_->OpenMessagesAssignedTo(kReader)), std::vector<int>{second});
    // The second message is still open, so closing the first does not yet turn this to false.
    EXPECT_TRUE(messages_->HasMessagesAssignedTo(kReader));

    messages_->CloseMessage(second);
    EXPECT_TRUE(kovatest::SortedFirstColumn(messages_->OpenMessagesAssignedTo(kReader)).empty());
    EXPECT_FALSE(messages_->HasMessagesAssignedTo(kReader)) << "its only open ones were closed";
    EXPECT_TRUE(messages_->HasMessagesAssignedTo(kWriter));
    EXPECT_TRUE(messages_->HasMessagesOwnedBy(kWriter));
    // The reader has received messages but written none; being the addressee does not make him an
    // owner.
    EXPECT_FALSE(messages_->HasMessagesOwnedBy(kReader));
    EXPECT_EQ(kovatest::SortedFirstColumn(messages_->OpenMessagesOwnedBy(kWriter)), std::vector<int>{own});
    // The project's list leaves out closed messages as well: of its three messages just the one to
    // the writer himself remains.
    EXPECT_EQ(kovatest::SortedFirstColumn(messages_->OpenProjectMessages(project_)), std::vector<int>{own});

    // Closing is just a status: set back to open, the message returns to the addressee's list with
    // its ID unchanged.
    messages_->SetMessageStatus(first, MessageOpen);
    EXPECT_EQ(kovatest::SortedFirstColumn(messages_->OpenMessagesAssignedTo(kReader)), std::vector<int>{first}) << "opened again";
}

TEST_F(KovaMessagesTest, AMessageOfADeletedProjectIsStillListed)
{
    const int message = Send(kReader, "Régi projekt");
    TKovaProjects(dm_).DeleteProject(project_);
    // The message is still open, so the deletion of its project must not hide it from its
    // addressee, its owner or the project's own list.
    EXPECT_EQ(kovatest::SortedFirstColumn(messages_->OpenMessagesAssignedTo(kReader)), std::vector<int>{message});
    EXPECT_EQ(kovatest::SortedFirstColumn(messages_->OpenMessagesOwnedBy(kWriter)), std::vector<int>{message});
    EXPECT_EQ(kovatest::SortedFirstColumn(messages_->OpenProjectMessages(project_)), std::vector<int>{message});
}

TEST_F(KovaMessagesTest, AListRowFillsTheMessageNodeWithTheNames)
{
    const int image = caches_->Images.InsertImage("kék", IconFile(Qt::blue));
    caches_->Images.LoadImages();
    const int type = caches_->Types.InsertMessageType("Kérdés", image);
    const int message = Send(kReader, "Tárgy", type);
    // The reader writes the second version and addresses it to himself. The owner (kWriter) thus
    // differs from the modifier (kReader), and a node that mixed up the two would show it.
    dm_.SetUserID(kReader);
    messages_->AddMessageVersion(message, kReader, QString(), "Tárgy, újra");
    // Send made version 1, so the version added here is number 2.
    messages_->SetMessageVersion(message, 2, kReader);
    const QDateTime created = messages_->GetMessage(message).Created;
    const TMessageModified modified = messages_->GetMessageLastModified(message);

    TMessageNodeData node;
    // Deliberately wrong starting values: FillMessageNode has to overwrite Flag and Kind too, not
    // just the columns of the row.
    node.Flag = 7;
    node.Kind = 0;
    KovaQueryPtr row = messages_->OpenMessagesAssignedTo(kReader);
    row->Open();
    ASSERT_EQ(row->RecordCount(), 1);
    // Reads the row the query stands on, so it has to run before the query is closed.
    messages_->FillMessageNode(*row, node);
    row->Close();

    EXPECT_EQ(node.Kind, TMessageNodeData::MessageKind);
    EXPECT_EQ(node.Flag, 0);
    EXPECT_EQ(node.MsgID, message);
    EXPECT_EQ(node.PrID, project_);
    EXPECT_EQ(node.ProjectName, "Belső fejlesztések");
    EXPECT_EQ(node.OwnerID, kWriter);
    EXPECT_EQ(node.OwnerName, "Író Ilona");
    EXPECT_EQ(node.Created, created);
    EXPECT_EQ(node.ModifierID, kReader);
    EXPECT_EQ(node.ModifierName, "Olvasó Oszkár");
    EXPECT_EQ(node.Modified, modified.Modified);
    EXPECT_EQ(node.AssignID, kReader);
    EXPECT_EQ(node.AssignName, "Olvasó Oszkár");
    EXPECT_EQ(node.Subject, "Tárgy, újra");
    EXPECT_EQ(node.MsgTypeID, type);
    EXPECT_EQ(node.MsgTypeName, "Kérdés");
    // The image is the first stored one, so its icon comes directly after the built-in ones.
    EXPECT_EQ(node.ImgIndex, TKovaImages::BuiltInCount) << "the icon's position, not its ID";

    // Resetting empties the node but keeps it a message node: the IDs go back to -1, the name to
    // empty and the date to NoDate().
    InitMessageNodeData(node);
    EXPECT_EQ(node.Kind, TMessageNodeData::MessageKind);
    EXPECT_EQ(node.MsgID, -1);
    EXPECT_EQ(node.AssignID, -1);
    EXPECT_TRUE(node.AssignName.isEmpty());
    EXPECT_EQ(node.Created, NoDate());
}

TEST_F(KovaMessagesTest, TheMessageViewsFirstLevel)
{
    // A disabled user and, below, a deleted project: neither may appear in the views, so neither
    // is among the expected IDs.
    AddUser(3, "ki", "Kilépett Kornél", false);
    TKovaProjects(dm_).DeleteProject(InsertProject("Törölt ügyek"));
    const int toMe = Send(kWriter, "Nekem");
    // Owned by the current user but assigned to the reader. View 1 must leave it out, which shows
    // that it goes by the addressee and not by the owner.
    Send(kReader, "Neki");

    struct Case {
        int kind;
        std::vector<int> ids;
    };
    // View 0 gives projects, view 1 messages, and views 2 and 3 users, so the IDs expected come
    // from different tables.
    for (const Case& c : {Case{0, {project_}}, Case{1, {toMe}}, Case{2, {kWriter, kReader}},
                          Case{3, {kWriter, kReader}}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(kovatest::SortedFirstColumn(messages_->OpenMessageView(c.kind)), c.ids);
    }
    // The valid kinds run from 0 to 3, so 4 and -1 are the nearest values outside. The error comes
    // from the call itself, before a query is opened.
    for (const int kind : {4, -1}) {
        try {
            messages_->OpenMessageView(kind);
            ADD_FAILURE() << "view " << kind << " was opened";
        } catch (const EKovaException& error) {
            EXPECT_EQ(error.Message(), "Nem megjeleníthető üzenet-nézet");
        }
    }
}

// Runs on the plain caches fixture, so the users and the project that KovaMessagesTest adds are
// not there to mix with the seed's own rows.
TEST_F(KovaCachesTest, TheDemoSeedHasAMessageForTheDemoUser)
{
    LoadKovaSeed(dm_, QStringLiteral(UGYV_DEMO_SEED) + QStringLiteral("/kova/kova.seed"));
    TKovaMessages messages(dm_, *caches_);
    const std::vector<int> toDemo = kovatest::SortedFirstColumn(messages.OpenMessagesAssignedTo(1));
    // Asserted, because the lines below take the first element.
    ASSERT_EQ(toDemo.size(), 1u);
    const TMessageRecord message = messages.GetMessage(toDemo[0]);
    // The seeded message must have a current version with a row of its own, or GetMessage would
    // have thrown as it does for version 0.
    EXPECT_EQ(message.VerID, 1);
    EXPECT_EQ(message.OwnerID, 0);
    EXPECT_FALSE(messages.LoadMessageNotes(toDemo[0]).isEmpty());
}
