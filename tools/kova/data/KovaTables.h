// The tables of KOVA's store: their names, in the order callers name them by
// position, and the columns, unique keys and references from which a missing
// store is made.
#pragma once

#include "engine/SqlAccess.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kova::data {

// The positions callers pass to TKovaDM::NextID and ExecInsertNewID.
enum class KovaTable {
    AREAS, ARFILES, ARNOTIFY, ARTYPE, FILES, FLAGS, FMFIELDS, FORMS, IMAGES, MESSAGE, MSGBOARD,
    MSGTRACK, MSGTYPE, PRFILES, PROJECTS, REMINDER, REPORTS, RPFIELDS, RPFILES, RPFMTREE, RPLINKS,
    RPNOTIFY, RPTRACK, RPTYPES, RTAREA, RTPROJ, RTREPORT, RTTOPIC, SHREPORT, TOPICS, TPITEMS, FAVOR,
    WORDS
};

inline constexpr std::array<std::string_view, 33> KovaTableNames = {
    "AREAS",    "ARFILES",  "ARNOTIFY", "ARTYPE",   "FILES",    "FLAGS",   "FMFIELDS",
    "FORMS",    "IMAGES",   "MESSAGE",  "MSGBOARD", "MSGTRACK", "MSGTYPE", "PRFILES",
    "PROJECTS", "REMINDER", "REPORTS",  "RPFIELDS", "RPFILES",  "RPFMTREE", "RPLINKS",
    "RPNOTIFY", "RPTRACK",  "RPTYPES",  "RTAREA",   "RTPROJ",   "RTREPORT", "RTTOPIC",
    "SHREPORT", "TOPICS",   "TPITEMS",  "FAVOR",    "WORDS"};

std::string_view TableName(KovaTable table);

enum class ColumnType { Integer, Text, TimeStamp, Float, Blob };

struct KovaColumn {
    std::string_view name;
    ColumnType type;
};

struct KovaTableDef {
    std::string_view name;
    std::vector<KovaColumn> columns;  // in the order inserts list their values
    std::vector<std::vector<std::string_view>> uniqueKeys;  // besides ID, which is always unique
    std::vector<std::string_view> references;                // columns that point at another row
    // Whether the rows take IDs of their own; MSGTRACK's ID is its message's.
    bool HasId() const;
};

// Every table of the store: the 33 named ones and those only read or linked
// (ARREPTYP, KEYREL, RTFUNC, RTLEVGR), without the ID counter table.
const std::vector<KovaTableDef>& KovaTableDefs();
const KovaTableDef* FindKovaTable(std::string_view name);

// The ID counters: one row per table with an ID column, the last ID given.
inline constexpr std::string_view KovaIdsTable = "KOVAIDS";

// The statements that make whatever of the store is missing: every table,
// the counters, the unique keys, an index per reference column and the view
// vWorktimes (RpID, UserID, Minutes: the sum of Minute of the user's
// versions of the event). Each may run again over a store that has it.
std::vector<std::string> KovaStoreStatements(engine::SqlDialect dialect);

// The key that keeps one RPLINKS row per pair of events, either order: an
// index on the pair's smaller and larger ID. Its statements (the repeats of
// a pair dropped, the first made kept, then the index) are part of
// KovaStoreStatements and run once more on a store made without the key.
inline constexpr std::string_view KovaLinkPairKey = "RPLINKS_Pair";
std::vector<std::string> KovaLinkPairKeyStatements(engine::SqlDialect dialect);
// The keys of one link per project, area or event and file (PRFILES_Link,
// ARFILES_Link, RPFILES_Link), the repeats of a link dropped first; part of
// KovaStoreStatements.
std::vector<std::string> KovaFileLinkKeyStatements(engine::SqlDialect dialect);
// The last of those keys made, which tells a store that has them.
inline constexpr std::string_view KovaFileLinkKey = "RPFILES_Link";
// An event's board entries in the order of their IDs (MSGBOARD_RpID_ID):
// the newest few of an event are read without sorting all of them. Part of
// KovaStoreStatements and made once more on a store made without it.
inline constexpr std::string_view KovaBoardOrderKey = "MSGBOARD_RpID_ID";
// The day of a time stamp column by backend (SQLite keeps a stamp as the
// engine's text "YYYY-MM-DD hh:mm:ss", the server as its own type): one
// text for the work-day key and the statements it serves.
std::string KovaDayOf(engine::SqlDialect dialect, std::string_view column);
// The versions by their day, user and minutes, the time stamp with them
// (RPTRACK_Day): each user's sum of each day is grouped in the key's order
// from the key alone, no row read and nothing sorted. Part of
// KovaStoreStatements and made once more on a store made without it.
inline constexpr std::string_view KovaWorkDayKey = "RPTRACK_Day";
// The number of the store's indexes of a name (bound as the first value).
std::string KovaIndexCountStatement(engine::SqlDialect dialect);

}  // namespace kova::data
