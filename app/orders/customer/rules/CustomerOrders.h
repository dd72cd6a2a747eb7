// The customer order (voucher type 10) as the order window keeps it: the
// header and item images it hands to the voucher saver, the start checks of
// its movement code, the rows a save takes, and the job number the optional
// job-number plug-in gives every item.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>

#include <optional>

class TTopFile;

namespace schema {
struct MOZGAS_Record;
}

namespace orders {

constexpr uint8_t kCustomerOrder = 10;
constexpr uint8_t kOrderOpen = 1;
constexpr int kJobNumberLength = 12;

// What the header fields of the window hold.
struct TOrderFields {
    QByteArray partner;         // UGYFEL code, 6
    QByteArray customerNumber;  // the customer's own order number, 8
    PackedDate fulfilment;
    uint8_t site = 0;           // n-th site of the partner, 0 none
};

// The image of a new order before its partner is typed: type 10, open,
// dated today, no site.
vouchers::THeader NewOrderHeader(const Date3& today);

// The header of an order being saved. A new one (insert) gets its type, the
// series character of its number (seriesChar, 0 in prefix mode), today's
// dates, the user and the fields; a changed one only the fields and count.
void FillOrderHeader(vouchers::THeader& header, const TOrderFields& fields, int count, bool insert,
                     const Date3& today, uint8_t user, char seriesChar);

// Every item takes the order movement code and its debit and credit
// accounts; the third and fourth accounts are blank.
void PrepareOrderItems(vouchers::TItems& items, int count, const schema::MOZGAS_Record& movement);

// The rows a save takes of the grid's rows: a last row without article is
// no row.
int RowsToSave(const vouchers::TItems& items, int gridRows);

// The job number a plug-in wrote into its answer buffer: the printable
// characters before the first zero or other control byte, at most 12,
// blank-padded; nothing when they are blank.
std::optional<QByteArray> JobNumberOfAnswer(const char* answer, int size);

// The movement code's start check: empty when the code exists and its set
// accounts are posting accounts, else the message with its detail.
struct TStartRefusal {
    QString text;
    QString detail;
};
std::optional<TStartRefusal> CheckOrderMovement(TTopFile& mozgas, TTopFile& szamla, uint16_t code,
                                                schema::MOZGAS_Record& movement);

// The site byte of a stored header: "0" (48) counts as none.
uint8_t SiteOf(const vouchers::THeader& header);

} // namespace orders
