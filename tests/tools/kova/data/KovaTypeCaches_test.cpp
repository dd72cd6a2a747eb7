// The area, event and message types as KOVA's rows name them: the lookups'
// defaults and errors, the order of the lists, the caches kept until reset,
// and what deleting a type does to the areas and events that had it.
#include "tests/tools/kova/kit/KovaCachesFixture.h"

#include "tools/kova/data/KovaTextBlob.h"

#include <atomic>
#include <functional>
#include <set>
#include <thread>

using namespace kova::data;
using kovatest::Column;
using kovatest::Exec;

namespace {

// Keeps the texts alone, in list order, so one comparison with a QStringList checks content, order
// and length together. The Object half of an entry has to be checked separately.
QStringList Texts(const TStringObjects& list)
{
    QStringList texts;
    for (const TStringObject& item : list)
        texts << item.Text;
    return texts;
}

// Names whose Hungarian order differs from the order of their bytes, upper
// and lower case mixed.
const QStringList kShuffledNames{"Zárás", "Ügyfél", "Csere", "ablak", "Érték", "Cukor", "Olló", "Ödön"};
// Plain byte order would put "Zárás" before "ablak", since capitals come before small letters, and
// the accented initials after all the ASCII ones. "Cukor" comes before "Csere" because "cs" is a
// letter of its own in Hungarian, following "c"; by bytes the "s" would win over the "u".
const QStringList kHungarianOrder{"ablak", "Cukor", "Csere", "Érték", "Olló", "Ödön", "Ügyfél", "Zárás"};

} // namespace

using KovaTypeCachesTest = KovaCachesTest;

TEST_F(KovaTypeCachesTest, AreaTypeNamesAndIcons)
{
    TKovaTypeCaches& types = caches_->Types;
    // The image goes in before LoadImages, so it has a position when the icons are asked for
    // below. InsertImage returns the image's stored ID, which is a different number from that
    // position.
    const int stored = caches_->Images.InsertImage("kék", kovatest::IconFile(Qt::blue));
    caches_->Images.LoadImages();
    const int plain = types.InsertAreaType("Fejlesztés", "", -1);
    const int pictured = types.InsertAreaType("Karbantartás", "", stored);
    // One image was inserted here, so this ID belongs to none: the area type points at an image
    // that cannot be loaded.
    const int lost = types.InsertAreaType("Régi", "", stored + 100);

    // Both 0 and -1 stand for "no type" and give the placeholder text. Any caller passing another
    // number must expect an exception when the type is absent, as 999 shows.
    EXPECT_EQ(types.GetAreaTypeName(0), "(Nincs)");
    EXPECT_EQ(types.GetAreaTypeName(-1), "(Nincs)");
    EXPECT_EQ(types.GetAreaTypeName(pictured), "Karbantartás");
    try {
        types.GetAreaTypeName(999);
        // Reached only if the lookup did not throw. Without it a lookup that returned some text
        // for 999 would let the test pass.
        ADD_FAILURE() << "an absent area type gave a name";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), "Nem található a(z) 999 kódú területtípus rekord.");
    }

    struct Case {
        const char* id;
        int type;
        int imageId;
        int position;
    };
    const int loadedPosition = caches_->Images.ImageIndexOf(stored);
    // Loaded images follow the built-in ones, so the first loaded image sits at BuiltInCount. This
    // is asserted before the table below uses the position as an expected value.
    ASSERT_EQ(loadedPosition, TKovaImages::BuiltInCount);
    // Two cases must be kept apart. An image ID of -1 means that no image was chosen, and the
    // default icon is drawn; an ID that is set but not loaded gives position -1. An absent type
    // counts as one without an image, so the icon lookups do not throw where the name lookup does.
    for (const Case& c : {Case{"no image", plain, -1, TKovaImages::DefaultAreaIcon},
                          Case{"loaded image", pictured, stored, loadedPosition},
                          Case{"image not loaded", lost, stored + 100, -1},
                          Case{"absent type", 999, -1, TKovaImages::DefaultAreaIcon}}) {
        EXPECT_EQ(types.GetAreaTypeImageID(c.type), c.imageId) << c.id;
        EXPECT_EQ(types.GetAreaTypeImageIndex(c.type), c.position) << c.id;
    }
    EXPECT_EQ(types.AreaTypeIndex(999), -1);
}

TEST_F(KovaTypeCachesTest, ListsShowNamesInTheHungarianOrder)
{
    TKovaTypeCaches& types = caches_->Types;
    for (const QString& name : kShuffledNames) {
        // The names go in shuffled, so neither insertion order nor ascending ID can produce the
        // expected list by chance.
        types.InsertAreaType(name, "", -1);
        types.InsertReportType(name, "", -1, -1, 0);
    }
    QStringList areaTypes;
    for (const TAreaType& type : types.AreaTypes())
        areaTypes << type.Caption;
    EXPECT_EQ(areaTypes, kHungarianOrder);
    QStringList reportTypes;
    for (const TReportType& type : types.ReportTypes())
        reportTypes << type.Name;
    EXPECT_EQ(reportTypes, kHungarianOrder);

    // The same list is filled twice without being cleared between. The second comparison is for
    // the whole list, so FillReportTypes must replace the area types and not append to them.
    TStringObjects filled;
    types.FillAreaTypes(filled);
    // The placeholder stands first, outside the sorting: "(Nincs)" would otherwise fall between
    // "Érték" and "Olló".
    EXPECT_EQ(Texts(filled), QStringList{"(Nincs)"} + kHungarianOrder);
    // The two lists carry different objects: area types a plain int, event types a whole
    // TReportType. Code that reads a selection must unpack the matching type; in both, -1 marks
    // the placeholder.
    EXPECT_EQ(filled.front().Object.toInt(), -1);
    types.FillReportTypes(filled);
    EXPECT_EQ(Texts(filled), QStringList{"(Nincs)"} + kHungarianOrder);
    EXPECT_EQ(filled.front().Object.value<TReportType>().ID, -1);
    // Each entry carries its own type.
    for (const TStringObject& item : filled.mid(1))
        EXPECT_EQ(types.GetReportTypeName(item.Object.value<TReportType>().ID), item.Text);
}

TEST_F(KovaTypeCachesTest, CachesKeepWhatTheyReadUntilReset)
{
    TKovaTypeCaches& types = caches_->Types;
    // One row per cache. count reads through the cache, insertBehind writes to the table with
    // plain SQL so that the cache is not told, and reset drops what was read. The lambdas hold
    // types by reference, which lives as long as the array.
    struct Case {
        const char* table;
        std::function<int()> count;
        std::function<void()> insertBehind;
        std::function<void()> reset;
    };
    const Case cases[] = {
        {"ARTYPE", [&] { return int(types.AreaTypes().size()); },
         [&] { Exec(dm_, "INSERT INTO kova.ARTYPE (ID, Caption, Notes, ImgIndex) VALUES (500, 'Más', NULL, -1)"); },
         [&] { types.ResetAreaTypes(); }},
        {"RPTYPES", [&] { return int(types.ReportTypes().size()); },
         [&] {
             Exec(dm_, "INSERT INTO kova.RPTYPES (ID, Name, Notes, ImgIndex, FormID, WType) "
                       "VALUES (500, 'Más', NULL, -1, -1, 0)");
         },
         [&] { types.ResetReportTypes(); }},
        {"MSGTYPE", [&] { return int(types.MessageTypes().size()); },
         [&] { Exec(dm_, "INSERT INTO kova.MSGTYPE (ID, Caption, ImgIndex) VALUES (500, 'Más', -1)"); },
         [&] { types.ResetMessageTypes(); }},
    };
    // One row per table through the class itself, so the numbers below run 1, then 1 with a second
    // row already in the table, then 2 after the reset.
    types.InsertAreaType("Első", "", -1);
    types.InsertReportType("Első", "", -1, -1, 0);
    types.InsertMessageType("Első", -1);
    for (const Case& c : cases) {
        // This first count also makes sure the cache is filled. If it were still unread, the next
        // count would read both rows and give 2.
        EXPECT_EQ(c.count(), 1) << c.table;
        c.insertBehind();
        EXPECT_EQ(c.count(), 1) << c.table << ": read again before the reset";
        c.reset();
        EXPECT_EQ(c.count(), 2) << c.table;
    }
}

TEST_F(KovaTypeCachesTest, NoMessageTypeIsReadOnceAndAnInsertIsSeen)
{
    TKovaTypeCaches& types = caches_->Types;
    // Every listed message looks its type up: an empty table is not read again.
    EXPECT_EQ(types.GetMsgTypeName(-1), QStringLiteral("(Nincs)"));
    // The lookup above has already read the empty table. Row 500 stays unseen, which proves that
    // "read and found empty" is remembered apart from "not read yet"; a test for an empty list
    // alone would read again and find "Más".
    Exec(dm_, "INSERT INTO kova.MSGTYPE (ID, Caption, ImgIndex) VALUES (500, 'Más', -1)");
    EXPECT_EQ(types.GetMsgTypeName(500), QStringLiteral("(Nincs)"));
    types.ResetMessageTypes();
    EXPECT_EQ(types.GetMsgTypeName(500), QStringLiteral("Más"));
    // Unlike the plain SQL insert, this one goes through the class, and the new name is found
    // without the caller resetting anything.
    const int inserted = types.InsertMessageType("Új", -1);
    EXPECT_EQ(types.GetMsgTypeName(inserted), QStringLiteral("Új"));
}

TEST_F(KovaTypeCachesTest, EventTypeLookupsAndRecord)
{
    TKovaTypeCaches& types = caches_->Types;
    const int type = types.InsertReportType("Hibajegy", "Árvíztűrő tükörfúrógép", -1, 7, 2);

    // GetReportTypeName answers with the placeholder for an unknown ID as well as for -1, where
    // GetAreaTypeName throws for an unknown one. Callers that need the error use
    // GetReportTypeNameChecked, tried below with 42.
    EXPECT_EQ(types.GetReportTypeName(-1), "(Nincs)");
    EXPECT_EQ(types.GetReportTypeName(999), "(Nincs)");
    EXPECT_EQ(types.GetReportTypeName(type), "Hibajegy");
    EXPECT_EQ(types.GetReportTypeFormID(type), 7);
    // For an absent event type the form falls back to -1 but WType to 0, so a WType of 0 does not
    // tell whether the type exists.
    EXPECT_EQ(types.GetReportTypeFormID(999), -1);
    EXPECT_EQ(types.GetReportTypeWType(type), 2);
    EXPECT_EQ(types.GetReportTypeWType(999), 0);
    EXPECT_EQ(types.GetReportTypeImageIndex(type), TKovaImages::DefaultEventIcon);
    EXPECT_EQ(types.ReportTypeIndex(999), -1);

    const TReportTypeRecord record = types.GetReportType(type);
    EXPECT_EQ(record.Name, "Hibajegy");
    EXPECT_EQ(record.Notes, "Árvíztűrő tükörfúrógép");
    EXPECT_EQ(record.FormID, 7);
    EXPECT_EQ(record.WType, 2);
    try {
        types.GetReportTypeNameChecked(42);
        ADD_FAILURE() << "an absent event type gave a name";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), "Nem található a(z) 42 kódú eseménytípus rekord.");
    }

    // The form is written twice, 8 by the update and then 9 by SetReportTypeForm, so the 9
    // expected below can come only from the second call. Image 3 was never inserted here.
    types.UpdateReportType(type, "Hiba", "", 3, 8, 1);
    types.SetReportTypeForm(type, 9);
    // Drops the cached list, so the checks that follow see what the two statements wrote to the
    // table.
    types.ResetReportTypes();
    EXPECT_EQ(types.GetReportTypeName(type), "Hiba");
    EXPECT_EQ(types.GetReportTypeImageID(type), 3);
    EXPECT_EQ(types.GetReportTypeImageIndex(type), -1) << "an image that is not loaded draws nothing";
    EXPECT_EQ(types.GetReportTypeFormID(type), 9);
    EXPECT_EQ(types.GetReportType(type).Notes, "");
}

TEST_F(KovaTypeCachesTest, MessageTypeLookups)
{
    TKovaTypeCaches& types = caches_->Types;
    const int first = types.InsertMessageType("Kérdés", -1);
    const int second = types.InsertMessageType("Válasz", 55);
    EXPECT_EQ(types.GetMsgTypeName(first), "Kérdés");
    EXPECT_EQ(types.GetMsgTypeName(999), "(Nincs)");
    EXPECT_EQ(types.GetMsgTypeImageIndex(first), TKovaImages::DefaultMessageIcon);
    // A type without an image and an unknown type share the default icon; only a type whose image
    // ID is set but not loaded gives -1.
    EXPECT_EQ(types.GetMsgTypeImageIndex(999), TKovaImages::DefaultMessageIcon);
    EXPECT_EQ(types.GetMsgTypeImageID(second), 55);
    EXPECT_EQ(types.GetMsgTypeImageIndex(second), -1) << "an image that is not loaded draws nothing";
    EXPECT_EQ(types.MsgTypeIndex(999), -1);
    TStringObjects filled;
    types.FillMessageTypes(filled);
    // Two inserted types and the placeholder. The size is asserted because front() must not be
    // called on an empty list.
    ASSERT_EQ(filled.size(), 3);
    EXPECT_EQ(filled.front().Text, "(Nincs)");
    EXPECT_EQ(filled.front().Object.value<TMessageType>().ID, -1);
}

TEST_F(KovaTypeCachesTest, DeletingATypeLeavesItsAreasAndEventsWithoutOne)
{
    TKovaTypeCaches& types = caches_->Types;
    const int goes = types.InsertAreaType("Megszűnik", "", -1);
    const int stays = types.InsertAreaType("Marad", "", -1);
    // The type to be deleted is given to the first and third area, with an untouched one between,
    // so an update without its condition would show as -1 in the middle. Column reads by ID, which
    // follows the order of insertion.
    kovatest::InsertArea(dm_, "egy", goes);
    kovatest::InsertArea(dm_, "kettő", stays);
    kovatest::InsertArea(dm_, "három", goes);
    types.DeleteAreaType(goes);
    EXPECT_EQ(Column(dm_, "SELECT ArTypeID FROM kova.AREAS ORDER BY ID"), (std::vector<int>{-1, stays, -1}));
    // The type's own row is gone as well, and the other type's row is still there.
    EXPECT_EQ(Column(dm_, "SELECT ID FROM kova.ARTYPE"), std::vector<int>{stays});

    const int goneType = types.InsertReportType("Megszűnik", "", -1, -1, 0);
    const int keptType = types.InsertReportType("Marad", "", -1, -1, 0);
    for (int type : {goneType, keptType, goneType}) {
        const int report = kovatest::InsertReport(dm_, "esemény");
        // InsertReport takes no event type, so it is set afterwards. The arguments follow the
        // question marks: the type first, then the event's ID.
        dm_.ExecWithTwoIDs("UPDATE kova.REPORTS SET RepTypID=? WHERE ID=?", type, report);
    }
    types.DeleteReportType(goneType);
    // Events are kept and only lose their type: goneType, keptType, goneType becomes -1, keptType,
    // -1.
    EXPECT_EQ(Column(dm_, "SELECT RepTypID FROM kova.REPORTS ORDER BY ID"),
              (std::vector<int>{-1, keptType, -1}));
    EXPECT_EQ(Column(dm_, "SELECT ID FROM kova.RPTYPES"), std::vector<int>{keptType});
}

TEST_F(KovaTypeCachesTest, EventTypesAnAreaTypeAllows)
{
    TKovaTypeCaches& types = caches_->Types;
    // Area IDs and area-type IDs apart, so that one taken for the other shows.
    for (int filler = 0; filler < 3; ++filler)
        kovatest::InsertArea(dm_, "más", -1);
    const int areaType = types.InsertAreaType("Szerviz", "", -1);
    const int otherAreaType = types.InsertAreaType("Iroda", "", -1);
    const int area = kovatest::InsertArea(dm_, "Budapest", areaType);
    const int otherArea = kovatest::InsertArea(dm_, "Győr", otherAreaType);
    // Guards the setup: if the two IDs were equal, a method that took an area type where it should
    // take an area would still pass.
    ASSERT_NE(area, areaType);
    // Image, form and WType differ from the defaults, so the entry read from the filled list below
    // shows whether it carries the stored values.
    const int repair = types.InsertReportType("Javítás", "", 4, 6, 1);
    const int check = types.InsertReportType("Bejelentés", "", -1, -1, 0);
    const int other = types.InsertReportType("Egyéb", "", -1, -1, 0);
    types.AddAreaTypeReportType(areaType, repair);
    types.AddAreaTypeReportType(areaType, check);
    types.AddAreaTypeReportType(otherAreaType, other);

    TStringObjects allowed;
    // Takes the area type's ID, not an area's. "Javítás" was linked first but is listed after
    // "Bejelentés", so the list is sorted by name, and "Egyéb" is left out because it is linked to
    // the other area type only.
    types.FillAreaReportTypes(areaType, allowed);
    EXPECT_EQ(Texts(allowed), (QStringList{"(Nincs)", "Bejelentés", "Javítás"}));
    const TReportType repairEntry = allowed[2].Object.value<TReportType>();
    EXPECT_EQ(repairEntry.ID, repair);
    EXPECT_EQ(repairEntry.ImgIndex, 4);
    EXPECT_EQ(repairEntry.FormID, 6);

    // Here the first argument is an area. The area's own type is looked up first, and its links
    // decide: "Budapest" has "Szerviz", which allows the repair but not "Egyéb".
    EXPECT_TRUE(types.IsReportTypeAllowed(area, repair));
    EXPECT_FALSE(types.IsReportTypeAllowed(area, other));
    EXPECT_TRUE(types.IsReportTypeAllowed(otherArea, other));
    EXPECT_FALSE(types.IsReportTypeAllowed(areaType, repair)) << "an area type is no area";

    // The assignment saved again whole, then given up: the old pairs stay.
    dm_.StartTransaction();
    // Takes no area type, so it clears the links of both. The transaction around it is what lets a
    // save that is given up bring them back.
    types.ClearAreaTypeReportTypes();
    types.AddAreaTypeReportType(areaType, other);
    dm_.Rollback();
    // The query comes prepared but not opened; the caller opens and closes it. Column 0 is the
    // area type, column 1 the event type.
    KovaQueryPtr links = types.OpenAreaTypeReportTypeLinks();
    links->Open();
    // A set makes the comparison independent of the order of the rows.
    std::set<std::pair<int, int>> pairs;
    for (; !links->Eof(); links->Next())
        pairs.insert({links->Int(0), links->Int(1)});
    links->Close();
    // With nothing rolled back there would be one pair, areaType with other; with only the insert
    // undone there would be none. All three old pairs show that the clearing was undone too.
    EXPECT_EQ(pairs, (std::set<std::pair<int, int>>{{areaType, repair}, {areaType, check}, {otherAreaType, other}}));
}

TEST_F(KovaTypeCachesTest, AreaTypeMaintenance)
{
    TKovaTypeCaches& types = caches_->Types;
    const int type = types.InsertAreaType("Ügyfélszolgálat", "első sor", 12);
    // Caption, notes and image all change, so a column left out of the update would show its old
    // value.
    types.UpdateAreaType(type, "Ügyfélszolgálat és panasz", "második sor", 13);
    KovaQueryPtr list = types.OpenAreaTypesWithNotes();
    list->Open();
    // Asserted, because the fields below can be read only while the query stands on a row.
    ASSERT_FALSE(list->Eof());
    EXPECT_EQ(list->Text("Caption"), "Ügyfélszolgálat és panasz");
    EXPECT_EQ(list->Int("ImgIndex"), 13);
    // The notes are read as a blob, so the expected text is put into the same stored form by
    // TextBlob before comparing.
    EXPECT_EQ(list->Blob("Notes"), TextBlob("második sor"));
    list->Close();
}

// A worker thread names types while the window thread resets the cache it
// reads: every answer is the type's own name.
TEST_F(KovaTypeCachesTest, ThreadsReadWhileTheCacheIsReset)
{
    TKovaTypeCaches& types = caches_->Types;
    std::vector<int> ids;
    for (int n = 0; n < 20; ++n)
        ids.push_back(types.InsertReportType(QStringLiteral("Típus %1").arg(n, 2, 10, QLatin1Char('0')), "", -1, -1, 0));
    std::atomic<int> wrong{0};
    // Must equal the number of readers started below. Each takes one off as it ends, and the
    // resetting loop runs until 0; a larger start value would never let it finish.
    std::atomic<int> running{3};
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 3; ++reader)
        readers.emplace_back([&] {
            // 300 rounds over 20 types make 6000 lookups for each thread. A lookup that met an
            // emptied cache would answer "(Nincs)" and be counted as wrong.
            for (int round = 0; round < 300; ++round)
                for (size_t n = 0; n < ids.size(); ++n)
                    if (types.GetReportTypeName(ids[n]) != QStringLiteral("Típus %1").arg(int(n), 2, 10, QLatin1Char('0')))
                        ++wrong;
            // Comes last, so that the resets go on for as long as any reader is still looking up
            // names.
            --running;
        });
    while (running > 0)
        types.ResetReportTypes();
    // The readers hold ids, wrong and running by reference, so they must end before these go out
    // of scope. Destroying a std::thread that was not joined would also end the program.
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
}
