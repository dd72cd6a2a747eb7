// The job-number analyses opened by their menu codes through the program's
// own services, after a login into the demo company, with the list texts
// the installation ships.
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/jobs/TMszamAnalitika.h"
#include "app/ledger/jobs/TMszamElemzes.h"
#include "app/ledger/jobs/TMszamSelect.h"
#include "app/ledger/jobs/TMuszamFeloszt.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "base/controls/TSuperIO.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/mainform/DemoLoginFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <vector>

namespace {

// Opens windows by menu code and drives a listing to its end. The cases leave most windows open,
// so removing them is the destructor's work.
class JobWindowsTest : public DemoLoginTest {
protected:
    ~JobWindowsTest() override
    {
        // Deleting one window may destroy another on the list. Its QPointer then becomes null, and
        // deleting null does nothing, whereas a plain pointer would be deleted twice.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm") || window->inherits("ledger::jobs::TMuszamFeloszt"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // Starts the listing and runs the event loop until the window reports the end. The result is
    // null if the run left no viewer; otherwise it points into the window's viewer, so it must be
    // used before the window is deleted.
    static const TF1Book6* RunToEnd(listings::TListingForm& window)
    {
        bool ended = false;
        // Set before the click, since a run that ended during the click would otherwise go
        // unnoticed and the loop would wait for it in vain. The flag is a local variable, so the
        // handler serves this one run.
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window.Viewer() ? &window.Viewer()->F1Book() : nullptr;
    }
    // Rows count from 1, which leaves 0 free to mean not found. Only the cell's text is trimmed,
    // so the text looked for must come without blanks around it.
    static int FindRow(const TF1Book6& book, int col, const QString& text)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, col).trimmed() == text)
                return row;
        return 0;
    }
};

TEST_F(JobWindowsTest, TheJobAnalysisRunsFromItsMenuCode)
{
    LoggedIn();
    auto* analysis = Run<ledger::jobs::TMszamElemzes>("FKV63");
    ASSERT_NE(analysis, nullptr) << "FKV63 opens the job-number analysis";
    EXPECT_EQ(analysis->windowTitle(), QStringLiteral("Munkaszám elemzés"));
    // For a missing entry value() gives an empty default instead of failing, so an absent list
    // text shows up as an unequal string.
    EXPECT_EQ(analysis->ListTexts.value(0), QStringLiteral("Munkaszám elemzés"));
    EXPECT_EQ(analysis->ListaTip->ItemIndex(), 0);
    analysis->munkaszam->SetText(QStringLiteral("M2026"));
    const TF1Book6* sheet = RunToEnd(*analysis);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(analysis->Viewer()->windowTitle(), QStringLiteral("Munkaszám elemzés listázó"));
    // The total is searched for, not expected in a fixed row, so the case does not depend on how
    // many rows the demo company's data produce.
    EXPECT_GT(FindRow(*sheet, 1, QStringLiteral("Mindösszesen:")), 0);
}

TEST_F(JobWindowsTest, TheJobAnalyticsRunFromTheirMenuCodes)
{
    LoggedIn();
    // Both codes open the same class, and the caption tells the windows apart. The captions hold
    // accented letters, so they are converted with fromUtf8; fromLatin1 would garble them.
    const struct {
        const char* code;
        const char* caption;
    } windows[] = {{"FKV68", "Munkaszámok analitikája"}, {"FKV681", "Analitika egy főkönyviszámra"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.code);
        auto* analytics = Run<ledger::jobs::TJobAnalyticsForm>(w.code);
        ASSERT_NE(analytics, nullptr);
        EXPECT_EQ(analytics->windowTitle(), QString::fromUtf8(w.caption));
        EXPECT_EQ(analytics->ListTexts.value(0), QString::fromUtf8(w.caption));
        // A widget counts as visible only after its window is shown, and the layout settles the
        // widths once events are handled. Measured earlier, the fields below would fail both
        // checks. A null field pointer is skipped.
        analytics->show();
        QCoreApplication::processEvents();
        // Each code field of the ranges takes room enough for its code.
        for (const TSuperIO* field : {analytics->TolMszam, analytics->IgMszam, analytics->TolSzamla, analytics->IgSzamla})
            if (field) {
                SCOPED_TRACE(field->objectName().toStdString());
                EXPECT_TRUE(field->isVisible());
                EXPECT_GE(field->width(), 100);
            }
        const TF1Book6* sheet = RunToEnd(*analytics);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(analytics->Viewer()->windowTitle(), QString::fromUtf8(w.caption) + QStringLiteral(" listázó"));
        delete analytics; // the next code's window is found by its class
    }
}

// Checks that the run yields a sheet and the right viewer title. The rows themselves are not
// examined, so a change in the listing's content does not show here.
TEST_F(JobWindowsTest, TheJobCheckRunsFromItsMenuCode)
{
    LoggedIn();
    auto* check = Run<ledger::jobs::TMszamSelect>("FKV682");
    ASSERT_NE(check, nullptr) << "FKV682 opens the job-number check";
    EXPECT_EQ(check->windowTitle(), QStringLiteral("Munkaszámok vizsgálata"));
    EXPECT_EQ(check->ListTexts.value(0), QStringLiteral("Munkaszámok vizsgálata"));
    check->Mszam->SetText(QStringLiteral("M2026___"));
    check->MnuAllClick();
    const TF1Book6* sheet = RunToEnd(*check);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(check->Viewer()->windowTitle(), QStringLiteral("Munkaszámok vizsgálata listázó"));
}

TEST_F(JobWindowsTest, TheCostSplitOpensFromItsMenuCodeWithItsListTexts)
{
    LoggedIn();
    auto* split = Run<ledger::jobs::TMuszamFeloszt>("FKV684");
    ASSERT_NE(split, nullptr) << "FKV684 opens the cost split";
    // Entry 0 is trimmed before the comparison and entry 7 is not, so only the first may carry
    // blanks around its text.
    EXPECT_EQ(split->ListTexts.value(0).trimmed(), QStringLiteral("Költségfelosztás munkaszámokra"));
    EXPECT_EQ(split->ListTexts.value(7), QStringLiteral("Összesen"));
    EXPECT_FALSE(split->BtnTableEditClick()) << "an empty plan builds nothing";
}

} // namespace
