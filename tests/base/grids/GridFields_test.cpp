#include "base/grids/GridFields.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

// An 'i' field is 16-bit integers in the record: its text reads and writes
// only its own two bytes, negative values included.
TEST(GridFields, ShortIntegerFieldsStayInTheirTwoBytes)
{
    uint8_t record[6] = {0x11, 0, 0, 0x22, 0x33, 0x44};
    const int16_t stored = -42;
    std::memcpy(record + 1, &stored, 2);
    TFieldPlace field;
    field.Position = 2;
    field.Bytes = 2;
    field.Length = 1;
    field.Type = 'i';
    EXPECT_EQ(ReadFieldText(record, field), QStringLiteral("-42"));

    WriteFieldText(record, field, QStringLiteral("-1234"));
    int16_t written = 0;
    std::memcpy(&written, record + 1, 2);
    EXPECT_EQ(written, -1234);
    EXPECT_EQ(record[0], 0x11);
    EXPECT_EQ(record[3], 0x22) << "the next field is untouched";
    EXPECT_EQ(ReadFieldText(record, field), QStringLiteral("-1234"));
}

} // namespace
