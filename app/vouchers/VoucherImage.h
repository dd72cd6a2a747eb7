// The in-memory voucher image that voucher windows, imports and generators
// hand to the voucher save: the header record image and up to 255 item
// images, plus the date helpers every voucher unit shares.
//
// Item n sits at index n - 1; an image is cleared to zero before it is
// filled. Side lists of an item (components, batch rows, storage box) are
// kept outside the image, in a table indexed by the handle at offset 220
// (0 = none), because a record image never holds a pointer.
#pragma once

#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vouchers {

constexpr int kMaxItems = 255;
constexpr int kVoucherKeyLength = 12;  // btip, bszam, bdatum
constexpr int kRowKeyLength = 13;      // voucher key and line number
constexpr uint8_t kSplitOffEtip = 255;  // etip of the split-off voucher of forward postings

#pragma pack(push, 1)
struct TItemImage {
    uint16_t kod;
    char mozgasNev[40];
    char fk1[8], fk2[8], fk3[8], fk4[8];
    char muszam[12];
    char deviza[3];
    double arfolyam;
    char ckod[8];
    char cikkNev[40];
    uint8_t vjel;
    float menny;
    float egysegar;
    char me[2];
    float carried156;    // row offset 143
    uint8_t afa;
    double devertek;     // amount in the item's currency
    double ertek;        // amount in the home currency
    char szoveg[40];
    uint8_t tettip;
    uint8_t carried218;  // row offset 147
    uint8_t carried219;  // row offset 181
    uint32_t sideList;   // handle into the side-list table, 0 = none
    uint8_t tdatum[3];   // the item's own fulfilment date (date3)
    uint8_t unused227[4];
    uint8_t carried231;  // row offset 186
    int32_t carried232;  // row offset 148
    float carried236;    // row offset 169
    int16_t carried240;  // row offset 187
};
#pragma pack(pop)
static_assert(sizeof(TItemImage) == 242);
static_assert(offsetof(TItemImage, ckod) == 97 && offsetof(TItemImage, menny) == 146);
static_assert(offsetof(TItemImage, afa) == 160 && offsetof(TItemImage, ertek) == 169);
static_assert(offsetof(TItemImage, sideList) == 220 && offsetof(TItemImage, tdatum) == 224);
static_assert(offsetof(TItemImage, carried240) == 240);

// One component line of an item (a BIZVAR row): the component article,
// its quantity per unit of the item, its price per oszto units and the two
// texts of the line. Its own serial numbers are a table of the item's side
// list, named by handle (n is componentSerials[n - 1], 0 none).
#pragma pack(push, 1)
struct TComponentEntry {
    uint8_t sor;  // line number, from 1
    char kckod[8];
    float menny;
    float ar;
    uint16_t oszto;
    char azon[15];
    char leiras[50];
    uint32_t serials;
};
#pragma pack(pop)
static_assert(sizeof(TComponentEntry) == 88);

// One batch or serial number of an item (a BIZMIN row); menny counts for
// batches only, a serial number is one piece.
struct TBatchEntry {
    char charge[15];
    double menny;
};

// The side lists of one item image.
struct TItemSideList {
    std::vector<TComponentEntry> components;
    std::vector<TBatchEntry> batches;
    int32_t box = 0;  // storage box, 0 = none
    // The supplier-order line the row receives against (line 0 = none).
    char orderNumber[8] = {};
    uint8_t orderLine = 0;
    // The serial numbers of component lines, by the lines' handles.
    std::vector<std::vector<TBatchEntry>> componentSerials;
};

// Side lists of a voucher: the item's handle n is the list at n - 1.
using TSideLists = std::vector<TItemSideList>;

using THeader = schema::BIZFEJ_Record;
using TRow = schema::BIZTET_Record;
using TItems = std::array<TItemImage, kMaxItems>;
static_assert(sizeof(TItems) == 61710);

// The century byte of a date3 year byte: 19 above 79, else 20.
uint8_t CenturyOf(uint8_t yearByte);
// Fills a zero century byte of a date4 from its year byte; a date with no
// year stays zero.
void FillCentury(uint8_t (&date4)[4]);
// Sets the century byte of a date4 from its year byte, whatever it held.
void SetCentury(uint8_t (&date4)[4]);

// The 12-byte voucher key of a header or row, and the 13-byte row key.
void VoucherKeyOf(const THeader& header, uint8_t (&key)[kVoucherKeyLength]);
void RowKeyOf(const THeader& header, uint8_t line, uint8_t (&key)[kRowKeyLength]);

// A cleared header: every byte zero.
THeader ZeroHeader();
// A cleared item array.
void ClearItems(TItems& items);

// Copies text into a fixed field, padded with blanks (Windows-1250).
template <size_t N>
void SetText(char (&field)[N], const char* text)
{
    size_t i = 0;
    for (; i < N && text[i]; ++i)
        field[i] = text[i];
    for (; i < N; ++i)
        field[i] = ' ';
}

// True when the field holds only blanks or zero bytes.
bool IsBlank(const char* field, int length);

} // namespace vouchers
