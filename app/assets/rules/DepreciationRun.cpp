/*
 * Filters the asset file and feeds what remains, one asset after the other, to a single engine
 * that computes and books. RunDepreciation asks DepreciationPeriodStarts first, so a refused
 * period reads no asset.
 */
#include "app/assets/rules/DepreciationRun.h"

#include "app/assets/rules/DepreciationEngine.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cstring>

namespace assets {

bool DepreciationPeriodStarts(const PackedDate& from, const PackedDate& to)
{
    // Years alone do not make a period: with the months and days all 0 it is refused, whatever the
    // years are.
    const bool hasDays = from.Month != 0 || from.Day != 0 || to.Month != 0 || to.Day != 0;
    // A period whose first and last day are the same is refused too, as the comparison is strict.
    return hasDays && TPrfStdDates::DatumToStr(from) < TPrfStdDates::DatumToStr(to);
}

int RunDepreciation(TTopMan& man, const PackedDate& from, const PackedDate& to, const QString& assetCode,
                    const std::function<void(int taken)>& progress)
{
    if (!DepreciationPeriodStarts(from, to))
        return 0;
    const TDepreciationFiles files = TDepreciationFiles::Of(man);
    TDepreciationEngine engine(files);
    const QString wanted = assetCode.trimmed();
    int taken = 0;
    schema::ESZKOZ_Record asset{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Each asset is found again after its run: the engine moves the file's
    // position when it keeps the activation date.
    for (bool on = files.eszkoz->btrv(engine::op::kGetFirst, &asset, 0, key); on;
         on = files.eszkoz->btrv(engine::op::kGetGreater, &asset, 0, key)) {
        // Copied ahead of the filters, since each continue goes straight to kGetGreater, which
        // searches on from this key.
        std::memcpy(key, asset.lszam, kInventoryLength);
        if (asset.elszamol == 0 || asset.stat != 1)
            continue;
        if (SumEventAmounts(Kesz().aktivalas, asset.lszam, files.bizallRead)
            == SumEventAmounts(Kesz().ertbrutto, asset.lszam, files.bizallRead))
            continue;
        if (!wanted.isEmpty()
            && TPrfStdFields::FromDbText(QByteArrayView(asset.lszam, kInventoryLength)) != wanted)
            continue;
        if (progress)
            progress(taken);
        // The engine writes the real first day, or four bytes of 255, into start and may change
        // end; without fresh copies the next asset would inherit them.
        PackedDate start = from;
        PackedDate end = to;
        engine.DepreciateAsset(asset, start, end, true);
        ++taken;
    }
    return taken;
}

} // namespace assets
