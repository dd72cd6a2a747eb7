// The payee, the accounts, the note and the date of a transfer, over a
// partner file of the company.
#include "app/banking/transfers/rules/TransferParties.h"

#include "app/records/partners/PartnerRecord.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Takes the field by reference to an array, so its size N comes from the declaration and cannot be
// passed wrongly. Shorter text is padded with blanks up to N and longer text is cut at N; no
// terminating zero is written.
template <size_t N>
void Put(char (&field)[N], const QByteArray& bytes)
{
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), std::min<size_t>(N, bytes.size()));
}

class TransferPartiesTest : public ::testing::Test {
protected:
    // Stores the three partners that the lookups can reach. BANK1 serves as a bank with account
    // 11773016, NOACC as a bank whose own account is empty, and CENTRE as a paying centre with
    // bank BANK1 and account 2222222. The record file must be created before the TTopFile opens
    // it.
    TransferPartiesTest()
    {
        InstallDictionary(installation_);
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("UGYFEL07.BDT"));
        partners_ = std::make_unique<TTopFile>(installation_.CompanyDir(),
                                               QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        Insert(Partner("BANK1", "", "", "11773016"));
        Insert(Partner("NOACC", "", "", ""));
        Insert(Partner("CENTRE", "", "BANK1", "2222222"));
    }

    // The bank argument is the code of another partner record, not a bank number. PartnerNull
    // comes first, so that it cannot undo the fields set after it.
    static schema::UGYFEL_Record Partner(const QByteArray& code, const QByteArray& payee,
                                         const QByteArray& bank, const QByteArray& account)
    {
        schema::UGYFEL_Record partner{};
        PartnerNull(partner);
        Put(partner.kod, code);
        Put(partner.fizkozp, payee);
        Put(partner.bank, bank);
        SplitBankAccount(QString::fromLatin1(account), partner);
        return partner;
    }
    void Insert(schema::UGYFEL_Record partner) { InsertRecord(partners_.get(), partner); }

    TTestInstallation installation_;
    // Declared after installation_ and so destroyed before it: the open file does not outlive the
    // installation it lies in.
    std::unique_ptr<TTopFile> partners_;
};

TEST_F(TransferPartiesTest, ThePayeeAndTheAccountRule)
{
    // The bank part is the account of the partner named as bank, and the payee part is the payee's
    // own account. P2 has neither, so CENTRE supplies both: its bank BANK1 gives 11773016 and its
    // account 2222222. P3 has a bank and an account, yet a centre that cannot be found still
    // leaves it out; there is no fallback to its own data.
    const struct {
        const char* name;
        schema::UGYFEL_Record partner;
        const char* bankPart;   // nullptr: the transfer is left out
        const char* payeePart;
    } cases[] = {
        {"own account and bank", Partner("P1", "", "BANK1", "12345678"), "11773016", "12345678"},
        {"paid by its centre", Partner("P2", "CENTRE", "", ""), "11773016", "2222222"},
        {"a missing centre", Partner("P3", "NONE", "BANK1", "12345678"), nullptr, nullptr},
        {"no account", Partner("P4", "", "BANK1", ""), nullptr, nullptr},
        {"no bank code", Partner("P5", "", "", "12345678"), nullptr, nullptr},
        {"a missing bank", Partner("P6", "", "NOBANK", "12345678"), nullptr, nullptr},
        {"a bank without account", Partner("P7", "", "NOACC", "12345678"), nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // The partners P1 to P7 are never inserted. The rule gets the record itself and needs the
        // file for the partners that record names.
        const auto parties = transfers::FindTransferParties(*partners_, c.partner);
        ASSERT_EQ(parties.has_value(), c.bankPart != nullptr) << c.name;
        // An expected refusal has no parts to compare, and an empty optional must not be
        // dereferenced.
        if (!parties)
            continue;
        EXPECT_EQ(parties->bankPart, QByteArray(c.bankPart)) << c.name;
        EXPECT_EQ(parties->payeePart, QByteArray(c.payeePart)) << c.name;
    }
}

TEST(TransferNoteTest, TaxNumberVoucherNumberOrReference)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    Put(header.bszam, "00000017");
    Put(header.hszam, "SZ-4411");
    const QByteArray tax = "12345678-2-42";
    // The word adószám in a note is replaced by the tax number, and the result is in the Windows
    // code page (í is the byte ED). An empty note of type 2 takes the reference number when the
    // flag is set, with the padding blank of its field. Without the flag, or with type 1, the
    // voucher number is used.
    const struct {
        const char16_t* note;
        int type;
        bool referenceAsNote;
        const char* expected;
    } cases[] = {
        {u"adószám 2024", 2, false, "12345678-2-42 2024"},
        {u"díj", 2, true, "d\xEDj"},
        {u"", 2, true, "SZ-4411 "},
        {u"", 2, false, "00000017"},
        {u"", 1, true, "00000017"},
    };
    for (const auto& c : cases) {
        header.btip = uint8_t(c.type);
        EXPECT_EQ(transfers::VoucherTransferNote(QString::fromUtf16(c.note), tax, header,
                                                 c.referenceAsNote),
                  QByteArray(c.expected))
            << QString::fromUtf16(c.note).toStdString() << " type " << c.type;
    }
}

TEST(TransferDateTest, ADueDateBeforeTodayTransfersToday)
{
    // Today is handed in, so the result does not depend on the clock. The later of the two dates
    // wins: the 19th gives the 20th, the 21st stays the 21st.
    const QDate today(2026, 12, 20);
    EXPECT_EQ(transfers::TransferDate(today.addDays(-1), today), today);
    EXPECT_EQ(transfers::TransferDate(today.addDays(1), today), today.addDays(1));
    EXPECT_EQ(transfers::TransferDate(today, today), today);
}

} // namespace
