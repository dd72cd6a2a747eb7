// Icon files (".ico" files a user opens, and the icons stored in the
// container records that travel with a company's data): read into an icon
// list, written back, and drawn by the icon view and the container readers.
// What must hold is checked, so that a wrong answer stops the run as a crash
// does: a file that reads writes back to one that reads the same images,
// its size is the size written, and a refused file leaves the list as it was.
#include "app/records/term/TTerm.h"
#include "base/ll/TllIcon.h"
#include "base/ll/TllIconView.h"
#include "tests/kit/TestApplication.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "does not hold: %s\n", what);
        std::abort();
    }
}

void Load(TllIcon& icon, QByteArray bytes)
{
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    icon.LoadFromStream(stream);
}

// One image of every file the view can show, and the list it keeps.
struct TFuzzWorld {
    TFuzzWorld()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TestApplication();
        host = new QWidget;
        view = new TllIconView(host);
        Load(kept, QByteArray::fromHex("0000010001001010000001000800"
                                       "0100000016000000")
                       + QByteArray(1, 'x'));
    }
    QWidget* host;
    TllIconView* view;
    TllIcon kept;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzWorld world;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The container readers take any record.
    ContainerIcon(QByteArray(151, '\0') + bytes);

    TllIcon& icon = world.view->IconList();
    try {
        Load(icon, bytes);
    } catch (const EllIconException&) {
        try {
            Load(world.kept, bytes);
            Require(false, "a file refused once is refused again");
        } catch (const EllIconException&) {
            Require(world.kept.GetCount() == 1, "a refused file leaves the list as it was");
        }
        return 0;
    }
    const QByteArray saved = icon.SaveToBytes();
    Require(icon.GetCount() == 0 || icon.GetDataSize() == saved.size(), "the size is the size written");
    TllIcon again;
    Load(again, saved);
    Require(again.GetCount() == icon.GetCount(), "a written file reads the same images");
    for (int i = 0; i < icon.GetCount(); ++i) {
        Require(again.GetImage(i).Data() == icon.GetImage(i).Data(), "an image's data come back whole");
        Require(icon.GetImage(i).Width() >= 1 && icon.GetImage(i).Width() <= 256, "a width a byte holds");
        world.view->SizeText(i);
    }
    world.view->SetItemIndex(icon.GetCount() - 1);
    world.view->resize(160, 320);
    world.view->grab();
    return 0;
}
