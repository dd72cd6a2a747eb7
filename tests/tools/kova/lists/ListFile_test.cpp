// ".kvl" files: a list written and read back is the same list, its last
// filter text too; a damaged or foreign file is refused whole with the
// system's message.
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/lists/KovaListFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kova::lists;
using namespace Qt::StringLiterals;

namespace {

// Starts from the event list's 15 columns and adds two for form fields, making 17. Captions,
// Visible and Widths describe the same columns, so an added column needs an entry in all three; a
// file where they differ in length is refused.
TListNodeData EventListWithFormFields()
{
    TListNodeData list = NewListDefinition(ReportList, u"Nyitott hibák – ügyfél"_s);
    list.GroupIndex = 3;
    list.SortIndex = 2;
    list.Visible[4] = false;
    list.Widths[1] = 240;
    list.Captions << u"Darab"_s << u"Szállítás módja"_s;
    list.Visible.push_back(true);
    list.Visible.push_back(false);
    list.Widths.push_back(80);
    list.Widths.push_back(95);
    return list;
}

// Turns the outcome into a text, so refused and accepted files go through the same comparison.
// Other exception types are not caught and fail the test.
QString Refusal(const QByteArray& bytes)
{
    try {
        DecodeListFile(bytes);
    } catch (const kova::data::EKovaException& error) {
        return error.Message();
    }
    return u"(read)"_s;
}

TEST(ListFileTest, AListSavedAndReadBackIsTheSameListWithItsLastFilterEndingTheFile)
{
    QTemporaryDir folder;
    TListNodeData project = NewListDefinition(ProjectList, u"Projektek"_s);
    // The lines below write to the last and the second filter, so the test stops here if the count
    // is wrong.
    ASSERT_EQ(project.Filters.size(), 9);
    // The last filter ends the file, so it is given a text; a reader that lost the end would
    // otherwise go unnoticed.
    project.Filters.last() = u"Nagyobb mint 3"_s;
    project.Filters[1] = u"Név Tartalmazza \"Vagyóczky\""_s;
    for (const TListNodeData& list : {EventListWithFormFields(), project}) {
        const QString path = folder.filePath(list.Name + u".kvl"_s);
        SaveListFile(list, path);
        const TListNodeData read = ReadListFile(path);
        EXPECT_EQ(read.Kind, list.Kind);
        EXPECT_EQ(read.Name, list.Name);
        EXPECT_EQ(read.GroupIndex, list.GroupIndex);
        EXPECT_EQ(read.SortIndex, list.SortIndex);
        EXPECT_EQ(read.Captions, list.Captions);
        EXPECT_EQ(read.Visible, list.Visible);
        EXPECT_EQ(read.Widths, list.Widths);
        EXPECT_EQ(read.Filters, list.Filters);
        EXPECT_EQ(read.FileName, path);
        // A list just read matches its file, whereas a new definition starts out modified.
        EXPECT_FALSE(read.Modified);
    }
}

// Each case spoils one thing in a file that otherwise reads, so its message has a single cause.
TEST(ListFileTest, DamagedFilesAreRefusedWhole)
{
    const QByteArray good = EncodeListFile(EventListWithFormFields());
    const QString bad = u"Hibás a feldolgozandó állomány szerkezete"_s;
    // Drops one width before encoding, so the file has 17 captions and 17 visible marks but 16
    // widths.
    QByteArray unequal = EncodeListFile([] {
        TListNodeData list = EventListWithFormFields();
        list.Widths.pop_back();
        return list;
    }());
    QByteArray version2 = good;
    // Numbers are stored low byte first, so changing one byte is enough for small values. The
    // version starts at byte 0, the kind at 4, the grouping at 261, the order at 265 and the first
    // array count at 269.
    version2[0] = 2;
    QByteArray hugeCount = good.left(269);
    // Read low byte first this is 2147483647, far more entries than the file could hold; the four
    // ff bytes below are -1.
    hugeCount.append("\xff\xff\xff\x7f", 4);
    QByteArray negativeCount = good.left(269);
    negativeCount.append("\xff\xff\xff\xff", 4);
    QByteArray groupOutside = good;
    groupOutside[261] = 13;  // the event list groups by 1 to 12
    QByteArray sortOutside = good;
    // Refused although the list has 17 columns: the limit comes from the kind, not from the number
    // of columns in the file.
    sortOutside[265] = 15;
    QByteArray kindOutside = good;
    kindOutside[4] = 6;
    // The event list has no filters, so its file ends with their four-byte count. Cutting 2 bytes
    // ends inside that count, and cutting 6 removes it and reaches into the last width.
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"empty", QByteArray(), bad},
        {"cut in the version", good.left(3), bad},
        {"cut in the name", good.left(100), bad},
        {"cut in a width", good.left(good.size() - 6), bad},
        {"cut in the filters' count", good.left(good.size() - 2), bad},
        {"bytes after the filters", good + "x", bad},
        {"a count past the file", hugeCount, bad},
        {"a negative count", negativeCount, bad},
        {"unequal arrays", unequal, bad},
        {"grouping outside the kind's", groupOutside, bad},
        {"order outside the kind's", sortOutside, bad},
        {"no such kind", kindOutside, bad},
        {"version 2", version2, u"Érvénytelen listaállomány-verzió (2)"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.bytes), c.message) << c.name;
    // The unspoiled bytes still read, so the refusals above come from the changes made to them.
    EXPECT_EQ(Refusal(good), u"(read)"_s);
}

TEST(ListFileTest, NewListsHaveTheirKindsColumnsWidthsAndFilterFields)
{
    const struct {
        int kind;
        int columns;
        int firstWidth;
        int filters;
    } cases[] = {{ProjectList, 9, 120, 9}, {AreaList, 11, 120, 12}, {ReportList, 15, 60, 0},
                 {ReportTypeList, 7, 80, 0}, {AreaTypeList, 5, 80, 0}, {UserList, 0, 0, 0}};
    for (const auto& c : cases) {
        const TListNodeData list = NewListDefinition(c.kind, u"Új"_s);
        EXPECT_EQ(list.Captions.size(), c.columns) << c.kind;
        EXPECT_EQ(list.Widths.size(), size_t(c.columns)) << c.kind;
        EXPECT_EQ(list.Visible, std::vector<bool>(size_t(c.columns), true)) << c.kind;
        // The user list has no columns, and front() on an empty vector is undefined.
        if (c.columns > 0) {
            EXPECT_EQ(list.Widths.front(), c.firstWidth) << c.kind;
        }
        EXPECT_EQ(list.Filters.size(), c.filters) << c.kind;
        EXPECT_TRUE(list.Modified);
    }
}

}  // namespace

namespace {

// UGYV_DEMO_SEED has to be a string literal, as it is joined to the rest of the path at compile
// time. The 17 captions are the event list's own 15 and the two form fields.
TEST(ListFileTest, TheDemosListFilesRead)
{
    const TListNodeData events = ReadListFile(QStringLiteral(UGYV_DEMO_SEED "/kova/lists/nyitott-esemenyek.kvl"));
    EXPECT_EQ(events.Kind, ReportList);
    EXPECT_EQ(events.Captions.size(), 17) << "two form-field columns";
    const TListNodeData projects = ReadListFile(QStringLiteral(UGYV_DEMO_SEED "/kova/lists/projektek.kvl"));
    EXPECT_EQ(projects.Kind, ProjectList);
    EXPECT_EQ(projects.Filters.size(), 9);
}

}  // namespace
