// The bytes of a store and of an event file exactly as written.
#include "SFSTestKit.h"

#include "base/core/CodePage.h"
#include "base/sfs/TllSFE.h"

#include <QDateTime>

using namespace sfstest;

namespace {

class SFSFileFormat : public TStoreFolder {};

TEST_F(SFSFileFormat, ANewStoreIsItsHeaderOfEightyEightBytes)
{
    const TDateTime before = NowDateTime();
    auto store = Store(QStringLiteral("IK-2004-17.sfs"), SFSVersionControl);
    const QByteArray bytes = FileBytes(store->FileName());
    ASSERT_EQ(bytes.size(), 88);
    // The header is three letters, a two-byte version, two dates, the kind, the installation
    // number, the owner, the position of the first entry and 50 zero bytes: 5 + 16 + 1 + 4 + 4 + 8
    // + 50 = 88.
    EXPECT_EQ(bytes.left(5), QByteArray("SFS\x01\x00", 5));
    const double created = DateAt(bytes, 5);
    // Dates count in days, so the upper limit below is five seconds; the lower one allows for
    // rounding.
    EXPECT_GE(created, before - 1e-6);
    EXPECT_LT(created - before, 1.0 / 86400.0 * 5);
    // Both stamps start out equal; the second one moves on with later changes.
    EXPECT_EQ(DateAt(bytes, 13), created);
    EXPECT_EQ(bytes.at(21), char(SFSVersionControl));
    EXPECT_EQ(At<int32_t>(bytes, 22), 7);
    EXPECT_EQ(At<int32_t>(bytes, 26), 42);
    EXPECT_EQ(At<int64_t>(bytes, 30), 88);
    EXPECT_EQ(bytes.mid(38), QByteArray(50, '\0'));
    EXPECT_EQ(store->Kind(), SFSVersionControl);
    EXPECT_EQ(store->EntryCount(), 0);
}

TEST_F(SFSFileFormat, AnExistingStoreKeepsItsOwnKindAndNumbers)
{
    Store(QStringLiteral("a.sfs"), SFSLogged);
    // The kind and numbers passed in apply to a new file. An existing one is opened with those in
    // its header, here 7 and 42.
    auto again = std::make_unique<TllSFS>(PathOf(QStringLiteral("a.sfs")), SFSNormal, 99, 98, 1, QStringLiteral("x"));
    EXPECT_EQ(again->Kind(), SFSLogged);
    EXPECT_EQ(again->InstallationNo(), 7);
    EXPECT_EQ(again->OwnerId(), 42);
}

TEST_F(SFSFileFormat, EntriesAreChainedFromEightyEight)
{
    auto store = Store(QStringLiteral("a.sfs"), SFSNormal);
    const TDateTime date = March15(10, 20, 30);
    Add(*store, QStringLiteral("sub"), QStringLiteral("árvíztűrő.txt"), "123456789", date);
    QByteArray bytes = FileBytes(store->FileName());
    const QByteArray folder = ToCp1250(u"\\sub\\");
    const QByteArray name = ToCp1250(u"árvíztűrő.txt");
    // The 50 fixed bytes include the two four-byte text lengths. With 5 bytes of folder and 13 of
    // name the entry header is 68 bytes long, and the body starts at 156.
    const qsizetype headerLength = 50 + folder.size() + name.size();
    // In front of the 9 bytes of text the body has a compression flag and an eight-byte original
    // length, 9 bytes together, which makes 174 in total.
    ASSERT_EQ(bytes.size(), 88 + headerLength + 9 + 9);
    EXPECT_EQ(bytes.at(88), char(SFSFileEntry));
    EXPECT_EQ(bytes.at(89), char(SFSInForce));
    EXPECT_EQ(DateAt(bytes, 90), date);
    EXPECT_EQ(At<int64_t>(bytes, 98), headerLength);
    // Zero marks the last entry of the chain.
    EXPECT_EQ(At<int64_t>(bytes, 106), 0);
    EXPECT_EQ(At<int64_t>(bytes, 114), 88 + headerLength);
    // The body length counts the data alone, without the 9 bytes in front of it.
    EXPECT_EQ(At<int64_t>(bytes, 122), 9);
    EXPECT_EQ(At<int32_t>(bytes, 130), folder.size());
    EXPECT_EQ(bytes.mid(134, folder.size()), folder);
    EXPECT_EQ(At<int32_t>(bytes, 134 + folder.size()), name.size());
    EXPECT_EQ(bytes.mid(138 + folder.size(), name.size()), name);
    const qsizetype body = 88 + headerLength;
    EXPECT_EQ(bytes.at(body), '\0');
    EXPECT_EQ(At<int64_t>(bytes, body + 1), 9);
    EXPECT_EQ(bytes.mid(body + 9), QByteArray("123456789"));

    const qint64 oldEnd = bytes.size();
    Add(*store, QStringLiteral("sub"), QStringLiteral("b.txt"), "x", date);
    bytes = FileBytes(store->FileName());
    EXPECT_EQ(At<int64_t>(bytes, 106), oldEnd) << "the first entry leads to the second";
    EXPECT_EQ(At<int64_t>(bytes, oldEnd + 18), 0);
    EXPECT_GT(DateAt(bytes, 13), DateAt(bytes, 5)) << "the change stamp moves on";

    TllSFS reread(store->FileName(), SFSNormal, 0, 0, 1, QStringLiteral("x"));
    ASSERT_EQ(reread.EntryCount(), 2);
    EXPECT_EQ(reread.GetEntry(0).Name, QStringLiteral("árvíztűrő.txt"));
    EXPECT_EQ(reread.GetEntry(1).Position, oldEnd);
}

TEST_F(SFSFileFormat, LongerDocumentsAreOneZlibStreamUnlessTurnedOff)
{
    auto store = Store(QStringLiteral("a.sfs"), SFSNormal);
    const QByteArray ten("0123456789");
    // Nine bytes are stored plain in the chain test above; ten are already packed, so the limit
    // lies between them.
    Add(*store, {}, QStringLiteral("ten.txt"), ten, March15(1, 2, 3));
    QByteArray bytes = FileBytes(store->FileName());
    TllSFSPageHeaderStr entry = store->GetEntry(0);
    EXPECT_EQ(bytes.at(entry.BodyOffset), '\x01');
    // The prefix keeps the original length of 10, while the entry header holds the packed length.
    EXPECT_EQ(At<int64_t>(bytes, entry.BodyOffset + 1), 10);
    const QByteArray data = bytes.mid(entry.BodyOffset + 9);
    EXPECT_EQ(data.left(2), QByteArray("\x78\xDA"));
    EXPECT_EQ(At<int64_t>(bytes, entry.Position + 34), data.size());
    EXPECT_EQ(entry.BodyLength, data.size());
    EXPECT_EQ(Extracted(*store, {}, QStringLiteral("ten.txt"), 0), ten);

    QString asked;
    store->OnCompress = [&asked](TllSFS*, const QString& name, bool& compress) {
        // The handler gets the trimmed name and a flag already set to true, which it may clear for
        // this document.
        asked = name;
        EXPECT_TRUE(compress);
        compress = false;
    };
    Add(*store, {}, QStringLiteral(" plain.txt "), ten, March15(1, 2, 3));
    EXPECT_EQ(asked, QStringLiteral("plain.txt"));
    bytes = FileBytes(store->FileName());
    entry = store->GetEntry(1);
    EXPECT_EQ(bytes.at(entry.BodyOffset), '\0');
    EXPECT_EQ(entry.BodyLength, 10);
    EXPECT_EQ(bytes.mid(entry.BodyOffset + 9), ten);
}

TEST_F(SFSFileFormat, ALogEntryHoldsKindUserTimeNameAndText)
{
    auto store = Store(QStringLiteral("a.sfs"), SFSLogged, 5, QStringLiteral(" Kiss Ödön "));
    const TDateTime before = NowDateTime();
    Add(*store, {}, QStringLiteral("a.txt"), "abc", March15(10, 20, 30), QStringLiteral(" első "));
    ASSERT_EQ(store->EntryCount(), 2);
    const TllSFSPageHeaderStr log = store->GetEntry(1);
    const QByteArray bytes = FileBytes(store->FileName());
    EXPECT_EQ(log.EntryType, SFSLogEntry);
    EXPECT_EQ(log.Status, SFSInForce);
    // The log entry has the date of the version it belongs to; the time of writing is in its body.
    EXPECT_EQ(log.Date, March15(10, 20, 30));
    const QByteArray user = ToCp1250(u"Kiss Ödön");
    const QByteArray text = ToCp1250(u"első");
    // 21 is one byte of kind, four of user id, eight of time and two four-byte text lengths. With
    // 9 bytes of user and 4 of text the body is 34 bytes, with no compression flag in front.
    EXPECT_EQ(log.BodyLength, 21 + user.size() + text.size());
    const qsizetype body = log.BodyOffset;
    EXPECT_EQ(bytes.at(body), char(SFSLogAdded));
    EXPECT_EQ(At<int32_t>(bytes, body + 1), 5);
    EXPECT_GE(DateAt(bytes, body + 5), before - 1e-6);
    EXPECT_EQ(bytes.mid(body + 13), QByteArray("\x09\0\0\0", 4) + user + QByteArray("\x04\0\0\0", 4) + text);
}

TEST_F(SFSFileFormat, ANewEventFileIsSeventyOneBytes)
{
    TllSFE events(PathOf(QStringLiteral("a.sfs")));
    const QByteArray bytes = FileBytes(PathOf(QStringLiteral("EVENTS.SFE")));
    // The start is built like that of a store, 5 bytes and two dates, and 50 zero bytes follow: 5
    // + 16 + 50 = 71. The file stands beside the store under its fixed name.
    ASSERT_EQ(bytes.size(), 71);
    EXPECT_EQ(bytes.left(5), QByteArray("SFE\x01\x00", 5));
    EXPECT_EQ(DateAt(bytes, 13), DateAt(bytes, 5));
    EXPECT_EQ(bytes.mid(21), QByteArray(50, '\0'));
}

TEST_F(SFSFileFormat, AnEventRecordIsItsFixedBytesAndFiveStrings)
{
    TllSFE events(PathOf(QStringLiteral("a.sfs")));
    events.Add(PathOf(QStringLiteral("a.sfs")), QStringLiteral("sub"), QStringLiteral("b.txt"), March15(10, 20, 30, 700),
               1, 3, 42, QStringLiteral("Éva"), {});
    const QByteArray bytes = FileBytes(events.FileName());
    QByteArray expected;
    expected.append('\x01');
    // The 700 milliseconds passed to Add are dropped in the record.
    const double date = March15(10, 20, 30);
    expected.append(reinterpret_cast<const char*>(&date), 8);
    expected.append("\x03\0\0\0\x2A\0\0\0", 8);
    // Each string follows its four-byte length. The store goes in without its path, the folder in
    // its normal form, and the empty text as a bare length of 0.
    for (const QByteArray& text : {QByteArray("a.sfs"), QByteArray("\\sub\\"), QByteArray("b.txt"), ToCp1250(u"Éva"),
                                   QByteArray()}) {
        const int32_t length = int32_t(text.size());
        expected.append(reinterpret_cast<const char*>(&length), 4);
        expected.append(text);
    }
    EXPECT_EQ(bytes.mid(71), expected);
}

} // namespace
