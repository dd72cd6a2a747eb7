/*
 * Turns a user's rights on a box into the switches of the store window. The rights are looked up
 * first and then combined with the store level, whether the store existed, and whether an item is
 * given.
 */
#include "app/processes/store/StoreRights.h"

#include "app/vouchers/ProcessFiling.h"

namespace processes {
namespace {

constexpr int kModifyRight = 6;
constexpr int kApproveRight = 8;
constexpr int kVersionsRight = 9;

} // namespace

TStoreBoxRights StoreBoxRights(const schema::PROFEJ_Record* box, int userNumber)
{
    if (!box)
        return {};
    return {vouchers::PrmRightAllows(box->jogok, userNumber, kModifyRight),
            vouchers::PrmRightAllows(box->jogok, userNumber, kApproveRight),
            vouchers::PrmRightAllows(box->jogok, userNumber, kVersionsRight)};
}

std::optional<TStoreSwitches> StoreSwitches(int level, bool existed, bool itemGiven, const TStoreBoxRights& rights)
{
    // A level above full gives no set of switches at all, which the caller must tell apart from a
    // set with everything off.
    if (level > kStoreFull)
        return std::nullopt;
    // At level 2 only a store made now may be filled; one that existed is
    // shown as at level 1.
    const bool works = level == kStoreFull || (level == kStoreFillNew && !existed);
    using S = TSFSManagerSwitch;
    TStoreSwitches switches{};
    const auto set = [&switches](S which, bool value) { switches[size_t(which)] = value; };
    set(S::AllowNewStore, false);
    set(S::AllowOpenStore, false);
    set(S::AllowNewGroup, level == kStoreFull ? rights.modify : works);
    for (S which : {S::AllowAddFile, S::AllowScan, S::AllowCheckOut, S::AllowUndoCheckOut, S::AllowCheckIn,
                    S::AllowDelete, S::AllowImageSave})
        set(which, works && rights.modify);
    set(S::AllowApprove, works && rights.approve);
    // Reading functions stay on at each level handled here, whatever the rights.
    for (S which : {S::AllowSaveToFile, S::AllowPrint, S::AllowRun})
        set(which, true);
    set(S::ShowVersions, works && rights.earlierVersions);
    set(S::AllowStamps, works && itemGiven && rights.modify);
    return switches;
}

} // namespace processes
