/*
 * Drives TTopFile against a real record engine: opening and naming, plain reads and writes,
 * positions, statistics, transactions and closing. The fixture prepares an installation with one
 * empty BIZFEJ07.BDT, OpenHeaders gives a file object on it and Insert adds records built by
 * TopFileMakeHeader. Failures reach the caller in three ways that the tests keep apart: a false
 * result with Status, a message box, or an exception. The redirect map and the transaction are
 * shared beyond a single file object, so the fixture resets both.
 */
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"

#include "schema/records/BIZFEJ.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using Header = schema::BIZFEJ_Record;

// Builds a record that is zero except for type, number and date. The number is padded with blanks
// and cut at the field width, so a long text cannot run into the next field.
Header TopFileMakeHeader(uint8_t btip, const char* number, uint8_t day = 1)
{
    Header h;
    std::memset(&h, 0, sizeof h);
    h.btip = btip;
    std::memset(h.bszam, ' ', sizeof h.bszam);
    std::memcpy(h.bszam, number, std::min(sizeof h.bszam, std::strlen(number)));
    h.bdatum[0] = 7;
    h.bdatum[1] = 5;
    h.bdatum[2] = day;
    return h;
}

class TTopFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("BIZFEJ07.BDT"));
        // Redirect entries outlive the file objects, and one left by another test would send this
        // test's open to a different folder.
        TTopFileMap().clear();
    }
    void TearDown() override
    {
        TTopFileMap().clear();
        // A test that stops between begin and end leaves its transaction open, and the next
        // BeginTransaction would then be refused.
        if (InTransaction())
            AbortTransaction();
    }

    std::unique_ptr<TTopFile> OpenHeaders()
    {
        return std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("BIZFEJ07.BDT"), 0,
                                          nullptr);
    }

    void Insert(TTopFile& file, const Header& header)
    {
        // btrv takes a writable buffer, so the caller's constant header is copied first.
        Header copy = header;
        uint8_t key[255] = {};
        ASSERT_TRUE(file.btrv(2, &copy, 0, key)) << file.Status;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(TTopFileTest, PerYearNamesGiveTableNameAndYear)
{
    auto file = OpenHeaders();
    // The two digits before the extension are taken out for the table name and read as the year:
    // BIZFEJ07.BDT gives BIZFEJ.BDT and 2007. A name without digits, as SYSCFG.BDT below, stays
    // whole and has year 0.
    EXPECT_EQ(file->TableName, QStringLiteral("BIZFEJ.BDT"));
    EXPECT_EQ(file->Year, 2007);
    EXPECT_EQ(file->FilePath, installation_.CompanyDir());
    EXPECT_EQ(file->DataLen, sizeof(Header));
    EXPECT_EQ(file->Fields.Items[1].Name, QStringLiteral("bszam"));

    CreateRecordFile(installation_.CompanyDir(), QStringLiteral("SYSCFG.BDT"));
    TTopFile own(QStringLiteral("adat"), QStringLiteral("SYSCFG.BDT"), 0, nullptr);
    EXPECT_EQ(own.TableName, QStringLiteral("SYSCFG.BDT"));
    EXPECT_EQ(own.Year, 0);
}

TEST_F(TTopFileTest, LoadedInsertsTheBusinessYearAndFiresOnBCreate)
{
    TTopFile file;
    file.FileName = QStringLiteral("BIZFEJ.BDT");
    file.FilePath = QStringLiteral("adat");
    TTopFile* created = nullptr;
    file.OnBCreate = [&](TTopFile* sender) { created = sender; };
    // Name and folder must be set before Loaded, which adds the year to the name, opens the file
    // and then fires the event with the object itself as sender.
    file.Loaded();
    EXPECT_EQ(file.FileName, QStringLiteral("BIZFEJ07.BDT"));
    EXPECT_EQ(file.TableName, QStringLiteral("BIZFEJ.BDT"));
    EXPECT_EQ(file.Year, 2007);
    EXPECT_EQ(file.Status, 0);
    EXPECT_EQ(created, &file);
}

TEST_F(TTopFileTest, RedirectEntryDecidesTheFolderOfOpenAndErrorText)
{
    const QString other = installation_.RootDir() + QStringLiteral("Masik/");
    QDir().mkpath(other);
    CreateRecordFile(other, QStringLiteral("BIZFEJ07.BDT"));
    TTopFileMap().push_back({QStringLiteral("SZAMLA07.BDT"), QStringLiteral("/nowhere/")});
    TTopFileMap().push_back({QStringLiteral("BIZFEJ07.BDT"), QStringLiteral("/nowhere/")});
    // Two entries carry the same name and the later one wins: the open succeeds in the new folder
    // although the earlier entry points to a folder without the file. The SZAMLA07.BDT entry shows
    // that other names are passed over.
    TTopFileMap().push_back({QStringLiteral("BIZFEJ07.BDT"), other});
    auto file = OpenHeaders();
    EXPECT_EQ(file->FilePath, other);
    EXPECT_EQ(file->OpenedPath, other);

    // Now the winning entry leads to a missing folder. The error text must start with that
    // redirected path, not with the folder the caller asked for.
    TTopFileMap().back().Folder = installation_.RootDir() + QStringLiteral("Nincs/");
    try {
        OpenHeaders();
        FAIL() << "the open should fail";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(installation_.RootDir() + QStringLiteral("Nincs/BIZFEJ07.BDT Open Error: \r\n")))
            << e.Message().toStdString();
    }
}

TEST_F(TTopFileTest, FailedOpenWithoutErrorMsgLeavesStatusAndNextOperationShowsBox)
{
    TTopFile file;
    file.ErrorMsg = false;
    // With ErrorMsg off the result is true even though the file is missing, so a caller has to
    // look at Status to learn whether the open worked.
    EXPECT_TRUE(file.Open(installation_.CompanyDir(), QStringLiteral("NINCS07.BDT"), QString(), 0));
    EXPECT_EQ(file.Status, 12);
    EXPECT_TRUE(boxes_.Boxes().empty());

    file.ErrorMsg = true;
    Header h{};
    uint8_t key[255] = {};
    // The object stays usable after the failed open, but an operation on it gives status 3, and
    // with ErrorMsg on again this shows one box.
    EXPECT_FALSE(file.btrv(12, &h, 0, key));
    EXPECT_EQ(file.Status, 3);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("P.SQL/Btrieve adatbázismotor hiba a(z) \"")));
    EXPECT_TRUE(boxes_.LastBox().Text.endsWith(QStringLiteral("NINCS07.BDT\" állományon végzett művelet közben.\r\n\r\nFile Not Open (3)")))
        << boxes_.LastBox().Text.toStdString();
}

TEST_F(TTopFileTest, QuietStatusesShowNoBox)
{
    auto file = OpenHeaders();
    Insert(*file, TopFileMakeHeader(1, "A1"));
    Header h = TopFileMakeHeader(1, "NINCS");
    uint8_t key[255] = {};
    // The first 12 bytes of the record are also the value of key 0, so a header can be copied
    // straight into the key buffer for a search.
    std::memcpy(key, &h, 12);
    EXPECT_FALSE(file->btrv(5, &h, 0, key));
    EXPECT_EQ(file->Status, 4);

    file->DataLen = 10;
    // A buffer of 10 bytes is too short for the 161-byte record. btrv reports this as success with
    // status 22, so a caller that needs the whole record must check Status as well.
    EXPECT_TRUE(file->btrv(12, &h, 0, key));
    EXPECT_EQ(file->Status, 22);
    file->DataLen = sizeof(Header);

    // Same type and number as the record already stored, so the insert breaks the unique key and
    // gives status 5 without a box.
    Header dup = TopFileMakeHeader(1, "A1");
    EXPECT_FALSE(file->btrv(2, &dup, 0, key));
    EXPECT_EQ(file->Status, 5);
    EXPECT_TRUE(boxes_.Boxes().empty());

}

// A status the file would show passes in silence and the box is back on
// after it; a short buffer's 22, which btrv takes, is no read here.
TEST_F(TTopFileTest, QuietOpShowsNoStatusAndTakesOnlyStatusZero)
{
    TTopFile closed;
    closed.ErrorMsg = false;
    closed.Open(installation_.CompanyDir(), QStringLiteral("NINCS07.BDT"), QString(), 0);
    closed.ErrorMsg = true;
    Header h{};
    uint8_t key[255] = {};
    // ErrorMsg is on before the call and must be on after it; QuietOp silences the box just for
    // its own operation.
    EXPECT_FALSE(QuietOp(closed, 12, &h, sizeof h, 0, key));
    EXPECT_EQ(closed.Status, 3);
    EXPECT_TRUE(closed.ErrorMsg);
    EXPECT_TRUE(boxes_.Boxes().empty());

    auto file = OpenHeaders();
    Insert(*file, TopFileMakeHeader(1, "A1"));
    // The same short read that btrv accepts returns false here. The length passed in stays in
    // DataLen afterwards.
    EXPECT_FALSE(QuietOp(*file, 12, &h, 10, 0, key));
    EXPECT_EQ(file->Status, 22);
    EXPECT_EQ(file->DataLen, 10);
    // The length is an argument of the call, so the 10 left in DataLen by the previous one does no
    // harm.
    EXPECT_TRUE(QuietOp(*file, 12, &h, sizeof h, 0, key));
    EXPECT_EQ(std::string(h.bszam, 2), "A1");
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TTopFileTest, ExtendedAndPseudoOperationsWithoutFilterArePlain)
{
    auto file = OpenHeaders();
    for (const char* n : {"A1", "A2", "A3"})
        Insert(*file, TopFileMakeHeader(1, n));
    Header first{}, next{};
    uint8_t key[255] = {};
    // With no filter set, 1012 and 1013 act as first and last by key, and 36 and 37 as next and
    // previous. Code can therefore use the same operations whether or not a filter is in force.
    ASSERT_TRUE(file->btrv(1012, &first, 0, key));
    EXPECT_EQ(std::string(first.bszam, 2), "A1");
    ASSERT_TRUE(file->btrv(36, &next, 0, key));
    EXPECT_EQ(std::string(next.bszam, 2), "A2");
    ASSERT_TRUE(file->btrv(1013, &next, 0, key));
    EXPECT_EQ(std::string(next.bszam, 2), "A3");
    ASSERT_TRUE(file->btrv(37, &next, 0, key));
    EXPECT_EQ(std::string(next.bszam, 2), "A2");
}

TEST_F(TTopFileTest, StatisticsOfTheOpenFile)
{
    auto file = OpenHeaders();
    EXPECT_EQ(file->RecordLength(), 161);
    EXPECT_EQ(file->KeyCount(), 17);  // keys 0 to 16, some of them undefined
    EXPECT_EQ(file->DataLen, 161);
    // The numbers are equal but the types differ, and the type is part of the key, so both records
    // are accepted.
    Insert(*file, TopFileMakeHeader(1, "A1"));
    Insert(*file, TopFileMakeHeader(2, "A1"));
    EXPECT_EQ(file->RecordCount(), 2);
}

TEST_F(TTopFileTest, PositionAndDirectReadContinueOnTheGivenKey)
{
    auto file = OpenHeaders();
    for (const char* n : {"A1", "A2", "A3"})
        Insert(*file, TopFileMakeHeader(1, n));
    Header h{};
    uint8_t key[255] = {};
    ASSERT_TRUE(file->btrv(12, &h, 0, key));
    // The file now stands on A2. Its position is noted, then the walk moves to the last record so
    // that the direct read has to come back.
    ASSERT_TRUE(file->btrv(6, &h, 0, key));
    int32_t position = 0;
    ASSERT_TRUE(file->GetPosition(position));
    ASSERT_TRUE(file->btrv(13, &h, 0, key));
    Header direct{};
    ASSERT_TRUE(file->GetDirectRecord(position, &direct));
    EXPECT_EQ(std::string(direct.bszam, 2), "A2");
    // Shows that the direct read also set the place in the key: the next record after A2 is A3.
    // Had the position stayed on the last record, this call would end with end of file.
    ASSERT_TRUE(file->btrv(6, &h, 0, key));
    EXPECT_EQ(std::string(h.bszam, 2), "A3");
}

TEST_F(TTopFileTest, FindPercentageIsZeroWhenTheEngineFails)
{
    auto file = OpenHeaders();
    uint8_t key[128] = {};
    // An engine failure is turned into 0, so the caller cannot tell it from a record at the very
    // start of the key.
    EXPECT_EQ(file->FindPercentage(key, 3), 0);  // key 3 is not defined
    Insert(*file, TopFileMakeHeader(1, "A1"));
    Insert(*file, TopFileMakeHeader(9, "A1"));
    Header last = TopFileMakeHeader(9, "A1");
    std::memcpy(key, &last, 12);
    EXPECT_GT(file->FindPercentage(key, 0), 0);
}

TEST_F(TTopFileTest, NoFileClosesInsideATransaction)
{
    // A raw pointer is used because Free takes it by reference and sets it to null once the file
    // is closed.
    TTopFile* file = new TTopFile(QStringLiteral("adat"), QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
    ASSERT_TRUE(BeginTransaction());
    Insert(*file, TopFileMakeHeader(1, "T1"));
    try {
        TTopFile::Free(file);
        FAIL() << "free inside a transaction must raise";
    } catch (const TopFileException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Lezárás tranzakció közben"));
    }
    // The refused Free must leave both pointer and file intact, as the record count read below
    // through the same pointer shows.
    ASSERT_NE(file, nullptr);
    EXPECT_THROW(file->Close(), TopFileException);
    EXPECT_EQ(file->RecordCount(), 1);

    // Transactions do not nest. The second begin is refused with a box, and the first one stays
    // open, so the following EndTransaction still succeeds.
    EXPECT_FALSE(BeginTransaction());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Transaction begin error! (37)"));
    EXPECT_TRUE(EndTransaction());
    EXPECT_FALSE(InTransaction());
    TTopFile::Free(file);
    EXPECT_EQ(file, nullptr);
}

TEST_F(TTopFileTest, AbortUndoesTheWritesOfTheTransaction)
{
    auto file = OpenHeaders();
    Insert(*file, TopFileMakeHeader(1, "KEEP"));
    ASSERT_TRUE(BeginTransaction());
    Insert(*file, TopFileMakeHeader(1, "GONE"));
    AbortTransaction();
    // KEEP was inserted before the transaction began and remains; GONE is undone.
    EXPECT_EQ(file->RecordCount(), 1);
    // Abort has already closed the transaction, so ending it now is a caller's error and raises.
    EXPECT_THROW(EndTransaction(), TopFileException);
}

TEST_F(TTopFileTest, AScopedTransactionWhoseRollbackFailsLogsItInsteadOfRaising)
{
    auto file = OpenHeaders();
    {
        // The guard begins its transaction in the constructor and rolls back when the block ends
        // without a Commit.
        TRecordTransaction transaction(true);
        ASSERT_TRUE(transaction.Started());
        Insert(*file, TopFileMakeHeader(1, "DONE"));
        // Ended behind the guard's back: its rollback finds no transaction.
        ASSERT_TRUE(EndTransaction());
    }
    // The record stays, because EndTransaction had committed it before the guard tried its
    // rollback. The guard's destructor can only log the failure: an exception leaving a destructor
    // would end the program.
    EXPECT_EQ(file->RecordCount(), 1);
    ASSERT_FALSE(boxes_.LogEntries().empty());
    EXPECT_TRUE(boxes_.LogEntries().back().Text.contains(QStringLiteral("Hiba a tranzakció megszakítása közben")));
}

TEST_F(TTopFileTest, ARefusedCommitOfAScopedTransactionIsACallerErrorWithTheStatus)
{
    auto file = OpenHeaders();
    TRecordTransaction transaction(true);
    ASSERT_TRUE(transaction.Started());
    Insert(*file, TopFileMakeHeader(1, "LATE"));
    ASSERT_TRUE(EndTransaction());  // the engine's transaction is gone: End answers 39
    try {
        // Unlike the destructor, Commit is an ordinary call and can raise, so the caller learns
        // that its writes were not confirmed by this guard.
        transaction.Commit();
        ADD_FAILURE() << "the refused commit raised nothing";
    } catch (const ETranException& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Hiba a tranzakció lezárása közben")));
        EXPECT_TRUE(error.Message().contains(QStringLiteral("(39)"))) << error.Message().toStdString();
    }
}

TEST_F(TTopFileTest, CreateLikeReplacesTheNameInTheDataFolderAndReopens)
{
    auto file = OpenHeaders();
    Insert(*file, TopFileMakeHeader(1, "A1"));
    // The name is given without a year and gets the year of the open file, 07. The object then
    // stands on the new, empty file, which has the same record layout.
    ASSERT_TRUE(file->CreateLike(QString(), QStringLiteral("BIZUJ.BDT")));
    EXPECT_EQ(file->FileName, QStringLiteral("BIZUJ07.BDT"));
    EXPECT_EQ(file->Status, 0);
    EXPECT_EQ(file->RecordCount(), 0);
    EXPECT_EQ(file->RecordLength(), 161);
    // Would be a duplicate in the old file, so its success shows that writes now go to the new
    // one.
    Insert(*file, TopFileMakeHeader(1, "A1"));
}

TEST_F(TTopFileTest, DestructorFiresOnBCloseAndClosesQuietly)
{
    auto file = OpenHeaders();
    TTopFile* closing = nullptr;
    file->OnBClose = [&](TTopFile* sender) { closing = sender; };
    // The address is taken before reset, as file.get() gives null afterwards. It is compared but
    // not followed, since the object is gone by then.
    TTopFile* const before = file.get();
    file.reset();
    EXPECT_EQ(closing, before);
    EXPECT_TRUE(boxes_.Boxes().empty());
    // The file is closed: a new open of it gets the whole file again.
    EXPECT_EQ(OpenHeaders()->Status, 0);
}

TEST(TTopFileStatusText, TextsAndUnknownStatus)
{
    // The texts include the leading line break and the status in parentheses. Status 33 lies
    // between known numbers and 999 beyond them, and both fall back to the same wording.
    const struct {
        int status;
        const char* text;
    } cases[] = {{9, "\r\nEnd of File (9)"}, {84, "\r\nRecord In Use (84)"},
                 {65, "\r\nIncorrect Field Offse (65)"}, {33, "\r\nUnknow error (33)"},
                 {999, "\r\nUnknow error (999)"}};
    for (const auto& c : cases)
        EXPECT_EQ(TTopFile::StatusText(c.status), QString::fromLatin1(c.text));
}

} // namespace
