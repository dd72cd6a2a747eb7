/*
 * Checks that the values of user-defined fields survive the way from the pages of a window into an
 * extension file and back. A test first sets the field definitions, then opens a view, which ties
 * together the file, a TCtkiegx and the pages of a TUserForm. The order matters, since a component
 * keeps working with the definitions it found when it was made. A stored record is a fixed part of
 * 258 bytes followed by the values, which are found by field code and not by position, so they
 * outlast changes of the definitions. Results are read through a fresh view or straight from the
 * file, so that nothing left in a component's memory can pass for a stored value.
 */
#include "base/userfields/TCtkiegx.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/userfields/TSIOData.h"
#include "base/userfields/TUserForm.h"
#include "schema/records/CTKIEG.h"
#include "tests/base/userfields/UserFieldsKit.h"

#include <QDate>
#include <QLocale>

#include <memory>

namespace {

// Keys are passed as bare pointers without a length, so they are padded here to the full 8 bytes
// of the article code.
const QByteArray Article = "CIKK1   ";
const QByteArray OtherArticle = "CIKK2   ";

// The article fields of most tests, on two pages.
const std::vector<TDefSpec> ArticleFields = {
    {.Index = 0, .Code = "NEV", .Type = 's', .Max = 20, .Sheet = "Alap", .Caption = "Név"},
    {.Index = 1, .Code = "SUL", .Type = 'd', .Max = 8, .Sheet = "Méretek", .Caption = "Súly", .Dec = 2},
    {.Index = 2, .Code = "DAT", .Type = 'y', .Max = 10, .Sheet = "Alap", .Caption = "Dátum"},
    {.Index = 3, .Code = "SZN", .Type = 'f', .Max = 10, .Sheet = "Méretek", .Caption = "Szín"},
};

class ExtensionTest : public UserFieldsTest {
protected:
    // A window's view of one article: its extension file, the component and
    // the user-field pages, made afresh as a window opening again would.
    struct TView {
        // Values works on the raw pointer of File, so File is declared first and destroyed last.
        // Moving a TView moves the pointers and leaves the objects where they are, so that raw
        // pointer stays valid when Open returns.
        std::unique_ptr<TTopFile> File;
        std::unique_ptr<TCtkiegx> Values;
        std::unique_ptr<TUserForm> Form;

        TSuperIO* Field(const char* code) { return Form->GetField(Form->IndexOfFieldCode(code)); }
    };

    // The file name decides which table's definitions the component takes, the form name which
    // ones the pages show, so the two have to belong together: CTKIEG with CTORZS, UTKIEG with
    // UGYFEL, BFKIEG with BIZFEJ. FormName is set before Loaded, which sets up the pages for it.
    static TView Open(const char* fileName = "CTKIEG07.BDT", const char* formName = "CTORZS")
    {
        TView view;
        view.File = std::make_unique<TTopFile>(QStringLiteral("adat"), QString::fromLatin1(fileName), 0, nullptr);
        view.Values = std::make_unique<TCtkiegx>(view.File.get(), nullptr);
        view.Form = std::make_unique<TUserForm>();
        view.Form->FormName = QString::fromLatin1(formName);
        view.Form->Loaded();
        return view;
    }

    // The record as stored, every byte.
    static QByteArray StoredRecord(const char* fileName, const QByteArray& key)
    {
        // Opened with mode -2, which refuses writes, so looking at the file cannot change it.
        TTopFile file(QStringLiteral("adat"), QString::fromLatin1(fileName), -2, nullptr);
        std::vector<uint8_t> record(TCtkiegx::BufferSize, 0);
        uint8_t keyBuffer[255] = {};
        std::memcpy(keyBuffer, key.constData(), static_cast<size_t>(key.size()));
        // DataLen goes in as the room in the buffer and comes back as the length of the record
        // found. The value part varies in length, so the returned length is what cuts the result
        // to size.
        file.DataLen = TCtkiegx::BufferSize;
        if (!file.btrv(5, record.data(), 0, keyBuffer))
            return {};
        return QByteArray(reinterpret_cast<const char*>(record.data()), file.DataLen);
    }

    static int RecordCount(const char* fileName)
    {
        TTopFile file(QStringLiteral("adat"), QString::fromLatin1(fileName), -2, nullptr);
        return file.RecordCount();
    }

    // Saves values typed into the pages of a fresh view.
    void SaveArticle(const QByteArray& key, const std::vector<std::pair<const char*, QString>>& values)
    {
        TView view = Open();
        // The result is not checked, because an article saved for the first time has no record
        // yet. Reading and loading before typing keeps the stored values of the fields that the
        // caller does not name, since the save takes over the whole form.
        view.Values->ReadRecord(key.constData());
        view.Values->LoadUserForm(key.constData(), view.Form.get());
        for (const auto& [code, text] : values) {
            // ASSERT leaves this helper alone and not the calling test, which goes on after a
            // failure here.
            ASSERT_NE(view.Field(code), nullptr) << code;
            view.Field(code)->SetText(text);
        }
        ASSERT_TRUE(view.Values->SaveUserForm(key.constData(), view.Form.get()));
    }

    // What the pages of a fresh view show for the key.
    std::map<QString, QString> LoadArticle(const QByteArray& key)
    {
        TView view = Open();
        // LoadUserForm fetches the record by its key itself, so no ReadRecord is needed just to
        // show values.
        view.Values->LoadUserForm(key.constData(), view.Form.get());
        std::map<QString, QString> shown;
        for (int tag = 0; tag < view.Form->GetFieldCount(); ++tag) {
            TSuperIO* field = view.Form->GetField(tag);
            shown[QString::fromLatin1(SIODataOf(field)->Azon).trimmed()] = field->Text();
        }
        return shown;
    }
};

using Shown = std::map<QString, QString>;

TEST_F(ExtensionTest, ValuesSavedFromThePagesComeBackAfterReopening)
{
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ARTSORT.PAR"), "[SZN]\r\npiros\r\n[END]\r\n");
    ReplaceDefs("CTORZS", ArticleFields);
    SaveArticle(Article, {{"NEV", QStringLiteral("Kovács Pál")},
                          {"SUL", QStringLiteral("12,5")},
                          {"DAT", QStringLiteral("2007.03.15")},
                          {"SZN", QStringLiteral("piros")}});
    // The weight was typed with a comma and is given back with a point and the two decimals of its
    // definition: 12,5 becomes 12.50.
    EXPECT_EQ(LoadArticle(Article), (Shown{{"NEV", "Kovács Pál"}, {"SUL", "12.50"}, {"DAT", "2007.03.15"}, {"SZN", "piros"}}));
    EXPECT_EQ(LoadArticle(OtherArticle), (Shown{{"NEV", ""}, {"SUL", ""}, {"DAT", "0000.00.00"}, {"SZN", ""}}))
        << "an article without a record shows empty fields";
    {
        TView shown = Open();
        shown.Values->LoadUserForm(Article.constData(), shown.Form.get());
        EXPECT_EQ(shown.Field("SUL")->Edit()->text(), QStringLiteral("12.50").replace(u'.', QLocale().decimalPoint()))
            << "the number is shown by the display locale";
    }

    TView view = Open();
    EXPECT_EQ(view.Values->GetFieldTextByCode(Article.constData(), "NEV"), QStringLiteral("Kovács Pál"));
    EXPECT_EQ(view.Values->GetFieldNumberByCode(Article.constData(), "SUL"), 12.5);
    EXPECT_EQ(view.Values->GetFieldText(Article.constData(), 2), QStringLiteral("2007.03.15"));
}

TEST_F(ExtensionTest, ValuesOutliveChangesOfTheDefinitions)
{
    ReplaceDefs("CTORZS", ArticleFields);
    SaveArticle(Article, {{"NEV", QStringLiteral("Kovács Pál")},
                          {"SUL", QStringLiteral("12.5")},
                          {"DAT", QStringLiteral("2007.03.15")}});

    // A field added in front, the name widened and then narrowed, the weight removed.
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "UJ1", .Type = 's', .Max = 5},
                           {.Index = 1, .Code = "NEV", .Type = 's', .Max = 40},
                           {.Index = 2, .Code = "DAT", .Type = 'y', .Max = 10}});
    // UJ1 now stands where NEV stood. Reading by position would show the name in the wrong field;
    // reading by code finds it under its new number.
    EXPECT_EQ(LoadArticle(Article), (Shown{{"UJ1", ""}, {"NEV", "Kovács Pál"}, {"DAT", "2007.03.15"}}));
    // This save rewrites the record while SUL has no definition. Its 12.5 has to be carried along
    // unseen, or the last check of this test would find the field empty.
    SaveArticle(Article, {{"UJ1", QStringLiteral("új")}});

    // NEV now holds 6 characters, so Kovács Pál shows as Kovács, and SUL returns with one decimal
    // instead of two.
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "NEV", .Type = 's', .Max = 6},
                           {.Index = 1, .Code = "UJ1", .Type = 's', .Max = 5},
                           {.Index = 2, .Code = "DAT", .Type = 'y', .Max = 10},
                           {.Index = 3, .Code = "SUL", .Type = 'd', .Max = 8, .Dec = 1}});
    EXPECT_EQ(LoadArticle(Article), (Shown{{"NEV", "Kovács"}, {"UJ1", "új"}, {"DAT", "2007.03.15"}, {"SUL", "12.5"}}))
        << "a narrowed text is cut; a field defined again gets the value it had";
}

TEST_F(ExtensionTest, AComponentMadeBeforeAChangeKeepsTheValuesItDoesNotKnow)
{
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "NEV", .Type = 's', .Max = 20}});
    TView early = Open();
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "NEV", .Type = 's', .Max = 20},
                           {.Index = 1, .Code = "UJ1", .Type = 's', .Max = 20}});
    SaveArticle(Article, {{"UJ1", QStringLiteral("másik munkahely")}});

    // Read after the other view has saved, so the buffer holds the value of UJ1, a code this
    // component has no definition for. The save below must write that value back together with the
    // new NEV.
    early.Values->ReadRecord(Article.constData());
    early.Values->LoadUserForm(Article.constData(), early.Form.get());
    early.Field("NEV")->SetText(QStringLiteral("régi"));
    ASSERT_TRUE(early.Values->SaveUserForm(Article.constData(), early.Form.get()));

    EXPECT_EQ(LoadArticle(Article), (Shown{{"NEV", "régi"}, {"UJ1", "másik munkahely"}}));
}

TEST_F(ExtensionTest, RecordsInDefinitionOrderAreReadAsBefore)
{
    ReplaceDefs("CTORZS", ArticleFields);
    // An older record: the values one after the other, no storage marker.
    QByteArray record(sizeof(schema::CTKIEG_Record), '\0');
    record.replace(0, 8, Article);
    // Without the marker a value is found by adding up the sizes of the definitions before it: NEV
    // starts at 258, SUL at 258 + 21 = 279, DAT at 287 and SZN at 291. A text is its length byte
    // and then Max bytes, here 1 + 6 + 14 = 21.
    record += char(6) + QByteArray("R\xE9gi 1") + QByteArray(14, '\0');  // NEV, 21 bytes
    const double weight = 3.25;
    record += QByteArray(reinterpret_cast<const char*>(&weight), 8);    // SUL
    record += QByteArray("\x14\x07\x0c\x1f", 4);                         // DAT 2007.12.31
    record += char(4) + QByteArray("k\xE9k ") + QByteArray(6, '\0');   // SZN
    {
        TTopFile file(QStringLiteral("adat"), QStringLiteral("CTKIEG07.BDT"), 0, nullptr);
        uint8_t key[255] = {};
        file.DataLen = static_cast<uint16_t>(record.size());
        ASSERT_TRUE(file.btrv(2, record.data(), 0, key)) << file.Status;
    }
    const Shown old{{"NEV", "Régi 1"}, {"SUL", "3.25"}, {"DAT", "2007.12.31"}, {"SZN", "kék"}};
    EXPECT_EQ(LoadArticle(Article), old);
    // Saving without typing anything is enough to move the record to storage by code; the marker
    // shows the change and the values stay the same.
    SaveArticle(Article, {});
    EXPECT_EQ(StoredRecord("CTKIEG07.BDT", Article)[offsetof(schema::CTKIEG_Record, tarolas)], UserValuesByCode);
    EXPECT_EQ(LoadArticle(Article), old);
}

TEST_F(ExtensionTest, TheArticlesOwnDataIsCarriedOverAndTheReservedPartCleared)
{
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "NEV", .Type = 's', .Max = 20}});
    TView view = Open();
    view.Values->ReadRecord(Article.constData());
    schema::CTKIEG_Record fixed{};
    std::memcpy(fixed.ckod, Article.constData(), 8);
    std::memcpy(fixed.szoveg, "leiras", 6);
    fixed.minimum = 2;
    fixed.szamok[14] = 7;
    fixed.res96[1] = 9;
    // The bytes from tarolas to the end of the record, 98 + 160 = 258, are filled with rubbish.
    // The save must put the marker at 98 and zeros in the 159 bytes after it, and leave the 98
    // bytes before it as they are.
    std::memset(&fixed.tarolas, 0x55, 160);  // left over from somewhere else
    // Copied in after ReadRecord, which fills the same buffer and would overwrite it.
    std::memcpy(view.Values->Buffer(), &fixed, sizeof fixed);
    ASSERT_TRUE(view.Values->SaveUserForm(Article.constData(), view.Form.get()));

    const QByteArray stored = StoredRecord("CTKIEG07.BDT", Article);
    ASSERT_EQ(stored.size(), 258) << "no value to store: the fixed part alone";
    EXPECT_EQ(stored.left(98), QByteArray(reinterpret_cast<const char*>(&fixed), 98));
    EXPECT_EQ(stored.at(98), UserValuesByCode);
    EXPECT_EQ(stored.mid(99), QByteArray(159, '\0'));
}

TEST_F(ExtensionTest, NothingTypedMakesNoRecordButEmptyingAStoredOneIsSaved)
{
    ReplaceDefs("UGYFEL", {{.Table = "UGYFEL", .Index = 0, .Code = "TEL", .Type = 's', .Max = 20},
                           {.Table = "UGYFEL", .Index = 1, .Code = "OSZ", .Type = 'd', .Max = 8}});
    const QByteArray partner = "P00001";
    TView view = Open("UTKIEG07.BDT", "UGYFEL");
    view.Values->LoadUserForm(partner.constData(), view.Form.get());
    // Having nothing to store counts as success: the call returns true although no record is made.
    ASSERT_TRUE(view.Values->SaveUserForm(partner.constData(), view.Form.get()));
    EXPECT_EQ(RecordCount("UTKIEG07.BDT"), 0);

    view.Field("TEL")->SetText(QStringLiteral("06-1-234"));
    view.Field("OSZ")->SetText(QStringLiteral("5"));
    ASSERT_TRUE(view.Values->SaveUserForm(partner.constData(), view.Form.get()));
    view.Field("TEL")->SetText(QString());
    ASSERT_TRUE(view.Values->SaveUserForm(partner.constData(), view.Form.get()));
    // Asking for a key without a record comes between two questions about the partner, so the next
    // lines also show that the component goes back to the right record.
    EXPECT_EQ(view.Values->GetFieldText(OtherArticle.constData(), 0), QString()) << "no such partner";
    EXPECT_EQ(view.Values->GetFieldText(partner.constData(), 0), QString());
    EXPECT_EQ(view.Values->GetFieldNumber(partner.constData(), 1), 5.0);

    view.Field("OSZ")->SetText(QString());
    ASSERT_TRUE(view.Values->SaveUserForm(partner.constData(), view.Form.get()));
    // A new view, so that the 0 comes from the file and not from the buffer just saved. The
    // emptied record itself stays, as the count of 1 shows.
    TView again = Open("UTKIEG07.BDT", "UGYFEL");
    EXPECT_EQ(again.Values->GetFieldNumber(partner.constData(), 1), 0.0)
        << "emptying every field of a stored record is saved too";
    EXPECT_EQ(RecordCount("UTKIEG07.BDT"), 1);
}

TEST_F(ExtensionTest, ValuesAsTextAndAsNumbers)
{
    ReplaceDefs("BIZFEJ", {{.Table = "BIZFEJ", .Index = 0, .Code = "OSG", .Type = 'd', .Max = 5, .Dec = 2},
                           {.Table = "BIZFEJ", .Index = 1, .Code = "REF", .Type = 'r', .Max = 10},
                           {.Table = "BIZFEJ", .Index = 2, .Code = "HAT", .Type = 'y', .Max = 10},
                           {.Table = "BIZFEJ", .Index = 3, .Code = "MEG", .Type = 's', .Max = 4},
                           {.Table = "BIZFEJ", .Index = 4, .Code = "EGY", .Type = 'x', .Max = 4}});
    const QByteArray voucher("\x01SZ000001\x07\x03\x0f", 12);
    TView view = Open("BFKIEG07.BDT", "BIZFEJ");
    // These two build values in their stored form: a number is the 8 bytes of the double, a text
    // its length byte and its characters.
    auto number = [](double value) { return QByteArray(reinterpret_cast<const char*>(&value), 8); };
    auto text = [](const QByteArray& bytes) { return char(bytes.size()) + bytes; };

    // Text and number are taken from the stored value separately. 123.456 shows as 123.46 but
    // keeps its full value as a number, and 123456.7 has six integer digits where Max allows five,
    // so it shows with an exponent. A date counts the days from 30 December 1899, which makes
    // 2007.03.15 the number 39156; month 13 is still shown as text but counts as 0.
    const struct {
        const char* Id;
        int Field;
        QByteArray Value;
        QString Text;
        double Number;
    } cases[] = {
        {"rounded to its digits", 0, number(123.456), "123.46", 123.456},
        {"more integer digits than Max", 0, number(123456.7), "1.2346E+05", 123456.7},
        {"reference with comma", 1, text("12,5"), "12,5", 12.5},
        {"reference not a number", 1, text("abc"), "abc", 0},
        {"date", 2, QByteArray("\x14\x07\x03\x0f", 4), "2007.03.15", double(QDate(1899, 12, 30).daysTo(QDate(2007, 3, 15)))},
        {"impossible date", 2, QByteArray("\x14\x07\x0d\x01", 4), "2007.13.01", 0},
        {"text cut to its Max", 3, text("hosszabb"), "hoss", 0},
        {"type never stored", 4, text("abcd"), "", 0},
        {"no such field", 9, text("abcd"), "", 0},
    };
    for (const auto& c : cases) {
        view.Values->ReadRecord(voucher.constData());
        // On the first round there is no record, so the key has to be put into the buffer before
        // Post. Later rounds write over the same record.
        std::memcpy(view.Values->Buffer(), voucher.constData(), 12);
        view.Values->SetFieldValue(c.Value, c.Field);
        ASSERT_TRUE(view.Values->Post()) << c.Id;
        TView reader = Open("BFKIEG07.BDT", "BIZFEJ");
        // Numbers show with the display locale's decimal separator, written "." in the table.
        QString expected = c.Text;
        // Field 0 is the one number among these fields. The comma of the reference 12,5 is part of
        // its text and must stay in any locale.
        if (c.Field == 0)
            expected.replace(u'.', QLocale().decimalPoint());
        EXPECT_EQ(reader.Values->GetFieldText(voucher.constData(), c.Field), expected) << c.Id;
        EXPECT_EQ(reader.Values->GetFieldNumber(voucher.constData(), c.Field), c.Number) << c.Id;
    }
}

TEST_F(ExtensionTest, TheDefinitionsOfItsOwnTableOnly)
{
    ReplaceDefs("CTORZS", ArticleFields);
    ReplaceDefs("UGYFEL", {{.Table = "UGYFEL", .Index = 0, .Code = "TEL", .Type = 's', .Max = 20, .Caption = "Telefon"}});
    TView view = Open();
    EXPECT_EQ(view.Values->Kind(), TCtkiegx::ArticleKind);
    EXPECT_EQ(view.Values->GetFieldCount(), 4);
    // A text takes one byte more than its Max for the length, so the 20 of NEV needs 21 and the 10
    // of SZN needs 11; together 44.
    EXPECT_EQ(view.Values->ValueAreaSize(), 21 + 8 + 4 + 11);
    // The code comes back as exactly 3 characters and the caption as 40 padded with spaces, so
    // both are compared by length and not as terminated strings.
    char code[3];
    view.Values->GetFieldCode(1, code);
    EXPECT_EQ(QByteArray(code, 3), "SUL");
    char caption[40];
    view.Values->GetFieldCaption(1, caption);
    EXPECT_EQ(QByteArray(caption, 40), QByteArray("S\xFAly").leftJustified(40, ' '));
    EXPECT_EQ(view.Values->FieldIndexOfCode("DAT"), 2);
    EXPECT_EQ(view.Values->FieldIndexOfCode("TEL"), TCtkiegx::NoField) << "a field of the partners";
    EXPECT_EQ(view.Values->GetFieldType(1), 'd');
    // A number past the last field gives a blank type instead of failing.
    EXPECT_EQ(view.Values->GetFieldType(7), ' ');
    EXPECT_EQ(view.Values->GetFieldCaptionByCode("SZN"), QStringLiteral("Szín"));
    EXPECT_EQ(view.Values->GetFieldCaptionByCode("TEL"), QString());
    // 100 is the Ew that MakeFieldDef gives to every definition. The length below is Max itself,
    // without the length byte.
    EXPECT_EQ(view.Values->GetFieldDisplayWidth("NEV"), 100);
    EXPECT_EQ(view.Values->GetFieldLength("NEV"), 20);
    EXPECT_EQ(view.Values->GetFieldLength("TEL"), 0);

    // The file name is recognised in lower case too.
    TView partners = Open("utkieg07.bdt", "UGYFEL");
    EXPECT_EQ(partners.Values->Kind(), TCtkiegx::PartnerKind);
    EXPECT_EQ(partners.Values->FieldIndexOfCode("TEL"), 0);
}

TEST_F(ExtensionTest, AnotherFileGivesNoDefinitionsAndWritesNothing)
{
    ReplaceDefs("CTORZS", ArticleFields);
    TView view = Open("CTORZS07.BDT");
    EXPECT_EQ(view.Values->Kind(), TCtkiegx::NoKind);
    EXPECT_EQ(view.Values->GetFieldCount(), 0);
    EXPECT_FALSE(view.Values->ReadRecord(Article.constData()));
    EXPECT_FALSE(view.Values->Post());
    EXPECT_EQ(RecordCount("CTORZS07.BDT"), 0);
}

TEST_F(ExtensionTest, OnlyTheFirstTwoHundredDefinitionsCount)
{
    std::vector<TDefSpec> specs;
    // TDefSpec keeps a bare pointer to the code, so these byte arrays must live until ReplaceDefs
    // has used the specs.
    std::vector<QByteArray> codes;
    for (int i = 0; i < 201; ++i)
        codes.push_back(QByteArray::number(i).rightJustified(3, '0'));
    for (int i = 0; i < 201; ++i)
        specs.push_back({.Index = i, .Code = codes[i].constData(), .Type = 'd'});
    ReplaceDefs("CTORZS", specs);
    TTopFile file(QStringLiteral("adat"), QStringLiteral("CTKIEG07.BDT"), 0, nullptr);
    TCtkiegx values(&file, nullptr);
    EXPECT_EQ(values.GetFieldCount(), 200);
    // The definition past the limit adds nothing to the area: 200 numbers of 8 bytes make 1600.
    EXPECT_EQ(values.ValueAreaSize(), 200 * 8);
    EXPECT_EQ(values.FieldIndexOfCode("199"), 199);
    EXPECT_EQ(values.FieldIndexOfCode("200"), TCtkiegx::NoField);
}

TEST_F(ExtensionTest, TheValueAreaHoldsAtMost16384Bytes)
{
    std::vector<QByteArray> codes;
    for (int i = 0; i < 64; ++i)
        codes.push_back("T" + QByteArray::number(i).rightJustified(2, '0'));
    // A text of Max 255 takes 256 bytes, so 64 of them fill the area exactly: 64 * 256 = 16384.
    // Raising the last Max to 256 makes it 16385, one byte too many.
    auto definitions = [&codes](int lastMax) {
        std::vector<TDefSpec> specs;
        for (int i = 0; i < 64; ++i)
            specs.push_back({.Index = i, .Code = codes[i].constData(), .Type = 's', .Max = i < 63 ? 255 : lastMax});
        return specs;
    };
    ReplaceDefs("CTORZS", definitions(255));
    {
        TView view = Open();
        EXPECT_EQ(view.Values->ValueAreaSize(), 16384);
        view.Values->ReadRecord(Article.constData());
        std::memcpy(view.Values->Buffer(), Article.constData(), 8);
        view.Values->SetFieldValue("\x05hello", 10);
        EXPECT_TRUE(view.Values->Post());
    }
    ReplaceDefs("CTORZS", definitions(256));
    TView view = Open();
    EXPECT_EQ(view.Values->ValueAreaSize(), 16385);
    view.Values->ReadRecord(OtherArticle.constData());
    std::memcpy(view.Values->Buffer(), OtherArticle.constData(), 8);
    try {
        // No value was set in this record. The limit is measured on the size the definitions ask
        // for, not on the bytes a record would really use, so Post raises even here.
        view.Values->Post();
        FAIL() << "no exception";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Túl nagy felhasználói adat rekord! (Méret:16385 byte Max:16384 byte)"));
    }
    EXPECT_TRUE(StoredRecord("CTKIEG07.BDT", OtherArticle).isEmpty());
    // The earlier record is untouched and holds just its one value: the 258 fixed bytes, 4 bytes
    // that go with a value, and 6 for the length byte and hello. The 63 empty fields take no room.
    EXPECT_EQ(StoredRecord("CTKIEG07.BDT", Article).size(), 258 + 4 + 6);
}

TEST_F(ExtensionTest, AWriteTheFileRefusesIsReportedAndFails)
{
    ReplaceDefs("CTORZS", ArticleFields);
    // Mode -2 makes the file refuse the write. Post then returns false and shows a message box
    // instead of raising, unlike the size limit above.
    TTopFile readOnly(QStringLiteral("adat"), QStringLiteral("CTKIEG07.BDT"), -2, nullptr);
    TCtkiegx values(&readOnly, nullptr);
    values.ReadRecord(Article.constData());
    std::memcpy(values.Buffer(), Article.constData(), 8);
    // The letters abc are written as escapes because they are hex digits too: in "\x03abc" they
    // would be read as part of the first escape.
    values.SetFieldValue("\x03\x61\x62\x63", 0);
    EXPECT_FALSE(values.Post());
    EXPECT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(StoredRecord("CTKIEG07.BDT", Article).isEmpty());
}

}  // namespace
