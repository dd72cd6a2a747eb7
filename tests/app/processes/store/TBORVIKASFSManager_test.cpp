// The process manager's store window: opening an item's store with the
// rights of its box and the access level, and the picture stamps drawn from
// the item and its voucher.
#include "tests/app/processes/store/StoreFixture.h"

#include "app/processes/store/StoreStamps.h"
#include "base/core/NumberText.h"
#include "base/imageview/TllImageView.h"
#include "base/settings/InstallationNo.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QSet>

namespace {

using namespace storetest;
using S = TSFSManagerSwitch;

class StoreWindowTest : public StoreTest {};

QString Raised(TStoreWindow& window, const QString& fileName, int32_t item, int32_t box, bool requireName)
{
    try {
        window.OpenStore(fileName, item, false, box, requireName);
    } catch (const Exception& error) {
        return error.Message();
    }
    return QString();
}

int LineHeight()
{
    QFont font;
    font.setStyleStrategy(QFont::NoAntialias);
    return QFontMetrics(font).boundingRect(QStringLiteral("Wj")).height();
}

QSet<QRgb> Colours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

} // namespace

// The three refusals come before the store is touched: no file is made and
// the window holds no store.
TEST_F(StoreWindowTest, OpeningIsRefusedBeforeTheStoreIsTouched)
{
    StoreBox(9901, kStoreRights);
    const QString existing = MakeStore("meglevo-1.ddm", 9901);
    const QString missing = StorePath("uj-1.ddm");
    struct TCase {
        const char* name;
        int level;
        QString file;
        int32_t box;
        bool requireName;
        const char* message;
    };
    const TCase cases[] = {
        {"a new store without a box", 3, missing, 0, false, "Hiányzó doboz azonosító!"},
        {"no name where one is required", 3, QString(), 9901, true, "Nincs joga az adott művelet végrehajtásához!"},
        {"no access", 0, existing, 9901, false, "Nincs joga az adott művelet végrehajtásához!"},
        {"view only, no store", 1, missing, 9901, false, "Nincs csatolt állomány!"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sysr().ddmjogok = c.level;
        TStoreWindow window;
        EXPECT_EQ(Raised(window, c.file, -1, c.box, c.requireName), QString::fromUtf8(c.message));
        EXPECT_TRUE(window.StoreFile().isEmpty());
        EXPECT_EQ(window.Store(), nullptr);
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
}

// Level 2: a store made now can be filled; opened again later it is only
// shown. Level 1 shows an existing store and lets it be saved, printed and
// opened, nothing more.
TEST_F(StoreWindowTest, FillNewMakesAStoreThatIsOnlyShownOnceItExists)
{
    StoreBox(9901, kStoreRights);
    Items({{.id = 7, .box = 9901}});
    Sysr().ddmjogok = 2;
    const QString path = StorePath("level-1.ddm");
    {
        TStoreWindow window;
        window.OpenStore(path, 7, false, 9901, false);
        ASSERT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(window.MadeStore(), path);
        for (S which : {S::AllowNewGroup, S::AllowAddFile, S::AllowApprove, S::ShowVersions, S::AllowStamps})
            EXPECT_TRUE(window.Allowed(which)) << int(which);
    }
    for (int level : {2, 1}) {
        SCOPED_TRACE(level);
        Sysr().ddmjogok = level;
        TStoreWindow window;
        window.OpenStore(path, 7, false, 9901, false);
        EXPECT_TRUE(window.MadeStore().isEmpty());
        for (S which : {S::AllowNewStore, S::AllowOpenStore, S::AllowNewGroup, S::AllowAddFile, S::AllowDelete,
                        S::AllowApprove, S::ShowVersions, S::AllowStamps, S::AllowImageSave})
            EXPECT_FALSE(window.Allowed(which)) << int(which);
        for (S which : {S::AllowSaveToFile, S::AllowPrint, S::AllowRun})
            EXPECT_TRUE(window.Allowed(which)) << int(which);
        EXPECT_TRUE(window.vstFiles->isEnabled());
    }
}

// A box under version control makes version-control stores, any other box
// logged ones; the new store's header names the box and the installation.
TEST_F(StoreWindowTest, TheBoxDecidesTheKindOfANewStore)
{
    StoreBox(9901, kStoreRights, 1);
    StoreBox(9902, kStoreRights, 0);
    StoreBox(9903, kStoreRights, 2);
    const std::pair<int32_t, uint8_t> cases[] = {{9901, SFSVersionControl}, {9902, SFSLogged}, {9903, SFSLogged}};
    for (const auto& [box, kind] : cases) {
        SCOPED_TRACE(box);
        TStoreWindow window;
        const QString path = StorePath("doboz-") + QString::number(box) + QStringLiteral(".ddm");
        window.OpenStore(path, -1, false, box, false);
        ASSERT_NE(window.Store(), nullptr);
        EXPECT_EQ(window.Store()->Kind(), kind);
        EXPECT_EQ(window.Store()->OwnerId(), box);
        EXPECT_EQ(window.Store()->InstallationNo(), InstallationNo());
        EXPECT_EQ(window.Store()->UserId(), kUser);
    }
}

// The rights come from the box the caller names, else from the box the
// store's header names. When that box cannot be read nobody may change,
// approve or see earlier versions, the supervisor neither, and the user is
// told why.
TEST_F(StoreWindowTest, WithoutAReadableBoxTheStoreIsOnlyShown)
{
    StoreBox(9901, kStoreRights);
    const QString named = MakeStore("fejlec-1.ddm", 9901);
    const QString orphan = MakeStore("arva-1.ddm", 7777);
    for (int user : {kUser, 0}) {
        SCOPED_TRACE(user);
        PrgIni().UserNumber = user;
        TStoreWindow window;
        window.OpenStore(named, 1, false, 0, false);
        for (S which : {S::AllowAddFile, S::AllowApprove, S::ShowVersions, S::AllowStamps})
            EXPECT_TRUE(window.Allowed(which)) << int(which);

        const size_t shown = boxes_.Boxes().size();
        window.OpenStore(orphan, 1, false, 0, false);
        EXPECT_EQ(window.StoreFile(), orphan);
        for (S which : {S::AllowNewGroup, S::AllowAddFile, S::AllowDelete, S::AllowCheckOut, S::AllowApprove,
                        S::ShowVersions, S::AllowStamps, S::AllowImageSave})
            EXPECT_FALSE(window.Allowed(which)) << int(which);
        EXPECT_TRUE(window.Allowed(S::AllowSaveToFile));
        EXPECT_EQ(boxes_.Boxes().size(), shown + 1);

        window.OpenStore(named, 1, false, 7777, false);
        EXPECT_FALSE(window.Allowed(S::AllowAddFile));
        EXPECT_FALSE(window.Allowed(S::AllowApprove));
    }
}

// The stamps need an item even at the full level; the supervisor holds
// every right of a box that grants nobody anything.
TEST_F(StoreWindowTest, StampsNeedAnItemAndTheSupervisorHoldsEveryRight)
{
    StoreBox(9901, 0);
    Items({{.id = 7, .box = 9901}});
    const QString path = MakeStore("pecset-1.ddm", 9901);
    PrgIni().UserNumber = 0;
    TStoreWindow window;
    window.OpenStore(path, -1, false, 9901, false);
    EXPECT_FALSE(window.Allowed(S::AllowStamps));
    for (S which : {S::AllowNewGroup, S::AllowAddFile, S::AllowApprove, S::ShowVersions})
        EXPECT_TRUE(window.Allowed(which)) << int(which);
    window.OpenStore(path, 7, false, 9901, false);
    EXPECT_TRUE(window.Allowed(S::AllowStamps));
    EXPECT_EQ(window.ItemId(), 7);
    PrgIni().UserNumber = kUser;
    TStoreWindow another;
    another.OpenStore(path, 7, false, 9901, false);
    EXPECT_FALSE(another.Allowed(S::AllowStamps));
    EXPECT_FALSE(another.Allowed(S::AllowAddFile));
}

// An invoice paid by two cash vouchers: "Fizetve:" and a line for each,
// in three lines of 220 pixels. A delivery note is never paid this way,
// even when a cash voucher names it; a missing item clears what was loaded.
TEST_F(StoreWindowTest, ThePaidStampListsTheCashVouchersOfAnInvoice)
{
    StoreBox(9903, kStoreRights);
    const schema::BIZFEJ_Record invoice = Voucher(1, "00000001", 15, 125000);
    const schema::BIZFEJ_Record note = Voucher(12, "00000001", 15, 800);
    Insert(invoice);
    Insert(note);
    Payment(7, "P0000001", 16, 100000, invoice);
    Payment(8, "P0000002", 20, 25000, invoice);
    Payment(3, "00000009", 21, 1, invoice);
    Payment(7, "P0000003", 17, 800, note);
    VoucherItem(31, 9903, invoice);
    VoucherItem(32, 9903, note);
    const QString path = MakeStore("szamla-1.ddm", 9903);

    TStoreWindow window;
    window.OpenStore(path, 31, false, 9903, false);
    ASSERT_EQ(window.Item().payments.size(), 2U);
    const processes::TStampDrawing paid = processes::StampDrawing(processes::kStampPaid, window.Item(), {});
    ASSERT_EQ(paid.lines.size(), 3);
    EXPECT_EQ(paid.lines[0], QStringLiteral("Fizetve:"));
    EXPECT_TRUE(paid.lines[1].endsWith(QStringLiteral("; 2007.03.16; ") + FormatThousands(0, 100000)))
        << qPrintable(paid.lines[1]);
    EXPECT_TRUE(paid.lines[2].endsWith(QStringLiteral("; 2007.03.20; ") + FormatThousands(0, 25000)))
        << qPrintable(paid.lines[2]);
    EXPECT_TRUE(paid.lines[1].contains(QStringLiteral("P0000001")));

    TllImageViewBitmap layer;
    layer.Tag = processes::kStampPaid;
    layer.SetLocation(QRectF(40, 30, 50, 50));
    QImage bitmap(50, 50, QImage::Format_ARGB32_Premultiplied);
    window.PaintItemInfo(nullptr, &layer, bitmap);
    EXPECT_EQ(bitmap.size(), QSize(220, 3 * LineHeight()));
    EXPECT_EQ(layer.Location(), QRectF(40, 30, 220, 3 * LineHeight()));

    window.OpenStore(path, 32, false, 9903, false);
    EXPECT_TRUE(window.Item().payments.empty());
    EXPECT_EQ(processes::StampDrawing(processes::kStampPaid, window.Item(), {}).lines,
              QStringList{QStringLiteral("Fizetve: NINCS")});

    window.OpenStore(path, 99, false, 9903, false);
    EXPECT_EQ(window.ItemId(), -1);
    EXPECT_EQ(window.Item().voucher.btip, 0);
}

// The posting stamp: the voucher, a line per row with its accounts and
// amount, and the user who changed the voucher last.
TEST_F(StoreWindowTest, ThePostingStampListsTheRows)
{
    StoreBox(9903, kStoreRights);
    AddUser(man_, 3, "Kovács Anna", "anna@example.hu");
    schema::BIZFEJ_Record invoice = Voucher(1, "00000002", 15, 3500);
    invoice.muser = 3;
    Insert(invoice);
    Row(invoice, 1, "311", "911", 1500);
    Row(invoice, 2, "311", "467", 2000);
    VoucherItem(33, 9903, invoice);
    TStoreWindow window;
    window.OpenStore(MakeStore("konyv-1.ddm", 9903), 33, false, 9903, false);
    processes::TStampContext context;
    context.userName = [](int user) { return user == 3 ? QStringLiteral("Kovács Anna") : QString(); };
    const QStringList lines = processes::StampDrawing(processes::kStampPosting, window.Item(), context).lines;
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Bizonylat: ")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" [2]")));
    EXPECT_EQ(lines[1], QStringLiteral("Tétel [001]: 311; 911; ") + FormatThousands(0, 1500));
    EXPECT_EQ(lines[2], QStringLiteral("Tétel [002]: 311; 467; ") + FormatThousands(0, 2000));
    EXPECT_EQ(lines[3], QStringLiteral("Módosító: Kovács Anna"));

    // The window names the user by the users file.
    TllImageViewBitmap layer;
    layer.Tag = processes::kStampPosting;
    QImage bitmap(10, 10, QImage::Format_ARGB32_Premultiplied);
    window.PaintItemInfo(nullptr, &layer, bitmap);
    EXPECT_EQ(bitmap.size(), QSize(200, 4 * LineHeight()));
}

// Stamps are drawn in opaque colours without anti-aliasing: a text stamp
// holds only its white, its black frame and its text colour; the
// invalidating stamp crosses the bitmap in red and leaves the rest alone.
TEST(StoreStamps, AreDrawnInOpaqueColoursWithoutAntiAliasing)
{
    TestApplication();
    processes::TStoreItem item;
    processes::TStampContext context;
    context.today = QDate(2007, 3, 15);
    const std::pair<int, QRgb> texts[] = {{processes::kStampFilingNumber, 0xFFFF0000},
                                          {processes::kStampChecked, 0xFF0000FF},
                                          {processes::kStampPaid, 0xFF0000FF}};
    for (const auto& [kind, colour] : texts) {
        SCOPED_TRACE(kind);
        QImage bitmap(30, 30, QImage::Format_ARGB32_Premultiplied);
        processes::DrawStamp(processes::StampDrawing(kind, item, context), bitmap);
        EXPECT_EQ(bitmap.format(), QImage::Format_ARGB32);
        EXPECT_EQ(Colours(bitmap), (QSet<QRgb>{0xFFFFFFFF, 0xFF000000, colour}));
        EXPECT_EQ(bitmap.pixel(0, 0), 0xFF000000U);
        EXPECT_EQ(bitmap.pixel(bitmap.width() - 1, bitmap.height() - 1), 0xFF000000U);
    }
    EXPECT_EQ(processes::StampDrawing(processes::kStampChecked, item, context).lines,
              QStringList{QStringLiteral("Ellenőrizve: 2007.03.15")});
    // Without a voucher the stamps name none, nor a user or a day.
    context.userName = [](int) { return QStringLiteral("Rendszergazda"); };
    EXPECT_EQ(processes::StampDrawing(processes::kStampPosting, item, context).lines,
              (QStringList{QStringLiteral("Bizonylat:  [0]"), QStringLiteral("Módosító: ")}));
    EXPECT_EQ(processes::StampDrawing(processes::kStampPosted, item, context).lines,
              QStringList{QStringLiteral("Könyvelve: ")});

    QImage cross(40, 20, QImage::Format_ARGB32);
    cross.fill(Qt::transparent);
    processes::DrawStamp(processes::StampDrawing(processes::kStampInvalidate, item, context), cross);
    EXPECT_EQ(cross.size(), QSize(40, 20));
    EXPECT_EQ(Colours(cross), (QSet<QRgb>{0x00000000, 0xFFFF0000}));
    for (const QPoint corner : {QPoint(0, 0), QPoint(39, 19), QPoint(0, 19), QPoint(39, 0)})
        EXPECT_EQ(cross.pixel(corner), 0xFFFF0000U) << corner.x() << ',' << corner.y();
    EXPECT_EQ(cross.pixel(20, 2), 0x00000000U);
}

// "Digitalizálva:" tells the day the focused version was added; with no
// document focused the line stays empty.
TEST_F(StoreWindowTest, TheDigitizedStampTellsWhenTheVersionWasAdded)
{
    StoreBox(9901, kStoreRights);
    Items({{.id = 7, .box = 9901}});
    const QString path = MakeStore("digit-1.ddm", 9901);
    {
        TllSFS store(path, SFSLogged, 1, 9901, kUser, QStringLiteral("Teszt"));
        const QString source = installation_.CompanyDir() + QStringLiteral("lap.txt");
        installation_.WriteFile(source, QByteArrayLiteral("egy lap"));
        store.AddFile(source, QStringLiteral("\\"), QString(), 0, QString());
    }
    TStoreWindow window;
    window.OpenStore(path, 7, false, 9901, false);
    TllImageViewBitmap layer;
    layer.Tag = processes::kStampDigitized;
    window.FocusNode(QStringLiteral("\\"), QString());
    QImage empty(10, 10, QImage::Format_ARGB32_Premultiplied);
    window.PaintItemInfo(nullptr, &layer, empty);
    EXPECT_EQ(Colours(empty), (QSet<QRgb>{0xFFFFFFFF, 0xFF000000}));

    window.FocusNode(QStringLiteral("\\"), QStringLiteral("lap.txt"));
    ASSERT_NE(window.FocusedFile(), nullptr);
    processes::TStampContext context;
    context.digitized = QDate::currentDate();
    EXPECT_EQ(processes::StampDrawing(processes::kStampDigitized, window.Item(), context).lines,
              QStringList{QStringLiteral("Digitalizálva: ") + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"))});
    QImage drawn(10, 10, QImage::Format_ARGB32_Premultiplied);
    window.PaintItemInfo(nullptr, &layer, drawn);
    EXPECT_TRUE(Colours(drawn).contains(0xFF0000FF));
}
