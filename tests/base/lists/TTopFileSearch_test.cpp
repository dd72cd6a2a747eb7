/*
 * Runs a file search through its modal windows and checks what is left behind: the record and
 * position found, the file's filter and the remembered registry value. Each test arms its answers
 * with WhenModal first and then calls Search or Execute, which open the windows. The search works
 * on the fixture's own file_, so a filter set in the dialog can be read back from there.
 */
#include "base/lists/TTopFileSearch.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/lists/KeySearch.h"
#include "base/lists/TSzuroForm.h"
#include "tests/base/lists/kit/ListFixture.h"

#include <QStatusBar>

namespace {

class TTopFileSearchTest : public ListTest {
protected:
    // The partners must be written before MakeForm opens their file, and the search comes last
    // because it needs both the form and the file MakeForm creates. MakeForm replaces file_, so
    // File has to be set after it.
    void SetUp() override
    {
        ListTest::SetUp();
        FillPartners(Installation(), 20);
        MakeForm();
        search_ = new TTopFileSearch(form_);
        search_->File = file_.get();
        search_->Options = TTopFileSearch::OfferFilter;
    }
    TTopFileSearch* search_ = nullptr;
};

// Names run against the codes: with 20 partners N000015 belongs to partner 6, since 20 + 1 - 6 =
// 15. Finding it therefore depends on key 1, the name order.
TEST_F(TTopFileSearchTest, TheTypedNamePositionsTheFileOnTheFirstRecordAtOrAfterIt)
{
    search_->KeyNum = 1;
    QStringList captions;
    WhenModal<TKeresWin>([&](TKeresWin* window) {
        captions << window->Input(1)->Caption();
        EXPECT_EQ(window->Input(2), nullptr);
        window->Input(1)->SetText(QStringLiteral("N000015"));
        window->findChild<TXButton*>(QStringLiteral("BtnRendben"))->click();
    });
    int32_t position = 0;
    EXPECT_TRUE(search_->Search(&buffer_, position));
    // Collected inside the window but compared out here, so the test also fails if the window
    // never opened.
    EXPECT_EQ(captions, QStringList{QStringLiteral("Név")});
    EXPECT_EQ(QByteArray(buffer_.nev, 7), QByteArray("N000015"));
    EXPECT_NE(position, 0);
}

TEST_F(TTopFileSearchTest, TheFilterDialogSetsAndForgetsTheRememberedFilter)
{
    const QString valueName = search_->FilterValueName();
    // The middle parts are the object names MakeForm gives the owner and the form; renaming either
    // changes where the filter is remembered.
    EXPECT_EQ(valueName, Installation().CompanyDir() + QStringLiteral("FoForm/PartnerLista/Where"));
    WhenModal<TSzuroForm>([](TSzuroForm* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Szűrők megadása"));
        dialog->RecName[0]->SetItemIndex(2);  // Név
        dialog->Feltetel[0]->SetText(QStringLiteral("="));
        dialog->RecValue[0]->SetText(QStringLiteral("Kovács"));
        dialog->Kapcs[0]->SetText(QStringLiteral("és"));
        dialog->RecName[1]->SetItemIndex(1);  // Lista vezérlő
        dialog->Feltetel[1]->SetText(QStringLiteral(">"));
        dialog->RecValue[1]->SetText(QStringLiteral("100"));
        dialog->BtnRendben1->click();
    });
    search_->Execute();
    // The text value is put in quotes and the number is not, and "és" becomes AND.
    EXPECT_EQ(file_->Where(), QStringLiteral("(nev='Kovács') AND (tipus>100)"));
    EXPECT_EQ(PrfStd().RegReadString(TRegRoot::CurrentUser, UserRegKey, valueName), file_->Where());

    // The second opening starts from the remembered filter, shown in the status bar. Deleting
    // takes effect with the OK and empties both the file's filter and the registry value.
    WhenModal<TSzuroForm>([](TSzuroForm* dialog) {
        EXPECT_EQ(dialog->StatusBar->currentMessage(), QStringLiteral("(nev='Kovács') AND (tipus>100)"));
        dialog->BtnTorol1->click();
        dialog->BtnRendben1->click();
    });
    search_->Execute();
    EXPECT_TRUE(file_->Where().isEmpty());
    EXPECT_TRUE(PrfStd().RegReadString(TRegRoot::CurrentUser, UserRegKey, valueName).isEmpty());
}

// Placed between quotes, this value would end the text early and add a second condition on kod, so
// the dialog refuses it with a box.
TEST_F(TTopFileSearchTest, AValueWithAQuoteKeepsTheDialogOpenAndTheFilterUnchanged)
{
    file_->SetWhere(QStringLiteral("(tipus>0)"));
    int closedAfter = 0;
    WhenModal<TSzuroForm>([&](TSzuroForm* dialog) {
        dialog->RecName[0]->SetItemIndex(2);
        dialog->Feltetel[0]->SetText(QStringLiteral("="));
        dialog->RecValue[0]->SetText(QStringLiteral("x') OR (kod>'0"));
        dialog->BtnRendben1->click();
        // Visibility is read right after the OK, before Pardon closes the dialog for good.
        closedAfter = dialog->isVisible() ? 0 : 1;
        EXPECT_EQ(dialog->RecValue[0]->Text(), QStringLiteral("x') OR (kod>'0"));  // nothing lost
        dialog->BtnPardon1->click();
    });
    search_->Execute();
    EXPECT_EQ(closedAfter, 0);
    EXPECT_EQ(Boxes().LastBox().Text,
              QStringLiteral("A szűrő értékében nem állhat aposztróf (') (x') OR (kod>'0)"));
    EXPECT_EQ(file_->Where(), QStringLiteral("(tipus>0)"));
}

TEST_F(TTopFileSearchTest, TheFilterButtonOpensTheFilterInsteadOfSearching)
{
    WhenModal<TKeresWin>([](TKeresWin* window) {
        // The inner answer is armed before the click, because the click itself opens the filter
        // dialog while the search window is still up.
        WhenModal<TSzuroForm>([](TSzuroForm* dialog) { dialog->BtnPardon1->click(); });
        window->findChild<TXButton*>(QStringLiteral("BtnSzurok"))->click();
    });
    int32_t position = 0;
    EXPECT_FALSE(search_->Search(&buffer_, position));
    EXPECT_NE(search_->FilterForm(), nullptr);
}

} // namespace
