#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/common/TUserListForm.h"
#include "app/picklists/common/TopSL.h"
#include "base/userfields/TSIOData.h"
#include "base/controls/HotKeys.h"
#include "base/core/TSysr.h"
#include "schema/records/MUSZAM.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <QAbstractButton>
#include <QTest>

#include <cstring>

namespace {

using JobNumber = schema::MUSZAM_Record;

class MuszamLisTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        savedStatusz_ = Sysr().statusz;
        WriteRecLeir(Installation(), QStringLiteral("Munkaszámok"),
                     {{1, QStringLiteral("Munkaszám"), 1, 12, 'c'}, {2, QStringLiteral("Megnevezés"), 13, 40, 'c'}});
        CreateRecordFile(Installation().CompanyDir(), QStringLiteral("MUSZAM07.BDT"));
        TTopFile file(QStringLiteral("adat"), QStringLiteral("MUSZAM07.BDT"), 0, nullptr);
        struct Row { const char* Code; const char* Name; uint8_t Valid; };
        for (const Row& row : {Row{"M001", "Elso munka", 1}, Row{"M002", "Lezárt munka", 0}, Row{"M003", "Harmadik", 1}}) {
            JobNumber job;
            std::memset(&job, ' ', sizeof job);
            std::memcpy(job.kod, row.Code, std::strlen(row.Code));
            job.stat = row.Valid;
            uint8_t key[255] = {};
            file.DataLen = sizeof job;
            ASSERT_TRUE(file.btrv(2, &job, 0, key));
        }
    }
    void TearDown() override
    {
        Sysr().statusz = savedStatusz_;
        ListTest::TearDown();
    }
    static QStringList Codes(TBlstd* list)
    {
        QStringList codes;
        for (int row = 1; row <= list->RowCount() && list->RowValid(row); ++row)
            codes << list->CellText(row, 1);
        return codes;
    }
    bool savedStatusz_ = false;
};

TEST_F(MuszamLisTest, WithStatuszOnOnlyValidJobNumbersAreListed)
{
    Sysr().statusz = false;
    TMuszamSegedLista all;
    all.Execute();
    EXPECT_EQ(Codes(all.List()), QStringList({"M001", "M002", "M003"}));

    Sysr().statusz = true;
    TMuszamSegedLista valid;
    valid.Execute();
    EXPECT_EQ(Codes(valid.List()), QStringList({"M001", "M003"}));
    EXPECT_EQ(valid.ListForm()->windowTitle().left(15), "Munkaszám lista");
}

TEST_F(MuszamLisTest, TheChosenJobNumberLandsInTheComponentsBuffer)
{
    TMuszamSegedLista pickList;
    QByteArray chosen;
    pickList.OnExecuted = [&](TLstd*) { chosen = QByteArray(pickList.Record(), 12).trimmed(); };
    pickList.Execute();
    QTest::keyClick(pickList.List()->Grid(), Qt::Key_Down);
    pickList.List()->ButtonRendben->click();
    EXPECT_EQ(chosen, "M002");
    EXPECT_EQ(pickList.List()->ExitCode, 1);
    EXPECT_FALSE(pickList.ListForm()->isVisible());
}

TEST_F(MuszamLisTest, EnterChoosesAndEscapeLeavesWithoutAChoice)
{
    InstallHotKeyHook();
    TMuszamSegedLista pickList;
    QByteArray chosen = "nincs";
    pickList.OnExecuted = [&](TLstd*) { chosen = QByteArray(pickList.Record(), 12).trimmed(); };
    pickList.Execute();
    pickList.ListForm()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pickList.ListForm()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(pickList.List()->ExitCode, 2);
    EXPECT_EQ(chosen, "nincs");

    pickList.Execute();
    pickList.ListForm()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pickList.ListForm()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pickList.List()->ExitCode, 1);
    EXPECT_EQ(chosen, "M001");
    RemoveHotKeyHook();
}

class ListButtonForm : public TUserListForm {
public:
    using TUserListForm::ListButtonClick;
};

TEST_F(MuszamLisTest, AJobNumberFieldTakesTheTwelveCharacterCode)
{
    ListButtonForm form;
    auto* field = new TSuperIO(&form);
    field->SetEditEnabled(true);
    (new TSIOData(field))->Tip = 'm';
    WhenModal<QDialog>([&form](QDialog*) {
        TBlstd* list = form.PickList('m')->List();
        QTest::keyClick(list->Grid(), Qt::Key_End);
        list->ButtonRendben->click();
    });
    EXPECT_TRUE(form.ListButtonClick(field));
    EXPECT_EQ(field->Text(), "M003");
}

}  // namespace
