// TOROL run from the menu after a login: the deletion group's articles
// without stock are marked, the ones with stock listed, the rest untouched.
#include "app/stocklists/TTetelTorles.h"
#include "app/stocklists/rules/ArticleDeletion.h"

#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// Pads with blanks to the given width and cuts a longer text, with no closing zero. The width is
// passed in because the field may also be a key buffer, which says nothing of its size.
void ArticleDeletionPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

// One article and what a run has to do with it. The group may stand in any of the three places. An
// empty stock list means no stock record at all, which is a different case from records of 0.
struct ArticleCase {
    const char* code;
    const char* groups[3];
    std::vector<std::pair<const char*, float>> stock;  // warehouse, quantity
    uint8_t markedBefore;
    // The state after the run, not a change made by it: KORABBI is marked before, stays marked and
    // isn't listed, although it has a stock of 4.
    bool marked;  // after a run
    bool listed;
};

// Stock is held to 2 decimals below.
const ArticleCase kArticles[] = {
    {"NULLA", {"KIFUTO", "", ""}, {}, 0, true, false},
    {"KETTO", {"", "KIFUTO", ""}, {{"R1", 0}, {"R2", 0}}, 0, true, false},
    {"MINUSZ", {"", "", "KIFUTO"}, {{"R1", -1}}, 0, false, true},
    {"VAN", {"KIFUTO", "", ""}, {{"R1", 2}, {"R2", 3}}, 0, false, true},
    {"MORZSA", {"KIFUTO", "", ""}, {{"R1", 0.004f}}, 0, true, false},  // 0.00 at the decimals
    {"KEVES", {"KIFUTO", "", ""}, {{"R1", 0.006f}}, 0, false, true},   // 0.01
    {"MASIK", {"MAS", "", ""}, {}, 0, false, false},
    {"MASIKV", {"MAS", "", ""}, {{"R1", 7}}, 0, false, false},
    {"KORABBI", {"KIFUTO", "", ""}, {{"R1", 4}}, 1, true, false},  // marked by an earlier run
};

class ArticleDeletionTest : public DemoLoginTest {
protected:
    // Closes the sheets left open when an assertion ends a test early. Otherwise the next test
    // would count them among its own.
    ~ArticleDeletionTest() override
    {
        for (const QPointer<TF1Form>& sheet : Sheets())
            delete sheet.data();
    }

    // Replaces the whole ERT.INI by this one line and loads it again, as the settings are held in
    // memory. The path comes from the data directory, so the tests call it after the login.
    void SetDeletionGroup(const QByteArray& line)
    {
        QFile ini(PrgIni().DataDir + QStringLiteral("ERT.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(line + "\r\n");
        ini.close();
        Ert().Load();
    }

    // Works through a table manager of its own, which is closed on return, before the program's
    // run opens the tables.
    static void AddArticles()
    {
        TTopMan man;
        for (const ArticleCase& c : kArticles) {
            auto article = Zero<schema::CTORZS_Record>();
            ArticleDeletionPut(article.ckod, 8, c.code);
            ArticleDeletionPut(article.cnev, 40, (std::string("Cikk ") + c.code).c_str());
            ArticleDeletionPut(article.csop1, 8, c.groups[0]);
            ArticleDeletionPut(article.csop2, 8, c.groups[1]);
            ArticleDeletionPut(article.csop3, 8, c.groups[2]);
            article.isz = 5;
            article.kjel = 1;
            article.stat = 1;
            article.torlendo = c.markedBefore;
            InsertRecord(man.Ctorzs(), article);
            for (const auto& [warehouse, quantity] : c.stock) {
                auto stock = Zero<schema::AKESZL_Record>();
                ArticleDeletionPut(stock.raktar, 6, warehouse);
                ArticleDeletionPut(stock.cikk, 8, c.code);
                stock.menny = quantity;
                InsertRecord(man.Akeszl(), stock);
            }
        }
    }

    // Walks the table from the first record to the last; the key buffer carries the position from
    // one read to the next. The map is keyed by the trimmed code, so tests can look up "VAN"
    // without blanks.
    static std::map<std::string, schema::CTORZS_Record> Articles()
    {
        TTopMan man;
        std::map<std::string, schema::CTORZS_Record> articles;
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        for (bool found = man.Ctorzs()->btrv(engine::op::kGetFirst, &article, 0, key); found;
             found = man.Ctorzs()->btrv(engine::op::kGetNext, &article, 0, key))
            articles[QByteArray(article.ckod, 8).trimmed().toStdString()] = article;
        return articles;
    }

    // Hidden sheets are left out, so the size is the number of windows the user would see.
    static std::vector<QPointer<TF1Form>> Sheets()
    {
        std::vector<QPointer<TF1Form>> sheets;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* sheet = qobject_cast<TF1Form*>(window); sheet && sheet->isVisible())
                sheets.emplace_back(sheet);
        return sheets;
    }

    // The article codes of the sheet shown, with their stock.
    static std::map<std::string, double> ListedArticles(const TF1Form& sheet)
    {
        const TF1Book6& book = sheet.F1Book();
        std::map<std::string, double> listed;
        int head = 0;
        // Rows above the first "Cikk" head are page titles and are passed over. A head met again
        // is not taken for an article, so a list with repeated heads is read as well.
        for (int row = 1; row <= book.LastRow(); ++row) {
            if (book.Text(row, 1).trimmed() == QStringLiteral("Cikk"))
                head = row;
            else if (head && !book.Text(row, 1).trimmed().isEmpty())
                listed[book.Text(row, 1).trimmed().toStdString()] = book.Number(row, 3);
        }
        EXPECT_GT(head, 0) << "the column heads";
        return listed;
    }

    TMessageBoxAnswerer boxes_;
};

TEST_F(ArticleDeletionTest, TOROLFromTheMenuMarksTheStocklessArticlesOfTheGroupAndListsTheOthers)
{
    LoggedIn();
    AddArticles();
    SetDeletionGroup("teteltorol=KIFUTO");
    Sysr().kpmenytiz = 2;
    // The second run starts from the marks of the first and must come to the same result: the
    // marked ones stay marked and don't get onto the list.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        RunCode("TOROL");
        ASSERT_FALSE(boxes_.Boxes().empty());
        EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A művelet sikeresen befejeződött"));
        const std::vector<QPointer<TF1Form>> sheets = Sheets();
        ASSERT_EQ(sheets.size(), 1u) << "the sheet window of the articles kept";
        EXPECT_EQ(sheets[0]->windowTitle(), QStringLiteral("Nem törölhető tételek"));
        EXPECT_TRUE(sheets[0]->F1Book().Text(1, 3).endsWith(QStringLiteral("/ Lap=1"))) << "the first page's head";
        const std::map<std::string, double> listed = ListedArticles(*sheets[0]);
        const std::map<std::string, schema::CTORZS_Record> articles = Articles();
        for (const ArticleCase& c : kArticles) {
            SCOPED_TRACE(c.code);
            EXPECT_EQ(articles.at(c.code).torlendo == 1, c.marked);
            EXPECT_EQ(listed.count(c.code) == 1, c.listed);
        }
        // The quantity listed is the sum over the warehouses: 2 + 3 = 5 for VAN. MINUSZ keeps its
        // sign, so stock below zero counts as stock.
        EXPECT_DOUBLE_EQ(listed.at("MINUSZ"), -1);
        EXPECT_DOUBLE_EQ(listed.at("VAN"), 5);
        // Deleted within the loop, as the next run expects to find exactly one sheet.
        delete sheets[0].data();
    }
}

// The setting stored with trailing blanks, as a fixed field holds it, and
// group codes stored blank-padded match each other trimmed.
TEST_F(ArticleDeletionTest, AGroupCodeWithTrailingBlanksMatchesTheTrimmedSetting)
{
    LoggedIn();
    AddArticles();
    SetDeletionGroup("teteltorol=KIFUTO  ");
    RunCode("TOROL");
    EXPECT_EQ(Articles().at("NULLA").torlendo, 1);
}

TEST_F(ArticleDeletionTest, WithoutTheSettingTOROLSaysSoAndChangesNothing)
{
    LoggedIn();
    AddArticles();
    // The file is there but holds another name only, so it is the setting that is missing and not
    // the file.
    SetDeletionGroup("x=1");
    RunCode("TOROL");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Paraméter hiányzik: ert.ini [Egyéb adatok].teteltorol"));
    EXPECT_TRUE(Sheets().empty());
    // Even the mark of the earlier run is left as it was.
    for (const auto& [code, article] : Articles())
        EXPECT_EQ(article.torlendo, code == "KORABBI" ? 1 : 0) << code;
}

// Between the walk's read of an article and its mark another user changes
// the card: the mark keeps the change.
TEST_F(ArticleDeletionTest, AMarkKeepsACardChangeMadeAfterTheArticleWasRead)
{
    LoggedIn();
    AddArticles();
    // Two managers stand for two users: each has its own current record, so the second can write
    // while the first is in the middle of its walk.
    TTopMan man;
    TTopMan otherUser;
    stocklists::TArticleDeletionPass pass;
    pass.Group = QStringLiteral("KIFUTO");
    pass.QuantityDecimals = 2;
    // The walk reads in code order and asks whether to stop once a record:
    // the call after NULLA's read comes before its mark.
    int nullaRead = 0;
    // Counts the codes up to and including NULLA in the walk's order. Only VAN comes after it, so
    // of the nine articles the result is 8.
    for (const ArticleCase& c : kArticles)
        nullaRead += std::strcmp(c.code, "NULLA") <= 0 ? 1 : 0;
    int reads = 0;
    pass.Stopped = [&otherUser, &reads, nullaRead] {
        // Acts once only, on the eighth call, when the walk has read NULLA and not yet marked it.
        if (++reads == nullaRead) {
            schema::CTORZS_Record article{};
            uint8_t key[255] = {};
            ArticleDeletionPut(reinterpret_cast<char*>(key), 8, "NULLA");
            // This read makes the card the current record for the update, and brings in its other
            // fields so that only ar changes.
            EXPECT_TRUE(otherUser.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
            article.ar = 99;
            EXPECT_TRUE(otherUser.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, key));
        }
        // False on every call, so the walk goes on to the end.
        return false;
    };
    // KORABBI is in the group and marked too, but it isn't counted, having been marked before the
    // pass.
    EXPECT_EQ(stocklists::MarkStocklessArticles(man, pass), 3) << "KETTO, MORZSA and NULLA";
    const schema::CTORZS_Record changed = Articles().at("NULLA");
    // Both values must hold. Writing back the article as it was first read would set the mark and
    // lose the 99.
    EXPECT_EQ(changed.torlendo, 1);
    EXPECT_FLOAT_EQ(changed.ar, 99);
}

// The demo's deletion group: its article without stock is marked, the one
// with stock listed.
TEST(DemoArticleDeletionTest, TheDemosDeletionGroupMarksOneArticleAndListsTheOther)
{
    TestApplication();
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    OpenDemoCompany(installation);
    // Loaded after the company is opened, so that the settings are those of the demo.
    Ert().Load();
    stocklists::RunArticleDeletion(nullptr);
    EXPECT_EQ(boxes.LastBox().Text, QStringLiteral("A művelet sikeresen befejeződött"));
    std::vector<QPointer<TF1Form>> sheets;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* sheet = qobject_cast<TF1Form*>(window); sheet && sheet->isVisible())
            sheets.emplace_back(sheet);
    ASSERT_EQ(sheets.size(), 1u);
    bool listed = false;
    const TF1Book6& book = sheets[0]->F1Book();
    for (int row = 1; row <= book.LastRow(); ++row)
        listed = listed || book.Text(row, 1).trimmed() == QStringLiteral("KT0002");
    EXPECT_TRUE(listed);
    TTopMan man;
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    ArticleDeletionPut(reinterpret_cast<char*>(key), 8, "KT0001");
    ASSERT_TRUE(man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
    EXPECT_EQ(article.torlendo, 1);
    // The key is filled again in full before the second read, since a read may write to the
    // buffer.
    ArticleDeletionPut(reinterpret_cast<char*>(key), 8, "KT0002");
    ASSERT_TRUE(man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
    EXPECT_EQ(article.torlendo, 0);
    // This test has no fixture whose destructor would remove the sheet, so it does so itself.
    delete sheets[0].data();
    dict::ClearCache();
}

} // namespace
