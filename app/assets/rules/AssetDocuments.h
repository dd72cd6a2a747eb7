// The asset documents of either journal, without widgets: their checks, the
// save of a new or changed document with the asset's gross and net values,
// activation date and location kept in step, the mirror of an activation
// into the other journal, the posted ledger item re-posted with its amount,
// and validation and invalidation with their ledger effect. Every save is one
// transaction; a refusal comes back as the text to show, the files as they
// were.
#pragma once

#include "app/assets/rules/AssetRecords.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <QString>
#include <QStringList>

#include <memory>

class TTopFile;
class TTopMan;

namespace assets {

enum class TJournal { Accounting, Tax };

struct TDocumentFiles {
    TTopFile* bizall = nullptr;
    TTopFile* bizall1 = nullptr;  // second handle: numbering and the asset's walks
    TTopFile* bizado = nullptr;
    TTopFile* bizado1 = nullptr;
    TTopFile* eszkoz = nullptr;
    TTopFile* alhely = nullptr;
    TTopFile* mozgas = nullptr;
    TTopFile* szamla = nullptr;
    TTopFile* bizfej = nullptr;  // the business year's vouchers
    TTopFile* biztet = nullptr;
    // The company's files of the manager, both journals opened twice.
    static TDocumentFiles Of(TTopMan& man);

    TTopFile* Journal(TJournal journal) const { return journal == TJournal::Accounting ? bizall : bizado; }
    TTopFile* Second(TJournal journal) const { return journal == TJournal::Accounting ? bizall1 : bizado1; }
};

// The window's message lines (the "ESZK03" text file's lines 11 to 17).
struct TDocumentTexts {
    QString NoEventNoLocation;  // 11
    QString MissingDate;        // 12
    QString PostedInOtherYear;  // 13
    QString Invalid;            // 14
    QString MissingAccount;     // 16
    QString UnusableMovement;   // 17
    static TDocumentTexts FromLines(const QStringList& lines);
};

// The location path of the document names an ALHELY record.
bool LocationExists(TTopFile* locations, const TAssetDocument& document);

// The document's own checks, and for an activation to be posted the
// activation checks; empty when it may be saved.
QString CheckDocument(const TDocumentFiles& files, const TAssetDocument& document, const TDocumentTexts& texts);
// A further activation of the asset dated from: refused while a valid
// depreciation (or a later event) ends on or after it, or when a gap of
// more than a day would stay after the last one.
QString CheckActivation(TTopFile* bizall, const TAssetDocument& document);

// The posted ledger item of a document, from the files of the year of its
// date: the current year's, or those of the date's year opened for the call.
struct TPostingItem {
    schema::BIZFEJ_Record header{};
    schema::BIZTET_Record item{};
};
class TPostingFiles {
public:
    // The year of the document (its period end when set, else its date).
    TPostingFiles(const TDocumentFiles& files, const TAssetDocument& document);
    ~TPostingFiles();
    TTopFile* Bizfej() const { return bizfej_; }
    TTopFile* Biztet() const { return biztet_; }
    bool Open() const { return bizfej_ != nullptr && biztet_ != nullptr; }

private:
    std::unique_ptr<TTopFile> ownBizfej_;
    std::unique_ptr<TTopFile> ownBiztet_;
    TTopFile* bizfej_ = nullptr;
    TTopFile* biztet_ = nullptr;
};
bool IsPosted(const TAssetDocument& document);
// Kind 2 for an investment (7 when no kind-2 voucher has the number), else 0.
bool BiztetLoad(const TPostingFiles& files, const TAssetDocument& document, TPostingItem& posting);
// Rewrites the item and the header's total as the sum of its items.
void BiztetSave(const TPostingFiles& files, TPostingItem& posting);

// A new document: numbered, the asset kept in step (accounting journal), an
// activation mirrored into the other journal. position comes back as the
// document's.
QString InsertAssetDocument(const TDocumentFiles& files, TJournal journal, TAssetDocument& document,
                            const TDocumentTexts& texts, int32_t& position);
// A changed document: the stored one at position must equal copy.
QString UpdateAssetDocument(const TDocumentFiles& files, TJournal journal, TAssetDocument& document,
                            const TAssetDocument& copy, const TDocumentTexts& texts, int32_t position);
// Validation (valid 1) or invalidation (0) of the stored document number;
// a document already so is left as it is.
QString SetDocumentValid(const TDocumentFiles& files, TJournal journal, int32_t number, uint8_t valid);

// Whether a modification may start: empty, else the text to show.
QString ModificationRefused(const TDocumentFiles& files, const TAssetDocument& document,
                            const TDocumentTexts& texts);

} // namespace assets
