// Bank statements received as documents: the process items of the account's
// registry book (PROTET) not posted yet, the item a posted statement was
// filed under (its voucher-reference field holds the statement prefix), the
// item's note text and how its attached file is opened.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class TTopFile;

namespace banking {

// A process item as the statement window reads it: the longest listed
// kind (a document item), so that an item written back keeps its length.
constexpr uint16_t kProcessItemLength = 807;
// Items of these kinds and above are notes and the like, not documents.
constexpr int32_t kFirstNoteKind = 10000;

struct TUnpostedStatement {
    QString title;       // shown as the statement number; the filing number without one
    uint8_t date[3]{};   // year, month, day
    int32_t position = 0;
};

// The items of the book whose voucher-reference field is empty, in filing
// number order.
std::vector<TUnpostedStatement> UnpostedStatements(TTopFile* protet, int32_t book);
// "yyyy.mm.dd" with the locale's date separator; empty without a month.
QString UnpostedDateText(const uint8_t (&date)[3]);

// The item at the position, followed along its chain to the last one;
// false when there is none.
bool ReadProcessItem(TTopFile* protet, int32_t position, std::vector<uint8_t>& item);
// The item the statement of the prefix was marked with (key 1).
bool FindStatementItem(TTopFile* protet, const QByteArray& prefix, std::vector<uint8_t>& item);
// The note text of the item, empty when it has none.
QString ProcessItemNote(TTopFile* protet, const std::vector<uint8_t>& item);
// The trimmed attached file name.
QString ProcessItemFile(const std::vector<uint8_t>& item);
// A file of the compressed document store, whatever the case of ".ddm".
bool IsDocumentStoreFile(const QString& file);

} // namespace banking
