// What travels between sites: the transfer list's lines, the voucher
// selection by type, date and rule, and the window's stored settings.
#include "app/exchange/sites/TransferList.h"

#include "base/core/Exceptions.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace exchange;

namespace {

// Each test feeds hand-built lines, records or settings to the exchange code and compares the
// answer with values worked out in advance. The helpers at the top build that input: a voucher
// header, an item that copies its key from the header, a packed date and a selection rule. Refusal
// turns a parse into text, giving the exception's message, or an empty string when the list is
// taken. Most checks run purely in memory. The test of stored items and free keys alone sets up an
// installation with company tables, because it has to look records up.
QString Refusal(const QStringList& lines)
{
    try {
        TTransferList::Parse(lines, QStringLiteral("05"));
    } catch (const Exception& error) {
        return error.Message();
    }
    return {};
}

// Splits the year into century and year bytes, so 2026-12-01 becomes 20, 26, 12, 1. Each part must
// fit a byte, as the casts would silently cut a larger one.
PackedDate Date(int year, int month, int day)
{
    return PackedDate{uint8_t(year / 100), uint8_t(year % 100), uint8_t(month), uint8_t(day)};
}

// Copies the date's raw bytes in century, year, month, day order. Taking the array by reference
// makes a field of any other length fail to compile.
void Put4(uint8_t (&field)[4], const PackedDate& date) { std::memcpy(field, &date, 4); }

// Fields not set here stay zero, so a test adds the posting or fulfilment date itself when it
// needs one.
schema::BIZFEJ_Record Header(uint8_t type, const char* number, int year, int month, int day)
{
    auto header = Zero<schema::BIZFEJ_Record>();
    header.btip = type;
    // The number field has a fixed width, padded with blanks and without a terminator. The blanks
    // must go in first, and the number must be no longer than the field, since the copy has no
    // bound of its own.
    std::memset(header.bszam, ' ', sizeof header.bszam);
    std::memcpy(header.bszam, number, std::strlen(number));
    // The voucher date has three bytes and no century: both 1980 and 2080 would be stored as 80.
    header.bdatum[0] = uint8_t(year % 100);
    header.bdatum[1] = uint8_t(month);
    header.bdatum[2] = uint8_t(day);
    return header;
}

schema::BIZTET_Record Item(const schema::BIZFEJ_Record& header, uint8_t line, const char* partner, uint16_t movement,
                           const char* article)
{
    auto item = Zero<schema::BIZTET_Record>();
    item.btip = header.btip;
    // Type, number and date are taken from the header unchanged, which ties the item to its
    // voucher; the line number then tells items of one voucher apart.
    std::memcpy(item.bszam, header.bszam, sizeof item.bszam);
    std::memcpy(item.bdatum, header.bdatum, sizeof item.bdatum);
    item.sor = line;
    std::memset(item.ugyf, ' ', sizeof item.ugyf);
    std::memcpy(item.ugyf, partner, std::strlen(partner));
    item.kod = movement;
    std::memset(item.ckod, ' ', sizeof item.ckod);
    std::memcpy(item.ckod, article, std::strlen(article));
    return item;
}

// Partner and article are padded to 6 and 8 characters to match the blank-filled item fields. An
// empty text becomes all blanks, which the item rule cases below treat as "any".
TTransferRule Rule(uint8_t type, const char* partner, uint16_t movement, const char* article, bool selected = true)
{
    return {type, QByteArray(partner).leftJustified(6, ' '), movement, QByteArray(article).leftJustified(8, ' '),
            selected};
}

} // namespace

TEST(TransferList, LinesNameOneFileOfTheDataOrProgramFolderTheYearFilledIn)
{
    const TTransferList list = TTransferList::Parse(
        {QStringLiteral("  adat\\bizfej[ev].bdt "), QString(), QStringLiteral("adat/biztet[ev].bdt"),
         QStringLiteral("program\\ugyfel.bdt"), QStringLiteral("adat\\ctorzs[ev].bdt"), QStringLiteral("adat\\szalit[ev].bdt")},
        QStringLiteral("05"));
    // Must stop the test on failure, because the checks below index the lines directly.
    ASSERT_EQ(list.Lines().size(), 5U) << "an empty line is skipped";
    const TTransferFolders folders{QStringLiteral("/ceg/"), QStringLiteral("/prg/"), QStringLiteral("05")};
    EXPECT_EQ(list.Lines()[0].Path(folders), QStringLiteral("/ceg/bizfej05.bdt"));
    EXPECT_EQ(list.Lines()[0].TableName, QStringLiteral("bizfej.bdt"));
    EXPECT_TRUE(list.Lines()[0].IsVoucherHeader);
    EXPECT_TRUE(list.Lines()[1].IsVoucher);
    EXPECT_FALSE(list.Lines()[1].IsVoucherHeader);
    EXPECT_EQ(list.Lines()[2].Path(folders), QStringLiteral("/prg/ugyfel.bdt"));
    EXPECT_FALSE(list.Lines()[2].IsVoucher);
    // Compares addresses, not contents: the list hands out pointers to its own lines, so they are
    // usable only while the list lives.
    EXPECT_EQ(list.VoucherHeaders(), &list.Lines()[0]);
    // The lookup name carries neither the year marker nor the extension.
    EXPECT_EQ(list.Find(QStringLiteral("szalit")), &list.Lines()[4]);
    EXPECT_EQ(ParentTable(QStringLiteral("szalit")), QStringLiteral("ctorzs"));
    EXPECT_EQ(ParentTable(QStringLiteral("utkieg")), QStringLiteral("ugyfel"));
    EXPECT_EQ(ParentTable(QStringLiteral("muntet")), QStringLiteral("muszam"));
    EXPECT_TRUE(ParentTable(QStringLiteral("ugyfel")).isEmpty());
}

TEST(TransferList, ALineThatCouldNameAnotherFileOrBreakTheOrderIsRefusedWhole)
{
    struct Case {
        const char* Name;
        QStringList Lines;
        const char* Named;  // the line the message names
    };
    // With two lines the message must name the offender, not simply the first or last: the child
    // that came too early is line one, the header table lacking its items is line two.
    const Case cases[] = {
        {"a full path", {QStringLiteral("/etc/passwd")}, "/etc/passwd"},
        {"a marker in capitals", {QStringLiteral("ADAT\\ugyfel.bdt")}, "ADAT\\ugyfel.bdt"},
        {"up a folder", {QStringLiteral("adat\\..\\masik\\ugyfel.bdt")}, "adat\\..\\masik\\ugyfel.bdt"},
        {"a folder below", {QStringLiteral("adat\\munka/ugyfel.bdt")}, "adat\\munka/ugyfel.bdt"},
        {"the prefix alone", {QStringLiteral("program\\")}, "program\\"},
        {"a child before its parent", {QStringLiteral("adat\\vevokx[ev].bdt"), QStringLiteral("adat\\ctorzs[ev].bdt")},
         "adat\\vevokx[ev].bdt"},
        {"headers without items", {QStringLiteral("adat\\ugyfel.bdt"), QStringLiteral("adat\\bizfej[ev].bdt")},
         "adat\\bizfej[ev].bdt"},
        {"items without headers", {QStringLiteral("adat\\biztet[ev].bdt")}, "adat\\biztet[ev].bdt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.Lines), QStringLiteral("Hibás sor az átviteli listában: ") + QString::fromUtf8(c.Named))
            << c.Name;
    EXPECT_TRUE(Refusal({QStringLiteral("adat\\muszam.bdt"), QStringLiteral("adat\\muntet.bdt"),
                         QStringLiteral("adat\\vevokx.bdt")})
                    .isEmpty())
        << "a child after its parent, or with no parent listed, is taken";
}

TEST(TransferList, AVouchersDateOfItsTypesKindLiesInTheRangeBothEndsIn)
{
    // Indexed by voucher type. The last value picks the date to compare: 0 the voucher date, 1 the
    // posting date, 2 the fulfilment date.
    TVoucherTypeRanges ranges;
    ranges[1] = {true, Date(1980, 3, 1), Date(1980, 3, 31), 0};
    ranges[2] = {true, Date(2079, 1, 1), Date(2079, 12, 31), 0};
    ranges[3] = {true, Date(2026, 5, 1), Date(2026, 5, 31), 1};
    ranges[4] = {true, Date(2026, 5, 1), Date(2026, 5, 31), 2};
    // The voucher date, 2 April, lies outside May while the posting date is its last day, so this
    // passes only if the posting date is the one read. The next record is the reverse: 10 May is
    // inside, 1 June is not.
    schema::BIZFEJ_Record posted = Header(3, "K1", 2026, 4, 2);
    Put4(posted.kdatum, Date(2026, 5, 31));
    schema::BIZFEJ_Record late = Header(3, "K2", 2026, 5, 10);
    Put4(late.kdatum, Date(2026, 6, 1));
    schema::BIZFEJ_Record fulfilled = Header(4, "T1", 2026, 5, 10);
    Put4(fulfilled.tdatum, Date(2026, 5, 1));
    struct Case {
        const char* Name;
        schema::BIZFEJ_Record Header;
        bool Passes;
    };
    // Two-digit years turn at 80: 80 is read as 1980 and 79 as 2079.
    const Case cases[] = {
        {"year 80 is 1980, the first day", Header(1, "A", 1980, 3, 1), true},
        {"the last day", Header(1, "B", 1980, 3, 31), true},
        {"a day after", Header(1, "C", 1980, 4, 1), false},
        {"year 79 is 2079", Header(2, "D", 2079, 6, 1), true},
        {"the posting date, on the last day", posted, true},
        {"the posting date, a day after, whatever the voucher date", late, false},
        {"the fulfilment date, on the first day", fulfilled, true},
        {"a type out of the table", Header(20, "E", 2026, 5, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateRight(c.Header, ranges), c.Passes) << c.Name;
}

TEST(TransferList, ItemRulesByTypeMovementPartnerAndArticle)
{
    const schema::BIZFEJ_Record header = Header(1, "S1", 2026, 5, 1);
    const schema::BIZTET_Record item = Item(header, 1, "V00001", 12, "CIKK1");
    struct Case {
        const char* Name;
        std::vector<TTransferRule> Rules;
        bool Passes;
    };
    // Inside one rule every filled field must match; between rules one selected match is enough.
    // An empty list lets everything through, but a list with nothing selected lets nothing
    // through.
    const Case cases[] = {
        {"no rules", {}, true},
        {"rules listed, none selected", {Rule(1, "", 0, "", false)}, false},
        {"movement 0, blank partner and article: every item of the type", {Rule(1, "", 0, "")}, true},
        {"another type", {Rule(2, "", 0, "")}, false},
        {"the movement", {Rule(1, "", 12, "")}, true},
        {"another movement", {Rule(1, "", 13, "")}, false},
        {"the partner", {Rule(1, "V00001", 0, "")}, true},
        {"another partner", {Rule(1, "V00002", 0, "")}, false},
        {"the article", {Rule(1, "", 0, "CIKK1")}, true},
        {"another article", {Rule(1, "", 0, "CIKK2")}, false},
        {"one of two selected rules", {Rule(1, "V00002", 0, ""), Rule(1, "", 0, "CIKK1")}, true},
        {"the matching rule not selected", {Rule(1, "", 0, "CIKK1", false), Rule(2, "", 0, "")}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemRuleRight(item, c.Rules), c.Passes) << c.Name;
}

TEST(TransferList, AVoucherPassesByOneOfItsStoredItemsAndIsSavedOnlyWhereItsKeyIsFree)
{
    TestApplication();
    TTestInstallation installation;
    InstallDictionary(installation);
    CreateCompanyTables(installation, QStringLiteral("07"), {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT")});
    TTopMan tables;
    schema::BIZFEJ_Record twoItems = Header(1, "S1", 2026, 5, 1);
    twoItems.tetdb = 2;
    // Never inserted, so it serves twice: as a voucher without items, and as one whose key is
    // still free.
    schema::BIZFEJ_Record noItems = Header(1, "S2", 2026, 5, 1);
    InsertRecord(tables.Bizfej(), twoItems);
    for (schema::BIZTET_Record item : {Item(twoItems, 1, "V00001", 12, "CIKK1"), Item(twoItems, 2, "V00002", 12, "CIKK2")})
        InsertRecord(tables.Biztet(), item);

    EXPECT_TRUE(RuleRight(twoItems, *tables.Biztet(), {}));
    // The first item belongs to V00001 and fails the rule, so the search has to go on to the
    // second.
    EXPECT_TRUE(RuleRight(twoItems, *tables.Biztet(), {Rule(1, "V00002", 0, "")})) << "the second item passes";
    EXPECT_FALSE(RuleRight(twoItems, *tables.Biztet(), {Rule(1, "V00003", 0, "")}));
    EXPECT_FALSE(RuleRight(noItems, *tables.Biztet(), {})) << "a voucher without items never passes";

    EXPECT_FALSE(SaveRight(twoItems, *tables.Bizfej()));
    EXPECT_TRUE(SaveRight(noItems, *tables.Bizfej()));
    // Same type and number as the stored voucher, one day later.
    EXPECT_TRUE(SaveRight(Header(1, "S1", 2026, 5, 2), *tables.Bizfej())) << "the date is part of the key";
}

TEST(TransferList, TheSettingsRoundTripTheir670Bytes)
{
    TDataTranszSettings settings;
    settings.PackagePath = QStringLiteral("/ceg/ftp/Data.zip");
    settings.Options[1] = 7;
    settings.ListPath = QStringLiteral("/ceg/atvitel.dat");
    settings.LastTransfer = Date(2026, 12, 1);
    settings.Types[0] = {true, Date(2026, 1, 1), Date(2026, 12, 30), 1};
    settings.Types[14] = {false, Date(2025, 1, 1), Date(2025, 1, 2), 2};
    settings.LogWindow = true;
    const QByteArray bytes = settings.ToBytes();
    // Guards the fixed offsets read below.
    ASSERT_EQ(bytes.size(), 670);
    // The path is stored as a length byte followed by its characters, here 17 of them.
    EXPECT_EQ(uint8_t(bytes[0]), 17);
    EXPECT_EQ(bytes.mid(1, 17), QByteArray("/ceg/ftp/Data.zip"));
    EXPECT_EQ(uint8_t(bytes[257]), 7);
    // The last transfer date: 20, 26, 12, 1.
    EXPECT_EQ(bytes.mid(515, 4), QByteArray("\x14\x1a\x0c\x01", 4));
    // One type takes ten bytes: the flag, four for the first day, four for the last, and the date
    // kind. Fifteen of them from offset 519 end at 669, where the log window flag is the final
    // byte.
    EXPECT_EQ(bytes.mid(519, 10), QByteArray("\x01\x14\x1a\x01\x01\x14\x1a\x0c\x1e\x01", 10));
    EXPECT_EQ(uint8_t(bytes[669]), 1);

    TDataTranszSettings read;
    ASSERT_TRUE(read.FromBytes(bytes));
    // Comparing the bytes again covers the fields not checked one by one.
    EXPECT_EQ(read.ToBytes(), bytes);
    EXPECT_EQ(read.ListPath, settings.ListPath);
    EXPECT_EQ(read.Types[14].DateKind, 2);
    EXPECT_FALSE(read.FromBytes(bytes.left(669))) << "another size is not the settings";
    // The refused read has left the path from the earlier, successful one in place.
    EXPECT_EQ(read.PackagePath, settings.PackagePath);
}
