#include "tests/tools/kova/helpers/KovaHelpersFixture.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QtEndian>

#include <cstring>
#include <memory>

using namespace kova::helpers;

namespace {

std::unique_ptr<QWidget> PlacedForm(const QString& name, QWidget* owner = nullptr)
{
    auto form = std::make_unique<QWidget>(owner, owner ? Qt::Dialog : Qt::Window);
    form->setObjectName(name);
    form->setGeometry(300, 200, 320, 240);
    return form;
}

QByteArray PlacementBytes(quint8 state, QRect rect)
{
    QByteArray bytes(17, '\0');
    bytes[0] = char(state);
    const qint32 values[4] = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian(values[i], bytes.data() + 1 + 4 * i);
    return bytes;
}

class KovaPlacementTest : public KovaHelpersTest {};

TEST_F(KovaPlacementTest, SeventeenBytesComeBack)
{
    auto saved = PlacedForm(QStringLiteral("frmSaved"));
    saved->move(40, 50);
    saved->resize(500, 300);
    const char block[6] = {'o', 's', 'z', 'l', 'o', 'p'};
    SaveKovaPlacement(saved.get(), block, 6);
    const auto stored = KovaRegistry().ReadValue(QStringLiteral("frmSaved.WindowPlacement"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Data, PlacementBytes(0, QRect(40, 50, 500, 300)));

    auto loaded = PlacedForm(QStringLiteral("frmSaved"));
    char read[8] = {};
    LoadKovaPlacement(loaded.get(), read, 8);
    EXPECT_EQ(loaded->pos(), QPoint(40, 50));
    EXPECT_EQ(loaded->size(), QSize(500, 300));
    EXPECT_EQ(QByteArray(read, 8), QByteArray("oszlop\0\0", 8)) << "at most what is stored";
    EXPECT_EQ(loaded->windowState(), Qt::WindowNoState);
}

TEST_F(KovaPlacementTest, AMaximisedFormComesBackMaximisedOverItsNormalPlace)
{
    KovaRegistry().WriteBinary(QStringLiteral("frmMax.WindowPlacement"), PlacementBytes(2, QRect(60, 70, 400, 250)));
    auto form = PlacedForm(QStringLiteral("frmMax"));
    LoadKovaPlacement(form.get());
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    form->show();
    form->showNormal();
    EXPECT_EQ(form->pos(), QPoint(60, 70));
    EXPECT_EQ(form->size(), QSize(400, 250));

    form->showMaximized();
    SaveKovaPlacement(form.get());
    EXPECT_EQ(KovaRegistry().ReadValue(QStringLiteral("frmMax.WindowPlacement"))->Data,
              PlacementBytes(2, QRect(60, 70, 400, 250)))
        << "the normal rectangle, not the maximised one";
}

TEST_F(KovaPlacementTest, OtherLengthsAndFixedSizes)
{
    const QByteArray short16 = PlacementBytes(0, QRect(10, 10, 100, 100)).left(16);
    KovaRegistry().WriteBinary(QStringLiteral("frmShort.WindowPlacement"), short16);
    auto form = PlacedForm(QStringLiteral("frmShort"));
    LoadKovaPlacement(form.get());
    EXPECT_EQ(form->geometry(), QRect(300, 200, 320, 240)) << "16 bytes keep the design place";

    KovaRegistry().WriteBinary(QStringLiteral("frmFixed.WindowPlacement"), PlacementBytes(0, QRect(20, 30, 700, 500)));
    auto fixed = PlacedForm(QStringLiteral("frmFixed"));
    fixed->setFixedSize(320, 240);
    LoadKovaPlacement(fixed.get());
    EXPECT_EQ(fixed->pos(), QPoint(20, 30));
    EXPECT_EQ(fixed->size(), QSize(320, 240)) << "a form that cannot be sized keeps its size";
}

TEST_F(KovaPlacementTest, APlaceOnNoScreenMovesOntoThePrimaryOne)
{
    KovaRegistry().WriteBinary(QStringLiteral("frmGone.WindowPlacement"), PlacementBytes(0, QRect(50000, 40000, 200, 100)));
    auto form = PlacedForm(QStringLiteral("frmGone"));
    LoadKovaPlacement(form.get());
    EXPECT_EQ(form->pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    EXPECT_EQ(form->size(), QSize(200, 100));
}

TEST_F(KovaPlacementTest, WithoutAPlaceTheFormIsCentredOverItsOwner)
{
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    auto form = PlacedForm(QStringLiteral("frmNew"), &owner);
    form->resize(200, 100);
    LoadKovaPlacement(form.get());
    EXPECT_EQ(form->pos(), QPoint(400, 350));

    // An owner reaching past the screen's origin never puts the form there.
    owner.setGeometry(-700, -500, 800, 600);
    CenterOverOwner(form.get());
    EXPECT_EQ(form->pos(), QPoint(0, 0));
}

// A window the caller never sized (KOVA's main window) is centred at the size
// its layout gives it, and shows at that size where it was put.
TEST_F(KovaPlacementTest, AFormNotSizedYetIsCentredAtItsLayoutsSize)
{
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    QWidget form(&owner, Qt::Dialog);
    form.setObjectName(QStringLiteral("frmLaidOut"));
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(&form);
    content->setMinimumSize(600, 300);
    layout->addWidget(content);
    LoadKovaPlacement(&form);
    const QSize size = form.size();
    EXPECT_GE(size.width(), 600);
    EXPECT_EQ(form.pos(), QPoint(100 + (800 - size.width()) / 2, 100 + (600 - size.height()) / 2));
    form.show();
    EXPECT_EQ(form.size(), size);
}

TEST_F(KovaPlacementTest, FormStringsAndStreams)
{
    QWidget form;
    form.setObjectName(QStringLiteral("frmMail"));
    EXPECT_EQ(LoadFormString(&form, QStringLiteral("Server"), QStringLiteral("nincs")), QStringLiteral("nincs"));
    SaveFormString(&form, QStringLiteral("Server"), QStringLiteral("posta.példa.hu"));
    EXPECT_EQ(LoadFormString(&form, QStringLiteral("Server"), QString()), QStringLiteral("posta.példa.hu"));
    EXPECT_EQ(KovaRegistry().ReadString(QStringLiteral("frmMail.Server")), QStringLiteral("posta.példa.hu"));

    QBuffer stream;
    stream.setData("korábbi tartalom");
    stream.open(QIODevice::ReadOnly);
    stream.seek(4);
    ReadRegistryStream(KovaRegistry(), QStringLiteral("frmMail.Columns"), stream);
    EXPECT_EQ(stream.size(), 0) << "a missing value leaves the stream empty";
    KovaRegistry().WriteBinary(QStringLiteral("frmMail.Columns"), QByteArray("\x01\x02\x03", 3));
    ReadRegistryStream(KovaRegistry(), QStringLiteral("frmMail.Columns"), stream);
    EXPECT_EQ(stream.pos(), 0);
    EXPECT_EQ(stream.readAll(), QByteArray("\x01\x02\x03", 3));
}

TEST_F(KovaPlacementTest, AStoreThatCannotBeWrittenRaises)
{
    auto form = PlacedForm(QStringLiteral("frmBroken"));
    BreakUserStore();
    try {
        SaveKovaPlacement(form.get());
        FAIL() << "a lost placement passed unseen";
    } catch (const kova::data::EKovaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Error: Open registry"));
    }
    EXPECT_THROW(LoadKovaPlacement(form.get()), kova::data::EKovaException) << "the key cannot be opened either";

    // Once the store can be written again, the next request opens the key.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome_.path()));
    SaveKovaPlacement(form.get());
    EXPECT_TRUE(KovaRegistry().ReadValue(QStringLiteral("frmBroken.WindowPlacement")));
}

TEST_F(KovaPlacementTest, AWriteThatFailsAfterTheKeyIsOpenRaises)
{
    TKovaRegistry& registry = KovaRegistry();
    registry.WriteString(QStringLiteral("Probe"), QStringLiteral("1"));
    // A folder where the store's file was: the new file cannot take its place.
    const QString store = registry.StoreFileName();
    ASSERT_TRUE(QFile::remove(store));
    ASSERT_TRUE(QDir().mkdir(store));
    EXPECT_THROW(registry.WriteString(QStringLiteral("Probe"), QStringLiteral("2")), kova::data::EKovaException);
    EXPECT_THROW(registry.WriteBinary(QStringLiteral("Probe"), QByteArray(17, '\0')), kova::data::EKovaException);
    QDir().rmdir(store);
}

}  // namespace
