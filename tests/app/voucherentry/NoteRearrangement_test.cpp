// "Szállítólevél tételek átrendezése" in "FKV32": rows of the demo customer's
// delivery notes SL000901 (P0001 x 2 for 2580, P0002 x 3 for 1050) and
// SL000902 (P0001 x 1 for 1290) handed over to another customer on a new
// note, saved at once or completed in the item window; the source rows are
// reduced only by that note's save.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/voucherentry/TBizfejFormInt.h"
#include "app/voucherentry/TSzlevMove.h"
#include "app/print/TGSzamlaForm.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace entrytest {
namespace {

namespace op = engine::op;

constexpr const char* kReceiver = "V00002";

// What the dialog showed: "caption article remainder" per row.
struct TMoveView {
    QStringList rows;
    bool shown = false;
};

class NoteRearrangementTest : public EntryTest {
protected:
    NoteRearrangementTest()
    {
        PrgIni().AutoNumbering = true;  // as the program starts
        // The demo's delivery notes have a print mask: a note saved at once
        // shows its print form, which this test only closes.
        printCloser_.setInterval(5);
        QObject::connect(&printCloser_, &QTimer::timeout, [] {
            if (auto* form = dynamic_cast<TGSzamlaForm*>(QApplication::activeModalWidget()))
                form->close();
        });
        printCloser_.start();
    }
    ~NoteRearrangementTest() override { PrgIni().AutoNumbering = false; }

    // "FKV32" on delivery notes, browsing the demo customer's first note.
    TBizfejForm* OpenNotes()
    {
        TBizfejForm* form = OpenVoucher(12, "SL000901");
        if (form) {
            EXPECT_EQ(FieldText(form->Header.ugyf), QString::fromLatin1(kCustomer));
        }
        return form;
    }

    // The quantity typed into "Átadandó mennyiség:" of the note's row.
    static void HandOver(TSzlevMove* dialog, const char* note, int row, double quantity)
    {
        QTreeWidget* list = dialog->Szlev;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QString caption = list->topLevelItem(i)->text(TSzlevMove::cBizonylat);
            if (caption.contains(QString::fromLatin1(note)) && caption.endsWith(QStringLiteral(" (%1)").arg(row)))
                list->setCurrentItem(list->topLevelItem(i));
        }
        WhenModal<QInputDialog>([quantity](QInputDialog* input) {
            input->setDoubleValue(quantity);
            input->accept();
        });
        dialog->BtnMeny->click();
    }

    // The rearranged note completed in the item window: its number typed
    // when the header check asks for it.
    static TFkv32Tet* ItemsOfNewNote(TBizfejForm* form)
    {
        if (!form->ItemWindow()->isVisible() && form->EditMode == 1) {
            form->bszam->setText(QStringLiteral("SL000903"));
            form->BtnUj->click();
        }
        return form->ItemWindow();
    }

    // The command run from "Fu&nkciók"; the dialog answered by act.
    void Rearrange(TBizfejForm* form, const std::function<void(TSzlevMove*)>& act, TMoveView& view)
    {
        WhenModal<TSzlevMove>([act, &view](TSzlevMove* dialog) {
            QTreeWidget* list = dialog->Szlev;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = list->topLevelItem(i);
                view.rows << item->text(TSzlevMove::cBizonylat) + u' ' + item->text(TSzlevMove::cCikk) + u' '
                                 + item->text(TSzlevMove::cMaradvany);
            }
            view.shown = true;
            act(dialog);
        });
        QAction* command = form->Command(QStringLiteral("Szállítólevél tételek átrendezése"));
        ASSERT_NE(command, nullptr);
        command->trigger();
        EXPECT_TRUE(view.shown);
    }

    // P0001 whole from both notes, 1 of the 3 P0002 to the receiver.
    static void HandOverThree(TSzlevMove* dialog)
    {
        HandOver(dialog, "SL000902", 1, 1);
        HandOver(dialog, "SL000901", 2, 1);
        HandOver(dialog, "SL000901", 1, 2);
        dialog->UgyfelIO->setText(QString::fromLatin1(kReceiver));
        dialog->BtnRendben->click();
    }

    vouchers::TRow Row(const char* note, int line)
    {
        vouchers::THeader header{};
        EXPECT_TRUE(Stored(12, note, header)) << note;
        uint8_t key[255] = {};
        std::memcpy(key, &header, 12);
        key[12] = uint8_t(line);
        vouchers::TRow row{};
        EXPECT_TRUE(man().Biztet()->btrv(op::kGetEqual, &row, 0, key)) << note << '/' << line;
        return row;
    }

    // The rows of the stored voucher: "article quantity value text".
    QStringList Rows(const vouchers::THeader& header)
    {
        QStringList rows;
        for (int line = 1; line <= header.tetdb; ++line) {
            uint8_t key[255] = {};
            std::memcpy(key, &header, 12);
            key[12] = uint8_t(line);
            vouchers::TRow row{};
            if (man().Biztet()->btrv(op::kGetEqual, &row, 0, key))
                rows << FieldText(row.ckod) + u' ' + QString::number(double(Unpacked(row.menny))) + u' '
                            + QString::number(Unpacked(row.ertek)) + u' ' + FieldText(row.szoveg);
        }
        return rows;
    }

    std::map<QString, double> Balances()
    {
        return {{QStringLiteral("311"), AccountBalance("311")}, {QStringLiteral("911"), AccountBalance("911")},
                {QStringLiteral("P0001"), Stock("P0001")}, {QStringLiteral("P0002"), Stock("P0002")}};
    }

    QTimer printCloser_;
};

TEST_F(NoteRearrangementTest, HandsRowsOverOnANoteSavedAtOnceAndReducesTheSources)
{
    TBizfejForm* form = OpenNotes();
    ASSERT_TRUE(form);
    const auto balances = Balances();
    TMoveView view;
    Rearrange(form, HandOverThree, view);
    EXPECT_EQ(view.rows.size(), 3) << view.rows.join(u'|').toStdString();
    EXPECT_EQ(view.rows.filter(QStringLiteral("SL000901")).filter(QStringLiteral("(2) P0002 3")).size(), 1)
        << view.rows.join(u'|').toStdString();

    ASSERT_EQ(form->EditMode, 0) << Boxes();
    EXPECT_FALSE(FieldText(form->Header.bszam).isEmpty()) << "the note is numbered";
    vouchers::THeader moved{};
    ASSERT_TRUE(Stored(12, FieldBytes(form->Header.bszam).constData(), moved)) << Boxes();
    EXPECT_EQ(FieldText(moved.ugyf), QString::fromLatin1(kReceiver));
    // The two P0001 rows side by side, each with its source as its text.
    const QStringList rows = Rows(moved);
    ASSERT_EQ(rows.size(), 3) << rows.join(u'|').toStdString();
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("P0001 2 2580 ")) && rows[0].contains(QStringLiteral("SL000901")))
        << rows.join(u'|').toStdString();
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("P0001 1 1290 ")) && rows[1].contains(QStringLiteral("SL000902")));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("P0002 1 350 ")));

    // A whole row leaves quantity and value 0; a part keeps the rest at its price.
    EXPECT_EQ(Unpacked(Row("SL000901", 1).menny), 0.0f);
    EXPECT_EQ(Unpacked(Row("SL000901", 1).ertek), 0.0);
    EXPECT_EQ(Unpacked(Row("SL000901", 2).menny), 2.0f);
    EXPECT_EQ(Unpacked(Row("SL000901", 2).ertek), 700.0);
    EXPECT_EQ(Unpacked(Row("SL000902", 1).menny), 0.0f);
    vouchers::THeader first{};
    ASSERT_TRUE(Stored(12, "SL000901", first));
    EXPECT_EQ(Unpacked(first.ertek), 700.0);
    // Goods and values only changed hands: stock and accounts stay.
    EXPECT_EQ(Balances(), balances);
}

TEST_F(NoteRearrangementTest, ItemWindowPardonLeavesTheSourcesAndKonyvelReducesThem)
{
    Sysr().szlmkarban = true;
    TBizfejForm* form = OpenNotes();
    ASSERT_TRUE(form);
    const TStoreCopy before = Store();
    TMoveView view;
    Rearrange(form, HandOverThree, view);
    TFkv32Tet* items = ItemsOfNewNote(form);
    ASSERT_TRUE(items->isVisible()) << Boxes();
    EXPECT_EQ(form->ItemCount, 3);
    items->BtnPardon->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !items->isVisible(); }));
    EXPECT_TRUE(Store() == before) << "the Pardon changed the store";

    // The next new entry of the window no longer reduces the notes.
    form->BtnPardon->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->EditMode == 0; }));
    Rearrange(form, HandOverThree, view);
    ASSERT_TRUE(ItemsOfNewNote(form)->isVisible()) << Boxes();
    items->BtnRendben->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !items->isVisible(); })) << Boxes();
    EXPECT_EQ(Unpacked(Row("SL000901", 1).menny), 0.0f) << Boxes();
    EXPECT_EQ(Unpacked(Row("SL000901", 2).menny), 2.0f);
}

TEST_F(NoteRearrangementTest, ASourceRowChangedMeanwhileRefusesTheNewNote)
{
    Sysr().szlmkarban = true;
    TBizfejForm* form = OpenNotes();
    ASSERT_TRUE(form);
    TMoveView view;
    Rearrange(form, HandOverThree, view);
    TFkv32Tet* items = ItemsOfNewNote(form);
    ASSERT_TRUE(items->isVisible()) << Boxes();
    // Another workstation took one of the two P0001 of the first note away.
    vouchers::TRow row = Row("SL000901", 1);
    row.menny = 1;
    uint8_t key[255] = {};
    ASSERT_TRUE(man().Biztet()->btrv(op::kUpdate, &row, 0, key));
    const TStoreCopy before = Store();
    items->BtnRendben->click();
    EXPECT_TRUE(Shown(QStringLiteral("Másik felhasználó által módosítva lett"))) << Boxes();
    EXPECT_TRUE(Store() == before) << "a refused note changed the store";
}

TEST_F(NoteRearrangementTest, DialogOffersRowsOfOpenValidNotesOnly)
{
    // SL000902 invoiced, or voided: its row is not offered.
    for (const auto& change : std::vector<std::function<void(vouchers::THeader&)>>{
             [](vouchers::THeader& note) { note.fejjel = uint8_t(note.fejjel | kInvoicedNoteBit); },
             [](vouchers::THeader& note) { note.stat = 0; }}) {
        vouchers::THeader second{};
        ASSERT_TRUE(Stored(12, "SL000902", second));
        const vouchers::THeader kept = second;
        change(second);
        uint8_t key[255] = {};
        ASSERT_TRUE(man().Bizfej()->btrv(op::kUpdate, &second, 0, key));
        TBizfejForm* form = form_ ? form_.data() : OpenNotes();
        ASSERT_TRUE(form);
        TMoveView view;
        Rearrange(form, [](TSzlevMove* dialog) { dialog->BtnPardon->click(); }, view);
        EXPECT_EQ(view.rows.size(), 2) << view.rows.join(u'|').toStdString();
        EXPECT_TRUE(view.rows.filter(QStringLiteral("SL000902")).isEmpty());
        second = kept;
        ASSERT_TRUE(man().Bizfej()->btrv(op::kGetEqual, &second, 0, key));
        second = kept;
        ASSERT_TRUE(man().Bizfej()->btrv(op::kUpdate, &second, 0, key));
    }
}

TEST_F(NoteRearrangementTest, DialogKeepsQuantitiesWithinTheRowAndWantsACustomer)
{
    TBizfejForm* form = OpenNotes();
    ASSERT_TRUE(form);
    const TStoreCopy before = Store();
    TMoveView view;
    std::vector<std::pair<double, double>> shown;  // handed over, remainder
    bool keptOpen = false, warehouseRefused = false;
    Rearrange(
        form,
        [&](TSzlevMove* dialog) {
            const auto current = [dialog] {
                const QTreeWidgetItem* item = dialog->Szlev->currentItem();
                return std::pair{TPrfStdNumbers::StrToNum(item->text(TSzlevMove::cAtadott)),
                                 TPrfStdNumbers::StrToNum(item->text(TSzlevMove::cMaradvany))};
            };
            // Exactly the row leaves 0; more than the row changes nothing.
            HandOver(dialog, "SL000901", 1, 2);
            shown.push_back(current());
            HandOver(dialog, "SL000901", 2, 4);
            shown.push_back(current());
            dialog->BtnRendben->click();
            keptOpen = dialog->isVisible();
            dialog->UgyfelIO->setText(QString::fromLatin1(kWarehouse));
            warehouseRefused = !dialog->UgyfelIOExit() && dialog->UgyfelIO->text().isEmpty();
            dialog->BtnPardon->click();
        },
        view);
    EXPECT_EQ(shown, (std::vector<std::pair<double, double>>{{2, 0}, {0, 3}}));
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(Shown(QStringLiteral("Nem megfelelő partnertípus"))) << Boxes();
    EXPECT_TRUE(warehouseRefused);
    EXPECT_EQ(form->EditMode, 0);
    EXPECT_TRUE(Store() == before);
}

} // namespace
} // namespace entrytest
