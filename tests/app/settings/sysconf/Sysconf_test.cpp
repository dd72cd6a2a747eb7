/*
 * Tests the own-company settings window opened through the menu code SYSCONF, against a real
 * company folder and real record files. The fixture builds that folder with one first record,
 * opens the window through the function factory, fills its fields and presses its buttons. Results
 * are then read back from the file through a separate handle, so a passing check speaks of stored
 * bytes and not of what the window holds. Message boxes land in one recorder that keeps adding up
 * over a test. Two tasks registered at start-up play a second workstation for the locking test,
 * signalling through marker files in the data folder.
 */
#include "app/settings/sysconf/TSysconfForm.h"

#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/ThrowAwayServer.h"
#include "tests/kit/WindowSystemKeys.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

// The hook goes on top of the shared test application, so the keyboard tests below run with the
// program's hot keys in place. The fixture calls this before it creates a window.
QApplication& GuiApp()
{
    QApplication& app = TestApplication();
    InstallHotKeyHook();
    return app;
}

const QString kOwnFile = QStringLiteral("SYSCFG.BDT");
// The links table is created along with the own-company file because the window's document page
// stores its entries there.
const QStringList kTables{QStringLiteral("SYSCFG.BDT"), QStringLiteral("FILEXX.BDT")};

// Another workstation: the version of the newest own-company record it
// reads (9 when none).
const bool kVersionTask = otherworkstation::Register("syscfg-version", [] {
    TTopFile file(PrgIni().DataDir, kOwnFile, -2, nullptr);
    TOwnCompanyRecord record{};
    uint8_t key[255] = {};
    // Operation 13 reads the last record in key order, which is the newest version. The 9 for a
    // failed read cannot be mistaken for the 1 the test expects.
    return file.btrv(13, &record, 0, key) ? int(record.verzio) : 9;
});

// Another workstation reading the own-company file inside its transaction:
// its read lock refuses this process's commit on that store until the test
// leaves a "release" file in the data folder.
const bool kReaderTask = otherworkstation::Register("syscfg-reader", [] {
    TTopFile file(PrgIni().DataDir, kOwnFile, -2, nullptr);
    // The transaction has to begin before the read, otherwise the read would take no lock that
    // lasts until the end of the task.
    TRecordTransaction transaction(true);
    TOwnCompanyRecord record{};
    uint8_t key[255] = {};
    if (!transaction.Started() || !file.btrv(12, &record, 0, key))
        return 5;
    // The empty "holding" file is created after the read succeeded, so its presence tells the
    // waiting test that the lock is already held.
    QFile(PrgIni().DataDir + QStringLiteral("/holding")).open(QIODevice::WriteOnly);
    // The wait is bounded, so this task ends by itself even when the test stops before it writes
    // "release".
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(PrgIni().DataDir + QStringLiteral("/release")) && !deadline.hasExpired())
        QThread::msleep(20);
    return 0;
});

// The weights 9 7 3 1 repeat from the left over all digits but the last, and the last digit must
// bring the sum up to a multiple of ten. For the sixteen-digit part the first fifteen digits give
// 308, so 2 is right and 3 is wrong. A letter makes the part invalid.
TEST(BankAccountPart, WeightedCheckDigit)
{
    struct Case {
        const char* part;
        bool valid;
    };
    for (const Case c : {Case{"11773016", true},          // 9 7 3 1 9 7 3 over 1177301: 74, so 6
                         Case{"11773017", false},         // the same part with another last digit
                         Case{"", true},                  // an empty part is not tested
                         Case{"11773016 999", true},      // taken up to its first blank
                         Case{"1234567890123452", true},  // all sixteen places
                         Case{"1234567890123453", false},
                         Case{"1177301A", false}})
        EXPECT_EQ(BankAccountPartValid(QString::fromLatin1(c.part)), c.valid) << c.part;
}

class SysconfTest : public ::testing::Test {
protected:
    SysconfTest()
    {
        GuiApp();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
        // The map is emptied here and again in the destructor, so no file entry of one test's
        // folder is met by the next test. The destructor body runs before the members go, while
        // the folder still exists.
        TTopFileMap().clear();
        RegisterProgramFunctions();
        // The version the window starts from: an identity and bytes it never shows.
        TOwnCompanyRecord first = Zero<TOwnCompanyRecord>();
        // This number and the four bytes at offset 380 have no field in the window. Finding them
        // in the next version shows that a save carries the earlier record over instead of
        // building one from the fields.
        first.cegazon = 4711;
        std::memcpy(first.res380, "kept", 4);
        SetText(first.cegnev, u"Régi Kft.");
        first.kezdho = 1;
        first.kezdnap = 1;
        first.vegho = 12;
        first.vegnap = 31;
        InsertOwnCompanyRecord(first);
    }
    ~SysconfTest() override { TTopFileMap().clear(); }

    // Fills the whole array: N comes from the field itself, shorter text gets blanks behind it and
    // longer text is cut. There is no terminating zero, so "Régi Kft." in the 80-byte cegnev is
    // followed by blanks to its end.
    template <size_t N>
    static void SetText(char (&field)[N], const char16_t* text)
    {
        const QByteArray bytes = TPrfStdFields::ToDbText(QStringView(text)).leftJustified(N, ' ', true);
        std::memcpy(field, bytes.constData(), N);
    }

    // The window as the menu code opens it.
    TSysconfForm* Open()
    {
        const TFunctionFactory factory = FunctionFactory(QStringLiteral("SYSCONF"));
        EXPECT_TRUE(bool(factory));
        auto* form = factory ? qobject_cast<TSysconfForm*>(factory(nullptr)) : nullptr;
        if (form)
            form->show();
        return form;
    }

    // The newest stored record, byte for byte.
    QByteArray Newest()
    {
        TTopFile file(installation_.CompanyDir(), kOwnFile, -2, nullptr);
        QByteArray bytes(sizeof(TOwnCompanyRecord), '\0');
        uint8_t key[255] = {};
        EXPECT_TRUE(file.btrv(13, bytes.data(), 0, key)) << file.Status;
        return bytes;
    }

    // Puts acceptable values in the fields, leaving the first bank part to the caller as the one
    // that may be wrong. The business year runs from 1 July to 30 June, so its first month is
    // larger than its last and must still be accepted.
    static void Fill(TSysconfForm* form, const QString& account1)
    {
        form->cegnev->SetText(QStringLiteral("Új Cég Bt."));
        form->irszam->SetText(QStringLiteral("1117"));
        form->cim1->SetText(QStringLiteral("Budapest"));
        form->cim2->SetText(QStringLiteral("Fő utca 1."));
        form->banknev->SetText(QStringLiteral("Első Bank"));
        form->bank1->SetText(account1);
        form->bank2->SetText(QStringLiteral("1234567890123452"));
        form->adoszam->SetText(QStringLiteral("12345678-2-41"));
        form->tb->SetText(QStringLiteral("987654321"));
        form->GazdHoTol->SetAsInteger(7);
        form->GazdNapTol->SetAsInteger(1);
        form->GazdHoIg->SetAsInteger(6);
        form->GazdNapIg->SetAsInteger(30);
        form->EUadoszam->SetText(QStringLiteral("HU12345678"));
        form->SioAdojel->SetText(QStringLiteral("8123456789"));
    }

    // The texts come in the order the boxes appeared, counted from the start of the test, so
    // comparing the whole list also proves that no other box came up.
    std::vector<QString> BoxTexts() const
    {
        std::vector<QString> texts;
        for (const auto& box : boxes_.Boxes())
            texts.push_back(box.Text);
        return texts;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

// Unlike SetText this does not cut: text longer than the length comes back whole and makes the
// comparison fail.
QByteArray Padded(const char* text, int length)
{
    return QByteArray(text).leftJustified(length, ' ');
}

TEST_F(SysconfTest, RendbenStoresTheNextVersionWithTheFieldsInTheirPlacesAndTheSameIdentity)
{
    // QPointer turns null when the window is destroyed, which is how the test sees below that
    // closing freed it.
    QPointer<TSysconfForm> form = Open();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cégadatok karbantartása"));
    EXPECT_EQ(form->cegnev->Text(), QStringLiteral("Régi Kft."));
    EXPECT_FALSE(form->FieldGroup->isEnabled());
    EXPECT_FALSE(form->BtnRendben->isEnabled());

    form->BtnModosit->click();
    EXPECT_TRUE(form->FieldGroup->isEnabled());
    EXPECT_TRUE(form->BtnRendben->isEnabled());
    Fill(form, QStringLiteral("11773016"));
    form->BtnRendben->click();

    EXPECT_EQ(BoxTexts(), std::vector<QString>{QStringLiteral("Csak a rendszer újra indtásakor jut érvényre")});
    EXPECT_FALSE(form->FieldGroup->isEnabled());
    EXPECT_FALSE(form->BtnRendben->isEnabled());
    const QByteArray stored = Newest();
    TOwnCompanyRecord record{};
    // The copy gives the named fields, while the raw bytes stay at hand to check the layout by
    // offset.
    std::memcpy(&record, stored.constData(), sizeof record);
    EXPECT_EQ(record.verzio, 1);
    EXPECT_EQ(Unpacked(record.cegazon), 4711);
    EXPECT_EQ(stored.mid(380, 4), QByteArray("kept"));
    // Record texts in the database code page, blank-padded.
    EXPECT_EQ(stored.mid(16, 80), TPrfStdFields::ToDbText(u"Új Cég Bt.").leftJustified(80, ' '));
    EXPECT_EQ(stored.mid(96, 8), Padded("1117", 8));
    EXPECT_EQ(stored.mid(104, 8), QByteArray("Budapest"));
    // A bank part takes 16 bytes: the digits before the last one, left-aligned in 15 places, then
    // the check digit in the last place. "11773016" becomes "1177301", eight blanks and "6" at
    // offset 299.
    EXPECT_EQ(stored.mid(284, 16), Padded("1177301", 15) + "6");
    // With sixteen digits the first fifteen fill their places, so no blank stands before the check
    // digit.
    EXPECT_EQ(stored.mid(300, 16), QByteArray("123456789012345") + "2");
    EXPECT_EQ(stored.mid(316, 13), Padded("12345678-2-41", 13));
    EXPECT_EQ(stored.mid(329, 13), Padded("987654321", 13));
    // One byte each for first month, first day, last month and last day: 7, 1, 6 and 30 (0x1E).
    // The length is given so that the bytes are taken by count.
    EXPECT_EQ(stored.mid(342, 4), QByteArray("\x07\x01\x06\x1E", 4));
    EXPECT_EQ(stored.mid(346, 20), Padded("HU12345678", 20));
    EXPECT_EQ(stored.mid(370, 10), QByteArray("8123456789"));
    EXPECT_EQ(stored.mid(224, 60), TPrfStdFields::ToDbText(u"Első Bank").leftJustified(60, ' '));

    // The next opening shows what was stored, each bank part with its last digit.
    form->close();
    // Closing only posts the deletion. With no event loop running here, the deferred delete has to
    // be sent by hand before the pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form) << "freed on close";
    QPointer<TSysconfForm> again = Open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->cegnev->Text(), QStringLiteral("Új Cég Bt."));
    // The gap of blanks between digits and check digit must be gone again, or the next save would
    // start from a different number.
    EXPECT_EQ(again->bank1->Text(), QStringLiteral("11773016"));
    EXPECT_EQ(again->bank2->Text(), QStringLiteral("1234567890123452"));
    EXPECT_EQ(again->GazdNapIg->GetAsInteger(), 30);
    EXPECT_EQ(again->banknev->Text(), QStringLiteral("Első Bank"));
    delete again;
}

// The check digit is advice, not a condition: 1177301 sums to 74 and asks for 6, yet the 7 typed
// here is stored as it stands.
TEST_F(SysconfTest, AWrongCheckDigitWarnsWithABeepAndIsSavedAndModositTwiceSaves)
{
    std::unique_ptr<TSysconfForm> form(Open());
    ASSERT_TRUE(form);
    form->BtnModosit->click();
    Fill(form.get(), QStringLiteral("11773017"));
    form->BtnModosit->click();  // the second press acts as "Rendben"

    // The order matters: the warning comes first, and the restart notice after it shows that the
    // save went on.
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{QStringLiteral("Hibás bankszámlaszám"),
                                                QStringLiteral("Csak a rendszer újra indtásakor jut érvényre")}));
    EXPECT_GE(boxes_.Beeps(), 1);
    EXPECT_EQ(Newest().mid(284, 16), Padded("1177301", 15) + "7");
    EXPECT_FALSE(form->BtnRendben->isEnabled());
}

TEST_F(SysconfTest, AFullBankPartSelectedByCtrlAIsTypedOverWhereItStands)
{
    std::unique_ptr<TSysconfForm> form(Open());
    ASSERT_TRUE(form);
    form->activateWindow();
    // Keys are sent to the focus widget, and there is none until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->BtnModosit->click();
    // Looks up the focus widget anew for each key, as a real keyboard would. If the focus moved
    // too early, the remaining digits would land in the next field and the returned text would be
    // short.
    const auto typeInto = [](TCustomSuperIO* field, const char* keys) {
        for (const char* c = keys; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
        QCoreApplication::processEvents();  // the full field's move is posted
        return field->Text();
    };
    form->bank1->Activate();
    EXPECT_EQ(typeInto(form->bank1, "11773016"), QStringLiteral("11773016"));
    ASSERT_TRUE(form->bank2->isAncestorOf(QApplication::focusWidget())) << "the full part moves on";

    // bank1 now holds its full eight digits. With all of them selected, the next key must replace
    // them and leave a single "1", rather than count as one digit too many and send the focus or
    // the digit on to bank2.
    form->bank1->Activate();
    CtrlAReleasedCtrlFirst(form->bank1->Edit());
    QCoreApplication::processEvents();
    EXPECT_EQ(typeInto(form->bank1, "1"), QStringLiteral("1"));
    // One digit does not fill the part, so the focus has to stay even after the posted events were
    // handled.
    EXPECT_TRUE(form->bank1->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(form->bank2->Text(), QString()) << "no digit strays into the next part";
}

TEST_F(SysconfTest, LeavingAWrongBankPartByPardonClosesWithoutTheWarningOrASave)
{
    enum class Way { EnterToNextField, EscKey, PardonClicked };
    struct Case {
        const char* name;
        Way way;
        bool warned;
    };
    for (const Case c : {Case{"another field", Way::EnterToNextField, true}, Case{"Esc", Way::EscKey, false},
                         Case{"Pardon clicked", Way::PardonClicked, false}}) {
        // The recorder is shared by the three rounds, so each round compares just the boxes added
        // after this count.
        const size_t boxesBefore = boxes_.Boxes().size();
        QPointer<TSysconfForm> form = Open();
        ASSERT_TRUE(form);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.data())) << c.name;
        form->BtnModosit->click();
        form->bank2->Activate();
        ASSERT_TRUE(form->bank2->isAncestorOf(QApplication::focusWidget())) << c.name;
        // The digits before the last, 117730, give 9+7+21+7+27+0 = 71, which asks for 9 while the
        // part ends in 1.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1177301"));  // its check digit is 9
        switch (c.way) {
        case Way::EnterToNextField: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
        case Way::EscKey: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
        case Way::PardonClicked: QTest::mouseClick(form->BtnPardon, Qt::LeftButton); break;
        }
        // Held in a variable because both iterators of the range must come from the same vector,
        // and each call of BoxTexts makes a new one.
        const std::vector<QString> texts = BoxTexts();
        EXPECT_EQ(std::vector<QString>(texts.begin() + boxesBefore, texts.end()),
                  c.warned ? std::vector<QString>{QStringLiteral("Hibás bankszámlaszám")} : std::vector<QString>{})
            << c.name;
        if (c.warned) {
            EXPECT_TRUE(form->adoszam->isAncestorOf(QApplication::focusWidget())) << "the warning never stops";
            // This round leaves the window open, so it is destroyed here before the next one
            // opens.
            delete form;
            continue;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(form) << c.name << ": closed";
        // Null by now when the window closed as expected, and deleting null does nothing. It frees
        // the window if the check above failed.
        delete form;
        TOwnCompanyRecord record{};
        std::memcpy(&record, Newest().constData(), sizeof record);
        EXPECT_EQ(record.verzio, 0) << c.name << ": nothing stored";
    }
}

// Each round breaks one limit, months 1 to 12 or days 1 to 31, in an otherwise acceptable form.
// The refusal shows no box: the signs are that Rendben stays enabled and the stored version is
// still 0.
TEST_F(SysconfTest, BusinessYearOutsideItsMonthsAndDaysIsRefused)
{
    struct Case {
        const char* field;
        int value;
    };
    for (const Case c : {Case{"GazdHoTol", 13}, Case{"GazdHoIg", 0}, Case{"GazdNapTol", 32}, Case{"GazdNapIg", 0}}) {
        // A fresh window for each value, since a refused one stays in editing with the wrong value
        // in it.
        std::unique_ptr<TSysconfForm> form(Open());
        ASSERT_TRUE(form);
        form->BtnModosit->click();
        Fill(form.get(), QStringLiteral("11773016"));
        // Looked up by object name, so the table above depends on the fields carrying their member
        // names as object names.
        auto* field = form->findChild<TCustomSuperIO*>(QString::fromLatin1(c.field));
        ASSERT_TRUE(field) << c.field;
        field->SetAsInteger(c.value);
        form->BtnRendben->click();
        EXPECT_TRUE(boxes_.Boxes().empty()) << c.field;
        EXPECT_TRUE(form->BtnRendben->isEnabled()) << c.field;
        TOwnCompanyRecord record{};
        std::memcpy(&record, Newest().constData(), sizeof record);
        EXPECT_EQ(record.verzio, 0) << c.field;
    }
}

TEST_F(SysconfTest, ASaveTheEngineRefusesLeavesTheFileAsItWas)
{
    std::unique_ptr<TSysconfForm> form(Open());
    ASSERT_TRUE(form);
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), {kOwnFile});
    form->BtnModosit->click();
    Fill(form.get(), QStringLiteral("11773016"));
    {
        // While this handle holds the file exclusively the window cannot write. The block closes
        // it again before the tables are copied for the comparison.
        TTopFile exclusive(installation_.CompanyDir(), kOwnFile, -4, nullptr);
        form->BtnRendben->click();
    }
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Type, mtError);
    // The error must stand in place of the restart notice, which would tell the user that the save
    // had succeeded.
    EXPECT_NE(boxes_.LastBox().Text, QStringLiteral("Csak a rendszer újra indtásakor jut érvényre"));
    EXPECT_TRUE(form->BtnRendben->isEnabled()) << "the typed fields stay for another try";
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), {kOwnFile}), before);
}

// A commit the store refuses leaves no transaction open behind it: the
// next save of the run commits for real.
TEST_F(SysconfTest, ACommitTheStoreRefusesIsToldAndTheNextSaveCommits)
{
    if (testkit::ThrowAwayServer::Wanted())
        GTEST_SKIP() << "the server locks no read: a reader never refuses a commit there";
    std::unique_ptr<TSysconfForm> form(Open());
    ASSERT_TRUE(form);
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), {kOwnFile});
    form->BtnModosit->click();
    Fill(form.get(), QStringLiteral("11773016"));
    const QString holding = PrgIni().DataDir + QStringLiteral("/holding");
    const QString release = PrgIni().DataDir + QStringLiteral("/release");
    int readerStatus = -1;
    // Run returns when the task ends, so it needs a thread of its own while this one presses the
    // button. The status is written there and read here after the join.
    std::thread reader([&readerStatus] { readerStatus = otherworkstation::Run("syscfg-reader"); });
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(holding) && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(holding)) << "the other workstation reads in its transaction";
    // With the shorter wait the store gives up on the commit while the reader still holds its
    // lock. The longer one is set back before the next save.
    engine::SetBusyTimeout(300);
    form->BtnRendben->click();
    engine::SetBusyTimeout(3000);
    // Creating the file lets the reader leave its loop. Both markers are removed after the join,
    // because the reader polls for "release" until it ends.
    QFile(release).open(QIODevice::WriteOnly);
    reader.join();
    EXPECT_EQ(readerStatus, 0);
    QFile::remove(holding);
    QFile::remove(release);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Hiba a tranzakció lezárása közben")))
        << boxes_.LastBox().Text.toStdString();
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), {kOwnFile}), before);

    // The same window with the fields still typed in saves again. A transaction left open by the
    // refused commit would keep this save from committing on its own.
    form->BtnRendben->click();
    EXPECT_EQ(BoxTexts().back(), QStringLiteral("Csak a rendszer újra indtásakor jut érvényre"));
    EXPECT_EQ(BoxTexts().size(), 2u) << "the save began and committed its own transaction";
    EXPECT_FALSE(InTransaction());
    // Committed: another workstation reads the new version.
    EXPECT_EQ(otherworkstation::Run("syscfg-version"), 1);
}

TEST_F(SysconfTest, AnAddedDocumentIsThereAfterReopening)
{
    const QString document = installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("alapito.txt"),
                                                     QByteArray("okirat"));
    QPointer<TSysconfForm> form = Open();
    ASSERT_TRUE(form);
    form->Pages->setCurrentWidget(form->Documents);
    ASSERT_TRUE(form->Documents->AddFile(document, false));
    // Neither Modosit nor Rendben was pressed: the link is kept when the file is added and does
    // not wait for a save of the company fields.
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form);

    std::unique_ptr<TSysconfForm> again(Open());
    ASSERT_TRUE(again);
    again->Pages->setCurrentWidget(again->Documents);
    ASSERT_EQ(again->Documents->topLevelItemCount(), 1);
    EXPECT_EQ(again->Documents->ItemPath(again->Documents->topLevelItem(0)), document);

    // Kept under the company's own key, kind 2.
    TTopFile links(installation_.CompanyDir(), QStringLiteral("FILEXX07.BDT"), -2, nullptr);
    QByteArray record(202, '\0');
    uint8_t key[255] = {};
    ASSERT_TRUE(links.btrv(12, record.data(), 0, key));
    // Nine bytes: the kind as a binary 2, then the menu code with a W before it. The hex escape
    // ends at the W because that is not a hex digit.
    EXPECT_EQ(record.left(9), QByteArray("\x02WSYSCONF"));
}

} // namespace
