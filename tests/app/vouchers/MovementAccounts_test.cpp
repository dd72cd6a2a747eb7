// The movement code of a new row and the accounts of a code: assignments and
// defaults, the per-type kontir files, the account and job-number checks,
// running numbers and the per-year test of tables.
#include "app/vouchers/MovementAccounts.h"

#include "base/core/TPrgIni.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LABFEJ.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/PROTET.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

using namespace vouchers;

namespace {

// Fills the whole field with blanks and lays the text at its left, without a closing zero: "311"
// in a field of 8 becomes "311" and five blanks. The text must not be longer than width, since
// memcpy takes its full length.
void MovementAccountsPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// Sets up company 07 with three accounts and five movement codes that differ in just what the
// checks look at. The members are destroyed in reverse order, so the table manager goes first and
// the installation last.
class MovementAccountsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("MOZGAS.BDT"), QStringLiteral("SZAMLA.BDT"), QStringLiteral("MUSZAM.BDT"),
                             QStringLiteral("BIZFEJ.BDT"), QStringLiteral("LABFEJ.BDT")});
        // 311 is also the beginning of 3110, so a lookup has to compare the whole padded code.
        // Account 4669, which movement 105 credits, is left out on purpose.
        for (const char* code : {"311", "911", "3110"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            MovementAccountsPut(account.kod, 8, code);
            InsertRecord(man_.Szamla(), account);
        }
        // 101 and 102 are complete, 103 has a four-digit debit account and no credit account, 104
        // is entered as invalid and 105 names an account that does not exist.
        AddMovement(101, "311", "911");
        AddMovement(102, "311", "911");
        AddMovement(103, "3110", "");
        AddMovement(104, "311", "911", 0);
        AddMovement(105, "311", "4669");
        // This number picks the user's own file: KONTIR2.007 applies to user 7.
        PrgIni().UserNumber = 7;
    }
    // Ert() is shared by the whole program, so it is put back to its defaults; otherwise the
    // parameters one test sets would reach the next.
    void TearDown() override { Ert() = Tert(); }

    // The account fields are padded even when empty, because an unused account is eight blanks and
    // Zero alone would leave zero bytes.
    void AddMovement(uint16_t code, const char* debit, const char* credit, uint8_t valid = 1)
    {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        MovementAccountsPut(movement.fk1, 8, debit);
        MovementAccountsPut(movement.fk2, 8, credit);
        MovementAccountsPut(movement.fk3, 8, "");
        MovementAccountsPut(movement.fk4, 8, "");
        movement.ervenyes = valid;
        InsertRecord(man_.Mozgas(), movement);
    }

    void WriteKontir(const QString& name, const QByteArray& lines)
    {
        installation_.WriteFile(installation_.CompanyDir() + name, lines);
    }

    // Passes a movement record that holds only its code, so everything else must come from the
    // tables. "MSZ1" is the job key handed in; no such job is ever inserted, which lets a test
    // tell it from a job number found by the movement code.
    bool Resolve(uint16_t code, char mode, int btip, TMovementAccounts& accounts, schema::MUSZAM_Record& job)
    {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        return ResolveMovementAccounts(man_.Mozgas(), man_.Szamla(), man_.Muszam(), "MSZ1", job, mode, btip, accounts,
                                       movement);
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
};

TEST_F(MovementAccountsTest, TheKontirFilesAllowTheirCodes)
{
    EXPECT_TRUE(IsMovementCodeAllowed(2, 103));  // no file: every code
    // The second line has a word after its number, and 102 must still be recognised.
    WriteKontir(QStringLiteral("kontir2.ini"), "101\r\n102 eladas\r\n");
    EXPECT_TRUE(IsMovementCodeAllowed(2, 102));
    // An allowed code shows no message, so the single box counted below belongs to the refusal of
    // 103.
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_FALSE(IsMovementCodeAllowed(2, 103));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A bizonylattípussal nem egyező kontírkód")));
    EXPECT_TRUE(IsMovementCodeAllowed(1, 103));  // another type
    // The user's file replaces the general one and does not add to it: 101 stands in kontir2.ini
    // alone and is refused from here on.
    WriteKontir(QStringLiteral("KONTIR2.007"), "103\r\n");
    EXPECT_TRUE(IsMovementCodeAllowed(2, 103));
    EXPECT_FALSE(IsMovementCodeAllowed(2, 101));
}

TEST_F(MovementAccountsTest, ResolvingChecksTheCodeAndItsAccounts)
{
    // 103 and 106 are missing from the list. 103 exists and is refused by the list, but 106 must
    // be reported as unknown, so the lookup of the code has to come before the list check. 104 and
    // 105 are listed so that the list does not stop them.
    WriteKontir(QStringLiteral("kontir2.ini"), "101\r\n102\r\n104\r\n105\r\n");
    auto job = Zero<schema::MUSZAM_Record>();
    // This job is tied to movement 101 and is in use (stat 1), so resolving 101 must return MSZ9
    // although MSZ1 is handed in.
    MovementAccountsPut(job.kod, 12, "MSZ9");
    job.mozgas = 101;
    job.stat = 1;
    InsertRecord(man_.Muszam(), job);

    struct TCase {
        uint16_t code;
        char mode;
        bool resolved;
        const char* message;
    };
    // 103 appears twice: with a blank mode the list refuses it, while mode 'c' passes over the
    // list and resolves it. A null message means that no box may appear.
    const TCase cases[] = {
        {101, ' ', true, nullptr},
        {103, ' ', false, "A bizonylattípussal nem egyező kontírkód"},
        {103, 'c', true, nullptr},
        {104, ' ', false, "Érvénytelen"},
        {106, ' ', false, "A mozgáskód hiányzik a törzsből"},
        {105, ' ', false, "A főkönyvi számla hiányzik a törzsből"},
    };
    for (const TCase& c : cases) {
        // The boxes add up over the loop, so each case compares with the count taken before its
        // own call.
        const size_t shown = boxes_.Boxes().size();
        TMovementAccounts accounts;
        schema::MUSZAM_Record assignment;
        EXPECT_EQ(Resolve(c.code, c.mode, 2, accounts, assignment), c.resolved) << c.code;
        if (!c.message) {
            EXPECT_EQ(boxes_.Boxes().size(), shown) << c.code;
            continue;
        }
        ASSERT_EQ(boxes_.Boxes().size(), shown + 1) << c.code;
        EXPECT_TRUE(boxes_.LastBox().Text.contains(QString::fromUtf8(c.message))) << boxes_.LastBox().Text.toStdString();
        // The message must name what is wrong: the missing account for 105, the movement code
        // itself for the others.
        const QString detail = c.code == 105 ? QStringLiteral("4669") : QString::number(c.code);
        EXPECT_TRUE(boxes_.LastBox().Text.contains(detail)) << boxes_.LastBox().Text.toStdString();
    }

    TMovementAccounts accounts;
    schema::MUSZAM_Record assignment;
    ASSERT_TRUE(Resolve(101, ' ', 2, accounts, assignment));
    // The accounts come over in the order fk1 to fk4 with their padding, and a length counts the
    // characters before the blanks, here 3 for "311".
    EXPECT_EQ(QByteArray(accounts.accounts[0], 8), QByteArray("311     "));
    EXPECT_EQ(QByteArray(accounts.accounts[1], 8), QByteArray("911     "));
    EXPECT_EQ(QByteArray(accounts.accounts[2], 8), QByteArray(8, ' '));
    EXPECT_EQ(accounts.lengths[0], 3);
    EXPECT_EQ(QByteArray(assignment.kod, 12), QByteArray("MSZ9        "));  // the code's job number
    // The same variables are used again, so the length 4 of "3110" shows that the earlier 3 was
    // overwritten. No job belongs to 103, so the key handed in stays as the code and the name is
    // blank.
    ASSERT_TRUE(Resolve(103, 'c', 2, accounts, assignment));
    EXPECT_EQ(accounts.lengths[0], 4);
    EXPECT_EQ(QByteArray(assignment.kod, 12), QByteArray("MSZ1        "));  // none: the key in front
    EXPECT_EQ(QByteArray(assignment.nev, 4), QByteArray("    "));
}

TEST_F(MovementAccountsTest, AccountLengthsAndUnusableJobNumbers)
{
    struct TCase {
        const char* account;
        bool exists;
        uint8_t length;
    };
    // A blank account passes as existing, with length 0. "31100001" fills all eight places, so its
    // length has to be found without a blank behind it, and it is reported although the account
    // does not exist.
    for (const TCase& c : {TCase{"3110", true, 4}, TCase{"", true, 0}, TCase{"31100001", false, 8}}) {
        char account[8];
        MovementAccountsPut(account, 8, c.account);
        // 99 lies outside the possible lengths 0 to 8, so a length that was never written would
        // show.
        uint8_t length = 99;
        EXPECT_EQ(CheckAccountLength(account, length, man_.Szamla()), c.exists) << c.account;
        EXPECT_EQ(length, c.length) << c.account;
    }

    auto job = Zero<schema::MUSZAM_Record>();
    MovementAccountsPut(job.kod, 12, "MSZ2");
    // MSZ2 exists but has stat 0. The result is a blank job number, unlike a job that is not found
    // at all, where the key handed in is kept.
    job.stat = 0;
    InsertRecord(man_.Muszam(), job);
    schema::MUSZAM_Record record;
    ReadJobNumberOfMovement(man_.Muszam(), record, 0, "MSZ2");
    EXPECT_EQ(QByteArray(record.kod, 12), QByteArray(12, ' '));
}

TEST_F(MovementAccountsTest, Type97NumbersRunOn)
{
    EXPECT_EQ(NextType97Number(man_.Bizfej()), QByteArray("00000001"));
    auto other = Zero<schema::BIZFEJ_Record>();
    // A voucher of type 98 must not count; taking its number into account would give 00000078.
    other.btip = 98;
    MovementAccountsPut(other.bszam, 8, "00000077");
    InsertRecord(man_.Bizfej(), other);
    EXPECT_EQ(NextType97Number(man_.Bizfej()), QByteArray("00000001"));
    auto last = Zero<schema::BIZFEJ_Record>();
    last.btip = 97;
    MovementAccountsPut(last.bszam, 8, "00000041");
    InsertRecord(man_.Bizfej(), last);
    // The next number is the last one of type 97 plus one, filled up with zeros to eight digits:
    // 41 gives 00000042.
    EXPECT_EQ(NextType97Number(man_.Bizfej()), QByteArray("00000042"));
}

TEST_F(MovementAccountsTest, LabNumbersRunOn)
{
    // An empty table starts the numbering at 1.
    EXPECT_EQ(NextLabNumber(man_.Labfej()), QByteArray("00000001"));
    auto sample = Zero<schema::LABFEJ_Record>();
    MovementAccountsPut(sample.azon, 8, "00000041");
    InsertRecord(man_.Labfej(), sample);
    EXPECT_EQ(NextLabNumber(man_.Labfej()), QByteArray("00000042"));
}

TEST_F(MovementAccountsTest, TablesKnowWhetherTheyArePerYear)
{
    // The name is accepted with or without its extension and in either case; a name that is not
    // known counts as not per-year.
    EXPECT_TRUE(IsYearDependentTable(QStringLiteral("BIZFEJ")));
    EXPECT_TRUE(IsYearDependentTable(QStringLiteral("biztet.bdt")));
    EXPECT_FALSE(IsYearDependentTable(QStringLiteral("SPECAR")));
    EXPECT_FALSE(IsYearDependentTable(QStringLiteral("DEVIZA")));
    EXPECT_FALSE(IsYearDependentTable(QStringLiteral("NINCSILYEN")));
}

TEST_F(MovementAccountsTest, DefaultsComeFromTheSalesParameters)
{
    Tert& ert = Ert();
    // Each parameter gets a value of its own, so a mix-up of two of them changes a result.
    ert.vevo = 1;
    ert.vevodev = 2;
    ert.szallito = 3;
    ert.szalldev = 4;
    ert.vevobank = 5;
    ert.szallbank = 6;
    ert.kpvevo = 7;
    ert.kpvevodev = 8;
    ert.kpszallito = 9;
    ert.kpszalldev = 10;
    ert.vevorend = 11;
    ert.szallrend = 12;
    ert.kiszallito = 13;
    ert.beszallito = 14;
    ert.tervezes = 15;
    struct TCase {
        int btip;
        uint16_t domestic;
        uint16_t foreign;
    };
    // Types 1, 2, 7 and 8 have a separate code for foreign currency, for example 7 and 8 for type
    // 7. Types 3, 4 and 10 to 14 give the same code either way, and types 5 and 9 have no default
    // and give 0.
    for (const TCase& c : {TCase{1, 1, 2}, TCase{2, 3, 4}, TCase{3, 5, 5}, TCase{4, 6, 6}, TCase{7, 7, 8},
                           TCase{8, 9, 10}, TCase{10, 11, 11}, TCase{11, 12, 12}, TCase{12, 13, 13},
                           TCase{13, 14, 14}, TCase{14, 15, 15}, TCase{5, 0, 0}, TCase{9, 0, 0}}) {
        EXPECT_EQ(DefaultMovementCode(c.btip, false), c.domestic) << c.btip;
        EXPECT_EQ(DefaultMovementCode(c.btip, true), c.foreign) << c.btip;
    }
}

TEST_F(MovementAccountsTest, AssignmentsFallBackFromArticleToGroupToPartner)
{
    // These two choose the group that stands in for a missing assignment: 2 takes the article's
    // csop2, 1 the partner's gy1. That is why the 303 of CSOP1 is never the result.
    Ert().tkontirgy = 2;
    Ert().pkontirgy = 1;
    Ert().vevobank = 50;
    Ert().vevojovair = 51;
    // Each entry is a key padded to its field width, 8 for articles and 6 for partners, then the
    // voucher type and the movement code.
    const std::vector<TCikkMkod> articles = {{"CIKK1   ", 3, 301}, {"CSOP2   ", 3, 302}, {"CSOP1   ", 3, 303}};
    const std::vector<TUgyfMkod> partners = {{"VEVO1 ", 3, 401}, {"GYUJTO", 3, 402}};
    auto partner = Zero<schema::UGYFEL_Record>();
    MovementAccountsPut(partner.kod, 6, "VEVO1");
    MovementAccountsPut(partner.gy1, 6, "GYUJTO");
    auto article = Zero<schema::CTORZS_Record>();
    MovementAccountsPut(article.ckod, 8, "CIKK1");
    MovementAccountsPut(article.csop1, 8, "CSOP1");
    MovementAccountsPut(article.csop2, 8, "CSOP2");

    EXPECT_EQ(ItemMovementCode(articles, partners, 3, true, false, partner, article, 0), 301);
    MovementAccountsPut(article.ckod, 8, "CIKK2");
    EXPECT_EQ(ItemMovementCode(articles, partners, 3, true, false, partner, article, 0), 302);  // tkontirgy 2
    // With neither an article nor a group entry left, the partner's own 401 is next.
    MovementAccountsPut(article.csop2, 8, "");
    EXPECT_EQ(ItemMovementCode(articles, partners, 3, true, false, partner, article, 0), 401);
    // With the fourth argument false, neither the partner's 401 nor the default 50 is used.
    EXPECT_EQ(ItemMovementCode(articles, partners, 3, false, false, partner, article, 0), 0);
    MovementAccountsPut(partner.kod, 6, "VEVO2");
    EXPECT_EQ(ItemMovementCode(articles, partners, 3, true, false, partner, article, 0), 402);  // pkontirgy 1
    // Without any assignment the default of type 3 applies, vevobank; a last argument of 2 takes
    // vevojovair instead.
    EXPECT_EQ(ItemMovementCode({}, {}, 3, true, false, partner, article, 0), 50);
    EXPECT_EQ(ItemMovementCode({}, {}, 3, true, false, partner, article, 2), 51);
    // The entries are all for type 3, so type 4 finds none.
    EXPECT_EQ(PartnerMovementCode(partners, 4, 0, false, partner), 0);
}

} // namespace

namespace {

#pragma pack(push, 1)
// Lays a filing item out byte by byte: the fixed record, eight characters of lab number right
// behind it, and filler up to the full length. Packing keeps the compiler from putting gaps
// between them, and the assertion below holds the total to kLabFilingLength.
struct TFilingItem {
    schema::PROTET_Record fixed;
    char lab[8];
    uint8_t rest[vouchers::kLabFilingLength - sizeof(schema::PROTET_Record) - 8];
};
#pragma pack(pop)
static_assert(sizeof(TFilingItem) == vouchers::kLabFilingLength);

TEST_F(MovementAccountsTest, TheLabFilingOfARowIsFoundByItsNumber)
{
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("PROTET.BDT")});
    // The key is a type byte, eight characters of number, three date bytes and the line; the two
    // keys differ only in the line.
    const uint8_t row[13] = {2, 'B', 'E', '1', ' ', ' ', ' ', ' ', ' ', 7, 3, 1, 1};
    const uint8_t otherRow[13] = {2, 'B', 'E', '1', ' ', ' ', ' ', ' ', ' ', 7, 3, 1, 2};
    int32_t id = 0;
    // The first two items each share one half with the item looked for, the lab number or the row.
    // Only the third, which gets azon 3, has both.
    for (const auto& [key, lab] : {std::pair{otherRow, "00000042"}, std::pair{row, "00000041"},
                                   std::pair{row, "00000042"}}) {
        auto item = Zero<TFilingItem>();
        item.fixed.azon = ++id;
        std::memcpy(item.fixed.bizkulcs, key, 13);
        std::memcpy(item.lab, lab, 8);
        InsertRecord(man_.Protet(), item);
    }
    TLabFilingItem found{};
    ASSERT_TRUE(FindLabFilingOfRow(row, "00000042", found, man_.Protet()));
    int32_t foundId = 0;
    // The result is a plain run of bytes, so the field is copied out at its offset and not read
    // through a pointer.
    std::memcpy(&foundId, found.data() + offsetof(schema::PROTET_Record, azon), 4);
    EXPECT_EQ(foundId, 3);
    // Both the row and the lab number occur, but never in one item, so there is no match.
    EXPECT_FALSE(FindLabFilingOfRow(otherRow, "00000041", found, man_.Protet()));
    EXPECT_FALSE(FindLabFilingOfRow(row, "00000043", found, man_.Protet()));
}

} // namespace
