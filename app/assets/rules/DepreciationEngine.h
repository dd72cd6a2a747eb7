// The planned depreciation of one asset for a period: the period's first day
// from the asset's last depreciation or its activation, the five methods
// prorated by the work calendar's days, never below the residual value; one
// accounting document per stretch between activations and its tax documents,
// one per calendar year, written with the activation-date sync in one
// transaction per stretch.
#pragma once

#include "app/assets/rules/AssetRecords.h"

#include <QByteArray>

#include <map>

class TTopFile;
class TTopMan;

namespace assets {

enum TDepreciationMethod : uint8_t {
    Linear = 1,
    Degressive = 2,
    ByAmount = 3,
    ByPerformance = 4,
    OneSum = 5,
};

struct TDepreciationFiles {
    TTopFile* bizallWrite = nullptr;  // inserts and numbering
    TTopFile* bizallRead = nullptr;   // a second handle of BIZALL: the filtered look-up
    TTopFile* bizado = nullptr;
    TTopFile* eszkoz = nullptr;
    // The company's files of the manager, BIZALL opened twice.
    static TDepreciationFiles Of(TTopMan& man);
};

class TDepreciationEngine {
public:
    explicit TDepreciationEngine(const TDepreciationFiles& files) : files_(files) {}

    // Set (or, with posting off, computed) amount of the last stretch; a
    // call that finds nothing to depreciate leaves it as it was.
    long double Accumulator = 0;

    // Finds the period, computes it and, when posting, books it. start comes
    // back as the period's real first day, or as four bytes of 255 when there
    // is nothing to depreciate; for the one-sum method end equals start.
    void DepreciateAsset(schema::ESZKOZ_Record& asset, PackedDate& start, PackedDate& end, bool posting);
    // Adds the method's unrounded amount for the period to the accumulator.
    void CalcDepreciation(schema::ESZKOZ_Record& asset, const PackedDate& start, const PackedDate& end);
    // Days of the stretch (same calendar year) and of its year; false (0 and
    // 0) without the year's calendar.
    bool CountDepreciationDays(const schema::ESZKOZ_Record& asset, const PackedDate& start, const PackedDate& end,
                               int& days, int& yearDays);
    // Keeps the asset's `akdatum` equal to its first activation document's date.
    void SyncActivationDate(schema::ESZKOZ_Record& asset);

    static constexpr PackedDate kNothing{255, 255, 255, 255};

private:
    void PostDepreciationPeriod(const schema::ESZKOZ_Record& asset, const PackedDate& start, const PackedDate& end);
    void PostTaxDepreciation(const PackedDate& end, PackedDate& start, const TAssetDocument& document,
                             const schema::ESZKOZ_Record& asset, const PackedDate& activation, double gross,
                             double& remainingTax);
    // Books one calendar year's tax document; start moves past end.
    void PostTaxSegment(PackedDate& start, const PackedDate& end, const TAssetDocument& document,
                        const schema::ESZKOZ_Record& asset, double gross, double& remainingTax);
    // The last valid depreciation (or a later re-activation) of the asset.
    bool LastDepreciation(const schema::ESZKOZ_Record& asset, TAssetDocument& last);
    bool FirstActivation(const schema::ESZKOZ_Record& asset, PackedDate& date);
    bool Calendar(int year, QByteArray& days);

    TDepreciationFiles files_;
    bool posting_ = false;
    std::map<int, QByteArray> calendars_;
};

} // namespace assets
