// The article lists over a shared installation of a few thousand articles
// with stock in two warehouses, reservations, special prices, suppliers and
// a small group structure.
#pragma once

#include "app/picklists/articles/TCikkLista.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "tests/base/lists/kit/ListFixture.h"

#include <gtest/gtest.h>

#include <memory>

using Article = schema::CTORZS_Record;

constexpr int kArticleCount = 3000;

QByteArray ArticleCode(int i);
QByteArray ArticleName(int i);
// A valid article of the kind, VAT 27 %, list price 100, warehouse R1.
Article MakeArticle(const QByteArray& code, const QByteArray& name, uint8_t kind);
void InsertArticle(const Article& article);
// Takes every article into the word index (CINDEX), as the day closing does.
void IndexArticles();
// A blank-padded text field.
void PutText(char* field, size_t size, const QByteArray& text);

class ArticleListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Shows the list (plain or with the warehouse chooser and the extension
    // object) on callerRecord_.
    void Open(bool withStock = false, TCtkiegx* extension = nullptr);
    // The 1-based row of the article in the page, 0 when it is not shown.
    int RowOf(const QByteArray& code) const;
    double Number(int row, int column) const;

    static TTestInstallation* installation_;
    std::unique_ptr<TMessageBoxAnswerer> boxes_;
    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<TTopMan> topMan_;
    TCikkLista* form_ = nullptr;  // owned by owner_
    Article callerRecord_{};
};
