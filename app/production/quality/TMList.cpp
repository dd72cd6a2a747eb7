/*
 * Lists the quality records with display fields appended behind each one. The list calls
 * FillDisplay through its filter hook for the record in its buffer, and an accepting exit passes
 * work_ to OnChosen. The article and process node lookups read other tables than the listed one,
 * so the listing keeps its place.
 */
#include "app/production/quality/TMList.h"

#include "app/production/quality/QualityRecords.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/METODFEJ.h"

#include <cstring>

TMList::TMList(QWidget* parent, TTopFile* metodfej, TTopFile* profej, TTopFile* ctorzs)
    : TRecordPickForm(parent, {QStringLiteral("MList"), QStringLiteral("MList"), QStringLiteral("METODFEJ.BDT"),
                               QStringLiteral("Metodfej lista"), {}, 0, TLstd::foFilter, DisplaySize}),
      profej_(profej), ctorzs_(ctorzs)
{
    lista->AssignTopFile(metodfej);
    // The filter hook serves to fill the display fields; it returns true for every record.
    lista->OnLsFilter = [this](TLstd* sender, uint8_t) {
        FillDisplay(static_cast<char*>(sender->Buffer));
        return true;
    };
    lista->OnLsExit = [this](TLstd*, uint8_t exitCode) {
        if ((exitCode == 1 || exitCode == 4) && OnChosen)
            OnChosen(work_.data());
        return true;
    };
    Start();
}

void TMList::FillDisplay(char* buffer) const
{
    // Blanks go in first: a name that is not found or is shorter than its field then stays padded.
    std::memset(buffer + NameOffset, ' ', DisplaySize - NameOffset);
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, buffer, 8);
    const bool showErrors = ctorzs_->ErrorMsg;
    ctorzs_->ErrorMsg = false;  // a missing article leaves the name blank
    ctorzs_->DataLen = sizeof article;
    if (ctorzs_->btrv(engine::op::kGetEqual, &article, 0, key))
        std::memcpy(buffer + NameOffset, article.cnev, 40);
    ctorzs_->ErrorMsg = showErrors;
    const auto* record = reinterpret_cast<const schema::METODFEJ_Record*>(buffer);
    std::memcpy(buffer + ReservationOffset, record->foglal == 1 ? "igen" : "nem ", 4);
    const QByteArray node = TPrfStdFields::ToDbText(quality::ProcessNodeName(*profej_, record->profej)).left(80);
    std::memcpy(buffer + NodeOffset, node.constData(), size_t(node.size()));
}

void TMList::Execute(const void* start)
{
    // Copies the bare record without display fields; start must point to at least 133 bytes.
    std::memcpy(work_.data(), start, RecordSize);
    lista->Execute(work_.data());
    if (isVisible())
        lista->Grid()->setFocus();
}
