// The seeded demo company, with its settings loaded as the program loads
// them, and the voucher window opened the way the menu opens "FKV32";
// helpers that type a voucher into it by keys and read the balances back.
#pragma once

#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QPointer>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace entrytest {

constexpr const char* kCustomer = "V00001";
constexpr const char* kWarehouse = "R00001";

struct TTypedRow {
    QString article;
    QString quantity;
    QString price;
    // Typed into the value cell when given: a row that is no priced product
    // or service (a price of 0 or below, for instance) gets no value of its own.
    QString value;
};

// Writes the text into a blank-padded record field, cut to its width.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// The parameter set under which every header field is typed.
inline void GiveTypedParamSet(TBizfejForm* form)
{
    form->ParamSetGiven = true;
    form->ParamSet.kontir = 2;
    form->ParamSet.bszamir = 2;
    form->ParamSet.kulsrakt = 2;
}

class EntryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    EntryTest();
    ~EntryTest() override;

    // "FKV32" with the type chosen in its first choice.
    TBizfejForm* Open(int type);
    // "FKV32" on the type, showing its stored voucher of the number as the
    // window reads back a voucher found by its key; null when there is none.
    TBizfejForm* OpenVoucher(int type, const char* number);
    // Answers the next voucher-type choice with the type; chosen is set then.
    static void ChooseTypeWhenAsked(int type, bool& chosen);
    // Batch rows on: P0001 kept by batches of the kind (its `charge`), with
    // the stock of batch B1 in the warehouse.
    void PutBatchArticle(uint8_t kind, double stock);
    // A euro rate of the default bank dated after the demo's rates, in the
    // bank's euro series (978), as a user records a new day's rate: the
    // rate every voucher date of the year takes from then on.
    void AddEuroRate(double buying, double selling);
    // "&Uj", the header fields typed, "&Uj" again: false when the header
    // was refused (the item window is then closed).
    bool StartVoucher(TBizfejForm* form, const QString& number, const QString& partner,
                      const QString& warehouse = QString::fromLatin1(kWarehouse));
    // A new voucher of the type for the demo customer, begun in the window
    // (a plain header window by default) under a parameter set that lets
    // every header field be typed; its item window, open.
    TFkv32Tet* NewItems(int type, const QString& number);
    TFkv32Tet* NewItems(TBizfejForm* form, int type, const QString& number);
    // Types the row by keys: a new row (F1 button), Tab from cell to cell.
    void TypeRow(TFkv32Tet* items, const TTypedRow& row);
    // Tab until the cell is current, then its text.
    void TypeInto(TFkv32Tet* items, int col, const QString& text);
    void Tab(TFkv32Tet* items);

    double AccountBalance(const char* account);
    double Turnover(const char* partner, int month);
    double Stock(const char* article);
    bool Stored(int type, const char* number, vouchers::THeader& header);
    int StoredRowCount(const vouchers::THeader& header);
    TStoreCopy Store();
    // Every record file of the company's and the program's folders.
    TStoreCopy EveryRecordFile();
    QString Today() const;
    int Month() const;
    bool Shown(const QString& text) const;
    // The texts of the boxes shown, for failure messages.
    std::string Boxes() const;

    // The process's program settings as the test found them, given back at
    // its end (tests switch the numbering and the like).
    TPrgIni programSettings_;
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    std::unique_ptr<TTopMan> tables_;
    TTopMan& man() { return *tables_; }
    QPointer<TBizfejForm> form_;
};

} // namespace entrytest
