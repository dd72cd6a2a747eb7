// The event lists' members of the KOVA windows: ShowMyReports,
// ShowActiveReports, ShowTodayReports, ShowProjectReports and
// ReportSavedInList. Three lists at most, each made on first use under the
// form owner: the current user's, another user's and the project list.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::eventlist {

void InstallEventListWindows(kova::common::TKovaCom& com);

}  // namespace kova::eventlist
