// The promotions window ERT02 opened by its menu code after a login: the
// new promotions of ticked partners by ticked articles, the terms it
// refuses, the change of one and the delete of the selected ones.
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/masterdata/promotions/TAkcioForm.h"
#include "app/masterdata/promotions/TAkcioModForm.h"
#include "app/masterdata/promotions/TAkcioUjForm.h"
#include "app/masterdata/promotions/rules/PromotionStore.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "schema/records/AKCIOK.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QTest>

#include <QLabel>
#include <QTreeWidget>

namespace {

// Each test starts with the same small store: three partners with kinds 16, one with kinds 0, and
// two articles. The counts the tests expect rest on these numbers: with everything listed ticked,
// one pass of the new dialog makes 3 x 2 = 6 promotions.
class PromotionWindowTest : public CardsTest {
protected:
    PromotionWindowTest()
    {
        LoggedIn();
        AddPartner("V00001", "Első Vevő", 16);
        AddPartner("V00002", "Második Vevő", 16);
        AddPartner("V00003", "Harmadik Vevő", 16);
        // Differs from the three before it only in its kinds, 0 instead of 16. If the dialog
        // listed it as well, the first test would find 4 x 2 = 8 promotions instead of 6.
        AddPartner("SZ0001", "Csak szállító", 0);
        AddArticle("C001", "Alma");
        AddArticle("C002", "Barack");
    }

    void AddPartner(const char* code, const char* name, uint8_t kinds)
    {
        schema::UGYFEL_Record partner{};
        // Blanks go into the numeric fields too, so a number that is not set below holds 0x20
        // bytes and not 0. A test that relies on another numeric field must set it here first.
        std::memset(&partner, ' ', sizeof partner);
        ledger::PutText(partner.kod, 6, QString::fromLatin1(code));
        ledger::PutText(partner.nev, 40, QString::fromUtf8(name));
        ledger::PutText(partner.varos, 30, QStringLiteral("Budapest"));
        ledger::PutText(partner.utca, 30, QStringLiteral("Fő utca 1."));
        partner.irsz = 1011;
        partner.kapcs = kinds;
        partner.ervenyes = 1;
        Insert("UGYFEL07.BDT", partner);
    }

    void AddArticle(const char* code, const char* name)
    {
        schema::CTORZS_Record article{};
        std::memset(&article, ' ', sizeof article);
        ledger::PutText(article.ckod, 8, QString::fromLatin1(code));
        ledger::PutText(article.cnev, 40, QString::fromUtf8(name));
        article.isz = 5;
        article.stat = 1;
        article.ar = 1000;
        Insert("CTORZS07.BDT", article);
    }

    // The raw bytes of the stored records, one array for each. The size passed must be that of the
    // record, because the tests lay AKCIOK_Record over these bytes.
    std::vector<QByteArray> Promotions() { return Dump("AKCIOK.BDT", sizeof(schema::AKCIOK_Record)); }

    static void TickAll(QTreeWidget* list)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }

    // "&Uj" with every listed partner and article ticked and the terms given.
    void AddAll(TAkcioForm* form, const QString& from, const QString& to, const QString& amount, int type)
    {
        // The handler is set up before the click below, because the dialog is modal and the click
        // does not return while it is open. The references it captures stay valid for that time,
        // as AddAll is still running.
        WhenModal<TAkcioUjForm>([&](TAkcioUjForm* dialog) {
            dialog->UgyfTip->SetItemIndex(0);
            // The lists must be filled before TickAll runs: on an empty list it ticks nothing, and
            // there would be no pair to store.
            dialog->FillPartners(0);
            dialog->CikkTip->SetItemIndex(0);
            dialog->FillArticles(0);
            TickAll(dialog->lvUgyfel);
            TickAll(dialog->lvCtorzs);
            // The terms go in as typed text, so the checks of the dialog itself decide about them
            // and a test can pass values that are refused.
            dialog->Datumtol->SetText(from);
            dialog->Datumig->SetText(to);
            dialog->Engedmeny->SetText(amount);
            dialog->sioTipus->SetItemIndex(type);
            dialog->BtnRendben->click();
        });
        form->BtnUj->click();
    }
};

TEST_F(PromotionWindowTest, ThreePartnersByTwoArticlesMakeSixPromotionsListedWithTheirNames)
{
    auto* form = Run<TAkcioForm>("ERT02");
    ASSERT_NE(form, nullptr) << "ERT02 opens the promotions";
    // An empty file at the start makes the six records found below the work of this one pass.
    EXPECT_TRUE(Promotions().empty());
    AddAll(form, QStringLiteral("2007.03.01"), QStringLiteral("2007.03.31"), QStringLiteral("12.5"), 1);
    const std::vector<QByteArray> stored = Promotions();
    ASSERT_EQ(stored.size(), 6u) << "the supplier-only partner is not listed";
    QStringList pairs;
    for (const QByteArray& bytes : stored) {
        const auto& record = *reinterpret_cast<const schema::AKCIOK_Record*>(bytes.constData());
        // The code fields are blank-padded and have no closing zero, hence the explicit lengths 6
        // and 8. "V00001/C001    " becomes "V00001/C001" once simplified() drops the trailing
        // blanks.
        pairs << QString::fromLatin1(QByteArray(record.ugyf, 6) + '/' + QByteArray(record.cikk, 8)).simplified();
        // A date is kept as four bytes: century, year, month and day. 2007.03.01 gives 20, 7, 3,
        // 1, so 0x14 is the 20; in the last day below 0x1f is the 31.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.dtol), 4), QByteArray("\x14\x07\x03\x01", 4));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.dig), 4), QByteArray("\x14\x07\x03\x1f", 4));
        EXPECT_FLOAT_EQ(record.ertek, 12.5f);
        EXPECT_EQ(record.tipus, 1);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.res27), 100), QByteArray(100, '\0'));
    }
    // The comparison minds the order: partner by partner, and within a partner article by article.
    EXPECT_EQ(pairs, QStringList({"V00001/C001", "V00001/C002", "V00002/C001", "V00002/C002", "V00003/C001",
                                  "V00003/C002"}));
    // Both labels describe the first promotion, V00001 with C001. The partner text is put together
    // from the name, town and street that AddPartner stored.
    EXPECT_EQ(form->SbUgyfel->text(), QStringLiteral("Partner: Első Vevő Budapest,Fő utca 1."));
    EXPECT_EQ(form->SbCikk->text(), QStringLiteral("Cikk neve: Alma"));
    form->close();
}

// By keys: Tab goes from each list kind to its own list, then on to the
// other kind, its list and the period (the partner list once came after both kinds).
TEST_F(PromotionWindowTest, TabTakesEachListRightAfterItsKind)
{
    auto* form = Run<TAkcioForm>("ERT02");
    ASSERT_NE(form, nullptr);
    QStringList reached;
    WhenModal<TAkcioUjForm>([&](TAkcioUjForm* dialog) {
        // Lets the dialog finish showing itself before the focus is moved.
        QCoreApplication::processEvents();
        dialog->UgyfTip->setFocus(Qt::TabFocusReason);
        for (QWidget* step : std::initializer_list<QWidget*>{dialog->lvUgyfel, dialog->CikkTip, dialog->lvCtorzs,
                                                             dialog->Datumtol}) {
            // The key goes to whatever has the focus now, so each step starts where the one before
            // ended and a wrong turn shows in the later steps as well.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // A control may pass the focus to a widget inside it, so a descendant of the expected
            // control counts too. Anything else is noted as "?", which leaves the place of the
            // failed step visible in the list.
            reached << (focus == step || step->isAncestorOf(focus) ? step->objectName() : QStringLiteral("?"));
        }
        // Closes the dialog without saving, which lets the click on BtnUj below return.
        dialog->BtnPardon->click();
    });
    form->BtnUj->click();
    EXPECT_EQ(reached, QStringList({"lvUgyfel", "CikkTip", "lvCtorzs", "Datumtol"}));
    form->close();
}

TEST_F(PromotionWindowTest, RefusedTermsWriteNothingAndSaySo)
{
    auto* form = Run<TAkcioForm>("ERT02");
    ASSERT_NE(form, nullptr);
    // Type -1 leaves the type unchosen. Types 0 and 1 take a percentage from 0 to 100, so 100.5
    // and -1 get the same message; type 2 takes a price, so -5 is refused with a message of its
    // own.
    const struct {
        const char* from;
        const char* to;
        const char* amount;
        int type;
        const char* message;
    } cases[] = {
        {"2007.03.01", "2007.03.31", "10", -1, "Az akció típusa nincs kiválasztva"},
        {"2007.03.31", "2007.03.01", "10", 0, "Az akció utolsó napja nem lehet korábbi az elsőnél"},
        {"2007.03.01", "2007.03.31", "100.5", 0, "Az engedmény 0 és 100 % között lehet"},
        {"2007.03.01", "2007.03.31", "-1", 1, "Az engedmény 0 és 100 % között lehet"},
        {"2007.03.01", "2007.03.31", "-5", 2, "Nem lehet negatív értéket rögzíteni"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        AddAll(form, QString::fromLatin1(c.from), QString::fromLatin1(c.to), QString::fromLatin1(c.amount), c.type);
        EXPECT_EQ(LastText(), QString::fromUtf8(c.message));
        // Six pairs are ticked in each case, so an empty file also shows that no part of them was
        // written before the refusal.
        EXPECT_TRUE(Promotions().empty());
    }
    // The edges themselves are taken: one day, 0 and 100 %, a price of 0.
    AddAll(form, QStringLiteral("2007.03.01"), QStringLiteral("2007.03.01"), QStringLiteral("100"), 0);
    AddAll(form, QStringLiteral("2007.03.01"), QStringLiteral("2007.03.01"), QStringLiteral("0"), 2);
    // Two passes of six. Both use the same pairs and the same day, so a second promotion for a
    // partner and article on a day that already has one is stored beside it.
    EXPECT_EQ(Promotions().size(), 12u);
    form->close();
}

TEST_F(PromotionWindowTest, ChangeKeepsTheReservedBytesAndDeleteTakesTheSelected)
{
    {
        // The inner block closes this table before the window opens the same file.
        TTopFile akciok(QStringLiteral("adat"), QStringLiteral("AKCIOK.BDT"), 0, nullptr);
        promotions::TPromotionTerms terms{{20, 7, 1, 1}, {20, 7, 1, 31}, 5, 0};
        ASSERT_EQ(promotions::AddPromotions(akciok, {"V00001", "V00002"}, {"C001"}, terms), 2);
        schema::AKCIOK_Record record{};
        uint8_t key[engine::kMaxKeyLength] = {};
        // The update below writes back the record this call has just read, so the read has to come
        // first.
        ASSERT_TRUE(QuietOp(akciok, engine::op::kGetFirst, &record, sizeof record, 0, key));
        // A mark in the reserved bytes, which the dialog has no field for. It survives only if the
        // change starts from the stored record and not from an empty one.
        record.res27[10] = 0x5A;
        ASSERT_TRUE(QuietOp(akciok, engine::op::kUpdate, &record, sizeof record, 0, key));
    }
    auto* form = Run<TAkcioForm>("ERT02");
    ASSERT_NE(form, nullptr);
    WhenModal<TAkcioModForm>([](TAkcioModForm* dialog) {
        EXPECT_EQ(dialog->sioUgyfel->Text(), QStringLiteral("V00001"));
        EXPECT_EQ(dialog->sioCikk->PostScript(), QStringLiteral("Alma"));
        dialog->sioCikk->SetText(QStringLiteral("C002"));
        // 990 would be refused as a percentage. It is accepted because the type becomes 2, a
        // price, in the same change.
        dialog->sioEngedmeny->SetText(QStringLiteral("990"));
        dialog->sioTipus->SetItemIndex(2);
        dialog->BtnRendben->click();
    });
    form->BtnModos->click();
    std::vector<QByteArray> stored = Promotions();
    // Still two records: the change rewrites the one it was opened on and adds none.
    ASSERT_EQ(stored.size(), 2u);
    const auto& changed = *reinterpret_cast<const schema::AKCIOK_Record*>(stored[0].constData());
    EXPECT_EQ(QByteArray(changed.cikk, 8), QByteArray("C002    "));
    EXPECT_FLOAT_EQ(changed.ertek, 990);
    EXPECT_EQ(changed.tipus, 2);
    EXPECT_EQ(changed.res27[10], 0x5A) << "the reserved bytes stay";

    // The delete works on the selection, so the record under the cursor is put into it first. One
    // of the two records must remain.
    form->blAkciok->Selection = {form->blAkciok->CurrentPos};
    form->BtnTorol->click();
    stored = Promotions();
    ASSERT_EQ(stored.size(), 1u);
    form->close();
}

} // namespace
