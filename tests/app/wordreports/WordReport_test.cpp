// The voucher document: every kind of field filled from a voucher of the
// test installation and read back by docx2txt; the user's answers in the
// editor (closing, saving with a protected field deleted, saving); damaged
// and foreign templates; a voucher whose premises are gone.
#include "app/records/notes/NotePage.h"
#include "app/records/users/TUsersNames.h"
#include "app/wordreports/rules/TWRBizonylat.h"
#include "app/wordreports/rules/TWRUgyfel.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/NumberText.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/report/TWordDocument.h"
#include "base/tables/TTopUsersNam.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/PROTET.h"
#include "schema/records/TELEPH.h"
#include "schema/records/USERSNAM.h"
#include "schema/records/UGYFEL.h"
#include "tests/base/report/DocxKit.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>

namespace wordtest {
namespace {

// Fills a fixed-width record field: the text in code page 1250, spaces up to the width and no
// terminating zero. Longer text is cut at the width. A width of 6 and "P1" give P1 followed by
// four spaces.
void Put(char* field, int width, const QString& text)
{
    const QByteArray bytes = ToCp1250(text);
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, bytes.constData(), size_t(std::min<qsizetype>(width, bytes.size())));
}

void WriteBytes(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

// The user at the editor: each answer may first change the copy the user
// works on, as the user's own save would.
struct TScriptedUser {
    // Played from the front. Each entry is the event the report receives and an optional action,
    // which gets the path of the user's copy and runs before the event is returned.
    std::deque<std::pair<int, std::function<void(const QString&)>>> answers;
    QStringList messages;
    QStringList shown;
    int prints = 0;
};

// Plays the script of a TScriptedUser to the report and records what the report did. It holds only
// a reference, so the script must outlive the front; the tests read the results from the fixture's
// user_ after the report has finished.
class TScriptedFront : public TWordReportFront {
public:
    explicit TScriptedFront(TScriptedUser& user) : user_(user) {}
    void ShowDocument(const QString& file) override { user_.shown << file; }
    int WaitForEvent(const QString& file) override
    {
        // A used-up script answers that the editor is gone, so a report that waits once more than
        // planned comes to an end instead of waiting forever.
        if (user_.answers.empty())
            return TWordReport::evQuit;
        // The answer is moved out before pop_front destroys the entry it came from.
        auto answer = std::move(user_.answers.front());
        user_.answers.pop_front();
        if (answer.second)
            answer.second(file);
        return answer.first;
    }
    bool PrintDocument(const QString&, bool) override
    {
        ++user_.prints;
        return true;
    }
    void Message(const QString& text) override { user_.messages << text; }

private:
    TScriptedUser& user_;
};

// The template gets its fields from this list, and the saved document is later compared with the
// whole list, so order counts as well as content. The endings are markers: _p protects a field, _t
// gives the item number, _m gives the code of a user-defined field. "ismeretlen" is a key that
// must stay empty.
const QStringList kFields = {
    QStringLiteral("szumertek_p"),     QStringLiteral("szumertekbetu"),   QStringLiteral("cikknev_t1"),
    QStringLiteral("cikknev_t3"),      QStringLiteral("mennyiseg_t2"),    QStringLiteral("userdata_mABC"),
    QStringLiteral("userdata_mXYZ"),   QStringLiteral("devszumnetertek"), QStringLiteral("devszumbruertek"),
    QStringLiteral("ugyfelnev"),       QStringLiteral("bszam"),           QStringLiteral("szumbruttoertek"),
    QStringLiteral("szumafaertek"),    QStringLiteral("cegnev"),          QStringLiteral("ismeretlen"),
    QStringLiteral("bazon"),           QStringLiteral("felhasznalo"),     QStringLiteral("iktatoszam"),
    QStringLiteral("noteszlap"),       QStringLiteral("ugyfelbankszamlaszam"), QStringLiteral("ugyfelbanknev"),
    QStringLiteral("ugyfelbankcim"),   QStringLiteral("telephelyneve"),   QStringLiteral("telephelycime"),
    QStringLiteral("idegenkod_t1"),    QStringLiteral("fdatum_t2"),
};

// The user who wrote the voucher, and the one logged in for the letters.
constexpr int32_t kUser = 7;

class WordReportTest : public ::testing::Test {
protected:
    // Builds one voucher with everything its fields refer to: partner, bank, premises, user,
    // article, filing entry, note, two items and two user-defined fields. The header goes in
    // before the filing entry, the note and the items, because these copy their voucher key from
    // header_.
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT"),
                             QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("TELEPH.BDT"),
                             QStringLiteral("FIELDEF.BDT"), QStringLiteral("BFKIEG.BDT"),
                             QStringLiteral("UTKIEG.BDT"), QStringLiteral("PROTET.BDT"), QStringLiteral("EXTEND.BDT"),
                             QStringLiteral("EXTKEY.BDT"), QStringLiteral("USERSNAM.DAT")});
        // The own company's record is shared by the process; it is copied before the test name is
        // written into it, and TearDown restores it.
        savedOwn_ = OwnCompanyRecord();
        Put(OwnCompanyRecord().cegnev, sizeof OwnCompanyRecord().cegnev, QStringLiteral("Saját Kft"));
        Sysr().kpartiz = 2;
        Sysr().wrnyomtat = false;
        // Reports get the scripted front in place of a real editor. The lambda captures the
        // fixture, so TearDown has to remove the maker before the fixture is destroyed.
        SetWordReportFrontMaker([this] { return std::make_unique<TScriptedFront>(user_); });

        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, QStringLiteral("P1"));
        // The ampersand and the angle brackets are special characters in the document's XML. The
        // name must still be read back exactly as it stands here.
        Put(partner.nev, 40, QStringLiteral("Kiss & Társa <Kft>"));
        Put(partner.bank, 6, QStringLiteral("B1"));
        Put(partner.bankszla, 15, QStringLiteral("12345678"));
        partner.bszlau = '9';
        InsertRecord(man_.Ugyfel(), partner);
        // The bank is itself a partner record, found through the code B1 in the partner's bank
        // field. Its account digits 1177300 and 6 form the first half of the partner's full
        // account number.
        auto bank = Zero<schema::UGYFEL_Record>();
        Put(bank.kod, 6, QStringLiteral("B1"));
        Put(bank.nev, 40, QStringLiteral("Alfa Bank Zrt."));
        bank.irsz = 1051;
        Put(bank.varos, 30, QStringLiteral("Budapest"));
        Put(bank.utca, 30, QStringLiteral("Fő utca 1."));
        Put(bank.bankszla, 15, QStringLiteral("1177300"));
        bank.bszlau = '6';
        InsertRecord(man_.Ugyfel(), bank);
        auto premises = Zero<schema::TELEPH_Record>();
        Put(premises.kod, 6, QStringLiteral("P1"));
        // The premises belong to a partner code and a number. The header's telep of 2 has to match
        // this 2; one of the tests sets it to 3 to miss it.
        premises.telepsor = 2;
        Put(premises.nev, 40, QStringLiteral("Raktár & Bolt"));
        Put(premises.varos, 30, QStringLiteral("Eger"));
        Put(premises.utca, 30, QStringLiteral("Vár út 3."));
        InsertRecord(man_.Teleph(), premises);
        auto user = Zero<schema::USERSNAM_Record>();
        user.id = kUser;
        Put(user.nev, 20, QStringLiteral("anna"));
        Put(user.hosszunev, 40, QStringLiteral("Kovács Anna"));
        Put(user.beosztas, 40, QStringLiteral("értékesítő"));
        Put(user.email, 40, QStringLiteral("anna@ceg.hu"));
        user.aktiv = 1;
        // The users' table is opened from the program folder by itself, not through man_ like the
        // other tables filled here.
        TTopUsersNam users(PrgIni().ProgramDir, QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        InsertRecord(&users, user);
        FreeUsersNames();
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, QStringLiteral("ALMA"));
        Put(article.cnev, 40, QStringLiteral("Jonatán alma"));
        Put(article.ikod, 15, QStringLiteral("KULSO-ALMA"));
        InsertRecord(man_.Ctorzs(), article);

        header_ = Zero<schema::BIZFEJ_Record>();
        header_.btip = 1;
        Put(header_.bszam, 8, QStringLiteral("SZ/123"));
        // The one-digit year 7 shows whether the date is padded: the voucher's reference must read
        // 07.03.05.
        header_.bdatum[0] = 7, header_.bdatum[1] = 3, header_.bdatum[2] = 5;
        Put(header_.ugyf, 6, QStringLiteral("P1"));
        // Has to agree with the two AddItem calls below. A field for item 3 then lies beyond the
        // voucher and stays empty.
        header_.tetdb = 2;
        header_.telep = 2;
        header_.muser = kUser;
        InsertRecord(man_.Bizfej(), header_);
        AddFilingEntry(1234);
        AddNote({QStringLiteral("első sor"), QStringLiteral("második sor")});
        // The two items have different tax rates: 1000 at 27 percent adds 270 and 500 at 5 percent
        // adds 25. Net is 1500, tax 295 and gross 1795. The quantity 1.5 of the second item shows
        // that fractions are kept.
        AddItem(1, 1000, 2, 27);
        AddItem(2, 500, 1.5f, 5);

        // A code belongs to one table: XYZ is the partners' only.
        InsertFieldDefs({{.Table = "BIZFEJ", .Index = 0, .Code = "ABC", .Type = 's', .Max = 20},
                         {.Table = "UGYFEL", .Index = 0, .Code = "XYZ", .Type = 's', .Max = 20}});
        // The voucher's own record gets only ABC and the partner's only XYZ, so a field asking for
        // XYZ on a voucher has to find its value with the partner.
        SetExtension(man_.Bfkieg(), &header_, "ABC", "fejadat");
        SetExtension(man_.Utkieg(), partner.kod, "XYZ", "csak partner");

        templateFile_ = dir_.filePath(QStringLiteral("sablon.docx"));
        WriteTemplate(templateFile_, kFields, true);
        saveFile_ = dir_.filePath(QStringLiteral("kesz.docx"));
    }

    // Undoes the changes to state outside the fixture. The maker goes first of all because its
    // lambda refers to this object.
    void TearDown() override
    {
        SetWordReportFrontMaker({});
        OwnCompanyRecord() = savedOwn_;
        FreeUsersNames();
    }

    void AddFilingEntry(int32_t number)
    {
        auto entry = Zero<schema::PROTET_Record>();
        entry.azon = 1;
        entry.iktszam = number;
        // The first twelve bytes of the header are the voucher's key: type in one byte, number in
        // eight, date in three. The items and the currency rows start with the same twelve bytes.
        std::memcpy(entry.bizkulcs, &header_, 12);
        InsertRecord(man_.Protet(), entry);
    }

    // The note through the note page, then the header as it stored the number.
    void AddNote(const QStringList& lines)
    {
        notes::TNotePage page(man_, notes::kVoucherNotes);
        // The page gets the header as raw bytes to know which voucher the note belongs to, so the
        // header must already be stored and complete here.
        page.Owner = QByteArray(reinterpret_cast<const char*>(&header_), sizeof header_);
        notes::TNoteText text;
        for (const QString& line : lines)
            text.push_back({line, {}});
        ASSERT_TRUE(page.Save(text)) << page.Message.toStdString();
        man_.FindBizfej(&header_, &header_);
    }

    void AddItem(int line, double value, float quantity, int vat)
    {
        // The item starts with the twelve key bytes of the header, and its line number completes
        // the key. Two items of one voucher therefore need different line numbers.
        auto item = Zero<schema::BIZTET_Record>();
        std::memcpy(&item, &header_, 12);
        item.sor = uint8_t(line);
        Put(item.ckod, 8, QStringLiteral("ALMA"));
        item.ertek = value;
        item.menny = quantity;
        item.afa = uint8_t(vat);
        item.tettip = 2;
        // Only the second item has this date, so fdatum_t2 also proves that the item number
        // selects the row. The four bytes are century, year, month and day: 20, 24, 3, 9 is shown
        // as 2024.03.09.
        if (line == 2)
            item.fdatum[0] = 20, item.fdatum[1] = 24, item.fdatum[2] = 3, item.fdatum[3] = 9;
        InsertRecord(man_.Biztet(), item);
    }

    // Stores one user-defined field for the owner whose key is given. The key points to raw bytes
    // of the length the extension table reports, so the caller must pass at least that many: here
    // the start of a header or a partner code.
    void SetExtension(TTopFile* file, const void* key, const char* code, const QByteArray& value)
    {
        TCtkiegx extension(file, nullptr);
        const int keyLength = extension.KeyLength();
        extension.ReadRecord(key);
        // The key is written into the buffer after the read, so the record to be posted carries
        // its owner's key whether or not a record was there before.
        std::memcpy(extension.Buffer(), key, size_t(keyLength));
        // The value is handed over with its length in the first byte, so "fejadat" becomes a byte
        // 7 and seven characters. A value must therefore be short enough for its length to fit in
        // one byte.
        extension.SetFieldValue(char(value.size()) + value, extension.FieldIndexOfCode(code));
        ASSERT_TRUE(extension.Post());
    }

    TTestInstallation installation_;
    TTopMan man_;
    TOwnCompanyRecord savedOwn_{};
    schema::BIZFEJ_Record header_{};
    TScriptedUser user_;
    QTemporaryDir dir_;
    QString templateFile_, saveFile_;
};

TEST_F(WordReportTest, FieldNamesGiveTheirKeyAndMarkersInAnyOrder)
{
    // The part before the first marker is the key, in lower case. Markers may follow in any order:
    // ertek_p_t12_v4 is protected, item 12, v number 4. A code may itself contain an underscore
    // and ends only at the next marker, so ERTEK_mx_y_t2 gives the code x_y and item 2. An item
    // marker without digits, or with 999, leaves the item at 0.
    const struct {
        const char* name;
        const char* key;
        int item, v;
        bool isProtected;
        const char* code;
    } cases[] = {
        {"szumertek_p", "szumertek", 0, 0, true, ""},
        {"cikknev_t3", "cikknev", 3, 0, false, ""},
        {"userdata_mABC", "userdata", 0, 0, false, "ABC"},
        {"ertek_p_t12_v4", "ertek", 12, 4, true, ""},
        {"ERTEK_mx_y_t2", "ertek", 2, 0, false, "x_y"},
        {"mennyiseg_t", "mennyiseg", 0, 0, false, ""},
        {"afa_t999", "afa", 0, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TVoucherFieldName field = ParseVoucherFieldName(QString::fromLatin1(c.name));
        EXPECT_EQ(field.Key, QString::fromLatin1(c.key));
        EXPECT_EQ(field.Item, c.item);
        EXPECT_EQ(field.VNumber, c.v);
        EXPECT_EQ(field.Protected, c.isProtected);
        EXPECT_EQ(field.Code, QString::fromLatin1(c.code));
    }
}

// Runs the whole way once: fill a copy, show it, receive the save, write the target file. The
// values are then read from the saved file and not from the report, so a value that was computed
// but not written is noticed.
TEST_F(WordReportTest, SavingFillsEveryFieldFromTheVoucher)
{
    user_.answers.push_back({TWordReport::evSave, nullptr});
    TWRBizonylat report(&man_);
    ASSERT_TRUE(report.FillVoucher(templateFile_, saveFile_, header_));
    ASSERT_EQ(user_.shown.size(), 1);
    EXPECT_NE(user_.shown[0], saveFile_) << "the user works on a copy";
    // Fields without a value, such as the unknown key and item 3, must not cause a message either.
    EXPECT_TRUE(user_.messages.isEmpty()) << user_.messages.join(u'\n').toStdString();

    const QString text = DocxText(saveFile_);
    SCOPED_TRACE(text.toStdString());
    // The expected sums follow from the two items: net 1500, gross 1270 plus 525, which is 1795.
    // The tax field is checked as their difference, 295.
    const double net = 1500, gross = 1000 * 1.27 + 500 * 1.05;
    // Some values join several records. The bank account is the bank's 1177300 and 6, a dash, then
    // the partner's 12345678 and 9. The premises' name is preceded by their number in brackets.
    // The short reference keeps the two padding spaces of the number before the dash, while the
    // field bszam drops them.
    const struct {
        const char* field;
        QString value;
    } cases[] = {
        {"szumertek_p", FormatThousands(2, net)},
        {"szumertekbetu", QStringLiteral("Egyezer-ötszáz")},
        {"cikknev_t1", QStringLiteral("Jonatán alma")},
        {"cikknev_t3", QString()},  // the voucher has two items
        {"mennyiseg_t2", FormatThousands(Sysr().kpmenytiz, 1.5)},
        {"userdata_mABC", QStringLiteral("fejadat")},       // the voucher's own
        {"userdata_mXYZ", QStringLiteral("csak partner")},  // the voucher's is empty
        {"devszumnetertek", FormatThousands(2, net)},       // no currency lines
        {"devszumbruertek", FormatThousands(2, gross)},
        {"ugyfelnev", QStringLiteral("Kiss & Társa <Kft>")},
        {"bszam", QStringLiteral("SZ/123")},
        {"szumbruttoertek", FormatThousands(2, gross)},
        {"szumafaertek", FormatThousands(2, gross - net)},
        {"cegnev", QStringLiteral("Saját Kft")},
        {"ismeretlen", QString()},
        {"bazon", QStringLiteral("1-SZ/123  -07.03.05")},  // the short reference as the voucher texts write it
        {"felhasznalo", QStringLiteral("Kovács Anna")},
        {"iktatoszam", QStringLiteral("00001234")},
        {"noteszlap", QStringLiteral("első sor\nmásodik sor")},
        {"ugyfelbankszamlaszam", QStringLiteral("11773006-123456789")},
        {"ugyfelbanknev", QStringLiteral("Alfa Bank Zrt.")},
        {"ugyfelbankcim", QStringLiteral("1051 Budapest, Fő utca 1.")},
        {"telephelyneve", QStringLiteral("[2] - Raktár & Bolt")},
        {"telephelycime", QStringLiteral("Eger, Vár út 3.")},
        {"idegenkod_t1", QStringLiteral("KULSO-ALMA")},
        {"fdatum_t2", QStringLiteral("2024.03.09")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(Shown(ShownValue(text, QString::fromLatin1(c.field))), Shown(c.value));
    }
    EXPECT_TRUE(text.contains(QStringLiteral("linked text")));
    TWordDocument saved;
    saved.Open(saveFile_);
    // Bookmarks that are not form fields have to survive the filling too.
    EXPECT_TRUE(saved.HasBookmark(QStringLiteral("OLE_LINK1")));
    EXPECT_EQ(saved.TextFields(), kFields);  // still form fields for the next fill
}

TEST_F(WordReportTest, APartnerLetterNamesTheLoggedInUser)
{
    // The logged-in user is a process-wide setting. The letter takes its user from there, while
    // the voucher takes it from the header's muser, so the number is set here and put back at the
    // end.
    const int saved = PrgIni().UserNumber;
    PrgIni().UserNumber = kUser;
    TWRUgyfel letter(man_);
    schema::UGYFEL_Record partner{};
    man_.FindUgyfel(QStringLiteral("P1"), &partner);
    const struct {
        const char* key;
        QString value;
    } cases[] = {
        {"felhnev", QStringLiteral("Kovács Anna")},
        {"felhtitulus", QStringLiteral("értékesítő")},
        {"felhemail", QStringLiteral("anna@ceg.hu")},
        {"ugyfelnev", QStringLiteral("Kiss & Társa <Kft>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(letter.PartnerField(QString::fromLatin1(c.key), partner), c.value);
    }
    PrgIni().UserNumber = saved;
}

TEST_F(WordReportTest, TheUsersAnswersDecideTheResult)
{
    // The user deletes the protected field and saves: the report says so and
    // waits on; then the user closes the document.
    const auto deleteProtected = [](const QString& file) {
        // Overwrites the user's copy with a document that has all fields but the protected one, as
        // if the user had deleted it in the editor.
        QStringList rest = kFields;
        rest.removeAll(QStringLiteral("szumertek_p"));
        WriteTemplate(file, rest);
    };
    // A save with the protected field missing is refused with one message, and the report goes on
    // waiting; the close that follows then ends it without a file. A print event counts as success
    // and leaves the file, just as a save does. With the print option set, a save prints once as
    // well.
    const struct {
        const char* name;
        std::vector<int> events;
        bool deleteFirst;
        bool printOption;
        bool result;
        int messages, prints;
    } cases[] = {
        {"closed", {TWordReport::evClose}, false, false, false, 0, 0},
        {"editor gone", {TWordReport::evQuit}, false, false, false, 0, 0},
        {"protected field deleted, then closed", {TWordReport::evSave, TWordReport::evClose}, true, false, false, 1, 0},
        {"saved", {TWordReport::evSave}, false, false, true, 0, 0},
        {"saved with the print option", {TWordReport::evSave}, false, true, true, 0, 1},
        {"printed", {TWordReport::evPrint}, false, false, true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning an empty value clears the script and the records in place, so the maker's
        // fronts keep a valid reference to user_.
        user_ = {};
        Sysr().wrnyomtat = c.printOption;
        // Only the first answer carries the deletion; later ones return their event without
        // touching the file.
        for (size_t i = 0; i < c.events.size(); ++i)
            user_.answers.push_back({c.events[i], i == 0 && c.deleteFirst ? std::function<void(const QString&)>(deleteProtected)
                                                                           : nullptr});
        TWRBizonylat report(&man_);
        EXPECT_EQ(report.FillVoucher(templateFile_, saveFile_, header_), c.result);
        EXPECT_EQ(user_.messages.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(user_.messages[0], QStringLiteral("Egy, vagy több védett mező is törlésre került!"));
        }
        EXPECT_EQ(user_.prints, c.prints);
        // An answer left over means the report stopped waiting too early, for instance right after
        // the refused save.
        EXPECT_TRUE(user_.answers.empty());
        EXPECT_EQ(QFile::exists(saveFile_), c.result);
        // The next case checks whether this file exists, so a saved one must not be carried over.
        QFile::remove(saveFile_);
    }
}

TEST_F(WordReportTest, DamagedAndForeignTemplatesGiveTheirMessage)
{
    // Five ways for a template to fail: a file that is no zip package, a package without a word
    // document, XML that ends too early, XML that declares an entity of its own, and a file of the
    // old .doc kind. Each must give a message with the file's name, which tells the user which
    // template is meant.
    const QString notZip = dir_.filePath(QStringLiteral("szoveg.docx"));
    WriteBytes(notZip, "ez nem dokumentum");
    const QString noDocument = dir_.filePath(QStringLiteral("idegen.docx"));
    WritePackage(noDocument, {{"xl/workbook.xml", "<workbook/>"}});
    const QString brokenXml = dir_.filePath(QStringLiteral("torott.docx"));
    WriteDocx(brokenXml, "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>");
    const QString entity = dir_.filePath(QStringLiteral("entitas.docx"));
    WriteDocx(entity, "<!DOCTYPE d [<!ENTITY a \"aaaa\">]><d>&a;</d>");
    const QString old = dir_.filePath(QStringLiteral("regi.doc"));
    WriteBytes(old, "\xD0\xCF\x11\xE0");
    const struct {
        QString file;
        const char* shown;
    } cases[] = {{notZip, "szoveg.docx"},   {noDocument, "idegen.docx"}, {brokenXml, "torott.docx"},
                 {entity, "entitas.docx"}, {old, "regi.doc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        TWRBizonylat report(&man_);
        try {
            report.FillVoucher(c.file, saveFile_, header_);
            ADD_FAILURE() << "no message";
        } catch (const EBorvikaException& error) {
            EXPECT_TRUE(error.Message().contains(QString::fromLatin1(c.shown))) << error.Message().toStdString();
        }
        // The failure has to come before the copy is shown, so the editor never opens on a damaged
        // template.
        EXPECT_TRUE(user_.shown.isEmpty());
    }
}

TEST_F(WordReportTest, MissingPremisesStopBeforeTheTemplateOpens)
{
    header_.telep = 3;
    TWRBizonylat report(&man_);
    try {
        // Both the premises and the template are missing. Getting the message about the premises
        // proves that they are checked before the template is opened.
        report.FillVoucher(dir_.filePath(QStringLiteral("nincs.docx")), saveFile_, header_);
        ADD_FAILURE() << "no message";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("WordReports: NEM LÉTEZŐ TELEPHELY!"));
    }
}

// The word processor itself reads the filled copy: the values stand as text.
TEST_F(WordReportTest, TheWordProcessorReadsTheFilledDocument)
{
    // FillOnly and SaveAs write the document without showing it, so no scripted answer is needed
    // here.
    TWRBizonylat report(&man_);
    report.FillOnly(templateFile_, header_);
    report.SaveAs(saveFile_);
    QProcess process;
    // The word processor gets a profile inside the temporary folder, so the run doesn't depend on
    // the profile of the account. It names its output after the input: kesz.docx becomes kesz.txt
    // in the folder given by --outdir.
    process.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + dir_.filePath(QStringLiteral("profile")),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                   QStringLiteral("--outdir"), dir_.path(), saveFile_});
    // The limit is 180000 milliseconds, three minutes, because a first start has to create the
    // profile. The call also gives false when the program can't be started.
    ASSERT_TRUE(process.waitForFinished(180000));
    QFile text(dir_.filePath(QStringLiteral("kesz.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << process.readAllStandardError().toStdString();
    const QString content = QString::fromUtf8(text.readAll());
    // The bar after the value marks its end, so leftover text behind the value would fail the
    // check as well as a missing one.
    EXPECT_TRUE(content.contains(QStringLiteral("ugyfelnev: Kiss & Társa <Kft> |"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("szumertekbetu: Egyezer-ötszáz |")));
}

} // namespace
} // namespace wordtest
