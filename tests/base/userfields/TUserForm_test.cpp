/*
 * Builds a TUserForm from short field specifications and checks the pages, fields and events that
 * come out. Most tests store records with ReplaceDefs and then call Load, which makes the page
 * control read them; the text-form tests hand it a file name instead, and the last test adds a
 * page and fields by hand. Fields are found by their three-character code or by their number.
 * Definitions have to be stored before the build that should show them, so the tab order test
 * calls Load again after each new set.
 */
#include "base/userfields/TUserForm.h"

#include "base/core/Exceptions.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/RecordFiles.h"
#include "base/userfields/TSIOData.h"
#include "schema/records/CTORZS.h"
#include "tests/base/userfields/UserFieldsKit.h"

#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

class UserFormTest : public UserFieldsTest {
protected:
    // The page control as the article window makes it.
    void Load(const char* formName = "CTORZS")
    {
        // The name goes in first, because Loaded takes no argument and has only FormName to tell
        // it which table's fields to build.
        form_.FormName = QString::fromLatin1(formName);
        form_.Loaded();
    }
    // Goes from code to field number to field. IndexOfFieldCode gives -1 for a code that is not on
    // the form, so use this only for codes the test has defined.
    TSuperIO* Field(const char* code) { return form_.GetField(form_.IndexOfFieldCode(code)); }
    QString PageOf(TSuperIO* field)
    {
        // The field is not a direct child of the tab page, so the search asks for any ancestor.
        // The text comes back with the padding of the tab, which callers trim before comparing;
        // "-" means that no page holds the field.
        for (int page = 0; page < form_.count(); ++page)
            if (form_.widget(page)->isAncestorOf(field))
                return form_.tabText(page);
        return QStringLiteral("-");
    }
    // The fields of a page in the order Tab walks them.
    QStringList FocusChain(int page)
    {
        QStringList codes;
        auto* box = static_cast<TUserFormScrollBox*>(form_.widget(page));
        // Qt's focus chain is a ring through the whole window, so the walk ends when it is back at
        // its start or runs out.
        for (QWidget* w = box->widget()->nextInFocusChain(); w && w != box->widget(); w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus))
                continue;
            // The widget that takes Tab may be a part inside a field. Climbing to the nearest
            // parent with field data finds the field it belongs to.
            for (QWidget* up = w; up; up = up->parentWidget())
                if (const TSIOData* data = SIODataOf(up)) {
                    const QString code = QString::fromLatin1(data->Azon).trimmed();
                    // Fields of other pages lie on the same ring and are left out here. A field
                    // with several Tab stops counts once, at its first stop.
                    if (box->widget()->isAncestorOf(up) && !codes.contains(code))
                        codes << code;
                    break;
                }
            // Stops early once every field of the page has been met. This relies on different
            // codes within the page: with a repeated code the count is never reached and the walk
            // goes round the whole ring.
            if (codes.size() == box->widget()->findChildren<TSuperIO*>().size())
                break;
        }
        return codes;
    }

    // Made after the base constructor has set up the application object, without which Qt cannot
    // create a widget.
    TUserForm form_;
};

TEST_F(UserFormTest, TheFieldsOfTheTableStandOnTheirTabs)
{
    ReplaceDefs("CTORZS", {
        {.Index = 0, .Code = "NEV", .Type = 's', .Max = 20, .Sheet = "Alap", .Caption = "Név", .X = 10, .Y = 20,
         .PostScript = "db"},
        {.Index = 1, .Code = "SUL", .Type = 'd', .Max = 8, .Sheet = "Méretek", .Caption = "Súly", .Dec = 2},
        {.Index = 2, .Code = "DAT", .Type = 'y', .Max = 10, .Sheet = "Alap", .Caption = "Dátum", .Y = 1001},
        {.Index = 3, .Code = "KOD", .Type = 'c', .Max = 8, .Sheet = " Alap  ", .Caption = "Cikk", .Y = 1000},
    });
    // A second table in the same definition file. Its field must not raise the count of 4 below or
    // add a third page.
    ReplaceDefs("UGYFEL", {{.Table = "UGYFEL", .Code = "UGY", .Sheet = "Partner"}});
    Load();

    ASSERT_EQ(form_.count(), 2);
    // Tab texts are filled with spaces to 20 characters, so "Alap" is followed by 16 of them.
    EXPECT_EQ(form_.tabText(0), QStringLiteral("Alap").leftJustified(20, u' '));
    EXPECT_EQ(form_.tabText(1), QStringLiteral("Méretek").leftJustified(20, u' '));
    EXPECT_EQ(form_.currentIndex(), 0) << "the first page is active after a build";
    EXPECT_EQ(form_.tabPosition(), QTabWidget::South);
    ASSERT_EQ(form_.GetFieldCount(), 4) << "the partner field is not on the article pages";
    EXPECT_EQ(form_.IndexOfFieldCode("UGY"), -1);

    const struct {
        const char* Code;
        int Tag;
        const char* Page;
        const char* Caption;
        QPoint Place;
        QChar ValueType;
    } cases[] = {
        {"NEV", 0, "Alap", "Név", {10, 20}, u's'},
        {"SUL", 1, "Méretek", "Súly", {0, 0}, u'd'},    // a number, shown by the locale
        {"DAT", 2, "Alap", "Dátum", {0, 0}, u'y'},     // top 1001 goes to 0
        {"KOD", 3, "Alap", "Cikk", {0, 1000}, u's'},   // 1000 stays; " Alap  " is the page "Alap"
    };
    for (const auto& c : cases) {
        TSuperIO* field = Field(c.Code);
        ASSERT_NE(field, nullptr) << c.Code;
        EXPECT_EQ(FieldTag(field), c.Tag) << c.Code;
        // The stored Index is also the number by which GetField finds the field, whichever page it
        // stands on.
        EXPECT_EQ(form_.GetField(c.Tag), field) << c.Code;
        EXPECT_EQ(PageOf(field).trimmed(), QString::fromUtf8(c.Page)) << c.Code;
        EXPECT_EQ(field->Caption(), QString::fromUtf8(c.Caption)) << c.Code;
        EXPECT_EQ(field->pos(), c.Place) << c.Code;
        EXPECT_EQ(field->ValueType(), c.ValueType) << c.Code;
        EXPECT_TRUE(field->CaptionEnabled() && field->EditEnabled() && field->PostScriptEnabled()) << c.Code;
        EXPECT_EQ(field->EditWidth(), 100) << c.Code;
        EXPECT_EQ(field->CaptionWidth(), 80) << c.Code;
    }
    EXPECT_EQ(Field("NEV")->PostScript(), QStringLiteral("db"));
    EXPECT_EQ(Field("NEV")->MaxLength(), 20);
    EXPECT_EQ(Field("SUL")->ValueDec(), 2);
    EXPECT_TRUE(Field("DAT")->DateCenturyEnabled() && Field("DAT")->DateYearEnabled());
    EXPECT_TRUE(Field("KOD")->DropDownEnabled()) << "a list type has its list button";
    EXPECT_FALSE(Field("NEV")->DropDownEnabled());
    // Object names count from 1 on each page: NEV and KOD are the first and third fields of
    // "Alap", while SUL starts again at SIO1 on "Méretek".
    EXPECT_EQ(Field("NEV")->objectName(), QStringLiteral("SIO1"));
    EXPECT_EQ(Field("KOD")->objectName(), QStringLiteral("SIO3"));
    EXPECT_EQ(Field("SUL")->objectName(), QStringLiteral("SIO1"));
    EXPECT_EQ(form_.widget(1)->objectName(), QStringLiteral("ScrollBox2"));
}

TEST_F(UserFormTest, ChoiceFieldsTakeTheirItemsFromTheChoiceFile)
{
    // Each block starts with a field code in brackets and ends at [END]. The byte 0x82 is é in the
    // DOS code page, so the second item must read "kék". No block exists for NIN, which therefore
    // gets an empty list but keeps its list button.
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ARTSORT.PAR"),
                            "[SZN]\r\npiros\r\nk\x82k\r\n[END]\r\n[MER]\r\nkicsi\r\nnagy\r\n[END]\r\n");
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "SZN", .Type = 'f'}, {.Index = 1, .Code = "MER", .Type = 'e'},
                           {.Index = 2, .Code = "NIN", .Type = 'f'}});
    Load();
    EXPECT_EQ(Field("SZN")->Items(), (QStringList{QStringLiteral("piros"), QStringLiteral("kék")}));
    EXPECT_FALSE(Field("SZN")->EditEnabled()) << "a closed list takes no typing";
    EXPECT_EQ(Field("MER")->Items(), (QStringList{QStringLiteral("kicsi"), QStringLiteral("nagy")}));
    EXPECT_TRUE(Field("MER")->EditEnabled());
    EXPECT_TRUE(Field("NIN")->Items().isEmpty());
    EXPECT_TRUE(Field("NIN")->DropDownEnabled());
}

TEST_F(UserFormTest, AFormWithOnePageKeepsItActive)
{
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "NEV", .Sheet = "Egy"}, {.Index = 1, .Code = "MAS", .Sheet = "Egy"}});
    Load();
    EXPECT_EQ(form_.count(), 1);
    EXPECT_EQ(form_.currentIndex(), 0);
}

TEST_F(UserFormTest, TheFieldCodeIsComparedAsThreeBytes)
{
    // A short code is filled up with spaces: "AB" and "AB " are both the bytes of field 0. "A"
    // becomes "A" with two spaces and matches neither field, so a common beginning is not enough.
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "AB"}, {.Index = 1, .Code = "ABC"}});
    Load();
    EXPECT_EQ(form_.IndexOfFieldCode("AB"), 0);
    EXPECT_EQ(form_.IndexOfFieldCode("AB "), 0);
    EXPECT_EQ(form_.IndexOfFieldCode("ABC"), 1);
    EXPECT_EQ(form_.IndexOfFieldCode("A"), -1);
}

TEST_F(UserFormTest, DisablingLeavesTheTabsUsable)
{
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "NEV", .Sheet = "Egy"}, {.Index = 1, .Code = "MAS", .Sheet = "Ketto"}});
    // Switched off before the build, so the state has to be remembered and given to fields that do
    // not exist yet. The page control itself stays enabled, otherwise its tabs could not be
    // changed.
    form_.SetEnabled(false);
    Load();
    EXPECT_FALSE(Field("NEV")->isEnabled());
    EXPECT_FALSE(Field("MAS")->isEnabled());
    EXPECT_TRUE(form_.isEnabled());
    form_.setCurrentIndex(1);
    EXPECT_EQ(form_.currentIndex(), 1);
    // Works on the fields already built, without another Load.
    form_.SetEnabled(true);
    EXPECT_TRUE(Field("NEV")->isEnabled() && Field("MAS")->isEnabled());
}

TEST_F(UserFormTest, TheTabSequenceFollowsTheStoredTabOrders)
{
    // Worked through, with a place past the end meaning last. Orders 3, 1, 2, 1 give F1; F1 F2; F1
    // F2 F3; then F4 goes to place 1: F1 F4 F2 F3. Orders 3, 2, 1, 0 first give F4 F1 F3 F2;
    // placing the fields again moves F1 to 3, which gives F4 F3 F2 F1.
    const struct {
        const char* Id;
        int Orders[4];
        QStringList Sequence;
    } cases[] = {
        // Each field moves to its tab order among the fields made so far.
        {"no field at 0", {3, 1, 2, 1}, {"F1", "F4", "F2", "F3"}},
        // From the field at 0 on, every field takes its stored place again.
        {"fields from 0", {3, 2, 1, 0}, {"F4", "F3", "F2", "F1"}},
    };
    for (const auto& c : cases) {
        std::vector<TDefSpec> specs;
        const char* codes[] = {"F1", "F2", "F3", "F4"};
        // The fields stand below one another in code order, so neither expected sequence can come
        // from their positions.
        for (int i = 0; i < 4; ++i)
            specs.push_back({.Index = i, .Code = codes[i], .TabOrder = c.Orders[i], .Y = 25 * i});
        ReplaceDefs("CTORZS", specs);
        Load();
        QStringList byTabOrder(4);
        // Each field writes its code into the slot of its tab order. Two fields with the same
        // order would leave a slot empty and fail the comparison, so this also checks that the
        // orders are exactly 0 to 3.
        for (const char* code : codes)
            byTabOrder[form_.FieldTabOrder(Field(code))] = QString::fromLatin1(code);
        EXPECT_EQ(byTabOrder, c.Sequence) << c.Id;
        EXPECT_EQ(FocusChain(0), c.Sequence) << c.Id;
    }
}

TEST_F(UserFormTest, TheTextFormBuildsOnlyItsOwnRecords)
{
    TFieldDef own = MakeFieldDef({.Table = "KXR", .Code = "VAL", .Sheet = "Dialógus", .Caption = "Érték"});
    TFieldDef other = MakeFieldDef({.Table = "CTORZS", .Code = "CIK", .Sheet = "Más"});
    const QString name = installation_.WriteFile(installation_.RootDir() + QStringLiteral("dialog.umf"),
                                                 FieldDefText({own, other}));
    // Both records are in the file, but only the KXR one may become a field; the page "Más" must
    // not appear either.
    form_.SetUserFormDefinition(name);
    ASSERT_EQ(form_.count(), 1);
    EXPECT_EQ(form_.tabText(0).trimmed(), QStringLiteral("Dialógus"));
    ASSERT_EQ(form_.GetFieldCount(), 1);
    EXPECT_EQ(form_.GetField(0)->Caption(), QStringLiteral("Érték"));
}

TEST_F(UserFormTest, AMissingTextFormRaisesAndLeavesNoPages)
{
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "NEV"}});
    // Pages are built first, so that the zeros below show that the failed call removed them.
    Load();
    ASSERT_EQ(form_.count(), 1);
    const QString name = installation_.RootDir() + QStringLiteral("nincs.umf");
    EXPECT_THROW(form_.SetUserFormDefinition(name), EBorvikaIOException);
    EXPECT_EQ(form_.count(), 0);
    EXPECT_EQ(form_.GetFieldCount(), 0);
    EXPECT_EQ(form_.CurrentField(), nullptr);
}

TEST_F(UserFormTest, WithoutTheDefinitionFileTheOpenErrorIsRaised)
{
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "NEV"}});
    Load();
    // Load has worked once already, so the error comes from opening the file anew and not from a
    // bad definition.
    ASSERT_EQ(engine::DeleteRecordFile((installation_.CompanyDir() + QStringLiteral("FIELDEF.BDT")).toStdString()), 0);
    EXPECT_THROW(form_.LoadUserFormDefinition(QStringLiteral("CTORZS")), Exception);
    EXPECT_EQ(form_.count(), 0);
    // The extension file was made in SetUp and still opens; only the field definitions are gone
    // when TCtkiegx is constructed.
    TTopFile extension(QStringLiteral("adat"), QStringLiteral("CTKIEG07.BDT"), 0, nullptr);
    EXPECT_THROW(TCtkiegx(&extension, nullptr), Exception);
}

TEST_F(UserFormTest, AGroupPageShowsOnlyForItsMembers)
{
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "NEV", .Sheet = "Mindenki"}, {.Index = 1, .Code = "BOR", .Sheet = "BOROK"}});
    {
        // An article whose code equals a page name makes that page a group page. The inner scope
        // closes this file object before the form is built and the file is opened again.
        TTopFile articles(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
        std::vector<uint8_t> record(articles.DataLen, 0);
        std::memcpy(record.data(), "BOROK   ", 8);
        uint8_t key[255] = {};
        ASSERT_TRUE(articles.btrv(2, record.data(), 0, key)) << articles.Status;
    }
    Load();
    TTopFile articles(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), -2, nullptr);
    const struct {
        const char* Id;
        QString Groups[3];
        bool GroupPageVisible;
    } cases[] = {
        {"member by the first group", {QStringLiteral("BOROK"), QString(), QString()}, true},
        {"member by the third group", {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral(" BOROK ")}, true},
        {"not a member", {QStringLiteral("SOROK"), QString(), QString()}, false},
    };
    for (const auto& c : cases) {
        // The third group comes after the article file in the argument list. Spaces around a group
        // name do not count, as " BOROK " shows, but the name itself must match in full.
        form_.ShowPagesForGroups(c.Groups[0], c.Groups[1], &articles, c.Groups[2]);
        EXPECT_TRUE(form_.isTabVisible(0)) << c.Id << ": a page without a group record";
        EXPECT_EQ(form_.isTabVisible(1), c.GroupPageVisible) << c.Id;
    }
}

TEST_F(UserFormTest, FieldEventsReachThePageControl)
{
    ReplaceDefs("CTORZS", {{.Index = 0, .Code = "NEV"}, {.Index = 1, .Code = "MAS", .Y = 30}});
    Load();
    QStringList events;
    form_.OnFieldEnter = [&](TSuperIO* field) {
        events << QStringLiteral("enter ") + QString::fromLatin1(SIODataOf(field)->Azon);
        // The current field is already changed when the handler runs, so a handler may rely on
        // CurrentField.
        EXPECT_EQ(form_.CurrentField(), field);
    };
    form_.OnFieldExit = [&](TSuperIO* field) { events << QStringLiteral("exit ") + QString::fromLatin1(SIODataOf(field)->Azon); };
    TSuperIO* pressed = nullptr;
    form_.OnMouseDown = [&](TSuperIO* field, QMouseEvent*) { pressed = field; };
    form_.resize(400, 200);
    form_.show();
    form_.activateWindow();
    // Widgets get real focus only in an active window; without this wait the enter and exit events
    // might not come.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));

    Field("NEV")->setFocus();
    QCoreApplication::processEvents();
    Field("MAS")->setFocus();
    QCoreApplication::processEvents();
    // The old field's exit comes before the new field's enter. MAS has no exit yet, since the
    // focus is still on it.
    EXPECT_EQ(events, (QStringList{"enter NEV", "exit NEV", "enter MAS"}));
    EXPECT_EQ(form_.CurrentField(), Field("MAS"));

    QTest::mousePress(Field("NEV"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(pressed, Field("NEV"));
}

TEST_F(UserFormTest, NewFieldNeedsAPage)
{
    // With no page there is nowhere to put a field, so callers must be ready for null.
    EXPECT_EQ(form_.NewField(0), nullptr);
    form_.AddPage(QStringLiteral("Lap"));
    TSuperIO* first = form_.NewField(0);
    TSuperIO* second = form_.NewField(-1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(FieldTag(first), 0);
    // Numbers follow the order of creation and not the tab order: the second field is number 1
    // although it stands first.
    EXPECT_EQ(FieldTag(second), 1);
    EXPECT_EQ(form_.CurrentField(), second);
    EXPECT_NE(SIODataOf(second), nullptr);
    EXPECT_EQ(form_.FieldTabOrder(second), 0) << "a negative tab order puts the field first";
}

}  // namespace
