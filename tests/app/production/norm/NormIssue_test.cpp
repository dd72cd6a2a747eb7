// The issue by material norm (KESZ18) over a copy of the demo company: the
// live items of norm products exploded into needs per warehouse, one note a
// warehouse, the scanned vouchers' statuses doubled, and a run that fails
// leaving nothing; the norm breakdown list of the live vouchers.
#include "tests/app/production/autoterm/AutoTermFixture.h"

#include "app/picklists/common/TBorvikaSIO.h"
#include "app/production/norm/NormIssue.h"
#include "app/production/norm/TNormaToGrid.h"
#include "app/production/norm/TTepronor.h"
#include "base/controls/TXButton.h"
#include "app/vouchers/TTetelSave.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"

#include <QTreeWidget>

#include <map>

namespace {

namespace op = engine::op;

// Sets up a norm product with known needs, writes vouchers for it and reads back what a run leaves
// in the tables. The tests compare statuses and note rows from the tables with the lists Written
// and Listed of the run.
class NormIssueTest : public AutoTermFixture {
protected:
    // The issue settings are global, so the old values are saved before the body overwrites them,
    // and the destructor puts them back.
    NormIssueTest()
        : savedGroup_(Ert().kesznorma), savedPlant_(Ert().normauzem), savedContainers_(Ert().termagkiad),
          savedMovement_(Ert().termkiad)
    {
        Ert().kesznorma = QByteArray("TNORMA").leftJustified(8, ' ');
        // The first number tells how many containers follow.
        Ert().termagkiad = {2, 0, 1};  // containers 0 and 1
        Ert().termkiad = 12;
        Ert().normauzem = QByteArray("U00001");
        AddArticle("TNP", 0);
        auto article = Zero<schema::CTORZS_Record>();
        // The read has to come first: the update below works on the record the table is positioned
        // on. Putting TNP into the group TNORMA is what makes it a norm product.
        ReadArticle("TNP", article);
        PutText(article.csop3, 8, "TNORMA");
        man_->Ctorzs()->btrv(op::kUpdate, &article, 0, updateKey_);
        AddArticle("TNA", 1);
        AddArticle("TNB", 1);
        AddArticle("TNC", 1);
        AddArticle("TNSUB", 1);
        // A row is article, variant, norm, divisor, container. TNSUB thus needs 3 TNC, and TNP
        // takes 2 / 4 of a TNSUB, which makes 3 x 2 / 4 = 1.5 TNC for each TNP.
        AddBom("TNSUB", 1, {{"TNC", 0, 3, 0, 1}});
        // Container 2 is not issued; TNA's divisor of 0 counts as 1.
        AddBom("TNP", 1, {{"TNA", 0, 2, 0, 0}, {"TNB", 0, 1, 1, 2}, {"TNSUB", 1, 2, 4, 1}});
    }
    ~NormIssueTest() override
    {
        Ert().kesznorma = savedGroup_;
        Ert().normauzem = savedPlant_;
        Ert().termagkiad = savedContainers_;
        Ert().termkiad = savedMovement_;
    }

    void ReadArticle(const QByteArray& code, schema::CTORZS_Record& article)
    {
        man_->FindCtorzs(QString::fromLatin1(code), &article);
    }
    // A live voucher (stat 1) of the warehouse with items of (article, variant, quantity).
    void AddVoucher(uint8_t btip, const char* number, const char* warehouse,
                    const std::vector<std::tuple<QByteArray, uint8_t, float>>& items, uint8_t stat = 1)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = btip;
        PutText(header.bszam, 8, number);
        // The date is January 1 of the current year, the year in two digits. HeaderStat builds its
        // key from the same date, so the two have to change together.
        header.bdatum[0] = uint8_t(QDate::currentDate().year() % 100);
        header.bdatum[1] = 1;
        header.bdatum[2] = 1;
        PutText(header.ugyf, 6, "V00001");
        PutText(header.kulso_rakt, 6, warehouse);
        header.stat = stat;
        header.tetdb = uint8_t(items.size());
        InsertRecord(man_->Bizfej(), header);
        uint8_t line = 0;
        for (const auto& [article, variant, quantity] : items) {
            auto item = Zero<schema::BIZTET_Record>();
            // Header and item begin with the same 12 bytes: type (1), number (8) and date (3).
            // Copying them ties the item to its voucher.
            std::memcpy(&item, &header, 12);
            item.sor = ++line;
            PutText(item.ckod, 8, article);
            item.vjel = variant;
            item.menny = quantity;
            item.stat = stat;
            InsertRecord(man_->Biztet(), item);
        }
    }
    // Reads the header by its full key of type, number and date. A missing voucher fails the test
    // and gives 0 from the zeroed record.
    uint8_t HeaderStat(uint8_t btip, const char* number)
    {
        schema::BIZFEJ_Record header{};
        uint8_t key[255] = {};
        key[0] = btip;
        PutText(reinterpret_cast<char*>(key + 1), 8, number);
        key[9] = uint8_t(QDate::currentDate().year() % 100);
        key[10] = key[11] = 1;
        // The engine takes the size of the buffer from here, so it is set before the read.
        man_->Bizfej()->DataLen = sizeof header;
        EXPECT_TRUE(man_->Bizfej()->btrv(op::kGetEqual, &header, 0, key));
        return header.stat;
    }
    // Gives the statuses in line order. The key holds type and number with zeros after them, so
    // the search lands on the voucher's first item; the loop ends when the type or the number
    // changes.
    std::vector<uint8_t> ItemStats(uint8_t btip, const char* number)
    {
        std::vector<uint8_t> stats;
        schema::BIZTET_Record item{};
        uint8_t key[255] = {};
        key[0] = btip;
        PutText(reinterpret_cast<char*>(key + 1), 8, number);
        man_->Biztet()->DataLen = sizeof item;
        for (bool found = man_->Biztet()->btrv(op::kGetGreaterOrEqual, &item, 0, key);
             found && item.btip == btip && QByteArray(item.bszam, 8).trimmed() == number;
             found = man_->Biztet()->btrv(op::kGetNext, &item, 0, key))
            stats.push_back(item.stat);
        return stats;
    }
    // The rows of the note numbered so, by trimmed article.
    std::map<QByteArray, double> NoteRows(const QByteArray& number, QByteArray* warehouse = nullptr)
    {
        std::map<QByteArray, double> rows;
        schema::BIZFEJ_Record header{};
        uint8_t key[255] = {};
        key[0] = 12;
        std::memcpy(key + 1, number.constData(), 8);
        man_->Bizfej()->DataLen = sizeof header;
        // The search may land on the next higher voucher, so the number is compared before the
        // record is used.
        if (!man_->Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key) || QByteArray(header.bszam, 8) != number)
            return rows;
        if (warehouse)
            *warehouse = QByteArray(header.kulso_rakt, 6);
        EXPECT_EQ(QByteArray(header.ugyf, 6), QByteArray("U00001"));
        schema::BIZTET_Record item{};
        uint8_t rowKey[255] = {};
        std::memcpy(rowKey, &header, 12);
        man_->Biztet()->DataLen = sizeof item;
        // The 12 bytes shared with the header decide whether an item still belongs to this note.
        for (bool found = man_->Biztet()->btrv(op::kGetGreaterOrEqual, &item, 0, rowKey);
             found && std::memcmp(&item, &header, 12) == 0; found = man_->Biztet()->btrv(op::kGetNext, &item, 0, rowKey)) {
            rows[QByteArray(item.ckod, 8).trimmed()] += item.menny;
            EXPECT_EQ(item.kod, 12);
        }
        return rows;
    }
    // The run as the window makes it.
    TNormIssue Run(const std::function<bool(vouchers::THeader&, bool)>& onSave = {})
    {
        vouchers::TTetelSave saver;
        saver.Settings.autoNumbering = true;
        saver.BindTables(man_.get());
        saver.OnSave = onSave;
        TCtkiegx fields(man_->Ctkieg(), nullptr);
        TNormIssue run(*man_, fields);
        run.Run(saver);
        return run;
    }

    QByteArray savedGroup_, savedPlant_;
    std::array<uint8_t, 20> savedContainers_;
    uint16_t savedMovement_;
    uint8_t updateKey_[255] = {};
};

TEST_F(NormIssueTest, TwoItemsOfOneVoucherDoubleItsStatusOnceAndTheirNeedsAddUp)
{
    // Two items qualify, with 1 + 2 = 3 products. The other two are there to be passed over: one
    // has variant 0, the other is not a norm product.
    AddVoucher(13, "TN0001", "R00001", {{"TNP", 1, 1}, {"TNP", 1, 2}, {"TNP", 0, 5}, {"TNA", 1, 5}});
    const TNormIssue run = Run();
    // Doubled once for the voucher: once per item would give 4.
    EXPECT_EQ(HeaderStat(13, "TN0001"), 2);
    EXPECT_EQ(ItemStats(13, "TN0001"), (std::vector<uint8_t>{2, 2, 1, 1})) << "variant 0 and plain items stay";
    ASSERT_EQ(run.Written.size(), 1u);
    ASSERT_EQ(run.Listed.size(), 2u);
    // 3 products: TNA 2 each; TNB in container 2 not issued; TNC 3 x 2 / 4
    // per product (the sub-assembly's norm over its divisor, then its own).
    EXPECT_EQ(NoteRows(run.Written[0]), (std::map<QByteArray, double>{{"TNA", 6}, {"TNC", 4.5}}));
}

TEST_F(NormIssueTest, ASecondRunFindsNothing)
{
    AddVoucher(13, "TN0002", "R00001", {{"TNP", 1, 1}}, 3);
    EXPECT_EQ(Run().Written.size(), 1u);
    // 3 doubled is 6, so the new status still tells what the old one was.
    EXPECT_EQ(HeaderStat(13, "TN0002"), 6);
    // The doubled status takes the voucher out of the next run, so nothing is issued twice.
    const TNormIssue second = Run();
    EXPECT_TRUE(second.Written.empty());
    EXPECT_TRUE(second.Listed.empty());
}

TEST_F(NormIssueTest, VouchersOfTwoWarehousesGiveANoteEachInWarehouseOrder)
{
    // The later warehouse is entered first, so that the order of the notes can come from the
    // warehouse codes and not from the order of entry.
    AddVoucher(13, "TN0003", "RTERM1", {{"TNP", 1, 1}});
    AddVoucher(13, "TN0004", "R00001", {{"TNP", 1, 2}});
    const TNormIssue run = Run();
    ASSERT_EQ(run.Written.size(), 2u);
    QByteArray first, second;
    // Two products at 2 TNA each; the note of the other warehouse has one product and so 2.
    EXPECT_EQ(NoteRows(run.Written[0], &first).at("TNA"), 4);
    EXPECT_EQ(NoteRows(run.Written[1], &second).at("TNA"), 2);
    EXPECT_EQ(first, QByteArray("R00001"));
    EXPECT_EQ(second, QByteArray("RTERM1"));
}

TEST_F(NormIssueTest, AComponentsKerFormulaGivesItsNeed)
{
    // The definition has to be stored before the fields are opened below, or the code KER would
    // not be found.
    InsertFieldDefs({{.Table = "CTORZS", .Index = 0, .Code = "KER", .Type = 's', .Max = 40, .Caption = "Képlet"}});
    {
        TCtkiegx fields(man_->Ctkieg(), nullptr);
        ASSERT_NE(fields.FieldIndexOfCode("KER"), TCtkiegx::NoField);
        const char key[8] = {'T', 'N', 'A', ' ', ' ', ' ', ' ', ' '};
        fields.ReadRecord(key);
        // The key goes into the buffer by hand, so that the values are posted under TNA. It is 8
        // characters padded with spaces, without a terminating zero.
        std::memcpy(fields.Buffer(), key, 8);
        const QByteArray formula("XXX*2+1");
        // The text is stored with its length in front: a byte of 7, then the 7 characters of the
        // formula.
        fields.SetFieldValue(char(formula.size()) + formula, fields.FieldIndexOfCode("KER"));
        ASSERT_TRUE(fields.Post());
    }
    AddVoucher(13, "TN0005", "R00001", {{"TNP", 1, 1}});
    const TNormIssue run = Run();
    ASSERT_EQ(run.Written.size(), 1u);
    // The plain need of 2 takes the place of XXX: 2 x 2 + 1 = 5.
    EXPECT_EQ(NoteRows(run.Written[0]).at("TNA"), 5) << "2 through XXX*2+1";
}

TEST_F(NormIssueTest, ARunThatFailsLeavesNothing)
{
    struct TCase {
        const char* name;
        const char* secondWarehouse;
        bool refuse;
        const char* message;
    };
    // The first case fails when a note is saved, the second because its warehouse has no partner.
    // Both must end with an exception and untouched files.
    const TCase cases[] = {
        {"refused note", "R00001", true, "A bizonylat(ok) rögzítése nem sikerült!"},
        {"warehouse without partner", "XX0000", false, "Nem található ügyfél (XX0000)"},
    };
    int n = 0;
    for (const TCase& c : cases) {
        // The numbers differ by case (TF1A, TF2A), because the vouchers of the first case are
        // still in the tables during the second.
        const QByteArray first = "TF" + QByteArray::number(++n) + "A";
        const QByteArray second = "TF" + QByteArray::number(n) + "B";
        AddVoucher(13, first.constData(), "RTERM1", {{"TNP", 1, 1}});
        AddVoucher(13, second.constData(), c.secondWarehouse, {{"TNP", 1, 1}});
        // The tables are closed before each copy, so that the files are compared in their settled
        // state. The copy is taken after the vouchers are entered, as these are meant to stay.
        man_->CloseAll();
        const TStoreCopy before = CopyOfEveryRecordFile({PrgIni().DataDir});
        try {
            Run(c.refuse ? [](vouchers::THeader&, bool) { return false; }
                         : std::function<bool(vouchers::THeader&, bool)>{});
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message)) << c.name;
        }
        man_->CloseAll();
        EXPECT_EQ(ChangedFiles(before, CopyOfEveryRecordFile({PrgIni().DataDir})), QString()) << c.name;
        // The run has to take back the doubled status as well, or the voucher would be lost to the
        // next run.
        EXPECT_EQ(HeaderStat(13, first.constData()), 1) << c.name;
    }
}

TEST_F(NormIssueTest, TheBreakdownListsTheLiveVouchersOfTheType)
{
    // The first two belong in the list. TG0003 has status 0 and TG0004 is of type 11, so each is
    // left out for one reason alone.
    AddVoucher(12, "TG0001", "R00001", {{"TNA", 0, 1}});
    AddVoucher(12, "TG0002", "R00001", {{"TNA", 0, 1}});
    AddVoucher(12, "TG0003", "R00001", {{"TNA", 0, 1}}, 0);
    AddVoucher(11, "TG0004", "R00001", {{"TNA", 0, 1}});
    TNormaToGrid window(nullptr);
    window.Btipus->SetText(QStringLiteral("12"));
    window.ListVouchers();
    QStringList listed;
    // Counts the test's own vouchers, as the demo may have others of type 12.
    for (int row = 0; row < window.XLV->topLevelItemCount(); ++row)
        if (window.XLV->topLevelItem(row)->text(0).contains(u"TG"))
            listed << window.XLV->topLevelItem(row)->text(1);
    EXPECT_EQ(listed.size(), 2);
    for (const QString& partner : listed)
        EXPECT_FALSE(partner.isEmpty());
}

} // namespace

namespace {

// "&Feldolgozás" of the window over the demo's live receipt of two norm
// products of variant 1.
TEST_F(NormIssueTest, TheWindowIssuesTheDemosNormProductMaterials)
{
    // Replaces the settings made in the constructor; the destructor still puts back the values
    // saved before them.
    Ert().Load();  // the demo's own keys
    auto* window = new TTepronor(nullptr);
    window->BtnFeldolg1->click();
    // Reports the text of a message box, which tells more than a wrong row count would.
    for (const auto& box : boxes_.Boxes())
        ADD_FAILURE() << box.Text.toStdString();
    ASSERT_EQ(window->LV->topLevelItemCount(), 1);
    EXPECT_EQ(window->LV->topLevelItem(0)->text(1), QStringLiteral("P0033"));
    EXPECT_EQ(window->LV->topLevelItem(0)->text(2), QStringLiteral("1"));
    // The same window is used again: the list must be emptied at the start of a run and not keep
    // the old row.
    window->BtnFeldolg1->click();
    EXPECT_EQ(window->LV->topLevelItemCount(), 0) << "the receipt is processed";
    delete window;
}

// A run whose transaction cannot begin writes nothing, lists nothing and is
// told in the record layer's words; the receipt waits for the next run.
TEST_F(NormIssueTest, TheWindowsRunWithoutItsTransactionIsToldAndWritesNothing)
{
    Ert().Load();
    auto* window = new TTepronor(nullptr);
    man_->CloseAll();
    // Copied before the transaction begins, so the comparison covers the whole time the button's
    // run is blocked.
    const TStoreCopy before = CopyOfEveryRecordFile({PrgIni().DataDir});
    ASSERT_TRUE(BeginTransaction());  // another unit of work holds the engine's transaction
    window->BtnFeldolg1->click();
    // Ended before the assertions, as one that fails leaves the test and would keep the
    // transaction open.
    AbortTransaction();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Transaction begin error!")));
    EXPECT_EQ(window->LV->topLevelItemCount(), 0);
    man_->CloseAll();
    EXPECT_EQ(ChangedFiles(before, CopyOfEveryRecordFile({PrgIni().DataDir})), QString());
    // With the transaction free, the same button now lists the receipt: the failed run did not
    // touch its status.
    window->BtnFeldolg1->click();
    EXPECT_EQ(window->LV->topLevelItemCount(), 1);
    delete window;
}

} // namespace
