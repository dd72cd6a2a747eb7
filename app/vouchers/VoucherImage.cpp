/*
 * Small raw-memory helpers for the voucher units: they derive century bytes, cut record keys from
 * the first bytes of a header, and clear or test fixed fields.
 */
#include "app/vouchers/VoucherImage.h"

#include <cstring>

namespace vouchers {

uint8_t CenturyOf(uint8_t yearByte) { return yearByte > 79 ? 19 : 20; }

void FillCentury(uint8_t (&date4)[4])
{
    // A date of all zeros means no date and stays so: 0,25,3,1 becomes 20,25,3,1 and 0,95,3,1
    // becomes 19,95,3,1.
    if (date4[0] == 0 && (date4[1] | date4[2] | date4[3]) != 0)
        date4[0] = CenturyOf(date4[1]);
}

void SetCentury(uint8_t (&date4)[4]) { date4[0] = CenturyOf(date4[1]); }

void VoucherKeyOf(const THeader& header, uint8_t (&key)[kVoucherKeyLength])
{
    std::memcpy(key, &header, kVoucherKeyLength);
}

void RowKeyOf(const THeader& header, uint8_t line, uint8_t (&key)[kRowKeyLength])
{
    std::memcpy(key, &header, kVoucherKeyLength);
    key[kVoucherKeyLength] = line;
}

THeader ZeroHeader()
{
    THeader header;
    std::memset(&header, 0, sizeof header);
    return header;
}

void ClearItems(TItems& items) { std::memset(items.data(), 0, sizeof items); }

bool IsBlank(const char* field, int length)
{
    for (int i = 0; i < length; ++i)
        if (field[i] != ' ' && field[i] != 0)
            return false;
    return true;
}

} // namespace vouchers
