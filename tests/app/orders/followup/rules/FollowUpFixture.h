// A company of business year 07 with the supplier-order tables, a supplier
// with its address, two articles, and helpers that store orders, lines,
// dispositions and received rows linked to order lines.
#pragma once

#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/CompanyTables.h"

#include "base/core/TPrfStdDates.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"

#include <QByteArray>

#include <cstdint>

namespace followuptest {

constexpr const char* kSupplier = "SZ0001";
constexpr const char* kOtherSupplier = "SZ0002";
constexpr const char* kScrew = "CSAVAR";
constexpr const char* kNut = "ANYA";

class FollowUpTest : public vouchertest::VoucherTest {
protected:
    void SetUp() override;

    TStoreCopy OrderTables();
    // An order of the supplier at stat with its three dates (3-byte) and its
    // line count.
    schema::RENFUJ_Record AddOrder(const char* number, const char* supplier, uint8_t stat, const Date3& datum1,
                                   const Date3& datum2 = {}, const Date3& datum3 = {}, uint8_t lines = 0);
    schema::RENTUJ_Record AddLine(const char* order, uint8_t line, const char* article, double quantity,
                                  uint8_t stat = 1);
    void AddDisposition(const char* order, uint8_t line, uint8_t sequence, double quantity, uint8_t state,
                        TDateTime date = 0);
    // A received row of an incoming note of 07.03.01 linked to the order
    // line; without stored the row is left out (only the link stays).
    void Receive(const char* order, uint8_t line, const char* note, double quantity, bool stored = true);
    schema::RENFUJ_Record StoredOrder(const char* number);
};

TDateTime Day(int year, int month, int day);

} // namespace followuptest
