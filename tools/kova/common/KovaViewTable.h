// The 28 views of KOVA's event trees, one table read by the tree frame, the
// event list and the selection dialog: what the view is called and how its
// tree is shaped.
#pragma once

#include <QString>

namespace kova::common {

// The first level of a view.
enum class TKovaViewRoots {
    Projects,  // 0, 1
    Refused,   // 2: not allowed unfiltered
    Owners,    // 3
    Assignees, // 4
    Statuses,  // 5
    Flags,     // 6
    Created,   // 7
    Modified,  // 8
    DueDates,  // 9
    Priorities,// 10
    Types,     // 11
    Events,    // 12 to 27: events as roots, no children
};

struct TKovaViewInfo {
    int Code = 0;
    // The view's caption; empty for the views the hosts name themselves.
    QString Caption;
    TKovaViewRoots Roots = TKovaViewRoots::Events;
    // Lines to the root are drawn.
    bool RootLines = true;

    bool Flat() const { return Roots == TKovaViewRoots::Events; }
};

// Codes 0 to 27; any other raises EKovaException "Érvénytelen nézettípus
// (%d)".
const TKovaViewInfo& KovaViewInfo(int viewCode);
constexpr int KovaViewCount = 28;

}  // namespace kova::common
