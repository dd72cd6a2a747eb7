// The partner manager's rules without its window: which partners the list
// shows, the address and foreign-id panels, the notes record and what a
// selection in the notes opens, and the settings record.
#include "app/managers/partnermanager/PartnerListFilter.h"
#include "app/managers/partnermanager/PartnerManagerSettings.h"
#include "app/managers/partnermanager/PartnerNotes.h"
#include "app/managers/partnermanager/PartnerPanels.h"
#include "base/core/TPrfStd.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFIN.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace partnermanager;
using PartnerRecord = schema::UGYFEL_Record;

// Blanks first, then at most width bytes of the text, so the field has no closing zero: "X1" in a
// field of six becomes X1 and four blanks. The text is converted before it is measured, because
// the limit counts database bytes, not UTF-8 ones.
void PutField(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    const QByteArray bytes = PrfStd().ToDbText(QString::fromUtf8(text));
    std::memcpy(field, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), width)));
}

// The record starts as blanks, which suits the character fields but not the numbers: two blank
// bytes read as a number give 0x2020, or 8224. The flag, postal code and notes id are therefore
// set by hand; a test that relies on another number must set it too.
PartnerRecord MakePartner(const char* code, uint8_t valid = 1, uint16_t notes = 0)
{
    PartnerRecord partner;
    std::memset(&partner, ' ', sizeof partner);
    PutField(partner.kod, sizeof partner.kod, code);
    partner.ervenyes = valid;
    partner.irsz = 0;
    partner.notesz = notes;
    return partner;
}

// A length-prefixed line of a notes record.
QByteArray NotesLine(const char* text)
{
    const QByteArray bytes = PrfStd().ToDbText(QString::fromUtf8(text));
    // The length is taken after the conversion and has to fit one byte: 250 is kept, while 256
    // would wrap to 0.
    return char(bytes.size()) + bytes;
}

// Gives each test two record files in the company directory and one TTopMan to reach them. The
// files are created before the TTopMan, so they exist by the time a test asks for a table.
class PartnerRulesTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        for (const char* name : {"UGYFIN07.BDT", "UGYFEX07.BDT"})
            CreateRecordFile(Installation().CompanyDir(), QString::fromLatin1(name));
        man_ = std::make_unique<TTopMan>();
    }
    void TearDown() override
    {
        // The tables go before the base class takes down the installation their files lie in.
        man_.reset();
        ListTest::TearDown();
    }
    // Ties a word to a notes id. A partner matches when its notesz is the jegyzet stored here, so
    // the number is the link between the two records.
    void Word(const char* word, uint16_t notes)
    {
        schema::UGYFIN_Record record{};
        PutField(record.kulcsszo, sizeof record.kulcsszo, word);
        record.jegyzet = notes;
        InsertRecord(man_->Ugyfin(), record);
    }
    // A notes record of the id with the bytes after its fixed part.
    void Notes(uint16_t id, const QByteArray& text)
    {
        // The fixed part is eight bytes: the id in the first two, blanks in the other six. The
        // lines follow directly.
        QByteArray record(8, ' ');
        std::memcpy(record.data(), &id, sizeof id);
        record += text;
        TTopFile& file = *man_->Ugyfex();
        uint8_t key[255] = {};
        // Notes records differ in length, so the length comes from the record just built and not
        // from a structure's size.
        file.DataLen = uint16_t(record.size());
        // A failed assertion leaves just this helper; the calling test goes on and then fails at
        // its reads.
        ASSERT_TRUE(file.btrv(engine::op::kInsert, record.data(), 0, key)) << file.Status;
    }
    std::unique_ptr<TTopMan> man_;
};

TEST_F(PartnerRulesTest, TheListLeavesOutHiddenPartnersThoseWithoutTheExciseFieldAndThoseWithoutANotesWord)
{
    Word("GÉPEK", 4);
    Word("SZERVIZ", 5);
    // Stands in for the user field lookup: codes starting with E1 have a text, others blanks
    // alone, so a field of blanks has to count as empty. The check on the code also covers the
    // case with no field named: a lookup with "   " would fail it.
    const auto field = [](const PartnerRecord& partner, const QByteArray& code) {
        EXPECT_EQ(code, "JOV");
        return QByteArray(partner.kod, 2) == "E1" ? QStringLiteral("  ENG-1 ") : QStringLiteral("   ");
    };
    PartnerRecord marked = MakePartner("X1");
    // Overwrites the X, so the byte stands at the very start of the code, where the filter looks
    // for it.
    marked.kod[0] = char(254);
    struct TCase {
        const char* Name;
        PartnerRecord Partner;
        bool ExciseOnly;
        QByteArray ExciseField;
        QStringList Words;
        bool Listed;
    };
    // "GÉP" finds the stored word "GÉPEK", so the beginning of a word is enough. One matching word
    // is enough too: N3 has notes id 5, which "GÉP" (4) misses and "SZERVIZ" (5) hits. With words
    // chosen, a notes id of 0 is left out.
    const TCase cases[] = {
        {"a valid partner", MakePartner("A1"), false, "JOV", {}, true},
        {"list flag 0", MakePartner("A1", 0), false, "JOV", {}, false},
        {"code beginning with byte 254", marked, false, "JOV", {}, false},
        {"excise list, field filled", MakePartner("E1"), true, "JOV", {}, true},
        {"excise list, field empty", MakePartner("E2"), true, "JOV", {}, false},
        {"excise list, no field named", MakePartner("E2"), true, "   ", {}, true},
        {"excise field empty, list not ticked", MakePartner("E2"), false, "JOV", {}, true},
        {"notes word of its page", MakePartner("N1", 1, 4), false, "", {"GÉP"}, true},
        {"notes word of another page", MakePartner("N2", 1, 6), false, "", {"GÉP"}, false},
        {"second word found", MakePartner("N3", 1, 5), false, "", {"GÉP", "SZERVIZ"}, true},
        {"words, no notes id", MakePartner("N4", 1, 0), false, "", {"GÉP"}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPartnerListFilter filter;
        filter.ExciseOnly = c.ExciseOnly;
        filter.ExciseField = c.ExciseField;
        filter.UserFieldText = field;
        filter.NoteWords = c.Words;
        filter.NoteWordFile = man_->Ugyfin();
        EXPECT_EQ(filter.Listed(c.Partner), c.Listed);
    }
}

TEST(PartnerPanels, TheAddressJoinsPostalCodeCityAndStreetAndIsEmptyWithoutThem)
{
    struct TCase {
        uint16_t PostalCode;
        const char* City;
        const char* Street;
        QString Address;
    };
    // The comma belongs to the city and stays without a street, hence "6720 Szeged,". Postal code
    // 0 with blank fields gives an empty text, not "0".
    const TCase cases[] = {
        {1111, "Budapest", "Fő utca 1.", QStringLiteral("1111 Budapest, Fő utca 1.")},
        {0, "", "", QString()},
        {6720, "Szeged", "", QStringLiteral("6720 Szeged,")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.City);
        PartnerRecord partner = MakePartner("A1");
        partner.irsz = c.PostalCode;
        PutField(partner.varos, sizeof partner.varos, c.City);
        PutField(partner.utca, sizeof partner.utca, c.Street);
        EXPECT_EQ(AddressText(partner), c.Address);
    }
    PartnerRecord partner = MakePartner("A1");
    PutField(partner.lkod, sizeof partner.lkod, "HU-123");
    // Trimmed because the test fixes the label and the id, not the blanks around them.
    EXPECT_EQ(ForeignIdText(partner).trimmed(), QStringLiteral("Idegen azonosító: HU-123"));
}

TEST_F(PartnerRulesTest, TheNotesGiveTheLinesOfTheRecordAndStopAtItsEnd)
{
    Notes(1, NotesLine("Első sor") + NotesLine("Második"));
    // A line whose length runs past the record's end.
    Notes(2, NotesLine("Egy") + QByteArray(1, char(200)) + "csonka");
    // Longer than the record limit: the lines within it are read.
    QByteArray longText;
    // Nine lines of 251 bytes, length byte included, make 2259 bytes, which is past the 2000 the
    // reader takes.
    for (int i = 0; i < 9; ++i)
        longText += NotesLine(QByteArray(250, char('a' + i)).constData());
    Notes(3, longText);
    EXPECT_EQ(ReadPartnerNotes(*man_->Ugyfex(), 1), QStringList({"Első sor", "Második"}));
    // The length byte claims 200 but six bytes remain, so the line is what is left: "csonka".
    EXPECT_EQ(ReadPartnerNotes(*man_->Ugyfex(), 2), QStringList({"Egy", "csonka"}));
    const QStringList cut = ReadPartnerNotes(*man_->Ugyfex(), 3);
    ASSERT_EQ(cut.size(), 8);
    EXPECT_EQ(cut[6], QString(250, u'g'));
    // Seven whole lines use 1757 bytes and the eighth's length byte one more, which leaves 242 of
    // its 250 letters. The ninth line lies past the limit, so the list has eight entries.
    EXPECT_EQ(cut[7], QString(2000 - 7 * 251 - 1, u'h')) << "the line cut at the limit";
    EXPECT_TRUE(ReadPartnerNotes(*man_->Ugyfex(), 0).isEmpty()) << "no notes id";
    EXPECT_TRUE(ReadPartnerNotes(*man_->Ugyfex(), 9).isEmpty()) << "no such record";
}

TEST(PartnerNotesSelection, ASelectionOpensAnAddressAFileOrDialsANumber)
{
    using K = TNotesTarget;
    struct TCase {
        const char* Selection;
        TNotesTarget Target;
    };
    // An address is picked out of the text around it, and a web address ends at the first blank. A
    // number runs from "Telefon:" to the semicolon or the end; with nothing between them the
    // target is the empty one, as for a selection of blanks. What fits none of these, such as
    // "nem@cím", is taken as a document name.
    const TCase cases[] = {
        {"kovacs@pelda.hu", {K::Mail, QStringLiteral("mailto:kovacs@pelda.hu")}},
        {"E-mail: kovacs@pelda.hu, hétköznap", {K::Mail, QStringLiteral("mailto:kovacs@pelda.hu")}},
        {"mailto:iroda@pelda.hu", {K::Mail, QStringLiteral("mailto:iroda@pelda.hu")}},
        {"nem@cím", {K::Document, QStringLiteral("nem@cím")}},
        {"https://pelda.hu/ar", {K::Web, QStringLiteral("https://pelda.hu/ar")}},
        {"http://pelda.hu lap", {K::Web, QStringLiteral("http://pelda.hu")}},
        {"Telefon: 06 1 234 5678; mobil", {K::Dial, QStringLiteral("06 1 234 5678")}},
        {"Telefon: 06 30 111 2222", {K::Dial, QStringLiteral("06 30 111 2222")}},
        {"Telefon:;", {}},
        {"/tmp/szerzodes.pdf", {K::Document, QStringLiteral("/tmp/szerzodes.pdf")}},
        {"  ", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Selection);
        EXPECT_EQ(NotesSelectionTarget(QString::fromUtf8(c.Selection)), c.Target);
    }
}

TEST(PartnerManagerSettings, TheRecordComesBackAsItWasWrittenAndAnotherSizeGivesNothing)
{
    // Neighbouring fields get different values, such as 1 to 6 for the panel sizes, so two fields
    // swapped in the record would show. The negative Top checks that the sign survives.
    TPartnerManagerSettings settings;
    settings.Top = -5;
    settings.Left = 40;
    settings.ItemColumns[0] = {3, 120, true};
    settings.ItemColumns[24] = {24, 0, false};
    settings.Width = 1024;
    settings.Height = 700;
    settings.TabVisible[2] = false;
    settings.PriceWorkbook = QStringLiteral("/adat/árlap.xls");
    settings.ObligationWidths[14] = 88;
    settings.ObligationDefaults[0] = QStringLiteral("Bérleti díj");
    settings.ObligationDefaults[14] = QStringLiteral("HUF");
    settings.ListWidth = 300;
    settings.IncomingPanelWidth = 1;
    settings.PartnerPanelHeight = 2;
    settings.ObligationFilesHeight = 3;
    settings.NotesHeight = 4;
    settings.VoucherListHeight = 5;
    settings.SalesPanelWidth = 6;
    settings.AddressShown = false;
    settings.ForeignIdShown = true;
    const QByteArray bytes = settings.Encode();
    // Asserted, since the checks below read bytes at fixed positions up to 592.
    ASSERT_EQ(bytes.size(), 593);
    // The tab bytes start at 116, one for each page, so page index 2 is byte 118.
    EXPECT_EQ(bytes[116 + 2], 0) << "the third page's tab byte";
    EXPECT_EQ(bytes[591], 0);
    EXPECT_EQ(bytes[592], 1);
    EXPECT_EQ(TPartnerManagerSettings::Decode(bytes), settings);
    // One byte short (592) and one byte over (594) are both refused; a record is read at its exact
    // size or not at all.
    EXPECT_FALSE(TPartnerManagerSettings::Decode(bytes.left(592)));
    EXPECT_FALSE(TPartnerManagerSettings::Decode(bytes + '\0'));
    const TPartnerManagerSettings defaults;
    EXPECT_TRUE(defaults.AddressShown);
    EXPECT_FALSE(defaults.ForeignIdShown);
    EXPECT_TRUE(std::all_of(defaults.TabVisible.begin(), defaults.TabVisible.end(), [](bool on) { return on; }));
}

} // namespace
