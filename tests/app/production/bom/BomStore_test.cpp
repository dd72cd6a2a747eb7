// The saves and deletes of the bills of materials: what they write, what
// they refuse before the first write, and that a failure leaves the store
// as it was.
#include "app/production/bom/BomStore.h"

#include "app/records/term/BomWalk.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/AltNames.h"
#include "base/tables/DisplayChoice.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/ALTNEV.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTER.h"
#include "schema/records/STRTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using bom::TBomRow;

// The tables compared before and after a save or delete. ALTNEV.BDT is created by the fixture too
// but is not part of the comparison.
const QStringList kTables{QStringLiteral("STRFEJ.BDT"), QStringLiteral("STRTET.BDT"), QStringLiteral("STRTER.BDT")};

// The text in the records' code page, blank-padded.
void BomStorePut(char* field, int width, const char* text)
{
    // Converted before its length is used, because an accented letter takes two bytes in UTF-8 and
    // one in the record.
    const QByteArray stored = ToCp1250(QString::fromUtf8(text));
    // The blanks must go in first: the copy covers only the text's own bytes and adds no
    // terminator.
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, stored.constData(), size_t(stored.size()));
}

// BomKey takes the code as a pointer without a length, so the padding makes sure that 8 bytes are
// there. The readers below use 9 bytes of the result: the code and the variant.
QByteArray Key(const char* code, uint8_t variant)
{
    return BomKey(QByteArray(code).leftJustified(8, ' ').constData(), variant);
}

// The item file whose inserts or deletes fail from the given one on.
class TFailingWrites : public TTopFile {
public:
    // Opens the item table of company 07 as a file object of its own, apart from the one man_
    // holds. A test passes it in place of man_.Strtet(), so the header and the characteristic
    // files go on working normally.
    TFailingWrites(const QString& folder, uint16_t failingOp, int failing)
        : TTopFile(folder, QStringLiteral("STRTET07.BDT"), 0, nullptr), op_(failingOp), failing_(failing)
    {
    }
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        // Only calls of the chosen operation are counted, as the comparison comes first. With
        // kInsert and 3, two inserts reach the file, and the third and later ones fail while reads
        // and deletes pass through.
        if (op == op_ && ++count_ >= failing_) {
            // Status has to be set by hand here, since the base call is skipped.
            Status = 5;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    uint16_t op_;
    int failing_;
    // Never reset, so each failure scenario needs a new object.
    int count_ = 0;
};

class BomStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("STRFEJ.BDT"), QStringLiteral("STRTET.BDT"),
                             QStringLiteral("STRTER.BDT"), QStringLiteral("ALTNEV.BDT")});
        // The saves are expected to put this number into the header's felh.
        PrgIni().UserNumber = 4;
    }
    // Both settings are made through free functions and outlast the fixture, so without this reset
    // the next test could read headers under another language's name. The names file also lies in
    // the installation's folder and is let go before that member is destroyed.
    void TearDown() override
    {
        ClearDisplayChoice();
        SetAltNamesFile(nullptr);
    }

    // The three files are passed as pointers and stay with man_, so the fixture must outlive the
    // result.
    bom::TBomFiles Files() { return {man_.Strfej(), man_.Strtet(), man_.Strter()}; }

    schema::STRFEJ_Record AddHeader(const char* code, uint8_t variant, const char* name, uint8_t lines)
    {
        auto header = Zero<schema::STRFEJ_Record>();
        BomStorePut(header.kod, 8, code);
        header.varia = variant;
        BomStorePut(header.nev, 20, name);
        header.db = lines;
        header.stat = 1;
        InsertRecord(man_.Strfej(), header);
        return header;
    }
    // Norm and divisor are both 1 and the price stays 0; a test that needs another divisor has to
    // update the stored record.
    void AddLine(const char* owner, uint8_t ownerVariant, uint8_t line, const char* code, uint8_t variant)
    {
        auto row = Zero<schema::STRTET_Record>();
        BomStorePut(row.fkod, 8, owner);
        row.fvaria = ownerVariant;
        row.sor = line;
        BomStorePut(row.kod, 8, code);
        row.varia = variant;
        row.norma = 1;
        row.oszto = 1;
        InsertRecord(man_.Strtet(), row);
    }
    // A value belongs to a line number of a bill of materials, not to the item on that line, and
    // is a record of its own beside the line.
    void AddValue(const char* owner, uint8_t ownerVariant, uint8_t line, int number, double value)
    {
        auto record = Zero<schema::STRTER_Record>();
        BomStorePut(record.fkod, 8, owner);
        record.fvaria = ownerVariant;
        record.sor = line;
        record.jellemzo = number;
        record.jertek = value;
        InsertRecord(man_.Strter(), record);
    }
    // Returns false if there is no such record and then leaves value as it was, so callers must
    // check the result before using it.
    bool ReadValue(const char* owner, uint8_t ownerVariant, uint8_t line, int number, double& value)
    {
        schema::STRTER_Record record{};
        BomStorePut(record.fkod, 8, owner);
        record.fvaria = ownerVariant;
        record.sor = line;
        record.jellemzo = number;
        uint8_t key[255] = {};
        // The key is the record's first 14 bytes, which is why the owner, variant, line and number
        // are filled into the record before the copy.
        std::memcpy(key, &record, 14);
        // The engine takes the size of the data buffer from DataLen, so it is set before the read.
        man_.Strter()->DataLen = sizeof record;
        if (!man_.Strter()->btrv(engine::op::kGetEqual, &record, 0, key))
            return false;
        value = record.jertek;
        return true;
    }
    // A plain read of the stored header, without any name put over it.
    bool StoredHeader(const QByteArray& key, schema::STRFEJ_Record& header)
    {
        uint8_t buffer[255] = {};
        std::memcpy(buffer, key.constData(), 9);
        man_.Strfej()->DataLen = sizeof header;
        // Naming the base class turns off virtual dispatch, so an override that puts the chosen
        // language's name into the header is not run.
        return man_.Strfej()->TTopFile::btrv(engine::op::kGetEqual, &header, 0, buffer);
    }
    // Empty both when the header is missing and when it has no lines; a test that must tell these
    // apart reads the header as well.
    std::vector<schema::STRTET_Record> Lines(const QByteArray& key)
    {
        schema::STRFEJ_Record header;
        TBomWalk walk(man_.Strfej(), man_.Strtet());
        return walk.ReadHeader(key, header) ? walk.Lines(header) : std::vector<schema::STRTET_Record>{};
    }
    TStoreCopy Store() { return CopyOfCompanyTables(installation_, QStringLiteral("07"), kTables); }

    // The defaults make a row that a save accepts, so a test names only the value it is about.
    static TBomRow Row(const char* code, int variant = 0, double norma = 1, int divisor = 1)
    {
        TBomRow row;
        row.Code = code;
        row.Variant = variant;
        row.Norma = norma;
        row.Divisor = divisor;
        return row;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
};

// Three rows are given but the middle one has a blank code, so two lines are stored. The divisors
// 0 and -3 cover both ways of being below 1.
TEST_F(BomStoreTest, ANewBillOfMaterialsTakesTheFilledRowsNumberedAfresh)
{
    TBomRow first = Row("ANYAG1", 0, 2, 0);
    first.Price = 10;
    first.IssueContainer = 2;
    first.OrderContainer = 3;
    // Pairs of characteristic number and value. Number 1 is special: it is also stored on the line
    // itself, as term1.
    first.Characteristics = {{1, 1.5}, {3, 4}};
    TBomRow third = Row("ANYAG2", 0, 0.5, -3);
    third.Characteristics = {{1, 0}, {3, 6}};
    // No header exists for variant 2 yet, so the name and kind given here are used to create it.
    bom::SaveBom(Files(), Key("TERMEK", 2), {QStringLiteral("Fő változat"), 1}, {first, Row("  "), third});

    schema::STRFEJ_Record header;
    ASSERT_TRUE(StoredHeader(Key("TERMEK", 2), header));
    EXPECT_EQ(FromCp1250(QByteArrayView(header.nev, 20)), QStringLiteral("Fő változat").leftJustified(20));
    EXPECT_EQ(header.stat, 1);
    EXPECT_EQ(header.tipus, 1);
    // The user number set in SetUp.
    EXPECT_EQ(header.felh, 4);
    EXPECT_EQ(header.datum[2], TPrfStdDates::Today3.Day);
    // Counts the stored lines, not the three rows passed in.
    EXPECT_EQ(header.db, 2);
    const auto lines = Lines(Key("TERMEK", 2));
    ASSERT_EQ(lines.size(), 2u);
    const struct {
        const char* code;
        int line;
        float norma;
        int divisor;
        double term1;
    } cases[] = {{"ANYAG1  ", 1, 2, 1, 1.5}, {"ANYAG2  ", 2, 0.5f, 1, 0}};
    for (size_t n = 0; n < 2; ++n) {
        // All 8 bytes are compared, so the blank padding is checked along with the code.
        EXPECT_EQ(QByteArray(lines[n].kod, 8), cases[n].code);
        EXPECT_EQ(lines[n].sor, cases[n].line);
        EXPECT_FLOAT_EQ(lines[n].norma, cases[n].norma);
        EXPECT_EQ(lines[n].oszto, cases[n].divisor) << "a divisor below 1 is saved 1";
        EXPECT_DOUBLE_EQ(lines[n].term1, cases[n].term1);
    }
    EXPECT_FLOAT_EQ(lines[0].ar, 10);
    // The issue container is stored in indexa and the order container in indexr; different numbers
    // are used so that a swap would show.
    EXPECT_EQ(lines[0].indexa, 2);
    EXPECT_EQ(lines[0].indexr, 3);
    double value = 0;
    ASSERT_TRUE(ReadValue("TERMEK", 2, 2, 3, value));
    EXPECT_DOUBLE_EQ(value, 6);
    ASSERT_TRUE(ReadValue("TERMEK", 2, 1, 1, value));
    EXPECT_DOUBLE_EQ(value, 1.5) << "characteristic 1 is written to its record too";
}

// Three old lines give way to one new line. The characteristic records are not cleared with them:
// the save writes those it is given and leaves the rest alone.
TEST_F(BomStoreTest, ASaveReplacesTheOldLinesAndKeepsTheHeaderAndOtherValues)
{
    AddHeader("TERMEK", 1, "Saját név", 3);
    for (uint8_t line = 1; line <= 3; ++line)
        AddLine("TERMEK", 1, line, "REGI", 0);
    AddValue("TERMEK", 1, 1, 2, 9);  // overwritten: line 1, characteristic 2 is shown
    AddValue("TERMEK", 1, 1, 5, 7);  // a characteristic the grid does not show
    AddValue("TERMEK", 1, 3, 2, 8);  // a line number the save no longer has
    TBomRow row = Row("UJ");
    row.Characteristics = {{2, 1}};
    // The header exists already, so the other name and the kind 1 passed here must have no effect.
    bom::SaveBom(Files(), Key("TERMEK", 1), {QStringLiteral("Nem ez"), 1}, {row});

    schema::STRFEJ_Record header;
    ASSERT_TRUE(StoredHeader(Key("TERMEK", 1), header));
    EXPECT_EQ(FromCp1250(QByteArrayView(header.nev, 20)).trimmed(), QStringLiteral("Saját név"));
    EXPECT_EQ(header.tipus, 0) << "the kind of a new header only";
    EXPECT_EQ(header.felh, 4);
    const auto lines = Lines(Key("TERMEK", 1));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(QByteArray(lines[0].kod, 2), "UJ");
    EXPECT_EQ(Lines(Key("TERMEK", 1)).size(), 1u);
    schema::STRTET_Record old{};
    uint8_t key[255] = {};
    std::memcpy(key, Key("TERMEK", 1).constData(), 9);
    // An item's key is the 9-byte key of its bill of materials followed by the line number. This
    // reads the record directly, without the header that Lines starts from.
    key[9] = 3;
    EXPECT_FALSE(man_.Strtet()->btrv(engine::op::kGetEqual, &old, 0, key)) << "old line 3 is gone";
    const struct {
        uint8_t line;
        int number;
        double value;
    } values[] = {{1, 2, 1}, {1, 5, 7}, {3, 2, 8}};
    for (const auto& v : values) {
        double value = 0;
        ASSERT_TRUE(ReadValue("TERMEK", 1, v.line, v.number, value)) << int(v.line) << " " << v.number;
        EXPECT_DOUBLE_EQ(value, v.value) << int(v.line) << " " << v.number;
    }
}

// Reading a header through the walk may replace its name with the chosen language's text. If a
// save wrote such a header back, the translation would overwrite the own name for good.
TEST_F(BomStoreTest, AnUpdateStoresTheHeadersOwnNameNotTheOtherLanguagesText)
{
    AddHeader("TERMEK", 1, "Saját név", 1);
    AddLine("TERMEK", 1, 1, "REGI", 0);
    auto name = Zero<schema::ALTNEV_Record>();
    name.tipus = 4;
    // The name is tied to its header by the same 9 bytes, code and variant.
    std::memcpy(name.kod, Key("TERMEK", 1).constData(), 9);
    std::memcpy(name.nyelv, "ENG", 3);
    BomStorePut(name.nev, int(sizeof name.nev), "Own name");
    // Held as a plain pointer only until the record is inserted; ownership then passes to the
    // unique_ptr given to SetAltNamesFile, so nothing is deleted here.
    auto* names = new TTopFile(installation_.CompanyDir(), QStringLiteral("ALTNEV07.BDT"), 0, nullptr);
    InsertRecord(names, name);
    SetAltNamesFile(std::unique_ptr<TTopFile>(names));
    SetDisplayChoice({QStringLiteral("HUF"), QStringLiteral("ENG")});
    schema::STRFEJ_Record shown;
    // Makes sure the translation is really in effect; without it the check after the save would
    // prove nothing.
    ASSERT_TRUE(TBomWalk(man_.Strfej(), man_.Strtet()).ReadHeader(Key("TERMEK", 1), shown));
    ASSERT_EQ(QByteArray(shown.nev, 8), "Own name") << "the window shows the other language";

    bom::SaveBom(Files(), Key("TERMEK", 1), {}, {Row("UJ")});
    schema::STRFEJ_Record stored;
    // Has to be the plain read, as the walk would show "Own name" whatever is stored.
    ASSERT_TRUE(StoredHeader(Key("TERMEK", 1), stored));
    EXPECT_EQ(FromCp1250(QByteArrayView(stored.nev, 20)).trimmed(), QStringLiteral("Saját név"));
}

// Each case breaks one rule, and the message as well as the untouched tables are checked. The
// limits follow the record: line number and variant are one byte each, the divisor two bytes.
TEST_F(BomStoreTest, RowsThatDoNotFitOrWouldHoldTheBillOfMaterialsItselfAreRefusedBeforeAnyWrite)
{
    AddHeader("TERMEK", 1, "Régi", 1);
    AddLine("TERMEK", 1, 1, "REGI", 0);
    AddHeader("RESZ", 1, "Rész", 1);
    // Adding RESZ to TERMEK would close a circle: TERMEK, RESZ, TERMEK. The last case tries
    // exactly that.
    AddLine("RESZ", 1, 1, "TERMEK", 1);  // RESZ holds TERMEK
    // One more than fits; the message names row 256, the first that has no line number left.
    std::vector<TBomRow> tooMany(256, Row("ANYAG"));
    TBomRow farContainer = Row("ANYAG");
    farContainer.OrderContainer = 256;
    const struct {
        const char* what;
        std::vector<TBomRow> rows;
        QString message;
    } cases[] = {
        {"256 items", tooMany, QStringLiteral("A(z) 256. sor nem rögzíthető: egy anyagnormában legfeljebb 255 tétel lehet")},
        {"variant 256", {Row("ANYAG"), Row("  "), Row("RESZ", 256)},
         QStringLiteral("A(z) 3. sor nem rögzíthető: a változat 0 és 255 között lehet")},
        {"variant -1", {Row("RESZ", -1)}, QStringLiteral("A(z) 1. sor nem rögzíthető: a változat 0 és 255 között lehet")},
        {"divisor 65536", {Row("ANYAG"), Row("ANYAG", 0, 1, 65536)},
         QStringLiteral("A(z) 2. sor nem rögzíthető: az osztó legfeljebb 65535 lehet")},
        {"container 256", {farContainer},
         QStringLiteral("A(z) 1. sor nem rögzíthető: a konténer száma 0 és 255 között lehet")},
        {"itself", {Row("ANYAG"), Row("TERMEK", 1)}, QStringLiteral("A termékszerkezet önmagát tartalmazza: TERMEK")},
        {"through a sub-assembly", {Row("RESZ", 1)},
         QStringLiteral("A termékszerkezet önmagát tartalmazza: TERMEK")},
    };
    // Taken once for all cases, so a write left behind by one case would also show in the
    // following ones.
    const TStoreCopy before = Store();
    for (const auto& c : cases) {
        try {
            bom::SaveBom(Files(), Key("TERMEK", 1), {}, c.rows);
            // Reached only when the save did not throw.
            ADD_FAILURE() << c.what;
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(error.Message(), c.message) << c.what;
        }
        EXPECT_EQ(ChangedFiles(before, Store()), QString()) << c.what;
    }
    // The largest allowed count. It also shows that the same article may stand on any number of
    // lines.
    bom::SaveBom(Files(), Key("TERMEK", 1), {}, std::vector<TBomRow>(255, Row("ANYAG")));
    EXPECT_EQ(Lines(Key("TERMEK", 1)).size(), 255u) << "255 items fit";
}

// Covers two points of failure: in the middle of the writes, where the work already done must be
// undone, and at the very start, where nothing may be written without a transaction.
TEST_F(BomStoreTest, AFailedWriteOrATransactionThatCannotBeginLeavesTheStoreAsItWas)
{
    AddHeader("TERMEK", 1, "Régi", 2);
    AddLine("TERMEK", 1, 1, "REGI1", 0);
    AddLine("TERMEK", 1, 2, "REGI2", 0);
    AddValue("TERMEK", 1, 1, 2, 9);
    std::vector<TBomRow> rows;
    for (const char* code : {"UJ1", "UJ2", "UJ3"}) {
        TBomRow row = Row(code);
        row.Characteristics = {{2, 5}};
        rows.push_back(row);
    }
    const TStoreCopy before = Store();
    {
        // UJ1 and UJ2 go in and UJ3 fails, so the rollback has to remove two new lines and bring
        // back the old ones. The block closes this second file object before the tables are
        // compared.
        TFailingWrites lines(installation_.CompanyDir(), engine::op::kInsert, 3);
        EXPECT_THROW(bom::SaveBom({man_.Strfej(), &lines, man_.Strter()}, Key("TERMEK", 1), {}, rows),
                     EBorvikaException);
    }
    EXPECT_EQ(ChangedFiles(before, Store()), QString()) << "the third item insert failed";

    ASSERT_TRUE(BeginTransaction());  // a second one cannot begin inside it
    // The answer has to be ready beforehand, because the box comes up while SaveBom is still
    // running.
    boxes_.Answer(mrOk);
    EXPECT_THROW(bom::SaveBom(Files(), Key("TERMEK", 1), {}, rows), ETranException);
    // Ends the test's own transaction, which the refused save leaves open, before the tables are
    // read again.
    AbortTransaction();
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Transaction begin error!")));
    EXPECT_EQ(ChangedFiles(before, Store()), QString()) << "no transaction, nothing written";
}

// The order matters: RESZ cannot be deleted while TERMEK holds it, so TERMEK goes first and RESZ
// is then used for the failing and the successful delete.
TEST_F(BomStoreTest, DeletingTakesTheHeaderWithItsLinesUnlessAnotherUsesIt)
{
    AddHeader("RESZ", 1, "Alkatrész", 2);
    AddLine("RESZ", 1, 1, "ANYAG1", 0);
    AddLine("RESZ", 1, 2, "ANYAG2", 0);
    AddValue("RESZ", 1, 1, 2, 3);
    AddHeader("TERMEK", 1, "Késztermék", 1);
    AddLine("TERMEK", 1, 1, "RESZ", 1);
    const TStoreCopy before = Store();
    try {
        bom::DeleteBom(Files(), Key("RESZ", 1));
        ADD_FAILURE() << "a used bill of materials was deleted";
    } catch (const EBorvikaException& error) {
        // The message gives the name of the bill of materials that uses the item, not its code.
        EXPECT_EQ(error.Message(), QStringLiteral("A törlendő tétel a(z) \"Késztermék\" anyagnormában is beépült!"));
    }
    EXPECT_EQ(ChangedFiles(before, Store()), QString());

    bom::DeleteBom(Files(), Key("TERMEK", 1));  // nobody uses TERMEK
    const TStoreCopy unused = Store();
    {
        // RESZ has two lines: the delete of the first goes through and that of the second fails,
        // so the first must come back.
        TFailingWrites lines(installation_.CompanyDir(), engine::op::kDelete, 2);
        EXPECT_THROW(bom::DeleteBom({man_.Strfej(), &lines, man_.Strter()}, Key("RESZ", 1)), EBorvikaException);
    }
    EXPECT_EQ(ChangedFiles(unused, Store()), QString()) << "the second line's delete failed";
    bom::DeleteBom(Files(), Key("RESZ", 1));
    schema::STRFEJ_Record header;
    EXPECT_FALSE(StoredHeader(Key("RESZ", 1), header));
    EXPECT_FALSE(StoredHeader(Key("TERMEK", 1), header));
    const TStoreCopy after = Store();
    // No lines of either bill of materials are left.
    EXPECT_TRUE(after.at(QStringLiteral("STRTET.BDT")).empty());
    EXPECT_EQ(after.at(QStringLiteral("STRTER.BDT")).size(), 1u) << "the characteristic values stay";
}

TEST_F(BomStoreTest, TheMaintenanceSetsEveryZeroDivisorToOne)
{
    AddHeader("TERMEK", 1, "Régi", 3);
    for (uint8_t line = 1; line <= 3; ++line)
        AddLine("TERMEK", 1, line, "ANYAG", 0);
    // AddLine stores a divisor of 1, so the zeros have to be written afterwards. The 7 in the
    // middle shows that other divisors are left alone.
    const uint16_t divisors[] = {0, 7, 0};
    for (uint8_t line = 1; line <= 3; ++line) {
        schema::STRTET_Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, Key("TERMEK", 1).constData(), 9);
        key[9] = line;
        man_.Strtet()->DataLen = sizeof record;
        // The update changes the record the file is positioned on, so each line must be read by
        // its key first.
        ASSERT_TRUE(man_.Strtet()->btrv(engine::op::kGetEqual, &record, 0, key));
        record.oszto = divisors[line - 1];
        ASSERT_TRUE(man_.Strtet()->btrv(engine::op::kUpdate, &record, 0, key));
    }
    bom::MendDivisors(man_.Strtet());
    std::vector<int> mended;
    for (const auto& line : Lines(Key("TERMEK", 1)))
        mended.push_back(line.oszto);
    EXPECT_EQ(mended, (std::vector<int>{1, 7, 1}));
}

} // namespace
