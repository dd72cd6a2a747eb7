// Delivery notes and the invoices that settle them (list SZLMLIS). A note is
// settled by an invoice that refers to it, or else by the first customer
// invoice, in the order of the notes records, whose note text names its
// number.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZFEJ.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

class TTopFile;
class TTopMan;

namespace deliverynotes {

enum class TDateKind { Voucher, Fulfilment };

struct TNoteInvoiceParams {
    TDateKind dateKind = TDateKind::Voucher;
    PackedDate from;
    PackedDate to;
    QString customer;  // blank: every partner
    QString note;      // blank: every note
    bool settled = true;
    bool unsettled = true;
};

// The invoices of the year that settle delivery notes: by the note each
// refers to (the first in the reference order), and by the trimmed note
// numbers the note texts name (the first notes record in its key order).
template <size_t N>
struct TFixedKeyHash {
    // Looked up for every note of the scan: the key's bytes are folded into
    // words and mixed inline.
    size_t operator()(const std::array<char, N>& key) const noexcept
    {
        uint64_t hash = 0x9E3779B97F4A7C15ull;
        for (size_t at = 0; at < N; at += 8) {
            uint64_t word = 0;
            std::memcpy(&word, key.data() + at, std::min<size_t>(8, N - at));
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 33;
        }
        return size_t(hash);
    }
};

struct TInvoiceMap {
    // Each invoice header once; the look-ups hold its place. They are
    // sorted by their key, each key once (the first read): the note scan
    // asks in key order, so its searches stay in memory just searched.
    std::vector<schema::BIZFEJ_Record> headers;
    std::vector<std::pair<std::array<char, 12>, size_t>> referring; // by the key of the note
    // By the number trimmed and blank-padded to its 8 characters (a longer
    // one names no note).
    std::vector<std::pair<std::array<char, 8>, size_t>> invoices;
    // One line for each notes record whose invoice header is missing.
    QStringList messages;
};

// Reads the vouchers that refer to outgoing notes and every notes record of
// the year, each once in key order; stop answers true to end early.
TInvoiceMap ReadInvoiceMap(TTopFile& extensions, TTopFile& headers, const std::function<bool()>& stop = {});

// The kind bits of partners, each read once a run.
class TPartnerKinds {
public:
    explicit TPartnerKinds(TTopMan& man) : man_(man) {}
    // A missing partner raises EBorvikaException with the lookup's message.
    uint8_t Of(const char (&code)[6]);

private:
    TTopMan& man_;
    std::unordered_map<std::array<char, 6>, uint8_t, TFixedKeyHash<6>> kinds_;
};

// Which note headers of the scan belong in the list; the typed values and
// the century of the year's first day are taken once a run.
class TNoteFilter {
public:
    TNoteFilter(TTopMan& man, const TNoteInvoiceParams& params);
    // A missing partner raises EBorvikaException with the lookup's message.
    bool Accepts(const schema::BIZFEJ_Record& note);

private:
    TPartnerKinds partners_;
    TNoteInvoiceParams params_;
    uint8_t century_ = 0;
};

// The invoice that settles the note; all zeros when none does.
schema::BIZFEJ_Record FindInvoice(const schema::BIZFEJ_Record& note, const TInvoiceMap& map);
bool IsSettledBy(const schema::BIZFEJ_Record& invoice);

} // namespace deliverynotes
