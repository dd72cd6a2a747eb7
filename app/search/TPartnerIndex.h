// The word index of the partners (UINDEX). A partner is found by the words
// of its code, name, user-defined fields, address, sites, note page and CRM
// texts; an invalid partner, and one the partner list's own row filter
// hides, is never a result. Mailing-address records are never taken in.
#pragma once

#include "app/search/PartnerCrmTexts.h"
#include "app/search/TCustomIndex.h"
#include "app/search/TNote.h"
#include "schema/records/UGYFEL.h"

class TLstd;

#pragma pack(push, 1)
struct TPartnerIndexRow {
    char Code[6];
    char City[30];    // varos
    char Street[30];  // utca
};
#pragma pack(pop)
static_assert(sizeof(TPartnerIndexRow) == 66);

class TPartnerIndex : public TCustomIndex {
public:
    explicit TPartnerIndex(QObject* owner);

    TTopFile* BUgyfel() const { return MasterFile(); }
    void SetBUgyfel(TTopFile* file);
    TTopFile* BTeleph = nullptr;  // sites
    // The partner pick list's list: its row filter decides what is shown.
    TLstd* FilterList = nullptr;
    TNote& Note() { return note_; }

    // UTKIEG (as BKieg) and TELEPH (as BTeleph) of the year, read-only.
    void OpenUtkieg();
    void OpenTeleph();

    // A missing partner raises "Nem található ügyfél (%s)".
    bool GetListRow(const QString& code, QByteArray& row, QString& caption) override;
    void IndexCurrent() override;
    // The code, the name and the address of the index-th result; an empty
    // caption for an index outside the results.
    void GetListItem(int index, TXListDataItem& item) const;

    static const TPartnerIndexRow& Row(const TIndexResult& result);

private:
    bool ReadPartner(const char* code, schema::UGYFEL_Record& partner);
    void AddSites(const QString& code, const char* partnerCode);

    schema::UGYFEL_Record partner_{};
    TNote note_;
    // Opened at the first partner taken in.
    std::unique_ptr<TPartnerCrmTexts> crmTexts_;
    bool crmTextsOpened_ = false;
};
