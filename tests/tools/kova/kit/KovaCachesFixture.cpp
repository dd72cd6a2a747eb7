/*
 * Puts the lookups, and then the typed views, on top of the connected store. Set-up runs from the
 * base class outwards, because the caches are built on a store that is already connected and the
 * views on record files already written. The free functions supply the icons and rows that tests
 * start from.
 */
#include "tests/tools/kova/kit/KovaCachesFixture.h"

#include "tests/kit/TestApplication.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>

namespace kovatest {

QByteArray IconFile(const QColor& colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(image.save(&buffer, "ICO"));
    return bytes;
}

QColor MiddleColour(const QIcon& icon)
{
    if (icon.isNull())
        return {};
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

void Exec(kova::data::TKovaDM& dm, const QString& sql)
{
    dm.GetQuery(sql)->Exec();
}

int InsertArea(kova::data::TKovaDM& dm, const QString& name, int areaTypeId)
{
    kova::data::KovaQueryPtr insert = dm.GetQuery(QStringLiteral(
        "INSERT INTO kova.AREAS (ID, PrID, Name, Notes, Created, Status, OwnerID, DueDate, ArTypeID, Contact) "
        "VALUES (?, 1, ?, ?, ?, 0, 1, ?, ?, 1)"));
    // Parameter 1 is the ID, left to ExecInsertNewID; the literals take no number, so DueDate is
    // parameter 5 and ArTypeID 6.
    insert->BindText(2, name);
    insert->BindBlob(3, QByteArray());
    insert->BindDateTime(4, QDateTime::currentDateTime());
    insert->BindDateTime(5, kova::data::NoDate());
    insert->BindInt(6, areaTypeId);
    return dm.ExecInsertNewID(*insert, kova::data::KovaTable::AREAS, 1);
}

}  // namespace kovatest

void KovaCachesTest::SetUp()
{
    TestApplication();
    KovaTest::SetUp();
    caches_ = std::make_unique<kova::data::TKovaCaches>(dm_);
}

KovaViewsTest::KovaViewsTest()
    : KovaCachesTest({QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                      QStringLiteral("PPNODE.BDT")})
{
}

void KovaViewsTest::SetUp()
{
    KovaCachesTest::SetUp();
    views_ = std::make_unique<kova::data::TKovaViews>(kova::data::KovaViewSources{
        installation_.RootDir(), installation_.CompanyDir(), installation_.ProgramDir(), QStringLiteral("07")});
}

void KovaViewsTest::TearDown()
{
    // The views go first, while the installation whose folders they were given still exists.
    views_.reset();
    KovaCachesTest::TearDown();
}
