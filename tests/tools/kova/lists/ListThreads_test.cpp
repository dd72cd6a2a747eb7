// The list workers over a small KOVA store: what each kind writes into the
// sheet (heading, groups, widths, counts, work times, form values) as the
// program runs them under the progress window.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/controls/TfrmKovaThread.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/lists/KovaListFile.h"
#include "tools/kova/lists/KovaListThreads.h"

#include <map>

using namespace kova::lists;
using namespace Qt::StringLiterals;

namespace {

// The sheet as the workers write it: every row's cells, joined by "|",
// with the row's style in front ("1:" heading, "3:" group).
class TRecordingSheet : public kova::common::TKovaListSheet {
public:
    void BeginList(const QString& title, const QString&, int columnCount) override
    {
        Title = title;
        Columns = columnCount;
    }
    // Cells are kept by column number, so the order in which a worker writes them does not matter.
    // Writing a cell again replaces its text.
    void WriteCell(int column, const QString& text, int) override { cells_[row_][column] = text; }
    // The span is not recorded. The text counts as one cell in its first column, which is why a
    // group row reads as a single text.
    void WriteSpanned(int first, int, const QString& text) override { cells_[row_][first] = text; }
    // Moves on by count rows and returns the new current row. From row 4 with count 2, rows 4 and
    // 5 exist and 6 is returned. The row moved to is not created until something is written there,
    // so a list has no extra empty row at its end.
    int NextRow(int count) override
    {
        for (int i = 0; i < count; ++i)
            cells_[row_];  // an empty row stays a row
        row_ += count;
        return row_;
    }
    void SetColumnWidth(int column, int pixels) override { Widths[column] = pixels; }
    // The style is kept for the starting row only, which is enough to tell heading and group rows
    // from plain ones.
    void FormatRows(int row, int, int style, int, int) override { styles_[row] = style; }
    void SetActiveCell(int, int) override {}
    QWidget* Window() override { return nullptr; }

    // Goes through the rows in ascending order. Only cells that were written are joined: a column
    // never written leaves no gap, while one written with empty text still gets its bar, as in
    // "B|7|". A style set on a row without an entry does not show.
    QStringList Rows() const
    {
        QStringList rows;
        for (const auto& [row, cells] : cells_) {
            QStringList texts;
            for (const auto& [column, text] : cells)
                texts << text;
            const auto style = styles_.find(row);
            rows << (style == styles_.end() ? QString() : QString::number(style->second) + u':') + texts.join(u'|');
        }
        return rows;
    }

    QString Title;
    int Columns = 0;
    std::map<int, int> Widths;

private:
    int row_ = 1;
    std::map<int, std::map<int, QString>> cells_;
    std::map<int, int> styles_;
};

class ListThreadsTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        // The number after the name is the user shown as the project's contact: grouping projects
        // by contact puts Alfa under user 1 and Béta under user 2.
        alfa_ = AddProject(u"Alfa"_s, 1);
        beta_ = AddProject(u"Béta"_s, 2);
        areaA_ = AddArea(alfa_, u"Fejlesztés"_s);
        areaB_ = AddArea(beta_, u"Karbantartás"_s);
    }

    // An event of the owner with versions of the minutes (the last one
    // current).
    int AddEvent(int areaId, const QString& subject, int ownerId, std::vector<int> minutes = {0})
    {
        // The project is read from the area, so an event's area and project cannot disagree.
        const int project = Scalar(u"SELECT PrID FROM kova.AREAS WHERE ID = ?"_s, {areaId});
        const int id = AddReport(project, areaId, subject);
        Exec(u"UPDATE kova.REPORTS SET OwnerID = ? WHERE ID = ?"_s, {ownerId, id});
        // Versions are numbered from 1 in the order of the minutes: {10, 20, 30} gives versions 1,
        // 2 and 3, and REPORTS.VerID ends at 3. The default {0} gives one version without work
        // time.
        int version = 0;
        for (int minute : minutes)
            Exec(u"INSERT INTO kova.RPTRACK (RpID, VerID, UserID, ActType, Priority, AssignID, Minute, Level) "
                 "VALUES (?, ?, 1, 1, 1, 1, ?, 0)"_s,
                 {id, ++version, minute});
        Exec(u"UPDATE kova.REPORTS SET VerID = ? WHERE ID = ?"_s, {version, id});
        return id;
    }

    // The list of the definition run as the generator runs it.
    QStringList Run(const TListNodeData& list, bool fixWidths = false, TRecordingSheet* sheet = nullptr)
    {
        TRecordingSheet own;
        // A caller passes its own sheet when it also wants to look at Widths or Columns. Otherwise
        // a local one serves, since the rows are returned by value.
        TRecordingSheet& target = sheet != nullptr ? *sheet : own;
        kova::TfrmKovaThread progress(Owner());
        TListThread* thread = NewListThread(list.Kind, &progress);
        // Title, data access, sheet and column arrays are all set before Execute, which runs the
        // worker. The rows are read straight after it returns, so the list has to be complete by
        // then.
        thread->Title = list.Name;
        thread->KovaDM = &Com().DM();
        thread->Caches = &Com().Caches();
        thread->Book = &target;
        thread->Captions = list.Captions;
        // The flags are converted one at a time, because the definition holds booleans and the
        // worker gets 1 or 0.
        for (bool visible : list.Visible)
            thread->Visible.push_back(visible ? 1 : 0);
        thread->Widths = list.Widths;
        thread->GroupIndex = list.GroupIndex;
        thread->SortIndex = list.SortIndex;
        thread->FixWidths = fixWidths;
        EXPECT_TRUE(progress.Execute(thread));
        return target.Rows();
    }

    // A definition of the kind showing only the columns named.
    static TListNodeData Only(int kind, std::initializer_list<int> columns, int group = 0, int sort = 0)
    {
        // Starts from the full definition of the kind and changes only the flags, so captions,
        // flags and widths keep the same length. The columns asked for are indexes into that full
        // list and not positions in the sheet: {1, 4, 14} of an event list becomes sheet columns
        // 1, 2 and 3.
        TListNodeData list = NewListDefinition(kind, u"Próba"_s);
        std::fill(list.Visible.begin(), list.Visible.end(), false);
        for (int column : columns)
            list.Visible[size_t(column)] = true;
        list.GroupIndex = group;
        list.SortIndex = sort;
        return list;
    }

    int alfa_ = -1;
    int beta_ = -1;
    int areaA_ = -1;
    int areaB_ = -1;
};

TEST_F(ListThreadsTest, EventListsHeadingsGroupsAndOrder)
{
    // The order of making differs from the grouped order on purpose. By ID the events are Egy,
    // Kettő, Három. By owner and then project, Három of user 1 comes first, and within user 2
    // Kettő (Alfa) stands before Egy (Béta), although Egy has the lower ID.
    const int e1 = AddEvent(areaB_, u"Egy"_s, 2);
    const int e2 = AddEvent(areaA_, u"Kettő"_s, 2);
    const int e3 = AddEvent(areaA_, u"Három"_s, 1);
    const QString h = u"1:Azonosító|Tárgy|Projekt"_s;
    const struct {
        const char* name;
        TListNodeData list;
        QStringList rows;
    } cases[] = {
        {"ungrouped, by ID: one heading row",
         Only(ReportList, {0, 1, 2}, 0, 0),
         {h, u"#%1|Egy|Béta"_s.arg(e1), u"#%1|Kettő|Alfa"_s.arg(e2), u"#%1|Három|Alfa"_s.arg(e3)}},
        {"grouped by owner, ordered by project: the owner's column goes",
         Only(ReportList, {0, 1, 2, 4}, 3, 2),
         {u"3:Felhasználó 1"_s, u"1:Azonosító|Tárgy|Projekt"_s, u"#%1|Három|Alfa"_s.arg(e3), u""_s,
          u"3:Felhasználó 2"_s, u"1:Azonosító|Tárgy|Projekt"_s, u"#%1|Kettő|Alfa"_s.arg(e2),
          u"#%1|Egy|Béta"_s.arg(e1)}},
        {"grouped by type: no type falls into (Nincs)",
         Only(ReportList, {0, 6}, 5, 0),
         {u"3:(Nincs)"_s, u"1:Azonosító"_s, u"#%1"_s.arg(e1), u"#%1"_s.arg(e2), u"#%1"_s.arg(e3)}},
    };
    // In the grouped cases the column that forms the groups is asked for but not written, since
    // the group row already says it. Each group repeats the heading, and one empty row stands
    // between groups, with none after the last.
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.list), c.rows) << c.name;
}

TEST_F(ListThreadsTest, FixedWidthsKeepEachShownColumnsOwnWidth)
{
    AddEvent(areaA_, u"Egy"_s, 1);
    TListNodeData list = Only(ReportList, {0, 1, 2});
    // Hides the middle column but leaves it a width of 999. Sheet column 2 must get 103 from field
    // 2; a width looked up by sheet position would give it 999.
    list.Visible[1] = false;
    list.Widths[0] = 61;
    list.Widths[1] = 999;
    list.Widths[2] = 103;
    TRecordingSheet sheet;
    Run(list, true, &sheet);
    EXPECT_EQ(sheet.Widths, (std::map<int, int>{{1, 61}, {2, 103}}));
    EXPECT_EQ(sheet.Columns, 2);
    TRecordingSheet loose;
    Run(list, false, &loose);
    // Without FixWidths the worker leaves the column widths alone.
    EXPECT_TRUE(loose.Widths.empty());
}

TEST_F(ListThreadsTest, WorkTimeSumsEveryVersionAndAGoneUserShowsItsNumber)
{
    // 10 + 20 + 30 = 60 minutes over the three versions, shown as 01:00. The current version alone
    // would give 00:30.
    const int id = AddEvent(areaA_, u"Munka"_s, 1, {10, 20, 30});
    // No user has the number 77, so there is no name to show and the owner's cell reads #77.
    Exec(u"UPDATE kova.REPORTS SET OwnerID = 77 WHERE ID = ?"_s, {id});
    EXPECT_EQ(Run(Only(ReportList, {1, 4, 14})),
              (QStringList{u"1:Tárgy|Tulajdonos|Időráfordítás"_s, u"Munka|#77|01:00"_s}));
}

TEST_F(ListThreadsTest, FormColumnsShowEachEventsOwnValues)
{
    Exec(u"INSERT INTO kova.FORMS (ID, VerID, Name, OwnerID, Status) VALUES (1, 1, 'Űrlap', 1, 0)"_s);
    Exec(u"INSERT INTO kova.FMFIELDS (ID, FormID, VerID, FdType, Caption) VALUES (1, 1, 1, 2, 'Darab')"_s);
    Exec(u"INSERT INTO kova.FMFIELDS (ID, FormID, VerID, FdType, Caption) VALUES (2, 1, 1, 6, 'Mód')"_s);
    kova::data::KovaQueryPtr items =
        Com().DM().GetQuery(u"UPDATE kova.FMFIELDS SET DefValue = ? WHERE ID = 2"_s, true);
    // DefValue holds the list field's items, separated by semicolons. It is a blob column, so it
    // is bound through a query of its own and not through the Exec helper. Items count from 0, so
    // ValInt 1 below picks "postán".
    items->BindBlob(1, kova::data::TextBlob(u"helyben;postán"_s));
    items->Exec();
    const int a = AddEvent(areaA_, u"A"_s, 1);
    const int b = AddEvent(areaA_, u"B"_s, 1);
    for (int id : {a, b})
        Exec(u"UPDATE kova.REPORTS SET FormID = 1, FmVer = 1 WHERE ID = ?"_s, {id});
    // Both events get a value for both fields, and the values differ, so one taken from the wrong
    // event would show up in the rows.
    Exec(u"INSERT INTO kova.RPFIELDS (ID, RpID, FieldID, ValInt) VALUES (1, ?, 1, 5)"_s, {a});
    Exec(u"INSERT INTO kova.RPFIELDS (ID, RpID, FieldID, ValInt) VALUES (2, ?, 1, 7)"_s, {b});
    Exec(u"INSERT INTO kova.RPFIELDS (ID, RpID, FieldID, ValInt) VALUES (3, ?, 2, 1)"_s, {a});
    Exec(u"INSERT INTO kova.RPFIELDS (ID, RpID, FieldID, ValInt) VALUES (4, ?, 2, 9)"_s, {b});

    TListNodeData list = Only(ReportList, {1});
    // Form columns follow the list's own columns. A list holds only a caption, a flag and a width
    // for each, so the caption is what ties the column to the form's field.
    for (const QString& caption : {u"Darab"_s, u"Mód"_s}) {
        list.Captions << caption;
        list.Visible.push_back(true);
        list.Widths.push_back(80);
    }
    // The list field's index 9 is past its items: empty.
    EXPECT_EQ(Run(list), (QStringList{u"1:Tárgy|Darab|Mód"_s, u"A|5|postán"_s, u"B|7|"_s}));
}

TEST_F(ListThreadsTest, ProjectAreaAndTypeListsCountTheirEventsAndListTypesWithout)
{
    // 15 minutes here and 45 on the closed event make the 01:00 expected for Alfa, its area, the
    // event type and the area type. Béta's area has no events and supplies the 00:00 rows.
    AddEvent(areaA_, u"Aktív"_s, 1, {15});
    const int closed = AddEvent(areaA_, u"Lezárt"_s, 1, {45});
    Exec(u"UPDATE kova.REPORTS SET Status = 2 WHERE ID = ?"_s, {closed});
    Exec(u"INSERT INTO kova.RPTYPES (ID, Name, ImgIndex, FormID, WType) VALUES (1, 'Hiba', -1, -1, 2)"_s);
    Exec(u"INSERT INTO kova.RPTYPES (ID, Name, ImgIndex, FormID, WType) VALUES (2, 'Kérés', -1, -1, 0)"_s);
    // Has no WHERE, so it has to follow the events being made: both get type 1, and type 2 is left
    // without events for its row of zeros.
    Exec(u"UPDATE kova.REPORTS SET RepTypID = 1"_s);
    Exec(u"INSERT INTO kova.ARTYPE (ID, Caption, ImgIndex) VALUES (1, 'Belső', -1)"_s);
    Exec(u"INSERT INTO kova.ARTYPE (ID, Caption, ImgIndex) VALUES (2, 'Külső', -1)"_s);
    // Only the first area gets a type. Area type 2 therefore has no areas and must still appear,
    // with zeros.
    Exec(u"UPDATE kova.AREAS SET ArTypeID = 1 WHERE ID = ?"_s, {areaA_});

    const QString kCounts = u"Aktív események száma|Megoldott események száma|Lezárt események száma"_s;
    const struct {
        const char* name;
        TListNodeData list;
        QStringList rows;
    } cases[] = {
        {"projects", Only(ProjectList, {0, 5, 6, 7, 8}),
         {u"1:Név|Időráfordítás|"_s + kCounts, u"Alfa|01:00|1|0|1"_s, u"Béta|00:00|0|0|0"_s}},
        {"areas", Only(AreaList, {0, 2, 7, 8, 10}),
         {u"1:Név|Projekt|Időráfordítás|Aktív események száma|Lezárt események száma"_s, u"Fejlesztés|Alfa|01:00|1|1"_s,
          u"Karbantartás|Béta|00:00|0|0"_s}},
        {"event types: the one without events with 0", Only(ReportTypeList, {0, 1, 3, 4, 6}),
         {u"1:Típus|Munkaidő megadása|Időráfordítás|Aktív események száma|Lezárt események száma"_s, u"Hiba|Kötelező|01:00|1|1"_s,
          u"Kérés|Nem kötelező|00:00|0|0"_s}},
        {"area types: the one without areas with 0", Only(AreaTypeList, {0, 1, 2, 4}),
         {u"1:Típus|Időráfordítás|Aktív események száma|Lezárt események száma"_s, u"Belső|01:00|1|1"_s, u"Külső|00:00|0|0"_s}},
        {"projects grouped by contact", Only(ProjectList, {0, 2}, 2, 0),
         {u"3:Felhasználó 1"_s, u"1:Név"_s, u"Alfa"_s, u""_s, u"3:Felhasználó 2"_s, u"1:Név"_s, u"Béta"_s}},
    };
    // The active and the closed event are counted in separate columns, and both add to the work
    // time. In the last case the contact column is asked for but makes the groups, so only the
    // name remains in the heading.
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.list), c.rows) << c.name;
}

TEST_F(ListThreadsTest, AUserListHasNoWorker)
{
    kova::TfrmKovaThread progress(Owner());
    try {
        // An unknown kind is reported by an exception and not by a null pointer. FAIL() does not
        // throw here but records the failure and returns, so the handler below sees only the error
        // of NewListThread.
        NewListThread(UserList, &progress);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), u"Érvénytelen listatípus"_s);
    }
}

}  // namespace
