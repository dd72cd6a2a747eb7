// The warehouse variant of the warehouses that hold an article or a collector's articles.
#include "app/stock/HeldWarehouses.h"

#include "tests/app/stock/StockFixture.h"

#include <QFile>

using namespace stocktest;

namespace {

// Fills stock rows for a single article and for a collector with two members, then compares the
// file that WriteHeldWarehouses leaves in the company folder byte for byte. Member ties an article
// to its collectors and Written reads the result. The cases share one output file, so each
// successful call replaces what the one before it wrote.
class HeldWarehousesTest : public StockTest {
protected:
    void Member(const char* code, const char* group1, const char* group2)
    {
        auto article = AddArticle(code);
        Put(article.csop1, 8, group1);
        Put(article.csop2, 8, group2);
        Put(article.csop3, 8, "");
        uint8_t key[255] = {};
        std::memcpy(key, article.ckod, 8);
        schema::CTORZS_Record stored;
        // The read puts the file on the record that the update then replaces; the content of
        // stored is not used.
        ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &stored, 0, key));
        ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, key));
    }
    QByteArray Written() const
    {
        QFile file(installation_.CompanyDir() + QStringLiteral("ELIS0299.PAR"));
        // A file that cannot be opened gives a text of its own, so it differs from an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
};

TEST_F(HeldWarehousesTest, TheWarehousesHoldingStockEachOnceInCaseInsensitiveOrder)
{
    AddArticle("H1");
    // b is added before A, so the expected order cannot come from insertion.
    AddStock("b", "H1", 5);
    // The blank warehouse appears as the word space, after the named ones.
    AddStock("", "H1", 2);
    AddStock("A", "H1", -1);  // negative stock counts
    // A quantity of zero keeps C out of the list.
    AddStock("C", "H1", 0);
    auto other = Zero<schema::AKESZL_Record>();  // a movement row is no stock
    Put(other.raktar, 6, "D");
    Put(other.cikk, 8, "H1");
    other.kod = 7;
    other.menny = 4;
    InsertRecord(man_.Akeszl(), other);
    auto group = AddArticle("GYUJTO");
    uint8_t key[255] = {};
    std::memcpy(key, group.ckod, 8);
    schema::CTORZS_Record stored;
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &stored, 0, key));
    // AddArticle gives kind 5; kind 9 makes GYUJTO a collector, whose warehouses are those of its
    // members.
    stored.isz = 9;
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &stored, 0, key));
    Member("M1", "GYUJTO", "");
    Member("M2", "MAS", "GYUJTO");
    // Both members have stock in A, yet A is listed once.
    AddStock("A", "M1", 1);
    AddStock("A", "M2", 2);
    AddStock("E", "M2", 1);
    AddArticle("EMPTY");
    const struct {
        const char* code;
        QByteArray file;
    } cases[] = {
        {"H1", "Dinamikus raktárkészlet\r\nA     \r\nb     \r\nspace\r\n"},
        {"GYUJTO", "Dinamikus raktárkészlet\r\nA     \r\nE     \r\n"},
        {"EMPTY", "Dinamikus raktárkészlet\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QString error;
        ASSERT_TRUE(stock::WriteHeldWarehouses(man_, c.code, installation_.CompanyDir(), error)) << error.toStdString();
        EXPECT_EQ(Written(), QString::fromUtf8(c.file).toLatin1());
    }
    // An unknown article leaves the former file.
    QString error;
    // EMPTY ran last, so the file left behind holds just the heading line.
    EXPECT_FALSE(stock::WriteHeldWarehouses(man_, "NINCS", installation_.CompanyDir(), error));
    EXPECT_TRUE(error.contains(QStringLiteral("A cikk hiányzik a törzsből"))) << error.toStdString();
    EXPECT_EQ(Written(), QByteArray("Dinamikus rakt\xe1rk\xe9szlet\r\n"));
}

} // namespace
