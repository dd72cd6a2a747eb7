// FKV13 over the demo installation the program makes from the seed of the
// source tree, opened by its menu code's factory: a saved reminder to the
// demo's foreign customer prints its two open invoices and their total
// over the demo company's felszol.wms and is filed into the letters' book
// of the seed, its page in the book's folder under the data folder.
#include "app/banking/reminders/TFizFelsz.h"
#include "app/frames/functions/Openers.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/print/TGSzamlaForm.h"
#include "app/startup/ProgramServices.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/settings/SystemParameters.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopUsersNam.h"
#include "schema/records/PROFEJ.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QImage>
#include <QPdfWriter>
#include <QSpinBox>
#include <QTemporaryDir>

#include <sodium.h>

#include <gtest/gtest.h>

namespace {

// Drives the reminder window in a demo installation made for each test, once through printing and
// filing and once by typed keys. The fixture opens the company, loads the parameters and registers
// the functions, after which FunctionFactory can create the window by its code. In the printing
// test TPdfJobs takes the printer's place: its Begin returns the same PDF writer for any job, so
// the object must outlive the printing.
class TPdfJobs : public TPrintJobs {
public:
    explicit TPdfJobs(const QString& file) : writer_(file) {}
    QPagedPaintDevice& Begin(int) override { return writer_; }

private:
    QPdfWriter writer_;
};

class DemoReminderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // Set before the company is opened, so that passwords hashed from then on take the least
        // time and memory.
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        LoadSystemParameters(Sysr());
        TPrfStdDates::SetToday();
        // Has to come before a test asks FunctionFactory for FKV13.
        RegisterProgramFunctions();
    }
    void TearDown() override
    {
        // The cost is a setting of the whole process, so the ordinary values are put back for
        // later tests. libsodium gives its memory limit in bytes; dividing by 1024 turns 67108864
        // into 65536.
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QTemporaryDir out_;
};

TEST_F(DemoReminderTest, ASavedReminderToTheDemoCustomerIsFiledIntoTheLettersBook)
{
    // Created without a parent, so the test deletes it itself.
    auto* window = qobject_cast<reminders::TFizFelsz*>(FunctionFactory(QStringLiteral("FKV13"))(nullptr));
    ASSERT_NE(window, nullptr);
    window->partner->SetText(QStringLiteral("V00069"));
    window->RadioGroup1->SetItemIndex(0); // "Elmentve"
    window->felszolitas->setValue(1);
    window->Minimum->setValue(0); // the invoice paid short by 1.00 too
    QString mask, total, filingNumber;
    int lines = 0;
    // Registered before Process, which does not return while the dialog is open; the function runs
    // inside that call. What the checks need is copied into locals here, as the form is not used
    // after it.
    WhenModal<QDialog>([&](QDialog* dialog) {
        auto* form = dynamic_cast<TGSzamlaForm*>(dialog);
        ASSERT_NE(form, nullptr);
        mask = form->Current()->MaskName;
        lines = form->Current()->PrintLineCount;
        // Lines count from 1, so the line numbered by the count is the last one, the total.
        total = form->Current()->LineText(QStringLiteral("+Azonosító"), lines);
        TPdfJobs jobs(out_.filePath(QStringLiteral("reminder.pdf")));
        form->PrintDocuments(jobs, TPrintChoice{});
        // Read after PrintDocuments, so it is the number the letter has once printed.
        filingNumber = form->Current()->Text(QStringLiteral("*Iktatószám"));
        // Closes the dialog and lets Process return.
        dialog->reject();
    });
    EXPECT_TRUE(window->Process());
    delete window;
    EXPECT_EQ(mask, QStringLiteral("felszol.wms"));
    ASSERT_GE(lines, 3) << "the customer's two open invoices and their total";
    EXPECT_EQ(total, QStringLiteral("Összesen:")) << "the caption of the installed fkv13 texts";
    EXPECT_EQ(filingNumber, QStringLiteral("1"));
    const QString page = PrgIni().DataDir + QStringLiteral("levelek/felsz1.jpg");
    // QImage has width 0 when the file is missing or cannot be decoded, so this covers both.
    EXPECT_GT(QImage(page).width(), 0) << page.toStdString();
    TTopMan man;
    schema::PROFEJ_Record book{};
    // The book is found by the 4-byte key held in the system parameters. Its last number must be
    // 1, like the number on the letter and in the page's file name.
    ASSERT_TRUE(vouchers::ops::ReadEqual(man.Profej(), 1, &Sysr().felsziktat, 4, book));
    EXPECT_EQ(book.utolso, 1);
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
}

} // namespace

namespace {

// Sends the keys to the given widget even if focus moves on meanwhile. For digits, the full stop
// and capital letters Qt's key codes equal the character codes, hence the upper case. Events still
// queued are handled before returning, so the caller sees the final focus.
void TypeKeys(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        const auto key = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
    QCoreApplication::processEvents();
}

} // namespace

// FKV13 typed by keys: a whole partner code moves on to "Összeghatár:" and the
// Tab typed after it stays there; a whole date typed over the shown one is
// that date.
TEST_F(DemoReminderTest, TheWindowsFieldsTakeAWholeCodeAndAWholeDateAsTyped)
{
    std::unique_ptr<QWidget> window(FunctionFactory(QStringLiteral("FKV13"))(nullptr));
    auto* reminder = qobject_cast<reminders::TFizFelsz*>(window.get());
    ASSERT_NE(reminder, nullptr);
    // The unique_ptr owns the window; if closing deleted it as well, it would be deleted twice.
    reminder->setAttribute(Qt::WA_DeleteOnClose, false);
    reminder->show();
    reminder->activateWindow();
    // Focus is given to a widget of the active window, so the focus checks below depend on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(reminder));
    reminder->partner->setFocus(Qt::TabFocusReason);
    TypeKeys(reminder->partner->Edit(), QStringLiteral("V00069"));
    // Asks about ancestry because the focus is on the edit inside the control.
    auto inMinimum = [&] { return reminder->Minimum->isAncestorOf(QApplication::focusWidget()); };
    // No Tab has been typed yet: the sixth character fills the code and moves the focus.
    ASSERT_TRUE(inMinimum());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(inMinimum()) << "the Tab ending the code stays in \"Összeghatár:\"";
    // The second Tab is an ordinary one and goes on to the next field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(reminder->tol->isAncestorOf(QApplication::focusWidget()));
    for (const char* typed : {"20260101", "2026.01.01"}) {
        // Starts from another date, so the expected text cannot be left over from the round
        // before.
        reminder->tol->SetDate(PackedDate{20, 25, 10, 18});
        // Leaving the field first makes the next line a fresh entry by Tab, with the whole old
        // date to be typed over.
        reminder->Minimum->setFocus(Qt::TabFocusReason);
        reminder->tol->setFocus(Qt::TabFocusReason);
        TypeKeys(reminder->tol->Edit(), QString::fromLatin1(typed));
        EXPECT_EQ(reminder->tol->Text(), QStringLiteral("2026.01.01")) << typed;
        // The last character of the date moves the focus on, with or without typed separators.
        EXPECT_TRUE(reminder->ig->isAncestorOf(QApplication::focusWidget())) << typed;
    }
}
