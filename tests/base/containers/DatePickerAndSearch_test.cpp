/*
 * Drives two modal dialogs the way a user would: a date picker that fills a field or a range, and
 * a search dialog that narrows a list by typed text. Calls that open a dialog block until it
 * closes, so the actions for it are registered with WhenModal beforehand and run inside its loop.
 * Other tests build the dialog themselves and send it keys and signals directly. Both the accepted
 * and the cancelled way out are checked, along with what the caller's variables hold afterwards.
 */
#include "base/containers/TfrmCalendar.h"
#include "base/containers/TfrmSelect.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "tests/base/containers/ModalKit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {

// Sets up a window with a date field and a second field that starts with the focus, so a test can
// see whether the picker moved it.
class DatePickerTest : public ModalTest {
protected:
    void SetUp() override
    {
        ModalTest::SetUp();
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        field_ = new TSuperIO(window_.get());
        field_->SetEditEnabled(true);
        // With this type and both the year and the century switched on, the field's text has the
        // form 2023.05.17.
        field_->SetValueType(u'y');
        field_->SetDateYearEnabled(true);
        field_->SetDateCenturyEnabled(true);
        other_ = new TSuperIO(window_.get());
        other_->SetEditEnabled(true);
        layout->addWidget(field_);
        layout->addWidget(other_);
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        other_->setFocus();
    }
    void TearDown() override
    {
        // The window owns both fields, so their pointers are dead after this line. It goes before
        // the base class takes down the installation.
        window_.reset();
        ModalTest::TearDown();
    }
    std::unique_ptr<QWidget> window_;
    TSuperIO* field_ = nullptr;
    TSuperIO* other_ = nullptr;
};

TEST_F(DatePickerTest, AnEmptyFieldOpensOnTodayAndCancelLeavesIt)
{
    QDate shown;
    WhenModal<TfrmCalendar>([&](TfrmCalendar* form) {
        shown = form->Date();
        form->btnCancel->click();
    });
    const QString before = field_->Text();
    // With true the focus ends up in the picked field, even after Cancel; with false, as in the
    // next test, it stays where it was.
    PickDateForField(field_, true);
    EXPECT_EQ(shown, QDate::currentDate());
    EXPECT_EQ(field_->Text(), before);
    // isAncestorOf() also accepts a child widget, so the check holds when an inner editor of the
    // field has the focus.
    EXPECT_TRUE(field_->isAncestorOf(window_->focusWidget())) << "focus after, also on Cancel";
}

TEST_F(DatePickerTest, TheChosenDayGoesIntoTheField)
{
    field_->SetText("2023.05.17");
    QDate shown;
    int monthShown = -1;
    WhenModal<TfrmCalendar>([&](TfrmCalendar* form) {
        shown = form->Date();
        monthShown = form->ioMonth->GetItemIndex();
        form->mcDate->setSelectedDate(QDate(2023, 5, 20));
        form->btnOk->click();
    });
    PickDateForField(field_, false);
    EXPECT_EQ(shown, QDate(2023, 5, 17));
    // The month box counts from 0, so May is 4.
    EXPECT_EQ(monthShown, 4);
    EXPECT_EQ(field_->Text(), "2023.05.20");
    EXPECT_TRUE(other_->isAncestorOf(window_->focusWidget()));
}

TEST_F(DatePickerTest, TheMonthBoxMovesToTheFirstDayAndADoubleClickConfirms)
{
    TfrmCalendar form;
    form.SetDate(QDate(2024, 8, 14));
    EXPECT_EQ(form.ioMonth->GetItemIndex(), 7);
    form.ioMonth->SetItemIndex(1);
    // The signal is sent by hand to stand for a user's pick. The day falls back from the 14th to
    // the 1st of the chosen month.
    emit form.ioMonth->OnSelected();
    EXPECT_EQ(form.Date(), QDate(2024, 2, 1));
    form.mcDate->setSelectedDate(QDate(2024, 11, 3));
    EXPECT_EQ(form.ioMonth->GetItemIndex(), 10) << "the month box follows the calendar";
    form.show();
    // QCalendarWidget sends this signal on a double-click, or on Enter, and the dialog takes it as
    // OK.
    emit form.mcDate->activated(QDate(2024, 11, 3));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(DatePickerTest, ARangeComesBackOnOkAndStaysOnCancel)
{
    struct Case { const char* Id; bool Ok; QDate Start; QDate End; bool Result; };
    const Case cases[] = {{"ok", true, QDate(2024, 3, 1), QDate(2024, 3, 10), true},
                          {"cancel", false, QDate(2024, 1, 1), QDate(2024, 1, 2), false}};
    for (const Case& c : cases) {
        WhenModal<TfrmCalendar>([&](TfrmCalendar* form) {
            EXPECT_TRUE(form->RangeSelection());
            if (c.Ok) {
                form->mcDate->setSelectedDate(QDate(2024, 3, 1));
                form->SetEndDate(QDate(2024, 3, 10));
                form->btnOk->click();
            } else {
                // Moves the selection before cancelling, to prove that an abandoned choice doesn't
                // reach the caller's dates.
                form->mcDate->setSelectedDate(QDate(2024, 6, 1));
                form->btnCancel->click();
            }
        });
        // Both cases start from the same range, which the cancelled one must hand back untouched.
        QDate start(2024, 1, 1), end(2024, 1, 2);
        EXPECT_EQ(PickDateRange(start, end, true), c.Result) << c.Id;
        EXPECT_EQ(start, c.Start) << c.Id;
        EXPECT_EQ(end, c.End) << c.Id;
    }
}

// Numbers are padded to three digits, so entry 7 is "Partner 007", and each entry's object is its
// own index.
TStringObjects Partners(int count)
{
    TStringObjects entries;
    for (int i = 0; i < count; ++i)
        entries << TStringObject{QStringLiteral("Partner %1").arg(i, 3, 10, QChar(u'0')), i};
    return entries;
}

// Holds the step the key tests share: the dialog has to be the active window before its edit field
// can have the focus.
class SearchDialogTest : public ModalTest {
protected:
    static void ShowActive(QWidget& form)
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

TEST_F(SearchDialogTest, TypingNarrowsTheListAndEnterTakesTheEntryWithItsObject)
{
    const TStringObjects source{{"Kerekes Kft", 1}, {"Alma Kft", 2}, {"Bosker Bt", 3}};
    TfrmSelect form(source);
    ShowActive(form);
    EXPECT_EQ(form.Count(), 3);
    EXPECT_EQ(form.SelectedIndex(), 0);
    EXPECT_TRUE(form.edFind->hasFocus());
    // Matching ignores case and looks anywhere in the text, so "ker" keeps both Kerekes and
    // Bosker. Bosker, third in the source, is now at index 1.
    QTest::keyClicks(form.edFind, "ker");
    EXPECT_EQ(form.Count(), 2);
    EXPECT_EQ(form.SelectedIndex(), 0);
    QTest::keyClick(form.edFind, Qt::Key_Down);
    EXPECT_EQ(form.SelectedIndex(), 1);
    QTest::keyClick(form.edFind, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The index refers to the narrowed list, so the object shows whether the right source entry
    // was taken: 3, not the 2 of Alma.
    const TStringObjects chosen = form.SelectedEntries();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].Text, "Bosker Bt");
    EXPECT_EQ(chosen[0].Object.toInt(), 3);
    EXPECT_EQ(source.size(), 3) << "the caller's list stays whole";
}

TEST_F(SearchDialogTest, TheKeysMoveTheSelectionWithinTheList)
{
    TfrmSelect form(Partners(60));
    ShowActive(form);
    // The page size depends on how many rows the shown dialog has room for, so the expected
    // targets are worked out from it.
    const int page = form.VisibleRows();
    ASSERT_GT(page, 1);
    struct Case { const char* Id; int From; Qt::Key Key; int To; };
    const Case cases[] = {
        {"down from none", -1, Qt::Key_Down, 0},     {"up from none", -1, Qt::Key_Up, 0},
        {"page down from none", -1, Qt::Key_PageDown, page}, {"page up from none", -1, Qt::Key_PageUp, 0},
        {"end", 5, Qt::Key_End, 59},                 {"home", 30, Qt::Key_Home, 0},
        {"up at the top", 0, Qt::Key_Up, 0},         {"down at the end", 59, Qt::Key_Down, 59},
        {"page down", 3, Qt::Key_PageDown, 3 + page}, {"page down past the end", 58, Qt::Key_PageDown, 59},
        {"page up past the top", 2, Qt::Key_PageUp, 0},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, so a From of -1 really means that no row is
        // selected.
        form.LV->selectionModel()->clearSelection();
        if (c.From >= 0)
            form.LV->selectionModel()->select(form.LV->model()->index(c.From, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The keys go to the edit field, which keeps the focus while the selection moves in the
        // list.
        QTest::keyClick(form.edFind, c.Key);
        EXPECT_EQ(form.SelectedIndex(), c.To) << c.Id;
    }
}

TEST_F(SearchDialogTest, EnterWithoutASelectionKeepsTheDialogOpen)
{
    TfrmSelect form(Partners(5));
    ShowActive(form);
    QTest::keyClicks(form.edFind, "zzz");
    EXPECT_EQ(form.Count(), 0);
    EXPECT_FALSE(form.aSelect->isEnabled());
    // Nothing matches, so there is no entry to return: Enter must leave the dialog open, and Esc
    // is still a way out.
    QTest::keyClick(form.edFind, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.edFind, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(SearchDialogTest, SelectFromListGivesTheEntryOrAnEmptyResult)
{
    const TStringObjects source = Partners(4);
    // Starts with an old entry, to show that a cancelled search empties the result and doesn't
    // just leave it alone.
    TStringObjects result{{"régi", 99}};
    WhenModal<TfrmSelect>([](TfrmSelect* form) { form->aExit->trigger(); });
    EXPECT_FALSE(SelectFromList(source, result));
    EXPECT_TRUE(result.isEmpty());
    WhenModal<TfrmSelect>([](TfrmSelect* form) {
        // Of "Partner 000" to "Partner 003" only one contains a 2, so a single entry is left to
        // select.
        form->edFind->setText("*2");
        form->aSelect->trigger();
    });
    ASSERT_TRUE(SelectFromList(source, result));
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result[0].Text, "Partner 002");
    EXPECT_EQ(result[0].Object.toInt(), 2);
}

}  // namespace
