#include "base/core/TRst.h"

#include "base/core/TPrgIni.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TRstTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        PrgIni().ProgramDir = dir_.path() + u'/';
    }

    void WriteLanguageFile(const QString& code, const QByteArray& bytes)
    {
        QFile file(dir_.path() + QStringLiteral("/MESSAGES.") + code);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir_;
    TRst rst_;
};

TEST_F(TRstTest, WithoutLanguageFileEveryTextIsItsDefault)
{
    rst_.LoadLanguage(QStringLiteral("ENG"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsNincsMenu=Nem létező funkció")),
              QStringLiteral("Nem létező funkció"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsA=x=y")), QStringLiteral("x=y"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("no name here")), QStringLiteral("no name here"));
}

TEST_F(TRstTest, FileLinesTranslateByNameInAnyCase)
{
    // "\xE9" is é in Windows-1250; the second line of a name never counts, and a
    // blank before "=" makes the blank part of the name.
    WriteLanguageFile(QStringLiteral("ENG"),
                      "RSNINCSMENU=No such function\r\n"
                      "rsNincsMenu=second\n"
                      "rsEq=a=b\r"
                      "rsBlank =never\n"
                      "rsAccent=k\xE9sz\n");
    rst_.LoadLanguage(QStringLiteral("ENG"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsNincsMenu=Nem létező funkció")),
              QStringLiteral("No such function"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsEq=default")), QStringLiteral("a=b"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsBlank=default")), QStringLiteral("default"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsAccent=x")), QStringLiteral("kész"));
}

TEST_F(TRstTest, SwitchingToMissingLanguageAndBackRestoresTranslations)
{
    WriteLanguageFile(QStringLiteral("ENG"), "rsX=english\n");
    rst_.LoadLanguage(QStringLiteral("ENG"));
    rst_.LoadLanguage(QStringLiteral("GER"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsX=magyar")), QStringLiteral("magyar"));
    EXPECT_EQ(rst_.LanguageCode(), QStringLiteral("GER"));
    rst_.LoadLanguage(QStringLiteral("ENG"));
    EXPECT_EQ(rst_.Translate(QStringLiteral("rsX=magyar")), QStringLiteral("english"));
}

} // namespace
