/*
 * Checks length-prefixed texts in streams, per-user settings, temporary and program files, prompts
 * with their errors, and the shared string list. Tests that touch settings or folders first create
 * a TTestInstallation, which supplies the folders they work in. Two tests use threads for opposite
 * rules: the settings object is one for the program, the string list is one for each thread.
 */
#include "base/helpers/FileHelpers.h"
#include "base/helpers/StreamHelpers.h"
#include "base/helpers/UserRegIni.h"

#include "base/core/Exceptions.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(StreamHelpers, LengthPrefixedTexts)
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    WriteMemString(stream, QStringLiteral("első"));
    // An empty text still writes its length, which keeps the reader in step for the text after it.
    WriteMemString(stream, QString());
    WriteMemString(stream, QStringLiteral("utolsó"));
    stream.seek(0);
    EXPECT_EQ(ReadMemString(stream), QStringLiteral("első"));
    EXPECT_EQ(ReadMemString(stream), QString());
    EXPECT_EQ(ReadMemString(stream), QStringLiteral("utolsó"));
    EXPECT_TRUE(stream.atEnd());

    // A length that runs past the end gives the empty text, the position
    // staying behind the length; fewer than 4 bytes are skipped.
    QByteArray cut = stream.data().left(10);
    QBuffer cutStream(&cut);
    cutStream.open(QIODevice::ReadOnly);
    EXPECT_EQ(ReadMemString(cutStream), QStringLiteral("első"));
    EXPECT_EQ(ReadMemString(cutStream), QString());
    // The length is 32 in little-endian order, with only three bytes behind it. The literal is
    // split because "\x00abc" would be read as a single hex escape, and the size 7 is given
    // because the zero bytes would otherwise end the text.
    QByteArray overlong("\x20\x00\x00\x00" "abc", 7);
    QBuffer overlongStream(&overlong);
    overlongStream.open(QIODevice::ReadOnly);
    EXPECT_EQ(ReadMemString(overlongStream), QString());
    EXPECT_EQ(overlongStream.pos(), 4);
    EXPECT_EQ(ReadMemString(overlongStream), QString());
    EXPECT_TRUE(overlongStream.atEnd());
}

TEST(UserRegIni, StringsAndStreamsUnderTheProgramKey)
{
    TTestInstallation installation;
    EXPECT_EQ(ReadUserRegString("Nyomtato", "alap"), "alap");
    WriteUserRegString("Nyomtato", "PDF");
    EXPECT_EQ(ReadUserRegString("Nyomtato", "alap"), "PDF");

    QBuffer stream;
    EXPECT_FALSE(ReadUserRegStream("Elrendezes", stream));
    // The zero byte in the middle shows that the data is stored by length and not cut at the first
    // zero.
    stream.setData(QByteArray("\x01\x02\x00\x03", 4));
    WriteUserRegStream("Elrendezes", stream);
    QBuffer back;
    ASSERT_TRUE(ReadUserRegStream("Elrendezes", back));
    EXPECT_EQ(back.data(), QByteArray("\x01\x02\x00\x03", 4));
    // The buffer comes back at its start, ready for reading.
    EXPECT_EQ(back.pos(), 0);
    stream.setData(QByteArray());
    WriteUserRegStream("Ures", stream);
    // An empty stored stream reads back as if nothing had been stored.
    EXPECT_FALSE(ReadUserRegStream("Ures", back));

    TUserRegIni* seen[2] = {};
    // Each thread writes its own slot, and the slots are read only after both joins, so no lock is
    // needed.
    std::thread first([&] { seen[0] = &UserRegIni(); });
    std::thread second([&] { seen[1] = &UserRegIni(); });
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
}

TEST(FileHelpers, TemporaryNamesAndProgramFiles)
{
    TTestInstallation installation;
    // The name is made, not foreseen: a link planted at a counted name is never taken.
    const QString planted = GetTempFolder() + "ugyvtest000000";
    ASSERT_TRUE(QFile::link(installation.RootDir() + "victim", planted));
    const QString first = MakeTempFileName("ugyvtest");
    const QString second = MakeTempFileName("ugyvtest");
    QFile::remove(planted);
    for (const QString& made : {first, second}) {
        EXPECT_TRUE(made.startsWith(GetTempFolder() + "ugyvtest")) << made.toStdString();
        EXPECT_TRUE(QFileInfo(made).isFile() && !QFileInfo(made).isSymLink()) << made.toStdString();
        // In Qt's permission flags 0x0070 stands for the group and 0x0007 for others, so neither
        // may have any right to the file.
        EXPECT_EQ(QFileInfo(made).permissions() & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
        QFile::remove(made);
    }
    EXPECT_NE(first, second);
    EXPECT_TRUE(GetTempFolder().endsWith('/'));

    QString folder;
    EXPECT_FALSE(LocateDataOrProgramFile("ARTSORT.PAR", folder));
    // The folder is filled in even when the file is not found: it is then the program folder.
    EXPECT_EQ(folder, installation.ProgramDir());
    // The name on disk is in lower case and is still found by the upper-case one.
    installation.WriteFile(installation.ProgramDir() + "artsort.par", "x");
    EXPECT_TRUE(LocateDataOrProgramFile("ARTSORT.PAR", folder));
    EXPECT_EQ(folder, installation.ProgramDir());
    // With the file in both places the company folder wins.
    installation.WriteFile(installation.CompanyDir() + "ARTSORT.PAR", "x");
    EXPECT_TRUE(LocateDataOrProgramFile("ARTSORT.PAR", folder));
    EXPECT_EQ(folder, installation.CompanyDir());
}

TEST(FileHelpers, PromptsAndErrors)
{
    TTestInstallation installation;
    TMessageBoxAnswerer answerer;
    // The answer is set before the question, since the box is opened and closed inside AskYesNo.
    answerer.Answer(mrYes);
    EXPECT_TRUE(AskYesNo("Törli?"));
    answerer.Answer(mrNo);
    EXPECT_FALSE(AskYesNo("Törli?"));
    EXPECT_EQ(answerer.LastBox().Text, "Törli?");
    EXPECT_EQ(answerer.LastBox().Type, mtConfirmation);
    try {
        RaiseInsertError();
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), "Hiba az adatok rögzítése közben");
    }
    EXPECT_THROW(RaiseUpdateError(), EBorvikaException);
}

TEST(SharedStrings, OneListPerThread)
{
    QStringList& mine = SharedStrings(true);
    mine << "ablak";
    QStringList* other = nullptr;
    std::thread worker([&] {
        other = &SharedStrings(false);
        EXPECT_TRUE(other->isEmpty());
        *other << "munka";
    });
    worker.join();
    EXPECT_NE(other, &mine);
    // The false argument keeps what the list holds, and the worker's text is not in it; true
    // empties the list before returning it.
    EXPECT_EQ(SharedStrings(false), QStringList{"ablak"});
    EXPECT_TRUE(SharedStrings(true).isEmpty());
}

} // namespace
