// The word indexes over a small installation of business year 07: articles
// with supplier and customer lines and extension texts, partners with sites
// and note pages, voucher headers, and user-defined fields of each table.
#pragma once

#include "app/search/TBizonylatIndex.h"
#include "app/search/TCikkIndex.h"
#include "app/search/TPartnerIndex.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

#include <memory>

// A blank-padded text field.
void Put(char* field, size_t size, const QString& text);
template <size_t N>
void Put(char (&field)[N], const QString& text)
{
    Put(field, N, text);
}

schema::CTORZS_Record MakeArticle(const QString& code, const QString& name);
schema::UGYFEL_Record MakePartner(const QString& code, const QString& name);
schema::BIZFEJ_Record MakeVoucher(uint8_t type, const QString& number, uint8_t year, uint8_t month, uint8_t day);

// Inserts a record into a file of the company folder.
void InsertBytes(const QString& fileName, const QByteArray& record);
template <class T>
void Insert(const QString& fileName, const T& record)
{
    InsertBytes(fileName, QByteArray(reinterpret_cast<const char*>(&record), sizeof record));
}
// Rewrites the record of the same key 0 (its first keyLength bytes).
void Update(const QString& fileName, const QByteArray& record, int keyLength);

class IndexTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A user-defined field of the table ("CTORZS", "UGYFEL", "BIZFEJ").
    void DefineField(const char* table, int index, const char* code, char type, int max);
    // A text ('s') or date value (yyyy.mm.dd) of an extension record.
    void SetExtensionValue(const QString& fileName, const QByteArray& key, int field, const QByteArray& stored);

    // The article, partner and voucher indexes over the company files, each
    // rebuilt whole.
    TCikkIndex& Articles();
    TPartnerIndex& Partners();
    TBizonylatIndex& Vouchers();

    // The trimmed codes of an index's results.
    static QStringList Codes(const TCustomIndex& index, int width = 8);

    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TMessageBoxAnswerer> boxes_;
    std::unique_ptr<TTopMan> files_;
    std::unique_ptr<TCikkIndex> articles_;
    std::unique_ptr<TPartnerIndex> partners_;
    std::unique_ptr<TBizonylatIndex> vouchers_;
};
