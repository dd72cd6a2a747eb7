// The statement window opened by its menu codes after a login: the header's
// refusals, a row filled from the invoice it pays, the booked totals that
// enable "&Rendben", posting and the save file.
#include "tests/app/banking/statements/StatementWindowFixture.h"

#include "app/banking/statements/rules/StatementList.h"
#include "app/banking/statements/rules/StatementSaveFile.h"
#include "base/controls/HotKeys.h"

#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/kit/WhenModal.h"

#include <QFile>
#include <QTest>

#include <algorithm>

namespace {

using namespace statementtest;

// A whole round through the fixture's helpers: StartRows opens a header with a credit of 100000,
// AddRow pays SZ1, and EndRow books the row. The difference is then 0, so "&Rendben" is enabled.
// The stored records are read back through the fixture's own record manager, not from the window.
TEST_F(StatementWindowTest, OpenedFromItsMenuCodeItPostsAStatementAndListsIt)
{
    ASSERT_NE(Opened(), nullptr);
    EXPECT_EQ(window_->Mode().modeChar, '!');
    EXPECT_EQ(window_->Accounts().entries.size(), 1);
    EXPECT_FALSE(window_->PageLista->isVisible()) << "the list is a page of the window, behind the current one";
    EXPECT_EQ(window_->Pages->indexOf(window_->PageLista), 1);
    EXPECT_TRUE(window_->Pages->isTabVisible(1)) << "the list's tab shows once it has loaded";
    EXPECT_EQ(window_->tetelek->columnCount(), int(TBPKivonat::ColumnCount)) << "the columns of \"Bank tételek\"";
    StartRows(100000);
    AddRow("3", "SZ1");
    // AddRow types only the movement code 50. The account appears because leaving the code cell
    // fills it from fk1 of the movement record that Opened inserted.
    EXPECT_EQ(Cell(Col::ColDebit), QStringLiteral("384")) << "the movement code's accounts";
    EXPECT_EQ(Cell(Col::ColPartner), QStringLiteral("V00001")) << "the invoice's partner";
    EXPECT_EQ(Cell(Col::ColAmount).toDouble(), 100000) << "its open amount";
    EndRow();
    ASSERT_TRUE(window_->BtnRendben->isEnabled());
    // F10 in the next row, still empty, as the user presses it.
    ASSERT_EQ(window_->tetelek->Mode(), TXGrid::mdNewRow);
    // keyClick needs a focused widget, so the window is activated before
    // QApplication::focusWidget() is asked for one.
    window_->activateWindow();
    InstallHotKeyHook();  // as the program's start does: F10 is the "Rendben" button's key
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    // The text after << is evaluated only when the check fails, so LastBox() is not called here
    // while there are no boxes.
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
    THeader stored{};
    uint8_t key[255] = {};
    // The number is built from the bank mode's '!', the letter A of account 384, statement 12
    // padded to 012, and 001. Index 1 is searched by the number alone, without the type byte that
    // leads index 0.
    std::memcpy(key, "!A012001", 8);
    ASSERT_TRUE(Man().Bizfej()->btrv(engine::op::kGetEqual, &stored, 1, key));
    EXPECT_EQ(stored.btip, 3);
    // Text fields in the records have a fixed width, are padded with spaces and carry no
    // terminator, so the length 8 is given and the expected value is padded too.
    EXPECT_EQ(QByteArray(stored.hszam, 8), QByteArray("SZ1     "));
    EXPECT_DOUBLE_EQ(stored.ertek, 100000);
    EXPECT_TRUE(banking::StatementListed(window_->StatementList(), "A012"));
    EXPECT_EQ(window_->EntryFlag(), 1) << "the next statement's header is open";
    EXPECT_TRUE(window_->Kivonat->isEnabled());

    // Looked at from the list: "&Rendben" there shows the statement.
    boxes_.Answer(mrYes);
    // Posting left a new header open with EntryFlag 1. It has to be given up first, which brings
    // the flag to 0, before the statement is opened from the list page.
    window_->BtnPardon->click();
    ASSERT_EQ(window_->EntryFlag(), 0);
    window_->Pages->setCurrentIndex(1);
    ASSERT_TRUE(window_->BtnRendben->isEnabled());
    window_->BtnRendben->click();
    EXPECT_EQ(window_->Pages->currentIndex(), 0);
    EXPECT_EQ(window_->Kivonat->Text().trimmed(), QStringLiteral("12"));
    EXPECT_EQ(window_->Jovair->GetAsDouble(), 100000);
    ASSERT_EQ(window_->tetelek->DataRowCount(), 1);
    EXPECT_EQ(window_->tetelek->Cell(Col::ColRefNumber, 1).trimmed(), QStringLiteral("SZ1"));
}

// The row passes its cell checks while BANK still exists, and the article is deleted only
// afterwards. The refusal can therefore come only from the saver, and the test follows how the
// window goes back from a failed posting to editing.
TEST_F(StatementWindowTest, ARefusedPostingLeavesTheRowsToCorrectByKeyboardAndPostAgain)
{
    ASSERT_NE(Opened(), nullptr);
    // The correction needs another valid article to name, because BANK will be gone by then.
    auto other = Zero<schema::CTORZS_Record>();
    SetText(other.ckod, "BANK2");
    SetText(other.cnev, "Banki tétel 2");
    other.stat = 1;
    InsertRecord(Man().Ctorzs(), other);
    StartRows(100000);
    AddRow("3", "SZ1");
    EndRow();
    ASSERT_TRUE(window_->BtnRendben->isEnabled());
    // The row's article goes from the master meanwhile: the saver refuses the row.
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, "BANK    ", 8);
    // A Btrieve delete works on the current record, so the record has to be fetched through the
    // same handle first.
    ASSERT_TRUE(Man().Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
    ASSERT_TRUE(Man().Ctorzs()->btrv(engine::op::kDelete, &article, 0, key));
    window_->activateWindow();
    InstallHotKeyHook();
    const auto pressF10 = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10); };
    pressF10();
    ASSERT_FALSE(boxes_.Boxes().empty());
    // All the boxes are searched, so the message is found even if another box followed it.
    const auto told = [this](const QString& text) {
        return std::any_of(boxes_.Boxes().begin(), boxes_.Boxes().end(),
                           [&text](const auto& box) { return box.Text.contains(text); });
    };
    EXPECT_TRUE(told(QStringLiteral("A tétel hiányzik a törzsből"))) << boxes_.LastBox().Text.toStdString();
    // Each call searches afresh with a new key buffer, so the same check serves before and after
    // the correction. A Btrieve call may also write the key it found back into the buffer.
    const auto posted = [this] {
        THeader stored{};
        uint8_t number[255] = {};
        std::memcpy(number, "!A012001", 8);
        return Man().Bizfej()->btrv(engine::op::kGetEqual, &stored, 1, number);
    };
    ASSERT_FALSE(posted());

    TXGrid* grid = window_->tetelek;
    // EndRow had already moved on to an empty second row. The refusal brings the grid back to row
    // 1, the one at fault, in modify mode, so that the user can type at once.
    EXPECT_EQ(grid->Mode(), TXGrid::mdModify) << "the rows are open for correction";
    EXPECT_EQ(window_->EntryFlag(), 1);
    ASSERT_EQ(grid->Row(), 1);
    grid->MoveTo(Col::ColArticle, 1);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    ASSERT_TRUE(grid->InplaceEditor()->hasFocus());
    // The keys go to the editor and not through SetCellText, so this covers real typing over the
    // old text. If BANK2 were appended to BANK, the stored article checked at the end would
    // differ.
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("BANK2"));
    const size_t before = boxes_.Boxes().size();
    // F10 is pressed while the cell is still being edited, so the posting has to take over the
    // editor's text before it saves.
    pressF10();
    EXPECT_EQ(boxes_.Boxes().size(), before) << boxes_.LastBox().Text.toStdString();
    ASSERT_TRUE(posted());
    vouchers::TRow item{};
    uint8_t itemKey[255] = {};
    item.btip = 3;
    // Index 0 starts with the type byte, followed by the eight characters of the number. The rest
    // of the key stays zero, so the greater-or-equal search lands on the first row of this
    // voucher.
    std::memcpy(itemKey, &item, 1);
    std::memcpy(itemKey + 1, "!A012001", 8);
    ASSERT_TRUE(Man().Biztet()->btrv(engine::op::kGetGreaterOrEqual, &item, 0, itemKey));
    EXPECT_EQ(QByteArray(item.ckod, 8), QByteArray("BANK2   "));
}

// Here the refusal comes from the check at the row's end, before anything is posted. "&Rendben"
// stays disabled until the corrected cell is committed, and only then can a second F10 post.
TEST_F(StatementWindowTest, AnF10RefusedAtTheRowEndPostsOnceTheCellIsCorrected)
{
    ASSERT_NE(Opened(), nullptr);
    StartRows(100000);
    AddRow("3", "SZ1");
    EndRow();
    TXGrid* grid = window_->tetelek;
    grid->Escape();  // the empty new row given up: the row above is changed
    ASSERT_EQ(grid->Mode(), TXGrid::mdModify);
    ASSERT_TRUE(window_->BtnRendben->isEnabled());
    grid->MoveTo(Col::ColArticle, 1);
    // One Backspace is enough to leave the cell without a known article, while the row's booked
    // amount stays as it was.
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Backspace);
    window_->activateWindow();
    InstallHotKeyHook();
    const auto pressF10 = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10); };
    pressF10();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A cikk hiányzik a törzsből")))
        << boxes_.LastBox().Text.toStdString();
    EXPECT_FALSE(banking::StatementListed(window_->StatementList(), "A012"));
    // Pending events are run first, so that a queued move back to the faulty cell is done before
    // the column is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Col(), Col::ColArticle);
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("BANK"));
    EXPECT_FALSE(window_->BtnRendben->isEnabled()) << "the row's end was refused";
    // Typing the right code does not enable the button yet. Return commits the cell, its check
    // runs, and the refusal is lifted.
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
    ASSERT_TRUE(window_->BtnRendben->isEnabled()) << "the corrected cell gives it back";
    const size_t before = boxes_.Boxes().size();
    pressF10();
    EXPECT_EQ(boxes_.Boxes().size(), before) << boxes_.LastBox().Text.toStdString();
    EXPECT_TRUE(banking::StatementListed(window_->StatementList(), "A012")) << "posted by the second F10";
}

TEST_F(StatementWindowTest, TheHeaderRefusesWhatCannotStartRowEntry)
{
    ASSERT_NE(Opened(), nullptr);
    struct Case {
        const char* name;
        double credit;
        Date3 date;
        int number;
        QString message;
    };
    // Each case spoils one thing and keeps the rest valid, so the message can be tied to it. The
    // date is year, month, day, so {7, 3, 0} lacks its day, and the number 0 counts as not filled
    // in.
    const Case cases[] = {
        {"both totals 0", 0, {7, 3, 20}, 12, QStringLiteral("A kivonat jóváírás/terhelés adatait meg kell adni")},
        {"no day", 100, {7, 3, 0}, 12, QStringLiteral("A dátum kitöltése hiányos")},
        {"no number", 100, {7, 3, 20}, 0,
         QStringLiteral("Ez a bankkivonat rögzítve lett vagy nincs kitöltve a kivonatszám")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // BtnUj has two meanings by state: this press opens a header, and the press after the
        // fields are filled tries to start row entry.
        window_->BtnUj->click();
        window_->Kivonat->SetText(QString::number(c.number));
        window_->EvHoNap->SetDate3(c.date);
        window_->FkvSzla->SetText(QStringLiteral("384"));
        window_->Jovair->SetAsDouble(c.credit);
        const size_t before = boxes_.Boxes().size();
        window_->BtnUj->click();
        ASSERT_EQ(boxes_.Boxes().size(), before + 1);
        EXPECT_TRUE(boxes_.LastBox().Text.contains(c.message)) << boxes_.LastBox().Text.toStdString();
        EXPECT_FALSE(window_->tetelek->isEnabled());
        // The answer is set before the click because a box is answered while it is still open.
        // Giving up the refused header lets the next pass begin with a new one.
        boxes_.Answer(mrYes);
        window_->BtnPardon->click();
    }
}

// The amount offered is the invoice's total less what other vouchers have paid. For SZ2 that is
// 100000 - 30000 = 70000, and for SZ3 it is 100000 - 40000 = 60000. The vouchers are added after
// the window opened, so they are looked up when the cell is left.
TEST_F(StatementWindowTest, ARowTakesWhatIsStillOpenOfItsInvoice)
{
    ASSERT_NE(Opened(), nullptr);
    AddInvoice("SZ2", 100000);
    AddVoucher(3, "BANK0001", 30000, "SZ2");
    AddInvoice("SZ3", 100000);
    AddVoucher(3, "SZ3", 40000);
    AddInvoice("SZ4", 100000);
    AddVoucher(9, "STORNO01", 100000, "SZ4");
    struct Case {
        const char* invoice;
        bool bankbiz;
        QString message;  // empty: none
        QString amount;   // empty: the row is refused
    };
    const Case cases[] = {
        {"SZ2", true, QString(), QStringLiteral("70000")},    // a referring bank voucher of 30 000
        {"SZ3", true, QString(), QStringLiteral("60000")},    // none refers: a type 3 of its number
        {"SZ4", true, QStringLiteral("Sztornózott bizonylat"), QString()},
        {"SZ9", false, QStringLiteral("Ismeretlen bizonylat a hivatkozásban"), QStringLiteral("")},
        {"SZ9", true, QStringLiteral("Ismeretlen bizonylat a hivatkozásban"), QString()},
    };
    StartRows(100000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invoice);
        // The switch decides about an unknown invoice: with false the user is told but may go on,
        // with true the cell is not left. SZ9 is run both ways for this.
        Sysr().bankbiz = c.bankbiz;
        const size_t before = boxes_.Boxes().size();
        AddRow("3", c.invoice);
        // AddRow ends by moving to the amount column, so the column the grid stands in shows
        // whether the reference cell let the user out.
        const bool left = window_->tetelek->Col() == Col::ColAmount;
        if (c.message.isEmpty()) {
            EXPECT_EQ(boxes_.Boxes().size(), before) << boxes_.LastBox().Text.toStdString();
        } else {
            ASSERT_EQ(boxes_.Boxes().size(), before + 1);
            EXPECT_TRUE(boxes_.LastBox().Text.contains(c.message)) << boxes_.LastBox().Text.toStdString();
        }
        // Null and empty amounts differ here. QString() is null and means the cell was not left;
        // QStringLiteral("") is empty but not null, so the cell was left and there is no amount to
        // compare.
        EXPECT_EQ(left, !c.amount.isNull()) << "the reference cell was left";
        if (!c.amount.isEmpty()) {
            EXPECT_EQ(Cell(Col::ColAmount).toDouble(), c.amount.toDouble());
        }
        // The row is given up and never booked, so each case starts from a new row.
        window_->tetelek->Escape();
    }
    // The setting is held by Sysr() and not by the window, so it is put back for what runs
    // afterwards.
    Sysr().bankbiz = false;
}

TEST_F(StatementWindowTest, BookedTotalsDecideRendbenAndBruttoTakesTheNetAmount)
{
    ASSERT_NE(Opened(), nullptr);
    StartRows(100000);
    AddRow("3", "SZ1");
    // The invoice filled in 100000. One less leaves 100000 - 99999 = 1 still to be credited, the
    // smallest whole difference.
    window_->tetelek->SetCellText(Col::ColAmount, window_->tetelek->Row(), QStringLiteral("99999"));
    EndRow();
    EXPECT_EQ(window_->Jovairt->GetAsDouble(), 99999);
    EXPECT_EQ(window_->Jovairhato->GetAsDouble(), 1);
    EXPECT_FALSE(window_->BtnRendben->isEnabled()) << "a difference of 1 with none allowed";

    TXGrid* grid = window_->tetelek;
    const int row = grid->Row();
    // 12700 is a gross amount with 27% VAT in it, so the button has to give 12700 / 1.27 = 10000.
    grid->SetCellText(Col::ColAmount, row, QStringLiteral("12700"));
    grid->SetCellText(Col::ColVatRate, row, QStringLiteral("27"));
    window_->BtnBrutto->click();
    EXPECT_EQ(Cell(Col::ColAmount).toDouble(), 10000);
}

TEST_F(StatementWindowTest, IsmetlesCopiesTheRowAboveIntoTheNewRow)
{
    ASSERT_NE(Opened(), nullptr);
    StartRows(100000);
    AddRow("3", "SZ1");
    EndRow();
    TXGrid* grid = window_->tetelek;
    const int row = grid->Row();
    ASSERT_EQ(row, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
    for (int col = 0; col < TBPKivonat::ColumnCount; ++col)
        EXPECT_EQ(grid->Cell(col, row), grid->Cell(col, row - 1)) << col;
    // The open editor holds its own copy of the text, so it is checked apart from the grid's
    // cells.
    EXPECT_EQ(grid->InplaceEditor()->text(), grid->Cell(grid->Col(), row));
}

TEST_F(StatementWindowTest, ASavedStatementIsRestoredWithItsRows)
{
    ASSERT_NE(Opened(), nullptr);
    StartRows(100000, 7);
    AddRow("3", "SZ1");
    EndRow();
    window_->MentesClick();
    const QString name = banking::SaveFileName(PrgIni().DataDir, PrgIni().UserNumber);
    ASSERT_TRUE(QFile::exists(name));
    // The file has a fixed size, which this statement of a single row must also fill.
    EXPECT_EQ(QFile(name).size(), banking::kSaveFileSize);
    boxes_.Answer(mrYes);
    // The window is emptied before the restore, so the values checked below come from the file and
    // are not left over from the entry.
    window_->BtnPardonClick();
    ASSERT_EQ(window_->EntryFlag(), 0);
    window_->VisszatoltesClick();
    EXPECT_EQ(window_->Kivonat->Text().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(window_->Jovair->GetAsDouble(), 100000);
    EXPECT_TRUE(window_->tetelek->isEnabled()) << "row entry starts with the restored rows";
    const std::vector<banking::TStatementRow> rows = window_->GridRows();
    // EndRow had opened an empty second row before the save; only the filled row comes back.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(QByteArray(rows[0].hszam, 8), QByteArray("SZ1     "));
    EXPECT_DOUBLE_EQ(rows[0].ertek, 100000);
}

TEST_F(StatementWindowTest, AnAccountLineWithoutItsLetterIsToldAndTheWindowStillOpens)
{
    // These sections replace the default ones, so the faulty line is the only account given and
    // the account list ends up empty.
    ASSERT_NE(Opened("FKV32B", "[Bank]\r\n1=384      [Bank]\r\n"), nullptr);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.Boxes().front().Text.contains(QStringLiteral("nincs helyesen beállítva")));
    EXPECT_TRUE(window_->Accounts().entries.isEmpty());
}

// The invoice list of the reference cell: a customer invoice goes into a
// customer payment's row; a supplier's voucher is refused there.
TEST_F(StatementWindowTest, TheInvoiceListGivesTheRowAnInvoiceOfItsReferenceType)
{
    ASSERT_NE(Opened(), nullptr);
    AddVoucher(2, "SZALL01", 20000);
    StartRows(100000);
    // The empty invoice leaves the reference blank, while row type 3 still sets the reference type
    // 1 that the list's choice is checked against.
    AddRow("3", "");
    TXGrid* grid = window_->tetelek;
    const int row = grid->Row();
    struct Case {
        uint8_t btip;
        const char* number;
        QString reference;  // the cell afterwards
        QString message;
    };
    // The refused voucher comes first, while the reference cell is still blank. In the other order
    // the cell would already hold SZ1 when the refusal is checked.
    const Case cases[] = {
        {2, "SZALL01", QString(), QStringLiteral("Hibás bizonylattípus")},
        {1, "SZ1", QStringLiteral("SZ1"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        grid->MoveTo(Col::ColRefNumber, row);
        window_->BtnLista->click();
        auto* list = window_->findChild<TBizfejLis*>();
        ASSERT_NE(list, nullptr);
        // Chosen as the list's OK gives it.
        THeader picked{};
        uint8_t key[255] = {};
        key[0] = c.btip;
        std::memcpy(key + 1, QByteArray(c.number).leftJustified(8, ' ').constData(), 8);
        ASSERT_TRUE(Man().Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &picked, 0, key));
        // The choice travels through the list's buffer and exit code, so both are set before the
        // window is activated. sendEvent delivers the event at once, and the row can be checked
        // right after it.
        std::memcpy(list->lista->Buffer, &picked, sizeof picked);
        list->lista->ExitCode = plChosen;
        const size_t before = boxes_.Boxes().size();
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window_, &activate);
        // A null QString equals an empty one, so the refused case expects a blank cell.
        EXPECT_EQ(grid->Cell(Col::ColRefNumber, row).trimmed(), c.reference);
        EXPECT_EQ(grid->Cell(Col::ColRefType, row).trimmed(), QStringLiteral("1"));
        if (c.message.isEmpty()) {
            EXPECT_EQ(boxes_.Boxes().size(), before);
            EXPECT_EQ(Cell(Col::ColAmount).toDouble(), 100000);
        } else {
            ASSERT_EQ(boxes_.Boxes().size(), before + 1);
            EXPECT_TRUE(boxes_.LastBox().Text.contains(c.message));
        }
        list->hide();
    }
}

// The 4 999th row is the last one entered without a word; the next is told.
TEST_F(StatementWindowTest, TheRowAfterThe4999thIsToldTooMany)
{
    ASSERT_NE(Opened(), nullptr);
    // The first pass loads 4998 rows, and the added one is the 4999th, which goes in silently. The
    // second loads 4999, and the 5000th brings the message.
    for (int rows : {banking::kSilentStatementRows - 1, banking::kSilentStatementRows}) {
        SCOPED_TRACE(rows);
        // The previous pass deleted the window, which made the QPointer null. Run opens a new one
        // directly, since Opened would insert its company records a second time.
        if (window_ == nullptr) {
            window_ = Run<TBPKivonat>("FKV32B");
            ASSERT_NE(window_.data(), nullptr);
            ASSERT_TRUE(QTest::qWaitFor([this] { return window_->ListLoaded(); }));
        }
        banking::TSavedStatement saved;
        saved.number = 30;
        const uint8_t date[4] = {20, 7, 3, 20};
        std::memcpy(saved.date, date, 4);
        saved.account = "384     ";
        // Each row is worth 1, so a credit equal to the number of rows makes the totals agree.
        saved.credit = rows;
        banking::TStatementRow row{};
        row.btip = 5;
        row.kod = kBankIn;
        SetText(row.fk1, "384");
        SetText(row.fk2, "311");
        row.ertek = 1;
        saved.rows.assign(size_t(rows), row);
        QString error;
        ASSERT_TRUE(banking::WriteSaveFile(banking::SaveFileName(PrgIni().DataDir, PrgIni().UserNumber), saved, error));
        // Restoring a written save file gives thousands of rows without entering them cell by
        // cell.
        window_->VisszatoltesClick();
        ASSERT_TRUE(window_->tetelek->isEnabled());
        ASSERT_EQ(window_->tetelek->DataRowCount(), rows);
        const size_t before = boxes_.Boxes().size();
        window_->BtnUj->click();
        if (rows < banking::kSilentStatementRows) {
            EXPECT_EQ(boxes_.Boxes().size(), before);
        } else {
            ASSERT_EQ(boxes_.Boxes().size(), before + 1);
            EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Túl sok tétel került a karbantartóba")));
        }
        delete window_.data();
    }
}

// "Pénztári művelet" on a type-5 row: without a code for the account it
// says so; with "befiz1=384/12" it books the type-8 cash voucher, and a
// second press asks before booking the same movement again.
TEST_F(StatementWindowTest, TheCashTransferOfABankRowBooksTheCashSideOnce)
{
    ASSERT_NE(Opened(), nullptr);
    EXPECT_TRUE(window_->ActPenztar->isVisible());
    auto movement = Zero<schema::MOZGAS_Record>();
    movement.kod = 12;
    SetText(movement.fk1, "381");
    SetText(movement.fk2, "384");
    SetText(movement.fk3, "");
    SetText(movement.fk4, "");
    movement.ervenyes = 1;
    InsertRecord(Man().Mozgas(), movement);
    Sysr().tckod = "BANK    ";
    StartRows(20000);
    AddRow("5", "");
    window_->tetelek->SetCellText(Col::ColAmount, window_->tetelek->Row(), QStringLiteral("20000"));
    EndRow();
    // The next row given up: the bank row is the current one.
    window_->tetelek->Escape();
    // The transfer works on the current row, so the empty row after it had to be given up first.
    ASSERT_EQ(window_->tetelek->Row(), 1);

    window_->PenztarClick();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A kp átvezetés nincs paraméterezve")));

    // Without the partner the voucher needs: told, nothing written.
    Sysr().PaymentCodes = {{5, "384     ", 12}};
    // The payment code now matches the row's type 5 and account 384 and yields movement 12, so the
    // press gets further than before and stops at the missing partner.
    window_->PenztarClick();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Nem található ügyfél"))) << boxes_.LastBox().Text.toStdString();
    window_->tetelek->SetCellText(Col::ColPartner, 1, QStringLiteral("V00001"));

    const size_t before = boxes_.Boxes().size();
    window_->PenztarClick();
    ASSERT_EQ(boxes_.Boxes().size(), before + 1) << boxes_.LastBox().Text.toStdString();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Számla kiegyenlítése pénztárba?"))) << boxes_.LastBox().Text.toStdString();
    auto cashItems = [this] {
        std::vector<vouchers::TRow> found;
        vouchers::TRow item{};
        // Only the type byte is set, so the search starts at the lowest key of type 8. The loop
        // then reads on until the type changes or the file ends.
        uint8_t key[255] = {8};
        for (bool more = Man().Biztet()->btrv(engine::op::kGetGreaterOrEqual, &item, 0, key); more && item.btip == 8;
             more = Man().Biztet()->btrv(engine::op::kGetNext, &item, 0, key))
            found.push_back(item);
        return found;
    };
    std::vector<vouchers::TRow> items = cashItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kod, 12);
    EXPECT_DOUBLE_EQ(items[0].ertek, 20000);
    EXPECT_TRUE(FromCp1250(QByteArrayView(items[0].szoveg, 40)).startsWith(QStringLiteral("Automatikus kp átvezetés")));

    boxes_.Answer(mrNo);
    window_->PenztarClick();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Ilyen pénzmozgás létezik, rögzítendő?")));
    // The rows are read again after the second press, because the vector above is a copy from
    // before it.
    EXPECT_EQ(cashItems().size(), 1u) << "a no books nothing";
    Sysr().PaymentCodes.clear();
    Sysr().tckod.clear();
}

// The account's letter is P here and the mode character '@'. Row entry is started by hand because
// AddRow would go on through all the cells, while this test stays at the type cell.
TEST_F(StatementWindowTest, TheCashWindowTakesOnlyCashTypes)
{
    ASSERT_NE(Opened("FKV32P"), nullptr);
    EXPECT_EQ(window_->Mode().modeChar, '@');
    EXPECT_FALSE(window_->ActPenztar->isVisible()) << "no cash transfer from the cash desk";
    window_->BtnUj->click();
    window_->Kivonat->SetText(QStringLiteral("3"));
    window_->EvHoNap->SetDate3(Date3{7, 3, 20});
    window_->FkvSzla->SetText(QStringLiteral("381"));
    window_->Jovair->SetAsDouble(500);
    window_->BtnUj->click();
    ASSERT_TRUE(window_->tetelek->isEnabled()) << boxes_.LastBox().Text.toStdString();
    window_->BtnUj->click();
    TXGrid* grid = window_->tetelek;
    const int row = grid->Row();
    for (const char* type : {"3", "5", "7"}) {
        SCOPED_TRACE(type);
        const size_t before = boxes_.Boxes().size();
        grid->SetCellText(Col::ColType, row, QString::fromLatin1(type));
        // MoveTo returns whether the cell could be left: false for types 3 and 5, which stay put
        // with one message each, true for 7.
        const bool left = grid->MoveTo(Col::ColCode, row);
        EXPECT_EQ(left, type[0] == '7');
        EXPECT_EQ(boxes_.Boxes().size(), before + (type[0] == '7' ? 0 : 1));
        if (type[0] != '7') {
            EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Hibás bizonylattípus")));
        }
        // Type 7 let the grid move on, so it is brought back to the type column where each pass
        // begins.
        grid->MoveTo(Col::ColType, row);
    }
}

TEST_F(StatementWindowTest, ThePrintedStatementListsEachRowsInvoiceAndItsStatementVoucher)
{
    ASSERT_NE(Opened(), nullptr);
    StartRows(100000);
    AddRow("3", "SZ1");
    EndRow();
    ASSERT_TRUE(window_->BtnRendben->isEnabled());
    window_->BtnRendben->click();
    boxes_.Answer(mrYes);
    window_->BtnPardon->click();
    window_->Pages->setCurrentIndex(1);
    // The statement is posted first and then opened from the list, so the printout is made from
    // stored records.
    window_->BtnRendben->click();
    ASSERT_EQ(window_->tetelek->DataRowCount(), 1);

    QStringList heading;
    QList<QStringList> lines;
    // The handler has to be in place before the print action is triggered, because the viewer is
    // modal and holds the trigger until it closes. It therefore reads the sheet and closes the
    // viewer itself.
    WhenModal<TF1Form>([&](TF1Form* viewer) {
        TF1Book6& book = viewer->F1Book();
        for (int row = 1; row <= book.LastRow(); ++row) {
            QStringList cells;
            for (int col = 1; col <= 7; ++col)
                cells << book.Text(row, col).trimmed();
            // Sheet columns count from 1 and the list from 0, so cells[2] is the third column. A
            // '!' there marks a line with a statement voucher; every other line goes to the
            // heading.
            if (cells[2].contains(u'!'))
                lines << cells;
            heading << cells.join(u' ');
        }
        viewer->close();
    });
    window_->ActNyomtatas->trigger();
    const QString head = heading.join(u'\n');
    for (const char* label : {"Bankkivonat", "Kivonat száma: A012", "Számla: 384", "Jóváírás: 100000"})
        EXPECT_TRUE(head.contains(QString::fromUtf8(label))) << label << "\n" << head.toStdString();
    ASSERT_EQ(lines.size(), 1) << head.toStdString();
    // The sheet groups the thousands.
    auto number = [](const QString& text) {
        QString digits;
        for (QChar c : text)
            if (c.isDigit() || c == u'.' || c == u'-')
                digits += c;
        // With the separators dropped, a grouped 100 000 reads as 100000. Text without digits
        // gives 0.
        return digits.toDouble();
    };
    EXPECT_TRUE(lines[0][0].contains(QStringLiteral("SZ1"))) << lines[0].join(u'|').toStdString();
    EXPECT_EQ(number(lines[0][1]), 100000);
    EXPECT_TRUE(lines[0][2].contains(QStringLiteral("!A012001")));
    EXPECT_EQ(number(lines[0][3]), 100000) << "the bank's side: its debit";
    EXPECT_TRUE(lines[0][4].isEmpty());
    EXPECT_EQ(number(lines[0][5]), 0) << "nothing left open";
}

} // namespace
