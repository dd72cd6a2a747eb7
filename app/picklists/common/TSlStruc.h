// The bill-of-materials headers (STRFEJ) to pick one from, each shown with
// its article's name. The name is looked up per row into a work buffer of
// the form's own: the caller's buffer holds only the header record and gets
// the chosen record, never the name.
#pragma once

#include "app/picklists/common/TRecordPickForm.h"

#include <array>

class TSlStruc : public TRecordPickForm {
    Q_OBJECT
public:
    static constexpr int RecordSize = 46;
    static constexpr int NameOffset = 46;
    static constexpr int NameLength = 40;

    explicit TSlStruc(QWidget* parent = nullptr);

    // The article file the names come from (not owned).
    TTopFile* ArticleFile = nullptr;
    // Decides after the name lookup when set.
    TLstd::TFilterEvent OnExtraFilter;

    // Shows the list for the caller's header record buffer (RecordSize bytes).
    void Execute(void* callerRecord);

private:
    bool listaLsFilter(TLstd* sender, uint8_t lsFun);

    std::array<char, RecordSize + NameLength> work_{};
    char* callerRecord_ = nullptr;
};
