// The list over 100 000 partners: every order opens at once at the top and
// the bottom, and the keys, the scroll bar, the search, the filter and the
// order box work on it.
#include "tests/base/lists/kit/ListFixture.h"

#include "base/lists/KeySearch.h"
#include "base/lists/TSzuroForm.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"

#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "tests/kit/TestRecords.h"

#include <QScrollBar>
#include <QTest>

namespace {

constexpr int kPartners = 100000;

// The partners are made once for the whole program.
class LargeListTest : public ListTest {
protected:
    static void SetUpTestSuite()
    {
        TestApplication();
        SharedInstallation() = new TTestInstallation;
        InstallDictionary(*SharedInstallation());
        WriteStandardFiles(*SharedInstallation());
        FillPartners(*SharedInstallation(), kPartners);
    }
    static void TearDownTestSuite()
    {
        delete SharedInstallation();
        SharedInstallation() = nullptr;
    }
    void SetUp() override
    {
        ListTest::SetUp();
        MakeForm();
        // No filter remembered by an earlier test of the program.
        PrfStd().RegDeleteValue(TRegRoot::CurrentUser, UserRegKey, list_->FilterValueName());
        file_->SetWhere(QString());
    }
    void Open()
    {
        list_->Execute(&buffer_);
        ASSERT_TRUE(list_->RowValid(1));
    }
    int CodeAt(int row) const { return Code(row).toInt(); }
};

TEST_F(LargeListTest, EveryKeyOrderOpensAtTheTopAndEndsAtTheBottom)
{
    struct Case {
        uint8_t key;
        bool ascending;
        QString first;
        QString last;
    };
    const QString firstCode = QString::fromLatin1(PartnerCode(1));
    const QString lastCode = QString::fromLatin1(PartnerCode(kPartners));
    // Key 1 (names) runs against the codes; the other keys hold blanks in
    // front of the code or alone, so they come in code (insertion) order.
    std::vector<Case> cases;
    for (uint8_t key : {0, 1, 4, 5, 6, 7, 8, 9}) {
        const bool reversed = key == 1;
        cases.push_back({key, true, reversed ? lastCode : firstCode, reversed ? firstCode : lastCode});
        cases.push_back({key, false, reversed ? firstCode : lastCode, reversed ? lastCode : firstCode});
    }
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << int(c.key) << (c.ascending ? " up" : " down"));
        list_->KeyNumber = c.key;
        list_->Ascending = c.ascending;
        list_->FirstPage();
        EXPECT_EQ(Code(1), c.first);
        EXPECT_EQ(list_->HighlightedRow(), 1);
        PressKey(Qt::Key_End);
        EXPECT_EQ(Code(list_->LastErv()), c.last);
        EXPECT_EQ(list_->LastErv(), list_->RowCount());  // a full page ends on the last record
        EXPECT_EQ(list_->HighlightedRow(), list_->LastErv());
        PressKey(Qt::Key_Home);
        EXPECT_EQ(Code(1), c.first);
    }
}

TEST_F(LargeListTest, PageKeysMoveOnePageAndBack)
{
    Open();
    const int rows = list_->RowCount();
    ASSERT_GT(rows, 5);
    PressKey(Qt::Key_PageDown);  // first to the last row of the page
    EXPECT_EQ(list_->HighlightedRow(), rows);
    EXPECT_EQ(CodeAt(1), 1);
    PressKey(Qt::Key_PageDown);  // then the next page
    EXPECT_EQ(CodeAt(1), rows + 1);
    EXPECT_EQ(CodeAt(rows), 2 * rows);
    PressKey(Qt::Key_PageUp);
    EXPECT_EQ(list_->HighlightedRow(), 1);
    PressKey(Qt::Key_PageUp);
    EXPECT_EQ(CodeAt(1), 1);
    EXPECT_EQ(CodeAt(rows), rows);
    // Down on the last row pulls one record in; Up on the first one back.
    PressKey(Qt::Key_PageDown);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(CodeAt(1), 2);
    EXPECT_EQ(CodeAt(rows), rows + 1);
    EXPECT_EQ(file_->Status, 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer_.kod), 6), PartnerCode(rows + 1));
}

TEST_F(LargeListTest, TheScrollBarPositionsByPercentage)
{
    Open();
    for (int percent : {2500, 5000, 9000}) {
        SCOPED_TRACE(percent);
        int pos = percent;
        list_->ScrollBarScroll(TLstd::scEndScroll, pos);
        const int expected = kPartners / 10000 * percent;
        EXPECT_NEAR(CodeAt(1), expected, kPartners / 100);
        EXPECT_NEAR(pos, percent, 100);  // the bar stands where the record is
    }
    int pos = list_->ScrollBar()->maximum();
    list_->ScrollBarScroll(TLstd::scEndScroll, pos);
    EXPECT_EQ(CodeAt(list_->LastErv()), kPartners);
    pos = list_->ScrollBar()->minimum();
    list_->ScrollBarScroll(TLstd::scEndScroll, pos);
    EXPECT_EQ(CodeAt(1), 1);
}

TEST_F(LargeListTest, TypingStartsTheSearchOnTheCurrentKey)
{
    Open();
    QString startText;
    WhenModal<TKeresWin>([&](TKeresWin* window) {
        startText = window->Input(1)->Text();
        window->Input(1)->SetText(QStringLiteral("061234"));
        window->findChild<TXButton*>(QStringLiteral("BtnRendben"))->click();
    });
    QTest::keyClicks(list_->Grid(), QStringLiteral("0"));
    EXPECT_EQ(startText, QStringLiteral("0"));
    EXPECT_EQ(CodeAt(1), 61234);
    EXPECT_EQ(CodeAt(2), 61235);
    EXPECT_EQ(list_->CurrentPos, list_->RowPosition(1));
}

TEST_F(LargeListTest, F9OpensTheOrderBoxAndItsChoiceReordersTheList)
{
    Open();
    ASSERT_EQ(box_->count(), 2);
    EXPECT_EQ(box_->itemText(1), QStringLiteral("Név"));
    form_->show();
    PressKey(Qt::Key_F9);
    EXPECT_TRUE(box_->view()->isVisible());
    box_->hidePopup();
    box_->setCurrentIndex(1);
    emit box_->activated(1);
    EXPECT_EQ(list_->KeyNumber, 1);
    EXPECT_EQ(Name(1), QString::fromLatin1(PartnerName(kPartners, kPartners)));
}

TEST_F(LargeListTest, AFilterTypedInTheDialogKeepsOnlyMatchesAndIsRemembered)
{
    Open();
    WhenModal<TSzuroForm>([](TSzuroForm* dialog) {
        dialog->RecName[0]->SetItemIndex(0);  // Kód
        dialog->Feltetel[0]->SetText(QStringLiteral(">="));
        dialog->RecValue[0]->SetText(QStringLiteral("099995"));
        dialog->BtnRendben1->click();
    });
    PressKey(Qt::Key_F8);
    EXPECT_EQ(file_->Where(), QStringLiteral("(kod>='099995')"));
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(CodeAt(row), 99994 + row);
    EXPECT_FALSE(list_->RowValid(7));

    // The next open of the same window finds the filter again.
    MakeForm();
    EXPECT_EQ(file_->Where(), QStringLiteral("(kod>='099995')"));
    list_->Execute(&buffer_);
    EXPECT_EQ(CodeAt(1), 99995);
    EXPECT_FALSE(list_->RowValid(7));
}

TEST_F(LargeListTest, AFilterThatMatchesNothingShowsTheEmptyListMessage)
{
    file_->SetWhere(QStringLiteral("(kod='ZZZZZZ')"));
    int rounds = 0;
    const auto poll = file_->OnRejectCount;
    file_->OnRejectCount = [&] { ++rounds; return poll(); };
    list_->Execute(&buffer_);
    ASSERT_FALSE(Boxes().Boxes().empty());
    EXPECT_EQ(Boxes().LastBox().Text, QStringLiteral("A listában nincs adat"));
    EXPECT_EQ(rounds, kPartners / 32767);
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(LargeListTest, EscStopsTheSearchThroughAFilterThatMatchesNothing)
{
    file_->SetWhere(QStringLiteral("(kod='ZZZZZZ')"));
    int rounds = 0;
    const auto poll = file_->OnRejectCount;
    file_->OnRejectCount = [&] { ++rounds; return poll(); };
    QCoreApplication::postEvent(list_->Grid(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    list_->Execute(&buffer_);
    EXPECT_EQ(rounds, 1);
    ASSERT_FALSE(Boxes().Boxes().empty());
    EXPECT_EQ(Boxes().LastBox().Text, QStringLiteral("A listában nincs adat"));
    // The stop is no engine error: no error box besides the message.
    EXPECT_EQ(Boxes().Boxes().size(), 1u);
}

} // namespace
