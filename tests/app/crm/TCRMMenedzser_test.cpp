// The CRM records: ids, the delete refusals, texts at their width, the
// contact cards of a partner, numbered captions, the icons and the values
// the partner search takes in.
#include "app/crm/TCRMMenedzser.h"

#include "app/crm/CrmPartnerTexts.h"
#include "app/search/PartnerCrmTexts.h"
#include "app/search/TPartnerIndex.h"
#include "base/core/Exceptions.h"
#include "base/ll/TllContactView.h"
#include "base/ll/TllIcon.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/crm/CrmFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace crmtest;

namespace {

// The caption, text and keys of a card and its rows, one line each, rows
// indented: what a person reads in the view, and what links it to records.
QStringList CrmCardLines(const TllContactViewItem& root)
{
    QStringList lines;
    // A std::function rather than auto, because the lambda calls itself by name for the rows below
    // each card. Each level adds two blanks of indent, so a member row of a contact starts with
    // two blanks and a top card with none.
    std::function<void(const TllContactViewItem&, const QString&)> add = [&](const TllContactViewItem& item,
                                                                                  const QString& indent) {
        for (int i = 0; i < item.GetCount(); ++i) {
            TllContactViewItem& child = *item.GetItem(i);
            lines.append(QStringLiteral("%1%2 %3 [%4/%5/%6]")
                             .arg(indent, child.Caption, child.Text())
                             .arg(TCRMMenedzser::ItemMezo(child.Lines()))
                             .arg(TCRMMenedzser::ItemAzon(child.Lines()))
                             .arg(TCRMMenedzser::ItemTulaj(child.Lines())));
            add(child, indent + QStringLiteral("  "));
        }
    };
    // The root is only a holder: its children are listed, it gets no line itself.
    add(root, QString());
    return lines;
}

} // namespace

TEST_F(CrmTest, AnEmptyFileGivesIdOneToTheFirstOfEveryKind)
{
    TCRMMenedzser& crm = Manager();
    // The kinds are 1 for types, 2 for fields and 3 for values. Zero stands for a kind without
    // records, so the first id given is 1.
    for (int32_t kind : {1, 2, 3})
        EXPECT_EQ(crm.LastId(kind), 0) << kind;
    const int32_t type = Tipus(QStringLiteral("Szöveg"), kText);
    const int32_t field = Mezo(QStringLiteral("Honlap"), type);
    const int32_t value = Adat("P00001", field, 0, QStringLiteral("www.pelda.hu"));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(field, 1);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The ids of the three kinds are counted apart although their records share a file: writing a
// value under 40 must not move the next type or field id.
TEST_F(CrmTest, LastIdIsTheHighestOfItsOwnKind)
{
    for (int i = 0; i < 5; ++i)
        Tipus(QStringLiteral("T%1").arg(i), kText);
    Mezo(QStringLiteral("M1"), 1);
    Mezo(QStringLiteral("M2"), 2);
    // A record written under a chosen id counts as well.
    TCRMAdatStr value;
    value.ugyf = "P00001";
    value.mezo = 1;
    value.ertek = QStringLiteral("x");
    ASSERT_TRUE(Manager().AccessAdat(false, 40, value));

    // Five types give 5, two fields give 2, and the single value written under 40 gives 40
    // although it is the only one. Nothing is stored under kind 4, so the answer there is 0 and
    // not an error.
    struct {
        int32_t kind;
        int32_t last;
    } const cases[] = {{1, 5}, {2, 2}, {3, 40}, {4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Manager().LastId(c.kind), c.last) << c.kind;
    // The next id is the highest + 1. The free ids below 40 are not filled.
    EXPECT_EQ(Adat("P00001", 1, 0, QStringLiteral("y")), 41);
}

TEST_F(CrmTest, ARecordRoundTripsItsFieldsAndAWriteOverAnIdUpdatesIt)
{
    // Each member gets a value different from its neighbours and from zero, so two members swapped
    // in the record layout would show. The accented name and the negative minimum check the text
    // encoding and the sign.
    TCRMTipusStr type;
    type.fajta = kNumber;
    type.hossz = 12;
    type.min = -5;
    type.max = 900;
    type.decimalis = 2;
    type.ikon = 7;
    type.nev = QStringLiteral("Árvíztűrő tükörfúrógép");
    type.vegrehajt = QStringLiteral("mailto:<ertek>");
    const int32_t id = Manager().AddTipus(type);
    TCRMTipusStr read;
    ASSERT_TRUE(Manager().AccessTipus(true, id, read));
    EXPECT_EQ(read.kind, 1);
    EXPECT_EQ(read.azon, id);
    EXPECT_EQ(read.fajta, kNumber);
    EXPECT_EQ(read.hossz, 12);
    EXPECT_EQ(read.min, -5);
    EXPECT_EQ(read.max, 900);
    EXPECT_EQ(read.decimalis, 2);
    EXPECT_EQ(read.ikon, 7);
    EXPECT_EQ(read.nev, type.nev);
    EXPECT_EQ(read.vegrehajt, type.vegrehajt);

    TCRMMezoStr field;
    // No field 3 exists here. AddMezo stores the owner as given, so callers that need a real group
    // have to see to that themselves.
    field.owner = 3;
    field.tipus = id;
    field.duplikalhato = 1;
    field.nev = QStringLiteral("Kapcsolattartó");
    field.fejlec = QStringLiteral("<Név>");
    const int32_t fieldId = Manager().AddMezo(field);
    TCRMMezoStr fieldRead;
    ASSERT_TRUE(Manager().AccessMezo(true, fieldId, fieldRead));
    EXPECT_EQ(fieldRead.owner, 3);
    EXPECT_EQ(fieldRead.tipus, id);
    EXPECT_EQ(fieldRead.duplikalhato, 1);
    EXPECT_EQ(fieldRead.nev, field.nev);
    EXPECT_EQ(fieldRead.fejlec, field.fejlec);

    const int32_t valueId = Adat("P00001", fieldId, 2, QStringLiteral("  régi  "));
    // Only the text may change: the partner, the instance 2 and the field are read back below to
    // show that SetAdatText keeps the rest of the record.
    ASSERT_TRUE(Manager().SetAdatText(valueId, QStringLiteral("új")));
    TCRMAdatStr value;
    ASSERT_TRUE(Manager().AccessAdat(true, valueId, value));
    EXPECT_EQ(value.ertek, QStringLiteral("új"));
    EXPECT_EQ(value.ugyf, QByteArray("P00001"));
    EXPECT_EQ(value.tulaj, 2);
    EXPECT_EQ(value.mezo, fieldId);
    EXPECT_EQ(Manager().LastId(3), valueId) << "the write over the id updated, it added nothing";
}

TEST_F(CrmTest, AValueIsStoredUpTo256CharactersAndALongerOneIsCut)
{
    // 256 characters with an accented one in the last place. It must come back whole and take one
    // byte in the file, so a cut that counted UTF-8 bytes would lose it and fail here.
    const QString full = QString(255, u'a') + u'ő';
    struct {
        QString written;
        QString read;
        // The fixed part of a value record is 104 bytes and the text follows with its trailing
        // blanks dropped: "rövid" with two blanks is stored as 104 + 5 = 109 bytes, an empty text
        // as the 104 alone.
        int storedLength;
    } const cases[] = {
        {full, full, 104 + 256},
        {full + QStringLiteral("többi"), full, 104 + 256},
        {QStringLiteral("rövid  "), QStringLiteral("rövid"), 104 + 5},
        {QString(), QString(), 104},
    };
    for (const auto& c : cases) {
        const int32_t id = Adat("P00001", 1, 0, c.written);
        TCRMAdatStr value;
        ASSERT_TRUE(Manager().AccessAdat(true, id, value));
        EXPECT_EQ(value.ertek, c.read) << c.written.size();
        // The record as stored: its length and the blank-filled text.
        TTopFile* file = files_.Ugykap();
        QByteArray record(400, '\0');
        // The key is the kind and then the id, so value 1 is found by {3, 1} and cannot be
        // mistaken for type 1 or field 1.
        int32_t key[2] = {3, id};
        // DataLen works both ways: before the call it gives the room in the buffer, after it the
        // length of the record read. It has to be set again before each read, and 400 leaves room
        // for the longest record of 360 bytes.
        file->DataLen = uint16_t(record.size());
        ASSERT_TRUE(file->btrv(engine::op::kGetEqual, record.data(), 0, key));
        EXPECT_EQ(int(file->DataLen), c.storedLength) << c.written.size();
    }
}

TEST_F(CrmTest, AMissingRecordIsReadZeroedWithTheEngineBox)
{
    TCRMTipusStr type;
    // Filled beforehand, so that the empty name and the zero kind checked below can only come from
    // the failed read clearing the record.
    type.nev = QStringLiteral("marad?");
    type.fajta = 3;
    EXPECT_FALSE(Manager().AccessTipus(true, 9, type));
    EXPECT_TRUE(type.nev.isEmpty());
    EXPECT_EQ(type.fajta, 0);
    // Counted before the three calls at the end, so those are tested for their answers only and
    // not for what they show the user.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("P.SQL/Btrieve adatbázismotor hiba a(z)")))
        << boxes_.LastBox().Text.toStdString();
    // Ids without a record get a plain answer: no group, no icon (-1), nothing deleted.
    EXPECT_FALSE(Manager().IsGroupMezo(-1));
    EXPECT_EQ(Manager().MezoIconId(12), -1);
    EXPECT_FALSE(Manager().DeleteAdat(5));
}

TEST_F(CrmTest, TheQuestionsAboutFieldsAndTypes)
{
    const int32_t group = Tipus(QStringLiteral("Csoport"), kGroup, 4);
    const int32_t text = Tipus(QStringLiteral("Szöveg"), kText, 5);
    const int32_t unused = Tipus(QStringLiteral("Dátum"), kDate);
    // The fields under test: a group with two members, a group without any, and a stand-alone
    // field. Name and phone share one type, so answers that differ between them come from the
    // field and not from its type.
    const int32_t contact = Mezo(QStringLiteral("Kapcsolattartó"), group);
    const int32_t name = Mezo(QStringLiteral("Név"), text, contact);
    const int32_t phone = Mezo(QStringLiteral("Telefon"), text, contact, true);
    const int32_t emptyGroup = Mezo(QStringLiteral("Üres csoport"), group);
    const int32_t web = Mezo(QStringLiteral("Honlap"), text);
    // P00001 has values in the instances 0, 1 and 3, with 2 left out, and P00002 only in 7. The
    // answers about instances below rest on these numbers.
    Adat("P00001", name, 1, QStringLiteral("Kiss Anna"));
    Adat("P00001", web, 0, QStringLiteral("www.pelda.hu"));
    Adat("P00001", phone, 3, QStringLiteral("+36 1 234"));
    Adat("P00002", phone, 7, QStringLiteral("+36 1 999"));
    TCRMMenedzser& crm = Manager();

    EXPECT_TRUE(crm.IsGroupMezo(contact));
    EXPECT_FALSE(crm.IsGroupMezo(name));
    EXPECT_TRUE(crm.IsGroupTipus(group));
    EXPECT_FALSE(crm.IsGroupTipus(text));
    EXPECT_FALSE(crm.IsGroupTipus(-1));
    EXPECT_FALSE(crm.GroupIsEmpty(contact));
    EXPECT_TRUE(crm.GroupIsEmpty(emptyGroup));
    // True is also the answer for a field that is no group, so GroupIsEmpty alone does not tell
    // that a field is one; IsGroupMezo does.
    EXPECT_TRUE(crm.GroupIsEmpty(web)) << "no group";
    EXPECT_TRUE(crm.MezoInUse(name));
    // The contact group has members but no value record of its own. MezoInUse looks at values and
    // GroupIsEmpty at members, which is why both matter before a field is deleted.
    EXPECT_FALSE(crm.MezoInUse(contact));
    EXPECT_TRUE(crm.TipusInUse(text));
    EXPECT_FALSE(crm.TipusInUse(unused));
    EXPECT_TRUE(crm.IsDuplicable(phone));
    EXPECT_FALSE(crm.IsDuplicable(name));
    // A field has no icon of its own: the id comes from its type, 5 for the text type and 4 for
    // the group type.
    EXPECT_EQ(crm.MezoIconId(name), 5);
    EXPECT_EQ(crm.MezoIconId(contact), 4);

    // The highest instance is returned, not the number of instances: 3 for P00001, which uses only
    // 1 and 3 besides the stand-alone 0. A partner without values gives 0.
    EXPECT_EQ(crm.LastInstance("P00001"), 3);
    EXPECT_EQ(crm.LastInstance("P00002"), 7);
    EXPECT_EQ(crm.LastInstance("P00003"), 0);

    // An instance has to match exactly, but -1 also finds the web value stored under 0. Phone in
    // instance 7 is false because that value belongs to P00002: the same instance number of two
    // partners means nothing.
    struct {
        int32_t mezo;
        int32_t instance;
        bool has;
    } const held[] = {{name, 1, true}, {name, 3, false}, {phone, 3, true}, {web, 0, true}, {web, -1, true},
                      {web, 1, false}, {phone, 7, false}};
    for (const auto& c : held)
        EXPECT_EQ(crm.InstanceHasMezo("P00001", c.mezo, c.instance), c.has) << c.mezo << "/" << c.instance;

    TStringObjects list;
    EXPECT_EQ(crm.ListTipusok(list), 3);
    // The order is that of the ids: Dátum was added third and comes third, while sorting by name
    // would put it before Szöveg.
    EXPECT_EQ(list.value(2).Text, QStringLiteral("Dátum"));
    EXPECT_EQ(list.value(2).Object.toInt(), unused);
    struct {
        bool groups;
        bool values;
        int32_t owner;
        QStringList names;
    } const lists[] = {
        {true, false, 0, {QStringLiteral("Kapcsolattartó"), QStringLiteral("Üres csoport")}},
        {false, true, 0, {QStringLiteral("Honlap")}},
        {true, true, 0, {QStringLiteral("Kapcsolattartó"), QStringLiteral("Üres csoport"), QStringLiteral("Honlap")}},
        {false, true, contact, {QStringLiteral("Név"), QStringLiteral("Telefon")}},
        {true, false, contact, {}},
    };
    for (const auto& c : lists) {
        QStringList names;
        // The list still holds the entries of the call before, at first the three types. Comparing
        // all names therefore also shows that ListMezok replaces the contents and does not append
        // to them.
        const int count = crm.ListMezok(list, c.groups, c.values, c.owner);
        for (const TStringObject& item : list)
            names.append(item.Text);
        EXPECT_EQ(names, c.names) << c.groups << c.values << c.owner;
        EXPECT_EQ(count, c.names.size());
    }
    // Filled once more because the last case above left the list empty. The Object of an entry
    // carries the field's id, which a caller needs to get from the chosen name back to the record.
    crm.ListMezok(list, false, true, contact);
    EXPECT_EQ(list.value(1).Object.toInt(), phone);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The steps share one state and depend on their order. The first three are refused because the
// field Név uses the type, sits in the group and has a value. Deleting the value frees the field,
// and deleting the field frees both the group and the type, so the same three calls then succeed.
TEST_F(CrmTest, ADeleteIsRefusedWhileTheTypeOrFieldIsUsed)
{
    const int32_t group = Tipus(QStringLiteral("Csoport"), kGroup);
    const int32_t text = Tipus(QStringLiteral("Szöveg"), kText);
    const int32_t unused = Tipus(QStringLiteral("Szám"), kNumber);
    const int32_t contact = Mezo(QStringLiteral("Kapcsolattartó"), group);
    const int32_t name = Mezo(QStringLiteral("Név"), text, contact);
    const int32_t value = Adat("P00001", name, 1, QStringLiteral("Kiss Anna"));
    TCRMMenedzser& crm = Manager();

    // Each step in order: what is deleted, the refusal or none.
    struct {
        const char* what;
        std::function<bool()> remove;
        QString refusal;
    } const steps[] = {
        {"a type a field uses", [&] { return crm.DeleteTipus(text); }, QStringLiteral("A tipus nem törölhető!")},
        {"a group with a member", [&] { return crm.DeleteMezo(contact); }, QStringLiteral("A csoport nem törölhető!")},
        {"a field with a value", [&] { return crm.DeleteMezo(name); }, QStringLiteral("A mező nem törölhető!")},
        {"an unused type", [&] { return crm.DeleteTipus(unused); }, QString()},
        {"the value", [&] { return crm.DeleteAdat(value); }, QString()},
        {"the field without values", [&] { return crm.DeleteMezo(name); }, QString()},
        {"the group without members", [&] { return crm.DeleteMezo(contact); }, QString()},
        {"the type no field uses now", [&] { return crm.DeleteTipus(text); }, QString()},
    };
    for (const auto& step : steps) {
        QString refused;
        // A refusal is thrown, not returned, so deleted stays false and the message is kept. Both
        // are checked: a delete that returned false without a message would fail the test too.
        bool deleted = false;
        try {
            deleted = step.remove();
        } catch (const EBorvikaException& error) {
            refused = error.Message();
        }
        EXPECT_EQ(refused, step.refusal) << step.what;
        EXPECT_EQ(deleted, step.refusal.isEmpty()) << step.what;
    }
    // The group type outlives its last field: deleting a field does not take the type with it, so
    // this one is still listed below.
    EXPECT_TRUE(crm.TipusInUse(group) == false);
    TStringObjects types;
    EXPECT_EQ(crm.ListTipusok(types), 1);
    EXPECT_EQ(types.value(0).Object.toInt(), group);
    // LastId is worked out from the records present. With all fields and values gone it is 0
    // again, so numbers of deleted records can come back, and an id kept elsewhere may later mean
    // another record.
    EXPECT_EQ(crm.LastId(2), 0);
    EXPECT_EQ(crm.LastId(3), 0);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The numbering needs no company or manager, only a parent item, hence a plain TEST. The highest
// number found counts and not how many cards there are: a single "Név #12:" gives 13. A caption
// whose number is missing or unreadable counts as 0 and leads to #1.
TEST(CrmNumberedCaption, TheNextNumberAmongTheChildrenOfTheName)
{
    struct {
        const char* what;
        QStringList children;
        QString name;
        QString caption;
    } const cases[] = {
        {"no children", {}, QStringLiteral("Név"), QStringLiteral("Név #1:")},
        {"hot key and blanks dropped", {}, QStringLiteral(" &Név "), QStringLiteral("Név #1:")},
        {"the highest + 1", {QStringLiteral("Név #1:"), QStringLiteral("Név #3:"), QStringLiteral("Név #2:")},
         QStringLiteral("Név"), QStringLiteral("Név #4:")},
        {"other names do not count", {QStringLiteral("Telefon #5:")}, QStringLiteral("Név"), QStringLiteral("Név #1:")},
        {"a malformed number counts 0", {QStringLiteral("Név #x:")}, QStringLiteral("Név"), QStringLiteral("Név #1:")},
        {"a caption without number", {QStringLiteral("Név:")}, QStringLiteral("Név"), QStringLiteral("Név #1:")},
        {"two digits", {QStringLiteral("Név #12:")}, QStringLiteral("Név"), QStringLiteral("Név #13:")},
    };
    for (const auto& c : cases) {
        // A new parent for each case, since cards left from the one before would raise the number.
        TllContactViewItem parent;
        for (const QString& caption : c.children)
            parent.Add(caption, QString());
        EXPECT_EQ(TCRMMenedzser::NumberedCaption(parent, c.name), c.caption) << c.what;
    }
}

TEST(CrmItemKeys, TheThreeKeyLinesReadBack)
{
    QStringList lines{QStringLiteral("egyéb")};
    // The keys are appended after the lines already there, in a fixed order, and are found again
    // by their names. Other lines of a card are left alone.
    TCRMMenedzser::SetItemKeys(lines, 12, 0, 3);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("egyéb"), QStringLiteral("mezo=12"), QStringLiteral("azon=0"),
                                  QStringLiteral("tulaj=3")}));
    EXPECT_EQ(TCRMMenedzser::ItemMezo(lines), 12);
    // Zero is a valid key here, the one a group's card carries for having no value record. Only -1
    // means that a key is absent or unreadable.
    EXPECT_EQ(TCRMMenedzser::ItemAzon(lines), 0);
    EXPECT_EQ(TCRMMenedzser::ItemTulaj(lines), 3);
    // Three ways to fail: text that is no number, a name without a value, and no azon line at all.
    // Each gives -1.
    const QStringList broken{QStringLiteral("mezo=abc"), QStringLiteral("tulaj")};
    EXPECT_EQ(TCRMMenedzser::ItemMezo(broken), -1);
    EXPECT_EQ(TCRMMenedzser::ItemAzon(broken), -1);
    EXPECT_EQ(TCRMMenedzser::ItemTulaj(broken), -1);
}

class CrmContactViewTest : public CrmTest {
protected:
    void SetUp() override
    {
        // The base creates the tables, so it has to run before anything is written.
        CrmTest::SetUp();
        // The icons go in before the first Tipus, because that call makes the manager. Containers
        // written later would stay unknown to it until ReloadIcons.
        Container(4, 3, IconFile({16}));
        Container(5, 3, IconFile({16}));
        group_ = Tipus(QStringLiteral("Csoport"), kGroup, 4);
        text_ = Tipus(QStringLiteral("Szöveg"), kText, 5, QStringLiteral("mailto:<ertek>"));
        contact_ = Mezo(QStringLiteral("Kapcsolattartó"), group_, 0, false, QStringLiteral("<Név>"));
        // The & marks a hot key and is stored with the name. The cards drop it and show "Név #1:".
        name_ = Mezo(QStringLiteral("&Név"), text_, contact_);
        phone_ = Mezo(QStringLiteral("Telefon"), text_, contact_, true);
        office_ = Mezo(QStringLiteral("Telephely"), group_, 0, false, QStringLiteral("Iroda"));
        city_ = Mezo(QStringLiteral("Város"), text_, office_);
        web_ = Mezo(QStringLiteral("Honlap"), text_);
        // Written out of order: the cards follow the instances.
        Adat("P00001", phone_, 2, QStringLiteral("+36 30 111"));  // 1
        Adat("P00001", name_, 1, QStringLiteral("Kiss Anna"));    // 2
        Adat("P00001", web_, 0, QStringLiteral("www.pelda.hu"));  // 3
        Adat("P00001", phone_, 1, QStringLiteral("+36 1 234"));   // 4
        Adat("P00001", phone_, 1, QStringLiteral("+36 1 235"));   // 5
        Adat("P00001", city_, 3, QStringLiteral("Győr"));         // 6
        Adat("P00002", web_, 0, QStringLiteral("www.masik.hu"));  // 7
        Adat("P00001", web_, 0, QStringLiteral("www.pelda.com")); // 8
    }

    QStringList Shown(const QByteArray& partner, int32_t filter)
    {
        TllContactView view;
        // A card from an earlier partner. It must be gone after the fill, also when the new
        // partner code is blank or has no values to show.
        view.Items().Add(QStringLiteral("előző"), QStringLiteral("marad?"));
        Manager().FillContactView(partner, filter, view);
        return CrmCardLines(view.Items());
    }

    // The ids of the types and fields made in SetUp, which the tests need for the expected keys
    // and filters.
    int32_t group_ = 0, text_ = 0, contact_ = 0, name_ = 0, phone_ = 0, office_ = 0, city_ = 0, web_ = 0;
};

TEST_F(CrmContactViewTest, TheCardsOfAPartnerByTheGroupFilter)
{
    const QString c = QString::number(contact_), o = QString::number(office_), n = QString::number(name_),
                  p = QString::number(phone_), w = QString::number(web_), t = QString::number(city_);
    // The keys in brackets are field, value id and instance. Stand-alone values come first, then
    // the groups by instance, whatever order the values were written in: value 1 is shown under
    // contact 2. A group's card has value id 0. The numbers restart inside each card, so the phone
    // of contact 2 is #1 again, and the header text "<Név>" is passed on as it stands.
    const QStringList all{
        QStringLiteral("Honlap #1: www.pelda.hu [%1/3/0]").arg(w),
        QStringLiteral("Honlap #2: www.pelda.com [%1/8/0]").arg(w),
        QStringLiteral("Kapcsolattartó #1: <Név> [%1/0/1]").arg(c),
        QStringLiteral("  Név #1: Kiss Anna [%1/2/1]").arg(n),
        QStringLiteral("  Telefon #1: +36 1 234 [%1/4/1]").arg(p),
        QStringLiteral("  Telefon #2: +36 1 235 [%1/5/1]").arg(p),
        QStringLiteral("Kapcsolattartó #2: <Név> [%1/0/2]").arg(c),
        QStringLiteral("  Telefon #1: +36 30 111 [%1/1/2]").arg(p),
        QStringLiteral("Telephely #1: Iroda [%1/0/3]").arg(o),
        QStringLiteral("  Város #1: Győr [%1/6/3]").arg(t),
    };
    // A filter is the id of a group field and leaves the stand-alone values out. The contacts are
    // the six lines from index 2 on, two cards with their rows; the site is the two lines from
    // index 8.
    struct {
        const char* what;
        QByteArray partner;
        int32_t filter;
        QStringList cards;
    } const cases[] = {
        {"every value", "P00001", TCRMMenedzser::AllGroups, all},
        {"the contacts only", "P00001", contact_, all.mid(2, 6)},
        {"the sites only", "P00001", office_, all.mid(8, 2)},
        {"a value field as filter shows none", "P00001", web_, {}},
        {"another partner", "P00002", TCRMMenedzser::AllGroups, {QStringLiteral("Honlap #1: www.masik.hu [%1/7/0]").arg(w)}},
        {"an empty code", "", TCRMMenedzser::AllGroups, {}},
        {"blanks", "      ", TCRMMenedzser::AllGroups, {}},
        {"a partner without values", "P00009", TCRMMenedzser::AllGroups, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.partner, c.filter), c.cards) << c.what;
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(CrmContactViewTest, ACardCarriesItsTypesCommandAndIcon)
{
    TllContactView view;
    Manager().FillContactView("P00001", TCRMMenedzser::AllGroups, view);
    // Only top cards are counted: two web addresses, two contacts and one site. Index 0 is
    // therefore a stand-alone value and index 2 the first contact.
    ASSERT_EQ(view.Items().GetCount(), 5);
    const TllContactViewItem& web = *view.Items().GetItem(0);
    // The command is handed over with its placeholder still in it, so whoever follows the link has
    // to put the value in.
    EXPECT_EQ(web.Link, QStringLiteral("mailto:<ertek>"));
    EXPECT_EQ(web.ImageIndex(), Manager().IconIndex(5));
    const TllContactViewItem& contact = *view.Items().GetItem(2);
    // The group type was made without a command. Its card has no link, while the member rows below
    // it have that of their own type.
    EXPECT_TRUE(contact.Link.isEmpty());
    EXPECT_EQ(contact.ImageIndex(), Manager().IconIndex(4));
    EXPECT_EQ(contact.GetItem(0)->ImageIndex(), Manager().IconIndex(5));
    EXPECT_EQ(contact.GetItem(0)->Link, QStringLiteral("mailto:<ertek>"));
    // Without these two checks the comparisons above would also pass if no icon had been found and
    // every index were -1.
    EXPECT_NE(Manager().IconIndex(4), Manager().IconIndex(5));
    EXPECT_GE(Manager().IconIndex(4), 0);
}

TEST_F(CrmTest, TheIconsOfTheCrmContainersSmallestAndSecondSmallest)
{
    // The sizes are deliberately out of order: 16 has to be chosen as the small and 32 as the
    // large one by size, not by place in the file.
    Container(2, 3, IconFile({32, 16, 48}));
    Container(3, 2, IconFile({16}));  // not a CRM icon
    Container(6, 3, IconFile({24}));
    Container(8, 3, QByteArray());    // no icon
    Container(9, 3, QByteArray(40, '\x7f'));  // unreadable
    TCRMMenedzser& crm = Manager();
    // Of the five containers only 2 and 6 count. The others are left out without taking an index,
    // so the index of an icon is not its container id and IconIndex has to translate. All three
    // lists share the same index.
    ASSERT_EQ(crm.Icons().GetCount(), 2);
    ASSERT_EQ(crm.LargeIcons().GetCount(), 2);
    ASSERT_EQ(crm.Images().size(), 2);
    struct {
        int index;
        int id;
        int small;
        int large;
    } const cases[] = {{0, 2, 16, 32}, {1, 6, 24, 24}};
    // Container 6 has a single image of 24, which serves as both small and large. Images still
    // gives it as 16 x 16, and the blue middle pixel shows that the picture was really drawn
    // there.
    for (const auto& c : cases) {
        EXPECT_EQ(crm.Icons().GetImage(c.index).UserValue(), c.id);
        EXPECT_EQ(crm.Icons().GetImage(c.index).Width(), c.small) << c.id;
        EXPECT_EQ(crm.LargeIcons().GetImage(c.index).UserValue(), c.id);
        EXPECT_EQ(crm.LargeIcons().GetImage(c.index).Width(), c.large) << c.id;
        EXPECT_EQ(crm.Images()[c.index].size(), QSize(16, 16)) << c.id;
        EXPECT_EQ(crm.IconIndex(c.id), c.index);
        EXPECT_EQ(crm.Images()[c.index].toImage().pixelColor(8, 8), QColor(Qt::blue)) << c.id;
    }
    EXPECT_EQ(crm.IconIndex(3), -1);
    EXPECT_EQ(crm.IconIndex(-1), -1);

    // The container edited: the icons read again.
    Container(1, 3, IconFile({16}));
    crm.ReloadIcons();
    EXPECT_EQ(crm.IconIndex(1), 0);
    EXPECT_EQ(crm.IconIndex(6), 2);
}

TEST_F(CrmTest, ThePartnerSearchFindsAPartnerByItsCrmValuesUntilTheyAreDeleted)
{
    // Has to come before OpenPartnerCrmTexts, which finds its reader through this registration.
    RegisterCrmPartnerTexts();
    auto partner = Zero<schema::UGYFEL_Record>();
    // Text in the record is filled up with blanks, not zeros, so the code is blanked first and its
    // six characters are laid over it.
    std::memset(partner.kod, ' ', sizeof partner.kod);
    std::memcpy(partner.kod, "P00001", 6);
    std::memset(partner.nev, ' ', sizeof partner.nev);
    std::memcpy(partner.nev, "Kovacs Bt", 9);
    partner.ervenyes = 1;
    InsertRecord(files_.Ugyfel(), partner);
    const int32_t text = Tipus(QStringLiteral("Szöveg"), kText);
    const int32_t web = Mezo(QStringLiteral("Honlap"), text);
    const int32_t value = Adat("P00001", web, 0, QStringLiteral("Zöldkert"));
    Adat("P00001", web, 2, QStringLiteral("Pintér"));
    Adat("P00002", web, 0, QStringLiteral("Idegen"));

    const std::unique_ptr<TPartnerCrmTexts> reader = OpenPartnerCrmTexts();
    ASSERT_TRUE(reader);
    // Collect replaces the list: the old entry disappears when texts are found, and also when
    // there are none and the answer is false. Values are taken from every instance, here 0 and 2.
    QStringList texts{QStringLiteral("előző")};
    EXPECT_TRUE(reader->Collect("P00001", texts));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Zöldkert"), QStringLiteral("Pintér")}));
    EXPECT_FALSE(reader->Collect("P00003", texts));
    EXPECT_TRUE(texts.isEmpty());

    TPartnerIndex index(nullptr);
    index.SetBUgyfel(files_.Ugyfel());
    index.OpenUtkieg();
    index.OpenTeleph();
    // The partner and the values are written before this call, as it indexes what the files hold
    // at that time.
    index.IndexAll();
    // Each call runs a new search and returns the number of partners found. The words are in small
    // letters while the values begin with capitals, so case must not matter.
    auto found = [&](const QString& word) {
        index.FindText(word);
        return index.Results().size();
    };
    EXPECT_EQ(found(QStringLiteral("zöldkert")), 1);
    EXPECT_EQ(found(QStringLiteral("pintér")), 1);
    EXPECT_EQ(found(QStringLiteral("idegen")), 0) << "P00002 is no partner";
    ASSERT_TRUE(Manager().DeleteAdat(value));
    // The partner is indexed again from the values left: "zöldkert" goes with its record, "pintér"
    // stays because its value was not deleted.
    index.ReindexCode(QStringLiteral("P00001"));
    EXPECT_EQ(found(QStringLiteral("zöldkert")), 0);
    EXPECT_EQ(found(QStringLiteral("pintér")), 1);
}

// A name inside another's caption counts towards it, in a long view as in a
// short one: each card numbered as NumberedCaption numbers it among the
// cards before it.
TEST_F(CrmTest, TheCardsOfALongViewAreNumberedAsNumberedCaptionNumbersThem)
{
    const int32_t text = Tipus(QStringLiteral("Szöveg"), kText);
    const int32_t group = Tipus(QStringLiteral("Csoport"), kGroup);
    const int32_t phone = Mezo(QStringLiteral("Telefon"), text);
    const int32_t mobile = Mezo(QStringLiteral("Mobil Telefon"), text);
    const int32_t contact = Mezo(QStringLiteral("Telefon-kapcsolat"), group);
    const int32_t name = Mezo(QStringLiteral("Név"), text, contact);
    // Three mobile cards stand before the first phone card, and one follows the phones, so both
    // directions of the name overlap are met.
    const int32_t order[] = {mobile, mobile, mobile, phone, phone, mobile};
    for (const int32_t field : order)
        Adat("P00001", field, 0, QStringLiteral("v"));
    // One name in each of three instances makes three contact cards, which come after the six
    // stand-alone ones.
    for (int instance = 1; instance <= 3; ++instance)
        Adat("P00001", name, instance, QStringLiteral("n"));

    TllContactView view;
    Manager().FillContactView("P00001", TCRMMenedzser::AllGroups, view);
    QStringList shown;
    for (int i = 0; i < view.Items().GetCount(); ++i)
        shown.append(view.Items().GetItem(i)->Caption);
    // Rebuilds the numbering by hand: each caption is worked out from the cards before it and then
    // added, so that the next one sees it. Adding them all first would change the numbers.
    TllContactViewItem expected;
    QStringList numbered;
    for (const QString& field : {QStringLiteral("Mobil Telefon"), QStringLiteral("Mobil Telefon"),
                                 QStringLiteral("Mobil Telefon"), QStringLiteral("Telefon"), QStringLiteral("Telefon"),
                                 QStringLiteral("Mobil Telefon"),
                                 QStringLiteral("Telefon-kapcsolat"), QStringLiteral("Telefon-kapcsolat"),
                                 QStringLiteral("Telefon-kapcsolat")}) {
        numbered.append(TCRMMenedzser::NumberedCaption(expected, field));
        expected.Add(numbered.back(), QString());
    }
    EXPECT_EQ(shown, numbered);
    // The highest number before this card is that of "Mobil Telefon #3:", whose caption contains
    // "Telefon", so the first phone is #4 and the next #5. It does not work the other way: the
    // later mobile card is again #4, and "Telefon-kapcsolat" starts at #1.
    EXPECT_EQ(shown.value(3), QStringLiteral("Telefon #4:")) << "the mobile numbers' cards count";
    EXPECT_EQ(shown.value(5), QStringLiteral("Mobil Telefon #4:"));
    EXPECT_EQ(shown.value(6), QStringLiteral("Telefon-kapcsolat #1:"));
}

// A company year without the CRM file indexes its partners' other words.
TEST(CrmPartnerTextsWithoutRecords, AYearWithoutTheCrmFileGivesNoTextsAndNoError)
{
    // CrmTest creates all tables, so this test does the set-up itself, with a list of files that
    // leaves the CRM file out.
    TestApplication();
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    InstallDictionary(installation);
    CreateCompanyTables(installation, QStringLiteral("07"),
                        {QStringLiteral("UGYFEL.BDT"), QStringLiteral("UINDEX.BDT"), QStringLiteral("UTKIEG.BDT"),
                         QStringLiteral("TELEPH.BDT"), QStringLiteral("UGYFEX.BDT"), QStringLiteral("KONTENER.BDT")});
    RegisterCrmPartnerTexts();
    const std::unique_ptr<TPartnerCrmTexts> reader = OpenPartnerCrmTexts();
    // A reader is returned even so. The absence shows only as false from Collect, with the list
    // emptied, and the indexing can go on with the partner's other words.
    ASSERT_TRUE(reader);
    QStringList texts{QStringLiteral("előző")};
    EXPECT_FALSE(reader->Collect("P00001", texts));
    EXPECT_TRUE(texts.isEmpty());
    // Asked a second time, since the indexing calls Collect for one partner after another: no call
    // may open a box.
    EXPECT_FALSE(reader->Collect("P00002", texts));
    EXPECT_TRUE(boxes.Boxes().empty());
}
