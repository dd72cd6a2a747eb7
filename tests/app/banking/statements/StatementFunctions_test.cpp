// The statement window's functions beside the rows, opened by its menu code
// after a login: "Borderó módosítás" of the entered totals, "&Módosít" of a
// posted voucher in the voucher header window with the totals counted
// again, the notes page of a row's voucher, a row paying an advance
// invoice, and the partner and open amount in the invoice list's status bar.
#include "tests/app/banking/statements/StatementWindowFixture.h"

#include "app/banking/statements/TBordero.h"
#include "app/notes/Tnoteszlap.h"
#include "base/helpers/VoucherTexts.h"
#include "base/settings/Tert.h"
#include "tests/kit/WhenModal.h"

#include <QLabel>

namespace {

using namespace statementtest;

class StatementFunctionsTest : public StatementWindowTest {
protected:
    // Statement 12 of 100 000 paying SZ1, posted by F10; the window browses it.
    void PostAndShow()
    {
        // The default statement number is 12, which gives "A012" in the statement list and
        // "!A012001" for the voucher of its first row.
        StartRows(100000);
        AddRow("3", "SZ1");
        EndRow();
        window_->activateWindow();
        // F10 is handled by the application's key hook and not by the grid. The window has to be
        // active first, because the key is sent to the widget that has the focus.
        InstallHotKeyHook();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        ASSERT_TRUE(banking::StatementListed(window_->StatementList(), "A012"));
        // The answer is queued before the click, since leaving the entry asks a question and the
        // box is answered while the click is still running.
        boxes_.Answer(mrYes);
        window_->BtnPardon->click();
        // The second page with BtnRendben brings the posted statement back for browsing, so the
        // row counted below was read from its voucher.
        window_->Pages->setCurrentIndex(1);
        window_->BtnRendben->click();
        ASSERT_EQ(window_->tetelek->DataRowCount(), 1);
    }
};

TEST_F(StatementFunctionsTest, BorderoChangesTheEnteredTotalsOnlyWhenConfirmed)
{
    ASSERT_NE(Opened(), nullptr);
    EXPECT_FALSE(window_->ActBordero->isEnabled()) << "only while a statement is entered";
    StartRows(100000);
    AddRow("3", "SZ1");
    EndRow();
    ASSERT_TRUE(window_->BtnRendben->isEnabled());
    struct Case {
        const char* name;
        int button;  // mrOk or mrCancel
        double credit;
        bool balanced;
    };
    // The cancelled case runs first: the second one also expects the dialog to open with 100 000,
    // which holds only if cancelling changed nothing.
    const Case cases[] = {
        {"given up", mrCancel, 100000, true},
        {"confirmed", mrOk, 100500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double shown = 0;
        WhenModal<TBordero>([&shown, &c](TBordero* dialog) {
            shown = dialog->Jovair->GetAsDouble();
            // Both cases type the same new total. Only the button differs, so any change after a
            // cancel would show.
            dialog->Jovair->SetAsDouble(100500);
            (c.button == mrOk ? dialog->BtnRendben : dialog->BtnPardon)->click();
        });
        ASSERT_TRUE(window_->ActBordero->isEnabled());
        window_->ActBordero->trigger();
        EXPECT_DOUBLE_EQ(shown, 100000) << "the dialog starts from the entered total";
        EXPECT_DOUBLE_EQ(window_->Jovair->GetAsDouble(), c.credit);
        EXPECT_EQ(window_->BtnRendben->isEnabled(), c.balanced);
    }
    // 100 500 entered less the 100 000 booked on SZ1 leaves 500, which is also why BtnRendben is
    // disabled after the second case.
    EXPECT_DOUBLE_EQ(window_->Jovairhato->GetAsDouble(), 500) << "entered less booked";
}

TEST_F(StatementFunctionsTest, ModosChangesAPostedVoucherAndCountsTheStatementAgain)
{
    ASSERT_NE(Opened(), nullptr);
    // A global setting, switched off so that the first check sees the button disabled, and set to
    // false again at the end.
    Sysr().bizonylmod = false;
    ASSERT_NO_FATAL_FAILURE(PostAndShow());
    EXPECT_FALSE(window_->BtnModos->isEnabled()) << "\"bizonylmód\" off";
    Sysr().bizonylmod = true;
    // The statement is shown again because the button's state is set while showing it; changing
    // the setting alone would not enable it.
    window_->Pages->setCurrentIndex(1);
    window_->BtnRendben->click();
    ASSERT_TRUE(window_->BtnModos->isEnabled());
    // The statement's row booked at 90 000 instead, as the voucher window
    // would store it.
    THeader header{};
    uint8_t key[255] = {};
    // The voucher number is "!", the statement "A012" and the row in three digits, "001": eight
    // characters in all.
    std::memcpy(key, "!A012001", 8);
    ASSERT_TRUE(Man().Bizfej()->btrv(engine::op::kGetEqual, &header, 1, key));
    vouchers::TRow item{};
    uint8_t rowKey[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(header, 1, rowKey);
    std::memcpy(key, rowKey, sizeof rowKey);
    // Btrieve updates the record read last, so the row is fetched by its key before it is changed.
    ASSERT_TRUE(Man().Biztet()->btrv(engine::op::kGetEqual, &item, 0, key));
    // Only the voucher's row is changed; the statement list still holds 100 000. The 90 000
    // checked below can therefore come only from counting the vouchers again.
    item.ertek = 90000;
    ASSERT_TRUE(Man().Biztet()->btrv(engine::op::kUpdate, &item, 0, key));
    // The test company's user has no parameter set of the voucher window:
    // the window says so and closes.
    window_->BtnModos->click();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Nincs a felhasználónak paramétere")))
        << boxes_.LastBox().Text.toStdString();
    EXPECT_DOUBLE_EQ(window_->Jovair->GetAsDouble(), 90000) << "the statement as its vouchers stand";
    banking::TStatementEntry entry{};
    banking::SetEntryKey(entry, "A012");
    // The entry goes in with just its key and comes back filled from the list.
    ASSERT_EQ(window_->StatementList().imem(imemGetEqual, &entry), imemOk);
    EXPECT_DOUBLE_EQ(entry.credit, 90000) << "the list's entry too";
    Sysr().bizonylmod = false;
}

TEST_F(StatementFunctionsTest, NoteszlapOpensTheNotesOfTheRowsPostedVoucher)
{
    ASSERT_NE(Opened(), nullptr);
    ASSERT_NO_FATAL_FAILURE(PostAndShow());
    // The page is gone once trigger() returns, so the handler keeps a copy of its owner key. For a
    // voucher that key is the whole header, which is why the size is checked before the copy into
    // THeader.
    QByteArray owner;
    WhenModal<Tnoteszlap>([&owner](Tnoteszlap* page) {
        owner = page->Page.Owner;
        page->reject();
    });
    window_->ActNoteszlap->trigger();
    ASSERT_EQ(owner.size(), qsizetype(sizeof(THeader)));
    THeader header{};
    std::memcpy(&header, owner.constData(), sizeof header);
    EXPECT_EQ(QByteArray(header.bszam, 8), QByteArray("!A012001"));
}

TEST_F(StatementFunctionsTest, ARowPayingAnAdvanceInvoiceTakesItsArticleRateAndName)
{
    ASSERT_NE(Opened(), nullptr);
    // ELOLEG is an advance article of PARAM, as the login reads it.
    QFile param(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
    ASSERT_TRUE(param.open(QIODevice::ReadOnly));
    QByteArray text = param.readAll();
    param.close();
    const qsizetype section = text.indexOf("[ELOLEGCIKK]");
    // Without the section a complete one is added at the end. With it the article goes in right
    // behind the header's line: the search for the line break starts at the section, and the 1
    // added steps over it.
    text = section < 0 ? text + "\r\n[ELOLEGCIKK]\r\nELOLEG\r\n[END]\r\n"
                       : text.insert(text.indexOf('\n', section) + 1, "ELOLEG\r\n");
    ASSERT_TRUE(param.open(QIODevice::WriteOnly | QIODevice::Truncate));
    param.write(text);
    param.close();
    // The login has already read PARAM, so the rewritten file takes effect only after this reload.
    Ert().Load();
    // Article codes are held padded to eight characters: "ELOLEG" has six, so two blanks follow.
    ASSERT_TRUE(Ert().AdvanceItems.contains("ELOLEG  "));
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, "ELOLEG");
    SetText(article.cnev, "Előleg");
    article.stat = 1;
    InsertRecord(Man().Ctorzs(), article);
    AddInvoice("ELO1", 101600);
    THeader invoice{};
    // The key starts with the type byte 1, then the number padded to eight. The rest stays zero,
    // so the greater-or-equal read lands on the first invoice with this number whatever its date.
    uint8_t key[255] = {1};
    std::memcpy(key + 1, "ELO1    ", 8);
    ASSERT_TRUE(Man().Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &invoice, 0, key));
    vouchers::TRow item{};
    uint8_t rowKey[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(invoice, 1, rowKey);
    std::memcpy(key, rowKey, sizeof rowKey);
    ASSERT_TRUE(Man().Biztet()->btrv(engine::op::kGetEqual, &item, 0, key));
    // AddInvoice() books an ordinary article, so the invoice's first row is turned into an advance
    // of 27 percent. The statement row has to take both values from it.
    SetText(item.ckod, "ELOLEG");
    item.afa = 27;
    ASSERT_TRUE(Man().Biztet()->btrv(engine::op::kUpdate, &item, 0, key));

    StartRows(101600);
    AddRow("3", "ELO1");
    TXGrid* grid = window_->tetelek;
    const int row = grid->Row();
    EXPECT_EQ(Cell(Col::ColArticle), QStringLiteral("ELOLEG"));
    EXPECT_EQ(Cell(Col::ColVatRate), QStringLiteral("27"));
    EXPECT_EQ(Cell(Col::ColText), BizIdText(&invoice, u'b')) << "the posting settles the invoice named here";
    EndRow();
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
    // The row keeps the invoice's number but loses the reference type and date, so it no longer
    // refers to the invoice as an ordinary payment does; its text names it instead.
    EXPECT_TRUE(grid->Cell(Col::ColRefType, row).trimmed().isEmpty());
    EXPECT_TRUE(grid->Cell(Col::ColRefDate, row).trimmed().isEmpty());
    EXPECT_EQ(grid->Cell(Col::ColRefNumber, row).trimmed(), QStringLiteral("ELO1"));
    // The row after it gets no reference type of its own.
    const int next = grid->Row();
    ASSERT_EQ(next, row + 1);
    grid->SetCellText(Col::ColType, next, QStringLiteral("3"));
    // Leaving the type cell is what fills in a row's defaults, so the reference type is looked at
    // only after the move.
    grid->MoveTo(Col::ColCode, next);
    EXPECT_TRUE(grid->Cell(Col::ColRefType, next).trimmed().isEmpty());
    grid->Escape();
}

TEST_F(StatementFunctionsTest, TheInvoiceListsStatusBarShowsThePartnerAndWhatIsOpen)
{
    ASSERT_NE(Opened(), nullptr);
    AddInvoice("SZ2", 100000);
    // A payment of 30 000 on SZ2 leaves 100 000 - 30 000 = 70 000 open, the figure in the last
    // panel.
    AddVoucher(3, "BANK0001", 30000, "SZ2");
    StartRows(100000);
    AddRow("3", "");
    TXGrid* grid = window_->tetelek;
    // BtnLista opens the list that belongs to the current cell, so the grid has to stand on the
    // reference number first.
    grid->MoveTo(Col::ColRefNumber, grid->Row());
    window_->BtnLista->click();
    auto* list = window_->findChild<TBizfejLis*>();
    ASSERT_NE(list, nullptr);
    TLstd* lista = list->lista;
    THeader invoice{};
    uint8_t key[255] = {1};
    std::memcpy(key + 1, "SZ2     ", 8);
    ASSERT_TRUE(Man().Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &invoice, 0, key));
    // The list's handlers read the voucher in Buffer. Copying the invoice there and calling the
    // handler stands in for moving the list's cursor onto it.
    std::memcpy(lista->Buffer, &invoice, sizeof invoice);
    lista->OnLsFilter(lista, TLstd::lsHipos);
    EXPECT_TRUE(list->PartnerPanels[0]->text().endsWith(QStringLiteral(" Egy")))
        << list->PartnerPanels[0]->text().toStdString();
    EXPECT_EQ(list->PartnerPanels[3]->text(), QStringLiteral("Nyitott: 70000.00 HUF"));
    list->hide();
}

} // namespace
