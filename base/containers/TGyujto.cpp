/*
 * Answers whether a partner reaches a given collector by following collector codes upward. Load
 * gathers the codes through two keys of the partner file into collectors_, then gives the entries
 * their own two codes, so climbing the chain needs no further file reads. BelongsTo checks both
 * partners in the file, sets group_, empties visits_ and starts Walk, which calls itself and
 * shares those members. Without Load just the partner's directly named collectors can match, since
 * Walk finds the higher ones in collectors_.
 */
#include "base/containers/TGyujto.h"

#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"

#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace {

constexpr int CodeLength = 6;
// Offsets into the partner record count from 0.
constexpr int FlagsAt = 95;
constexpr std::uint8_t CollectorBit = 0x02;
constexpr int FirstCollectorAt = 113;
constexpr int SecondCollectorAt = 119;
constexpr int FirstCollectorKey = 4;
constexpr int SecondCollectorKey = 5;
constexpr int PartnerRecordLength = 383;

// Btrieve operations.
constexpr int GetEqual = 5;
constexpr int GetNext = 6;
constexpr int GetGreater = 8;

// Cuts to six bytes and then pads, so codes can be compared byte for byte: "AB" becomes "AB" and
// four blanks, and an eight-byte code loses its last two.
QByteArray Code(QByteArrayView code) { return code.first(qMin<qsizetype>(code.size(), CodeLength)).toByteArray().leftJustified(CodeLength, ' '); }
bool Blank(const QByteArray& code) { return code.trimmed().isEmpty(); }

}  // namespace

// Key positions count from 1, buffer offsets from 0: the visit number stored at offset 6 is the
// key at position 7.
TGyujto::TGyujto(QObject* owner)
    : QObject(owner), collectors_(3 * CodeLength, 1, CodeLength), visits_(CodeLength + 4, 1, CodeLength)
{
    collectors_.Sorted = true;
    visits_.Sorted = true;
    visits_.AddKey(CodeLength + 1, 4);
}

bool TGyujto::ReadPartner(const QByteArray& code, QByteArray& record)
{
    // At least 383 bytes even if DataLen is smaller, so reading the flags and both collector codes
    // stays inside the buffer.
    record = QByteArray(qMax<int>(Ugyfel->DataLen, PartnerRecordLength), '\0');
    char key[255] = {};
    // Copies six bytes unconditionally, so code must already have full length.
    std::memcpy(key, code.constData(), CodeLength);
    return Ugyfel->btrv(GetEqual, record.data(), 0, key);
}

void TGyujto::CollectCodes(int keyNum, int codeOffset)
{
    QByteArray record(qMax<int>(Ugyfel->DataLen, PartnerRecordLength), '\0');
    char key[255];
    std::memset(key, ' ', 2 * CodeLength);
    QByteArray entry(3 * CodeLength, ' ');
    for (bool more = Ugyfel->btrv(GetGreater, record.data(), keyNum, key); more;
         more = Ugyfel->btrv(GetNext, record.data(), keyNum, key)) {
        std::memcpy(entry.data(), record.constData() + codeOffset, CodeLength);
        // A lookup that succeeds overwrites its buffer with the record found, so it runs on a
        // copy. A collector named by many partners is inserted once.
        QByteArray probe = entry;
        if (!collectors_.Execute(mtEqual, probe.data()))
            collectors_.Execute(mtInsert, entry.data());
    }
}

void TGyujto::Load()
{
    collectors_.Clear();
    if (!Ugyfel)
        return;
    CollectCodes(FirstCollectorKey, FirstCollectorAt);
    CollectCodes(SecondCollectorKey, SecondCollectorAt);
    QByteArray entry(3 * CodeLength, ' ');
    QByteArray record;
    bool more = collectors_.Execute(mtFirst, entry.data());
    while (more) {
        if (ReadPartner(entry.left(CodeLength), record)) {
            std::memcpy(entry.data() + CodeLength, record.constData() + FirstCollectorAt, CodeLength);
            std::memcpy(entry.data() + 2 * CodeLength, record.constData() + SecondCollectorAt, CodeLength);
            // The code itself is unchanged, so the entry keeps its place in the order being walked
            // and mtNext goes on from it.
            collectors_.Execute(mtUpdate, entry.data());
            more = collectors_.Execute(mtNext, entry.data());
        } else {
            // Still holding the removed code, the entry finds the one after it.
            collectors_.Execute(mtDelete, entry.data());
            more = collectors_.Execute(mtGreater, entry.data());
        }
    }
}

bool TGyujto::BelongsTo(QByteArrayView partnerCode, QByteArrayView groupCode)
{
    if (!Ugyfel)
        return false;
    group_ = Code(groupCode);
    const QByteArray partner = Code(partnerCode);
    QByteArray record;
    // The group must exist as a partner and carry the collector bit; otherwise nobody belongs to
    // it, not even the partner itself.
    if (!ReadPartner(group_, record) || !(static_cast<std::uint8_t>(record[FlagsAt]) & CollectorBit))
        return false;
    if (!ReadPartner(partner, record))
        return false;
    if (partner == group_)
        return true;
    visits_.Clear();
    visitCount_ = 0;
    return Walk(partner, record.mid(FirstCollectorAt, CodeLength), record.mid(SecondCollectorAt, CodeLength));
}

bool TGyujto::Walk(const QByteArray& code, const QByteArray& first, const QByteArray& second)
{
    QByteArray visit = code + QByteArray(4, '\0');
    QByteArray probe = visit;
    if (visits_.Execute(mtEqual, probe.data())) {
        PrfStd().ShowMsg(QStringLiteral("Rekurzió (") + VisitedCodes() + QStringLiteral(" -> ") +
                         PrfStd().FromDbText(code).trimmed() + u')');
        return false;
    }
    // Big-endian, so that the byte order of key 1 is the visiting order.
    qToBigEndian<qint32>(++visitCount_, visit.data() + CodeLength);
    // Entered before going up, so that a deeper call meeting this code again stops instead of
    // recursing without end.
    visits_.Execute(mtInsert, visit.data());
    if (first == group_ || second == group_)
        return true;
    if (Blank(first) && Blank(second))
        return false;
    // The second collector is tried when the first is blank or its branch fails. If P names A and
    // A names G, the call for P finds A's entry and the call for A matches G.
    for (const QByteArray& collector : {first, second}) {
        if (Blank(collector))
            continue;
        QByteArray entry = collector + QByteArray(2 * CodeLength, ' ');
        if (collectors_.Execute(mtEqual, entry.data()) &&
            Walk(collector, entry.mid(CodeLength, CodeLength), entry.mid(2 * CodeLength, CodeLength)))
            return true;
    }
    return false;
}

QString TGyujto::VisitedCodes()
{
    QStringList codes;
    visits_.SortBy(1);
    QByteArray visit(CodeLength + 4, '\0');
    for (bool more = visits_.Execute(mtFirst, visit.data()); more; more = visits_.Execute(mtNext, visit.data()))
        codes << PrfStd().FromDbText(visit.left(CodeLength)).trimmed();
    // Back to the code key: after the message the walk may go on with another branch, and its
    // lookups go by code.
    visits_.SortBy(0);
    return codes.join(QStringLiteral(" -> "));
}
