/*
 * Fills a sheet with one list while reporting progress. The base thread runs the fixed sequence of
 * preparation, headings, query and row loop; each kind of list supplies its SQL, the texts of its
 * columns and the rule for which columns are shown. Select fields, column numbers and the ordering
 * tables are tied by position alone, so inserting a field means going through the kind's other
 * methods too. Rows become queued operations, replayed on the sheet in batches and in order.
 * Values outside the main query are read beforehand, sorted and found by binary search.
 */
#include "tools/kova/lists/KovaListThreads.h"

#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaReportStats.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/data/TKovaQuery.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace kova::lists {

namespace {

using data::TKovaQuery;

const QString QueryingText = QStringLiteral("Adatok lekérdezése");
const QString FormQueryingText = QStringLiteral("Űrlap adatainak lekérdezése");
const QString UnknownText = QStringLiteral("Ismeretlen");
const QString NoneText = QStringLiteral("(Nincs)");

// A constant text as an SQL string literal.
QString Quoted(const QString& text)
{
    QString quoted = text;
    // An apostrophe inside the text would end the literal early; doubled, it stands for itself.
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// "case <column> when 0 then '...' ... else 'Ismeretlen' end".
QString CaseOf(const QString& column, const QStringList& texts)
{
    QString sql = QStringLiteral("case ") + column + u'\n';
    // The position in the list is the stored code, so the order of texts matters: the third text
    // answers code 2. A null or a code past the list falls to the else branch.
    for (int i = 0; i < texts.size(); ++i)
        sql += QStringLiteral("  when %1 then %2\n").arg(i).arg(Quoted(texts.at(i)));
    return sql + QStringLiteral("  else ") + Quoted(UnknownText) + QStringLiteral("\nend");
}

QString ListText(const TKovaQuery& row, int field)
{
    return row.IsNull(field) ? QString() : row.Text(field);
}

// A SUM over no time rows is null, so an entry without recorded time reads as zero minutes and not
// as an empty cell.
QString MinutesText(const TKovaQuery& row, int field)
{
    return data::MinutesToTimeText(row.IsNull(field) ? 0 : row.Int(field));
}

QString DateText(const TKovaQuery& row, int field)
{
    return row.IsNull(field) ? QString() : data::DateToListText(row.DateTime(field));
}

// The bounds check lets the SQL builders index their tables with the grouping and ordering numbers
// directly; an unexpected number yields the fallback instead of a read past the list.
QString Pick(const QStringList& choices, int index, const QString& otherwise)
{
    return index >= 0 && index < choices.size() ? choices.at(index) : otherwise;
}

}  // namespace

// ---- TListThread ----

TListThread::TListThread(kova::TfrmKovaThread* progress) : kova::TXThread(progress)
{
    SetActionText(QStringLiteral("Adatok előkészítése..."));
}

// Throws for a column without a flag instead of hiding it, so the ColumnShown methods test the
// caption range first.
bool TListThread::IsColumnVisible(int column) const
{
    if (column < 0 || column >= int(Visible.size()))
        throw data::EKovaException(QStringLiteral("Érvénytelen index"));
    return Visible[size_t(column)] != 0;
}

// Callers pass -1 for a null field. A user the cache cannot name is shown by number, for example
// #17, so one missing name does not stop the whole list.
QString TListThread::UserText(int userId) const
{
    if (userId == -1)
        return NoneText;
    try {
        return Caches->Users.GetUserName(userId);
    } catch (const data::EKovaException&) {
        // A user removed since: the list goes on.
        return u'#' + QString::number(userId);
    }
}

// The suffix becomes part of a table name, where quoting as a text literal does not help, so it is
// checked against a two-digit pattern before it enters the SQL. 07 gives UGYFEL07.
QString TListThread::PartnerView() const
{
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
    const QString suffix = KovaDM->GetPartnerTableSuffix();
    if (!twoDigits.match(suffix).hasMatch())
        throw data::EKovaException(
            QStringLiteral("Hibás évszám a partnerállomány nevében: \"%1\"").arg(suffix));
    return QStringLiteral("UGYFEL") + suffix;
}

void TListThread::SetQueryAction(const QString& action, int row)
{
    // The window reads the text on its timer: a text a row cost more than
    // the rows themselves, so the count moves by a hundred.
    if (row == 1 || row % 100 == 0)
        SetActionText(QStringLiteral("%1 - %2 rekord lekérve").arg(action).arg(row));
}

void TListThread::Work()
{
    SetCaption(Title);
    Prepare();
    // Cancelled while preparing: the sheet has not been begun yet and stays untouched.
    if (Terminated())
        return;
    // A marker for "no group written yet": the first row differs from it and opens a group, and
    // WriteRow recognises it to leave out the blank row before that first group.
    lastGroup_ = QString(QChar(0xFF));
    // Counted before anything is queued, because the sheet's start, the group titles and the row
    // formats all need the number of columns in use.
    shownCount_ = 0;
    for (int column = 0; column < Captions.size(); ++column)
        if (ColumnShown(column))
            ++shownCount_;
    Synchronize([this] { Book->BeginList(Title, QStringLiteral("KOVA"), shownCount_); });
    if (FixWidths) {
        // Shown columns are numbered without gaps. With four captions and the second one hidden,
        // captions 0, 2 and 3 go to sheet columns 1, 2 and 3. The heading and data rows count the
        // same way, so all three loops must use the same ColumnShown test. A caption without a
        // stored width passes 0.
        int sheetColumn = 1;
        for (int column = 0; column < Captions.size(); ++column)
            if (ColumnShown(column)) {
                const int width = column < int(Widths.size()) ? Widths[size_t(column)] : 0;
                ops_.push_back({TSheetOp::Width, sheetColumn++, width, 0, {}});
            }
    }
    // With grouping, WriteRow puts a heading under each group title, so none is written here.
    if (GroupIndex == 0)
        WriteHeadingRow();
    SetActionText(QueryingText);
    data::KovaQueryPtr query = KovaDM->GetQuery(BuildSQL());
    try {
        query->Open();
        // A cancel ends the loop between rows and the method finishes as usual, so the rows read
        // so far still reach the sheet.
        for (int number = 1; !query->Eof() && !Terminated(); query->Next(), ++number) {
            SetQueryAction(QueryingText, number);
            if (AcceptRow(*query))
                WriteRow(*query);
            // Counts rows read, not rows accepted, so a long run of rejected rows also comes
            // through here; Flush then resets the counter and finds nothing to replay.
            if (++batchRows_ >= SheetBatchRows)
                Flush();
        }
    } catch (...) {
        // The rows queued before the failure are still written, and the error then goes on to the
        // caller.
        query->Close();
        Flush();
        throw;
    }
    query->Close();
    ops_.push_back({TSheetOp::Active, 1, 1, 0, {}});
    Flush();
}

void TListThread::WriteHeadingRow()
{
    int sheetColumn = 1;
    for (int column = 0; column < Captions.size(); ++column)
        if (ColumnShown(column))
            ops_.push_back({TSheetOp::Cell, sheetColumn++, 2, 0, Pick(Captions, column, UnknownText)});
    // This operation also moves to the next row when replayed, so no NextRow is queued after it;
    // adding one would leave an empty row under the heading.
    ops_.push_back({TSheetOp::FormattedRow, HeadingStyle, shownCount_, 0, {}});
}

void TListThread::WriteRow(const TKovaQuery& row)
{
    if (GroupIndex != 0) {
        QString group = GroupText(row);
        // An empty group text gets a visible title. It is replaced before the comparison, so
        // consecutive rows without a value share one group.
        if (group.isEmpty())
            group = NoneText;
        // A group starts where the text differs from the previous row's. This relies on BuildSQL
        // ordering by the grouping column first; otherwise the same title would appear again
        // further down. Texts A, A, B give two groups, with one blank row before B.
        if (group != lastGroup_) {
            if (lastGroup_ != QString(QChar(0xFF)))
                ops_.push_back({TSheetOp::NextRow, 1, 0, 0, {}});
            // The -1 marks a spanned cell: the title runs from column 1 to the last shown column.
            ops_.push_back({TSheetOp::Cell, 1, -1, shownCount_, group});
            ops_.push_back({TSheetOp::FormattedRow, GroupStyle, shownCount_, 0, {}});
            WriteHeadingRow();
            lastGroup_ = group;
        }
    }
    int sheetColumn = 1;
    for (int column = 0; column < Captions.size(); ++column)
        if (ColumnShown(column))
            ops_.push_back({TSheetOp::Cell, sheetColumn++, 0, 0, ColumnText(row, column)});
    ops_.push_back({TSheetOp::NextRow, 1, 0, 0, {}});
}

void TListThread::Flush()
{
    // Reset before the early return, so that a batch without operations also starts a new count.
    batchRows_ = 0;
    if (ops_.empty())
        return;
    // Swapped out before the replay: if that throws and Work's handler flushes again, ops_ is
    // already empty and nothing is written twice.
    std::vector<TSheetOp> ops;
    ops.swap(ops_);
    // The local queue is captured by reference, which relies on Synchronize returning only after
    // the lambda has run. The order of operations must be kept, since a cell names just its column
    // and lands in whatever row the sheet has reached.
    Synchronize([this, &ops] {
        common::TKovaListSheet& sheet = *Book;
        for (const TSheetOp& op : ops) {
            switch (op.kind) {
            case TSheetOp::Cell:
                // b -1: the text across columns a to c.
                if (op.b == -1)
                    sheet.WriteSpanned(op.a, op.c, op.text);
                else
                    sheet.WriteCell(op.a, op.text, op.b);
                break;
            case TSheetOp::NextRow: sheet.NextRow(op.a); break;
            case TSheetOp::FormattedRow: {
                // Moves on first, then formats the row just left: if NextRow answers 8, row 7 is
                // formatted.
                const int row = sheet.NextRow(1) - 1;
                sheet.FormatRows(row, 1, op.a, op.b, 1);
                break;
            }
            case TSheetOp::Width: sheet.SetColumnWidth(op.a, op.b); break;
            case TSheetOp::Active: sheet.SetActiveCell(op.a, op.b); break;
            }
        }
    });
}

// ---- TProjectAreaThread ----

void TProjectAreaThread::Prepare()
{
    // Reads the event counts of all entries in one query, so the row loop can fill its count
    // columns without a query per cell. Events with a null id are kept under -1.
    StatusCounts.clear();
    data::KovaQueryPtr query = KovaDM->GetQuery(QString::fromLatin1(CountsStatement()));
    try {
        query->Open();
        for (; !query->Eof() && !Terminated(); query->Next())
            StatusCounts.push_back({query->IsNull(0) ? -1 : query->Int(0), uint8_t(query->Int(1)), query->Int(2)});
    } catch (...) {
        query->Close();
        throw;
    }
    query->Close();
    // CountOf searches by binary search and needs the entries of one id side by side, so the order
    // by ID is a requirement and not a matter of looks.
    std::sort(StatusCounts.begin(), StatusCounts.end(), [](const TStatusCount& a, const TStatusCount& b) {
        return a.ID != b.ID ? a.ID < b.ID : a.Status < b.Status;
    });
}

// Finds the first entry of the id and adds up the entries whose status is asked for. With (7,
// status 0, 2), (7, status 3, 5) and (7, status 4, 1), id 7 and statuses 0, 4, 5 give 2 + 1 = 3.
// An id without entries gives 0.
int TProjectAreaThread::CountOf(int id, std::initializer_list<int> statuses) const
{
    auto it = std::lower_bound(StatusCounts.begin(), StatusCounts.end(), id,
                               [](const TStatusCount& count, int key) { return count.ID < key; });
    int total = 0;
    for (; it != StatusCounts.end() && it->ID == id; ++it)
        if (std::find(statuses.begin(), statuses.end(), int(it->Status)) != statuses.end())
            total += it->Count;
    return total;
}

// The three count columns share this method, and callers pass the offset from their first one.
// Status 1, which the event list's query also leaves out, is counted in none of them.
QString TProjectAreaThread::CountColumn(int id, int which) const
{
    switch (which) {
    case 0: return QString::number(CountOf(id, {0, 4, 5}));
    case 1: return QString::number(CountOf(id, {3}));
    default: return QString::number(CountOf(id, {2}));
    }
}

// ---- Project lists ----

const char* TProjectThread::CountsStatement() const
{
    // Prepare reads id, status and count by position, so the statements of the other kinds keep
    // this order as well.
    return "select PrID, Status, COUNT(ID) from kova.REPORTS group by PrID, Status";
}

QString TProjectThread::BuildSQL() const
{
    // The fields are read by position: 0 is the id for the count lookup, 1 to 5 are the first five
    // columns and 6 is the time. The status is turned into text here, so ColumnText needs no
    // mapping.
    const QString select = QStringLiteral("PROJECTS.ID, PROJECTS.Name, \n") + CaseOf(QStringLiteral("PROJECTS.Status"),
                                                                                     data::ProjectStatusCaptions())
                           + QStringLiteral(", \nPROJECTS.Contact, \nPROJECTS.Partner, \nnev, \nSUM(Minute) as WT");
    // Joining the time rows repeats an event for each of them. That is right for the sum of
    // minutes but would count the event several times, so the counts come from the separate
    // statement.
    const QString source = QStringLiteral("kova.PROJECTS PROJECTS left join %1 on (PROJECTS.Partner=kod) "
                                          "left outer join kova.REPORTS REPORTS on (REPORTS.PrID=PROJECTS.ID) "
                                          "left join kova.RPTRACK RPTRACK on (RPTRACK.RpID=REPORTS.ID)")
                               .arg(PartnerView());
    const QString grouping =
        QStringLiteral("PROJECTS.ID, PROJECTS.Name, PROJECTS.Status, PROJECTS.Contact, PROJECTS.Partner, nev");
    const QStringList prefixes{QString(), QStringLiteral("PROJECTS.Status, "), QStringLiteral("PROJECTS.Contact, ")};
    const QStringList columns{QStringLiteral("PROJECTS.Name"),    QStringLiteral("PROJECTS.Status"),
                              QStringLiteral("PROJECTS.Contact"), QStringLiteral("PROJECTS.Partner"),
                              QStringLiteral("nev"),              QStringLiteral("WT")};
    // The grouping column leads the ordering so that its rows stand together. Grouping 1 with
    // ordering 0 gives "PROJECTS.Status, PROJECTS.Name"; with both at 1 the column already leads,
    // and the prefix is dropped so as not to name it twice.
    const QString prefix = GroupIndex != SortIndex ? Pick(prefixes, GroupIndex, QString()) : QString();
    return QStringLiteral("select %1 from %2 where PROJECTS.Status<>3 group by %3 order by %4%5")
        .arg(select, source, grouping, prefix, Pick(columns, SortIndex, columns.first()));
}

// The grouping column is left out because its text is already the group's title. In this list the
// grouping number is the column number itself.
bool TProjectThread::ColumnShown(int column) const
{
    if (!WithinCaptions(column) || (GroupIndex != 0 && column == GroupIndex))
        return false;
    return IsColumnVisible(column);
}

// Column n is field n + 1, because field 0 holds the id. Columns 6 to 8 are not in the query and
// are looked up by that id.
QString TProjectThread::ColumnText(const TKovaQuery& row, int column)
{
    switch (column) {
    case 0: return ListText(row, 1);
    case 1: return ListText(row, 2);
    case 2: return UserText(row.IsNull(3) ? -1 : row.Int(3));
    case 3: return ListText(row, 4);
    case 4: return ListText(row, 5);
    case 5: return MinutesText(row, 6);
    case 6:
    case 7:
    case 8: return CountColumn(row.Int(0), column - 6);
    default: return {};
    }
}

QString TProjectThread::GroupText(const TKovaQuery& row)
{
    return GroupIndex == 1 || GroupIndex == 2 ? ColumnText(row, GroupIndex) : QString();
}

// ---- Area lists ----

const char* TAreaThread::CountsStatement() const
{
    return "select AreaID, Status, COUNT(ID) from kova.REPORTS group by AreaID, Status";
}

QString TAreaThread::BuildSQL() const
{
    // Field 0 is the id and fields 1 to 8 follow the order of the columns; ColumnText depends on
    // both.
    const QString select = QStringLiteral(
        "AREAS.ID, AREAS.Name, AREAS.Contact, PROJECTS.Name, PROJECTS.Partner, \n"
        "nev,  ARTYPE.Caption, AREAS.DueDate, SUM(Minute) as WT");
    const QString source =
        QStringLiteral("kova.AREAS AREAS left join kova.ARTYPE ARTYPE on (AREAS.ArTypeID=ARTYPE.ID) "
                       "left outer join kova.REPORTS REPORTS on (REPORTS.AreaID=AREAS.ID) "
                       "left join kova.RPTRACK RPTRACK on (RPTRACK.RpID=REPORTS.ID) "
                       "left join kova.PROJECTS PROJECTS on (AREAS.PrID=PROJECTS.ID) "
                       "left join %1 on (kod=PROJECTS.Partner)")
            .arg(PartnerView());
    const QString grouping = QStringLiteral("AREAS.ID, AREAS.Name, AREAS.Status, AREAS.Contact, PROJECTS.Name, "
                                            "PROJECTS.Partner, nev, ARTYPE.Caption, AREAS.DueDate");
    // Position equals column number here, so this table serves the ordering and the grouping
    // prefix alike. Grouping 3 with ordering 0 gives "PROJECTS.Partner, AREAS.Name".
    const QStringList columns{QStringLiteral("AREAS.Name"),     QStringLiteral("AREAS.Contact"),
                              QStringLiteral("PROJECTS.Name"),  QStringLiteral("PROJECTS.Partner"),
                              QStringLiteral("nev"),            QStringLiteral("ARTYPE.Caption"),
                              QStringLiteral("AREAS.DueDate"),  QStringLiteral("WT")};
    const QString prefix = GroupIndex != SortIndex && GroupIndex >= 1 && GroupIndex <= 6
                               ? columns.at(GroupIndex) + QStringLiteral(", ")
                               : QString();
    return QStringLiteral("select %1 from %2 where AREAS.Status<>1 group by %3 order by %4%5")
        .arg(select, source, grouping, prefix, Pick(columns, SortIndex, columns.first()));
}

bool TAreaThread::ColumnShown(int column) const
{
    if (!WithinCaptions(column) || (GroupIndex != 0 && column == GroupIndex))
        return false;
    return IsColumnVisible(column);
}

// As in the project list, column n is field n + 1; the counts start at column 8, so 8 is
// subtracted to get offsets 0 to 2.
QString TAreaThread::ColumnText(const TKovaQuery& row, int column)
{
    switch (column) {
    case 0: return ListText(row, 1);
    case 1: return UserText(row.IsNull(2) ? -1 : row.Int(2));
    case 2: return ListText(row, 3);
    case 3: return ListText(row, 4);
    case 4: return ListText(row, 5);
    case 5: return ListText(row, 6);
    case 6: return DateText(row, 7);
    case 7: return MinutesText(row, 8);
    case 8:
    case 9:
    case 10: return CountColumn(row.Int(0), column - 8);
    default: return {};
    }
}

QString TAreaThread::GroupText(const TKovaQuery& row)
{
    return GroupIndex >= 1 && GroupIndex <= 6 ? ColumnText(row, GroupIndex) : QString();
}

// ---- Event-type lists ----

const char* TReportTypeThread::CountsStatement() const
{
    return "select RepTypID, Status, COUNT(ID) from kova.REPORTS group by RepTypID, Status";
}

QString TReportTypeThread::BuildSQL() const
{
    // This case has no else branch: any other WType gives null, which ListText turns into an empty
    // cell and WriteRow into the group title for a missing value.
    const QString select = QStringLiteral("rt.ID, rt.Name, \ncase rt.WType \n  when 0 then 'Nem kötelező' \n"
                                          "  when 1 then 'Ajánlott' \n  when 2 then 'Kötelező' \nend, \n"
                                          "f.Name, SUM(Minute) as WT");
    // The deleted events' condition stands in the join: a type without
    // events is listed with nothing counted.
    const QString source = QStringLiteral(
        "kova.RPTYPES rt left outer join kova.REPORTS REPORTS on (REPORTS.RepTypID=rt.ID and REPORTS.Status<>1) "
        "left join kova.RPTRACK RPTRACK on (RPTRACK.RpID=REPORTS.ID) "
        "left outer join kova.FORMS f on (rt.FormID=f.ID)");
    // Numbers 1 and 2 mean the same column in both tables, which is what lets the comparison below
    // drop the prefix when they are equal.
    const QStringList prefixes{QString(), QStringLiteral("rt.WType, "), QStringLiteral("f.Name, ")};
    const QStringList columns{QStringLiteral("rt.Name"), QStringLiteral("rt.WType"), QStringLiteral("f.Name"),
                              QStringLiteral("WT")};
    const QString prefix = GroupIndex != SortIndex ? Pick(prefixes, GroupIndex, QString()) : QString();
    return QStringLiteral("select %1 from %2 group by rt.ID, rt.Name, rt.WType, f.Name order by %3%4")
        .arg(select, source, prefix, Pick(columns, SortIndex, columns.first()));
}

bool TReportTypeThread::ColumnShown(int column) const
{
    if (!WithinCaptions(column) || (GroupIndex != 0 && column == GroupIndex))
        return false;
    return IsColumnVisible(column);
}

// Columns 0 to 3 are fields 1 to 4; from column 4 on the counts are looked up by the type's id in
// field 0.
QString TReportTypeThread::ColumnText(const TKovaQuery& row, int column)
{
    switch (column) {
    case 0: return ListText(row, 1);
    case 1: return ListText(row, 2);
    case 2: return ListText(row, 3);
    case 3: return MinutesText(row, 4);
    case 4:
    case 5:
    case 6: return CountColumn(row.Int(0), column - 4);
    default: return {};
    }
}

QString TReportTypeThread::GroupText(const TKovaQuery& row)
{
    return GroupIndex == 1 || GroupIndex == 2 ? ColumnText(row, GroupIndex) : QString();
}

// ---- Area-type lists ----

const char* TAreaTypeThread::CountsStatement() const
{
    // The area type is reached through the event's area. Status and ID are qualified because both
    // tables have them. Events without a matching area come back with a null type and are stored
    // under -1, which no listed type asks for unless its id is -1.
    return "select ArTypeID, REPORTS.Status, COUNT(REPORTS.ID) from kova.REPORTS REPORTS "
           "left join kova.AREAS AREAS on (AreaID=AREAS.ID) group by ArTypeID, REPORTS.Status";
}

// The condition on deleted events belongs to the join, so that an area type whose events are all
// deleted keeps its row. In a where clause it would also drop the types without events, whose
// status is null.
QString TAreaTypeThread::BuildSQL() const
{
    return QStringLiteral(
               "select ARTYPE.ID, ARTYPE.Caption, SUM(Minute) as WT from kova.ARTYPE ARTYPE "
               "left join kova.AREAS AREAS on (ARTYPE.ID=AREAS.ArTypeID) "
               "left outer join kova.REPORTS REPORTS on (REPORTS.AreaID=AREAS.ID and REPORTS.Status<>1) "
               "left join kova.RPTRACK RPTRACK on (RPTRACK.RpID=REPORTS.ID) "
               "group by ARTYPE.ID, ARTYPE.Caption order by %1")
        .arg(SortIndex == 1 ? QStringLiteral("WT") : QStringLiteral("ARTYPE.Caption"));
}

// This kind has no grouping choices, so there is no grouping column to leave out.
bool TAreaTypeThread::ColumnShown(int column) const
{
    return WithinCaptions(column) && IsColumnVisible(column);
}

QString TAreaTypeThread::ColumnText(const TKovaQuery& row, int column)
{
    switch (column) {
    case 0: return ListText(row, 1);
    case 1: return MinutesText(row, 2);
    case 2:
    case 3:
    case 4: return CountColumn(row.Int(0), column - 2);
    default: return {};
    }
}

// ---- Event lists ----

QString TReportThread::BuildSQL() const
{
    // Field and column numbers are the same in this list, 0 for the id up to 14 for the time, and
    // ColumnText passes the column straight to the row. A field inserted in the middle would shift
    // all the columns behind it.
    const QString select =
        QStringLiteral("r.ID, r.Subject, p.Name, a.Name, r.OwnerID, r.Created, \nt.Name, f.Name, \n")
        + CaseOf(QStringLiteral("r.Status"), [] {
              QStringList texts;
              for (int status = 0; status <= 5; ++status)
                  texts << common::ReportStatusText(status);
              return texts;
          }())
        + QStringLiteral(", \nr.AssignID, v.Modified, \nv.UserID, \n") + CaseOf(QStringLiteral("v.Priority"),
                                                                                 data::PriorityCaptions())
        // Every version's minutes, not only the current one's.
        + QStringLiteral(", \nv.DueDate, (select SUM(w.Minute) from kova.RPTRACK w where w.RpID=r.ID) as WT");
    // Matching VerID as well picks the event's current version, so the join does not multiply
    // rows; being a left join, it keeps an event whose version row is absent.
    const QString source = QStringLiteral("kova.REPORTS r left join kova.RPTRACK v on (r.ID=v.RpID and r.VerID=v.VerID) \n"
                                          "left join kova.PROJECTS p on (r.PrID=p.ID) \n"
                                          "left join kova.AREAS a on (r.AreaID=a.ID) \n"
                                          "left outer join kova.RPTYPES t on (r.RepTypID=t.ID) \n"
                                          "left outer join kova.FORMS f on (r.FormID=f.ID)");
    // Grouping n belongs to column n + 1, as the id and the subject offer no grouping. Grouping by
    // project or area adds the other one as a second key, so events stay ordered inside the group.
    const QStringList prefixes{QString(),
                               QStringLiteral("p.Name, a.Name, "),
                               QStringLiteral("a.Name, p.Name, "),
                               QStringLiteral("r.OwnerID, "),
                               QStringLiteral("r.Created, "),
                               QStringLiteral("t.Name, "),
                               QStringLiteral("f.Name, "),
                               QStringLiteral("r.Status, "),
                               QStringLiteral("r.AssignID, "),
                               QStringLiteral("v.Modified, "),
                               QStringLiteral("v.UserID, "),
                               QStringLiteral("v.Priority, "),
                               QStringLiteral("v.DueDate, ")};
    const QStringList columns{QStringLiteral("r.ID"),       QStringLiteral("r.Subject"),
                              QStringLiteral("p.Name, a.Name"), QStringLiteral("a.Name, p.Name"),
                              QStringLiteral("r.OwnerID"),  QStringLiteral("r.Created"),
                              QStringLiteral("t.Name"),     QStringLiteral("f.Name"),
                              QStringLiteral("r.Status"),   QStringLiteral("r.AssignID"),
                              QStringLiteral("v.Modified"), QStringLiteral("v.UserID"),
                              QStringLiteral("v.Priority"), QStringLiteral("v.DueDate"),
                              QStringLiteral("WT")};
    // Grouping 4 and ordering 5 are both r.Created, so the prefix is dropped there. Grouping 4
    // with ordering 1 gives "r.Created, r.Subject", and the closing r.ID settles the order of
    // equal rows.
    const QString prefix = SortIndex != GroupIndex + 1 ? Pick(prefixes, GroupIndex, QString()) : QString();
    // One row per event (its current version): no grouping needed.
    return QStringLiteral("select %1 from %2 where r.Status<>1 order by %3%4, r.ID")
        .arg(select, source, prefix, Pick(columns, SortIndex, columns.at(1)));
}

// The offset of one matches the grouping table: grouping 7 hides column 8, the status. Grouping
// reaches column 13 at most.
bool TReportThread::ColumnShown(int column) const
{
    if (!WithinCaptions(column) || (GroupIndex >= 1 && GroupIndex <= 12 && column == GroupIndex + 1))
        return false;
    return IsColumnVisible(column);
}

void TReportThread::Prepare()
{
    FieldValues.clear();
    bool formColumns = false;
    // The field values of all events are read in one go, so the query is skipped when no form
    // column is to be shown.
    for (int column = FixedColumns; column < Captions.size(); ++column)
        formColumns = formColumns || ColumnShown(column);
    if (!formColumns)
        return;
    SetActionText(FormQueryingText);
    data::KovaQueryPtr query = data::TKovaReportStats(*KovaDM).OpenAllFieldValues();
    // A list field's items, split once per item text: every value row of
    // the field repeats it.
    std::map<QByteArray, QStringList> listItems;
    try {
        query->Open();
        for (int number = 1; !query->Eof() && !Terminated(); query->Next(), ++number) {
            SetQueryAction(FormQueryingText, number);
            TFieldValue value;
            value.ReportID = query->Int(0);
            value.Caption = query->Text(1);
            value.Type = uint8_t(query->Int(2));
            // The type decides which field of the row holds the value. Types not listed keep the
            // defaults, and FieldText gives them an empty text.
            switch (value.Type) {
            case 0: value.TextValue = query->Text(5); break;
            case 2: value.IntValue = query->Int(4); break;
            case 3: value.FloatValue = query->Double(6); break;
            case 4:
            case 5: value.DateValue = query->DateTime(7); break;
            case 6: {
                value.IntValue = query->Int(4);
                const QByteArray itemText = query->Blob(3);
                auto found = listItems.find(itemText);
                if (found == listItems.end())
                    found = listItems.emplace(itemText, data::TextOfBlob(itemText).split(u';')).first;
                const QStringList& items = found->second;
                // The stored number is a zero-based position in the semicolon-separated items:
                // with "a;b;c" the value 1 reads b. A number outside the items gives an empty
                // text.
                value.TextValue = value.IntValue >= 0 && value.IntValue < items.size() ? items.at(value.IntValue)
                                                                                       : QString();
                break;
            }
            default: break;
            }
            FieldValues.push_back(std::move(value));
        }
    } catch (...) {
        query->Close();
        throw;
    }
    query->Close();
    // This order must match the comparison in FieldText, or its binary search misses entries. The
    // stable sort keeps rows with equal keys in query order, so the first one read is the one
    // FieldText finds.
    std::stable_sort(FieldValues.begin(), FieldValues.end(), [](const TFieldValue& a, const TFieldValue& b) {
        if (a.ReportID != b.ReportID)
            return a.ReportID < b.ReportID;
        return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
    });
}

QString TReportThread::FieldText(int reportId, const QString& caption) const
{
    // Finds the first value of the event whose caption matches without regard to case. An event
    // that lacks the field matches nothing and ends in the empty text at the bottom.
    auto it = std::lower_bound(FieldValues.begin(), FieldValues.end(), std::pair{reportId, caption},
                               [](const TFieldValue& value, const std::pair<int, QString>& key) {
                                   if (value.ReportID != key.first)
                                       return value.ReportID < key.first;
                                   return value.Caption.compare(key.second, Qt::CaseInsensitive) < 0;
                               });
    // Captions equal but for case sort together: the exact one counts.
    for (; it != FieldValues.end() && it->ReportID == reportId
           && it->Caption.compare(caption, Qt::CaseInsensitive) == 0;
         ++it) {
        if (it->Caption != caption)
            continue;
        switch (it->Type) {
        case 0:
        case 6: return it->TextValue;
        case 2: return QString::number(it->IntValue);
        // Fifteen significant digits keep a typed decimal readable: 0.1 prints as 0.1, without the
        // digits of its binary approximation.
        case 3: return QString::number(it->FloatValue, 'g', 15);
        case 4: return data::DateToListText(it->DateValue);
        case 5: return data::KovaTimeToText(it->DateValue);
        default: return {};
        }
    }
    return {};
}

// Fields that need more than their plain text are picked out by number: user ids, dates and the
// time. The other fixed columns take the field as it is.
QString TReportThread::ColumnText(const TKovaQuery& row, int column)
{
    switch (column) {
    case 0: return u'#' + QString::number(row.Int(0));
    case 4:
    case 9:
    case 11: return UserText(row.IsNull(column) ? -1 : row.Int(column));
    case 5:
    case 10:
    case 13: return DateText(row, column);
    case 14: return MinutesText(row, 14);
    default:
        if (column < FixedColumns)
            return ListText(row, column);
        // Form columns have no field in the query and are found by caption, so two of them with
        // the same caption show the same value.
        return FieldText(row.Int(0), Captions.at(column));
    }
}

// Uses the offset of ColumnShown, so the column hidden there is the one whose text becomes the
// title. Grouping by a date therefore compares its displayed text.
QString TReportThread::GroupText(const TKovaQuery& row)
{
    return GroupIndex >= 1 && GroupIndex <= 12 ? ColumnText(row, GroupIndex + 1) : QString();
}

// The numbers are those of TListKind. A user list, kind 5, has no thread here and throws like an
// unknown kind.
TListThread* NewListThread(int kind, kova::TfrmKovaThread* progress)
{
    switch (kind) {
    case 0: return new TProjectThread(progress);
    case 1: return new TAreaThread(progress);
    case 2: return new TReportThread(progress);
    case 3: return new TReportTypeThread(progress);
    case 4: return new TAreaTypeThread(progress);
    default: throw data::EKovaException(QStringLiteral("Érvénytelen listatípus"));
    }
}

}  // namespace kova::lists
