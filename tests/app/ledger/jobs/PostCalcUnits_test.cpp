// The post-calculation units (UTKALK): continuous entry, the guarded
// change, the way back, and the voucher engine's look-up finding a unit
// saved in the window.
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/jobs/TUkalk.h"
#include "app/vouchers/ArticleJobCodes.h"
#include "base/controls/TSuperIO.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/ledger/jobs/JobFixture.h"

#include <QLabel>

namespace {

using namespace ledger::jobs;

class PostCalcUnitsTest : public JobTest {
protected:
    void SetUp() override
    {
        JobTest::SetUp();
        // The two mozgáskód values that the tests type or store: 12 as the use and 77 as the cost.
        // The name given to 77 is the one the window is later expected to show beside the field.
        for (uint16_t code : {12, 77}) {
            auto record = Zero<schema::MOZGAS_Record>();
            record.kod = code;
            ledger::PutText(record.nev, 40, code == 12 ? QStringLiteral("Anyagfelhasználás") : QStringLiteral("Anyagköltség"));
            InsertRecord(man_.Mozgas(), record);
        }
        // Kept as a member because the voucher look-up takes the whole article record, not just
        // its code.
        article_ = Zero<schema::CTORZS_Record>();
        PutField(article_.ckod, 8, "CIKK1");
        ledger::PutText(article_.cnev, 40, QStringLiteral("Cement"));
        PutField(article_.csop1, 8, "");
        PutField(article_.csop2, 8, "");
        PutField(article_.csop3, 8, "");
        article_.stat = 1;
        InsertRecord(man_.Ctorzs(), article_);
    }
    TUkalk* Window()
    {
        auto* window = new TUkalk(nullptr);
        window->show();
        return window;
    }
    // Only fills in the fields; the caller must already have opened a record with BtnUjClick and
    // saves it afterwards. Node is cleared in each call, so no value is carried over from a record
    // shown earlier.
    static void Type(TUkalk& window, const char* name, const char* article, const char* job, int use, int cost)
    {
        window.Nev->SetText(QString::fromUtf8(name));
        window.Cikk->SetText(QString::fromLatin1(article));
        window.Mszam->SetText(QString::fromLatin1(job));
        window.Kiad->SetText(QString::number(use));
        window.Node->SetText(QString());
        window.AgKltg->SetText(QString::number(cost));
    }
    // Puts a unit into the table without the window. It must run before Window() when the test
    // expects the window to open on that unit.
    void Store(const char* name, uint16_t cost)
    {
        TUnit unit{};
        // Comes before the fields are set, since it prepares the whole record and the lines below
        // then replace single values.
        InitUnit(unit);
        PutField(unit.nev, 40, name);
        PutField(unit.cikk, 8, "CIKK1");
        unit.agkltg = cost;
        InsertRecord(man_.Utkalk(), unit);
    }
    // Reads the table itself and not the window, in the order of key 0. The loop ends on the first
    // call that returns false, so an empty table gives an empty list.
    std::vector<QString> StoredNames()
    {
        std::vector<QString> names;
        TUnit unit{};
        uint8_t key[engine::kMaxKeyLength] = {};
        TTopFile* file = man_.Utkalk();
        file->DataLen = sizeof unit;
        for (bool more = file->btrv(engine::op::kGetFirst, &unit, 0, key); more;
             more = file->btrv(engine::op::kGetNext, &unit, 0, key))
            names.push_back(ledger::GetText(unit.nev, 40));
        return names;
    }
    // A copy of the table file as a whole. Comparing two of them shows that nothing was written at
    // all, which a comparison of names could not.
    TStoreCopy Units() { return CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("UTKALK.BDT")}); }

    schema::CTORZS_Record article_{};
};

TEST_F(PostCalcUnitsTest, NewTwiceSavesTheFirstAndOpensASecondAndOkShowsTheSaved)
{
    TUkalk* window = Window();
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing);
    window->BtnUjClick();
    ASSERT_EQ(window->Mode(), TMasterDataForm::NewRecord);
    Type(*window, "Elso", "CIKK1", "M*", 12, 77);
    // The same button first saves the record being entered and then opens the next one, so the
    // mode stays NewRecord while the name field is empty again.
    window->BtnUjClick();
    EXPECT_EQ(window->Mode(), TMasterDataForm::NewRecord) << "continuous entry";
    EXPECT_TRUE(window->Nev->Text().trimmed().isEmpty());
    EXPECT_EQ(StoredNames(), (std::vector<QString>{QStringLiteral("Elso")}));
    Type(*window, "Masodik", "CIKK1", "", 0, 77);
    window->BtnRendbenClick();
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing);
    EXPECT_EQ(window->Nev->Text().trimmed(), QStringLiteral("Masodik"));
    EXPECT_EQ(window->AgKltgNev->text(), QStringLiteral("Anyagköltség"));
    EXPECT_EQ(window->CikkNev->text(), QStringLiteral("Cement"));
    // "Elso" sorts before "Masodik" and was also entered first, so this list does not depend on
    // which of the two orders key 0 follows.
    EXPECT_EQ(StoredNames(), (std::vector<QString>{QStringLiteral("Elso"), QStringLiteral("Masodik")}));
    EXPECT_EQ(window->Current().kiad, 0);
    // Looks at a byte deep inside res71, which the window has no field for, to see that the saved
    // record holds zero there and not leftover memory.
    EXPECT_EQ(window->Current().res71[199], 0);
}

TEST_F(PostCalcUnitsTest, PardonReturnsToTheRecordShownBefore)
{
    Store("Alap", 77);
    TUkalk* window = Window();
    ASSERT_EQ(window->Nev->Text().trimmed(), QStringLiteral("Alap"));
    // Taken before either of the two attempts, so the one comparison at the end covers both the
    // dropped new unit and the dropped change.
    const TStoreCopy before = Units();
    window->BtnUjClick();
    Type(*window, "Eldobott", "CIKK1", "", 12, 77);
    window->BtnPardonClick();
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing);
    EXPECT_EQ(window->Nev->Text().trimmed(), QStringLiteral("Alap"));
    window->BtnModosClick();
    window->Nev->SetText(QStringLiteral("Átírt"));
    window->BtnPardonClick();
    EXPECT_EQ(window->Nev->Text().trimmed(), QStringLiteral("Alap"));
    EXPECT_EQ(Units(), before);
}

TEST_F(PostCalcUnitsTest, AConcurrentChangeIsRefusedWithTheOtherVersionShownAndNothingWritten)
{
    Store("Alap", 77);
    TUkalk* window = Window();
    // The window takes up the unit here, with cost 77. What happens to the record after this line
    // is what the save has to notice.
    window->BtnModosClick();
    ASSERT_EQ(window->Mode(), TMasterDataForm::Modification);
    // Another workstation changes the unit meanwhile.
    TUnit other{};
    uint8_t key[engine::kMaxKeyLength] = {};
    TTopFile* file = man_.Utkalk();
    file->DataLen = sizeof other;
    // The update below works on the current record, so a read has to come first. Only one unit is
    // stored, so the first in key order is the one open in the window.
    ASSERT_TRUE(file->btrv(engine::op::kGetFirst, &other, 0, key));
    other.agkltg = 12;
    ASSERT_TRUE(file->btrv(engine::op::kUpdate, &other, 0, key));
    // Copied after the other user's update and before the window's save; equality below then means
    // that the refused save wrote nothing.
    const TStoreCopy before = Units();
    window->Nev->SetText(QStringLiteral("Enyém"));
    window->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(Units(), before) << "every byte as the other user left it";
    EXPECT_EQ(window->Mode(), TMasterDataForm::Modification);
    EXPECT_EQ(window->AgKltg->Text(), QStringLiteral("12"));
    EXPECT_EQ(window->Nev->Text().trimmed(), QStringLiteral("Alap"));
    // The refusal replaced the typed name by the stored one, so it has to be typed again. The
    // second save goes through, because nothing has changed since the window took over the other
    // version with cost 12.
    window->Nev->SetText(QStringLiteral("Enyém"));
    window->BtnRendbenClick();
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing);
    EXPECT_EQ(StoredNames(), (std::vector<QString>{QStringLiteral("Enyém")}));
}

TEST_F(PostCalcUnitsTest, TheVoucherEngineFindsAUnitSavedHere)
{
    TUkalk* window = Window();
    window->BtnUjClick();
    Type(*window, "Cement M", "CIKK1", "M*", 0, 77);
    window->BtnRendbenClick();
    // The saved unit has use 0 and job mask "M*". Both M1 and M2 fit the mask, and use 0 lets the
    // unit be found for kind 12 as well as for kind 0, so both give cost code 77. With site "B"
    // nothing is found, and that is returned as 0.
    const struct {
        const char* site;
        const char* job;
        uint16_t kind;
        uint16_t code;
    } cases[] = {{"", "M1", 12, 77}, {"", "M2", 0, 77}, {"B", "M1", 12, 0}};
    // The job number is padded with blanks to 12 characters before the look-up; only the short
    // form appears in a failure message.
    for (const auto& c : cases)
        EXPECT_EQ(vouchers::FindArticleMuszam(QByteArray(c.site), QByteArray(c.job).leftJustified(12, ' '), article_,
                                              man_.Utkalk(), c.kind),
                  c.code)
            << c.site << " " << c.job;
}

TEST_F(PostCalcUnitsTest, UnknownCodesAreToldWhenTheFieldIsLeft)
{
    TUkalk* window = Window();
    window->BtnUjClick();
    // SetUp stores only the article CIKK1 and the codes 12 and 77, so both values typed here are
    // unknown.
    const struct {
        TSuperIO* field;
        const char* typed;
        QString message;
    } cases[] = {{window->Cikk, "NINCS", QStringLiteral("A cikk hiányzik a törzsből")},
                 {window->Kiad, "4321", QStringLiteral("A mozgáskód hiányzik a törzsből")}};
    for (const auto& c : cases) {
        c.field->SetText(QString::fromLatin1(c.typed));
        // As the field calls it when the focus leaves it.
        EXPECT_TRUE(c.field->OnExit(c.field));
        // Only the start is compared, so the message may go on with further text. OnExit has
        // returned true even though the code is unknown: the user is told of it by the message
        // alone.
        EXPECT_TRUE(LastText().startsWith(c.message)) << LastText().toStdString();
    }
}

} // namespace
