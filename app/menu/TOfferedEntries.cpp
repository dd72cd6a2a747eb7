/*
 * Keeps the offered rows in one vector, in the order they were added, and answers each question by
 * a linear scan over it. Add works out a row's number from the rows already there, so the order of
 * the Add calls is the order in which RowsOfGroup returns them.
 */
#include "app/menu/TOfferedEntries.h"

#include <algorithm>

void TOfferedEntries::Add(int groupId, std::int32_t recordPosition, const QString& code, const QString& caption,
                          const QString& groupCaption)
{
    // Counted before the append: with two rows of group 5 present, the next one gets number 3,
    // whatever rows of other groups lie between.
    const auto inGroup = std::count_if(rows_.begin(), rows_.end(),
                                       [groupId](const TOfferedEntry& row) { return row.GroupId == groupId; });
    rows_.push_back({groupId, int(inGroup) + 1, recordPosition, code.left(8), caption, groupCaption});
}

bool TOfferedEntries::HasCode(const QString& code) const
{
    return FindCode(code) != nullptr;
}

const TOfferedEntry* TOfferedEntries::FindCode(const QString& code) const
{
    const auto found =
        std::find_if(rows_.begin(), rows_.end(), [&code](const TOfferedEntry& row) { return row.Code == code; });
    // The pointer leads into the vector, so a later Add or Clear can leave it dangling; use it at
    // once.
    return found == rows_.end() ? nullptr : &*found;
}

bool TOfferedEntries::HasRecordPosition(std::int32_t recordPosition) const
{
    return std::any_of(rows_.begin(), rows_.end(),
                       [recordPosition](const TOfferedEntry& row) { return row.RecordPosition == recordPosition; });
}

std::vector<TOfferedEntry> TOfferedEntries::RowsOfGroup(int groupId) const
{
    std::vector<TOfferedEntry> rows;
    std::copy_if(rows_.begin(), rows_.end(), std::back_inserter(rows),
                 [groupId](const TOfferedEntry& row) { return row.GroupId == groupId; });
    // Rows are appended in position order already.
    return rows;
}
