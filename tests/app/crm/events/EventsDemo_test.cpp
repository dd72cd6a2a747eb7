// The demo's partner events as the program makes the demo: the kinds of its
// workstation settings, a thread closed three levels down and an open one.
#include "app/crm/events/TFrameEvents.h"
#include "base/settings/InitProgram.h"
#include "base/settings/TTermRec.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <sodium.h>

namespace {

// Builds the demo company in an installation of its own and reads its workstation settings into
// the process-wide TermRec(). The test then gives one events frame two partners in turn and
// compares the tree's texts with the expected threads. SetPartner only starts a load, so Load runs
// the event loop until the frame reports that it has finished; the tree is read after that.
// TearDown puts the shared settings, the hash cost and the dictionary cache back for the tests
// that follow.
class EventsDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
        LoadParameterRecords();
        // TermRec() outlives a test, so it is emptied first; otherwise a value left by an earlier
        // test could pass for one that Load read.
        TermRec() = TTermRec();
        TermRec().Load();
    }
    void TearDown() override
    {
        TermRec() = TTermRec();
        // libsodium gives its memory limit in bytes, so 67108864 / 1024 passes 65536, the limit in
        // KiB.
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    QStringList Texts(TFrameEvents& frame, const QModelIndex& parent = QModelIndex())
    {
        QStringList texts;
        TEventTreeModel& model = *frame.Model();
        for (int row = 0; row < model.rowCount(parent); ++row)
            texts << model.data(model.index(row, 0, parent)).toString();
        return texts;
    }

    void Load(TFrameEvents& frame, const char* partner)
    {
        frame.SetPartner(QByteArray(partner));
        // The load advances while events are processed; the 30 seconds keep a load that never ends
        // from hanging the run.
        const QDeadlineTimer deadline(30000);
        while (frame.Loading() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(frame.Loading());
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(EventsDemoTest, TheDemoPartnersHaveThreadsOneOfThemClosed)
{
    EXPECT_EQ(TermRec().LogMsg, (QList<QString>{QStringLiteral("Telefonhívás"), QStringLiteral("Személyes találkozó"),
                                                QStringLiteral("Lezárva")}));
    // LogClose counts from 1: 3 means the third name, "Lezárva", which is LogMsg[2].
    EXPECT_EQ(TermRec().LogClose, 3);
    TFrameEvents frame;
    frame.Setup();
    Load(frame, "V00001");
    EXPECT_EQ(Texts(frame), QStringList{QStringLiteral("Reklamáció: két doboz hiányzik a legutóbbi szállításból.")});
    // The switch rebuilds the tree from what is already loaded, so the texts can be read at once,
    // without another wait.
    frame.LezartEsemenyek->setChecked(true);
    const QStringList top = Texts(frame);
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0], QStringLiteral("Árajánlatot kért a tavaszi rendelésre."));
    QModelIndex node = frame.Model()->index(0, 0);
    // Goes down from the closed thread's first event, which must have exactly one reply at each of
    // three levels; node ends on the entry that closes the thread.
    for (int level = 1; level <= 3; ++level) {
        ASSERT_EQ(frame.Model()->rowCount(node), 1) << level;
        node = frame.Model()->index(0, 0, node);
    }
    EXPECT_EQ(frame.Model()->data(node.siblingAtColumn(TEventTreeModel::colKind)), QStringLiteral("Lezárva"));

    Load(frame, "V00002");
    EXPECT_EQ(Texts(frame), QStringList{QStringLiteral("A keretszerződés megújítása: márciusig ajánlatot kérnek.")});
    EXPECT_EQ(Texts(frame, frame.Model()->index(0, 0)),
              QStringList{QStringLiteral("Az ajánlatot e-mailben elküldtük, visszahívást kértek.")});
    EXPECT_EQ(frame.Model()->data(frame.Model()->index(0, TEventTreeModel::colResponsible)),
              QStringLiteral("Nincs felelős"));
}

} // namespace
