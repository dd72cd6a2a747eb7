// "Változat" and "Változatok": the variant number offered, the name made for
// a blank one, the checks of "&Rendben" and the variants listed.
#include "app/production/bom/TfrmAnyagnormaValtozat.h"
#include "app/production/bom/TfrmAnyagnormaValtozatok.h"

#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The text in the records' code page, blank-padded.
void VariantDialogsPut(char* field, int width, const char* text)
{
    // The width is counted in stored bytes, not in those of the UTF-8 literal: "Első" takes 4
    // here, 5 in the source. The converted text must fit the field, and no terminating zero is
    // written.
    const QByteArray stored = ToCp1250(QString::fromUtf8(text));
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, stored.constData(), size_t(stored.size()));
}

// Gives each test an article P0006 with variants 1 and 3. The gap at 2 is what the tests of a new
// variant rely on.
class VariantDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("STRFEJ.BDT"), QStringLiteral("STRTET.BDT"), QStringLiteral("CTORZS.BDT")});
        AddArticle("P0006", "Asztal");
        AddHeader("P0006", 1, "Első");
        AddHeader("P0006", 3, "Harmadik");
    }

    void AddArticle(const char* code, const char* name)
    {
        auto article = Zero<schema::CTORZS_Record>();
        VariantDialogsPut(article.ckod, 8, code);
        VariantDialogsPut(article.cnev, 40, name);
        article.stat = 1;
        article.isz = 5;
        InsertRecord(man_.Ctorzs(), article);
    }
    void AddHeader(const char* code, uint8_t variant, const char* name, uint8_t kind = 0)
    {
        auto header = Zero<schema::STRFEJ_Record>();
        VariantDialogsPut(header.kod, 8, code);
        header.varia = variant;
        VariantDialogsPut(header.nev, 20, name);
        header.tipus = kind;
        InsertRecord(man_.Strfej(), header);
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    // Members are destroyed in reverse order, so the table manager goes before the installation
    // its tables live in.
    TTopMan man_;
};

TEST_F(VariantDialogsTest, ANewVariantTakesTheLowestFreeNumberAndABlankNameIsMade)
{
    // The dialog is not shown here; the test fills the fields and calls the exit handlers itself,
    // in the order a user would leave them.
    TfrmAnyagnormaValtozat dialog(man_, false);
    dialog.ioCikk->SetText(QStringLiteral("P0006"));
    dialog.CikkExit();
    EXPECT_EQ(dialog.ioCikk->PostScript(), QStringLiteral("Asztal"));
    // Variants 1 and 3 are stored, so the lowest free number is 2, not the 4 after the highest.
    EXPECT_EQ(dialog.ioValtozat->GetAsInteger(), 2);
    const struct {
        int typed;
        int kept;
    } cases[] = {{3, 2}, {1, 2}, {0, 2}, {5, 5}, {2, 2}};
    // The taken numbers 3 and 1 and the invalid 0 fall back to 2, while the free 5 stays. The last
    // case puts the field back to 2, which the name made below needs.
    for (const auto& c : cases) {
        dialog.ioValtozat->SetAsInteger(c.typed);
        dialog.ValtozatExit();
        EXPECT_EQ(dialog.ioValtozat->GetAsInteger(), c.kept) << c.typed;
    }
    // With the name blank, leaving the field joins article code and variant, "P0006" and 2, to
    // "P0006-2". A name already typed is kept, as the second call shows.
    dialog.NevExit();
    EXPECT_EQ(dialog.ioNev->Text(), QStringLiteral("P0006-2"));
    dialog.ioNev->SetText(QStringLiteral("Saját"));
    dialog.NevExit();
    EXPECT_EQ(dialog.ioNev->Text(), QStringLiteral("Saját"));

    // An unknown article empties the code and also the name typed for the previous one, so "Saját"
    // cannot end up on another article.
    dialog.ioCikk->SetText(QStringLiteral("NINCS"));
    dialog.CikkExit();
    EXPECT_EQ(dialog.ioCikk->Text(), QString());
    EXPECT_EQ(dialog.ioNev->Text(), QString());
    EXPECT_EQ(dialog.ioCikk->PostScript(), QStringLiteral("Hibás adat!"));
    // The answer is given first because the box comes up inside the execute call.
    boxes_.Answer(mrOk);
    dialog.acRendbenExecute();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A cikk mező kitöltése kötelező!"));
    EXPECT_EQ(dialog.result(), 0) << "the dialog stays";
}

TEST_F(VariantDialogsTest, TheProgramsNewHeaderDialogReturnsTheEntryAndRefusesWhenEveryNumberIsTaken)
{
    // NewBomHeader does not return until its dialog closes, so the steps to run in it are
    // registered beforehand.
    WhenModal<TfrmAnyagnormaValtozat>([](TfrmAnyagnormaValtozat* dialog) {
        dialog->ioCikk->SetText(QStringLiteral("P0006"));
        dialog->CikkExit();
        dialog->ioTipus->SetItemIndex(1);
        dialog->NevExit();
        dialog->btnRendben->click();
    });
    TBomHeaderEntry entry;
    ASSERT_TRUE(NewBomHeader(man_, nullptr, entry));
    // The code comes back padded with blanks to the eight bytes of the record field, ready for use
    // in a key.
    EXPECT_EQ(entry.Code, "P0006   ");
    EXPECT_EQ(entry.Variant, 2);
    EXPECT_EQ(entry.Kind, 1);
    EXPECT_EQ(entry.Name, QStringLiteral("P0006-2"));

    AddArticle("TELE", "Tele");
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int variant = 1; variant <= 255; ++variant)
        AddHeader("TELE", uint8_t(variant), "");
    WhenModal<TfrmAnyagnormaValtozat>([this](TfrmAnyagnormaValtozat* dialog) {
        dialog->ioCikk->SetText(QStringLiteral("TELE"));
        dialog->CikkExit();
        dialog->ioNev->SetText(QStringLiteral("Még egy"));
        boxes_.Answer(mrOk);
        dialog->btnRendben->click();
        EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs szabad változatszám"));
        // The refusal leaves the dialog open, so it has to be closed here; otherwise the call
        // below would not return.
        dialog->btnPardon->click();
    });
    EXPECT_FALSE(NewBomHeader(man_, nullptr, entry));
}

TEST_F(VariantDialogsTest, ModifyingShowsTheStoredKindAndNameAndReturnsTheEntered)
{
    // Kind 1 differs from the zero of an untouched field, so the check in the dialog proves that
    // the stored kind was loaded.
    AddHeader("P0006", 4, "Negyedik", 1);
    WhenModal<TfrmAnyagnormaValtozat>([](TfrmAnyagnormaValtozat* dialog) {
        EXPECT_EQ(dialog->ioTipus->GetItemIndex(), 1);
        EXPECT_EQ(dialog->ioNev->Text(), QStringLiteral("Negyedik"));
        EXPECT_EQ(dialog->ioValtozat->GetAsInteger(), 4);
        dialog->ioTipus->SetItemIndex(0);
        dialog->ioNev->SetText(QStringLiteral("Új név"));
        dialog->btnRendben->click();
    });
    // Starting from -1 shows that the 0 checked below was written by the call.
    int kind = -1;
    QString name;
    ASSERT_TRUE(ModifyBomHeader(man_, nullptr, "P0006", 4, kind, name));
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(name, QStringLiteral("Új név"));
    // No dialog steps are registered for this call: a missing header has to give false before any
    // dialog waits for input.
    EXPECT_FALSE(ModifyBomHeader(man_, nullptr, "P0006", 9, kind, name)) << "a header deleted meanwhile";
}

TEST_F(VariantDialogsTest, TheVariantsOfAnArticleAreListedAndOneIsPicked)
{
    // Variant 2 has a blank name, so the list makes "Szék - 2" from the article's name and the
    // number. The header of P0008 checks that the listing stops at the article's own variants.
    AddArticle("P0007", "Szék");
    AddHeader("P0007", 2, "");
    AddHeader("P0007", 5, "Kárpitos");
    AddHeader("P0008", 1, "Másik cikké");
    {
        // Row 0 stands for no variant and yields 0, so the row of a variant is not its number:
        // variant 5 is in row 2.
        TfrmAnyagnormaValtozatok dialog(man_, "P0007", 0);
        QStringList texts;
        for (int n = 0; n < dialog.lvValtozatok->topLevelItemCount(); ++n)
            texts << dialog.lvValtozatok->topLevelItem(n)->text(0);
        EXPECT_EQ(texts, (QStringList{"<nincs>", "Szék - 2", "Kárpitos"}));
        EXPECT_EQ(dialog.SelectedVariant(), 0);
    }
    // Row 2 yields variant 5 and row 0 yields 0. Cancelling returns the variant passed in, 2. A
    // pickRow of -2 confirms without choosing, which returns 5 only if the current variant was
    // preselected.
    const struct {
        int current;
        int pickRow;  // -1: cancelled
        int expected;
    } cases[] = {{0, 2, 5}, {5, 0, 0}, {2, -1, 2}, {5, -2, 5}};
    for (const auto& c : cases) {
        WhenModal<TfrmAnyagnormaValtozatok>([c](TfrmAnyagnormaValtozatok* dialog) {
            if (c.pickRow == -2) {  // the current one is selected at the start
                dialog->btnRendben->click();
                return;
            }
            if (c.pickRow < 0) {
                dialog->btnPardon->click();
                return;
            }
            dialog->lvValtozatok->setCurrentItem(dialog->lvValtozatok->topLevelItem(c.pickRow));
            dialog->btnRendben->click();
        });
        EXPECT_EQ(PickBomVariant(man_, nullptr, "P0007", c.current), c.expected) << c.current << " " << c.pickRow;
    }
    EXPECT_THROW(TfrmAnyagnormaValtozatok(man_, "NINCS", 0), EBorvikaException);
}

} // namespace
