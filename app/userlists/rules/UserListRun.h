// One run of a user list: for every company folder and business year it is
// given, walks the list's main record file in key 0 order and writes one
// sheet row per accepted record, one column per column of the list, into a
// single sheet through one report-sheet writer, so that every company and
// year continues where the last one ended. The run touches only the sheet
// model and its own record files, so a worker thread may run it.
#pragma once

#include "app/userlists/rules/UserListStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TF1Book6;
class TF1Pri;
class TTopFile;

namespace userlists {

// The text of a missing joined record.
QString MissingJoinText();
// Spreadsheet column letters: 1 "A", 26 "Z", 27 "AA".
QString ColumnLetters(int column);
// Whether a value passes a column's bounds (empty: open) and value list.
// Bounds of types other than "c" and "s" compare right-aligned at the
// display width of the type, as numbers do; a 3-byte date drops the
// century of its bounds.
bool ValuePasses(const TListColumn& column, const QString& value);
// The same with the column's bounds made ready once for a whole run.
struct TPreparedBounds {
    bool HasLower = false;
    bool HasUpper = false;
    QByteArray Lower;
    QByteArray Upper;
};
TPreparedBounds PrepareBounds(const TListColumn& column);
bool ValuePasses(const TListColumn& column, const TPreparedBounds& bounds, const QString& value);
// The filter text of the main file from the bounds of the level-1 record
// fields; fields holds the main file's fields, by offset.
QString MainFileFilter(const QList<TListColumn>& columns, const TTopFile& mainFile);
// The record file of a column in a company folder: the name with the
// two-digit year after its sixth character when the folder holds that file.
QString YearFileName(const QString& folder, const QString& fileName, int year);

struct TRunTarget {
    QString CompanyDir;
    int Year = 0;  // two digits
};
// Every ticked company folder with every ticked year (four digits), in
// their orders, that holds the voucher-header file of that year.
QList<TRunTarget> RunTargets(const QStringList& companyDirs, const QList<int>& years);

class TUserListRun {
public:
    TUserListRun(const QString& title, const QString& mainFile, const QList<TListColumn>& columns, TF1Book6& book,
                 bool pageFeed);
    ~TUserListRun();
    TUserListRun(const TUserListRun&) = delete;
    TUserListRun& operator=(const TUserListRun&) = delete;

    // One company folder and two-digit year; false when stopped, which
    // leaves out the totals. A record-file failure raises.
    bool Run(const QString& companyDir, int year, const std::function<bool()>& stopRequested);

    // The walk's progress: the find-percentages (0 to 10000) of the first
    // and the last record, then that of the record reached, every few
    // records; called on the thread that runs.
    std::function<void(int minimum, int maximum)> OnRange;
    std::function<void(int position)> OnProgress;

private:
    struct TNode;
    void WriteHead();
    bool WriteRecord(const std::function<bool()>& stopRequested, bool& stopped);
    void ReadLinked(int index);
    // True when the joined record was found.
    bool ReadJoin(int index);
    void WriteTotals();

    QString title_;
    QString mainFile_;
    QList<TListColumn> columns_;
    QList<int> parents_;
    QList<TPreparedBounds> bounds_;
    bool pageFeed_;
    std::unique_ptr<TF1Pri> pri_;
    std::vector<std::unique_ptr<TNode>> nodes_;  // [0] the main file
};

} // namespace userlists
