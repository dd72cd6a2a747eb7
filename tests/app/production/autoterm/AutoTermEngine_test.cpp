// The automatic production engine over the demo company with the user's
// choices given: the notes it writes, their rows, values, numbers and link,
// and a run that fails leaving the store as it was.
#include "tests/app/production/autoterm/AutoTermFixture.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "tests/kit/CompanyTables.h"

#include <map>

namespace {

namespace op = engine::op;

// The user's answers of a run.
class TGivenChoices : public TAutoTermChoices {
public:
    bool ChooseBom(TAutoTerm05&, QByteArray& product, uint8_t& variant) override
    {
        // Counted so that a test can prove a run ended before it asked anything.
        ++bomChoices;
        // An empty product_ leaves the ordered article as it is; the variant is overwritten in
        // either case.
        if (!product_.isEmpty())
            product = product_;
        variant = variant_;
        return true;
    }
    // Agrees without adding any line, so the runs here go on with no issue boxes chosen.
    bool ChooseIssueBoxes(TAutoTerm05&, const QByteArray&, bool, TProductionList&) override { return true; }
    bool ChoosePutAwayBoxes(TAutoTerm05&, const QByteArray&, bool, TProductionList& list) override
    {
        // The lines are added to the run's own list, beside whatever it already holds.
        for (const TAutoTermLine& line : putAway)
            list.Add(line);
        return true;
    }
    bool ChooseBatches(TAutoTerm05&, const QByteArray&, TProductionList& list) override
    {
        for (const TAutoTermLine& line : batches)
            list.Add(line);
        return true;
    }
    bool ReceiveSerials(TAutoTerm05&, const QByteArray&, std::vector<vouchers::TBatchEntry>& ids) override
    {
        // Unlike the line choices above, this replaces the list; the quantities should add up to
        // the quantity of the run.
        ids = serials;
        return true;
    }

    QByteArray product_;
    // Variant 1 is the one the tests store with AddBom. With 0 the product itself is moved,
    // without a parts list.
    uint8_t variant_ = 1;
    int bomChoices = 0;
    std::vector<TAutoTermLine> putAway, batches;
    std::vector<vouchers::TBatchEntry> serials;
};

TAutoTermLine Line(const QByteArray& article, double quantity, const char* identifier = "", int32_t box = 0)
{
    // The identifier goes into a field of 15 characters; with the defaults the line names neither
    // a batch nor a box.
    TAutoTermLine line = MakeLine(article, quantity);
    PutText(line.identifier, 15, identifier);
    line.box = box;
    return line;
}

vouchers::TBatchEntry Serial(const char* id, double quantity)
{
    vouchers::TBatchEntry entry{};
    PutText(entry.charge, 15, id);
    entry.menny = quantity;
    return entry;
}

// A note as read back from the files, so the checks do not rest on what the run holds in memory.
struct TStoredNote {
    vouchers::THeader header;
    std::vector<schema::BIZTET_Record> rows;
};

class AutoTermEngineTest : public AutoTermFixture {
protected:
    // A run of the article in the quantity: assembly from R00001 into R00001 at plant V00001.
    bool RunOrder(const QByteArray& article, double quantity, int direction = TAutoTerm05::Assembly)
    {
        // Each call is a new run with the fixture's shared tables, choices and save hook, so a
        // test can start several in a row.
        TAutoTerm05 run(choices_);
        run.SetTableManager(man_.get());
        run.SetRawStore(QStringLiteral("R00001"));
        run.SetFinishedStore(QStringLiteral("R00001"));
        run.SetPlant(QStringLiteral("V00001"));
        run.SetArticle(QString::fromLatin1(article));
        run.Direction = direction;
        run.Quantity = quantity;
        run.OnSave = onSave_;
        const bool done = run.Execute();
        // Reached only when Execute returns. If it throws, saved_ still holds the headers of the
        // run before, and Notes would report those.
        saved_ = run.Saved;
        return done;
    }
    TStoredNote Stored(const vouchers::THeader& header)
    {
        TStoredNote note{};
        // The voucher key takes the first 12 bytes; the rest of the buffer stays zero.
        uint8_t key[255] = {};
        vouchers::VoucherKeyOf(header, reinterpret_cast<uint8_t(&)[12]>(key));
        // The call takes the buffer's length from DataLen, so it is set before reading and matches
        // the record type.
        man_->Bizfej()->DataLen = sizeof note.header;
        EXPECT_TRUE(man_->Bizfej()->btrv(op::kGetEqual, &note.header, 0, key));
        schema::BIZTET_Record row{};
        uint8_t rowKey[255] = {};
        // The walk gets its own copy because Btrieve writes the key of each row found back into
        // the buffer; the untouched key is what the rows are compared with.
        std::memcpy(rowKey, key, 12);
        man_->Biztet()->DataLen = sizeof row;
        // The 12 bytes followed by zeros lead to the first row of the note. The walk ends at the
        // first row whose leading 12 bytes differ, so a note without rows gives an empty list.
        for (bool found = man_->Biztet()->btrv(op::kGetGreaterOrEqual, &row, 0, rowKey);
             found && std::memcmp(&row, key, 12) == 0; found = man_->Biztet()->btrv(op::kGetNext, &row, 0, rowKey))
            note.rows.push_back(row);
        return note;
    }
    std::vector<TStoredNote> Notes(uint8_t btip)
    {
        // btip 12 is an issue note and 13 a receipt. The order is that in which the run saved
        // them, so the first of several is the one written first.
        std::vector<TStoredNote> notes;
        for (const vouchers::THeader& header : saved_)
            if (header.btip == btip)
                notes.push_back(Stored(header));
        return notes;
    }
    // Quantities of the note's rows by trimmed article.
    static std::map<QByteArray, double> Quantities(const TStoredNote& note)
    {
        // Rows of the same article are added together. A test that cares how many rows there are
        // has to look at rows itself.
        std::map<QByteArray, double> result;
        for (const auto& row : note.rows)
            result[QByteArray(row.ckod, 8).trimmed()] += row.menny;
        return result;
    }
    // Reads the whole file and takes the links of types 10 and 11, whichever run wrote them. The
    // tests expecting exactly one rely on a company that starts without any.
    std::vector<schema::BIZKAP_Record> Links()
    {
        std::vector<schema::BIZKAP_Record> links;
        schema::BIZKAP_Record link{};
        uint8_t key[255] = {};
        man_->Bizkap()->DataLen = sizeof link;
        for (bool found = man_->Bizkap()->btrv(op::kGetFirst, &link, 0, key); found;
             found = man_->Bizkap()->btrv(op::kGetNext, &link, 0, key))
            if (link.tipus == 10 || link.tipus == 11)
                links.push_back(link);
        return links;
    }

    TGivenChoices choices_;
    // Called with the header and a flag that is true before the note is written; returning false
    // refuses the note. When empty, nothing is refused.
    std::function<bool(vouchers::THeader&, bool)> onSave_;
    std::vector<vouchers::THeader> saved_;
};

TEST_F(AutoTermEngineTest, VariantZeroMovesTheProductItselfOutOfTheRawStoreAndIntoTheFinishedStore)
{
    AddArticle("TP0001", 100);
    // With no parts list to unfold, the product is the single issue line and the single receipt
    // line.
    choices_.variant_ = 0;
    // The demo's invoice mask prints the notes.
    Sysr().wszmaszk[12] = Sysr().wszmaszk[13] = Sysr().wszmaszk[1];
    ASSERT_TRUE(RunOrder("TP0001", 4));
    const auto issues = Notes(12);
    const auto receipts = Notes(13);
    ASSERT_EQ(issues.size(), 1u);
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(Quantities(issues[0]), (std::map<QByteArray, double>{{"TP0001", 4}}));
    EXPECT_EQ(Quantities(receipts[0]), (std::map<QByteArray, double>{{"TP0001", 4}}));
    // The issue names the plant as its partner, while the receipt keeps the raw store in
    // kulso_rakt.
    EXPECT_EQ(QByteArray(issues[0].header.ugyf, 6), QByteArray("V00001"));
    EXPECT_EQ(QByteArray(receipts[0].header.kulso_rakt, 6), QByteArray("R00001"));
    // 4 pieces at a price of 100. The receipt is valued from the issue, not priced anew.
    EXPECT_DOUBLE_EQ(receipts[0].rows[0].ertek, 400) << "the receipt carries the issue's value";
    const auto links = Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].tipus, 10);
    EXPECT_EQ(printForms_, 2) << "the issue notes, then the receipt notes";
}

// Quantities multiply through the levels; termtipus 1 issues the
// sub-assembly as an article.
TEST_F(AutoTermEngineTest, TheComponentsQuantitiesFollowTheProductionType)
{
    struct TCase {
        int termtipus;
        std::map<QByteArray, double> issued;
    };
    // For 10 TPROD, 2 TSUB each make 20. Type 2 unfolds them into 3 TPART each, 60; type 1 stops
    // at the 20 TSUB. TOWN is 1 x 10 = 10 in both; adding its second line would make it 60.
    const TCase cases[] = {
        {2, {{"TPART", 60}, {"TOWN", 10}}},
        {1, {{"TSUB", 20}, {"TOWN", 10}}},
    };
    AddArticle("TPROD", 0);
    AddArticle("TSUB", 0);
    AddArticle("TPART", 0);
    AddArticle("TOWN", 0);
    // The fields of a line are the article, its own variant (0 for a plain component), the
    // quantity and the divisor.
    AddBom("TSUB", 1, {{"TPART", 0, 3, 1}});
    // TOWN twice: the first line's quantity holds; a divisor of 0 counts as 1.
    AddBom("TPROD", 1, {{"TSUB", 1, 2, 1}, {"TOWN", 0, 1, 0}, {"TOWN", 0, 5, 1}});
    for (const TCase& c : cases) {
        // The setting is changed between runs over the same articles, so the difference in the
        // notes comes from it alone.
        Kesz().termtipus = uint16_t(c.termtipus);
        ASSERT_TRUE(RunOrder("TPROD", 10)) << c.termtipus;
        const auto issues = Notes(12);
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(Quantities(issues[0]), c.issued) << "termtipus " << c.termtipus;
    }
}

TEST_F(AutoTermEngineTest, TwoHundredSixtyIssueLinesGiveTwoNotesWithConsecutiveNumbersAndTheLinkNamesTheSecond)
{
    AddArticle("TBIG", 0);
    std::vector<TBomLineSpec> first, second;
    // 260 different articles at a price of 1, 130 in each sub-assembly. Being different, they
    // cannot be merged into fewer rows, and the total value is 260.
    for (int n = 0; n < 260; ++n) {
        const QByteArray code = "TC" + QByteArray::number(n).rightJustified(4, '0');
        AddArticle(code, 1);
        (n < 130 ? first : second).push_back({code});
    }
    AddArticle("TSUBA", 0);
    AddArticle("TSUBB", 0);
    AddBom("TSUBA", 1, first);
    AddBom("TSUBB", 1, second);
    AddBom("TBIG", 1, {{"TSUBA", 1}, {"TSUBB", 1}});
    ASSERT_TRUE(RunOrder("TBIG", 1));
    const auto issues = Notes(12);
    ASSERT_EQ(issues.size(), 2u);
    // A note takes 250 rows; the remaining 10 go to a second one.
    EXPECT_EQ(issues[0].rows.size(), 250u);
    EXPECT_EQ(issues[1].rows.size(), 10u);
    // The last four characters of the number are compared as digits, leaving the prefix out.
    const QByteArray number1(issues[0].header.bszam, 8), number2(issues[1].header.bszam, 8);
    EXPECT_EQ(number2.right(4).toInt(), number1.right(4).toInt() + 1) << number1.constData() << " " << number2.constData();
    const auto links = Links();
    ASSERT_EQ(links.size(), 1u);
    // The header begins with its 12-byte key, the same form the link stores. cel holds the issue
    // note and tetel the receipt.
    EXPECT_EQ(std::memcmp(links[0].cel, &issues[1].header, 12), 0) << "the last issue note";
    const auto receipts = Notes(13);
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(std::memcmp(links[0].tetel, &receipts[0].header, 12), 0);
    // The receipt carries the value of both issue notes, 250 + 10, although the link names just
    // the second.
    EXPECT_DOUBLE_EQ(receipts[0].rows[0].ertek, 260);
}

TEST_F(AutoTermEngineTest, ThreeSerialsOfAComponentGiveOneRowOfThreeWithThreeEntries)
{
    AddArticle("TSPROD", 0);
    AddArticle("TSER", 8, 1);
    AddBom("TSPROD", 1, {{"TSER", 0, 1, 1}});
    // One line for each serial, together the 3 pieces that 3 TSPROD need.
    choices_.batches = {Line("TSER", 1, "SN-1"), Line("TSER", 1, "SN-2"), Line("TSER", 1, "SN-3")};
    // The serials are received before the run, so that it can issue pieces that are really in
    // stock.
    ReceiveSerialsIntoStock("TSER", {"SN-1", "SN-2", "SN-3"});
    ASSERT_TRUE(RunOrder("TSPROD", 3));
    const auto issues = Notes(12);
    ASSERT_EQ(issues.size(), 1u);
    // Three lines of one article become a single row; the serials are kept apart in BIZMIN,
    // counted below.
    ASSERT_EQ(issues[0].rows.size(), 1u);
    EXPECT_FLOAT_EQ(issues[0].rows[0].menny, 3);
    EXPECT_DOUBLE_EQ(issues[0].rows[0].ertek, 24) << "price x 3";
    int entries = 0;
    schema::BIZMIN_Record serial{};
    uint8_t key[255] = {};
    man_->Bizmin()->DataLen = sizeof serial;
    for (bool found = man_->Bizmin()->btrv(op::kGetFirst, &serial, 0, key); found;
         found = man_->Bizmin()->btrv(op::kGetNext, &serial, 0, key))
        if (std::memcmp(&serial, &issues[0].header, 12) == 0)
            ++entries;
    EXPECT_EQ(entries, 3);
}

TEST_F(AutoTermEngineTest, TheValuationPriceFollowsThePriceKind)
{
    struct TCase {
        int kind;
        double price;
    };
    // Kind 0 takes the article's own price, 40. Kinds 1 to 8 take the special price of that
    // number, but the fifth is 0 here and gives the sixth, 12.5. Kind 9 is beyond the eight and
    // gives 0.
    const TCase cases[] = {{0, 40}, {1, 1}, {5, 12.5}, {6, 12.5}, {8, 8}, {9, 0}};
    AddArticle("TPRICE", 40);
    AddSpecialPrices("TPRICE", {1, 2, 3, 4, 0, 12.5, 7, 8});
    AddArticle("TNOSPEC", 40);
    // The price is asked without executing the run; it needs the tables, the direction and the
    // settings.
    TAutoTerm05 run(choices_);
    run.SetTableManager(man_.get());
    for (const TCase& c : cases) {
        // The setting is read at every call, so one run object serves all the cases.
        Kesz().osszerakar = uint16_t(c.kind);
        EXPECT_DOUBLE_EQ(run.ValuationPrice("TPRICE"), c.price) << "kind " << c.kind;
    }
    // Without a special-price record the price is 0; it does not fall back to the article's own
    // 40.
    Kesz().osszerakar = 3;
    EXPECT_DOUBLE_EQ(run.ValuationPrice("TNOSPEC"), 0) << "no special-price record";
    // osszerakar is still 3, which would give 3; the 40 therefore comes from szetszedar.
    run.Direction = TAutoTerm05::Dismantling;
    Kesz().szetszedar = 0;
    EXPECT_DOUBLE_EQ(run.ValuationPrice("TPRICE"), 40) << "dismantling prices by szetszedar";
}

TEST_F(AutoTermEngineTest, AnAssemblySharesTheIssueTotalOverTheReceiptRowsByQuantity)
{
    AddArticle("TBATCHP", 0, 2);
    AddArticle("TMAT", 250);
    AddBom("TBATCHP", 1, {{"TMAT", 0, 1, 1}});
    // The two batches make up the 4 pieces ordered and become two receipt rows.
    choices_.serials = {Serial("B-3", 3), Serial("B-1", 1)};
    ASSERT_TRUE(RunOrder("TBATCHP", 4));
    const auto receipts = Notes(13);
    ASSERT_EQ(receipts.size(), 1u);
    ASSERT_EQ(receipts[0].rows.size(), 2u);
    // Keyed by quantity, so the check does not depend on the order of the rows. 4 TMAT at 250 are
    // 1000: 3 of 4 pieces carry 750, 1 of 4 carries 250.
    std::map<float, double> values;
    for (const auto& row : receipts[0].rows)
        values[row.menny] = row.ertek;
    EXPECT_EQ(values, (std::map<float, double>{{1.0f, 250}, {3.0f, 750}}));
}

TEST_F(AutoTermEngineTest, ADismantlingSharesTheProductsValueByPriceTimesQuantity)
{
    struct TCase {
        float priceA, priceB;
        double valueA, valueB;
    };
    // The product is worth 1000. A weighs 10 x 2 = 20 and B 30 x 2 = 60, so A gets 1000 x 20 / 80
    // = 250 and B 750. With both prices 0 there is no weight to divide by, and both rows get 0.
    const TCase cases[] = {{10, 30, 250, 750}, {0, 0, 0, 0}};
    int n = 0;
    for (const TCase& c : cases) {
        const QByteArray suffix = QByteArray::number(++n);
        AddArticle("TDP" + suffix, 1000);
        AddArticle("TDA" + suffix, c.priceA);
        AddArticle("TDB" + suffix, c.priceB);
        AddBom("TDP" + suffix, 1, {{"TDA" + suffix, 0, 2, 1}, {"TDB" + suffix, 0, 2, 1}});
        ASSERT_TRUE(RunOrder("TDP" + suffix, 1, TAutoTerm05::Dismantling));
        const auto issues = Notes(12);
        const auto receipts = Notes(13);
        ASSERT_EQ(receipts.size(), 1u);
        double total = 0;
        for (const auto& row : receipts[0].rows)
            total += row.ertek;
        EXPECT_DOUBLE_EQ(total, c.valueA + c.valueB);
        // The receipt rows stand in article order, TDA before TDB.
        EXPECT_DOUBLE_EQ(receipts[0].rows[0].ertek, c.valueA);
        EXPECT_DOUBLE_EQ(receipts[0].rows[1].ertek, c.valueB);
    }
}

TEST_F(AutoTermEngineTest, TheRunStopsBeforeAnyDialogWithoutItsMovementCodes)
{
    struct TCase {
        uint16_t osszerak, szetszed;
        const char* message;
    };
    // Both cases run an assembly, so it takes both codes: a missing szetszed stops it just as a
    // missing osszerak does.
    const TCase cases[] = {
        {0, 13, "Nincs megadva a kitárolás mozgáskódja (Lásd: keszlet.ini osszerak)!"},
        {12, 0, "Nincs megadva a kitárolás mozgáskódja (Lásd: keszlet.ini szetszed)!"},
    };
    AddArticle("TP0002", 1);
    for (const TCase& c : cases) {
        Kesz().osszerak = c.osszerak;
        Kesz().szetszed = c.szetszed;
        try {
            RunOrder("TP0002", 1);
            ADD_FAILURE() << "no error";
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
        }
    }
    // Neither run got as far as asking for the variant, so the user would not choose in vain.
    EXPECT_EQ(choices_.bomChoices, 0);
}

TEST_F(AutoTermEngineTest, ABoxedRawStoreRefusesATrackedComponent)
{
    AddArticle("TBOXP", 0);
    AddArticle("TTRACK", 0, 2);
    AddArticle("TSUBT", 0);
    // The tracked component lies one level down, where a look at the product's direct components
    // would miss it.
    AddBom("TSUBT", 1, {{"TTRACK"}});
    AddBom("TBOXP", 1, {{"TSUBT", 1}});
    Kesz().termtipus = 1;  // the search goes down whatever the production type
    // Built by hand because RunOrder has R00001 as its raw store, and this test needs the boxed
    // RLOK01.
    TAutoTerm05 run(choices_);
    run.SetTableManager(man_.get());
    run.SetRawStore(QStringLiteral("RLOK01"));
    run.SetPlant(QStringLiteral("V00001"));
    run.SetArticle(QStringLiteral("TBOXP"));
    run.Quantity = 1;
    try {
        run.Execute();
        ADD_FAILURE() << "no error";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("A charge-os termékek nemlehetnek helyretároltak!"));
    }
}

TEST_F(AutoTermEngineTest, TheOwnPrefixNumbersTheNotesAndTheSystemPrefixStaysAfterAFailedRunToo)
{
    AddArticle("TPFX", 5);
    choices_.variant_ = 0;
    // Kept for comparison: the run numbers its notes with prefixes of its own, and the system's
    // must be the same afterwards.
    const QByteArray system12 = Sysr().bizazon[12];
    // The prefix is a field of eight characters filled up with spaces. osszerakpr numbers the
    // issue notes and szetszedpr the receipts.
    Kesz().osszerakpr = QByteArray("GY").leftJustified(8, ' ');
    Kesz().szetszedpr = QByteArray("GB").leftJustified(8, ' ');
    ASSERT_TRUE(RunOrder("TPFX", 1));
    EXPECT_TRUE(QByteArray(Notes(12).at(0).header.bszam, 8).startsWith("GY"));
    EXPECT_TRUE(QByteArray(Notes(13).at(0).header.bszam, 8).startsWith("GB"));
    EXPECT_EQ(Sysr().bizazon[12], system12);

    // Lets the issue note through and refuses the receipt, so the run breaks off in the middle,
    // when the prefix is already in use.
    onSave_ = [](vouchers::THeader& header, bool before) { return !(before && header.btip == 13); };
    EXPECT_THROW(RunOrder("TPFX", 1), EBorvikaException);
    // The prefix has to be put back on the way out of an exception too; otherwise later vouchers
    // of that type would be numbered with the run's prefix.
    EXPECT_EQ(Sysr().bizazon[12], system12);
}

TEST_F(AutoTermEngineTest, AReceiptRefusedAfterTheIssueNotesLeavesTheStoreAsItWasAndPrintsNothing)
{
    AddArticle("TFAILP", 0);
    AddArticle("TFAILC", 20);
    AddBom("TFAILP", 1, {{"TFAILC", 0, 2, 1}});
    // The tables are closed before each copy, so the two copies compare files that nobody is
    // writing.
    man_->CloseAll();
    const TStoreCopy before = CopyOfEveryRecordFile({PrgIni().DataDir});
    // Refused before it is written, but after the issue note was accepted, so there is something
    // to undo.
    onSave_ = [](vouchers::THeader& header, bool before) { return !(before && header.btip == 13); };
    try {
        RunOrder("TFAILP", 5);
        ADD_FAILURE() << "no error";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("A bizonylat(ok) rögzítése nem sikerült!"));
    }
    man_->CloseAll();
    const TStoreCopy after = CopyOfEveryRecordFile({PrgIni().DataDir});
    // No file may differ: the issue note, its rows, the stock and the numbering are all back as
    // before the run.
    EXPECT_EQ(ChangedFiles(before, after), QString());
    // Nothing was printed for the issue note either, so printing has to wait until the receipts
    // are saved.
    EXPECT_EQ(printForms_, 0);
}

TEST_F(AutoTermEngineTest, ABoxedSerialProductGetsEachSerialIntoTheChosenBox)
{
    AddArticle("TBSP", 0, 1, 1);
    AddArticle("TBSC", 3);
    AddBom("TBSP", 1, {{"TBSC"}});
    // The box is chosen for the 2 pieces as a whole, while the serials come one by one; the run
    // has to bring the two together.
    choices_.putAway = {Line("TBSP", 2, "", 101)};
    choices_.serials = {Serial("S-A", 1), Serial("S-B", 1)};
    // RunOrder would drop the run on returning, and this test looks into its ReceiptList
    // afterwards.
    TAutoTerm05 run(choices_);
    run.SetTableManager(man_.get());
    run.SetRawStore(QStringLiteral("R00001"));
    run.SetFinishedStore(QStringLiteral("R00001"));
    run.SetPlant(QStringLiteral("V00001"));
    run.SetArticle(QStringLiteral("TBSP"));
    run.Quantity = 2;
    ASSERT_TRUE(run.Execute());
    int lines = 0;
    TAutoTermLine line{};
    // Expected are two lines of 1 piece, each with its serial and box 101. If the put-away line of
    // 2 had stayed, there would be three lines and 4 pieces.
    for (bool on = run.ReceiptList.First(line); on; on = run.ReceiptList.Next(line)) {
        ++lines;
        EXPECT_EQ(line.box, 101);
        EXPECT_DOUBLE_EQ(line.quantity, 1);
        EXPECT_NE(QByteArray(line.identifier, 15).trimmed(), QByteArray());
    }
    EXPECT_EQ(lines, 2) << "the serial lines take the put-away line's place";
    // Notes works from saved_, which RunOrder fills in the other tests.
    saved_ = run.Saved;
    const auto receipts = Notes(13);
    ASSERT_EQ(receipts.size(), 1u);
    // As with issued serials, the two lines are stored as one row of 2.
    ASSERT_EQ(receipts[0].rows.size(), 1u);
    EXPECT_FLOAT_EQ(receipts[0].rows[0].menny, 2);
}

TEST(ProductionListTest, TwoLinesOfOneArticleWithDifferentBoxesStayTwoLinesSideBySide)
{
    TProductionList list;
    TAutoTermLine a = MakeLine("B", 1);
    a.box = 1;
    TAutoTermLine b = MakeLine("B", 2);
    b.box = 2;
    // Added as C, B, A, B, so that the order of the walk has to come from the list and not from
    // the adding.
    list.Add(MakeLine("C", 1));
    list.Add(a);
    list.Add(MakeLine("A", 1));
    list.Add(b);
    QByteArray order;
    TAutoTermLine line{};
    for (bool on = list.First(line); on; on = list.Next(line))
        order += QByteArray(line.article, 1);
    // The lines are walked by article, and the second B comes beside the first without being
    // merged into it, as their boxes differ.
    EXPECT_EQ(order, QByteArray("ABBC"));
    EXPECT_EQ(list.RemoveBoxLines("B"), 2) << "the first line of the walk";
    // Both lines of B are gone, whatever their box; A and C are left.
    EXPECT_EQ(list.Count(), 2);
}

} // namespace
