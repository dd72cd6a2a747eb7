/*
 * Shows header records with a looked-up name by letting the list work on a buffer wider than the
 * record. Execute copies the caller's record into work_, the filter handler writes the article
 * name behind it, and the exit handler copies the record part back on a choice. The caller's
 * buffer must therefore stay valid until the list exits.
 */
#include "app/picklists/common/TSlStruc.h"

#include <cstring>

namespace {
constexpr int ArticleCodeLength = 8;
constexpr int ArticleNameOffset = 9;
constexpr int ArticleRecordSize = 225;
constexpr uint16_t GetEqual = 5;
}  // namespace

TSlStruc::TSlStruc(QWidget* parent)
    : TRecordPickForm(parent, {QStringLiteral("SlStruc"), QStringLiteral("Termék anyagnorma"),
                               QStringLiteral("STRFEJ.BDT"), QStringLiteral("struktura"), {}, 0, TLstd::foFilter,
                               RecordSize + NameLength})
{
    lista->OnLsFilter = [this](TLstd* sender, uint8_t lsFun) { return listaLsFilter(sender, lsFun); };
    // A choice hands the header record alone to the caller.
    lista->OnLsExit = [this](TLstd*, uint8_t exitCode) {
        // With other exit codes the caller's record keeps what it held before Execute.
        if ((exitCode == 1 || exitCode == 4) && callerRecord_ != nullptr)
            std::memcpy(callerRecord_, work_.data(), RecordSize);
        return true;
    };
    Start();
}

void TSlStruc::Execute(void* callerRecord)
{
    callerRecord_ = static_cast<char*>(callerRecord);
    std::memcpy(work_.data(), callerRecord_, RecordSize);
    lista->Execute(work_.data());
    // The grid gets the focus once the form is up.
    if (isVisible())
        lista->Grid()->setFocus();
}

bool TSlStruc::listaLsFilter(TLstd* sender, uint8_t lsFun)
{
    // Blanked first, so a failed lookup cannot leave the previous row's name; the name takes bytes
    // 46 to 85 of work_.
    std::memset(work_.data() + NameOffset, ' ', NameLength);
    if (ArticleFile != nullptr) {
        char article[ArticleRecordSize] = {};
        uint8_t key[255] = {};
        std::memcpy(key, work_.data(), ArticleCodeLength);
        const bool showErrors = ArticleFile->ErrorMsg;
        ArticleFile->ErrorMsg = false;  // a missing article leaves the name blank
        ArticleFile->DataLen = sizeof article;
        if (ArticleFile->btrv(GetEqual, article, 0, key))
            std::memcpy(work_.data() + NameOffset, article + ArticleNameOffset, NameLength);
        // The file object belongs to someone else, so its error setting is put back.
        ArticleFile->ErrorMsg = showErrors;
    }
    return OnExtraFilter ? OnExtraFilter(sender, lsFun) : true;
}
