// The mail and the pending events of the demo's incoming folder, through the
// process manager as the program's menu code opens it.
#include "tests/app/startup/ScriptedWindowFixture.h"

#include "app/processes/ProcessTree.h"
#include "app/processes/rules/ItemRecords.h"
#include "app/processes/rules/MailboxPassword.h"
#include "app/processes/window/TPrM.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/core/TSysr.h"
#include "base/sfs/SFSTexts.h"
#include "base/sfs/TllSFE.h"
#include "base/sfs/TllSFS.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/kit/Pop3Peer.h"

#include <QAction>
#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int32_t kIncomingBox = 9901;

class PrmMailProgramTest : public ScriptedWindowTest {
protected:
    // The incoming folder gets the target folder and the mailbox.
    void GiveTheIncomingFolderItsMailbox(const QString& target)
    {
        TTopMan man;
        schema::PROFEJ_Record box{};
        ASSERT_TRUE(processes::FindProcess(man.Profej(), kIncomingBox, box));
        const QByteArray folder = QFile::encodeName(target);
        std::memset(box.celkonyvtar, ' ', sizeof box.celkonyvtar);
        std::memcpy(box.celkonyvtar, folder.constData(), size_t(folder.size()));
        std::memset(box.mailuser, ' ', sizeof box.mailuser);
        std::memcpy(box.mailuser, "iktato", 6);
        StoreMailboxPassword(box, QStringLiteral("Bejovo-2007"));
        uint8_t key[255] = {};
        std::memcpy(key, &box.azon, sizeof box.azon);
        schema::PROFEJ_Record stored{};
        ASSERT_TRUE(QuietOp(*man.Profej(), engine::op::kGetEqual, &stored, sizeof stored, 1, key));
        ASSERT_TRUE(QuietOp(*man.Profej(), engine::op::kUpdate, &box, sizeof box, 1, key));
    }
};

// PRMA1 from a command file down to the incoming folder ("BE/00001" on,
// numbered up to 3); the menu's "E-mail-ek fogadása" files the message as
// document 4, and "Események..." approves the version pending in its folder.
TEST_F(PrmMailProgramTest, TheIncomingFolderReceivesMailAndApprovesItsPendingVersion)
{
    if (!Pop3Peer::Available())
        GTEST_SKIP() << "dovecot (dovecot-pop3d) is missing or the tests do not run as root";
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    QTemporaryDir peerFolder(QStringLiteral("/tmp/pop3XXXXXX")), target;
    ASSERT_TRUE(peerFolder.isValid() && target.isValid());
    Pop3Peer peer(peerFolder.path(), QStringLiteral("iktato"), QStringLiteral("Bejovo-2007"));
    peer.Deliver(QStringLiteral("1700000001.M1P1.test"),
                 "From: Alföldi <info@alfoldi.example>\r\nTo: iktato@example.hu\r\nSubject: Megrendelés\r\n"
                 "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\nKérjük szállítsák.\r\n");
    const QByteArray systemAuthorities = qgetenv("SSL_CERT_FILE");
    qputenv("SSL_CERT_FILE", QFile::encodeName(peer.CertificateFile()));
    Sysr().PopHost = QStringLiteral("127.0.0.1");
    Sysr().MailRecv = QString::number(peer.Port());
    const QString folder = target.path() + u'/';
    GiveTheIncomingFolderItsMailbox(folder);
    {
        TllSFS store(folder + QStringLiteral("SFS99001.ddm"), SFSVersionControl, 1, kIncomingBox, 1,
                     QStringLiteral("Iktató"));
        QByteArray bytes("ajánlat");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        store.AddStream(buffer, {}, QStringLiteral("ajanlat.txt"), 46000.5, {});
    }

    const QStringList errors = RunScript(
        services,
        {QStringLiteral("formcreate PRMA1"), QStringLiteral("postkey {RIGHT}"), QStringLiteral("postkey {DOWN}")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* window = qobject_cast<processes::TPrM*>(Shown("PrM"));
    ASSERT_NE(window, nullptr);
    schema::PROFEJ_Record selected{};
    ASSERT_TRUE(window->SelectedBox(selected));
    ASSERT_EQ(selected.azon, kIncomingBox);

    QAction* receive = window->Action("MnuEmailFogadas");
    ASSERT_TRUE(receive->isEnabled());
    receive->trigger();
    const QString file = folder + QStringLiteral("9901_BE_00004.eml");
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(peer.MessagesLeft(), 0);
    {
        TTopMan man;
        bool found = false;
        for (int32_t id = 1; id < 200000 && !found; ++id) {
            processes::TItemImage item;
            if (!processes::ReadItem(man.Protet(), id, item) || item.Head().folyamat != kIncomingBox ||
                item.Head().iktszam != 4)
                continue;
            found = true;
            EXPECT_EQ(vouchers::ItemFileName(item.bytes.data(), item.length), QFile::encodeName(file));
        }
        EXPECT_TRUE(found);
    }

    // The events window by its names from a command file: the pending
    // version approved with its comment.
    const QStringList approving = RunScript(
        services, {QStringLiteral("PrM.MnuEsemenyek.click"), QStringLiteral("frmPrM1VersionControl.BtnJovahagy.click"),
                   QStringLiteral("DlgMegjegyzes.Ertek.text átnézve"), QStringLiteral("DlgMegjegyzes.BtnRendben.click"),
                   QStringLiteral("frmPrM1VersionControl.BtnPardon.click")});
    EXPECT_TRUE(approving.isEmpty()) << qPrintable(approving.join(QStringLiteral(" | ")));
    {
        TllSFS store(folder + QStringLiteral("SFS99001.ddm"), SFSVersionControl, 0, 0, 1, QString());
        EXPECT_GE(store.FindEntry(SFSFileEntry, NormalizeFolder({}), QStringLiteral("ajanlat.txt"), SFSInForce), 0);
        const std::unique_ptr<TllSFSLog> log =
            store.FindLog({}, QStringLiteral("ajanlat.txt"), 46000.5, SFSLogApproved);
        ASSERT_TRUE(log);
        EXPECT_TRUE(log->Text.contains(QStringLiteral("átnézve"))) << log->Text.toStdString();
        EXPECT_EQ(TllSFE(folder).Count(), 0);
    }

    if (systemAuthorities.isEmpty())
        qunsetenv("SSL_CERT_FILE");
    else
        qputenv("SSL_CERT_FILE", systemAuthorities);
    Sysr().PopHost.clear();
    Sysr().MailRecv.clear();
    window->close();
    main.close();
}

} // namespace
