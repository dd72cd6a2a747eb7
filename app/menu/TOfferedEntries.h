// The table of offered entries: one row per coded menu entry that the
// logged-in user is offered, built with the menu tree. The dispatcher's
// rights check asks it for a code; the function buttons of a group walk its
// rows in position order; favourites and recent functions ask it for the
// record position of their entry. A group is named by its entry id (the
// root by 0), never by a pointer to its tree node.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct TOfferedEntry {
    int GroupId = 0;
    int PositionNumber = 0;  // within its group, from 1
    std::int32_t RecordPosition = 0;
    QString Code;  // at most 8 characters
    QString Caption;       // the entry's caption
    QString GroupCaption;  // the caption of the group it is in
};

class TOfferedEntries {
public:
    // Appends a row with the next position number of its group.
    void Add(int groupId, std::int32_t recordPosition, const QString& code, const QString& caption = {},
             const QString& groupCaption = {});
    void Clear() { rows_.clear(); }

    bool HasCode(const QString& code) const;
    // The first row of the code; null when the user is not offered it.
    const TOfferedEntry* FindCode(const QString& code) const;
    bool HasRecordPosition(std::int32_t recordPosition) const;
    // The rows of a group in position order.
    std::vector<TOfferedEntry> RowsOfGroup(int groupId) const;
    const std::vector<TOfferedEntry>& Rows() const { return rows_; }

private:
    std::vector<TOfferedEntry> rows_;
};
