// The partner discounts window FKV12 through the main menu's services: an
// empty file, the all-partners agreement, a duplicate, a missing partner,
// another workstation's change, the invalidation and a failed save that
// leaves the file as it was.
#include "app/masterdata/discounts/TArForm1.h"
#include "base/controls/TSuperIO.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYFEN.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>


namespace {

using ledger::GetText;
using Agreement = schema::UGYFEN_Record;

// Registered while the program starts, so that a second process can find the task by its name. It
// adds 1 to the discount of P00001; the test that runs it stores 2 first and expects 3 afterwards.
const bool kAgreementTask = otherworkstation::Register("discounts-agreement", [] {
    return ChangeStored<Agreement>("UGYFEN07.BDT", "P00001", 6, [](Agreement& agreement) { agreement.engedm += 1; });
});

class PartnerDiscountsTest : public CardsTest {
protected:
    // Logs in before opening the window by its menu code. The check here doesn't stop the test, so
    // callers assert the pointer again before using it.
    TArForm1* Window()
    {
        LoggedIn();
        auto* window = Run<TArForm1>("FKV12");
        EXPECT_NE(window, nullptr) << "FKV12 opens the partner discounts";
        return window;
    }

    // The name is read as UTF-8 because the tests use accented letters in it; the codes are plain
    // Latin letters and digits.
    void AddPartner(const char* code, const char* name)
    {
        schema::UGYFEL_Record partner{};
        ledger::PutText(partner.kod, 6, QString::fromLatin1(code));
        ledger::PutText(partner.nev, 40, QString::fromUtf8(name));
        Insert("UGYFEL07.BDT", partner);
    }

    // A new agreement typed and saved with "&Uj" (the window stays in new mode).
    void Type(TArForm1* window, const QString& code, double discount, int dateKind, std::initializer_list<int> kinds)
    {
        window->kod->SetText(code);
        window->engedm->SetAsDouble(discount);
        window->tipus->setCurrentIndex(dateKind);
        // A saved entry stays on screen in new mode, so its kinds would otherwise be added to the
        // ones chosen here.
        window->Kinds->clearSelection();
        for (int kind : kinds)
            window->Kinds->item(kind)->setSelected(true);
    }

    // Looks the agreement up by its six-character partner code; six spaces stand for the
    // all-partners agreement.
    bool StoredAgreement(const char* code, Agreement& agreement) { return Stored("UGYFEN07.BDT", agreement, code, 6); }
};

TEST_F(PartnerDiscountsTest, AnEmptyFileOpensBlankAndTheAllPartnersAgreementIsSavedOnce)
{
    TArForm1* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing);
    EXPECT_TRUE(window->kod->Text().trimmed().isEmpty());
    EXPECT_EQ(window->tipus->currentIndex(), 0);
    EXPECT_FALSE(window->BtnModos->isEnabled()) << "nothing to modify yet";
    EXPECT_EQ(window->Kinds->count(), 14);
    EXPECT_EQ(window->Kinds->item(13)->text(), QStringLiteral("Fizetési határidőhöz kötött felár"));

    window->BtnUjClick();
    ASSERT_EQ(window->Mode(), TMasterDataForm::NewRecord);
    // An empty code means all partners. Kinds are list positions, and each one becomes the bit of
    // its position in engjel: 0, 9 and 13 give 1, 512 and 8192.
    Type(window, QString(), 5, 1, {0, 9, 13});
    // In new mode the same button saves what was typed, where in browsing it starts a new entry.
    window->BtnUjClick();
    EXPECT_EQ(window->Mode(), TMasterDataForm::NewRecord) << "stays ready for the next agreement";
    EXPECT_EQ(window->kod->PostScript(), QStringLiteral("Minden partner"));
    EXPECT_DOUBLE_EQ(window->engedm->GetAsDouble(), 5) << "the saved values stay on screen";
    Agreement stored{};
    ASSERT_TRUE(StoredAgreement("      ", stored));
    EXPECT_FLOAT_EQ(stored.engedm, 5);
    EXPECT_EQ(stored.engjel, 1 | 512 | 8192);
    EXPECT_EQ(stored.stat, 2) << "date kind 1 is stored as 2";

    // Taken after the good save, so that an empty ChangedSince proves the second attempt wrote
    // nothing.
    const auto store = StoreCopy();
    // Nothing is retyped: the values left on screen carry the same blank code, which makes this a
    // duplicate.
    window->BtnUjClick();
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett")) << "the blank code has no brackets";
    EXPECT_EQ(window->Mode(), TMasterDataForm::NewRecord);
    EXPECT_EQ(ChangedSince(store), "");
    // Leaves new mode without saving. The file now holds an agreement, so modifying is enabled,
    // unlike at the start.
    window->BtnPardonClick();
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing);
    EXPECT_TRUE(window->BtnModos->isEnabled());
}

TEST_F(PartnerDiscountsTest, APartnerMustExistAndADuplicateKeepsTheEntries)
{
    TArForm1* window = Window();
    ASSERT_NE(window, nullptr);
    AddPartner("P00001", "Kovács Kft.");
    window->BtnUjClick();
    Type(window, QStringLiteral("NINCS"), 3, 0, {1});
    auto store = StoreCopy();
    window->BtnUjClick();
    EXPECT_EQ(LastText(), QStringLiteral("A partner hiányzik a törzsből (NINCS)"));
    EXPECT_EQ(ChangedSince(store), "");

    Type(window, QStringLiteral("P00001"), 3, 4, {1, 2});
    // Saves like the other button but goes back to browsing, which is how the test tells that the
    // save was accepted.
    window->BtnRendbenClick();
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing) << LastText().toStdString();
    EXPECT_EQ(window->kod->PostScript(), QStringLiteral("Kovács Kft."));
    Agreement stored{};
    ASSERT_TRUE(StoredAgreement("P00001", stored));
    // Date kind 4 is stored as 5. The shift by one keeps 0 free for an invalidated agreement, as
    // the last test shows.
    EXPECT_EQ(stored.stat, 5);
    EXPECT_EQ(stored.engjel, 2 | 4);

    window->BtnUjClick();
    Type(window, QStringLiteral("P00001"), 7, 0, {});
    // Copied again because the accepted save above changed the store.
    store = StoreCopy();
    window->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett (P00001)"));
    EXPECT_EQ(ChangedSince(store), "");
    EXPECT_EQ(window->Mode(), TMasterDataForm::NewRecord) << "a refused save keeps the entries";
    EXPECT_DOUBLE_EQ(window->engedm->GetAsDouble(), 7);
    ASSERT_TRUE(StoredAgreement("P00001", stored));
    // The stored discount is still the 3 of the first save, while the refused 7 remains on screen.
    EXPECT_FLOAT_EQ(stored.engedm, 3);
}

TEST_F(PartnerDiscountsTest, AnAgreementChangedElsewhereIsNotOverwritten)
{
    TArForm1* window = Window();
    ASSERT_NE(window, nullptr);
    AddPartner("P00001", "Kovács Kft.");
    AddPartner("P00002", "Nagy Bt.");
    for (const char* code : {"P00001", "P00002"}) {
        window->BtnUjClick();
        Type(window, QString::fromLatin1(code), 2, 0, {0});
        window->BtnRendbenClick();
        ASSERT_EQ(window->Mode(), TMasterDataForm::Browsing) << LastText().toStdString();
    }
    // The window stands on the agreement saved last. The outside change below must hit this very
    // record, or there would be no conflict to notice.
    ASSERT_EQ(GetText(window->Current().ugyf, 6), QStringLiteral("P00002"));

    window->BtnModosClick();
    ASSERT_EQ(window->Mode(), TMasterDataForm::Modification);
    window->engedm->SetAsDouble(9);
    // The order matters: the change comes after modification has begun and before it is saved, so
    // the window still works from the discount of 2 while the file holds 4.
    ChangeElsewhere<Agreement>("UGYFEN07.BDT", "P00002", 6, [](Agreement& agreement) { agreement.engedm = 4; });
    // Dumped after the outside change, so the later comparison expects the 4 to be there and
    // neither the 9 nor the other code.
    const auto before = Dump("UGYFEN07.BDT", sizeof(Agreement));
    const auto store = StoreCopy();
    window->BtnModosClick();
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(ChangedSince(store), "");
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing);
    // The typed 9 is dropped and the reread 4 takes its place, so the user decides again from the
    // current values.
    EXPECT_DOUBLE_EQ(window->engedm->GetAsDouble(), 4) << "the stored agreement is shown";

    // Changing the code to one another agreement has is refused with the code.
    window->BtnModosClick();
    window->kod->SetText(QStringLiteral("P00001"));
    window->BtnModosClick();
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett (P00001)"));
    EXPECT_EQ(window->Mode(), TMasterDataForm::Modification);
    EXPECT_EQ(Dump("UGYFEN07.BDT", sizeof(Agreement)), before);
    // Gives up the changed code; the next modification starts again from P00002 with its discount
    // of 4.
    window->BtnPardonClick();

    // A modification after the change: the fresh image is compared.
    window->BtnModosClick();
    window->engedm->SetAsDouble(6);
    window->BtnRendbenClick();
    Agreement stored{};
    ASSERT_TRUE(StoredAgreement("P00002", stored));
    // This save goes through because the window reread the record after the conflict. Had it kept
    // the first image with 2, the save would be refused again.
    EXPECT_FLOAT_EQ(stored.engedm, 6);
}

TEST_F(PartnerDiscountsTest, AnAgreementChangedByAnotherProcessIsNotOverwritten)
{
    TArForm1* window = Window();
    ASSERT_NE(window, nullptr);
    AddPartner("P00001", "Kovács Kft.");
    window->BtnUjClick();
    Type(window, QStringLiteral("P00001"), 2, 0, {0});
    window->BtnRendbenClick();
    ASSERT_EQ(window->Mode(), TMasterDataForm::Browsing) << LastText().toStdString();
    window->BtnModosClick();
    window->engedm->SetAsDouble(9);
    // Runs the task registered at the top in a process of its own, between the start of the
    // modification and its save; 0 means it succeeded. The previous test makes its change without
    // such a process.
    ASSERT_EQ(otherworkstation::Run("discounts-agreement"), 0);
    const auto changed = Dump("UGYFEN07.BDT", sizeof(Agreement));
    window->BtnModosClick();
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(Dump("UGYFEN07.BDT", sizeof(Agreement)), changed);
    Agreement stored{};
    ASSERT_TRUE(StoredAgreement("P00001", stored));
    // 2 was saved, the other process made it 3, and the 9 typed here was refused.
    EXPECT_FLOAT_EQ(stored.engedm, 3) << "the other process's change stays";
}

TEST_F(PartnerDiscountsTest, TheModificationMenuDuringANewEntryWritesNothing)
{
    TArForm1* window = Window();
    ASSERT_NE(window, nullptr);
    window->BtnUjClick();
    Type(window, QString(), 5, 0, {0});
    const auto store = StoreCopy();
    ASSERT_NE(window->MenuModos, nullptr);
    // Goes through the menu action instead of the button. In new mode it must neither save the
    // entry nor switch to modification, as the mode, the discount and the store show.
    window->MenuModos->trigger();
    EXPECT_EQ(window->Mode(), TMasterDataForm::NewRecord);
    EXPECT_DOUBLE_EQ(window->engedm->GetAsDouble(), 5) << "the entries stay";
    EXPECT_EQ(ChangedSince(store), "");
}

TEST_F(PartnerDiscountsTest, TheInvalidationAsksAndStoresStatZero)
{
    TArForm1* window = Window();
    ASSERT_NE(window, nullptr);
    window->BtnUjClick();
    Type(window, QString(), 1, 2, {});
    window->BtnRendbenClick();
    ASSERT_EQ(window->Mode(), TMasterDataForm::Browsing);
    // The answer has to be given before the click, because the question is asked and answered
    // within the call.
    boxes_.Answer(mrNo);
    window->RekordErvtlenClick();
    Agreement stored{};
    ASSERT_TRUE(StoredAgreement("      ", stored));
    // Date kind 2 is stored as 3, and refusing the question leaves it so.
    EXPECT_EQ(stored.stat, 3) << "No leaves it valid";
    boxes_.Answer(mrYes);
    window->RekordErvtlenClick();
    ASSERT_TRUE(StoredAgreement("      ", stored));
    // The record stays in the file and is still found by its key; it is marked by stat alone. The
    // window's own copy must follow, or it would go on showing the agreement as valid.
    EXPECT_EQ(stored.stat, 0);
    EXPECT_EQ(window->Current().stat, 0);
}

} // namespace
