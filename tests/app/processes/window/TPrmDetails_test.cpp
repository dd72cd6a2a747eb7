// The lower area of the item side: the chain's statuses, the references,
// the memo, its note and reset, and the lists' popup.
#include "app/processes/window/TPrmDetails.h"

#include "app/processes/rules/ItemReferences.h"
#include "base/core/CodePage.h"
#include "base/settings/TParamIni.h"
#include "schema/records/PROLOG.h"
#include "tests/app/processes/rules/ReferencesFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace forwardtest;
using namespace processes;

namespace {

// Checks how one SetItem call drives the whole lower area: the status list of the chain, the
// reference list, the memo and the state of the note button. The tests read the lists by item id,
// listen to the signals that ask for an attachment or another item, and compare the saved item and
// the length of the log before and after a note. The note asker is registered process-wide and the
// parameters come from PARAM.INI, so both are set up and released around each test.
std::vector<int32_t> Ids(const QTreeWidget* list)
{
    std::vector<int32_t> ids;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        ids.push_back(list->topLevelItem(row)->data(0, Qt::UserRole).toInt());
    return ids;
}

// Walks the log along index 0 and counts its records. The same key buffer goes into every call, as
// GetNext continues from the record read before. The first operation that fails ends the loop, so
// an empty log gives 0.
int LogCount(TTopFile* prolog)
{
    int count = 0;
    auto record = schema::PROLOG_Record{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(*prolog, engine::op::kGetFirst, &record, sizeof record, 0, key); more;
         more = QuietOp(*prolog, engine::op::kGetNext, &record, sizeof record, 0, key))
        ++count;
    return count;
}

class PrmDetailsTest : public ReferencesTest {
protected:
    void SetUp() override
    {
        ReferencesTest::SetUp();
        // This file holds no line about mail boxes, so no box is left out and the status list
        // shows the complete chain.
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("/PARAM.INI"), "[SYSTEM]\r\n");
        FreeParamIni();
        details_ = std::make_unique<TPrmDetails>(
            TPrmDetailFiles{man_.Profej(), man_.Protet(), man_.Prolog(), prohiv_.get()}, kUser);
        details_->SetMailBook(kMailBook);
    }
    void TearDown() override
    {
        // Cleared so that the next test starts without an asker; the note test relies on that for
        // its disabled button.
        RegisterNoteAsker({});
        details_.reset();
        FreeParamIni();
        ReferencesTest::TearDown();
    }
    std::unique_ptr<TPrmDetails> details_;
};

TEST_F(PrmDetailsTest, AnItemShowsItsChainReferencesAndMemo)
{
    // The memo is stored with item 1, the root. Item 2 is its copy and must show its own empty
    // field, not the root's text.
    Memo(1, 20, ToCp1250(QStringLiteral("közös jegyzet")));
    details_->SetItem(2);
    EXPECT_EQ(Ids(details_->XlvStatlist), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(details_->XlvStatlist->topLevelItem(1)->text(4), QStringLiteral("Olvasatlan"));
    EXPECT_EQ(Ids(details_->XlvHivlist), (std::vector<int32_t>{1, 3, 5, 4, 7}));
    EXPECT_EQ(details_->XlvHivlist->topLevelItem(1)->text(3), QStringLiteral("szamla.pdf"));
    EXPECT_TRUE(details_->Memo->toPlainText().isEmpty()) << "the copy's own memo field is empty";
    details_->SetItem(1);
    EXPECT_EQ(details_->Memo->toPlainText(), QStringLiteral("közös jegyzet"));
    EXPECT_TRUE(details_->Memo->isReadOnly());
    // Filling the memo from the item must not count as an edit by the user.
    EXPECT_FALSE(details_->Memo->document()->isModified());

    // A hidden list is left as it was and built when it shows again.
    details_->XlvHivlist->hide();
    // The test never shows the details area itself, yet its lists were filled above. What holds
    // back the filling is therefore the list's own hide(), not whether it is visible on screen.
    details_->SetItem(5);
    EXPECT_EQ(Ids(details_->XlvHivlist), (std::vector<int32_t>{1, 3, 5, 4, 7}));
    details_->XlvHivlist->show();
    details_->RefreshLists();
    EXPECT_EQ(Ids(details_->XlvHivlist), (std::vector<int32_t>{5, 1, 7, 3, 4}));
    // Item 0 stands for no item and empties the status list and the memo.
    details_->SetItem(0);
    EXPECT_EQ(details_->XlvStatlist->topLevelItemCount(), 0);
    EXPECT_TRUE(details_->Memo->toPlainText().isEmpty());
}

TEST_F(PrmDetailsTest, ThePopupOpensTheRowsFileOrGoesToItsItem)
{
    details_->SetItem(3);
    std::vector<std::pair<int32_t, QString>> opened;
    std::vector<int32_t> went;
    QObject::connect(details_.get(), &TPrmDetails::OpenAttachment,
                     [&opened](int32_t id, const QString& file) { opened.emplace_back(id, file); });
    QObject::connect(details_.get(), &TPrmDetails::GoToItem, [&went](int32_t id) { went.push_back(id); });
    const std::vector<int32_t> listed = Ids(details_->XlvHivlist);
    // The row is looked up by id because the order depends on the chosen item: for item 2 the root
    // came first, for item 5 it came second.
    const auto rootRow = std::find(listed.begin(), listed.end(), 1);
    ASSERT_NE(rootRow, listed.end());
    details_->XlvHivlist->setCurrentItem(details_->XlvHivlist->topLevelItem(int(rootRow - listed.begin())));
    // Stands in for a right click on the list. The handler has to return while the menu is open;
    // if it waited for a choice, the test would never reach the hide() below.
    emit details_->XlvHivlist->customContextMenuRequested({1, 1});
    details_->ListMenu->hide();
    details_->ListMenu->findChild<QAction*>(QStringLiteral("MnuCsatoltBetolt"))->trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, 1);
    EXPECT_EQ(opened[0].second, QStringLiteral("level.txt"));
    details_->ListMenu->findChild<QAction*>(QStringLiteral("MnuUgras"))->trigger();
    ASSERT_EQ(went.size(), 1u);
    EXPECT_EQ(went[0], 1);
    // A double click in the status list asks for its row's item too. The first row for item 3 is
    // item 3 itself, so 3 follows the 1 from the menu.
    emit details_->XlvStatlist->itemDoubleClicked(details_->XlvStatlist->topLevelItem(0), 0);
    EXPECT_EQ(went, (std::vector<int32_t>{1, 3}));
}

// "Bejegyzés" appends the note to the memo, saves it, and on Yes sets the
// chain's processed copies back to read, each change logged.
TEST_F(PrmDetailsTest, ANoteIsSavedAndTheProcessedCopiesResetOnYes)
{
    details_->SetItem(2);
    // The button's state is settled in SetItem, which is why the loop calls SetItem again after an
    // asker has been registered.
    EXPECT_FALSE(details_->BtnBejegyzes->isEnabled()) << "no note window registered";
    RegisterNoteAsker([](QPlainTextEdit& memo) {
        memo.setPlainText(memo.toPlainText() + QStringLiteral("Átnézve"));
        return true;
    });
    // The processed copy is the root while item 2 is the one selected, so the reset has to reach
    // through the chain.
    ASSERT_TRUE(SetItemStatus(man_.Protet(), man_.Prolog(), 1, vouchers::kItemAccepted, kUser));
    // Counted after the status change above, so that the entry it logs is not taken for one of the
    // reset's.
    const int logged = LogCount(man_.Prolog());
    TMessageBoxAnswerer boxes;
    // No has to come before Yes: it leaves the root accepted, so the second round still has
    // something to reset.
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        boxes.Answer(answer);
        int changed = 0;
        const QMetaObject::Connection counting =
            QObject::connect(details_.get(), &TPrmDetails::ItemChanged, [&changed](int32_t) { ++changed; });
        details_->SetItem(2);
        ASSERT_TRUE(details_->BtnBejegyzes->isEnabled());
        details_->BtnBejegyzes->click();
        EXPECT_EQ(boxes.LastBox().Text, ResetQuestionText());
        EXPECT_TRUE(ItemMemoText(man_.Protet(), 2).endsWith(QStringLiteral("Átnézve")));
        TItemImage root;
        ASSERT_TRUE(ReadItem(man_.Protet(), 1, root));
        EXPECT_EQ(root.Head().jelzo, answer == mrYes ? vouchers::kItemRead : vouchers::kItemAccepted);
        // No adds no log entry. Yes adds exactly one, for the root, since item 2 was never
        // processed.
        EXPECT_EQ(LogCount(man_.Prolog()), logged + (answer == mrYes ? 1 : 0));
        // One signal per click, even on Yes, where both the memo and a status change.
        EXPECT_EQ(changed, 1);
        // The lambda refers to a variable of this round, so it must not stay connected into the
        // next.
        QObject::disconnect(counting);
    }
    // The answer decides only about the statuses. The note is saved in both rounds, and the second
    // is appended to the first.
    EXPECT_EQ(ItemMemoText(man_.Protet(), 2), QStringLiteral("ÁtnézveÁtnézve"));
}

} // namespace
