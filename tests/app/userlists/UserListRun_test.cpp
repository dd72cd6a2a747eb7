/*
 * Runs user lists over article records and checks what TUserListRun writes into a TF1Book6 sheet.
 * A test first stores its records, then describes the columns as TListColumn values, runs the list
 * and reads the cells back as text. The files on disk are the link between the helpers and the
 * run, so records have to be written before Run is called. Tests that need callbacks, formulas or
 * several targets build the book and the run themselves instead of using RunArticles. Filter
 * texts, column letters and run targets are also checked directly, without a sheet.
 */
#include "tests/app/userlists/UserListFixture.h"

#include "app/userlists/rules/ListFields.h"
#include "app/userlists/rules/UserListRun.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/userfields/TCtkiegx.h"
#include "tests/base/userfields/FieldDefKit.h"

namespace {

using namespace userlists;

class UserListRunTest : public UserListFixture {
protected:
    // The texts of the data rows below the column heads, column by column.
    static QList<QStringList> DataRows(TF1Book6& book, int columns)
    {
        // The heads end with the last row that names the first column.
        int head = 0;
        // The search goes on to the end of the sheet, so the last match wins. The first column
        // therefore has to carry the caption "ckod"; without a match head stays 0 and reading
        // starts at row 1.
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1) == QLatin1String("ckod"))
                head = row;
        QList<QStringList> rows;
        for (int row = head + 1; row <= book.LastRow(); ++row) {
            QStringList cells;
            for (int col = 1; col <= columns; ++col)
                cells << book.Text(row, col);
            // Rows whose cells are all empty are dropped. A row with even one leftover cell stays
            // and makes the comparison fail.
            if (cells.join(QString()).isEmpty())
                continue;
            rows << cells;
        }
        return rows;
    }

    QList<QStringList> RunArticles(const QList<TListColumn>& columns)
    {
        // A new book for each call keeps the rows of one run out of the next when a test runs
        // several lists.
        TF1Book6 book;
        TUserListRun run(QStringLiteral("Cikkek"), QStringLiteral("CTORZS.BDT"), columns, book, false);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The empty last argument means that no stop request is passed.
        EXPECT_TRUE(run.Run(installation_.CompanyDir(), 26, {}));
        return DataRows(book, static_cast<int>(columns.size()));
    }

    void AddLetters()
    {
        // The gap between D and X leaves room for bounds and value lists that pick one group
        // without the other. The code serves as the name too.
        for (const char* code : {"A", "B", "C", "D", "X", "Y"})
            AddArticle(installation_.CompanyDir(), 26, code, code, 0);
    }
};

QStringList Codes(const QList<QStringList>& rows)
{
    QStringList codes;
    // Takes the first cell of each row, so a row must have at least one column.
    for (const QStringList& row : rows)
        codes << row.first();
    return codes;
}

TEST_F(UserListRunTest, BoundsAndValueListsChooseTheRecords)
{
    AddLetters();
    struct Case {
        const char* name;
        QString lower, upper;
        QStringList values;
        bool exclude;
        QStringList expected;
    };
    // Both bounds are inclusive and an empty one is open. A value list narrows what the bounds
    // leave: B to X keeps B, C, D and X, and the list A, C, X then leaves C and X. The quoted
    // bound compares as plain text: "B" sorts before the longer text that starts with B, so the
    // result begins at C.
    const Case cases[] = {
        {"no filter", {}, {}, {}, false, {"A", "B", "C", "D", "X", "Y"}},
        {"A..C", "A", "C", {}, false, {"A", "B", "C"}},
        {"open upper bound", "C", {}, {}, false, {"C", "D", "X", "Y"}},
        {"upper bound only", {}, "B", {}, false, {"A", "B"}},
        {"include", {}, {}, {"X", "Y"}, false, {"X", "Y"}},
        {"exclude", {}, {}, {"X", "Y"}, true, {"A", "B", "C", "D"}},
        {"include within bounds", "B", "X", {"A", "C", "X"}, false, {"C", "X"}},
        // A quote ends no literal: the bound is checked on every record.
        {"quoted bound", "B') OR (ckod>='", {}, {}, false, {"C", "D", "X", "Y"}},
    };
    for (const Case& c : cases) {
        // The column is built anew for each case, so no bound or value carries over.
        TListColumn code = ArticleColumn("ckod");
        code.Lower = c.lower;
        code.Upper = c.upper;
        code.Values = c.values;
        code.Exclude = c.exclude;
        EXPECT_EQ(Codes(RunArticles({code, ArticleColumn("cnev")})), c.expected) << c.name;
    }
}

TEST_F(UserListRunTest, NumberBoundsCompareAsNumbers)
{
    for (const auto& [code, vat] : {std::pair{"A", 5}, std::pair{"B", 18}, std::pair{"C", 27}, std::pair{"D", 100}})
        AddArticle(installation_.CompanyDir(), 26, code, code, vat);
    TListColumn vat = ArticleColumn("afa");
    // As text, "6" sorts after "27", so no value could lie between these bounds. As numbers, 18
    // and 27 pass while 5 and 100 fall outside.
    vat.Lower = QStringLiteral("6");
    vat.Upper = QStringLiteral("27");
    EXPECT_EQ(Codes(RunArticles({ArticleColumn("ckod"), vat})), (QStringList{"B", "C"}));
}

TEST_F(UserListRunTest, DateBoundsAreTypedWithTheirCentury)
{
    struct Dated {
        const char* code;
        uint8_t yy, mm, dd;
    };
    // A lies one day before the lower bound and D one day after the upper one. C falls exactly on
    // the upper bound and has to be kept.
    for (const Dated& d : {Dated{"A", 25, 12, 31}, Dated{"B", 26, 1, 5}, Dated{"C", 26, 6, 30}, Dated{"D", 26, 7, 1}}) {
        TTopFile file(installation_.CompanyDir(), QStringLiteral("CTORZS26.BDT"), 0, nullptr);
        schema::CTORZS_Record record{};
        std::memset(&record, ' ', sizeof record);
        record.ckod[0] = d.code[0];
        // The date takes three bytes: year without century, month, day. The other bytes of the
        // record stay blank apart from the first of the code.
        record.moddat[0] = d.yy;
        record.moddat[1] = d.mm;
        record.moddat[2] = d.dd;
        InsertRecord(&file, record);
    }
    TListColumn changed = Column(QStringLiteral("moddat"));
    // ArticleColumn has no branch for this field, so type, length and offset are set here. Type
    // 'b' with length 3 is shown as a date, while the one-byte VAT of the same type is a number.
    changed.Type = 'b';
    changed.Length = 3;
    changed.Offset = offsetof(schema::CTORZS_Record, moddat);
    // The bounds carry four digits of the year although the record stores 26 and the cell shows
    // "26.01.05".
    changed.Lower = QStringLiteral("2026.01.01");
    changed.Upper = QStringLiteral("2026.06.30");
    const QList<QStringList> rows = RunArticles({ArticleColumn("ckod"), changed});
    EXPECT_EQ(Codes(rows), (QStringList{"B", "C"}));
    // Stops the test before rows[0] is read from an empty list.
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0][1], QStringLiteral("26.01.05"));
}

TEST_F(UserListRunTest, TheMainFileFilterQuotesEveryBound)
{
    TTopFile main(installation_.CompanyDir(), QStringLiteral("CTORZS26.BDT"), -2, nullptr);
    struct Case {
        QString lower, upper;
        QString filter;
    };
    // Bounds become quoted comparisons joined by AND, and an empty bound adds no term. "O'B"
    // contains a quote itself, so its term is left out of the filter; such a bound is checked on
    // each record during the run instead.
    const Case cases[] = {
        {"A", "C", "(ckod>='A') AND (ckod<='C')"},
        {"", "C", "(ckod<='C')"},
        {"O'B", "Z", "(ckod<='Z')"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        TListColumn code = ArticleColumn("ckod");
        code.Lower = c.lower;
        code.Upper = c.upper;
        TListColumn deeper = ArticleColumn("cnev");
        // A level 2 column does not read the main file's record, so its bound "Q" must not show up
        // in any expected filter.
        deeper.Level = 2;
        deeper.Lower = QStringLiteral("Q");
        EXPECT_EQ(MainFileFilter({code, ArticleColumn("cnev"), deeper}, main), c.filter) << c.lower.toStdString();
    }
    TListColumn vat = ArticleColumn("afa");
    vat.Lower = QStringLiteral("5");
    // A number bound is quoted like a text bound.
    EXPECT_EQ(MainFileFilter({vat}, main), QStringLiteral("(afa>='5')"));
    // No expectation follows: the step just requires that SetWhere accepts the text without an
    // exception, which googletest would report as a failure.
    main.SetWhere(MainFileFilter({vat}, main));
}

TEST_F(UserListRunTest, AHiddenZeroClearsWhatASkippedRecordLeftOnTheLine)
{
    // "A" is skipped at its third column after writing its VAT; "B" has a zero VAT.
    AddArticle(installation_.CompanyDir(), 26, "A", "Zárt", 27);
    AddArticle(installation_.CompanyDir(), 26, "B", "Nyitott", 0);
    TListColumn vat = ArticleColumn("afa");
    vat.HideZero = true;
    TListColumn name = ArticleColumn("cnev");
    name.Values = {QStringLiteral("Nyitott")};
    // The order of the columns matters. "A" writes 27 into the second cell before the name check
    // in the third column rejects it, and "B" then uses the same line. If a hidden zero merely
    // skipped its cell, B would show 27.
    const QList<QStringList> rows = RunArticles({ArticleColumn("ckod"), vat, name});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QStringList{"B", "", "Nyitott"}));
}

TEST_F(UserListRunTest, ASkippedLastRecordLeavesNothingBehind)
{
    AddArticle(installation_.CompanyDir(), 26, "A", "Jó", 5);
    AddArticle(installation_.CompanyDir(), 26, "B", "Rossz", 5);
    TListColumn name = ArticleColumn("cnev");
    name.Values = {QStringLiteral("Jó")};
    // "B" writes its code before its name is rejected, and no later record overwrites that line. A
    // leftover would come back as a second row with "B" in it, because DataRows drops just the
    // wholly empty ones.
    EXPECT_EQ(RunArticles({ArticleColumn("ckod"), name}), (QList<QStringList>{{"A", "Jó"}}));
}

TEST_F(UserListRunTest, AMissingJoinedRecordIsShownAndAFoundOneLeavesTheJoinEmpty)
{
    AddArticle(installation_.CompanyDir(), 26, "A", "Első", 5);
    AddArticle(installation_.CompanyDir(), 26, "B", "Második", 5);
    // Articles join their own file by code (key 0, field 1): "A" is there.
    TListColumn join = JoinColumn(QStringLiteral("CTORZS.BDT"), 0, {1, 0, 0, 0, 0});
    // Level 2 places the name under the join, so it is read from the joined record and not from
    // the main one.
    TListColumn joinedName = ArticleColumn("cnev");
    joinedName.Level = 2;
    const QList<QStringList> rows = RunArticles({ArticleColumn("ckod"), join, joinedName});
    ASSERT_EQ(rows.size(), 2);
    // The join has a cell of its own in the row, empty when its record is found, which is why
    // three cells are expected.
    EXPECT_EQ(rows[0], (QStringList{"A", "", "Első"}));
    EXPECT_EQ(rows[1], (QStringList{"B", "", "Második"}));

    // A join into a file no article code names.
    TListColumn missing = JoinColumn(QStringLiteral("UGYFEL.BDT"), 0, {1, 0, 0, 0, 0});
    const QList<QStringList> missingRows = RunArticles({ArticleColumn("ckod"), missing});
    ASSERT_EQ(missingRows.size(), 2);
    EXPECT_EQ(missingRows[0][1], MissingJoinText());
}

TEST_F(UserListRunTest, ALinkedRecordIsReadByTheFieldAndAMissingOneShowsQuestionMarks)
{
    AddArticle(installation_.CompanyDir(), 26, "A", "Első", 5);
    AddArticle(installation_.CompanyDir(), 26, "B", "Második", 5);
    // The article code names an article of the same file: linked to itself.
    TListColumn code = ArticleColumn("ckod");
    // The link sits on the code column itself, so the row has two cells, not three as with a join
    // column. The code keeps its own value and the level 2 column below it reads the linked
    // record.
    code.LinkedFile = QStringLiteral("CTORZS.BDT");
    TListColumn linkedName = ArticleColumn("cnev");
    linkedName.Level = 2;
    EXPECT_EQ(RunArticles({code, linkedName}), (QList<QStringList>{{"A", "Első"}, {"B", "Második"}}));

    // Just the linked file changes. It holds no matching record, so the question marks appear in
    // the cell of the level 2 column while the row itself stays.
    code.LinkedFile = QStringLiteral("UGYFEL.BDT");
    const QList<QStringList> rows = RunArticles({code, linkedName});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0][1].startsWith(QStringLiteral("????"))) << rows[0][1].toStdString();
}

TEST_F(UserListRunTest, AnExtensionFieldIsPickedByItsNumberAndListedFromTheExtensionRecord)
{
    PrgIni().DataDir = installation_.CompanyDir();
    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("FIELDEF.BDT"));
    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("CTKIEG26.BDT"));
    InsertFieldDefs({{.Table = "CTORZS", .Index = 3, .Code = "SZN", .Type = 's', .Max = 12, .Caption = "Szín:"}});
    AddArticle(installation_.CompanyDir(), 26, "A", "Alma", 5);
    AddArticle(installation_.CompanyDir(), 26, "B", "Banán", 5);
    {
        TTopFile extension(installation_.CompanyDir(), QStringLiteral("CTKIEG26.BDT"), 0, nullptr);
        TCtkiegx values(&extension, nullptr);
        // The key is padded to 8 characters, the form in which AddArticle stores the code "A" in
        // its blank-filled field.
        const QByteArray key = QByteArray("A").leftJustified(8, ' ');
        values.ReadRecord(key.constData());
        // The file was just created and has no record for "A". Writing the key into the first 8
        // bytes of the buffer ties the posted record to that article.
        std::memcpy(values.Buffer(), key.constData(), 8);
        // A length byte of 5 comes before the five letters, so the size is 6. The hex escape ends
        // after 05 because "p" is not a hex digit; a text starting with a to f would have to be
        // split from it.
        QByteArray text("\x05piros", 6);
        values.SetFieldValue(text, 3);
        ASSERT_TRUE(values.Post());
    }

    Sysr().cikkfield = false;
    EXPECT_TRUE(ExtensionFields(QStringLiteral("CTORZS.BDT")).isEmpty()) << "article fields switched off";
    Sysr().cikkfield = true;
    const QList<TPickField> fields = ExtensionFields(QStringLiteral("CTORZS.BDT"));
    // Sysr() is shared by all tests, so the switch goes back before the first ASSERT that could
    // leave the test early. The run at the end therefore lists the field with the switch off.
    Sysr().cikkfield = false;
    ASSERT_EQ(fields.size(), 1);
    // The name loses the colon of the caption "Szín:".
    EXPECT_EQ(fields[0].Name, QStringLiteral("Szín"));
    // For an extension field Offset holds the field number given as Index above, not a byte
    // position.
    EXPECT_EQ(fields[0].Offset, 3);
    EXPECT_TRUE(ExtensionFields(QStringLiteral("SZAMLA.BDT")).isEmpty());
    const TListColumn colour = ColumnOfField(fields[0], 1);
    EXPECT_EQ(colour.Kind, ckExtension);

    // "B" has no extension record; its cell is empty and the article is still listed.
    EXPECT_EQ(RunArticles({ArticleColumn("ckod"), colour}), (QList<QStringList>{{"A", "piros"}, {"B", ""}}));
}

TEST_F(UserListRunTest, TotalsSumTheirColumnsByTheirLetters)
{
    struct Case {
        int column;
        const char* letters;
    };
    // The letters count without a zero digit, so the cases sit on the carries: 26 is Z and 27 is
    // AA, 52 is AZ and 53 is BA. Two letters end at 26 + 26 * 26 = 702, which makes 703 the first
    // with three.
    for (const Case& c : {Case{1, "A"}, Case{26, "Z"}, Case{27, "AA"}, Case{52, "AZ"}, Case{53, "BA"}, Case{703, "AAA"}})
        EXPECT_EQ(ColumnLetters(c.column), QLatin1String(c.letters)) << c.column;

    AddArticle(installation_.CompanyDir(), 26, "A", "a", 5);
    AddArticle(installation_.CompanyDir(), 26, "B", "b", 18);
    QList<TListColumn> columns;
    for (int i = 1; i <= 27; ++i)
        columns << ArticleColumn(i == 1 ? "ckod" : "afa");
    // Indexes count from 0, so 25 and 26 are sheet columns 26 and 27, Z and AA. The totals thus
    // cover both one-letter and two-letter column names.
    columns[25].Sum = true;
    columns[26].Sum = true;
    TF1Book6 book;
    TUserListRun run(QStringLiteral("Cikkek"), QStringLiteral("CTORZS.BDT"), columns, book, false);
    ASSERT_TRUE(run.Run(installation_.CompanyDir(), 26, {}));
    int totalRow = 0;
    // The total row is found by its formula, not by a fixed position. If several rows matched, the
    // last would be taken, and 0 means that none was found.
    for (int row = 1; row <= book.LastRow(); ++row)
        if (!book.Formula(row, 26).isEmpty() && book.Formula(row, 26).startsWith(QLatin1String("sum"), Qt::CaseInsensitive))
            totalRow = row;
    ASSERT_GT(totalRow, 0);
    // The sum starts at row 1, above the heads, and ends in the row just before the total. The
    // last article stands in that row, so no blank line comes between them.
    EXPECT_EQ(book.Formula(totalRow, 26).toLower(), QStringLiteral("sum(z1:z%1)").arg(totalRow - 1));
    EXPECT_EQ(book.Formula(totalRow, 27).toLower(), QStringLiteral("sum(aa1:aa%1)").arg(totalRow - 1));
    EXPECT_EQ(book.Text(totalRow - 1, 1), QStringLiteral("B"));
}

TEST_F(UserListRunTest, CompaniesAndYearsContinueOneSheetAndAYearWithoutVouchersIsSkipped)
{
    const QString second = SecondCompany();
    for (const QString& folder : {installation_.CompanyDir(), second})
        for (int year : {26, 27}) {
            if (folder == second && year == 27)
                continue;  // the second company has no year 27
            const QString yy = QString::number(year);
            CreateRecordFile(folder, QStringLiteral("CTORZS%1.BDT").arg(yy));
            // SetUp has already prepared the voucher headers of the first company for year 26.
            if (!(folder == installation_.CompanyDir() && year == 26))
                CreateRecordFile(folder, QStringLiteral("BIZFEJ%1.BDT").arg(yy));
            // The code names company and year, as in "1-27", so the order of the rows shows the
            // order of the runs. The temporary byte array lives until AddArticle returns, and
            // AddArticle copies the bytes.
            AddArticle(folder, year, QStringLiteral("%1-%2").arg(folder == second ? 2 : 1).arg(year).toLatin1().constData(),
                       "x", 5);
        }
    // The second company gets an article file for 2027 but no BIZFEJ27.BDT, so the article file
    // alone must not make the year a target.
    CreateRecordFile(second, QStringLiteral("CTORZS27.BDT"));
    // Years go in with four digits and come back with two. The targets go company by company:
    // first 26, first 27, second 26.
    const QList<TRunTarget> targets = RunTargets({installation_.CompanyDir(), second}, {2026, 2027});
    ASSERT_EQ(targets.size(), 3) << "the second company lacks the voucher headers of 2027";
    EXPECT_EQ(targets[2].CompanyDir, second);
    EXPECT_EQ(targets[2].Year, 26);

    TF1Book6 book;
    TUserListRun run(QStringLiteral("Cikkek"), QStringLiteral("CTORZS.BDT"), {ArticleColumn("ckod")}, book, false);
    // One run object serves all targets and keeps writing into the same book. A new object for
    // each target would not test that the sheet continues.
    for (const TRunTarget& target : targets)
        ASSERT_TRUE(run.Run(target.CompanyDir, target.Year, {}));
    // DataRows reads below the last head it finds, so a head repeated for a later target would
    // also cut the earlier codes from this list.
    EXPECT_EQ(Codes(DataRows(book, 1)), (QStringList{"1-26", "1-27", "2-26"}));
    int heads = 0;
    for (int row = 1; row <= book.LastRow(); ++row)
        heads += book.Text(row, 1) == QLatin1String("ckod") ? 1 : 0;
    EXPECT_EQ(heads, 1) << "the head stands once, at the top of the sheet";
}

TEST_F(UserListRunTest, TheProgressRunsBetweenTheFirstAndTheLastRecord)
{
    {
        TTopFile file(installation_.CompanyDir(), QStringLiteral("CTORZS26.BDT"), 0, nullptr);
        for (int i = 0; i < 600; ++i) {
            schema::CTORZS_Record record{};
            std::memset(&record, ' ', sizeof record);
            // Zero padding to 8 digits makes the codes unique and gives them the same order as
            // text and as numbers: 00000099 comes before 00000100.
            const QByteArray code = QByteArray::number(i).rightJustified(8, '0');
            std::memcpy(record.ckod, code.constData(), 8);
            InsertRecord(&file, record);
        }
    }
    TF1Book6 book;
    TUserListRun run(QStringLiteral("Cikkek"), QStringLiteral("CTORZS.BDT"), {ArticleColumn("ckod")}, book, false);
    // If OnRange is never called both stay -1, and the check that minimum is below maximum fails.
    int minimum = -1, maximum = -1;
    QList<int> positions;
    run.OnRange = [&](int from, int to) {
        minimum = from;
        maximum = to;
    };
    run.OnProgress = [&](int position) { positions << position; };
    ASSERT_TRUE(run.Run(installation_.CompanyDir(), 26, {}));
    EXPECT_LT(minimum, maximum);
    // With 600 records the reports come at 256 and 512, and a third would need 768. The check is
    // fatal because the lines below index both positions.
    ASSERT_EQ(positions.size(), 2) << "every 256 records";
    EXPECT_LE(minimum, positions[0]);
    EXPECT_LT(positions[0], positions[1]);
    EXPECT_LE(positions[1], maximum);
}

TEST_F(UserListRunTest, AStopRequestEndsTheRunBeforeItsTotals)
{
    AddLetters();
    TListColumn code = ArticleColumn("ckod");
    // The total is asked for on column 1, the column the loop below searches for a sum formula.
    code.Sum = true;
    TF1Book6 book;
    TUserListRun run(QStringLiteral("Cikkek"), QStringLiteral("CTORZS.BDT"), {code}, book, false);
    int asked = 0;
    // The first two questions are answered with no and the third with yes. Run then has to return
    // false, unlike a run that reaches its end.
    EXPECT_FALSE(run.Run(installation_.CompanyDir(), 26, [&] { return ++asked > 2; }));
    for (int row = 1; row <= book.LastRow(); ++row)
        EXPECT_FALSE(book.Formula(row, 1).startsWith(QLatin1String("sum"), Qt::CaseInsensitive)) << row;
}

} // namespace
