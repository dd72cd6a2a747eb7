// The stock and price reads of the article list's rows through readers
// that follow the list's walk (KeyOrderReader.h): a page in code order
// costs one step per row in each file instead of two key lookups.
#pragma once

#include "app/picklists/articles/KeyOrderReader.h"
#include "schema/records/AKESZL.h"
#include "schema/records/SPECAR.h"

#include <QByteArrayView>

#include <optional>

class TCikkListaCursors {
public:
    // Either file may be missing; its reads then find nothing.
    TCikkListaCursors(TTopFile* stock, TTopFile* prices);

    // The warehouse's own stock row (movement code 0) of the article.
    const schema::AKESZL_Record* Stock(QByteArrayView warehouse, QByteArrayView article);
    // The article's special prices.
    const schema::SPECAR_Record* Prices(QByteArrayView article);
    // Records each reader reads at a time after a lookup: a list's page, so
    // that a page costs one block read in each file and reads none unused.
    void SetReadAhead(int records);

private:
    // AKESZL key 0: warehouse, article, movement code.
    struct TStockOrder {
        static constexpr int KeyLength = 16;
        static int Compare(const schema::AKESZL_Record& a, const schema::AKESZL_Record& b);
    };
    // SPECAR key 0: article.
    struct TPriceOrder {
        static constexpr int KeyLength = 8;
        static int Compare(const schema::SPECAR_Record& a, const schema::SPECAR_Record& b);
    };

    std::optional<TKeyOrderReader<schema::AKESZL_Record, TStockOrder>> stock_;
    std::optional<TKeyOrderReader<schema::SPECAR_Record, TPriceOrder>> prices_;
    uint16_t readAhead_ = 0;  // 0: the readers' own blocks
};
