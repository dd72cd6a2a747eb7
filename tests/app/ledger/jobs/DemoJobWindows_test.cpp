// The job-report windows over the program's own wiring: opened by their menu
// codes after a login, and over the demo installation the program makes
// from the seed of the source tree (its designed report, its unit, its
// cost-article lines).
#include "app/costs/CostAssignment.h"
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/ledger/jobs/JobTree.h"
#include "app/ledger/jobs/TKonszolidal.h"
#include "app/ledger/jobs/TKtgForm.h"
#include "app/ledger/jobs/TMAnal.h"
#include "app/ledger/jobs/TMszam02Form.h"
#include "app/ledger/jobs/TUkalk.h"
#include "app/vouchers/ArticleJobCodes.h"
#include "base/containers/TMuszamView.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/settings/SystemParameters.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace ledger::jobs;

// Logs in through the base fixture and opens each job window by its menu code, so wiring and
// installed list texts are tested along with the windows. Windows are cleared in the destructor,
// which runs before the base fixture's own, so they go while what the login set up still stands.
class JobMenuTest : public DemoLoginTest {
protected:
    ~JobMenuTest() override
    {
        // QPointer turns null when its widget dies, so a window that takes another listed one with
        // it leaves a null pointer, and deleting null does nothing. Deleting inside the first loop
        // would leave stale pointers in the list being walked.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("ledger::jobs::TMAnal") || window->inherits("ledger::jobs::TKonszolidal")
                || window->inherits("ledger::jobs::TMszam02Form") || window->inherits("ledger::jobs::TUkalk")
                || window->inherits("ledger::jobs::TKtgForm") || window->inherits("TF1Form"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
};

TEST_F(JobMenuTest, TheWindowsOpenFromTheirMenuCodes)
{
    LoggedIn();
    // One report with one group is written before any window opens; the designer's check for a
    // single top-level item below counts this report.
    ASSERT_TRUE(WriteJobTree(JobTreePath(), {{QStringLiteral("Jelentés"), {{QStringLiteral("Csoport"), {}}}}}, nullptr));
    const struct {
        const char* code;
        const char* caption;
    } windows[] = {{"FKV69", "Munkaszám elemzés tervezo"},
                   {"FKV691", "Munkaszám jelentés készítés"},
                   {"FKV687", "Munkaszámok"},
                   {"UTKALK", "Utókalkulációs egységek"},
                   {"ELIS02", "Összerendelés ellenőrzés"}};
    // Each pass closes its window at the end, so the search for a visible window with the caption
    // can't pick up one from an earlier pass.
    for (const auto& w : windows) {
        SCOPED_TRACE(w.code);
        RunCode(w.code);
        QWidget* shown = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == QString::fromUtf8(w.caption))
                shown = window;
        ASSERT_NE(shown, nullptr);
        // The casts choose the checks by the window's class, and a null cast skips its block.
        // UTKALK has no block here, so its caption is all that is checked. Texts.value() gives an
        // empty string for an index outside the list, so an unloaded list fails the comparison
        // instead of crashing.
        if (auto* designer = qobject_cast<TMAnal*>(shown)) {
            EXPECT_EQ(designer->Texts.value(0), QStringLiteral("Új jelentés")) << "the installed list texts";
            EXPECT_EQ(designer->MV->topLevelItemCount(), 1);
        }
        if (auto* report = qobject_cast<TKonszolidal*>(shown)) {
            EXPECT_EQ(report->Texts.value(0), QStringLiteral("munkaszám karton"));
        }
        if (auto* table = qobject_cast<TMszam02Form*>(shown)) {
            EXPECT_EQ(table->Texts.value(1), QStringLiteral("Munkaszám"));
        }
        if (auto* check = qobject_cast<TKtgForm*>(shown)) {
            EXPECT_EQ(check->ListTexts.value(0), QStringLiteral("Összerendelés ellenőrzés"));
        }
        shown->close();
    }
}

// Works without a login: the demo company is made and opened directly, and the windows are
// constructed by the test itself.
class DemoJobReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // One pass and 8 KiB are the lowest costs libsodium accepts for its password hash. They
        // are set before the demo company is made, so that hashing done there stays quick.
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        // Loaded once the demo company is open, and before a window is made that could read the
        // parameters.
        LoadSystemParameters(Sysr());
        TPrfStdDates::SetToday();
    }
    void TearDown() override
    {
        // Only the windows without a parent: a popup list is deleted by the
        // field that owns it, which deleting it first would leave dangling.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (!window->parentWidget())
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        // The cost outlives the fixture, so the normal one is put back. libsodium gives its memory
        // limit in bytes and this call takes KiB, hence the division: 67108864 / 1024 = 65536.
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    TTestInstallation installation_;
    // Constructed with the fixture, before SetUp, so it is in place for boxes shown while the
    // company opens; the test reads the last box to explain a report that did not build.
    TMessageBoxAnswerer boxes_;
};

TEST_F(DemoJobReportsTest, TheDemoReportBuildsAndItsUnitAndCostLinesAreThere)
{
    const TJobTreeRead read = ReadJobTree(JobTreePath());
    // Fatal, because the next lines index the first element.
    ASSERT_EQ(read.tree.size(), 1u);
    EXPECT_EQ(read.tree[0].text, QStringLiteral("Demo munkaszám jelentés"));
    EXPECT_EQ(read.tree[0].children.size(), 3u);

    // The manager window is made before the report window and kept until the sheet has been read.
    // If an assertion ends the test earlier, TearDown deletes it as a window without a parent.
    auto* manager = new TManagerForm(nullptr);
    manager->ChkTerv->setCheckState(Qt::Unchecked);
    auto* window = new TKonszolidal(nullptr);
    window->show();
    // The report is made current first, because the handler is called directly and has only the
    // window's state to go by.
    window->MV->setCurrentItem(window->MV->topLevelItem(0));
    window->BtnKivonatClick();
    ASSERT_NE(window->Viewer(), nullptr) << (boxes_.Boxes().empty() ? "" : boxes_.LastBox().Text.toStdString());
    const TF1Book6& sheet = window->Viewer()->F1Book();
    bool revenue = false;
    // One matching row is enough: the label is in column 1, the amount in column 3, and a zero
    // amount doesn't count. Rows are numbered from 1 and LastRow() is included.
    for (int row = 1; row <= sheet.LastRow(); ++row)
        revenue = revenue || (sheet.Text(row, 1).trimmed() == QStringLiteral("Árbevétel") && sheet.Number(row, 3) > 0);
    EXPECT_TRUE(revenue) << "the demo's sales are credited to 911";
    delete manager;

    TTopMan man;
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Article codes are compared at their full width of 8, so the six letters carry two blanks.
    // The read fills the article record that the next call takes, hence the fatal assertion.
    std::memcpy(key, "KELLEK  ", 8);
    ASSERT_TRUE(man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
    EXPECT_EQ(vouchers::FindArticleMuszam(QByteArray(), QByteArray("M1          "), article, man.Utkalk(), 101), 2);

    // The job-number manager's production variant: a title, then the four groups.
    QFile variant(PrgIni().DataDir + QStringLiteral("ELIS0501.PAR"));
    ASSERT_TRUE(variant.open(QIODevice::ReadOnly));
    // The bytes are decoded from code page 1250 before they are compared with Unicode literals.
    // contains() on the list matches whole lines, so IN is not satisfied by a longer line that
    // merely has those letters in it.
    const QStringList lines = FromCp1250(variant.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(0), QStringLiteral("Termelés: beszerzés és értékesítés"));
    for (const char* section : {"IN", "PROD", "STOCK", "OUT"})
        EXPECT_TRUE(lines.contains(QLatin1String(section))) << section;

    std::vector<costs::TCostArticle> articles;
    ASSERT_EQ(costs::ReadCostArticles(costs::CostParamFile(PrgIni().DataDir, PrgIni().UserNumber), articles),
              costs::TCostArticlesRead::Read);
    ASSERT_EQ(articles.size(), 3u);
    // The code is looked up with its padding, and the end check must come before the iterator is
    // read.
    const auto supplies = std::find_if(articles.begin(), articles.end(),
                                       [](const costs::TCostArticle& a) { return a.article == "KELLEK  "; });
    ASSERT_NE(supplies, articles.end());
    EXPECT_EQ(supplies->kind, QByteArray("ANY"));
    EXPECT_EQ(supplies->sign, 255);
}

} // namespace
