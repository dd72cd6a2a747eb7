/*
 * Finds the delivery notes of one kind that are still waiting for an invoice. FindUnsettledNotes
 * scans the headers through a filter built from the parameters, drops those NoteEligible refuses,
 * and passes the rest to the examination for their kind. An outgoing note is open while some
 * article was delivered in a larger quantity than the vouchers referring to it took; an incoming
 * one is open when the cost calculation for its first row logs nothing. The scan has a header
 * cursor of its own, because the examination moves the shared one.
 */
#include "app/invoicing/deliverynotes/rules/UnsettledNotes.h"

#include "app/costs/TKltg.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/memory/TImemFile.h"
#include "base/records/FilterCompiler.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace deliverynotes {
namespace {

namespace op = engine::op;

constexpr uint8_t kCollectivelyInvoiced = 0x08; // bit 3 of fejjel
constexpr uint8_t kSupplierCustomer = 0x10;     // kapcs bit 4
constexpr uint8_t kUnsettledNotesWarehouse = 0x20;            // kapcs bit 5
constexpr uint8_t kUnsettledNotesPlant = 0x40;                // kapcs bit 6
constexpr uint8_t kConsignedStock = 0x01;       // kapcs2 bit 0
constexpr uint8_t kNotExamined = 4;             // etip
constexpr uint8_t kUnsettledNotesReferenceKey = 5;
constexpr int kUnsettledNotesVoucherKeyLength = 12;

bool UnsettledNotesBlank(const char* field, int width)
{
    return std::all_of(field, field + width, [](char c) { return c == ' ' || c == 0; });
}

// A missing partner gives false here, not an exception, so the callers can pass over the note.
// DataLen is set before the read because each read overwrites it.
bool ReadPartner(TTopMan& man, const char (&code)[6], schema::UGYFEL_Record& partner)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code, 6);
    man.Ugyfel()->DataLen = sizeof partner;
    return man.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key);
}

bool ReadRow(TTopMan& man, const schema::BIZFEJ_Record& header, uint8_t line, schema::BIZTET_Record& row)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &header, kUnsettledNotesVoucherKeyLength);
    // The key of an item row is the voucher key with the line number as its thirteenth byte.
    key[kUnsettledNotesVoucherKeyLength] = line;
    man.Biztet()->DataLen = sizeof row;
    return man.Biztet()->btrv(op::kGetEqual, &row, 0, key);
}

// The item rows of a voucher, line 1 on, while its key stays.
std::vector<schema::BIZTET_Record> Rows(TTopMan& man, const schema::BIZFEJ_Record& header)
{
    std::vector<schema::BIZTET_Record> rows;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &header, kUnsettledNotesVoucherKeyLength);
    key[kUnsettledNotesVoucherKeyLength] = 1;
    schema::BIZTET_Record row;
    TTopFile& items = *man.Biztet();
    items.DataLen = sizeof row;
    // Get Greater or Equal also finds a voucher whose first row has a higher line number. With no
    // rows at all it lands on another voucher, the comparison fails and the list stays empty.
    for (bool on = items.btrv(op::kGetGreaterOrEqual, &row, 0, key);
         on && std::memcmp(&row, &header, kUnsettledNotesVoucherKeyLength) == 0; on = items.btrv(op::kGetNext, &row, 0, key)) {
        rows.push_back(row);
        items.DataLen = sizeof row;
    }
    return rows;
}

std::vector<schema::BIZFEJ_Record> Referring(TTopMan& man, const schema::BIZFEJ_Record& note)
{
    std::vector<schema::BIZFEJ_Record> found;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &note, kUnsettledNotesVoucherKeyLength);
    schema::BIZFEJ_Record header;
    TTopFile& headers = *man.Bizfej();
    // Tells whether the header just read still refers to the note. The century in the first byte
    // of hdatum is skipped, as bdatum has none.
    const auto refers = [&] {
        return header.htip == note.btip && std::memcmp(header.hszam, note.bszam, 8) == 0
            && std::memcmp(header.hdatum + 1, note.bdatum, 3) == 0;
    };
    headers.DataLen = sizeof header;
    for (bool on = headers.btrv(op::kGetGreaterOrEqual, &header, kUnsettledNotesReferenceKey, key) && refers(); on;
         on = headers.btrv(op::kGetNext, &header, kUnsettledNotesReferenceKey, key) && refers()) {
        found.push_back(header);
        headers.DataLen = sizeof header;
    }
    return found;
}

QString BoundTerm(const QString& code, const char* comparison)
{
    // A code that cannot be quoted raises, so it never reaches the filter text.
    QString quoted;
    if (!QuoteFilterValue(code, quoted))
        throw EBorvikaException(Tr(QStringLiteral("rsSzuroAposztrof=A szűrő értékében nem állhat aposztróf (')"))
                                + QStringLiteral(" (") + code.trimmed() + u')');
    return QStringLiteral(" and (ugyf") + QLatin1String(comparison) + quoted + u')';
}

} // namespace

QString UnsettledNotesFilter(const TUnsettledParams& params)
{
    // The kind is the one term that is always there, so each later one can begin with " and ".
    // Incoming, valid notes with no partner bounds give "(btip=N) and (stat>0) and (etip=0)", N
    // being the kind.
    QString filter = QStringLiteral("(btip=%1)").arg(params.kind);
    if (params.validOnly)
        filter += QStringLiteral(" and (stat>0)");
    if (params.kind == kIncomingNote)
        filter += QStringLiteral(" and (etip=0)");
    if (!params.partnerFrom.trimmed().isEmpty())
        filter += BoundTerm(params.partnerFrom, ">=");
    if (!params.partnerTo.trimmed().isEmpty())
        filter += BoundTerm(params.partnerTo, "<=");
    return filter;
}

bool NoteEligible(TTopMan& man, const schema::BIZFEJ_Record& note)
{
    if (note.fejjel & kCollectivelyInvoiced)
        return false;
    schema::UGYFEL_Record partner{};
    if (!ReadPartner(man, note.ugyf, partner))
        return false;
    // Bit 4 must be set and bits 5 and 6 clear: kapcs 0x10 passes, 0x30 does not.
    if (!(partner.kapcs & kSupplierCustomer) || (partner.kapcs & (kUnsettledNotesWarehouse | kUnsettledNotesPlant)))
        return false;
    if (UnsettledNotesBlank(note.kulso_rakt, 6))
        return true;
    schema::UGYFEL_Record warehouse{};
    // A named external warehouse must exist as a partner and must not hold consigned stock; a note
    // without one has already passed.
    return ReadPartner(man, note.kulso_rakt, warehouse) && !(warehouse.kapcs2 & kConsignedStock);
}

bool ExamineOutgoing(TTopMan& man, const schema::BIZFEJ_Record& note, TUnsettledNote& found)
{
    if (note.etip == kNotExamined)
        return false;
    // The result is cleared first and may be partly filled when the answer is false, so the caller
    // uses it only on true.
    found = TUnsettledNote{};
    found.header = note;
    std::map<QByteArray, double> invoiced;
    for (const schema::BIZFEJ_Record& voucher : Referring(man, note)) {
        found.partials += FromCp1250(QByteArrayView(voucher.bszam, 8)).trimmed() + u' ';
        // Quantities are summed over all referring vouchers. The code is taken with its full 8
        // bytes, as for the delivered rows below, so that the two match.
        for (const schema::BIZTET_Record& row : Rows(man, voucher))
            invoiced[QByteArray(row.ckod, 8)] += row.menny;
    }
    // Delivered per article, in the order of the note's rows.
    std::vector<TNoteArticle> delivered;
    // An article on several rows becomes one entry at its first place. Rows of 10 and 5 with 12
    // invoiced leave 3.
    for (const schema::BIZTET_Record& row : Rows(man, note)) {
        const QByteArray code(row.ckod, 8);
        auto entry = std::find_if(delivered.begin(), delivered.end(), [&](const TNoteArticle& a) { return a.code == code; });
        if (entry == delivered.end())
            delivered.push_back({code, row.menny});
        else
            entry->quantity += row.menny;
    }
    // An article invoiced beyond what was delivered comes out negative and is dropped like one
    // fully invoiced.
    for (TNoteArticle& article : delivered) {
        const auto taken = invoiced.find(article.code);
        article.quantity -= taken == invoiced.end() ? 0 : taken->second;
        // Float quantities: what rounds to zero at two decimals is nothing left.
        if (article.quantity > 0.005)
            found.articles.push_back(article);
    }
    return !found.articles.empty();
}

bool ExamineIncoming(TTopMan& man, costs::TKltg& costs, const schema::BIZFEJ_Record& note)
{
    if (note.etip == kNotExamined)
        return false;
    schema::BIZTET_Record row{};
    if (!ReadRow(man, note, 1, row) || row.kod == Kesz().nyito)
        return false;
    // The log is made anew for each note, so the count below belongs to this calculation alone.
    const std::unique_ptr<TImemFile> log = costs::CreateLayerLog();
    costs.GetCostFromItem(row, log.get(), false, false, false);
    return log->RecNum() == 0;
}

std::vector<TUnsettledNote> FindUnsettledNotes(TTopMan& man, const TUnsettledParams& params,
                                               const std::function<bool(const schema::BIZFEJ_Record&)>& progress)
{
    // Built before a cursor is opened, so a bound that raises leaves nothing to close.
    const QString filter = UnsettledNotesFilter(params);
    std::unique_ptr<costs::TKltg> engine;
    // The loop below uses the cost engine for every kind but the outgoing one, so params.kind must
    // be one of the two note kinds.
    if (params.kind == kIncomingNote) {
        engine = std::make_unique<costs::TKltg>();
        engine->SetTopMan(&man);
    }
    // A cursor of its own: the examination reads headers by key 5 through
    // the plain one, opened first so that it is not the forced one.
    man.Bizfej();
    man.ForceNew = true;
    TTopFile* headers = man.Bizfej();
    headers->SetWhere(filter);
    std::vector<TUnsettledNote> notes;
    schema::BIZFEJ_Record note{};
    uint8_t key[engine::kMaxKeyLength] = {};
    headers->DataLen = sizeof note;
    for (bool on = headers->btrv(filtered_op::kGetFirst, &note, 0, key) && headers->Status == 0; on;
         on = headers->btrv(op::kGetNextExtended, &note, 0, key) && headers->Status == 0) {
        headers->DataLen = sizeof note;
        // Called for each note the filter lets through, before eligibility is tested. A false
        // answer ends the scan but keeps the notes found so far.
        if (progress && !progress(note))
            break;
        if (!NoteEligible(man, note))
            continue;
        TUnsettledNote found;
        if (params.kind == kOutgoingNote) {
            if (ExamineOutgoing(man, note, found))
                notes.push_back(std::move(found));
        } else if (ExamineIncoming(man, *engine, note)) {
            // An incoming note carries just its header; the articles and partials stay empty.
            found.header = note;
            notes.push_back(std::move(found));
        }
    }
    // The filter is taken off before this cursor is closed; the shared one never had it.
    headers->SetWhere(QString());
    man.CloseFile(headers);
    return notes;
}

} // namespace deliverynotes
