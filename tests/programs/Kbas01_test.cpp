// The knowledge base's program: its demo, made by "--make-demo".
#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"

#include "base/core/TPrgIni.h"
#include "base/records/DataDictionary.h"
#include "base/records/TTopFile.h"

#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(Kbas01Program, TheDemoHasItsTopicsUsersAndMarksAndTheProgramInItsPlace)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo gyökér/");
    QProcess program;
    program.start(QStringLiteral(KBAS01_PROGRAM),
                  {QStringLiteral("--make-demo"), root, QStringLiteral(KBAS_DICTIONARY_FILE),
                   QStringLiteral(UGYV_NULL_FOLDER), QStringLiteral(UGYV_DEMO_SEED)});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QByteArray output = program.readAllStandardOutput() + program.readAllStandardError();
    ASSERT_EQ(program.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("ADMIN jelszava")) << output.constData();
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("Program/KBAS01")).isExecutable())
        << "where the main program's help looks";

    const TPrgIni saved = PrgIni();
    PrgIni().ProgramDir = root + QStringLiteral("Program/");
    kbas::UseKnowledgeBaseDictionary();
    {
        kbas::TKbaFiles files;
        files.OpenUsers(PrgIni().ProgramDir);
        files.OpenDatabase(root + QStringLiteral("Help/"));
        EXPECT_EQ(kbas::ListDatabases(root), QStringList{QStringLiteral("HELP")});
        int topics = 0, privateOnes = 0, aliases = 0;
        QSet<QChar> families;
        QList<QByteArray> pending{kbas::TopLevelParent()};
        while (!pending.isEmpty()) {
            for (const kbas::TTopicHead& head : kbas::ReadChildren(*files.Topics, pending.takeFirst(), true)) {
                ++topics;
                privateOnes += kbas::IsPrivate(head);
                aliases += kbas::IsAlias(head);
                families.insert(QChar::fromLatin1(head.TopicId[0]));
                pending << kbas::IdBytes(head.TopicId);
            }
        }
        EXPECT_EQ(topics, 38);
        EXPECT_EQ(families, (QSet<QChar>{u'A', u'B', u'H', u'S'}));
        EXPECT_TRUE(QFile::exists(root + QStringLiteral("Help/Kbafiles/keresesi_peldak.txt")));
        EXPECT_GT(privateOnes, 0);
        EXPECT_GT(aliases, 0);
        kbas::TUserRecord demo{};
        ASSERT_TRUE(kbas::FindUserByName(*files.Users, QStringLiteral("DEMO"), demo));
        ASSERT_TRUE(kbas::FindUserByName(*files.Users, QStringLiteral("ADMIN"), demo));
        ASSERT_TRUE(kbas::FindUserByName(*files.Users, QStringLiteral("DEMO"), demo));
        EXPECT_GT(kbas::CountOfUser(*files.Marks, QByteArray(demo.UserId, 6)), 0);
        EXPECT_EQ(kbas::CountOfUser(*files.Marks, "000000"), 0);
    }
    dict::MainFileName() = QStringLiteral("UGYV.BFL");
    dict::ClearCache();
    PrgIni() = saved;
}

} // namespace
