// The panels of work sheets and production contracts, opened by ERTV09 after
// a demo login: the cost-centre article with its user-defined plate and
// chassis fields, the main voucher with its change-log history, a
// contract's type, partner and notes page.
#include "app/collectors/TTuraM.h"
#include "app/masterdata/partnercard/TPartner.h"
#include "app/notes/Tnoteszlap.h"
#include "base/containers/TfrmMsg.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/userfields/TCtkiegx.h"
#include "app/vouchers/VoucherImage.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FEJNLO.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <cstring>

namespace {

using namespace collectors;

// The tests share one course: log in, set the collector kind in Sysr(), prepare files and records,
// then open ERTV09 and work its controls. The kind is global state that has to stand before the
// window is opened.
class CollectorKindsTest : public DemoLoginTest {
protected:
    // The window goes first, while the members and the login of the base class still exist. The
    // QPointer is null if the window was never opened or is already gone, and deleting null does
    // nothing. The two switches are global and would otherwise carry over into the next test.
    ~CollectorKindsTest() override
    {
        delete window_.data();
        Sysr().gyujtotip = 0;
        Sysr().cikkfield = false;
    }

    // A file that is already there keeps its records; a missing one is created empty.
    static void EnsureFile(const QString& name)
    {
        if (!QFile::exists(PrgIni().DataDir + name))
            CreateRecordFile(PrgIni().DataDir, name);
    }

    static void WriteCompanyLines(const QString& name, const QStringList& lines)
    {
        QFile file(PrgIni().DataDir + name);
        // A failed assertion in a helper leaves the helper, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ToCp1250(lines.join(QStringLiteral("\r\n"))));
    }

    // The work sheets' two article-field codes in lines 19 and 20 of the
    // window's text file.
    void SetFieldCodeLines()
    {
        // The file is handled as bytes, so its other lines go back unchanged whatever their code
        // page.
        QFile file(ProgramDir() + QStringLiteral("ERTV09.HUN"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        // Indexes 19 and 20 must exist before they are assigned, even if the file is shorter.
        while (lines.size() < 23)
            lines << QByteArray();
        // Splitting at the line feed leaves the carriage return at the end of a line, so a
        // replaced line has to bring its own.
        lines[19] = "RSZ\r";
        lines[20] = "ALV\r";
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join('\n'));
    }

    // Type and voucher date are the same for every header made here, so two headers with the same
    // number are states of one voucher. Only the fulfilment date and the value then tell the
    // states apart. Month 5 and day 10 give the bytes 20, 7, 5, 10, that is 2007.05.10.
    static schema::BIZFEJ_Record Voucher(const char* number, int month, int day, double value)
    {
        schema::BIZFEJ_Record header = vouchers::ZeroHeader();
        header.btip = 1;
        vouchers::SetText(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 5;
        header.bdatum[2] = 1;
        header.stat = 1;
        header.tdatum[0] = 20;
        header.tdatum[1] = 7;
        header.tdatum[2] = static_cast<uint8_t>(month);
        header.tdatum[3] = static_cast<uint8_t>(day);
        header.ertek = value;
        vouchers::SetText(header.ugyf, "V00001");
        return header;
    }

    // A copy of the header in the change log: kind 0 before, 1 after.
    static void Log(int number, int kind, int changedDay, const schema::BIZFEJ_Record& header)
    {
        // The change number, the day of the change and the kind stand beside a full image of the
        // header. Log(1, 0, 2, ...) is the state before change 1, made on 2007.05.02.
        schema::FEJNLO_Record log = Zero<schema::FEJNLO_Record>();
        log.naplo = number;
        log.datum[0] = 7;
        log.datum[1] = 5;
        log.datum[2] = static_cast<uint8_t>(changedDay);
        log.tipus = static_cast<uint8_t>(kind);
        // The image holds the voucher's type, number and date as well, so a log record can be
        // matched to its voucher.
        std::memcpy(log.fej, &header, sizeof header);
        TTopFile file(PrgIni().DataDir, QStringLiteral("FEJNLO.BDT"), 0, nullptr);
        InsertRecord(&file, log);
    }

    // Expected amounts are formatted by the program's own routine with the current rounding
    // setting, so the tests do not fix separators or decimals.
    static QString Money(double value) { return TPrfStdNumbers::MoneyToStr(value, Sysr().kpkerekit); }
    // The popup's plain text gives its no-break spaces as blanks.
    static QString Plain(QString text) { return text.replace(QChar::Nbsp, u' '); }

    // Members are destroyed after the destructor's body, so the answerer is still in place while
    // the window is being deleted.
    TMessageBoxAnswerer boxes_;
    QPointer<TTuraM> window_;
};

TEST_F(CollectorKindsTest, AWorkSheetShowsItsArticleAndItsMainVoucherWithTheVouchersEarlierStates)
{
    LoggedIn();
    // Both switches are set before the window is opened: the kind, and the one for the article's
    // user-defined fields.
    Sysr().gyujtotip = ckWorkSheet;
    Sysr().cikkfield = true;
    SetFieldCodeLines();
    for (const char* name : {"FIELDEF.BDT", "CTKIEG07.BDT", "FEJNLO.BDT"})
        EnsureFile(QString::fromLatin1(name));
    InsertFieldDefs({{.Table = "CTORZS", .Index = 0, .Code = "RSZ", .Type = 's', .Max = 10, .Caption = "Rendszám:"},
                     {.Table = "CTORZS", .Index = 1, .Code = "ALV", .Type = 's', .Max = 17, .Caption = "Alváz:"}});
    schema::CTORZS_Record article = Zero<schema::CTORZS_Record>();
    std::memset(&article, ' ', sizeof article);
    vouchers::SetText(article.ckod, "GEP01");
    vouchers::SetText(article.ikod, "KULSO-1");
    vouchers::SetText(article.cnev, "Traktor");
    {
        // The inner block closes both files before the window is opened.
        TTopFile articles(PrgIni().DataDir, QStringLiteral("CTORZS07.BDT"), 0, nullptr);
        InsertRecord(&articles, article);
        TTopFile extension(PrgIni().DataDir, QStringLiteral("CTKIEG07.BDT"), 0, nullptr);
        TCtkiegx values(&extension, nullptr);
        values.ReadRecord(article.ckod);
        // The article has no extension record yet, so its 8-byte code is put into the buffer by
        // hand; otherwise Post would not store the values under this article.
        std::memcpy(values.Buffer(), article.ckod, 8);
        // The value starts with its length: 7 and then seven characters, 8 bytes in all. The
        // literal is split because the compiler would read the A, B and C after \x07 as further
        // hex digits.
        values.SetFieldValue(QByteArray("\x07" "ABC-123", 8), values.FieldIndexOfCode("RSZ"));
        values.SetFieldValue(QByteArray("\x05" "VX991", 6), values.FieldIndexOfCode("ALV"));
        ASSERT_TRUE(values.Post());
    }
    // The main voucher as it stands, two earlier states of it (change 1 also
    // logged its after-image) and a change of another voucher.
    schema::BIZFEJ_Record main = Voucher("SZ000201", 5, 10, 1500);
    {
        TTopFile headers(PrgIni().DataDir, QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
        InsertRecord(&headers, main);
    }
    // Change 1 has a before- and an after-image, change 2 a before-image only, and change 3
    // belongs to SZ000202. Two lines should remain for the popup, because the after-image of
    // change 1 repeats the state that change 2 started from.
    Log(1, 0, 2, Voucher("SZ000201", 5, 1, 1000));
    Log(1, 1, 2, Voucher("SZ000201", 5, 5, 1200));
    Log(2, 0, 6, Voucher("SZ000201", 5, 5, 1200));
    Log(3, 0, 7, Voucher("SZ000202", 4, 30, 900));
    TCollector sheet = NewCollector(ckWorkSheet);
    // The work sheet holds the article code in its cost centre and the main voucher's identifier
    // in its name. The window has to reach the article, its extension values and the voucher from
    // these two texts.
    SetCollectorText(sheet.kltghely, sizeof sheet.kltghely, QStringLiteral("GEP01"));
    SetCollectorText(sheet.nev, sizeof sheet.nev, BizIdText(&main, u'b'));
    InsertNewCollector(sheet);
    // GEP09 is in no file and the name stays empty, so this sheet has neither an article nor a
    // main voucher.
    TCollector bare = NewCollector(ckWorkSheet);
    SetCollectorText(bare.kltghely, sizeof bare.kltghely, QStringLiteral("GEP09"));
    InsertNewCollector(bare);

    window_ = Run<TTuraM>("ERTV09");
    ASSERT_TRUE(window_);
    ASSERT_EQ(window_->Current().kod, 1);
    EXPECT_EQ(window_->MunkalapNev->text(), QStringLiteral("Traktor"));
    EXPECT_EQ(window_->KltgIdegen->text(), QStringLiteral("KULSO-1"));
    // The two extension values are shown without their length bytes, each in brackets.
    EXPECT_EQ(window_->Rendszam->text(), QStringLiteral("[ABC-123]/[VX991]"));
    EXPECT_EQ(window_->Kiszallit->text(), QStringLiteral("2007.05.10")) << "the main voucher's fulfilment date";
    EXPECT_EQ(window_->TeljErtek->text(), Money(1500));
    // A tour's fields belong to the window too (freed with it), hidden.
    EXPECT_EQ(window_->findChild<QLineEdit*>(QStringLiteral("tnev")), window_->tnev);
    EXPECT_FALSE(window_->tnev->isVisible());

    // The panel, and with it the button, opens for a change.
    EXPECT_FALSE(window_->MlapTeljDatumDropDown->isEnabled());
    window_->BtnModos->click();
    ASSERT_EQ(window_->Mode(), 2);
    ASSERT_TRUE(window_->MlapTeljDatumDropDown->isEnabled());
    window_->MlapTeljDatumDropDown->click();
    ASSERT_TRUE(window_->HistoryPopup());
    EXPECT_TRUE(window_->HistoryPopup()->isVisible());
    // A line gives the day of the change, then the fulfilment date and the value that held before
    // it. Change 2 of 6 May ended the state of 5 May with 1200, and change 1 of 2 May the state of
    // 1 May with 1000. Empty parts are skipped, so a closing line feed does not count as a line.
    EXPECT_EQ(window_->HistoryPopup()->Text().split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("2007.05.06 - 2007.05.05 - ") + Plain(Money(1200)),
                           QStringLiteral("2007.05.02 - 2007.05.01 - ") + Plain(Money(1000))}))
        << "the before-images of this voucher, the latest first";
    // The popup grows with its content: 25 a line and 95 for the rest, here 145.
    EXPECT_EQ(window_->HistoryPopup()->height(), 25 * 2 + 95);

    // A sheet whose article and main voucher are missing shows none of them.
    window_->BtnPardon->click();
    // Index 1 of the listed codes is the second sheet. The change was given up first, so the
    // window is free to move.
    ASSERT_TRUE(window_->PositionOn(window_->ListedCodes().value(1)));
    ASSERT_EQ(window_->Current().kod, 2);
    EXPECT_TRUE(window_->MunkalapNev->text().isEmpty());
    EXPECT_TRUE(window_->Rendszam->text().isEmpty());
    EXPECT_TRUE(window_->KltgIdegen->text().isEmpty());
    EXPECT_TRUE(window_->TeljErtek->text().isEmpty());
    EXPECT_FALSE(window_->HistoryPopup()->isVisible());
    // Change mode alone does not enable the button: it did for the first sheet, but this one has
    // no earlier states.
    window_->BtnModos->click();
    EXPECT_FALSE(window_->MlapTeljDatumDropDown->isEnabled()) << "no history to show";
}

TEST_F(CollectorKindsTest, AContractKeepsItsTypeShowsItsPartnerAndAsksForAMissingOne)
{
    LoggedIn();
    Sysr().gyujtotip = ckContract;
    // The file has three lines with an empty one in the middle. The list skips the empty line, so
    // Saját is the second entry, at index 1.
    WriteCompanyLines(QStringLiteral("szerztip.dat"), {QStringLiteral("Bérmunka"), QString(), QStringLiteral("Saját")});
    schema::UGYFEL_Record partner = Zero<schema::UGYFEL_Record>();
    vouchers::SetText(partner.kod, "T00001");
    SetCollectorText(partner.nev, sizeof partner.nev, QStringLiteral("Termelő Tóth"));
    SetCollectorText(partner.varos, sizeof partner.varos, QStringLiteral("Makó"));
    SetCollectorText(partner.utca, sizeof partner.utca, QStringLiteral("Fő utca 1."));
    partner.ervenyes = 1;
    {
        // The partner must be in the file, and the file closed again, before the window looks the
        // code up.
        TTopFile partners(PrgIni().DataDir, QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        InsertRecord(&partners, partner);
    }
    window_ = Run<TTuraM>("ERTV09");
    ASSERT_TRUE(window_);
    ASSERT_EQ(window_->RTipus->count(), 2) << "one type a non-empty line";

    // The same button begins a new contract and, at its second click below, stores it; mode 0 then
    // shows that the entry has ended.
    window_->BtnUj->click();
    window_->Partner->setText(QStringLiteral("T00001"));
    // setText does not emit editingFinished, so the test emits it. The partner lookup hangs on
    // this signal, not on the change of text.
    emit window_->Partner->editingFinished();
    EXPECT_EQ(window_->PartnerNev->text(), QStringLiteral("Termelő Tóth"));
    EXPECT_EQ(window_->PartnerCim->text(), QStringLiteral("Makó, Fő utca 1."));
    window_->RTipus->setCurrentIndex(1);
    window_->BtnUj->click();
    ASSERT_EQ(window_->Mode(), 0);
    // The contract is read back from the file, since the window alone would also show a type that
    // was never stored.
    TCollector stored{};
    ASSERT_TRUE(ReadCollector(window_->Current().kod, stored));
    // Index 1 is stored as 2. The empty line is not counted, otherwise Saját would be 3.
    EXPECT_EQ(stored.szerztip, 2) << "the 1-based line of the type";
    EXPECT_EQ(window_->RTipus->currentIndex(), 1);
    EXPECT_EQ(window_->PartnerCim->text(), QStringLiteral("Makó, Fő utca 1."));

    // An unknown partner: "Új" answered No empties the field and says why.
    window_->BtnModos->click();
    ASSERT_EQ(window_->Mode(), 2);
    window_->Partner->setText(QStringLiteral("X99999"));
    // Boxes may have been shown earlier, so the test counts from here. Two are expected: the
    // question, answered No, and the message that the partner is missing.
    const size_t before = boxes_.Boxes().size();
    // The answer is given in advance, because the box opens and closes within the emit below.
    boxes_.Answer(mrNo);
    emit window_->Partner->editingFinished();
    ASSERT_EQ(boxes_.Boxes().size(), before + 2);
    EXPECT_TRUE(boxes_.Boxes()[before].Text.startsWith(QStringLiteral("Új"))) << boxes_.Boxes()[before].Text.toStdString();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A partner hiányzik a törzsből"));
    EXPECT_TRUE(window_->Partner->text().isEmpty());
    EXPECT_TRUE(window_->PartnerCim->text().isEmpty());

    // Answered Yes, the partner card stores the new partner and the field keeps it.
    window_->Partner->setText(QStringLiteral("UJ0001"));
    boxes_.Answer(mrYes);
    // The handler is registered before the signal is emitted. The emit returns after the card is
    // closed, so nothing placed behind it could work the card.
    WhenModal<TPartner>([](TPartner* card) {
        // The card opens with the unknown code already filled in; trimming removes the padding of
        // the field.
        EXPECT_EQ(card->pkod->Text().trimmed(), QStringLiteral("UJ0001"));
        card->nev->SetText(QStringLiteral("Új termelő"));
        card->BtnRendbenClick();
    });
    emit window_->Partner->editingFinished();
    EXPECT_EQ(window_->Partner->text(), QStringLiteral("UJ0001"));
    EXPECT_EQ(window_->PartnerNev->text(), QStringLiteral("Új termelő"));
    // The partner just created stays in its file. Only the contract's unsaved change is dropped,
    // so the field returns to T00001.
    window_->BtnPardon->click();
    EXPECT_EQ(window_->Partner->text(), QStringLiteral("T00001")) << "Pardon shows the stored contract again";
}

TEST_F(CollectorKindsTest, TheContractsNotesPageKeepsItsTextUnderTheContract)
{
    LoggedIn();
    Sysr().gyujtotip = ckContract;
    // The notes page needs both files, so they are created where the demo company lacks them.
    for (const char* name : {"BGYUEX.BDT", "BGYUIN.BDT"})
        EnsureFile(QString::fromLatin1(name));
    window_ = Run<TTuraM>("ERTV09");
    ASSERT_TRUE(window_);

    // A new contract writes its notes before it is stored and keeps their number.
    window_->BtnUj->click();
    ASSERT_EQ(window_->Mode(), 1);
    // The handler must be in place before the click that opens the page, because that click
    // returns after the page has closed.
    WhenModal<Tnoteszlap>([](Tnoteszlap* page) {
        page->RichEdit1->setPlainText(QStringLiteral("Parcella 0412/3"));
        page->rendben->click();
    });
    window_->BtnHrsz->click();
    // The notes were written while the contract had no record of its own. Storing it now must
    // carry their number along, or the text would be left without an owner.
    window_->BtnUj->click();
    ASSERT_EQ(window_->Mode(), 0);
    TCollector stored{};
    ASSERT_TRUE(ReadCollector(window_->Current().kod, stored));
    EXPECT_NE(stored.extazon, 0) << "the contract holds the number of its notes record";

    // Changed later, the other button opens the same page with the text.
    window_->BtnModos->click();
    QString shown;
    // The text is copied out while the page exists, into a local that outlives the modal call. The
    // page is then left with Pardon, so this visit changes nothing.
    WhenModal<Tnoteszlap>([&shown](Tnoteszlap* page) {
        shown = page->RichEdit1->toPlainText();
        page->pardon->click();
    });
    window_->BtnBlock->click();
    EXPECT_EQ(shown, QStringLiteral("Parcella 0412/3"));
    // The second click stores the change. The number of the notes must be the same as before,
    // since a new or cleared one would cut the contract off from its text.
    window_->BtnModos->click();
    TCollector changed{};
    ASSERT_TRUE(ReadCollector(stored.kod, changed));
    EXPECT_EQ(changed.extazon, stored.extazon) << "a change keeps the notes";
}

} // namespace
