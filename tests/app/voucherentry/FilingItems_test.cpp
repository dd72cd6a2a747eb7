// The "&Iktatószámok" tab of the voucher window: which registered
// documents of the type's process are listed, the voucher a double click
// starts from one, the filing of the saved voucher into it, the attached
// document opened only as a document, and the notes of an item.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/processes/store/TBORVIKASFSManager.h"
#include "app/tasks/TfrmNote.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/controls/TSuperIO.h"
#include "base/records/TTopFile.h"
#include "base/userfields/TUserForm.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>

#include <cstring>
#include <functional>

namespace entrytest {
namespace {

namespace op = engine::op;

// The demo documents and the ones the tests add are booked under this id. A test that needs an
// item of some other process overwrites it with 7.
constexpr int32_t kDemoProcess = 1001;
// Index of the filing tab in XPageControl1. Choosing an item there turns the window back to page
// 0, so a test that wants the list again has to set this page again.
constexpr int kFilingTab = 2;

// Catches what the program hands to the desktop's file handler.
class TOpenedUrls : public QObject {
    Q_OBJECT
public:
    // The desktop service finds the slot by its name at run time, so "Open" must stay a slot of a
    // Q_OBJECT class. The registration holds for the whole process and for the file scheme alone.
    TOpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    // Gives the scheme back when the object leaves its scope, which lets a loop create a fresh
    // catcher in each round.
    ~TOpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls << url; }
};

// Adds what the filing tests need to the header fixture: helpers that write items straight into
// the Protet table, and helpers that fill the list and choose from it as a user would. Inserts go
// by key 0, and look-ups by item id use key 2.
class FilingItemsTest : public HeaderTest {
protected:
    // The name is stored with its length in byte 0 and the text from byte 1, in code page 1250 and
    // without a terminator. "Alföldi Kereskedelmi Kft." gives 25, as the ö takes one byte there.
    // The length is not checked against the field, so the name must fit it.
    static void SetPartnerName(vouchers::TVoucherItem& item, const QString& name)
    {
        const QByteArray text = ToCp1250(name);
        item.kitol[0] = uint8_t(text.size());
        std::memcpy(item.kitol + 1, text.constData(), size_t(text.size()));
    }
    // A voucher item to book in the demo process, open, accepted, with the
    // filing number and voucher number given; change adjusts it.
    int32_t PutDocument(int32_t id, int32_t number, const char* voucherNumber,
                        const std::function<void(vouchers::TVoucherItem&)>& change = {})
    {
        // Starts zeroed, so unless a test changes it the item is neither closed (lezart) nor a
        // copy of another item (tovabb).
        vouchers::TVoucherItem item{};
        item.head.folyamat = kDemoProcess;
        item.head.tipus = vouchers::kVoucherItem;
        item.head.azon = id;
        item.head.jelzo = vouchers::kItemAccepted;
        item.head.iktszam = number;
        // The voucher key starts with the type in byte 0, followed by the number padded with
        // blanks: "DOC001" leaves two blanks behind it.
        item.head.bizkulcs[0] = 1;
        std::memset(item.head.bizkulcs + 1, ' ', 8);
        std::memcpy(item.head.bizkulcs + 1, voucherNumber, std::strlen(voucherNumber));
        SetPartnerName(item, QStringLiteral("Alföldi Kereskedelmi Kft."));
        // Runs after the defaults and before the insert, so a test can override any field, the
        // voucher key included.
        if (change)
            change(item);
        uint8_t key[255] = {};
        // The data length is both input and output of a Btrieve call, so it is set again before
        // each insert, read and update here.
        man().Protet()->DataLen = sizeof item;
        EXPECT_TRUE(man().Protet()->btrv(op::kInsert, &item, 0, key));
        int32_t position = 0;
        man().Protet()->GetPosition(position);
        return position;
    }
    // Looks the item up by its four-byte id and copies the fixed part out of the raw buffer. A
    // missing id fails the test but does not stop it, as the check is an EXPECT; later comparisons
    // then fail too.
    schema::PROTET_Record ReadItem(int32_t id)
    {
        uint8_t buffer[1331] = {};
        uint8_t key[255] = {};
        std::memcpy(key, &id, 4);
        man().Protet()->DataLen = sizeof buffer;
        EXPECT_TRUE(man().Protet()->btrv(op::kGetEqual, buffer, 2, key));
        schema::PROTET_Record item;
        std::memcpy(&item, buffer, sizeof item);
        return item;
    }
    // Fills the list and returns the first column from top to bottom, so comparing the result
    // checks the order as well as the contents. Tests also call it just to have the list filled
    // before Select.
    QStringList Listed(TBizfejForm* form)
    {
        form->XPageControl1->setCurrentIndex(kFilingTab);
        form->LoadIktatoLista();
        QStringList numbers;
        for (int i = 0; i < form->IktatoLista->topLevelItemCount(); ++i)
            numbers << form->IktatoLista->topLevelItem(i)->text(0);
        return numbers;
    }
    // Makes the row current and does no more; starting a voucher from it is a separate double
    // click or button press. The ASSERT leaves this helper, not the calling test, when the number
    // is missing or listed twice.
    void Select(TBizfejForm* form, const QString& filingNumber)
    {
        const auto found = form->IktatoLista->findItems(filingNumber, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1);
        form->IktatoLista->setCurrentItem(found.front());
    }
    // Reads the item, sets the file name in the buffer and writes it back. The read must come
    // first, because the update rewrites the record it made current.
    void Attach(int32_t id, const QString& file)
    {
        uint8_t buffer[sizeof(vouchers::TVoucherItem)] = {};
        uint8_t key[255] = {};
        std::memcpy(key, &id, 4);
        man().Protet()->DataLen = sizeof buffer;
        ASSERT_TRUE(man().Protet()->btrv(op::kGetEqual, buffer, 2, key));
        ASSERT_TRUE(vouchers::SetItemFileName(buffer, sizeof buffer, file.toUtf8()));
        man().Protet()->DataLen = sizeof buffer;
        ASSERT_TRUE(man().Protet()->btrv(op::kUpdate, buffer, 2, key));
    }
};

TEST_F(FilingItemsTest, TheDemoDocumentsAreListedWithTheirColumns)
{
    TBizfejForm* form = NewHeader(1);
    ASSERT_EQ(Listed(form), (QStringList{QStringLiteral("00000001"), QStringLiteral("00000002")}));
    const QTreeWidgetItem* first = form->IktatoLista->topLevelItem(0);
    EXPECT_EQ(first->text(1), QStringLiteral("1 - Vevő számla"));
    EXPECT_EQ(first->text(2), QStringLiteral("BE000001"));
    EXPECT_EQ(first->text(3), TPrfStdNumbers::MoneyToStr(127000, 2));
    // The date column shows year, month and day with two digits each, so 5 March 2024 reads
    // "24.03.05".
    const Date3 today = TPrfStdDates::Today3;
    EXPECT_EQ(first->text(4), QStringLiteral("%1.%2.%3").arg(today.Year, 2, 10, QLatin1Char('0'))
                                  .arg(today.Month, 2, 10, QLatin1Char('0')).arg(today.Day, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(first->text(5), QStringLiteral("Alföldi Kereskedelmi Kft."));
}

TEST_F(FilingItemsTest, ClosedMemoDocumentAndUnacceptedItemsAreLeftOutAndACopyShowsItsRoot)
{
    // These four items each differ from an ordinary listed one in a single field (lezart, tipus or
    // jelzo), so one turning up in the list points to the condition that let it through.
    PutDocument(10, 10, "CLOSED", [](vouchers::TVoucherItem& item) { item.head.lezart = 1; });
    PutDocument(11, 11, "WORD", [](vouchers::TVoucherItem& item) { item.head.tipus = 10000; });
    PutDocument(12, 12, "STATE1", [](vouchers::TVoucherItem& item) { item.head.jelzo = vouchers::kItemRead; });
    PutDocument(17, 17, "DOCUMENT", [](vouchers::TVoucherItem& item) { item.head.tipus = vouchers::kDocumentItem; });
    // An accepted copy forwarded from an item of another process: listed
    // with its root's data, whatever the root's own status.
    PutDocument(13, 13, "FIRST", [](vouchers::TVoucherItem& item) { item.head.tovabb = 14; });
    // The root that item 13 names in tovabb by its id, 14. Its other process and its read-only
    // state would each keep it out of the list on its own account.
    PutDocument(14, 99, "LAST", [](vouchers::TVoucherItem& item) {
        item.head.folyamat = 7;
        item.head.jelzo = vouchers::kItemRead;
    });
    // A copy not accepted here: not listed, though its root is.
    PutDocument(15, 15, "GONE", [](vouchers::TVoucherItem& item) {
        item.head.tovabb = 16;
        item.head.jelzo = vouchers::kItemRejected;
    });
    PutDocument(16, 98, "DONE", [](vouchers::TVoucherItem& item) { item.head.folyamat = 7; });
    TBizfejForm* form = NewHeader(1);
    ASSERT_EQ(Listed(form), (QStringList{QStringLiteral("00000001"), QStringLiteral("00000002"),
                                         QStringLiteral("00000013")}));
    // The row keeps the copy's own filing number, 00000013, while its voucher number is the root's
    // "LAST" and not the copy's "FIRST".
    EXPECT_EQ(form->IktatoLista->topLevelItem(2)->text(2), QStringLiteral("LAST"));
}

TEST_F(FilingItemsTest, AnotherTypeOrAHiddenProcessListsNothing)
{
    TBizfejForm* form = NewHeader(2);
    EXPECT_TRUE(Listed(form).isEmpty());
}

// Under "dokkonyvel" an item is listed once its chain is accepted as a
// whole; the chain is the item's, found by its id, not by its filing number.
TEST_F(FilingItemsTest, UnderDocumentBookingOnlyAcceptedChainsAreListed)
{
    // Builds the change for a copy of the given item. The copy goes to process 7, so it can't be
    // listed itself and affects the result through its status alone. The values are captured by
    // copy because the returned function outlives this call.
    const auto copyOf = [](int32_t from, uint8_t status) {
        return [from, status](vouchers::TVoucherItem& item) {
            item.head.folyamat = 7;
            item.head.tovabb = from;
            item.head.jelzo = status;
        };
    };
    // 30 has an unread copy; 32's copy is accepted; 34's copy is rejected.
    PutDocument(30, 5, "UNREAD");
    // The copies carry filing numbers close to those of the items they belong to, so a chain
    // looked up by filing number would give a different list.
    PutDocument(31, 6, "COPY1", copyOf(30, vouchers::kItemUnread));
    PutDocument(32, 7, "ACCEPT");
    PutDocument(33, 8, "COPY2", copyOf(32, vouchers::kItemAccepted));
    PutDocument(34, 9, "REJECT");
    PutDocument(35, 10, "COPY3", copyOf(34, vouchers::kItemRejected));
    Sysr().dokkonyvel = true;
    TBizfejForm* form = NewHeader(1);
    // In the list's voucher-number order.
    EXPECT_EQ(Listed(form), (QStringList{QStringLiteral("00000007"), QStringLiteral("00000001"),
                                         QStringLiteral("00000002")}));
}

TEST_F(FilingItemsTest, AnUnsupportedTypeIsReportedOnceAndNotListed)
{
    // Replaces the type byte alone. The item is still open and accepted in the demo process, so
    // its type is the one reason to leave it out.
    PutDocument(20, 20, "X", [](vouchers::TVoucherItem& item) { item.head.bizkulcs[0] = 15; });
    TBizfejForm* form = NewHeader(1);
    EXPECT_EQ(Listed(form).size(), 2);
    EXPECT_TRUE(Shown(QStringLiteral("Nem támogatott bizonylattípus!"))) << Boxes();
    EXPECT_TRUE(Shown(QStringLiteral("Iktatószám:00000020"))) << Boxes();
}

TEST_F(FilingItemsTest, RefillingKeepsTheChosenItem)
{
    TBizfejForm* form = NewHeader(1);
    Listed(form);
    Select(form, QStringLiteral("00000002"));
    form->IktatoListaDblClick();
    // The double click has turned to page 0, so the tab is brought back before the refill.
    form->XPageControl1->setCurrentIndex(kFilingTab);
    form->LoadIktatoLista();
    // Refilling rebuilds the rows, so the choice has to be found again by the item and not by the
    // old row.
    ASSERT_NE(form->IktatoLista->currentItem(), nullptr);
    EXPECT_EQ(form->IktatoLista->currentItem()->text(0), QStringLiteral("00000002"));
}

TEST_F(FilingItemsTest, ADoubleClickStartsTheVoucherFromTheDocument)
{
    struct TCase {
        const char* id;
        bool lastYear;
        const char* partnerName;
        bool numberMask;
    } const cases[] = {
        {"this year, known partner, numbered by the document", false, "Alföldi Kereskedelmi Kft.", true},
        {"last year, unknown partner", true, "Ismeretlen Kft.", false},
    };
    // Serves as both id and filing number. Documents of earlier rounds stay in the table, so a new
    // number per round keeps Select down to one match.
    int n = 30;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        const Date3 today = TPrfStdDates::Today3;
        // Years are held without the century. For a document of 2025 the value is 25, and the
        // four-byte dates below put 20 in front of it.
        const uint8_t year = c.lastYear ? uint8_t(today.Year - 1) : today.Year;
        PutDocument(n, n, "DOC001", [&](vouchers::TVoucherItem& item) {
            SetPartnerName(item, QString::fromUtf8(c.partnerName));
            // Fulfilment and due date have a century byte, the arrival date in the item's head has
            // not; hence four bytes, three and four.
            const uint8_t fulfilment[4] = {20, year, 3, 15}, arrival[3] = {year, 3, 20}, due[4] = {20, year, 4, 14};
            std::memcpy(item.teljesites, fulfilment, 4);
            std::memcpy(item.head.datum, arrival, 3);
            std::memcpy(item.fizetes, due, 4);
        });
        // The mask for type 1. With one set, the document's number becomes the voucher's own
        // number; with an empty one it goes to LBszam and not into bszam.
        Sysr().wszmaszk[1] = c.numberMask ? QStringLiteral("xxxxxxxx") : QString();
        TBizfejForm* form = NewHeader(1);
        Listed(form);
        Select(form, QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')));
        form->BtnRendben->click();
        EXPECT_EQ(form->XPageControl1->currentIndex(), 0);
        EXPECT_EQ(FieldText(form->Header.LBszam), QStringLiteral("DOC001"));
        EXPECT_EQ(form->bszam->text() == QStringLiteral("DOC001"), c.numberMask);
        // The partner is found by the name on the document. An unknown name leaves the partner
        // field empty and the payment field at 0.
        EXPECT_EQ(form->ugyf->text(), c.lastYear ? QString() : QString::fromLatin1(kCustomer));
        EXPECT_EQ(form->Header.fizmo, c.lastYear ? 0 : 4);
        // The fulfilment date is taken over unchanged in both cases, even from last year.
        const uint8_t documentDate[4] = {20, year, 3, 15};
        EXPECT_EQ(std::memcmp(form->Header.tdatum, documentDate, 4), 0);
        if (c.lastYear) {
            // A document dated last year can't date a voucher of this year, so today's date is
            // used. bdatum has three bytes and starts with the year; kdatum has a century byte
            // first, so its year is at 1 and its day at 3.
            EXPECT_EQ(form->Header.bdatum[0], today.Year);
            EXPECT_EQ(form->Header.bdatum[1], today.Month);
            EXPECT_EQ(form->Header.bdatum[2], today.Day);
            EXPECT_EQ(form->Header.kdatum[1], today.Year);
            EXPECT_EQ(form->Header.kdatum[3], today.Day);
        } else {
            // Skips the century byte, as bdatum starts with the year.
            EXPECT_EQ(std::memcmp(form->Header.bdatum, documentDate + 1, 3), 0);
            EXPECT_EQ(std::memcmp(form->Header.kdatum, documentDate, 4), 0);
        }
        // The arrival date gets its century on the way into the header: {year, 3, 20} becomes {20,
        // year, 3, 20}.
        const uint8_t arrival[4] = {20, year, 3, 20};
        EXPECT_EQ(std::memcmp(form->Header.edatum, arrival, 4), 0);
        const uint8_t due[4] = {20, year, 4, 14};
        EXPECT_EQ(std::memcmp(form->Header.fdatum, due, 4), 0);
        // The next round needs an untouched header opened under its own number mask.
        delete form;
        ++n;
    }
}

TEST_F(FilingItemsTest, TheFiledVouchersGrossRowsBecomeNet)
{
    const THeaderStored filed = SaveVoucher(1, QStringLiteral("SZ000500"));
    uint8_t key[255] = {};
    // The stored header begins with the 12-byte voucher key. The row's key is those bytes followed
    // by a 1, which reaches the first row.
    std::memcpy(key, &filed, 12);
    key[12] = 1;
    schema::BIZTET_Record row{};
    ASSERT_TRUE(man().Biztet()->btrv(op::kGetEqual, &row, 0, key));
    // Makes the stored row look like one holding a gross value: 127 is 100 plus 27% VAT.
    row.ertek = 127;
    ASSERT_TRUE(man().Biztet()->btrv(op::kUpdate, &row, 0, key));
    PutDocument(40, 40, "SZ000500", [&](vouchers::TVoucherItem& item) {
        // Points the item at the saved voucher by its full key, and the next line adds the year,
        // which PutDocument leaves at 0.
        std::memcpy(item.head.bizkulcs, &filed, 12);
        item.head.bizev = uint8_t(PrgIni().YearShort());
    });
    TBizfejForm* form = NewHeader(1);
    Listed(form);
    Select(form, QStringLiteral("00000040"));
    form->IktatoListaDblClick();
    // The row and its VAT row.
    ASSERT_EQ(form->ItemCount, 2);
    EXPECT_EQ(FieldText(form->Items()[0].ckod), QStringLiteral("P0001"));
    // 127 / 1.27 = 100: the value taken into the new voucher is net, with the rate of 27 kept
    // beside it.
    EXPECT_DOUBLE_EQ(form->Items()[0].ertek, 100);
    EXPECT_EQ(form->Items()[0].afa, 27);
    EXPECT_NE(form->Items()[0].kod, 0);
}

TEST_F(FilingItemsTest, TheSavedVoucherIsFiledIntoTheChosenItem)
{
    // Filing is switched on per voucher type; index 1 matches the type of the window opened below.
    Sysr().iktat[1] = true;
    TBizfejForm* form = NewHeader(1);
    // Without a chosen item the header check refuses.
    form->bszam->setText(QStringLiteral("SZ000501"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
    form->BtnUj->click();
    EXPECT_TRUE(Shown(QStringLiteral("Iktatószám kiválasztása kötelező"))) << Boxes();
    Listed(form);
    Select(form, QStringLiteral("00000001"));
    form->IktatoListaDblClick();
    // The double click starts the header anew from the document, so the number and the warehouse
    // are typed again. The partner is not, as the document's partner name supplies it.
    form->bszam->setText(QStringLiteral("SZ000501"));
    form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
    form->BtnUj->click();
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    // A window opened for one voucher closes itself after the save.
    const QPointer<TBizfejForm> window(form);
    form->ItemWindow()->BtnRendben->click();
    // Lets the events queued by the save, such as the closing of the window, run before the result
    // is read.
    QApplication::processEvents();
    THeaderStored saved{};
    ASSERT_TRUE(Stored(1, "SZ000501", saved)) << Boxes();
    const schema::PROTET_Record item = ReadItem(1);
    // The item's former voucher key has been replaced by the first 12 bytes of the saved header,
    // which are its key.
    EXPECT_EQ(std::memcmp(item.bizkulcs, &saved, 12), 0);
    // Either the window is gone or it has dropped its choice, so a next voucher can't be filed
    // into the same item. The null test must come first.
    EXPECT_TRUE(window.isNull() || window->ChosenFilingItem == 0);
}

TEST_F(FilingItemsTest, InModifyTheShownVoucherIsFiledUnderAnOpenItem)
{
    const THeaderStored stored = SaveVoucher(1, QStringLiteral("SZ000502"));
    PutDocument(50, 50, "CLOSEDDOC", [](vouchers::TVoucherItem& item) { item.head.lezart = 1; });
    TBizfejForm* form = OpenStored(stored);
    form->BtnModos->click();
    ASSERT_EQ(form->EditMode, 2);
    Listed(form);
    Select(form, QStringLiteral("00000002"));
    form->IktatoListaDblClick();
    // Nothing is saved between the double click and this read: for a voucher being modified the
    // key is written into the item at once, while a new voucher is filed by its save.
    EXPECT_EQ(std::memcmp(ReadItem(2).bizkulcs, &stored, 12), 0);
    EXPECT_EQ(form->XPageControl1->currentIndex(), 0);
}

TEST_F(FilingItemsTest, AnAttachmentOpensOnlyAsAnExistingDocument)
{
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("szamla.pdf"));
    const QString program = folder.filePath(QStringLiteral("start.sh"));
    for (const QString& path : {document, program}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Both files hold a script that would create "started" in the folder if it were run. With
        // equal contents, the cases differ in name and permission alone.
        file.write("#!/bin/sh\ntouch ");
        file.write(folder.filePath(QStringLiteral("started")).toUtf8());
        file.write("\n");
    }
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    // The link has a document's name but leads to the program, so a check of the extension alone
    // would let it through.
    const QString link = folder.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(program, link));
    struct TCase {
        const char* id;
        QString file;
        bool opened;
        // Part of the box text expected, or null when no box may appear.
        const char* message;
    } const cases[] = {
        {"document", document, true, nullptr},
        {"program", program, false, "Program nem indítható"},
        {"link to a program", link, false, "Program nem indítható"},
        {"missing", folder.filePath(QStringLiteral("nincs.pdf")), false, "nem található"},
        {"url", QStringLiteral("https://example.org/x.pdf"), false, "nem található"},
        {"folder", folder.path(), false, "nem található"},
        {"missing store", folder.filePath(QStringLiteral("doc.ddm")), false, "Hiányzó doboz azonosító!"},
    };
    TBizfejForm* form = NewHeader(1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Boxes pile up over the rounds, so each case is measured by the increase and reads the
        // last one.
        const size_t before = boxes_.Boxes().size();
        TOpenedUrls opened;
        // Item 1 serves every case; its file name is overwritten each time.
        Attach(1, c.file);
        Listed(form);
        Select(form, QStringLiteral("00000001"));
        form->findChild<QAction*>(QStringLiteral("aFileLoad"))->trigger();
        EXPECT_EQ(opened.urls.size(), c.opened ? 1 : 0);
        if (c.opened) {
            EXPECT_EQ(opened.urls.front(), QUrl::fromLocalFile(document));
        }
        EXPECT_EQ(boxes_.Boxes().size(), before + (c.message ? 1 : 0)) << Boxes();
        if (c.message) {
            EXPECT_TRUE(boxes_.Boxes().back().Text.contains(QString::fromUtf8(c.message))) << Boxes();
        }
    }
    // The handler sees just what goes through the desktop service. This also catches a program
    // started in some other way.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("started"))));
}

// An attachment store opens in the store window, whose box the store's own
// header names; nothing goes to the desktop.
TEST_F(FilingItemsTest, AnAttachmentStoreOpensInTheStoreWindow)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("szamla-1.ddm"));
    // A temporary object writes the store, with the demo process as its owner, and is gone by the
    // end of the statement, before the window opens the same path.
    TllSFS(path, SFSLogged, 1, kDemoProcess, 1, QStringLiteral("Teszt")).Reload(true);
    TBizfejForm* form = NewHeader(1);
    Attach(1, path);
    Listed(form);
    Select(form, QStringLiteral("00000001"));
    TOpenedUrls opened;
    form->findChild<QAction*>(QStringLiteral("aFileLoad"))->trigger();
    EXPECT_TRUE(opened.urls.isEmpty());
    processes::TBORVIKASFSManager* window = nullptr;
    // The action returns nothing, so the window is searched for among the top-level widgets;
    // hidden ones are passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<processes::TBORVIKASFSManager*>(widget); shown && shown->isVisible())
            window = shown;
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_EQ(window->StoreFile(), path);
    EXPECT_EQ(window->ItemId(), -1);
    EXPECT_EQ(window->Store()->OwnerId(), kDemoProcess);
    EXPECT_FALSE(window->Allowed(TSFSManagerSwitch::AllowStamps));
    // A window left visible could be found by a later search through the top-level widgets.
    window->close();
}

TEST_F(FilingItemsTest, TheShownVouchersOwnItemGivesItsAttachment)
{
    const THeaderStored stored = SaveVoucher(1, QStringLiteral("SZ000503"));
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("level.txt"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file will do, as the attachment has to exist and not to be read.
    file.close();
    PutDocument(60, 60, "X", [&](vouchers::TVoucherItem& item) {
        // Wipes the default type and the padded "X" before the voucher's 12 key bytes go in.
        std::memset(item.head.bizkulcs, 0, sizeof item.head.bizkulcs);
        std::memcpy(item.head.bizkulcs, &stored, 12);
    });
    Attach(60, document);
    TOpenedUrls opened;
    TBizfejForm* form = OpenStored(stored);
    // No list is filled and no row chosen: the item is found through the key of the voucher shown.
    form->findChild<QAction*>(QStringLiteral("aFileLoad"))->trigger();
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.front(), QUrl::fromLocalFile(document));

    // The item window's Ctrl+I, while the voucher is modified.
    form->BtnModos->click();
    // The first press may stop at the header; a second one then goes on to the items.
    if (!form->ItemWindow()->isVisible())
        form->BtnModos->click();
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    QAction* load = form->ItemWindow()->aFileLoad;
    EXPECT_EQ(load->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    load->trigger();
    // The same catcher is still in place, so the count includes the file opened from the header
    // window.
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls.back(), QUrl::fromLocalFile(document));
}

TEST_F(FilingItemsTest, ANoteIsAppendedToTheItemsMemo)
{
    TBizfejForm* form = NewHeader(1);
    Listed(form);
    Select(form, QStringLiteral("00000002"));
    for (const char* note : {"Első megjegyzés", "Második"}) {
        // Must be armed before AppendFilingNote, which does not return until its dialog is closed.
        WhenModal<TfrmNote>([note](TfrmNote* dialog) {
            dialog->Memo->setPlainText(QString::fromUtf8(note));
            dialog->BtnRendben->click();
        });
        form->AppendFilingNote();
    }
    // Each note, then its signature; an empty line between the notes.
    const QStringList lines = form->FilingNotes->toPlainText().split(u'\n');
    // Two notes with a signature each and the empty line between them: 2 + 1 + 2 = 5. The
    // signatures, at 1 and 4, are not compared.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Első megjegyzés"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], QStringLiteral("Második"));
    // Kept in the item's memo record: shown again when the item is chosen anew.
    const int32_t memo = ReadItem(2).memo;
    ASSERT_NE(memo, 0);
    EXPECT_EQ(ReadItem(memo).tipus, 10002);
    // Going to the other row and back makes the window load the notes again, which shows that they
    // were stored and not just left in the control.
    form->IktatoLista->setCurrentItem(form->IktatoLista->topLevelItem(0));
    form->IktatoLista->setCurrentItem(form->IktatoLista->topLevelItem(1));
    EXPECT_EQ(form->FilingNotes->toPlainText().split(u'\n'), lines);
}

TEST_F(FilingItemsTest, TheFilingFieldIsDemandedOnlyWhenFilingByItIsOn)
{
    Sysr().iktatov = true;
    Sysr().iktitem[1].clear();
    TBizfejForm* form = NewHeader(1);
    EXPECT_TRUE(form->FilingFieldFilled());  // no filing field for the type
    Sysr().iktitem[1] = QByteArrayLiteral("ZZZ");
    EXPECT_FALSE(form->FilingFieldFilled());  // a field the page does not have
}

// Filing by the type's filing field: the header check demands the field,
// and the save files the voucher into the book of the item chosen there.
TEST_F(FilingItemsTest, TheSaveFilesTheVoucherIntoTheBookItsFilingFieldChose)
{
    Sysr().bizfield = true;
    Sysr().iktatov = true;
    // This code ties three things together: the setting, the field defined for the header below
    // and the [IKT] section of the list file. All three must match.
    Sysr().iktitem[1] = QByteArrayLiteral("IKT");
    InsertFieldDefs({{.Table = "BIZFEJ", .Index = 1, .Code = "IKT", .Type = 'f', .Max = 20, .Caption = "Könyv"}});
    QFile list(PrgIni().DataDir + QStringLiteral("ARTSORT.PAR"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(ToCp1250(QStringLiteral("[IKT]\r\nBejövő\r\nKimenő\r\n[END]\r\n")));
    list.close();
    // "Kimenő", chosen later, is the second entry under [IKT], and the book's number is made with
    // that 2.
    const int32_t book = Sysr().MakeYearNumber(1, 2);
    schema::PROFEJ_Record definition{};
    definition.azon = book;
    uint8_t key[255] = {};
    ASSERT_TRUE(man().Profej()->btrv(op::kInsert, &definition, 0, key));

    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    form->BtnUj->click();
    form->bszam->setText(QStringLiteral("SZ000504"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
    // Refused because the filing field is empty. The typed header stays as it is, so filling that
    // field is enough for the next attempt.
    form->BtnUj->click();
    EXPECT_TRUE(Shown(QStringLiteral("Az iktatási hely nem lett meghatározva"))) << Boxes();
    ASSERT_FALSE(form->ItemWindow()->isVisible());
    TSuperIO* field = form->UserForm->GetField(form->UserForm->IndexOfFieldCode(QByteArrayLiteral("IKT")));
    field->SetText(QStringLiteral("Kimenő"));
    form->BtnUj->click();
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    form->ItemWindow()->BtnRendben->click();
    QApplication::processEvents();
    THeaderStored saved{};
    ASSERT_TRUE(Stored(1, "SZ000504", saved)) << Boxes();
    // The book holds the voucher.
    uint8_t buffer[1331] = {};
    // The buffer still holds the key from the insert. The book's id followed by zeros is the
    // lowest key of that book, so the read lands on its first entry.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, &book, sizeof book);
    man().Protet()->DataLen = sizeof buffer;
    ASSERT_TRUE(man().Protet()->btrv(op::kGetGreaterOrEqual, buffer, 3, key));
    schema::PROTET_Record entry;
    std::memcpy(&entry, buffer, sizeof entry);
    // With an empty book the greater-or-equal read would go on to an entry of a later one, so the
    // process is checked before the voucher key.
    EXPECT_EQ(entry.folyamat, book);
    EXPECT_EQ(std::memcmp(entry.bizkulcs, &saved, 12), 0);
    Sysr().bizfield = false;
}

} // namespace
} // namespace entrytest

#include "FilingItems_test.moc"
