#include "app/picklists/common/TSlStruc.h"
#include "base/controls/TXButton.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <QAbstractButton>
#include <QTest>

#include <cstring>

namespace {

class SlStrucTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        WriteRecLeir(Installation(), QStringLiteral("struktura"),
                     {{1, QStringLiteral("Cikkszám"), 1, 8, 'c'}, {2, QStringLiteral("Megnevezés"), 47, 40, 'c'}});
        CreateRecordFile(Installation().CompanyDir(), QStringLiteral("STRFEJ07.BDT"));
        CreateRecordFile(Installation().CompanyDir(), QStringLiteral("CTORZS07.BDT"));
        headers_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("STRFEJ07.BDT"), 0, nullptr);
        articles_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
        for (const char* code : {"C1", "C2"}) {
            schema::STRFEJ_Record header;
            std::memset(&header, ' ', sizeof header);
            std::memcpy(header.kod, code, 2);
            header.varia = 1;
            uint8_t key[255] = {};
            headers_->DataLen = sizeof header;
            ASSERT_TRUE(headers_->btrv(2, &header, 0, key));
        }
        schema::CTORZS_Record article;
        std::memset(&article, ' ', sizeof article);
        std::memcpy(article.ckod, "C2", 2);
        std::memcpy(article.cnev, "Asztal", 6);
        uint8_t key[255] = {};
        articles_->DataLen = sizeof article;
        ASSERT_TRUE(articles_->btrv(2, &article, 0, key));
    }
    void TearDown() override
    {
        headers_.reset();
        articles_.reset();
        ListTest::TearDown();
    }
    std::unique_ptr<TTopFile> headers_, articles_;
};

TEST_F(SlStrucTest, RowsShowTheArticleNameButTheCallersRecordGetsOnlyTheHeader)
{
    struct {
        schema::STRFEJ_Record Header;
        char Guard[40];
    } caller;
    std::memset(&caller, 'G', sizeof caller);
    TSlStruc list;
    list.ArticleFile = articles_.get();
    list.lista->AssignTopFile(headers_.get());
    list.Execute(&caller.Header);
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.lista->CellText(1, 2), "");  // no such article
    EXPECT_EQ(list.lista->CellText(2, 2), "Asztal");

    QTest::keyClick(list.lista->Grid(), Qt::Key_Down);
    list.BtnRendben->click();
    EXPECT_EQ(QByteArray(caller.Header.kod, 2), "C2");
    EXPECT_EQ(QByteArray(caller.Guard, 40), QByteArray(40, 'G'));
}

TEST_F(SlStrucTest, TheExtraFilterDecides)
{
    schema::STRFEJ_Record caller{};
    TSlStruc list;
    list.ArticleFile = articles_.get();
    list.OnExtraFilter = [](TLstd* sender, uint8_t) {
        return std::memcmp(sender->Buffer, "C2", 2) == 0;
    };
    list.lista->AssignTopFile(headers_.get());
    list.Execute(&caller);
    EXPECT_EQ(list.lista->CellText(1, 1), "C2");
    EXPECT_FALSE(list.lista->RowValid(2));
}

}  // namespace
