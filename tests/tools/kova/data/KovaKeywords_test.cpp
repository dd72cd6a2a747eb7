// The keyword statements: a word finds the keywords that begin with it, in
// byte order whatever the server's collation, the words of a letter and the
// events of a word.
#include "base/core/TPrfStdFields.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaKeywords.h"

#include <QFile>

#include <algorithm>

using namespace kova::data;
using namespace kovatest;

namespace {

class KovaKeywordsTest : public KovaTest {
protected:
    void SetUp() override
    {
        KovaTest::SetUp();
        KovaQueryPtr project = dm_.GetQuery(QStringLiteral(
            "INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Created, Status) VALUES (1, 'Kert', 1, ?, 0)"));
        project->BindDateTime(1, QDateTime::currentDateTime());
        project->Exec();
    }

    bool Server() const
    {
        return engine::SqlDialectOf(QFile::encodeName(dm_.InstallationRoot()).toStdString()) ==
               engine::SqlDialect::Server;
    }

    // A keyword as written, stored in lower case without accents.
    int AddWord(const QString& written)
    {
        KovaQueryPtr insert =
            dm_.GetQuery(QStringLiteral("INSERT INTO kova.WORDS (ID, Keyword, OWord) VALUES (?, ?, ?)"));
        insert->BindText(2, TPrfStdFields::StripAccents(written.toLower()));
        insert->BindText(3, written);
        return dm_.ExecInsertNewID(*insert, KovaTable::WORDS, 1);
    }

    // An event with a word of its own for each keyword.
    int AddEvent(const QStringList& keywords, int status = 0)
    {
        const int event = InsertReport(dm_, QStringLiteral("Esemény ") + keywords.join(u' '));
        KovaQueryPtr update = dm_.GetQuery(QStringLiteral("UPDATE kova.REPORTS SET Status = ? WHERE ID = ?"));
        update->BindInt(1, status);
        update->BindInt(2, event);
        update->Exec();
        for (const QString& keyword : keywords)
            dm_.ExecWithTwoIDs(QStringLiteral("INSERT INTO kova.KEYREL (WordID, RepID) VALUES (?, ?)"),
                               AddWord(keyword), event);
        return event;
    }

    // The keywords the search statement gives, sorted.
    QStringList Found(const QStringList& words, bool activeOnly = false)
    {
        KovaQueryPtr query = TKovaKeywords(dm_).OpenKeywordSearch(words, activeOnly);
        query->Open();
        QStringList keywords;
        for (; !query->Eof(); query->Next())
            keywords << query->Text(0);
        query->Close();
        keywords.sort();
        return keywords;
    }
};

}  // namespace

TEST(KovaKeywordBound, TheWordWithItsLastCharacterRaised)
{
    struct Case {
        const char16_t* word;
        const char16_t* bound;
    };
    const Case cases[] = {
        {u"alma", u"almb"},
        {u"a", u"b"},
        {u"almz", u"alm{"},
        {u"almaÿ", u"almaĀ"},                    // past the old bound's character 255
        {u"alma\U0001F34F", u"alma\U0001F350"},  // a character of two UTF-16 halves
        {u"alma\uD7FF", u"alma\uE000"},          // over the surrogates
    };
    for (const Case& c : cases) {
        const QString word = QString::fromUtf16(c.word);
        SCOPED_TRACE(word.toStdString());
        EXPECT_EQ(KeywordUpperBound(word), QString::fromUtf16(c.bound));
    }
}

TEST_F(KovaKeywordsTest, AWordFindsTheKeywordsThatBeginWithItAndNoOther)
{
    AddEvent({QStringLiteral("alma"), QStringLiteral("almafa"), QStringLiteral("alm")});
    AddEvent({QStringLiteral("almaz"), QStringLiteral("balma"), QStringLiteral("almb")});
    // Beyond the character 255 an old bound of the word stopped at.
    AddEvent({QString::fromUtf16(u"almaž"), QString::fromUtf16(u"alma\U0001F34F")});
    AddEvent({QStringLiteral("kortefa")}, 2);

    EXPECT_EQ(Found({QStringLiteral("alma")}),
              (QStringList{QStringLiteral("alma"), QStringLiteral("almafa"), QStringLiteral("almaz"),
                           QString::fromUtf16(u"almaž"), QString::fromUtf16(u"alma\U0001F34F")}));
    EXPECT_EQ(Found({QStringLiteral("almb"), QStringLiteral("korte")}),
              (QStringList{QStringLiteral("almb"), QStringLiteral("kortefa")}))
        << "each word a range of its own";
    EXPECT_EQ(Found({QStringLiteral("korte")}, true), QStringList()) << "a closed event is no active one";
    EXPECT_EQ(Found({QStringLiteral("alma")}, true).size(), 5);
}

TEST_F(KovaKeywordsTest, AlmaFindsAlmazAndCsFindsCsaladUnderTheServersHungarianCollation)
{
    AddEvent({QStringLiteral("almaz"), QStringLiteral("almb"), QStringLiteral("csalad")});
    if (Server()) {
        // In Hungarian order "ÿ" sorts as "y", so the old bound "alma" + "ÿ"
        // fell before "almaz", and "cs" is a letter after "c", so "csalad"
        // sorts after the bound "ct".
        if (Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM pg_collation WHERE collname = 'hu-x-icu'")) == 0)
            GTEST_SKIP() << "the server has no ICU collations";
        dm_.GetQuery(QStringLiteral("ALTER TABLE kova.WORDS ALTER COLUMN Keyword TYPE TEXT COLLATE \"hu-x-icu\""))
            ->Exec();
        ASSERT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.WORDS WHERE Keyword > 'alma' AND "
                                             "Keyword < 'almaÿ' OR Keyword > 'c' AND Keyword < 'ct'")),
                  0)
            << "the column sorts in the Hungarian order";
    }
    EXPECT_EQ(Found({QStringLiteral("alma")}), QStringList{QStringLiteral("almaz")});
    EXPECT_EQ(Found({QStringLiteral("cs")}), QStringList{QStringLiteral("csalad")});
}

TEST_F(KovaKeywordsTest, TheWordsOfALetterAndTheEventsOfAWord)
{
    const int first = AddEvent({QStringLiteral("alma"), QStringLiteral("eper")});
    const int second = AddEvent({QString::fromUtf16(u"Erdő"), QStringLiteral("dió")}, 2);
    const int apple = Scalar(dm_, QStringLiteral("SELECT ID FROM kova.WORDS WHERE Keyword = 'alma'"));
    dm_.ExecWithTwoIDs(QStringLiteral("INSERT INTO kova.KEYREL (WordID, RepID) VALUES (?, ?)"), apple, second);

    // The letter as the keyword window's tab writes it: a capital, accented.
    KovaQueryPtr letter = TKovaKeywords(dm_).OpenWordsByLetter(QStringLiteral("É"));
    letter->Open();
    QStringList written;
    for (; !letter->Eof(); letter->Next())
        written << letter->Text(1);
    letter->Close();
    written.sort();
    EXPECT_EQ(written, (QStringList{QString::fromUtf16(u"Erdő"), QStringLiteral("eper")}));

    KovaQueryPtr events = TKovaKeywords(dm_).OpenWordReports(apple);
    events->Open();
    std::vector<int> ids;
    for (; !events->Eof(); events->Next()) {
        ids.push_back(events->Int(0));
        EXPECT_EQ(events->Text(2), QStringLiteral("Kert"));
    }
    events->Close();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{first, second})) << "a closed event too";
}
