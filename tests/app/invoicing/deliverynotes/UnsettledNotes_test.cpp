// Which delivery notes ELIS03 lists as not settled, and with what is left of
// their articles, over notes, the vouchers made from them and partners as
// the record files hold them.
#include "app/invoicing/deliverynotes/rules/UnsettledNotes.h"
#include "base/core/Exceptions.h"
#include "tests/app/invoicing/deliverynotes/DeliveryNoteFixture.h"

#include <QString>

namespace {

using namespace deliverynotes;
using namespace deliverynotes::test;

// Checks which delivery notes count as unsettled and what remains of their articles, by calling
// the rules directly, without a window. Most tests store notes, vouchers and partners through the
// DeliveryNoteTest fixture, let Run search them with a set of parameters, and compare the result
// as short texts made by the static helpers. The first test calls ExamineOutgoing on one note at a
// time instead, since it also looks at notes that the search would leave out.
class UnsettledNotesTest : public DeliveryNoteTest {
protected:
    std::vector<TUnsettledNote> Run(TUnsettledParams params = {})
    {
        return FindUnsettledNotes(man_, params, {});
    }
    static QString Number(const TUnsettledNote& note)
    {
        // The number is an 8-byte field padded with blanks and without a terminator, so its length
        // is given and the padding trimmed.
        return QString::fromLatin1(note.header.bszam, 8).trimmed();
    }
    static QStringList Numbers(const std::vector<TUnsettledNote>& notes)
    {
        QStringList numbers;
        for (const TUnsettledNote& note : notes)
            numbers << Number(note);
        return numbers;
    }
    // Gives the remaining articles in their stored order as one text, for example "CIKK1=6
    // CIKK2=3".
    static QString Articles(const TUnsettledNote& note)
    {
        QStringList texts;
        for (const TNoteArticle& article : note.articles)
            texts << QString::fromLatin1(article.code).trimmed() + u'=' + QString::number(article.quantity);
        return texts.join(u' ');
    }
};

TEST_F(UnsettledNotesTest, AnOutgoingNoteListsWhatItsVouchersHaveNotTakenYet)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, float>> invoiced; // empty: no voucher refers to the note
        const char* left;                                    // nullptr: not listed
        const char* partials;
    } cases[] = {
        {"no voucher", {}, "CIKK1=10 CIKK2=3", ""},
        {"exactly invoiced", {{"CIKK1", 10}, {"CIKK2", 3}}, nullptr, "SZ1 SZ2 "},
        {"partly invoiced", {{"CIKK1", 4}}, "CIKK1=6 CIKK2=3", "SZ1 "},
        {"in two vouchers", {{"CIKK1", 4}, {"CIKK1", 6}, {"CIKK2", 1}}, "CIKK2=2", "SZ1 SZ2 SZ3 "},
        {"beyond the delivery", {{"CIKK1", 12}, {"CIKK2", 3}}, nullptr, "SZ1 SZ2 "},
        {"another article only", {{"CIKK3", 5}}, "CIKK1=10 CIKK2=3", "SZ1 "},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a note of its own, SL1 to SL6, because the vouchers of earlier cases stay
        // in the tables.
        const QByteArray number = "SL" + QByteArray::number(++n);
        const auto note = Note(number.constData(), {3, 1}, {{"CIKK1", 10}, {"CIKK2", 3}});
        int voucher = 0;
        for (const auto& [article, quantity] : c.invoiced) {
            const QByteArray invoice = "SZ" + QByteArray::number(++voucher);
            // The voucher number joins both numbers, as in SL3SZ1, so it is unique across the
            // cases and still fits 8 characters. Each article goes into a separate voucher.
            Invoice(QByteArray(number + invoice).constData(), {3, 2}, {{article, quantity}}, {12, number.constData(), {3, 1}});
        }
        TUnsettledNote found;
        const bool listed = ExamineOutgoing(man_, note, found);
        // A note is listed while some article has a quantity left. In the case of two CIKK1
        // vouchers, 4 and 6 use up the 10, and 1 of the 3 CIKK2 leaves CIKK2=2. Invoicing 12 of 10
        // counts as used up, not as -2.
        EXPECT_EQ(listed, c.left != nullptr);
        if (c.left) {
            EXPECT_EQ(Articles(found), QString::fromLatin1(c.left));
        }
        QString partials = QString::fromLatin1(c.partials);
        // The table writes SZ1 for short; this turns it into the stored number, so "SZ1 " becomes
        // "SL3SZ1 " for the third note. The vouchers are checked for unlisted notes too, and one
        // that takes a foreign article is still named.
        partials.replace(QStringLiteral("SZ"), QString::fromLatin1(number) + QStringLiteral("SZ"));
        EXPECT_EQ(found.partials, partials);
    }
}

TEST_F(UnsettledNotesTest, OnlyEligibleNotesOfTheRangeAreListed)
{
    AddPartner("VEVO3", kSupplierCustomer);
    // The extra bit 0x40 makes this partner a plant. It is otherwise a customer-supplier like
    // VEVO3, whose note is listed, so the bit alone decides.
    AddPartner("UZEM1", kSupplierCustomer | 0x40);
    AddPartner("IDEGEN", 0, 1); // holds stock of others
    const auto partner = [](const char* code) {
        return [code](schema::BIZFEJ_Record& h) { costtest::Put(h.ugyf, 6, code); };
    };
    const auto warehouse = [](const char* code) {
        return [code](schema::BIZFEJ_Record& h) { costtest::Put(h.kulso_rakt, 6, code); };
    };
    Note("SL1", {3, 1}, {{"CIKK1", 1}});
    Note("SL2", {3, 1}, {{"CIKK1", 1}}, [](schema::BIZFEJ_Record& h) { h.etip = 4; });
    Note("SL3", {3, 1}, {{"CIKK1", 1}}, [](schema::BIZFEJ_Record& h) { h.fejjel |= 0x08; }); // invoiced collectively
    Note("SL4", {3, 1}, {{"CIKK1", 1}}, [](schema::BIZFEJ_Record& h) { h.stat = 0; });
    Note("SL5", {3, 1}, {{"CIKK1", 1}}, partner("VEVO1")); // not a customer-supplier
    Note("SL6", {3, 1}, {{"CIKK1", 1}}, partner("UZEM1")); // a plant
    Note("SL7", {3, 1}, {{"CIKK1", 1}}, warehouse("IDEGEN"));
    Note("SL8", {3, 1}, {{"CIKK1", 1}}, warehouse("RAKT1"));
    Note("SL9", {3, 1}, {{"CIKK1", 1}}, warehouse("NINCS"));
    Note("SL10", {3, 1}, {{"CIKK1", 1}}, partner("VEVO3"));
    Note("SL11", {3, 1}, {{"CIKK1", 1}}, partner("NINCS")); // the partner is missing

    // The order is that of the number as text, so SL10 comes before SL8.
    EXPECT_EQ(Numbers(Run()), (QStringList{QStringLiteral("SL1"), QStringLiteral("SL10"), QStringLiteral("SL8")}));
    TUnsettledParams voids;
    // Lifting this one condition adds SL4, whose status is 0; the other notes stay excluded for
    // their own reasons.
    voids.validOnly = false;
    EXPECT_EQ(Numbers(Run(voids)), (QStringList{QStringLiteral("SL1"), QStringLiteral("SL10"), QStringLiteral("SL4"),
                                               QStringLiteral("SL8")}));
    TUnsettledParams range;
    range.partnerFrom = QStringLiteral("VEVO3");
    EXPECT_EQ(Numbers(Run(range)), QStringList{QStringLiteral("SL10")});
    // Cleared so that the upper bound is tested alone; VEVO3 to VEVO2 would be an empty range. The
    // bound is inclusive, as the notes of VEVO2 itself are listed.
    range.partnerFrom.clear();
    range.partnerTo = QStringLiteral("VEVO2");
    EXPECT_EQ(Numbers(Run(range)), (QStringList{QStringLiteral("SL1"), QStringLiteral("SL8")}));
}

TEST_F(UnsettledNotesTest, APartnerBoundWithAQuoteIsRefusedBeforeAnythingIsRead)
{
    TUnsettledParams params;
    // The bound becomes part of a quoted filter text, where an apostrophe would end the quotation
    // early and turn the rest into conditions. The search therefore has to throw, and FAIL is
    // reached if it does not.
    params.partnerFrom = QStringLiteral("A') or (btip>0");
    try {
        Run(params);
        FAIL() << "the bound went into the filter";
    } catch (const EBorvikaException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("aposztróf"))) << e.Message().toStdString();
    }
}

TEST_F(UnsettledNotesTest, AnIncomingNoteIsListedWhileNoInvoiceTakesItsFirstRow)
{
    // Stores an incoming note, type 13, with a single row. The code and the qualification are what
    // the cases vary.
    auto note = [&](const char* number, uint16_t code, uint8_t qualification = 0) {
        const auto header = AddHeader(13, number, {3, 1}, "VEVO2", qualification, {}, 1);
        AddRow(header, 1, "CIKK1", code, 5, 500);
    };
    note("BE1", 10);
    note("BE2", 1); // opening stock
    note("BE3", 10);
    // The type 2 invoice refers to BE3 by type, number and date, and its row repeats that note's
    // first row, so BE3 counts as taken.
    const auto invoice = AddHeader(2, "BSZ1", {3, 5}, "VEVO2", 0, {13, "BE3", {3, 1}}, 1);
    AddRow(invoice, 1, "CIKK1", 10, 5, 520);
    note("BE4", 10, 4);

    TUnsettledParams params;
    params.kind = kIncomingNote;
    const auto notes = Run(params);
    // BE2 falls out by its row's code 1, BE3 by its invoice and BE4 by its qualification 4.
    EXPECT_EQ(Numbers(notes), QStringList{QStringLiteral("BE1")});
    ASSERT_EQ(notes.size(), 1u);
    // For incoming notes the search gives neither voucher numbers nor remaining articles, so both
    // stay empty.
    EXPECT_TRUE(notes[0].partials.isEmpty());
    EXPECT_TRUE(notes[0].articles.empty());
}

} // namespace
