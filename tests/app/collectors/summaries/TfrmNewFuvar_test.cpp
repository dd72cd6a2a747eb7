// The freight summary dialog as its callers run it: which notes it lists
// and ticks, that a note of another summary moves on saving, that
// "&Rendben" needs a plate, the sort and search of the note list and the
// settings it keeps.
#include "app/collectors/summaries/TfrmNewFuvar.h"

#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/helpers/UserRegIni.h"
#include "tests/app/collectors/summaries/CollectorFixture.h"
#include "tests/kit/WhenModal.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace collectortest {
namespace {

using collectors::TfrmNewFuvar;

// Fixture with two summaries, 8 and 9, and three delivery notes: SL1 linked to 8, SL2 to none, SL3
// to 9. A note holds its summary's code in the header field fuvarossz, and 0 means it is on no
// summary. Tests drive the dialog and then read the links back from the table.
class NewFuvarTest : public CollectorTest {
protected:
    void SetUp() override
    {
        CollectorTest::SetUp();
        AddPartner("P1", "Kereskedő Kft");
        AddPartner("P2", "Áruház Bt", 16, 0, "Baja", "Híd utca 9.");
        AddArticle("ALMA", "Alma");
        AddArticle("KORTE", "Körte");
        AddCollector(8, 7, "Hétfő", "P1");
        AddCollector(9, 7, "Kedd");
        Note("SL1", "P1", 8);
        Note("SL2", "P2", 0);
        Note("SL3", "P1", 9);  // on the other summary
        // The dialog keeps this setting from one run to the next, so it is put to "0" here to let
        // a test start with notes of summaries hidden, whatever an earlier test left behind.
        WriteUserRegString(QStringLiteral("FuvarKiszallitva"), QStringLiteral("0"));
    }

    // Adds a voucher with two items and then links it to a summary in a second step, by changing
    // the stored header.
    void Note(const char* number, const char* partner, int32_t summary)
    {
        vouchers::THeader header =
            AddVoucher(12, number, partner, 0, {{"T1", "ALMA", 2, 100}, {"T2", "KORTE", 1.5f, 50}});
        // The update writes the whole record, so the link is set on the header as stored and not
        // on the one AddVoucher handed back.
        header = Stored(header);
        header.fuvarossz = summary;
        uint8_t key[engine::kMaxKeyLength] = {};
        // A failed ASSERT leaves only this helper. SetUp would go on, and the missing link would
        // show up later in the expected lists.
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key));
    }

    // Turns the note list into one string a row: tick mark, note number, partner code. A ticked
    // SL1 of P1 gives "x SL1 P1", and an unticked one starts with two spaces.
    static QStringList Rows(const QTreeWidget& list)
    {
        QStringList rows;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list.topLevelItem(row);
            // Column 0 holds a voucher reference whose parts are joined by '-'; part 1 is the
            // number. A note number with a '-' of its own would be cut short here.
            rows << QString::fromLatin1(item->checkState(0) == Qt::Checked ? "x " : "  ")
                        + item->text(0).section(u'-', 1, 1).trimmed() + u' ' + item->text(1);
        }
        return rows;
    }

    // Reads the links from the table itself, so that a test sees what was saved and not what the
    // dialog shows. Numbers come in the order of key 0.
    QStringList LinkedTo(int32_t code)
    {
        QStringList numbers;
        vouchers::THeader header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        // Walks the whole table: kGetFirst sets the position, each kGetNext moves it on, and a
        // false return ends the loop. An empty table gives an empty list.
        for (bool found = man_.Bizfej()->btrv(engine::op::kGetFirst, &header, 0, key); found;
             found = man_.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key))
            if (header.fuvarossz == code)
                numbers << QString::fromLatin1(header.bszam, 8).trimmed();
        return numbers;
    }

    // Sets the period to March 2007. ModifySummary is given its period by the caller; dialogs
    // opened in another way get it from here, before the list is filled.
    static void SetDates(TfrmNewFuvar* dialog)
    {
        dialog->ioDatumTol->setText(QStringLiteral("2007.03.01"));
        dialog->ioDatumIg->setText(QStringLiteral("2007.03.31"));
    }
};

TEST_F(NewFuvarTest, ANoteOfAnotherSummaryShowsOnlyWhenAskedForAndMovesOnSaving)
{
    QStringList before, after, items;
    bool colouredRed = false;
    // The steps must be handed over before ModifySummary is called, because that call does not
    // return until the dialog closes. They write to the locals captured by reference, which are
    // checked afterwards.
    WhenModal<TfrmNewFuvar>([&](TfrmNewFuvar* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fuvarösszesítő módosítása"));
        EXPECT_TRUE(dialog->cbKiszallitva->isChecked());
        EXPECT_EQ(dialog->ioName->text(), QStringLiteral("Hétfő"));
        EXPECT_EQ(dialog->VezetoNev->text(), QStringLiteral("Kereskedő Kft"));
        dialog->cbKiszallitva->setChecked(false);
        dialog->btnFrissitesClick();  // SL1 ticked: the refill asks
        before = Rows(*dialog->lvBizfej);
        // The second refill finds only the unticked SL2 in the list, so it asks nothing and one
        // queued answer is enough.
        dialog->cbKiszallitva->setChecked(true);
        dialog->btnFrissitesClick();
        after = Rows(*dialog->lvBizfej);
        // Ticks the note of summary 9 and keeps its colour while the dialog still exists; the
        // items cannot be read after it has closed.
        for (int row = 0; row < dialog->lvBizfej->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = dialog->lvBizfej->topLevelItem(row);
            if (item->text(0).contains(QStringLiteral("SL3"))) {
                colouredRed = item->foreground(0).color() == QColor(Qt::red);
                item->setCheckState(0, Qt::Checked);
                // SL3 has to be the current row before the item list below is read. The notes of
                // this fixture all carry the same two articles.
                dialog->lvBizfej->setCurrentItem(item);
            }
        }
        for (int row = 0; row < dialog->lvBiztet->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = dialog->lvBiztet->topLevelItem(row);
            items << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2) + u'|' + item->text(3);
        }
        dialog->btnRendben->click();
    });
    // Queued ahead of the dialog, as the question comes up while ModifySummary is still running.
    boxes_.Answer(mrYes);  // the refill with SL1 ticked
    ASSERT_TRUE(TfrmNewFuvar::ModifySummary(nullptr, man_, 8, PackedDate{20, 7, 3, 1}, PackedDate{20, 7, 3, 31}));
    // Without "F&uvarlevélen kiszállítva" no note of a summary shows, not
    // even of the one being changed.
    EXPECT_EQ(before, (QStringList{"  SL2 P2"}));
    // SL1 is ticked again after the refill because the table still links it to summary 8. SL3 is
    // listed without a tick, since it belongs to 9.
    EXPECT_EQ(after, (QStringList{"x SL1 P1", "  SL2 P2", "  SL3 P1"}));
    EXPECT_TRUE(colouredRed);
    // The quantity is shown without decimals: KORTE was stored with 1.5 and reads 2.
    EXPECT_EQ(items, (QStringList{"ALMA|Alma|2|db", "KORTE|Körte|2|db"}));
    EXPECT_EQ(LinkedTo(8), (QStringList{"SL1", "SL3"}));
    // A note has room for one summary code, so giving SL3 to summary 8 takes it away from 9.
    EXPECT_EQ(LinkedTo(9), QStringList());
}

TEST_F(NewFuvarTest, RendbenNeedsAPlateAndAsksWhenNoNoteIsTicked)
{
    struct TStep {
        const char* plate;
        bool enabled;
    };
    bool answeredNo = false;
    WhenModal<TfrmNewFuvar>([&](TfrmNewFuvar* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Új fuvarösszesítő"));
        // The button must follow each change of the plate, also back to disabled when it is
        // emptied. The last step leaves "X" in the field, which the clicks on "&Rendben" below
        // rely on.
        for (const TStep& step : {TStep{"", false}, TStep{"ABC-123", true}, TStep{"", false}, TStep{"X", true}}) {
            SCOPED_TRACE(step.plate);
            dialog->ioRendszam->setText(QString::fromLatin1(step.plate));
            EXPECT_EQ(dialog->btnRendben->isEnabled(), step.enabled);
        }
        SetDates(dialog);
        dialog->FillNoteList();
        EXPECT_EQ(Rows(*dialog->lvBizfej), (QStringList{"  SL2 P2"}));
        dialog->btnRendben->click();  // no note ticked: "No" stays
        // Taken between the two clicks: after "No" the dialog must still be open, or the second
        // click would have nothing to confirm.
        answeredNo = dialog->isVisible();
        dialog->btnRendben->click();  // "Yes" saves a summary without notes
    });
    // The answers are used in the order they are queued: "No" for the first click, "Yes" for the
    // second.
    boxes_.Answer(mrNo);
    boxes_.Answer(mrYes);
    int32_t code = 0;
    ASSERT_TRUE(TfrmNewFuvar::NewSummary(nullptr, man_, code));
    EXPECT_TRUE(answeredNo);
    // The new code follows the highest one in the fixture, 9.
    EXPECT_EQ(code, 10);
    ASSERT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_EQ(boxes_.Boxes()[0].Text, QStringLiteral("Nem választott ki bizonylatot, kívánja folytatni?"));
    EXPECT_EQ(LinkedTo(10), QStringList());
}

TEST_F(NewFuvarTest, AMissingSummaryIsNamedAndNoDialogIsShown)
{
    // The code 77 must be refused with an exception. FAIL is reached only if the call returns
    // normally.
    try {
        TfrmNewFuvar::ModifySummary(nullptr, man_, 77, PackedDate{20, 7, 3, 1}, PackedDate{20, 7, 3, 31});
        FAIL() << "a missing summary was opened";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található tasak [77]"));
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(NewFuvarTest, SortingAColumnTwiceReversesItAndTheNextDialogSortsOn)
{
    QStringList orders;
    {
        // The first dialog lives in a block of its own, so it is destroyed, with its settings
        // kept, before the next one is built.
        TfrmNewFuvar dialog(nullptr, man_);
        SetDates(&dialog);
        dialog.cbKiszallitva->setChecked(true);
        dialog.FillNoteList();
        for (int click = 0; click < 2; ++click) {
            // The first sort puts the notes of P1 before SL2 of P2, the second turns that round.
            // SL1 stays before SL3 both times, as the two have the same partner.
            dialog.SortByColumn(2);
            orders << Rows(*dialog.lvBizfej).join(u',');
        }
    }
    TfrmNewFuvar next(nullptr, man_);
    SetDates(&next);
    next.FillNoteList();  // the registry kept "F&uvarlevélen kiszállítva"
    // One sort in the new dialog gives the order of the first click again, as a third click in the
    // old one would.
    next.SortByColumn(2);
    orders << Rows(*next.lvBizfej).join(u',');
    EXPECT_EQ(orders, (QStringList{"  SL1 P1,  SL3 P1,  SL2 P2", "  SL2 P2,  SL1 P1,  SL3 P1",
                                   "  SL1 P1,  SL3 P1,  SL2 P2"}));
}

TEST_F(NewFuvarTest, TheNextDialogOpensWithTheFilterTheLastOneLeft)
{
    struct TCase {
        const char* id;
        // A pointer to member, so that the table can name a radio button before any dialog exists.
        QRadioButton* TfrmNewFuvar::*radio;
        bool onSummaries;
        bool colours;
    };
    // The radio button and "onSummaries" change from case to case, so a dialog that kept nothing
    // would show the state of the case before.
    for (const TCase& c : {TCase{"foreign warehouses", &TfrmNewFuvar::rbIdegenRaktar, true, false},
                           TCase{"warehouses", &TfrmNewFuvar::rbRaktar, false, true},
                           TCase{"supplier/customers", &TfrmNewFuvar::rbSzallitoVevo, true, true}}) {
        SCOPED_TRACE(c.id);
        {
            TfrmNewFuvar dialog(nullptr, man_);
            (dialog.*c.radio)->setChecked(true);
            dialog.cbKiszallitva->setChecked(c.onSummaries);
            dialog.cbColors->setChecked(c.colours);
        }
        TfrmNewFuvar next(nullptr, man_);
        EXPECT_TRUE((next.*c.radio)->isChecked());
        EXPECT_EQ(next.cbKiszallitva->isChecked(), c.onSummaries);
        EXPECT_EQ(next.cbColors->isChecked(), c.colours);
    }
}

TEST_F(NewFuvarTest, TheSearchGoesOnFromTheLastHitAndStartsAgainAtTheTop)
{
    TfrmNewFuvar dialog(nullptr, man_);
    SetDates(&dialog);
    dialog.cbKiszallitva->setChecked(true);
    dialog.FillNoteList();
    // Number of the current note. It needs a current row, which the first step provides by finding
    // SL1.
    auto current = [&] { return dialog.lvBizfej->currentItem()->text(0).section(u'-', 1, 1).trimmed(); };
    struct TStep {
        const char* id;
        TfrmNewFuvar::TSearchKind kind;
        const char* text;  // null: "Következő találat"
        const char* hit;
    };
    // The steps build on one another. "kereskedő" fits the partner of SL1 and SL3, so the hits run
    // SL1, SL3 and then SL1 again from the top. The texts differ in case from the data, as in
    // "HÍD" for "Híd utca 9.". A search without a hit must leave SL3 current.
    const std::vector<TStep> steps = {
        {"partner", TfrmNewFuvar::TSearchKind::Partner, "kereskedő", "SL1"},
        {"next", TfrmNewFuvar::TSearchKind::Partner, nullptr, "SL3"},
        {"from the top", TfrmNewFuvar::TSearchKind::Partner, nullptr, "SL1"},
        {"address", TfrmNewFuvar::TSearchKind::Address, "HÍD", "SL2"},
        {"whole row", TfrmNewFuvar::TSearchKind::Row, "sl3", "SL3"},
        {"no hit leaves the row", TfrmNewFuvar::TSearchKind::Delivery, "Nincs ilyen", "SL3"},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.id);
        if (step.text)
            dialog.StartSearch(step.kind, QString::fromUtf8(step.text));
        else
            dialog.FindNext();
        EXPECT_EQ(current(), QString::fromLatin1(step.hit));
    }
}

TEST_F(NewFuvarTest, ThePartnerListsFillTheDriverAndThePartnerFilter)
{
    TfrmNewFuvar dialog(nullptr, man_);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    struct TCase {
        const char* id;
        std::function<void()> open;
        TSuperIO* field;
        QLabel* name;
    };
    // The opening actions are stored as functions because one list opens from a separate button
    // and the other from the field itself.
    const std::vector<TCase> cases = {
        {"driver by \"...\"", [&] { dialog.btnPartner->click(); }, dialog.ioVezeto, dialog.VezetoNev},
        {"partner by its drop-down button", [&] { dialog.ioPartner->ButtonClick(); }, dialog.ioPartner,
         dialog.PartnerNev},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        // The list is confirmed below without picking a row, so the partner it returns is the one
        // already written in the field.
        c.field->SetText(QStringLiteral("P2"));
        c.open();
        TUgyfLis* list = nullptr;
        // The list of the earlier case may still be a child of the dialog, so the visible one is
        // taken.
        for (TUgyfLis* candidate : dialog.findChildren<TUgyfLis*>())
            if (candidate->isVisible())
                list = candidate;
        ASSERT_NE(list, nullptr);
        list->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
        list->BtnRendben->click();
        dialog.activateWindow();
        // The name may arrive only after further events have run, so the test waits for it instead
        // of reading it at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.name->text() == QStringLiteral("Áruház Bt"); }))
            << c.name->text().toStdString();
        EXPECT_EQ(c.field->Text().trimmed(), QStringLiteral("P2"));
    }
}

} // namespace
} // namespace collectortest
