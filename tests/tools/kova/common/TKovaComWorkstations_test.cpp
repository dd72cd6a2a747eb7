// Two workstations attaching files at once: each clipboard picture gets a
// file of its own, and one file linked from both is stored once.
#include "tests/tools/kova/common/KovaComFixture.h"
#include "tests/tools/kova/kit/KovaFixture.h"

#include "base/core/TPrgIni.h"
#include "engine/RecordFiles.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"

#include <QClipboard>
#include <QDir>
#include <QImage>

#include <set>

using namespace kova::common;
using namespace kova::data;

namespace {

// The tests derive their expected totals from this: two workstations with 40 pictures each must
// leave 80 files and 80 rows.
constexpr int kPicturesEach = 40;
// Both workstations link the same 60 paths, so the expected result is 60 stored files but 120
// links.
constexpr int kFilesEach = 60;

// The tasks' setting, the fixture's mkpath and the test's directory listing all go through this
// function, so they stay on the same folder.
QString PictureFolder()
{
    return PrgIni().DataDir + QStringLiteral("/kepek");
}

// The event each workstation works on: 1 for the first, 2 for the second.
int WorkstationRun(const char* ready, const std::function<void(TKovaCom& com)>& work)
{
    engine::SetBusyTimeout(30000);
    TestApplication();
    try {
        TKovaCom com;
        com.SetSession(2, "07", true);
        com.DM().Settings.KapcsoltFileMappa = PictureFolder();
        // Signal only after the service object, session and folder are set up: what follows "go"
        // is then just the competing work, and slow startup in one process doesn't keep the two
        // from overlapping. A "go" that doesn't come gives exit code 2, distinct from the 4 of a
        // caught exception.
        otherworkstation::Signal(ready);
        if (!otherworkstation::WaitForSignal("go"))
            return 2;
        work(com);
    } catch (const Exception& error) {
        fprintf(stderr, "%s: %s\n", ready, qPrintable(error.Message()));
        return 4;
    }
    return 0;
}

int AttachPictures(const char* ready, int reportId)
{
    return WorkstationRun(ready, [reportId](TKovaCom& com) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(reportId == 1 ? Qt::red : Qt::blue);
        // Set once for the whole loop, and only after TestApplication(), since the clipboard needs
        // a running QGuiApplication. All 40 calls attach identical pixels, yet each must still
        // produce its own file.
        QGuiApplication::clipboard()->setImage(picture);
        for (int i = 0; i < kPicturesEach; ++i) {
            int fileId = -1;
            if (!com.AddClipboardPicture(reportId, fileId))
                throw EKovaException(QStringLiteral("no picture"));
        }
    });
}

int LinkSharedFiles(const char* ready, int reportId)
{
    return WorkstationRun(ready, [reportId](TKovaCom& com) {
        const TKovaFileOwner owner = com.ResolveFileOwner(KovaReportObject, reportId);
        // The path depends on i alone: at i = 0 both workstations link közös0.pdf. Putting
        // reportId into the path would remove the collision that the test is about.
        for (int i = 0; i < kFilesEach; ++i)
            com.SaveFileLink(KovaReportObject, owner, QStringLiteral("/srv/kova/közös%1.pdf").arg(i),
                             QStringLiteral("%1").arg(reportId));
    });
}

// The tasks start once the program's main runs: the service object reads
// settings through the libraries' own statics, which are not made yet while
// this file's are.
class KovaComWorkstationTasks : public ::testing::Environment {
public:
    // GoogleTest runs this before the first test's SetUp, so the names are registered by the time
    // a test passes them to RunTogether. Each "a" task works on report 1 and each "b" task on
    // report 2.
    void SetUp() override
    {
        otherworkstation::Register("kova-pictures-a", [] { return AttachPictures("ready-a", 1); });
        otherworkstation::Register("kova-pictures-b", [] { return AttachPictures("ready-b", 2); });
        otherworkstation::Register("kova-files-a", [] { return LinkSharedFiles("ready-a", 1); });
        otherworkstation::Register("kova-files-b", [] { return LinkSharedFiles("ready-b", 2); });
    }
};

::testing::Environment* const kWorkstationTasks = ::testing::AddGlobalTestEnvironment(new KovaComWorkstationTasks);

} // namespace

class KovaComWorkstationsTest : public KovaComTest {
protected:
    void SetUp() override
    {
        KovaComTest::SetUp();
        com_->SetSession(1, "07", true);
        TKovaDM& dm = com_->DM();
        TKovaProjects projects(dm);
        const int project = projects.InsertProject(QStringLiteral("Közös"), 1, QString(), QString());
        const int area = projects.InsertArea(project, QStringLiteral("Terület"), QString(), NoDate(), -1, 1);
        TKovaReports reports(dm, com_->Caches());
        // The tasks use report IDs 1 and 2 as constants, so these must be the first two reports
        // inserted, in this order.
        for (const char* subject : {"első", "második"})
            reports.InsertReport(project, area, 0, QString::fromUtf8(subject), -1, -1, 0, -1, 1, -1, -1);
        // A failed assertion here in SetUp keeps the test body from running without its picture
        // folder.
        ASSERT_TRUE(QDir().mkpath(PictureFolder()));
    }

    int Count(const QString& sql) { return kovatest::Scalar(com_->DM(), sql); }
};

TEST_F(KovaComWorkstationsTest, TwoAttachingPicturesAtOnceNeverShareAFile)
{
    const otherworkstation::TTogether run = otherworkstation::RunTogether("kova-pictures-a", "kova-pictures-b");
    ASSERT_TRUE(run.Ready) << run.First << " " << run.Second;
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);
    EXPECT_EQ(QDir(PictureFolder()).entryList({QStringLiteral("kova*.jpg")}, QDir::Files).size(), 2 * kPicturesEach);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kova.FILES")), 2 * kPicturesEach);
    // Catches what the plain row count can't: two rows naming the same file would still count as
    // 80, but only 79 names would be distinct.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT FileName) FROM kova.FILES")), 2 * kPicturesEach);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kova.RPFILES WHERE RpID = 1")), kPicturesEach);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kova.RPFILES WHERE RpID = 2")), kPicturesEach);
    // Each event's pictures are its own colour: no file was written twice.
    KovaQueryPtr query = com_->DM().GetQuery(
        QStringLiteral("SELECT l.RpID, f.Path, f.FileName FROM kova.RPFILES l, kova.FILES f WHERE f.ID = l.FileID"));
    query->Open();
    for (; !query->Eof(); query->Next()) {
        const QImage saved(QDir(query->Text(1)).filePath(query->Text(2)));
        ASSERT_FALSE(saved.isNull()) << query->Text(2).toStdString();
        const QColor colour = saved.pixelColor(4, 4);
        // Compares channels instead of exact colours because JPEG is lossy. Red under report 1
        // gives true == true and blue under report 2 gives false == false; a blue picture under
        // report 1 gives false == true and fails.
        EXPECT_EQ(colour.red() > colour.blue(), query->Int(0) == 1) << query->Text(2).toStdString();
    }
    query->Close();
}

TEST_F(KovaComWorkstationsTest, OneFileLinkedFromTwoWorkstationsAtOnceIsStoredOnce)
{
    const otherworkstation::TTogether run = otherworkstation::RunTogether("kova-files-a", "kova-files-b");
    ASSERT_TRUE(run.Ready) << run.First << " " << run.Second;
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kova.FILES")), kFilesEach);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kova.RPFILES")), 2 * kFilesEach);
    // 120 links over 60 distinct IDs, together with the 60 stored rows, show that the links reuse
    // the stored files and leave none unlinked.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT FileID) FROM kova.RPFILES")), kFilesEach);
}
