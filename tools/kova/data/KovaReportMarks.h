// The current user's marks on a KOVA event: the marker (FLAGS, one row per
// user and event) and the read marks (SHREPORT, one row per event, version
// and user with the number of viewings). Several windows and workstations
// mark at once: each change is one statement or one verb, never a value
// read before and written back.
#pragma once

#include "tools/kova/data/TKovaQuery.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kova::data {

class TKovaDM;

struct TShownMark {
    int Count = 0;
    QDateTime ShowDate;
};

class TKovaReportMarks {
public:
    explicit TKovaReportMarks(TKovaDM& dm);

    // 0 without a row, else FlagType + 1: the position in MarkerCaptions.
    int GetReportFlag(int reportId);
    // The user's marker replaced, -1 stored as a row; the new row's ID.
    int SetReportFlag(int reportId, int markerType);
    void ClearReportFlag(int reportId);
    int InsertFlag(int reportId, int markerType, const QString& notes = QString());

    // One viewing more of the version (-1 the current one) by the current
    // user, made now.
    void MarkReportShown(int reportId, int versionId);
    std::optional<TShownMark> GetShownMark(int reportId, int versionId, int userId);
    // The first viewing's row (count 1).
    void InsertShownMark(int reportId, int versionId);

private:
    // The insert of the user's marker, bound but for its ID (the first value).
    KovaQueryPtr FlagInsert(int reportId, int markerType, const QString& notes);
    int VersionOrCurrent(int reportId, int versionId);

    TKovaDM& dm_;
};

}  // namespace kova::data
