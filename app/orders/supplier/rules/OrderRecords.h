// The records of supplier orders that several windows share: the numbering
// of orders and order groups, an order group with its customer orders
// (RENDEF, variable length), the order's note (RENDEX) and what a line
// still has to deliver.
#pragma once

#include "schema/records/RENDEF.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class TTopFile;
class TTopMan;

namespace supplierorders {

constexpr int kGroupFixedLength = int(sizeof(schema::RENDEF_Record));  // 226
constexpr int kMaxGroupOrders = 500;
constexpr int kGroupMaxLength = kGroupFixedLength + 8 * kMaxGroupOrders;  // 4226
constexpr uint8_t kGroupKind = 1;
constexpr uint8_t kGroupOpen = 1;
constexpr uint8_t kGroupClosed = 2;

// The next order number: eight digits after the greatest stored, "00000001"
// for the first.
QByteArray NewOrderNumber(TTopFile& renfuj);
// The next group number, 1 for the first.
int32_t NewGroupNumber(TTopFile& rendef);
// The owner of a group's reservations: its number in eight digits.
QByteArray GroupOwner(int32_t group);
// The owner of a user's reservations made by hand: "#####" and the number,
// blank-padded to 8.
QByteArray UserReservationOwner(int user);

// An order group: its fixed part and its customer order numbers (8 each).
struct TOrderGroup {
    schema::RENDEF_Record head{};
    QList<QByteArray> orders;
};
// Reads the group whole (4226 bytes at most); false when it is missing.
bool ReadGroup(TTopFile& rendef, int32_t number, TOrderGroup& group);
// Reads only the fixed part (status 22 of a group with orders is success).
bool ReadGroupHead(TTopFile& rendef, int32_t number, schema::RENDEF_Record& head);
// The record bytes of the group: the fixed part with darab, then the orders
// blank-padded to 8.
QByteArray GroupRecord(const TOrderGroup& group);
// The refusal of a group that cannot hold the orders; empty when it can.
QString GroupSizeRefusal(int orders);
// Writes the group where the caller's transaction stands: updated when
// stored, else inserted. A group over 500 orders raises ETranException
// with GroupSizeRefusal before anything is written.
void WriteGroup(TTopFile& rendef, const TOrderGroup& group);

// The order's note lines as the notes page keeps them (text in the
// database code page); none when it has no note.
QStringList ReadOrderNote(TTopMan& man, const schema::RENFUJ_Record& order);
// Stores the lines as the order's note the notes page's way, the key words
// marked there kept where the text still holds them. A refusal (a text
// over 2000 bytes, a record error) is shown, returned in message and
// writes nothing.
bool SaveOrderNote(TTopMan& man, const QByteArray& order, const QStringList& lines, QString& message);

// What the line still has to deliver: 0 for a line at stat 5 or above;
// else its expected dispositions less the rows linked to it over every
// business year from the order's, never below 0.
double OutstandingQuantity(TTopMan& man, const schema::RENFUJ_Record& order, const schema::RENTUJ_Record& line);

} // namespace supplierorders
