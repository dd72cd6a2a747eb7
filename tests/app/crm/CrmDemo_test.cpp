// The demo company's CRM records as the program's demo maker stores them
// from the seed: the four kinds of type, the contact-person group, and two
// customers' cards, which the partner search finds by their values.
#include "app/crm/TCRMMenedzser.h"
#include "app/search/TPartnerIndex.h"
#include "base/ll/TllContactView.h"
#include "base/tables/TTopMan.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Turns a contact view into indented lines of text and uses them to compare the demo company's
// stored CRM data with the expected cards. The function calls itself for each item's children, two
// blanks deeper at every level, so one list of strings checks order, nesting and values together.
// The tests open a new copy of the demo company each time and reach its records through
// TCRMMenedzser, or through the partner index for the search. Ids come from the Object part of the
// listed entries where the test can get them there; the others are the fixed numbers of the seed.
QStringList CrmDemoCards(TllContactViewItem& item, const QString& indent = QString())
{
    QStringList lines;
    for (int i = 0; i < item.GetCount(); ++i) {
        TllContactViewItem& child = *item.GetItem(i);
        lines.append(indent + child.Caption + u' ' + child.Text());
        lines += CrmDemoCards(child, indent + QStringLiteral("  "));
    }
    return lines;
}

class CrmDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application comes first, then the demo company is opened in this test's own
        // installation.
        TestApplication();
        OpenDemoCompany(installation_);
    }
    // The dictionary cache outlives the test, so it is emptied before another test opens a company
    // of its own.
    void TearDown() override { dict::ClearCache(); }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(CrmDemoTest, TheTypesFieldsAndTwoCustomersCards)
{
    TCRMMenedzser crm;
    TStringObjects types;
    // Six types cover four kinds, as three of them share kind 1.
    ASSERT_EQ(crm.ListTipusok(types), 6);
    QList<int32_t> kinds;
    for (const TStringObject& type : types) {
        TCRMTipusStr record;
        ASSERT_TRUE(crm.AccessTipus(true, type.Object.toInt(), record));
        kinds.append(record.fajta);
    }
    EXPECT_EQ(kinds, (QList<int32_t>{0, 1, 1, 1, 2, 3}));
    TCRMTipusStr mail;
    ASSERT_TRUE(crm.AccessTipus(true, 4, mail));
    EXPECT_EQ(mail.nev, QStringLiteral("E-mail cím"));
    EXPECT_EQ(mail.hossz, 80);
    // The mark in angle brackets is stored as it stands; nothing is put in its place when the
    // record is read.
    EXPECT_EQ(mail.vegrehajt, QStringLiteral("mailto:<ertek>"));

    TStringObjects groups;
    // The two switches choose between groups and fields: here only the groups at the top level are
    // asked for, and further down only the fields inside the group found.
    ASSERT_EQ(crm.ListMezok(groups, true, false, 0), 1);
    const int32_t contact = groups[0].Object.toInt();
    EXPECT_EQ(groups[0].Text, QStringLiteral("Kapcsolattartó"));
    EXPECT_EQ(crm.MezoIconId(contact), 3);
    TStringObjects members;
    crm.ListMezok(members, false, true, contact);
    QStringList names;
    for (const TStringObject& member : members)
        names.append(member.Text);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Név"), QStringLiteral("Telefon"), QStringLiteral("E-mail")}));
    // The telephone may occur more than once in a contact, which is why the first card below shows
    // two of them under one person.
    EXPECT_TRUE(crm.IsDuplicable(members[1].Object.toInt()));
    EXPECT_FALSE(crm.IsDuplicable(members[0].Object.toInt()));
    EXPECT_EQ(crm.MezoIconId(members[2].Object.toInt()), 4) << "the e-mail address";
    // -1 means that the field has no icon.
    EXPECT_EQ(crm.MezoIconId(5), -1) << "the web address";

    TllContactView view;
    // The number behind # counts the occurrences of a field within its parent, so it starts again
    // at 1 under the second contact person. The group line shows the name of a field in brackets
    // and no value.
    crm.FillContactView("V00001", TCRMMenedzser::AllGroups, view);
    EXPECT_EQ(CrmDemoCards(view.Items()),
              (QStringList{
                  QStringLiteral("Honlap #1: https://www.alfoldi-kereskedelmi.example"),
                  QStringLiteral("Dolgozók száma #1: 42"),
                  QStringLiteral("Utolsó látogatás #1: 2026.11.05"),
                  QStringLiteral("Kapcsolattartó #1: <Név>"),
                  QStringLiteral("  Név #1: Szabó Katalin"),
                  QStringLiteral("  Telefon #1: +36 62 555 0101"),
                  QStringLiteral("  Telefon #2: +36 30 555 0102"),
                  QStringLiteral("  E-mail #1: szabo.katalin@alfoldi-kereskedelmi.example"),
                  QStringLiteral("Kapcsolattartó #2: <Név>"),
                  QStringLiteral("  Név #1: Tóth Gábor"),
                  QStringLiteral("  E-mail #1: toth.gabor@alfoldi-kereskedelmi.example"),
              }));
    // The same view is filled again, this time for one group. The expected list has nothing of the
    // first customer, so filling must replace the old items and not add to them.
    crm.FillContactView("V00002", contact, view);
    EXPECT_EQ(CrmDemoCards(view.Items()),
              (QStringList{QStringLiteral("Kapcsolattartó #1: <Név>"), QStringLiteral("  Név #1: Horváth Éva"),
                           QStringLiteral("  Telefon #1: +36 96 555 0201")}));
    EXPECT_EQ(crm.LastId(TCRMMenedzser::KindAdat), 12);
    // The first customer has two contact persons, and the second is the last instance.
    EXPECT_EQ(crm.LastInstance("V00001"), 2);
    // None of the calls above may have shown a message to the user.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// A member added to the demo's contact group comes after the seeded ones.
TEST_F(CrmDemoTest, AFieldAddedToTheContactGroupIsListedLast)
{
    TCRMMenedzser crm;
    // The new field goes into group 1, the contact group, and uses type 2.
    TCRMMezoStr fax;
    fax.owner = 1;
    fax.tipus = 2;
    fax.nev = QStringLiteral("Fax");
    // The value returned is the new field's id, the next one after the seven of the seed. A
    // failure here ends the test, since the list below would lack the field.
    ASSERT_EQ(crm.AddMezo(fax), 8);
    TStringObjects members;
    crm.ListMezok(members, false, true, 1);
    QStringList names;
    for (const TStringObject& member : members)
        names.append(member.Text);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Név"), QStringLiteral("Telefon"), QStringLiteral("E-mail"),
                                  QStringLiteral("Fax")}));
}

// The demo's own index, as its maker built it.
TEST_F(CrmDemoTest, ThePartnerSearchFindsTheCustomersByTheirContacts)
{
    // Declared before the index, which works on this manager's customer table and so has to be
    // gone first.
    TTopMan files;
    TPartnerIndex index(nullptr);
    index.SetBUgyfel(files.Ugyfel());
    // Both supplementary files are opened before the first search.
    index.OpenUtkieg();
    index.OpenTeleph();
    // The words are in lower case while the cards have capitals, so the search must ignore case.
    // Two of the words are the two parts of one contact's name, so either part is enough to find
    // the customer. The last word expects 0 straight after a hit, which shows that each search
    // replaces the earlier results.
    struct {
        const char* word;
        int found;
    } const cases[] = {{"szabó", 1}, {"horváth", 1}, {"katalin", 1}, {"nincsilyen", 0}};
    for (const auto& c : cases) {
        // The accented letters are UTF-8 in the source and have to be converted as such, or the
        // words would not match.
        index.FindText(QString::fromUtf8(c.word));
        EXPECT_EQ(index.Results().size(), c.found) << c.word;
    }
}

} // namespace
