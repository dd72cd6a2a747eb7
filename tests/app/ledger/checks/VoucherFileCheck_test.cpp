// The voucher database analysis BIZREC03 through its window: the faults of
// each check as sheet rows, and what "Törölve" removes: only the records
// that belong to no voucher, and only for user 0.
#include "app/ledger/checks/TBizElemzesForm.h"
#include "app/ledger/checks/VoucherFileCheck.h"
#include "base/containers/TXCheckGroup.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/MUSZAM.h"
#include "tests/app/ledger/checks/ChecksFixture.h"

#include <QCheckBox>

#include <map>

namespace checks_test {
namespace {

using ledger::checks::TBizElemzesForm;

// Sheet rows: (voucher number, item number, fault), in sheet order.
struct TRow {
    // All three are texts as the sheet shows them, the item number included, so no conversion can
    // hide a wrongly written cell.
    QString number;
    QString line;
    QString fault;
    bool operator==(const TRow&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of TRow.
// Without it a failed comparison would not print the rows as readable text.
void PrintTo(const TRow& row, std::ostream* out)
{
    *out << '{' << row.number.toStdString() << ", " << row.line.toStdString() << ", " << row.fault.toStdString() << '}';
}

class VoucherFileCheckTest : public ChecksTest {
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        // The user number and the forward code live in shared objects that outlast the test. They
        // are saved here before any change and put back in TearDown, or later tests would run with
        // them.
        savedUser_ = PrgIni().UserNumber;
        savedForward_ = Sysr().tfkv;
        // The second argument bears on which further accounts are checked. Under 13 (3) a missing
        // fourth account is a fault, under 11 (1) it is not, and under the forward code 5 (0) a
        // missing third account is.
        AddCode(11, 1);
        AddCode(13, 3);
        AddCode(5, 0);
        Sysr().tfkv = 5;
        auto job = Zero<schema::MUSZAM_Record>();
        Put(job.kod, 12, "M1");
        InsertRecord(man_.Muszam(), job);
    }
    void TearDown() override
    {
        PrgIni().UserNumber = savedUser_;
        Sysr().tfkv = savedForward_;
        ChecksTest::TearDown();
    }

    // The item's stored row, changed by the callback and written back.
    void ChangeItem(const char* number, uint8_t line, const std::function<void(schema::BIZTET_Record&)>& change)
    {
        for (auto row : Items())
            if (QByteArray(row.bszam, 8) == QByteArray(number).leftJustified(8, ' ') && row.sor == line) {
                uint8_t key[255] = {};
                std::memcpy(key, &row, 13);
                TTopFile* file = man_.Biztet();
                file->DataLen = sizeof row;
                // Positions the file on the item; both the update and the delete below act on that
                // position.
                ASSERT_TRUE(file->btrv(engine::op::kGetEqual, &row, 0, key));
                if (change) {
                    change(row);
                    ASSERT_TRUE(file->btrv(engine::op::kUpdate, &row, 0, key));
                } else {
                    ASSERT_TRUE(file->btrv(engine::op::kDelete, &row, 0, key));
                }
                return;
            }
        ADD_FAILURE() << number << " " << int(line);
    }

    // The rows of each check's page, by check.
    std::map<int, std::vector<TRow>> RunChecks(std::array<bool, 4> checks, bool deleting = false)
    {
        auto* window = new TBizElemzesForm(nullptr);
        for (int check = 0; check < 4; ++check)
            window->CheckGroup->SetChecked(check, checks[size_t(check)]);
        window->ChkDel->setChecked(deleting);
        TF1Book6* book = Run(*window);
        std::map<int, std::vector<TRow>> rows;
        if (!book)
            return rows;
        const QStringList names = ledger::checks::VoucherFileCheckNames();
        // Stays -1 until the first page title is met, so anything above it is skipped. After that
        // every row belongs to the check whose title came last.
        int check = -1;
        for (int row = 1; row <= book->LastRow(); ++row) {
            const QString first = book->Text(row, 1).trimmed();
            bool title = false;
            // A title is looked for in all 13 columns, so its place on the page does not matter.
            for (int c = 0; c < 4; ++c)
                for (int col = 1; col <= 13; ++col)
                    if (book->Text(row, col).trimmed() == names[c]) {
                        check = c;
                        title = true;
                    }
            if (title || check < 0 || first.isEmpty() || first == QStringLiteral("Bt") || first == QStringLiteral("Ügyfél"))
                continue;
            // The page heads hold nothing in the voucher number's column.
            if (book->Text(row, 2).trimmed().isEmpty())
                continue;
            // The voucher number and item number are trimmed, but the fault in column 13 is taken
            // as it is and must match to the last space.
            rows[check].push_back({book->Text(row, 2).trimmed(), book->Text(row, 4).trimmed(), book->Text(row, 13)});
        }
        return rows;
    }

    int savedUser_ = 0;
    uint16_t savedForward_ = 0;
};

TEST_F(VoucherFileCheckTest, TheHeaderCheckReportsMissingItemsAndTheFaultsOfEachItem)
{
    Save(1, "MISS", 3, 10, {{"381", "911", 1}, {"381", "911", 2}, {"381", "911", 3}});
    ChangeItem("MISS", 2, nullptr);
    Save(1, "LEVEL3", 3, 10, {{"381", "911", 1, std::nullopt, "tétel", 2, 0, 13}});
    // The third account 381 exists and the fourth, 999, does not, so only "Követel (2)" may be
    // reported.
    ChangeItem("LEVEL3", 1, [](schema::BIZTET_Record& row) { Put(row.fk3, 8, "381"); Put(row.fk4, 8, "999"); });
    Save(1, "LEVEL1", 3, 10, {{"381", "911", 1, std::nullopt, "tétel", 2, 0, 11}});
    // The same missing 999, but under code 11 it must give no row.
    ChangeItem("LEVEL1", 1, [](schema::BIZTET_Record& row) { Put(row.fk4, 8, "999"); });
    Save(1, "OWN", 3, 10, {{"381", "911", 1, std::nullopt, "tétel", 2, 0, 5}});
    ChangeItem("OWN", 1, [](schema::BIZTET_Record& row) { Put(row.fk3, 8, "998"); });
    // The counterpart of OWN: blank third and fourth accounts under the forward code are no fault.
    Save(1, "OWNOK", 3, 10, {{"381", "911", 1, std::nullopt, "tétel", 2, 0, 5}});
    Save(1, "JOBS", 3, 10, {{"381", "911", 1}, {"381", "911", 2}, {"381", "911", 3}, {"381", "911", 4}});
    ChangeItem("JOBS", 1, [](schema::BIZTET_Record& row) { Put(row.muszam, 12, ""); });
    ChangeItem("JOBS", 2, [](schema::BIZTET_Record& row) { Put(row.muszam, 12, "\x01XX"); });
    ChangeItem("JOBS", 3, [](schema::BIZTET_Record& row) { Put(row.muszam, 12, "M1"); });
    ChangeItem("JOBS", 4, [](schema::BIZTET_Record& row) { Put(row.muszam, 12, "NINCS"); });
    Save(1, "ARTICLE", 3, 10, {{"381", "911", 1}, {"381", "911", 2}});
    ChangeItem("ARTICLE", 1, [](schema::BIZTET_Record& row) { Put(row.ckod, 8, ""); });
    ChangeItem("ARTICLE", 2, [](schema::BIZTET_Record& row) { Put(row.ckod, 8, "NINCS"); });
    Save(1, "CODE", 3, 10, {{"381", "911", 1}});
    ChangeItem("CODE", 1, [](schema::BIZTET_Record& row) { row.kod = 77; });

    const auto rows = RunChecks({true, false, false, false});
    // The rows come by voucher number, not in the order of saving: ARTICLE was saved near the end
    // and stands first.
    const std::vector<TRow> expected = {
        {"ARTICLE", "2", "A cikk hiányzik a törzsből"},
        {"CODE", "1", "A mozgáskód hiányzik a törzsből"},
        {"JOBS", "4", "A munkaszám hiányzik a törzsből"},
        {"LEVEL3", "1", "Követel (2)"},
        {"MISS", "2", "Bizonylat tétel olvasás hiba"},
        {"OWN", "1", "Tartozik (2)"},
    };
    // Without this an empty result would end in an exception from at() rather than a plain
    // failure.
    ASSERT_TRUE(rows.count(0));
    EXPECT_EQ(rows.at(0), expected);
}

TEST_F(VoucherFileCheckTest, TheItemChecksListOrphansAndItemsBeyondTheirHeader)
{
    Save(1, "GOOD", 3, 10, {{"381", "911", 1}});
    Save(1, "SHORT", 3, 10, {{"381", "911", 1}, {"381", "911", 2}, {"381", "911", 3}, {"381", "911", 4}});
    AddRawItem({"SHORT", "381", "911", 5, 10, "", "", 1, 5, 1});
    AddRawItem({"ORPHAN", "381", "911", 7, 10});
    ChangeItem("GOOD", 1, [](schema::BIZTET_Record& row) { Put(row.ugyf, 6, ""); });
    const auto rows = RunChecks({false, true, true, false});
    // Both checks find the orphan, but the first lists it with an empty fault column and the
    // second with a text, along with SHORT.
    EXPECT_EQ(rows.at(1), (std::vector<TRow>{{"ORPHAN", "1", ""}}));
    EXPECT_EQ(rows.at(2), (std::vector<TRow>{{"ORPHAN", "1", "Tétel adat fej nélkül"},
                                            {"SHORT", "5", "Tételsor nagyobb, mint a fejben meghatározott"}}));
}

TEST_F(VoucherFileCheckTest, DeletionTakesOnlyWhatBelongsToNoVoucherAndOnlyForUserZero)
{
    Save(1, "FAULTY", 3, 10, {{"381", "911", 40}});
    ChangeItem("FAULTY", 1, [](schema::BIZTET_Record& row) { Put(row.ckod, 8, "NINCS"); });
    // A live orphan item posted to the OnLine accounts, with a side row.
    AddRawItem({"ORPHAN", "381", "911", 70, 10});
    auto batch = Zero<schema::BIZMIN_Record>();
    std::memcpy(&batch, &Items().back(), 13);
    // The side row is tied to its item by the same 13-byte key, so the orphan's key has to be the
    // one left in it.
    for (const auto& row : Items())
        if (QByteArray(row.bszam, 8) == QByteArray("ORPHAN  "))
            std::memcpy(&batch, &row, 13);
    InsertRecord(man_.Bizmin(), batch);
    for (const char* account : {"381", "911"}) {
        auto stored = StoredAccount(account);
        // The raw item did not go through the voucher save, so its 70 is added to 381 and taken
        // from 911 by hand. Only then can the deletion be seen to take it back.
        stored.egyenleg += std::strcmp(account, "381") == 0 ? 70 : -70;
        uint8_t key[255] = {};
        Put(reinterpret_cast<char*>(key), 8, account);
        TTopFile* file = man_.Szamla();
        file->DataLen = sizeof stored;
        // A separate buffer for the read, which would otherwise overwrite the new balance before
        // the update writes it.
        schema::SZAMLA_Record current{};
        ASSERT_TRUE(file->btrv(engine::op::kGetEqual, &current, 0, key));
        ASSERT_TRUE(file->btrv(engine::op::kUpdate, &stored, 0, key));
    }
    const double before381 = StoredAccount("381").egyenleg;
    const int items = int(Items().size());

    PrgIni().UserNumber = 2;
    // Deletion is ticked here too, so the user number alone is what holds it back.
    RunChecks({true, true, true, false}, true);
    EXPECT_EQ(int(Items().size()), items) << "another user deletes nothing";
    EXPECT_EQ(Records(*man_.Bizmin(), sizeof(schema::BIZMIN_Record)).size(), 1);

    PrgIni().UserNumber = 0;
    const auto rows = RunChecks({true, true, true, false}, true);
    // FAULTY is reported although deletion is on, yet its item stays because it has a header.
    EXPECT_EQ(rows.at(0), (std::vector<TRow>{{"FAULTY", "1", "A cikk hiányzik a törzsből"}}));
    EXPECT_EQ(int(Items().size()), items - 1);
    for (const auto& row : Items())
        EXPECT_NE(QByteArray(row.bszam, 8), QByteArray("ORPHAN  "));
    EXPECT_TRUE(Records(*man_.Bizmin(), sizeof(schema::BIZMIN_Record)).isEmpty());
    // before381 includes the 70 added above, so the orphan's posting must be reversed exactly
    // once.
    EXPECT_NEAR(StoredAccount("381").egyenleg, before381 - 70, 1e-9);
    ExpectBalancesFollowTheItemsOf({"381", "911"});
    // The faulty voucher stays whole.
    bool kept = false;
    for (const auto& row : Items())
        kept = kept || QByteArray(row.bszam, 8) == QByteArray("FAULTY  ");
    EXPECT_TRUE(kept);
}

} // namespace
} // namespace checks_test
