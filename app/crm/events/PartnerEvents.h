// A partner's contact events: voucher headers of type 'c' in BIZFEJ of every
// business year, their texts in EXTEND. Here are the rules without widgets:
// the 32-byte node of the events table and its order, the message of an
// event, the load of one partner's events over the years, the closed
// threads, the event kinds of the workstation and the responsible users.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "base/memory/TMemTable.h"
#include "schema/records/BIZFEJ.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TTerm;
class TTopFile;
class TTopMan;

namespace crmevents {

inline constexpr std::uint8_t kEventType = 'c';
// The head of an EXTEND record before the event's text.
inline constexpr int kNotesHead = 16;
// The longest EXTEND record of an event: the head and 2000 characters.
inline constexpr int kNotesRecordLength = kNotesHead + 2000;
inline constexpr int kFirstUser = 0;
inline constexpr int kLastUser = 127;

#pragma pack(push, 1)
// The key of an event: its type, number and date as century, year, month,
// day.
struct TEventKey {
    std::uint8_t Type = 0;
    char Number[8] = {};
    std::uint8_t Date[4] = {};
};
// One event of the table and of the tree. The answered key of a top-level
// event is type 'c' with zero number and date.
struct TEventNode {
    TEventKey Own;
    TEventKey Answered;
    // 1-based.
    std::uint8_t Kind = 0;
    // A reply: it is a closing entry. A top-level event: its thread holds one.
    std::uint8_t Closed = 0;
    // The event's message in its table.
    std::int32_t Message = -1;
};
#pragma pack(pop)
static_assert(sizeof(TEventKey) == 13 && sizeof(TEventNode) == 32);

// The answered key of every top-level event.
TEventKey TopLevelKey();
bool SameKey(const TEventKey& a, const TEventKey& b);

struct TMessageObj {
    TDateTime Moment = 0;
    int Recorder = 0;
    int Responsible = -1;
    // 0 when the event has none.
    TDateTime DueDate = 0;
    QString Text;
};

// The node of a header; closed when its kind is the closing kind (0: none).
void PackEvent(TEventNode& node, const schema::BIZFEJ_Record& header, int closingKind);
// The message of a header with its text from EXTEND (key 0, the header's
// id); an empty text when the record is missing.
void MakeMessage(TMessageObj& message, const schema::BIZFEJ_Record& header, TTopFile* notes);
// The text of an EXTEND record read with that length: what follows its
// 16-byte head, empty for a shorter record.
QString EventText(const char* record, int length);
// The order of the table: answered type, number (trimmed, by the locale),
// date, then own type, number (likewise) and own date, the newer first.
int CompareEvents(const std::uint8_t* a, const std::uint8_t* b);

// The events of one partner and their messages, in the order of
// CompareEvents. One thread uses a table at a time.
class TEventTable {
public:
    TEventTable();
    TEventTable(const TEventTable&) = delete;
    TEventTable& operator=(const TEventTable&) = delete;

    // Appends, or inserts in order once Sort has run; the node as stored.
    TEventNode Add(TEventNode node, TMessageObj message);
    void Sort();
    void Clear();
    int Count() const { return nodes_.GetRecordCount(); }
    bool Contains(const TEventKey& own);
    const TMessageObj& Message(const TEventNode& node) const { return messages_[std::size_t(node.Message)]; }
    // The events answering the key, in table order.
    std::vector<TEventNode> Children(const TEventKey& parent);
    bool HasChildren(const TEventKey& parent);
    // The events of the table in table order.
    std::vector<TEventNode> All();
    // Each top-level event is closed exactly when its replies, theirs and so
    // on hold an event of the closing kind (0: none).
    void MarkClosedThreads(int closingKind);
    // Adds the events of the other table that this one lacks.
    void AddMissingFrom(TEventTable& other);

private:
    // Positions the cursor on the first event answering the key.
    bool SeekChildren(const TEventKey& parent, TEventNode& first);

    TMemTable nodes_;
    std::vector<TMessageObj> messages_;
};

// Reads the partner's events of every business year from the manager's
// year down to the earliest one that has data, and sorts them; the
// manager's year is reset afterwards. Ends early, with what it has read,
// once stop is set. The manager belongs to the calling thread.
void LoadPartnerEvents(TTopMan& man, const QByteArray& partner, int closingKind, TEventTable& table,
                       const std::atomic<bool>& stop);

// The event kinds of the workstation: kind n is the n-th LogMsg text.
struct TEventKind {
    int Number = 0;
    QString Text;
};
// Every kind but the closing one.
std::vector<TEventKind> ChoosableKinds();
QString KindText(int kind);
int ClosingKind();

// The choices of "Felelős": "Nincs felelős" (-1) unless a responsible is
// obligatory, then every user 0-127 that has a name, with its number.
std::vector<std::pair<QString, int>> ResponsibleChoices(bool obligatory);
QString ResponsibleText(int user);

// What the dialog gives for a new entry.
struct TNewEvent {
    int Kind = 0;
    int Responsible = -1;
    TDateTime DueDate = 0;
    QString Text;
};
// Writes the event of the partner through the term into the business year's
// files of the manager (its year is set to the business year first); a
// reply names the answered event. False when the write failed (the record
// layer said why); the written header is then not in the term.
bool WritePartnerEvent(TTerm& term, TTopMan& man, const QByteArray& partner, const TNewEvent& event,
                       const TEventNode* answered);

// "yyyy.mm.dd" of a node's date.
QString NodeDateText(const std::uint8_t (&date)[4]);
// The moment of a day count (days since 1899-12-30, the fraction the time).
QDateTime MomentOf(TDateTime value);
// A due date in the locale's short date format; none gives the text.
QString DueDateText(TDateTime due, const QString& none);

} // namespace crmevents
