// The item manager as the program opens it after a login on the demo: its
// pages and "&Fülek", the article list and its side fields, the refresh
// rules as the window applies them to its pages, the program's settings
// left as they were, and a command file that takes it to an article and a
// page.
#include "app/managers/itemmanager/TTM.h"
#include "app/managers/pages/ManagerPages.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TSysr.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/lists/TBlstd.h"
#include "tests/app/startup/ScriptedWindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using namespace itemmanager;

// A data page that records the articles the window asks it to compute.
class TRecordingPage : public TItemPage {
public:
    using TItemPage::TItemPage;
    void LoadArticle(const schema::CTORZS_Record& article) override
    {
        Loads << QString::fromLatin1(article.ckod, 8).trimmed();
        Sites << Context().Site;
    }
    QStringList Loads;
    QList<QChar> Sites;
};

class ItemManagerWindowTest : public ScriptedWindowTest {
protected:
    TTM* Run(TProgramServices& services)
    {
        TFunctionCall call;
        call.Code = QStringLiteral("FKV504");
        services.Services().RunFunction(call);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TTM*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }
};

TEST_F(ItemManagerWindowTest, OpensWithEveryPageItsTabMenuAndTheStockPageInFront)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_EQ(window->objectName(), QStringLiteral("TM"));
    QStringList shown;
    for (int page = 0; page < window->XPC->count(); ++page)
        if (window->XPC->isTabVisible(page))
            shown << window->XPC->tabText(page);
    EXPECT_EQ(shown, ItemManagerPageCaptions()) << "no saved record: every tab";
    QStringList fulek;
    for (const QAction* item : window->MnuFulek->actions())
        fulek << item->text();
    EXPECT_EQ(fulek, ItemManagerPageCaptions().mid(0, TabMenuPages));
    EXPECT_TRUE(window->MnuOnLine->isChecked());
    EXPECT_FALSE(window->MnuFrissites->isEnabled()) << "refreshing is for the offline mode";
    EXPECT_EQ(window->XPC->currentIndex(), int(pgKeszletek));
    EXPECT_EQ(window->Texts().size(), 60);
    EXPECT_EQ(window->Texts().value(17), QStringLiteral("Mennyiség"));
    EXPECT_EQ(window->Texts().value(40), QStringLiteral("Készlet karton")) << "the stock card's texts from 40";

    // A tab hidden through "&Fülek" stays hidden the next time.
    window->MnuFulek->actions().at(pgArak)->trigger();
    EXPECT_FALSE(window->XPC->isTabVisible(pgArak));
    window->close();
    TTM* again = Run(services);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->XPC->isTabVisible(pgArak));
    EXPECT_TRUE(again->XPC->isTabVisible(pgForgalom));
    again->close();
    main.close();
}

TEST_F(ItemManagerWindowTest, TheListShowsTheArticleAndThePagesFollowTheRefreshRules)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    auto* stock = new TRecordingPage(window->PageContext(), nullptr);
    auto* turnover = new TRecordingPage(window->PageContext(), nullptr);
    auto* batches = new TRecordingPage(window->PageContext(), nullptr);
    window->SetDataPage(pgKeszletek, stock);
    window->SetDataPage(pgForgalom, turnover);
    window->SetDataPage(pgCharge, batches);
    const QByteArray siteBefore = Sysr().telephely;

    window->GotoArticleCode(QStringLiteral("P0001"));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - Fénymásolópapír A4 500 lap")))
        << qPrintable(window->windowTitle());
    ASSERT_GE(window->cbSzallito->count(), 1);
    EXPECT_EQ(window->cbSzallito->itemText(0), QStringLiteral("Mátra Nagykereskedés Bt."));
    EXPECT_EQ(window->cbSzallito->currentIndex(), 0);

    struct Step {
        const char* what;
        const char* article;  // the article the list goes to, or none
        int front;            // a page brought to the front, or -1
        bool online;
        bool refresh;
        QStringList stock, turnover, batches;  // each page's loads so far
    };
    const QStringList p1{QStringLiteral("P0001")};
    const QStringList p12{QStringLiteral("P0001"), QStringLiteral("P0002")};
    const Step steps[] = {
        {"the stock page in front computed the first article", nullptr, -1, true, false, p1, {}, {}},
        {"the same article again: nothing", "P0001", -1, true, false, p1, {}, {}},
        {"another article: the page in front alone", "P0002", -1, true, false, p12, {}, {}},
        {"a page to the front computes", nullptr, pgForgalom, true, false, p12, {"P0002"}, {}},
        {"offline another article: nothing", "P0003", -1, false, false, p12, {"P0002"}, {}},
        {"refreshed: the page in front", nullptr, -1, false, true, p12, {"P0002", "P0003"}, {}},
        {"offline a page to the front computes", nullptr, pgCharge, false, false, p12, {"P0002", "P0003"},
         {"P0003"}},
        {"live: the batch page computes the same article again", "P0003", -1, true, false, p12,
         {"P0002", "P0003"}, {"P0003", "P0003"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (window->MnuOnLine->isChecked() != step.online)
            window->MnuOnLine->trigger();
        EXPECT_EQ(window->MnuFrissites->isEnabled(), !step.online);
        if (step.article)
            window->GotoArticleCode(QString::fromLatin1(step.article));
        if (step.front >= 0)
            window->XPC->setCurrentIndex(step.front);
        if (step.refresh)
            window->MnuFrissites->trigger();
        EXPECT_EQ(stock->Loads, step.stock);
        EXPECT_EQ(turnover->Loads, step.turnover);
        EXPECT_EQ(batches->Loads, step.batches);
    }
    for (const QChar site : batches->Sites)
        EXPECT_EQ(site, QChar::fromLatin1(siteBefore.isEmpty() ? ' ' : siteBefore.at(0)));
    EXPECT_EQ(Sysr().telephely, siteBefore) << "no page sets the program's site letter";
    window->close();
    main.close();
}

// The settlement article of the program settings updates the caption and the
// side fields, no page.
TEST_F(ItemManagerWindowTest, TheSettingsArticleChangesNoPage)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    auto* stock = new TRecordingPage(window->PageContext(), nullptr);
    window->SetDataPage(pgKeszletek, stock);
    const QByteArray saved = Sysr().tckod;
    Sysr().tckod = QByteArrayLiteral("P0002   ");
    window->GotoArticleCode(QStringLiteral("P0002"));
    Sysr().tckod = saved;
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - Golyóstoll kék")));
    EXPECT_EQ(window->cbSzallito->itemText(0), QStringLiteral("Mátra Nagykereskedés Bt."));
    EXPECT_FALSE(stock->Loads.contains(QStringLiteral("P0002")));
    window->close();
    main.close();
}

// A document added to an article stays with it; deleting asks "Törölhető?",
// and No keeps it, also in the file.
TEST_F(ItemManagerWindowTest, TheArticlesDocumentsAreKeptAndDeletedOnlyOnYes)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TTM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    window->GotoArticleCode(QStringLiteral("P0001"));
    window->XPC->setCurrentIndex(pgDokumentumok);
    TFileContainer& files = *window->FileContainer;
    const QString document = QStringLiteral("/tmp/ajanlat.pdf");
    ASSERT_TRUE(files.AddFile(document, false));
    files.OnUserInsert(&files, document);
    const auto reloaded = [&] {
        window->GotoArticleCode(QStringLiteral("P0002"));
        EXPECT_EQ(files.topLevelItemCount(), 0) << "another article has none";
        window->GotoArticleCode(QStringLiteral("P0001"));
        return files.topLevelItemCount();
    };
    ASSERT_EQ(reloaded(), 1);
    for (const auto& [answer, left] : {std::pair{int(mrNo), 1}, std::pair{int(mrYes), 0}}) {
        SCOPED_TRACE(answer);
        files.setCurrentItem(files.topLevelItem(0));
        boxes_.Answer(answer);
        files.RemoveSelected();
        EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Törölhető?"));
        QApplication::processEvents();
        EXPECT_EQ(reloaded(), left);
    }
    window->close();
    main.close();
}

// "Szabad keresés", the search text, the found article chosen, a page in
// front, the window closed.
TEST_F(ItemManagerWindowTest, ACommandFileTakesTheManagerToAnArticleAndAPage)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate FKV504"),
                                                    QStringLiteral("TM.MnuSzabadKereses.click"),
                                                    QStringLiteral("TM.edSzoveg.text Golyóstoll"),
                                                    QStringLiteral("TM.btnFind.click"),
                                                    QStringLiteral("TM.XPC.activepageindex 0")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* window = qobject_cast<TTM*>(Shown("TM"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QString::fromLatin1(window->CurrentArticle().ckod, 8).trimmed(), QStringLiteral("P0002"));
    EXPECT_EQ(window->XPC->currentIndex(), int(pgForgalom));
    EXPECT_EQ(window->ListPages->currentIndex(), int(TTM::lpSearch));
    window->close();
    main.close();
}

} // namespace
