// The typed views over the partner file, the task nodes and the users:
// what KOVA's statements read from them is what the records hold.
#include "base/core/CodePage.h"
#include "base/tables/TTopUsersNam.h"
#include "schema/records/PPNODE.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/USERSNAM.h"
#include "schema/records/USERSSTR.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "engine/SqlAccess.h"
#include "tools/kova/data/KovaViews.h"
#include "tools/kova/data/TKovaDM.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A text field blank-padded in the records' code page.
template <size_t N>
void SetText(char (&field)[N], const QString& text)
{
    // The blanks come first and the text is laid over them, with no closing zero. The code page
    // has one byte for a letter, so N is also the length in characters: "anna" fills four bytes
    // and leaves N - 4 blanks. Longer text is cut without a warning.
    std::memset(field, ' ', N);
    const QByteArray bytes = ToCp1250(text);
    std::memcpy(field, bytes.constData(), std::min(N, size_t(bytes.size())));
}

schema::UGYFEL_Record Partner(const QString& code, const QString& name, uint16_t postCode, const QString& city,
                              const QString& street)
{
    // Fields not set below stay zero bytes, not blanks.
    auto record = Zero<schema::UGYFEL_Record>();
    SetText(record.kod, code);
    SetText(record.nev, name);
    record.irsz = postCode;
    SetText(record.varos, city);
    SetText(record.utca, street);
    return record;
}

// FILETIME of a local time: 100-ns units since 1601, UTC.
int64_t FileTimeOf(const QDateTime& local)
{
    // Qt counts milliseconds from 1970 in UTC, so the local offset is already taken off. One
    // millisecond is 10000 units, and the constant is the distance from 1601 to 1970 in the same
    // units: midnight UTC on 1 January 1970 gives exactly that number.
    return local.toMSecsSinceEpoch() * 10000 + 116444736000000000LL;
}

class KovaViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dictionary and the files are in place before the connection is made. Only company 07
        // gets tables, which the test of a missing partner file for 08 depends on.
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("PPNODE.BDT"),
                             QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT")});
        dm_.SetInstallationRoot(installation_.RootDir());
        dm_.Connect(true);
    }

    // Everything but the suffix is fixed, so a test can ask for another year while the folders
    // stay the same.
    kova::data::KovaViewSources Sources(const QString& suffix = QStringLiteral("07")) const
    {
        return {installation_.RootDir(), installation_.CompanyDir(), installation_.ProgramDir(), suffix};
    }

    void AddPartner(schema::UGYFEL_Record record)
    {
        // Writes through the record layer, not through SQL, and opens the file for this call
        // alone. The views are thereby tested against rows that the connection did not write
        // itself.
        TTopFile file(installation_.CompanyDir(), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        InsertRecord(&file, record);
    }

    // Every row of a statement, its columns as text.
    std::vector<QStringList> Rows(const QString& sql)
    {
        kova::data::KovaQueryPtr query = dm_.GetQuery(sql);
        query->Open();
        std::vector<QStringList> rows;
        for (; !query->Eof(); query->Next()) {
            QStringList row;
            // NULL gets a text of its own, because Text alone could not tell it from an empty
            // field, and the tests below depend on the difference.
            for (int column = 0; column < query->FieldCount(); ++column)
                row << (query->IsNull(column) ? QStringLiteral("<null>") : query->Text(column));
            rows.push_back(row);
        }
        query->Close();
        return rows;
    }

    // Declared before dm_, so it is destroyed after it: the connection goes while the installation
    // it reads still exists.
    TTestInstallation installation_;
    kova::data::TKovaDM dm_;
};

TEST_F(KovaViews, PartnersReadBackAsWrittenAndOnesSavedLaterAreSeen)
{
    AddPartner(Partner(QStringLiteral("000001"), QStringLiteral("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP KFT"), 9021,
                       QStringLiteral("Győr"), QStringLiteral("Fő utca 1.")));
    AddPartner(Partner(QStringLiteral("000002"), QStringLiteral("Kis Bt"), 0, QString(), QString()));
    // The object is kept to the end of the test, since the statements below name its view.
    kova::data::TKovaViews views(Sources());
    EXPECT_EQ(views.PartnerView(), QStringLiteral("UGYFEL07"));
    // The view's names differ from the record's: cim shows varos and cim1 shows utca, as the
    // expected rows prove. The blanks that pad the fields are not part of the text read back.
    const QString select = QStringLiteral("SELECT kod, nev, irsz, cim, cim1 FROM UGYFEL07 ORDER BY kod");
    EXPECT_EQ(Rows(select),
              (std::vector<QStringList>{
                  {"000001", QStringLiteral("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP KFT"), "9021", QStringLiteral("Győr"),
                   QStringLiteral("Fő utca 1.")},
                  {"000002", "Kis Bt", "0", "", ""}}));
    // Saved after the views were made. The same statement finds it, so the view reads the file
    // anew and holds no copy from the time it was created.
    AddPartner(Partner(QStringLiteral("000003"), QStringLiteral("Új Kft"), 1111, QStringLiteral("Pécs"), QString()));
    const auto rows = Rows(select);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (QStringList{"000003", QStringLiteral("Új Kft"), "1111", QStringLiteral("Pécs"), ""}));
    // A search by the folded name, as the partner look-ups do.
    kova::data::KovaQueryPtr search = dm_.GetQuery(QStringLiteral("SELECT kod FROM UGYFEL07 WHERE fold_key(nev) LIKE ?"));
    // The folded name has no accents, so "ÁRVÍZTŰRŐ" begins with "ARVIZ" and matches. Parameters
    // are numbered from 1, while the columns read below start at 0.
    search->BindText(1, QStringLiteral("ARVIZ%"));
    search->Open();
    ASSERT_EQ(search->RecordCount(), 1);
    EXPECT_EQ(search->Text(0), QStringLiteral("000001"));
    search->Close();
}

TEST_F(KovaViews, TaskNodesUsersAndTheirGroups)
{
    {
        // The block ends before the views are made, so the three file objects are gone by the time
        // SQL reads the records.
        TTopFile nodes(installation_.CompanyDir(), QStringLiteral("PPNODE.BDT"), 0, nullptr);
        auto node = Zero<schema::PPNODE_Record>();
        node.NodeID = 5;
        SetText(node.Caption, QStringLiteral("Ajánlat összeállítása"));
        node.UserID = 2;
        InsertRecord(&nodes, node);

        TTopUsersNam users(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        auto anna = Zero<schema::USERSNAM_Record>();
        anna.id = 1;
        SetText(anna.nev, QStringLiteral("anna"));
        // Blank-padded here, while the group's long name below is left as zero bytes. Both are
        // expected to read as empty text.
        SetText(anna.hosszunev, QString());
        SetText(anna.email, QStringLiteral("anna@example.com"));
        // The only record with aktiv set; the other two keep 0 and are expected as Enabled 0.
        anna.aktiv = 1;
        InsertRecord(&users, anna);
        auto bela = Zero<schema::USERSNAM_Record>();
        bela.id = 2;
        bela.tipus = 0;
        SetText(bela.nev, QStringLiteral("bela"));
        SetText(bela.hosszunev, QStringLiteral("Nagy Béla"));
        // A local time with hours and minutes, so that an error in the time zone or a lost time of
        // day shows when it is read back.
        const int64_t away = FileTimeOf(QDateTime(QDate(2027, 1, 15), QTime(8, 30)));
        std::memcpy(bela.tavol, &away, sizeof away);
        InsertRecord(&users, bela);
        auto group = Zero<schema::USERSNAM_Record>();
        group.id = 10;
        group.tipus = 1;
        SetText(group.nev, QStringLiteral("csoport"));
        InsertRecord(&users, group);

        TTopFile links(installation_.ProgramDir(), QStringLiteral("USERSSTR.DAT"), 0, nullptr);
        auto link = Zero<schema::USERSSTR_Record>();
        link.tag = 2;
        link.szulo = 10;
        link.nezet = 5;
        InsertRecord(&links, link);
        // The record object is used again, so all three fields are set anew; one left out would
        // carry the value of the first link.
        link.tag = 1;
        link.szulo = -1;
        link.nezet = 0;
        InsertRecord(&links, link);
    }
    kova::data::TKovaViews views(Sources());
    // The statements use the views' own column names, not those of the record, for example
    // LogonNam for nev and Enabled for aktiv.
    EXPECT_EQ(Rows(QStringLiteral("SELECT NodeID, Caption, UserID FROM PPNODE")),
              (std::vector<QStringList>{{"5", QStringLiteral("Ajánlat összeállítása"), "2"}}));
    // An empty long name is empty, not NULL: the user cache then shows the
    // login name.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, LogonNam, LongName, Email, Enabled, ObjType FROM USERSNAM ORDER BY ID")),
              (std::vector<QStringList>{{"1", "anna", "", "anna@example.com", "1", "0"},
                                        {"2", "bela", QStringLiteral("Nagy Béla"), "", "0", "0"},
                                        {"10", "csoport", "", "", "0", "1"}}));
    kova::data::KovaQueryPtr away = dm_.GetQuery(QStringLiteral("SELECT ID, Outoffic FROM USERSNAM ORDER BY ID"));
    away->Open();
    ASSERT_EQ(away->RecordCount(), 3);
    // The rows come by ID, so the first is anna, whose tavol was left at zero: a zero file time
    // becomes NULL, not a date in 1601.
    EXPECT_TRUE(away->IsNull(1));
    away->Next();
    EXPECT_EQ(away->DateTime(1), QDateTime(QDate(2027, 1, 15), QTime(8, 30)));
    away->Close();
    // In this view tag is read as UserID, szulo as ParentID and nezet as SType. The link with tag
    // 1 was written second but comes first by UserID.
    EXPECT_EQ(Rows(QStringLiteral("SELECT UserID, ParentID, SType FROM USERSSTR ORDER BY UserID")),
              (std::vector<QStringList>{{"1", "-1", "0"}, {"2", "10", "5"}}));
}

TEST_F(KovaViews, ABadYearOrAMissingFileIsRefusedInWords)
{
    // The suffix becomes part of the view's name, as in UGYFEL07, so it must be exactly two
    // digits. The list tries one too short, one too long, a letter, nothing at all and a quote
    // mark.
    for (const char* suffix : {"7", "071", "a7", "", "0'"}) {
        SCOPED_TRACE(suffix);
        EXPECT_THROW(kova::data::TKovaViews views(Sources(QString::fromLatin1(suffix))), kova::data::EKovaException);
    }
    // No partner file of 08.
    try {
        kova::data::TKovaViews views(Sources(QStringLiteral("08")));
        ADD_FAILURE() << "made without UGYFEL08.BDT";
    } catch (const kova::data::EKovaException& error) {
        // Here the suffix is well formed and only the file is absent. The message has to name that
        // file, so a user can tell which one is missing.
        EXPECT_TRUE(error.Message().contains(QStringLiteral("UGYFEL08.BDT"))) << qPrintable(error.Message());
    }
}

TEST_F(KovaViews, AViewThatCannotBeMadeLeavesNoneOfTheOthersBehind)
{
    // The test relies on views that belong to the connection, so it does not apply to the server
    // dialect.
    if (engine::SqlDialectOf(installation_.RootDir().toStdString()) == engine::SqlDialect::Server)
        GTEST_SKIP() << "the server's views stay in the store";
    // A table of the connection's own under a view's name.
    kova::data::KovaQueryPtr table = dm_.GetQuery(QStringLiteral("CREATE TEMP TABLE PPNODE (x INTEGER)"));
    // The name PPNODE is now taken on this connection, so making the task-node view fails partway
    // through the constructor.
    table->Exec();
    EXPECT_THROW(kova::data::TKovaViews views(Sources()), kova::data::EKovaDatabaseError);
    // The partner view, made before, went with the failure: it would name
    // a store no longer kept on the connection.
    EXPECT_THROW(dm_.GetQuery(QStringLiteral("SELECT count(*) FROM UGYFEL07"))->Open(), kova::data::EKovaDatabaseError);
    // The connection outlives the test: later tests make their views.
    dm_.GetQuery(QStringLiteral("DROP TABLE temp.PPNODE"))->Exec();
}

}  // namespace
