// The tree of the bills of materials: the roots the filter lets through, in
// key order, their loading under the progress form, and the children of a
// node.
#include "app/production/bom/BomTree.h"
#include "app/production/bom/TAnyagnormaThread.h"
#include "app/production/bom/TBomTreeModel.h"

#include "base/containers/TfrmMsg.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"


#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds a small company of articles, bill headers and bill lines, then reads it back as filtered
// roots, as a modal loading run, as the children of one node, and through the tree model. The
// fixture writes its records through man_, and most tests read through the same object, so a
// record added inside a test is seen by the next read. Shown turns a node into one string, which
// lets order, variant and both names be checked in a single comparison.
void BomTreePut(char* field, int width, const char* text)
{
    // The length is taken after encoding because the field width counts bytes: "tölgy" is 5 bytes
    // in CP1250 but 6 in UTF-8. The copy takes the whole encoded text, so callers keep it within
    // width.
    const QByteArray stored = ToCp1250(QString::fromUtf8(text));
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, stored.constData(), size_t(stored.size()));
}

// Lengths are given explicitly because the fields are padded, not terminated. A missing variant
// name leaves a trailing slash, as in "LAB/0/Asztalláb/".
QString Shown(const TBomNodeRecord& node)
{
    return QStringLiteral("%1/%2/%3/%4")
        .arg(FromCp1250(QByteArrayView(node.kod, 8)).trimmed())
        .arg(node.varia)
        .arg(FromCp1250(QByteArrayView(node.cnev, 40)).trimmed())
        .arg(FromCp1250(QByteArrayView(node.nev, 20)).trimmed());
}

class BomTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("STRFEJ.BDT"), QStringLiteral("STRTET.BDT"), QStringLiteral("CTORZS.BDT"),
                             QStringLiteral("FIELDEF.BDT"), QStringLiteral("CTKIEG.BDT")});
        PrgIni().DataDir = installation_.CompanyDir();
        InsertFieldDefs({{.Table = "CTORZS", .Index = 1, .Code = "ANY", .Type = 's', .Max = 20, .Caption = "Anyag"},
                         {.Table = "CTORZS", .Index = 2, .Code = "SZN", .Type = 's', .Max = 20, .Caption = "Szín"}});
        AddArticle("ASZTAL", "Irodai asztal", "tölgy");
        AddArticle("LAP", "Asztallap", "tölgy furnér");
        AddArticle("LAB", "Asztalláb", "");
        AddArticle("CSAVAR", "Csavar", "acél");
        AddArticle("SZEK", "Irodai szék", "bükk");
        AddArticle("NINCSFEJ", "Fej nélküli", "");
        // Headers go in out of key order, SZEK 2 first and SZEK 1 last, so a list in insertion
        // order would not pass for one in key order.
        AddHeader("SZEK", 2, "Kárpitos", 0);
        AddHeader("ASZTAL", 1, "Alap", 2);
        AddLine("ASZTAL", 1, 1, "LAP", 1);
        AddLine("ASZTAL", 1, 2, "LAB", 0);
        AddHeader("LAP", 1, "Lap", 2);
        AddLine("LAP", 1, 1, "CSAVAR", 0);
        AddLine("LAP", 1, 2, "NINCSFEJ", 3);  // a sub-assembly without header
        AddHeader("ARVA", 1, "Árva", 0);      // its article is gone
        AddHeader("SZEK", 1, "Egyszerű", 0);
    }

    void AddArticle(const char* code, const char* name, const char* material)
    {
        auto article = Zero<schema::CTORZS_Record>();
        BomTreePut(article.ckod, 8, code);
        BomTreePut(article.cnev, 40, name);
        BomTreePut(article.mee, 2, "db");
        article.stat = 1;
        InsertRecord(man_.Ctorzs(), article);
        // Without a material no user-field record is written at all, so LAB and NINCSFEJ stand for
        // articles that have none.
        if (!*material)
            return;
        TCtkiegx values(man_.Ctkieg(), nullptr);
        values.ReadRecord(article.ckod);
        // The code is copied in after the read, so the new record carries its key whatever the
        // read left in the buffer.
        std::memcpy(values.Buffer(), article.ckod, 8);
        const QByteArray text = ToCp1250(QString::fromUtf8(material));
        // The value is stored with a leading length byte: "tölgy" becomes a byte of 5 and then its
        // five characters. Field 1 is the definition captioned "Anyag".
        values.SetFieldValue(char(text.size()) + text, 1);
        // A failed ASSERT leaves this helper only; SetUp carries on with the next article.
        ASSERT_TRUE(values.Post());
    }
    // The line count goes into db as given and is not derived from the lines added, so callers
    // keep the two in step or let them differ on purpose.
    void AddHeader(const char* code, uint8_t variant, const char* name, uint8_t lines)
    {
        auto header = Zero<schema::STRFEJ_Record>();
        BomTreePut(header.kod, 8, code);
        header.varia = variant;
        BomTreePut(header.nev, 20, name);
        header.db = lines;
        InsertRecord(man_.Strfej(), header);
    }
    // fkod and fvaria name the bill that owns the line, kod and varia the component on it.
    // Swapping them would hang the component's bill under its own part.
    void AddLine(const char* owner, uint8_t ownerVariant, uint8_t line, const char* code, uint8_t variant)
    {
        auto row = Zero<schema::STRTET_Record>();
        BomTreePut(row.fkod, 8, owner);
        row.fvaria = ownerVariant;
        row.sor = line;
        BomTreePut(row.kod, 8, code);
        row.varia = variant;
        InsertRecord(man_.Strtet(), row);
    }
    // The predicate answers false throughout, so the run goes to the end of the headers. Messages
    // are collected in the caller's list, separately from the roots.
    QStringList Roots(const TBomFilter& filter, QStringList& messages)
    {
        QStringList roots;
        LoadBomRoots(
            man_, filter, [] { return false; }, [&](const TBomNodeRecord& node) { roots << Shown(node); }, messages);
        return roots;
    }

    // Members are destroyed in reverse order, so man_ goes before the installation whose tables it
    // uses.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
};

TEST_F(BomTreeTest, TheRootsAreTheHeadersInKeyOrderWhoseArticlePassesTheFilter)
{
    // Both kinds of filter look for a part of the text: "furnér" finds "tölgy furnér", and "lap"
    // finds "Asztallap". When name and field are both given, a root has to satisfy both.
    const struct {
        const char* what;
        TBomFilter filter;
        QStringList roots;
    } cases[] = {
        {"no filter",
         {},
         {"ASZTAL/1/Irodai asztal/Alap", "LAP/1/Asztallap/Lap", "SZEK/1/Irodai szék/Egyszerű",
          "SZEK/2/Irodai szék/Kárpitos"}},
        {"a part of the name", {QStringLiteral("Irodai"), {}},
         {"ASZTAL/1/Irodai asztal/Alap", "SZEK/1/Irodai szék/Egyszerű", "SZEK/2/Irodai szék/Kárpitos"}},
        {"the name case-sensitively", {QStringLiteral("irodai"), {}}, {}},
        {"one user-field row", {QString(), {{QStringLiteral("Anyag"), QStringLiteral("tölgy")}}},
         {"ASZTAL/1/Irodai asztal/Alap", "LAP/1/Asztallap/Lap"}},
        {"name and field", {QStringLiteral("lap"), {{QStringLiteral("Anyag"), QStringLiteral("furnér")}}},
         {"LAP/1/Asztallap/Lap"}},
        {"an empty field holds nothing", {QString(), {{QStringLiteral("Szín"), QStringLiteral("")}}},
         {"ASZTAL/1/Irodai asztal/Alap", "LAP/1/Asztallap/Lap", "SZEK/1/Irodai szék/Egyszerű",
          "SZEK/2/Irodai szék/Kárpitos"}},
    };
    for (const auto& c : cases) {
        // A fresh list for each case, since messages left from the previous one would break the
        // comparison below.
        QStringList messages;
        EXPECT_EQ(Roots(c.filter, messages), c.roots) << c.what;
        // The orphan header is reported under each filter, even one that lets no root through, so
        // the missing article is noticed independently of the filter's result.
        EXPECT_EQ(messages, QStringList{QStringLiteral("Nem található cikk (ARVA)")}) << c.what;
    }
    QStringList messages;
    // A caption that no field definition has raises an exception instead of giving an empty list.
    EXPECT_THROW(Roots({QString(), {{QStringLiteral("Nincs ilyen"), QStringLiteral("x")}}}, messages),
                 EBorvikaException);
}

TEST_F(BomTreeTest, TheLoadingHandsTheRootsToTheWindowThreadInKeyOrder)
{
    QStringList roots;
    QString shownMessage;
    // The handler is set up before the load because LoadBomTree does not return while the message
    // is open; rejecting the form lets it finish.
    WhenModal<TfrmMsg>([&](TfrmMsg* form) {  // the missing article, told at the end
        shownMessage = form->Text();
        form->reject();
    });
    // The result is true although an article was missing, so the message does not count as a
    // failed load. roots is a plain list without a lock, which relies on the callback running on
    // the test's own thread.
    EXPECT_TRUE(LoadBomTree(nullptr, {QStringLiteral("Irodai"), {}},
                            [&](const TBomNodeRecord& node) { roots << Shown(node); }));
    EXPECT_EQ(roots, (QStringList{"ASZTAL/1/Irodai asztal/Alap", "SZEK/1/Irodai szék/Egyszerű",
                                  "SZEK/2/Irodai szék/Kárpitos"}));
    EXPECT_EQ(shownMessage.trimmed(), QStringLiteral("Nem található cikk (ARVA)"));
}

TEST_F(BomTreeTest, AChildIsAnItemAndASubAssemblyWithAHeaderHasItemsOfItsOwn)
{
    TBomNodeRecord root{};
    // The key field is 8 bytes padded with spaces, so each literal is written out to that width.
    // The variant set below stays 1 for all the bills looked up in this test.
    std::memcpy(root.kod, "ASZTAL  ", 8);
    root.varia = 1;
    QStringList shown;
    std::vector<bool> hasItems;
    for (const TBomChild& child : BomChildren(man_, root)) {
        shown << Shown(child.Node);
        hasItems.push_back(child.HasItems);
    }
    EXPECT_EQ(shown, (QStringList{"LAP/1/Asztallap/Lap", "LAB/0/Asztalláb/"}));
    EXPECT_EQ(hasItems, (std::vector<bool>{true, false}));
    std::memcpy(root.kod, "LAP     ", 8);
    // LAP has two lines: CSAVAR is kept, while NINCSFEJ asks for variant 3, which has no header.
    EXPECT_EQ(BomChildren(man_, root).size(), 1u) << "the sub-assembly without header is left out";
    AddLine("SZEK", 1, 1, "ELTUNT", 0);  // a line beyond db 0 is not read
    std::memcpy(root.kod, "SZEK    ", 8);
    EXPECT_TRUE(BomChildren(man_, root).empty());
    // The counterpart of SZEK: the same missing article, but with db 1 the line is read and the
    // lookup fails with an exception.
    AddHeader("ROSSZ", 1, "", 1);
    AddLine("ROSSZ", 1, 1, "ELTUNT", 0);
    std::memcpy(root.kod, "ROSSZ   ", 8);
    try {
        BomChildren(man_, root);
        // Reached only if no exception came, which would otherwise let the test pass unnoticed.
        ADD_FAILURE();
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található cikk (ELTUNT)"));
    }
}

} // namespace

namespace {

TEST_F(BomTreeTest, ABillMetAgainOnItsOwnWayDownIsShownWithoutChildren)
{
    // This closes the circle ASZTAL, LAP, ASZTAL. The header of LAP still says 2 lines, so the
    // third is not read until db is raised below.
    AddLine("LAP", 1, 3, "ASZTAL", 1);  // old data: the top holds the sheet, the sheet the top
    auto header = Zero<schema::STRFEJ_Record>();
    BomTreePut(header.kod, 8, "LAP");
    header.varia = 1;
    uint8_t key[255] = {};
    // Nine bytes take the code and the variant byte that follows it in the record, giving "LAP",
    // five spaces and 1 as the key.
    std::memcpy(key, header.kod, 9);
    man_.Strfej()->DataLen = sizeof header;
    // The update applies to the record this read has positioned on, so the read comes first. It
    // also fills the whole record, and the update then changes nothing but db.
    ASSERT_TRUE(man_.Strfej()->btrv(engine::op::kGetEqual, &header, 0, key));
    header.db = 3;
    ASSERT_TRUE(man_.Strfej()->btrv(engine::op::kUpdate, &header, 0, key));
    TBomTreeModel tree(man_);
    TBomNodeRecord root{};
    std::memcpy(root.kod, "ASZTAL  ", 8);
    root.varia = 1;
    const QModelIndex top = tree.AddRoot(root);
    // Children are loaded on request, so the index of the first child is taken after the fetch.
    tree.fetchMore(top);
    const QModelIndex sheet = tree.index(0, 0, top);
    ASSERT_TRUE(tree.hasChildren(sheet));
    tree.fetchMore(sheet);
    // Three lines give two rows because NINCSFEJ is still left out.
    ASSERT_EQ(tree.rowCount(sheet), 2) << "the screw and the top again";
    const QModelIndex again = tree.index(1, 0, sheet);
    EXPECT_EQ(tree.data(again, Qt::DisplayRole).toString(), QStringLiteral("ASZTAL"));
    // ASZTAL 1 is already on the path from the root, so the descent stops here; otherwise each
    // fetch could open another round of the same two bills.
    EXPECT_FALSE(tree.hasChildren(again));
    EXPECT_FALSE(tree.canFetchMore(again));
}

} // namespace
