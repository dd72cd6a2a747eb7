// The freight summary dialog after a login through the program's own
// services, on the company the login opened: a window standing in for the
// orders' transport window makes a summary of a delivery note and changes
// it, and lists the note's items.
#include "app/collectors/summaries/TfrmNewFuvar.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

using collectors::TfrmNewFuvar;

// Fills the field with blanks and copies the bytes of the text as they stand, without a code page
// conversion. A longer text is cut at N.
template <size_t N>
void FreightSummaryProgramPut(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// The century and the year go into separate bytes: 2031 becomes 20 and 31.
PackedDate Today()
{
    const QDate today = QDate::currentDate();
    return PackedDate{uint8_t(today.year() / 100), uint8_t(today.year() % 100), uint8_t(today.month()),
                      uint8_t(today.day())};
}

// Stands in for the transport window until it is built: its "&Uj" and
// "&Módosít" run the two entry points, and its item list shows a note's
// items as the transport window's does.
class TTransportStandIn : public QWidget {
public:
    // The manager is held by reference and must outlive the window. The buttons and the list are
    // children of the window and are deleted with it.
    explicit TTransportStandIn(TTopMan& man) : man_(man)
    {
        auto* layout = new QVBoxLayout(this);
        btnUj = new QPushButton(QStringLiteral("&Uj"), this);
        btnModosit = new QPushButton(QStringLiteral("&Módosít"), this);
        items = new QTreeWidget(this);
        items->setColumnCount(4);
        layout->addWidget(btnUj);
        layout->addWidget(btnModosit);
        layout->addWidget(items);
        // The dialog is modal, so by the time click() returns, saved holds the result and code the
        // new summary's number.
        connect(btnUj, &QPushButton::clicked, this, [this] { saved = TfrmNewFuvar::NewSummary(this, man_, code); });
        connect(btnModosit, &QPushButton::clicked, this,
                [this] { saved = TfrmNewFuvar::ModifySummary(this, man_, code, Today(), Today()); });
    }

    void ShowItems(const vouchers::THeader& note)
    {
        // The number is a fixed field of eight characters without a terminating zero, so its
        // length is given.
        collectors::ListVoucherItems(note.btip, QByteArray(note.bszam, 8), *items, man_, note.bdatum);
    }

    QPushButton* btnUj;
    QPushButton* btnModosit;
    QTreeWidget* items;
    int32_t code = 0;
    bool saved = false;

private:
    TTopMan& man_;
};

class FreightSummaryProgramTest : public DemoLoginTest {};

TEST_F(FreightSummaryProgramTest, ATransportWindowMakesAndChangesASummaryOfTheLoggedInCompany)
{
    // The login comes first because it opens the company whose tables the manager then works on.
    LoggedIn();
    TTopMan man;
    auto partner = Zero<schema::UGYFEL_Record>();
    FreightSummaryProgramPut(partner.kod, "V00001");
    FreightSummaryProgramPut(partner.nev, "Vevő");
    // Kind 16 makes this a partner whose notes the dialog lists.
    partner.kapcs = 16;
    InsertRecord(man.Ugyfel(), partner);
    auto article = Zero<schema::CTORZS_Record>();
    FreightSummaryProgramPut(article.ckod, "CIKK1");
    FreightSummaryProgramPut(article.cnev, "Csavar");
    InsertRecord(man.Ctorzs(), article);
    vouchers::THeader note = vouchers::ZeroHeader();
    note.btip = 12;
    FreightSummaryProgramPut(note.bszam, "SL000001");
    const PackedDate today = Today();
    // Copying from Year skips the century byte, which gives the three-byte date. The next line
    // copies all four bytes. This relies on year, month and day following the century without
    // gaps.
    std::memcpy(note.bdatum, &today.Year, 3);
    std::memcpy(note.tdatum, &today, 4);
    FreightSummaryProgramPut(note.ugyf, "V00001");
    note.stat = 1;
    note.tetdb = 1;
    InsertRecord(man.Bizfej(), note);
    vouchers::TRow row{};
    std::memset(&row, 0, sizeof row);
    // RowKeyOf takes a reference to an array of the key's length. The cast lets it write straight
    // into the start of the row, which has to be zeroed before.
    vouchers::RowKeyOf(note, 1, *reinterpret_cast<uint8_t(*)[vouchers::kRowKeyLength]>(&row));
    FreightSummaryProgramPut(row.ckod, "CIKK1");
    FreightSummaryProgramPut(row.me, "db");
    row.menny = 4;
    InsertRecord(man.Biztet(), row);

    TTransportStandIn window(man);
    QStringList listed;
    // The handler must be in place before the click, because the click does not return until the
    // dialog is closed. The last line of the handler closes it with the button.
    WhenModal<TfrmNewFuvar>([&](TfrmNewFuvar* dialog) {
        // Both ends of the range are today, the note's date. The list is then filled again, since
        // the dates were set by code.
        dialog->ioDatumTol->setText(TPrfStdDates::DatumToStr(today));
        dialog->ioDatumIg->setText(TPrfStdDates::DatumToStr(today));
        dialog->FillNoteList();
        // The partner codes are copied out while the dialog is open, as it may not be used after
        // the button has closed it.
        for (int i = 0; i < dialog->lvBizfej->topLevelItemCount(); ++i)
            listed << dialog->lvBizfej->topLevelItem(i)->text(1);
        dialog->SetTicks(TfrmNewFuvar::TTick::All);
        dialog->ioName->setText(QStringLiteral("Szerda"));
        dialog->ioRendszam->setText(QStringLiteral("ABC-123"));
        dialog->btnRendben->click();
    });
    window.btnUj->click();
    ASSERT_TRUE(window.saved);
    EXPECT_EQ(listed, QStringList{QStringLiteral("V00001")});
    // No summary was stored before, so the first code is 1.
    EXPECT_EQ(window.code, 1);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &note, vouchers::kVoucherKeyLength);
    // The note in memory is still as it was inserted, so it is read again to see the link that the
    // save wrote.
    ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kGetEqual, &note, 0, key));
    EXPECT_EQ(Unpacked(note.fuvarossz), 1);

    bool ticked = false;
    WhenModal<TfrmNewFuvar>([&](TfrmNewFuvar* dialog) {
        // A note already on the summary must come back ticked. The count is checked first, so item
        // 0 is read only when it exists.
        ticked = dialog->lvBizfej->topLevelItemCount() == 1
                 && dialog->lvBizfej->topLevelItem(0)->checkState(0) == Qt::Checked;
        dialog->SetTicks(TfrmNewFuvar::TTick::None);
        dialog->btnRendben->click();
    });
    // The answer is given before the click, since the question appears while the click is still
    // running.
    boxes_.Answer(mrYes);  // saved without notes
    window.btnModosit->click();
    ASSERT_TRUE(window.saved);
    EXPECT_TRUE(ticked);
    // With its tick removed the note must be free again, with the link back at 0.
    ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kGetEqual, &note, 0, key));
    EXPECT_EQ(Unpacked(note.fuvarossz), 0);

    window.ShowItems(note);
    ASSERT_EQ(window.items->topLevelItemCount(), 1);
    EXPECT_EQ(window.items->topLevelItem(0)->text(0) + u'|' + window.items->topLevelItem(0)->text(1) + u'|'
                  + window.items->topLevelItem(0)->text(2),
              QStringLiteral("CIKK1|Csavar|4,00"));  // the company's two quantity decimals
}

} // namespace
