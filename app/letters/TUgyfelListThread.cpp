/*
 * Walks UGYFEL by key and reports the record positions, each signal carrying only what the earlier
 * ones did not.
 */
#include "app/letters/TUgyfelListThread.h"

#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

namespace {

constexpr uint8_t kUgyfelListThreadDeletedMark = 254;

} // namespace

QList<int> PartnerPositionsInKeyOrder(int keyNumber, const std::function<bool(const QList<int>&)>& batch)
{
    TTopMan tables;
    TTopFile* file = tables.Ugyfel();
    QList<int> positions;
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    file->DataLen = sizeof partner;
    for (bool found = file->btrv(engine::op::kGetFirst, &partner, keyNumber, key); found;
         found = file->btrv(engine::op::kGetNext, &partner, keyNumber, key)) {
        // Btrieve returns the record's length in DataLen, so it is set anew before the next call.
        file->DataLen = sizeof partner;
        int32_t position = 0;
        if (uint8_t(partner.kod[0]) == kUgyfelListThreadDeletedMark || !file->GetPosition(position))
            continue;
        positions << position;
        // Tested only after an append, so a skipped record never repeats a batch.
        if (batch && positions.size() % TUgyfelListThread::kBatch == 0 && !batch(positions))
            break;
    }
    return positions;
}

TUgyfelListThread::TUgyfelListThread(int keyNumber, int generation, QObject* parent)
    : TXThread({}, parent), keyNumber_(keyNumber), generation_(generation)
{
}

void TUgyfelListThread::DoWork()
{
    // With 1200 partners the receiver gets 500, 500 and then 200 with last set; with 1000 the last
    // list is empty. Once Terminated() is true no last list is sent.
    qsizetype handed = 0;
    const QList<int> positions = PartnerPositionsInKeyOrder(keyNumber_, [&](const QList<int>& sofar) {
        emit Positions(generation_, sofar.mid(handed), false);
        handed = sofar.size();
        return !Terminated();
    });
    if (!Terminated())
        emit Positions(generation_, positions.mid(handed), true);
}
