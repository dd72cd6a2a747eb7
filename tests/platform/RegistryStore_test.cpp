/*
 * Exercises a store that keeps typed values under key paths in a single file. Most tests write
 * through one store object and read back through the same or another object on the same path, so
 * the file is what links them. The path lies in a temporary folder that is new for each test. The
 * remaining tests look at concurrent writers, a damaged file and paths that cannot be written.
 */
#include "platform/RegistryStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class RegistryStoreTest : public ::testing::Test {
protected:
    // Nothing here creates "sub", so the first successful write also shows that the store makes
    // missing folders itself.
    QString FileName() const { return dir_.path() + QStringLiteral("/sub/registry.json"); }
    QTemporaryDir dir_;
    const QString key_ = QStringLiteral("SOFTWARE\\Borvika\\Dorezoze\\1.10");
};

TEST_F(RegistryStoreTest, ValuesOfEveryTypeSurviveAnotherStoreObject)
{
    RegistryStore writer(FileName());
    // The explicit length is needed because the second byte is zero: without it the array would
    // end there and hold 1 byte instead of 6.
    const QByteArray placement("\x01\x00\xff\x7f\x00\x10", 6);
    ASSERT_TRUE(writer.WriteString(key_, QStringLiteral("SignBoard"), QStringLiteral("CÉG01")));
    ASSERT_TRUE(writer.WriteInteger(key_, QStringLiteral("TypesSupported"), 7));
    ASSERT_TRUE(writer.WriteBinary(key_, QStringLiteral("TFoForm"), placement));

    const RegistryStore reader(FileName());
    // Key paths and value names ignore case; either separator works.
    EXPECT_EQ(reader.ReadString(QStringLiteral("software/borvika/DOREZOZE/1.10"), QStringLiteral("signboard")),
              QStringLiteral("CÉG01"));
    EXPECT_EQ(reader.ReadInteger(key_, QStringLiteral("TypesSupported")), 7U);
    const auto binary = reader.ReadValue(key_, QStringLiteral("TFoForm"));
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->Type, RegistryStore::ValueType::Binary);
    EXPECT_EQ(binary->Data, placement);
    EXPECT_FALSE(reader.ReadString(key_, QStringLiteral("TFoForm")))  << "a binary value is no string";
    EXPECT_FALSE(reader.ReadValue(key_, QStringLiteral("Missing")));
    EXPECT_FALSE(reader.ReadValue(QStringLiteral("SOFTWARE\\Other"), QStringLiteral("SignBoard")));
}

TEST_F(RegistryStoreTest, DeletingValuesKeepsKeyAndSubkeys)
{
    RegistryStore store(FileName());
    store.WriteString(key_, QStringLiteral("A"), QStringLiteral("1"));
    store.WriteString(key_, QStringLiteral("B"), QStringLiteral("2"));
    store.WriteString(key_ + QStringLiteral("\\Sub"), QStringLiteral("C"), QStringLiteral("3"));

    // The value was written as "A", so deleting "a" shows that deletion ignores case as well.
    EXPECT_TRUE(store.DeleteValue(key_, QStringLiteral("a")));
    EXPECT_FALSE(store.DeleteValue(key_, QStringLiteral("a"))) << "already deleted";
    EXPECT_TRUE(store.DeleteAllValues(key_));
    EXPECT_FALSE(store.ReadValue(key_, QStringLiteral("B")));
    EXPECT_TRUE(store.KeyExists(key_));
    EXPECT_EQ(store.ReadString(key_ + QStringLiteral("\\Sub"), QStringLiteral("C")), QStringLiteral("3"));
    EXPECT_FALSE(store.DeleteAllValues(QStringLiteral("SOFTWARE\\Missing")));
}

TEST_F(RegistryStoreTest, ConcurrentWritersLoseNothing)
{
    constexpr int Writers = 4;
    constexpr int ValuesEach = 15;
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w) {
        // w is captured by value because the loop goes on changing it while the threads run. Each
        // thread has its own store object, so the writers meet only at the file.
        threads.emplace_back([&, w] {
            RegistryStore store(FileName());
            for (int i = 0; i < ValuesEach; ++i)
                store.WriteInteger(key_, QStringLiteral("v%1_%2").arg(w).arg(i), quint32(w * 100 + i));
        });
    }
    for (std::thread& t : threads)
        t.join();
    const RegistryStore store(FileName());
    for (int w = 0; w < Writers; ++w)
        for (int i = 0; i < ValuesEach; ++i)
            EXPECT_EQ(store.ReadInteger(key_, QStringLiteral("v%1_%2").arg(w).arg(i)), quint32(w * 100 + i));
}

TEST_F(RegistryStoreTest, DamagedFileReadsEmptyAndIsReplacedByTheNextWrite)
{
    RegistryStore store(FileName());
    ASSERT_TRUE(store.CreateKey(key_));
    QFile file(FileName());
    // WriteOnly truncates the file that CreateKey made. CreateKey has to come first, since QFile
    // would not create the missing folder.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();
    EXPECT_FALSE(store.KeyExists(key_));
    EXPECT_TRUE(store.WriteString(key_, QStringLiteral("RootDir"), QStringLiteral("/srv/ugyv/")));
    EXPECT_EQ(store.ReadString(key_, QStringLiteral("RootDir")), QStringLiteral("/srv/ugyv/"));
}

TEST_F(RegistryStoreTest, UnwritableFileGivesFalse)
{
    // A folder where the file should be cannot be replaced.
    RegistryStore store(dir_.path());
    EXPECT_FALSE(store.WriteString(key_, QStringLiteral("A"), QStringLiteral("1")));
    EXPECT_FALSE(RegistryStore(QString()).CreateKey(key_));
}

} // namespace
