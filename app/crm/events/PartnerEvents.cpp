/*
 * Turns voucher headers and their notes into fixed-size nodes and messages, keeps them in an
 * ordered memory table and answers tree questions from it. LoadPartnerEvents walks the years,
 * PackEvent and MakeMessage convert a record, Add stores the pair, and the closing sort makes it
 * searchable. No child pointers exist: a reply carries the key of the event it answers, and since
 * the order begins with that key, one seek and a run of next steps give the replies. Seeks and
 * walks share the table's one cursor, so nodes are handed out as copies. WritePartnerEvent goes
 * the other way and hands a new entry to the term.
 */
#include "app/crm/events/PartnerEvents.h"

#include "app/records/term/TTerm.h"
#include "app/records/users/TUsersNames.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/settings/TTermRec.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QLocale>

#include <cmath>
#include <cstring>

namespace crmevents {

namespace {

constexpr int kPartnerLength = 6;

QString TrimmedNumber(const char (&number)[8])
{
    // A number that fills all 8 bytes has no terminating zero, so the search is bounded by the
    // field.
    const char* end = static_cast<const char*>(std::memchr(number, '\0', 8));
    return QString::fromLatin1(number, end ? end - number : 8).trimmed();
}

bool AllDigits(const char (&number)[8])
{
    for (const char c : number)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int CompareNumbers(const char (&a)[8], const char (&b)[8])
{
    // Bytes decide when both numbers are all digits: "00000009" comes before "00000010". With a
    // letter or blank in either one the trimmed texts go through the locale, and padding no longer
    // counts.
    const int bytes = std::memcmp(a, b, 8);
    // Zero-padded numbers, as the events are numbered, collate by their
    // digits in every locale.
    if (bytes == 0 || (AllDigits(a) && AllDigits(b)))
        return bytes;
    return QString::localeAwareCompare(TrimmedNumber(a), TrimmedNumber(b));
}

// Zero means that the node answers parent directly, which is how SeekChildren and Children notice
// the end of a run of siblings.
int CompareParents(const TEventNode& a, const TEventKey& parent)
{
    if (a.Answered.Type != parent.Type)
        return a.Answered.Type < parent.Type ? -1 : 1;
    if (const int numbers = CompareNumbers(a.Answered.Number, parent.Number))
        return numbers;
    return std::memcmp(a.Answered.Date, parent.Date, 4);
}

TEventNode NodeAt(const std::uint8_t* bytes)
{
    TEventNode node;
    std::memcpy(&node, bytes, sizeof node);
    return node;
}

} // namespace

TEventKey TopLevelKey()
{
    TEventKey key;
    key.Type = kEventType;
    return key;
}

bool SameKey(const TEventKey& a, const TEventKey& b)
{
    // The packed key has no padding bytes, so the byte compare sees nothing but the fields. It is
    // stricter than CompareNumbers: numbers padded differently are different keys here.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void PackEvent(TEventNode& node, const schema::BIZFEJ_Record& header, int closingKind)
{
    node = TEventNode{};
    node.Own.Type = header.btip;
    std::memcpy(node.Own.Number, header.bszam, 8);
    // The header's own date has three bytes, so the century is filled in; the answered date is
    // copied with all four.
    node.Own.Date[0] = 20;
    std::memcpy(node.Own.Date + 1, header.bdatum, 3);
    if (header.htip == kEventType) {
        node.Answered.Type = header.htip;
        std::memcpy(node.Answered.Number, header.hszam, 8);
        std::memcpy(node.Answered.Date, header.hdatum, 4);
    } else {
        node.Answered = TopLevelKey();
    }
    // The header counts kinds from 0, the settings from 1: etip 2 becomes kind 3, closed when
    // closingKind is 3. For a top-level event MarkClosedThreads later replaces the flag by the
    // state of its replies.
    node.Kind = std::uint8_t(header.etip + 1);
    node.Closed = closingKind != 0 && node.Kind == closingKind;
}

void MakeMessage(TMessageObj& message, const schema::BIZFEJ_Record& header, TTopFile* notes)
{
    message = TMessageObj{};
    message.Moment = header.ertek;
    message.Recorder = header.muser;
    message.Responsible = header.iktszam;
    PackedDate due;
    std::memcpy(&due, header.tdatum, 4);
    try {
        message.DueDate = TPrfStdDates::DatumToDate(due);
    } catch (const Exception&) {
        message.DueDate = 0;  // a damaged date shows as none
    }
    QByteArray record(kNotesRecordLength, '\0');
    std::uint8_t key[255] = {};
    std::memcpy(key, &header.extazon, 4);
    // DataLen takes the buffer size into the read and brings the record's length out, so the
    // length is saved before the field goes back to the file's own record length.
    notes->DataLen = std::uint16_t(record.size());
    const bool found = notes->btrv(engine::op::kGetEqual, record.data(), 0, key);
    const int length = notes->DataLen;
    notes->DataLen = std::uint16_t(notes->RecordLength());
    if (found)
        message.Text = EventText(record.constData(), length);
}

QString EventText(const char* record, int length)
{
    if (length <= kNotesHead)
        return QString();
    // A record of 40 bytes gives 24 bytes of text; a length above 2016 counts as 2016, the size of
    // the buffer MakeMessage reads into.
    return FromCp1250(QByteArrayView(record + kNotesHead, std::min(length, kNotesRecordLength) - kNotesHead));
}

// The answered key is compared first so that siblings lie next to each other. Kind, Closed and
// Message take no part, so a changed Closed flag does not move a node.
int CompareEvents(const std::uint8_t* a, const std::uint8_t* b)
{
    const TEventNode x = NodeAt(a);
    const TEventNode y = NodeAt(b);
    if (const int parents = CompareParents(x, y.Answered))
        return parents;
    if (x.Own.Type != y.Own.Type)
        return x.Own.Type < y.Own.Type ? -1 : 1;
    if (const int numbers = CompareNumbers(x.Own.Number, y.Own.Number))
        return numbers;
    return -std::memcmp(x.Own.Date, y.Own.Date, 4);
}

TEventTable::TEventTable() : nodes_(int(sizeof(TEventNode)), 1, int(sizeof(TEventNode)))
{
    nodes_.OnCompare = CompareEvents;
}

TEventNode TEventTable::Add(TEventNode node, TMessageObj message)
{
    // The index is the message's place at the end of the list, taken before the push. Single
    // messages are not removed, so it stays valid until Clear empties both containers.
    node.Message = std::int32_t(messages_.size());
    messages_.push_back(std::move(message));
    nodes_.Execute(mtInsert, &node);
    return node;
}

void TEventTable::Sort()
{
    nodes_.SortBy(0);
    nodes_.Sorted = true;
}

void TEventTable::Clear()
{
    nodes_.Clear();
    messages_.clear();
}

// Walks the whole table, because the order starts with the answered key and an own key alone
// cannot be sought.
bool TEventTable::Contains(const TEventKey& own)
{
    for (const TEventNode& node : All())
        if (SameKey(node.Own, own))
            return true;
    return false;
}

bool TEventTable::SeekChildren(const TEventKey& parent, TEventNode& first)
{
    // The smallest node under the parent: own type 0 and an empty number.
    TEventNode probe;
    probe.Answered = parent;
    probe.Own = TEventKey{};
    // Own dates sort newest first, so the highest date bytes put the probe ahead of its equals;
    // zero bytes would put it behind them.
    std::memset(probe.Own.Date, 0xFF, 4);
    if (!nodes_.Execute(mtGreaterOrEqual, &probe))
        return false;
    first = probe;
    // The seek may have landed on a reply to a later parent, when this one has none.
    return CompareParents(first, parent) == 0;
}

std::vector<TEventNode> TEventTable::Children(const TEventKey& parent)
{
    // Collected in full before returning, since a caller's nested Children call moves the cursor
    // that mtNext goes on from.
    std::vector<TEventNode> children;
    TEventNode node;
    if (!SeekChildren(parent, node))
        return children;
    do
        children.push_back(node);
    while (nodes_.Execute(mtNext, &node) && CompareParents(node, parent) == 0);
    return children;
}

bool TEventTable::HasChildren(const TEventKey& parent)
{
    TEventNode node;
    return SeekChildren(parent, node);
}

std::vector<TEventNode> TEventTable::All()
{
    std::vector<TEventNode> all;
    all.reserve(std::size_t(Count()));
    TEventNode node;
    for (bool more = nodes_.Execute(mtFirst, &node); more; more = nodes_.Execute(mtNext, &node))
        all.push_back(node);
    return all;
}

void TEventTable::MarkClosedThreads(int closingKind)
{
    for (TEventNode top : Children(TopLevelKey())) {
        bool closed = false;
        // Holds the keys whose replies are still to be looked at. The top-level event's own kind
        // is not tested: without a closing reply its thread is open, even if it is of the closing
        // kind itself.
        std::vector<TEventKey> open{top.Own};
        while (!open.empty() && !closed) {
            const TEventKey parent = open.back();
            open.pop_back();
            for (const TEventNode& reply : Children(parent)) {
                if (closingKind != 0 && reply.Kind == closingKind) {
                    closed = true;
                    break;
                }
                open.push_back(reply.Own);
            }
        }
        if (bool(top.Closed) == closed)
            continue;
        TEventNode stored = top;
        // The walk over the replies has moved the cursor, so the node is sought again before the
        // update.
        if (nodes_.Execute(mtEqual, &stored)) {
            stored.Closed = closed;
            nodes_.Execute(mtUpdate, &stored);
        }
    }
}

// The message comes from the other table because node.Message is an index into that table's list;
// Add gives the copy its index here.
void TEventTable::AddMissingFrom(TEventTable& other)
{
    for (const TEventNode& node : other.All())
        if (!Contains(node.Own))
            Add(node, other.Message(node));
}

namespace {

// The partner's events of the years from the business year down to the earliest.
void ReadYears(TTopMan& man, const QByteArray& code, int earliest, int closingKind, TEventTable& table,
               const std::atomic<bool>& stop)
{
    for (int year = PrgIni().Year(); year >= earliest && !stop; --year) {
        man.Year = year % 100;
        TTopFile* headers = man.Bizfej();
        man.Year = year % 100;
        TTopFile* notes = man.Extend();
        // Type and six code bytes begin the key; the zeros after them make the first read land on
        // the partner's lowest entry, and the loop ends at a header of another type or partner.
        std::uint8_t key[255] = {kEventType};
        std::memcpy(key + 1, code.constData(), kPartnerLength);
        schema::BIZFEJ_Record header{};
        headers->DataLen = sizeof header;
        for (bool more = headers->btrv(engine::op::kGetGreaterOrEqual, &header, 2, key);
             more && !stop && header.btip == kEventType && std::memcmp(header.ugyf, code.constData(), 6) == 0;
             more = headers->btrv(engine::op::kGetNext, &header, 2, key)) {
            TEventNode node;
            PackEvent(node, header, closingKind);
            TMessageObj message;
            MakeMessage(message, header, notes);
            table.Add(node, std::move(message));
            // The last read left its received length here; the next one needs the full buffer size
            // again.
            headers->DataLen = sizeof header;
        }
    }
}

} // namespace

void LoadPartnerEvents(TTopMan& man, const QByteArray& partner, int closingKind, TEventTable& table,
                       const std::atomic<bool>& stop)
{
    const int earliest = man.EarliestYear();
    // "AB" is filled up with four blanks and a longer code is cut, so the six-byte copy and
    // compare in ReadYears have exactly six bytes to work on.
    const QByteArray code = partner.left(kPartnerLength).leftJustified(kPartnerLength, ' ');
    // What was read stays usable, in order, when a year's file raises.
    const auto finish = [&] {
        man.ResetYear();
        // Has to precede the marking: reading only appended the nodes, and Children finds replies
        // by seeking in the order.
        table.Sort();
        table.MarkClosedThreads(closingKind);
    };
    try {
        ReadYears(man, code, earliest, closingKind, table, stop);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}


std::vector<TEventKind> ChoosableKinds()
{
    std::vector<TEventKind> kinds;
    const TTermRec& settings = TermRec();
    // Kinds are list positions from 1: four texts and LogClose 3 give 1, 2 and 4. With LogClose 0
    // no position matches and none is left out.
    for (int i = 0; i < settings.LogMsg.size(); ++i)
        if (i + 1 != settings.LogClose)
            kinds.push_back({i + 1, settings.LogMsg[i]});
    return kinds;
}

QString KindText(int kind)
{
    // QList::value returns an empty text for a kind outside the list, 0 included.
    return TermRec().LogMsg.value(kind - 1);
}

int ClosingKind()
{
    return TermRec().LogClose;
}

std::vector<std::pair<QString, int>> ResponsibleChoices(bool obligatory)
{
    std::vector<std::pair<QString, int>> choices;
    if (!obligatory)
        choices.emplace_back(Tr(QStringLiteral("rsNoResponsible=Nincs felelős")), -1);
    for (int user = kFirstUser; user <= kLastUser; ++user) {
        const QString name = UsersNames().GetLongName(user);
        if (!name.isEmpty())
            choices.emplace_back(name, user);
    }
    return choices;
}

QString ResponsibleText(int user)
{
    const QString name = user < 0 ? QString() : UsersNames().GetLongName(user);
    return name.isEmpty() ? Tr(QStringLiteral("rsNoResponsible=Nincs felelős")) : name;
}

bool WritePartnerEvent(TTerm& term, TTopMan& man, const QByteArray& partner, const TNewEvent& event,
                       const TEventNode* answered)
{
    std::int32_t answeredDate = 0;
    QString answeredNumber;
    int answeredType = -1;
    if (answered) {
        // Year, month and day without the century; the fourth byte stays zero from the
        // initialisation.
        std::memcpy(&answeredDate, answered->Own.Date + 1, 3);
        answeredNumber = QString::fromLatin1(answered->Own.Number, 8);
        answeredType = answered->Own.Type;
    }
    // Comes before the files are fetched, since the manager's year decides which year's files they
    // are.
    man.ResetYear();
    TTopFile* notes = man.Extend();
    TTopFile* headers = man.Bizfej();
    return term.WriteEvent(std::uint8_t(event.Kind), event.Text, answeredDate, answeredNumber, answeredType, notes,
                           headers, event.DueDate, event.Responsible, partner);
}

QString NodeDateText(const std::uint8_t (&date)[4])
{
    PackedDate packed;
    std::memcpy(&packed, date, 4);
    return TPrfStdDates::DatumToStr(packed);
}

QDateTime MomentOf(TDateTime value)
{
    return QDate(1899, 12, 30).startOfDay().addMSecs(qint64(std::llround(value * 86400000.0)));
}

QString DueDateText(TDateTime due, const QString& none)
{
    return due == 0 ? none : QLocale().toString(MomentOf(due).date(), QLocale::ShortFormat);
}

} // namespace crmevents
