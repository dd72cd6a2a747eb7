// The partner pick list over a few partners: which partners it lists, the
// status bar, the order box, and the choice from either page.
#include "app/picklists/partners/UgyfLis.h"
#include "app/search/TPartnerIndex.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/grids/TXListView.h"
#include "tests/base/lists/kit/ListFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <cstring>

#include "schema/records/TELEPH.h"
#include "tests/kit/TestRecords.h"

namespace {

// Drives the partner pick list with key presses and button clicks and reads back its rows, panels
// and chosen record. The fixture stores six partners and keeps one open file, partners_, which
// Change edits, IndexPartners reads and the list shows. A test first changes its records, then
// builds the word index if it searches, then calls Open, because the index and the list are made
// from the records as they stand at that moment. A choice comes back in two places: the record in
// buffer_ and the outcome in the list's ExitCode.
constexpr int kPartnerListCount = 6;

class PartnerListTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        FillPartners(Installation(), kPartnerListCount);
        // TELEPH07.BDT is among these because IndexPartners calls OpenTeleph and the address test
        // inserts a site into it.
        for (const char* table : {"UINDEX07.BDT", "UTKIEG07.BDT", "TELEPH07.BDT", "UGYFEX07.BDT", "FIELDEF.BDT"})
            CreateRecordFile(Installation().CompanyDir(), QString::fromLatin1(table));
        partners_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0,
                                               nullptr);
        // Runs after partners_ is opened, since Change works through that file. Setting the flag
        // on all six lets a test make one partner invalid by clearing it again.
        for (int i = 1; i <= kPartnerListCount; ++i)
            Change(i, [](Partner& p) { p.ervenyes = 1; });
    }

    // The partners into the word index, as the day closing takes them in.
    void IndexPartners()
    {
        TPartnerIndex index(nullptr);
        index.SetBUgyfel(partners_.get());
        index.OpenTeleph();
        index.IndexAll();
    }

    // The codes the search page shows for the text.
    QStringList Found(const QString& text)
    {
        // Replaces the earlier text, so one window can serve several searches. An empty text makes
        // btnFindClick throw, so the refusal test calls the button itself instead of this helper.
        window_->edFind->setText(text);
        window_->btnFindClick();
        QStringList codes;
        for (int row = 0; row < window_->lvFind->ItemCount(); ++row)
            codes << window_->lvFind->ItemText(row, 0);
        return codes;
    }
    // The window goes first because its list was given a plain pointer to the file that partners_
    // owns. The file is then closed before the base fixture cleans up.
    void TearDown() override
    {
        window_.reset();
        partners_.reset();
        ListTest::TearDown();
    }

    // Reads the partner by its code, lets the callback edit the copy and writes it back. The
    // update acts on the record the read has just found, so no other call on partners_ may come
    // between them. The callback may change the code itself, but the partner can then no longer be
    // reached by its old number.
    void Change(int i, const std::function<void(Partner&)>& change)
    {
        Partner p{};
        uint8_t key[255] = {};
        std::memcpy(key, PartnerCode(i).constData(), 6);
        partners_->DataLen = sizeof p;
        ASSERT_TRUE(partners_->btrv(5, &p, 0, key));
        change(p);
        // The length is set again before the update because the read may have altered it.
        partners_->DataLen = sizeof p;
        ASSERT_TRUE(partners_->btrv(3, &p, 0, key));
    }

    // Execute returns while the window is still showing, so the test goes on to work its controls.
    // Calling this again replaces the previous window with a fresh one on the same file.
    void Open()
    {
        window_ = std::make_unique<TUgyfLis>(nullptr);
        window_->lista->AssignTopFile(partners_.get());
        window_->lista->Execute(&buffer_);
    }

    QStringList ListedCodes()
    {
        QStringList codes;
        // The list counts its rows from 1 and has the code in column 1, whereas the search results
        // count both from 0.
        for (int row = 1; row <= window_->lista->RowCount(); ++row) {
            if (window_->lista->RowValid(row))
                codes << window_->lista->CellText(row, 1);
        }
        return codes;
    }

    std::unique_ptr<TTopFile> partners_;
    std::unique_ptr<TUgyfLis> window_;
};

// Partner 2 gets a code starting with byte 254 and stays out of the list under either setting.
// Partner 3 has its valid flag cleared and appears only with statusz on, giving five rows instead
// of four.
TEST_F(PartnerListTest, MarkedAndInactivePartnersAreHiddenByTheStatusParameter)
{
    Change(2, [](Partner& p) { p.kod[0] = static_cast<char>(254); });
    Change(3, [](Partner& p) { p.ervenyes = 0; });
    IndexPartners();
    struct Case {
        bool statusz;
        QStringList listed;
    };
    const std::vector<Case> cases = {
        {false, {"000001", "000004", "000005", "000006"}},
        {true, {"000001", "000003", "000004", "000005", "000006"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusz);
        Sysr().statusz = c.statusz;
        Open();
        EXPECT_EQ(ListedCodes(), c.listed);
        // The search never shows an invalid partner.
        EXPECT_EQ(Found(QStringLiteral("n*")), (QStringList{"000006", "000005", "000004", "000001"}));
        // Searching by code gives ascending codes, while "n*" above gives them descending, because
        // the kit's names sort in the opposite order to the codes.
        EXPECT_EQ(Found(QStringLiteral("00000*")), (QStringList{"000001", "000004", "000005", "000006"}));
    }
}

TEST_F(PartnerListTest, TheStatusBarShowsTheHighlightedPartner)
{
    Change(2, [](Partner& p) {
        p.irsz = 1111;
        // The text is converted before it is padded, so that the padding counts code page bytes:
        // "Győr" is four bytes there, and blanks fill the rest of the field. The panel must show
        // it without them.
        std::memcpy(p.varos, ToCp1250(QStringLiteral("Győr")).leftJustified(sizeof p.varos, ' ').constData(),
                    sizeof p.varos);
        std::memcpy(p.utca, QByteArray("Fo utca 1").leftJustified(sizeof p.utca, ' ').constData(),
                    sizeof p.utca);
        // The account number is stored in two fields: fifteen digits here and the last one in
        // bszlau. The panel joins them, so 117000001234567 and 8 read 1170000012345678.
        std::memcpy(p.bankszla, "117000001234567", sizeof p.bankszla);
        p.bszlau = '8';
    });
    Open();
    QTest::keyClick(window_->lista->Grid(), Qt::Key_Down);
    EXPECT_EQ(window_->CimPanel->text(), QStringLiteral("1111 Győr, Fo utca 1"));
    EXPECT_EQ(window_->BankPanel->text(), QStringLiteral("1170000012345678"));
}

TEST_F(PartnerListTest, TheOrderBoxListsTheOrdersAndSortsByName)
{
    Open();
    ASSERT_EQ(window_->BoxSorrend->count(), 2);
    EXPECT_EQ(window_->BoxSorrend->itemText(1), QStringLiteral("Név"));
    window_->lista->BSorrendChange(1);
    // Names run against the codes, so sorting by name brings the last partner, 000006, to the
    // first row. In code order that row would hold 000001.
    EXPECT_EQ(window_->lista->CellText(1, 1), QString::fromLatin1(PartnerCode(kPartnerListCount)));
}

TEST_F(PartnerListTest, ChoosingFromTheSearchPageReturnsThatPartnerAndTheCallersField)
{
    IndexPartners();
    // Has to be set before Open, because the name in force at that moment is the one the choice
    // must bring back.
    SIOLastName() = QStringLiteral("PartnerKod");
    Open();
    SIOLastName() = QStringLiteral("edFind");  // the list's own search field was entered
    window_->Pages->setCurrentIndex(1);
    ASSERT_EQ(Found(QString::fromLatin1(PartnerName(4, kPartnerListCount))), QStringList{"000004"});
    // No result row is selected first: with a single hit the button takes that one.
    window_->BtnRendbenS->click();
    EXPECT_TRUE(TakePickListChoice(window_->lista->ExitCode));
    EXPECT_EQ(QByteArray(buffer_.kod, 6), PartnerCode(4));
    EXPECT_EQ(SIOLastName(), QStringLiteral("PartnerKod"));
}

TEST_F(PartnerListTest, OkTakesTheHighlightedPartnerAndPardonTakesNothing)
{
    Open();
    QTest::keyClick(window_->lista->Grid(), Qt::Key_Down);
    window_->BtnRendben->click();
    EXPECT_EQ(window_->lista->ExitCode, plChosen);
    EXPECT_EQ(QByteArray(buffer_.kod, 6), PartnerCode(2));

    // The same window is run again, so the plChosen left by the first round is cleared. Otherwise
    // a button that did nothing could pass unnoticed.
    window_->lista->ExitCode = plNone;
    window_->lista->Execute(&buffer_);
    window_->BtnPardon->click();
    EXPECT_EQ(window_->lista->ExitCode, plClosed);
    EXPECT_FALSE(TakePickListChoice(window_->lista->ExitCode));
    EXPECT_FALSE(window_->isVisible());

    window_->lista->ExitCode = plNone;
    window_->lista->Execute(&buffer_);
    QTest::keyClick(window_->lista->Grid(), Qt::Key_Escape);
    EXPECT_EQ(window_->lista->ExitCode, plClosed);
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(PartnerListTest, ASearchWithoutTextIsRefusedAndTheResultsStay)
{
    IndexPartners();
    Open();
    ASSERT_EQ(Found(QStringLiteral("n*")).size(), kPartnerListCount);
    window_->edFind->setText(QString());
    try {
        window_->btnFindClick();
        // Reached only if the empty search is accepted, in which case it ends the test as failed.
        FAIL() << "no exception";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nincs keresendő szöveg megadva"));
    }
    EXPECT_EQ(window_->lvFind->ItemCount(), kPartnerListCount);
}

TEST_F(PartnerListTest, TheSearchFindsByAddressAndSiteAndSeveralTerms)
{
    Change(3, [](Partner& p) {
        std::memcpy(p.varos, ToCp1250(QStringLiteral("Győr")).leftJustified(sizeof p.varos, ' ').constData(),
                    sizeof p.varos);
    });
    Change(5, [](Partner& p) {
        std::memcpy(p.varos, ToCp1250(QStringLiteral("Győr")).leftJustified(sizeof p.varos, ' ').constData(),
                    sizeof p.varos);
    });
    schema::TELEPH_Record site;
    std::memset(&site, ' ', sizeof site);
    std::memcpy(site.kod, PartnerCode(5).constData(), 6);
    // Set after the record was filled with blanks, which would otherwise leave a blank's byte
    // value in this number.
    site.telepsor = 1;
    std::memcpy(site.nev, "Ipari park", 10);
    TTopFile sites(QStringLiteral("adat"), QStringLiteral("TELEPH07.BDT"), 0, nullptr);
    uint8_t key[255] = {};
    sites.DataLen = sizeof site;
    ASSERT_TRUE(sites.btrv(2, &site, 0, key));
    IndexPartners();
    Open();
    EXPECT_EQ(Found(QStringLiteral("GYŐR")), (QStringList{"000003", "000005"}));
    // Each term must match, but the matches may come from different records: partner 5 has the
    // city in its own record and "Ipari" in its site's. Partner 3 has only the city and drops out.
    EXPECT_EQ(Found(QStringLiteral("győr ipari")), QStringList{"000005"});
    EXPECT_EQ(window_->lvFind->ItemText(0, 1), QString::fromLatin1(PartnerName(5, kPartnerListCount)));
    EXPECT_EQ(window_->lvFind->ItemText(0, 2), QStringLiteral("Győr "));  // city, a blank, street
}

}  // namespace
