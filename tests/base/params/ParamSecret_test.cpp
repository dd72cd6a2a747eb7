/*
 * Checks that a secret sealed by EncodeSecret is opened by DecodeSecret only under the same key
 * and only if it is unaltered. The key lives in a file whose path comes from an environment
 * variable or, without it, from the installation's configuration folder, and sealing creates it
 * when needed. Because the variable belongs to the whole process, each test clears it before the
 * first call.
 */
#include "base/params/ParamSecret.h"

#include "base/core/Exceptions.h"
#include "tests/kit/TestInstallation.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(ParamSecret, SealsUnderAKeyOutsideTheDataFolders)
{
    TTestInstallation installation;
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
    const QString keyFile = SecretKeyFileName();
    EXPECT_TRUE(keyFile.startsWith(installation.ConfigDir()));
    // Asking for the name creates nothing; the file appears with the first sealing.
    EXPECT_FALSE(QFile::exists(keyFile));

    const QString first = EncodeSecret(QStringLiteral("jelszó"));
    const QString second = EncodeSecret(QStringLiteral("jelszó"));
    EXPECT_TRUE(QFile::exists(keyFile));
    const QFileDevice::Permissions ownerGroupOther(0x7077);  // leaves out the running user's flags
    EXPECT_EQ(QFileInfo(keyFile).permissions() & ownerGroupOther, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The same text seals differently each time, so sealed values cannot be compared to find equal
    // secrets.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.contains(QStringLiteral("jelsz")));
    // In a parameter line a bar starts a comment and would cut the value off there.
    EXPECT_FALSE(first.contains(u'|'));
    // Six characters and the longest allowed text seal to the same size, so the size does not give
    // away the length.
    EXPECT_EQ(first.size(), EncodeSecret(QString(SecretMaxLength, u'x')).size());
    EXPECT_LE(first.size(), 200);
    EXPECT_EQ(DecodeSecret(first), QStringLiteral("jelszó"));
    EXPECT_EQ(DecodeSecret(EncodeSecret(QString())), QString());
    EXPECT_EQ(DecodeSecret(EncodeSecret(QString(SecretMaxLength, u'x'))), QString(SecretMaxLength, u'x'));
    EXPECT_THROW(EncodeSecret(QString(SecretMaxLength + 1, u'x')), EBorvikaException);
}

TEST(ParamSecret, AlteredOrForeignValuesDoNotOpen)
{
    TTestInstallation installation;
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
    const QString sealed = EncodeSecret(QStringLiteral("titok"));
    QString altered = sealed;
    // Picks a letter different from the one present, so the value really changes.
    altered[10] = altered[10] == u'A' ? u'B' : u'A';
    EXPECT_THROW(DecodeSecret(altered), EBorvikaException);
    EXPECT_THROW(DecodeSecret(sealed.left(sealed.size() - 2)), EBorvikaException);
    EXPECT_THROW(DecodeSecret(QStringLiteral("titok")), EBorvikaException);
    // A value sealed elsewhere, under another key, and a missing key file.
    qputenv("UGYVITEL_SECRET_KEY_FILE", QFile::encodeName(installation.RootDir() + "other.key"));
    EXPECT_THROW(DecodeSecret(sealed), EBorvikaException);
    // Only the side effect counts: a key now exists at the new path, so the next failure comes
    // from a wrong key and not from an absent one.
    EncodeSecret(QStringLiteral("x"));
    EXPECT_THROW(DecodeSecret(sealed), EBorvikaException);
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
    EXPECT_EQ(DecodeSecret(sealed), QStringLiteral("titok"));
}

TEST(ParamSecret, AKeyFileOthersCanReachIsRefused)
{
    TTestInstallation installation;
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
    const QString sealed = EncodeSecret(QStringLiteral("titok"));
    const QString keyFile = SecretKeyFileName();
    for (const auto permissions : {QFileDevice::ReadGroup, QFileDevice::ReadOther, QFileDevice::WriteOther}) {
        SCOPED_TRACE(int(permissions));
        ASSERT_TRUE(QFile::setPermissions(keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | permissions));
        // Sealing must refuse the key just as opening does.
        for (const bool sealing : {false, true}) {
            try {
                sealing ? EncodeSecret(QStringLiteral("x")) : DecodeSecret(sealed);
                ADD_FAILURE() << "the key was used";
            } catch (const EBorvikaException& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("A titkos kulcs állományát más is olvashatja: ") + keyFile);
            }
        }
    }
    ASSERT_TRUE(QFile::setPermissions(keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The value sealed earlier opens again, so the refusals did not replace the key.
    EXPECT_EQ(DecodeSecret(sealed), QStringLiteral("titok"));
}

} // namespace
