// Label sheets (".scs" files, which travel between installations) and the
// page list of their print dialog: the input's first line is the page list,
// the rest the sheet file. A sheet that loads is filled into a preview of at
// most a few labels; the page list is read against the preview's sheets.
// What must hold is checked, so that a wrong answer stops the run as a crash
// does: a loaded sheet has sizes a sheet can hold, a step of zero or less
// fits no label, and a page list names only sheets there are, ascending.
#include "base/labels/TfrmLabelerPreview.h"
#include "base/labels/TllLabeler.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QBuffer>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMostLabels = 40;

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "does not hold: %s\n", what);
        std::abort();
    }
}

bool Bounded(double mm) { return std::abs(mm) <= 10000; }

struct TFuzzWorld {
    TFuzzWorld()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TestApplication();
        installation = new TTestInstallation;
        boxes = new TMessageBoxAnswerer;
    }
    TTestInstallation* installation;
    TMessageBoxAnswerer* boxes;
};

void ReadPageList(const QString& list, int sheets)
{
    try {
        const QList<int> pages = ParsePageList(list, sheets);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            Require(pages[i] >= 1 && pages[i] <= sheets, "a listed page is a sheet there is");
            Require(i == 0 || pages[i - 1] < pages[i], "listed pages ascend, each once");
        }
    } catch (const EPageListException&) {
        // The dialog's message.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzWorld world;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QString list = QString::fromUtf8(bytes.left(lineEnd < 0 ? bytes.size() : lineEnd));
    QByteArray sheet = lineEnd < 0 ? QByteArray() : bytes.mid(lineEnd + 1);

    ReadPageList(list, 3);
    ReadPageList(list, 0);
    TllLabeler labeler;
    QBuffer stream(&sheet);
    stream.open(QIODevice::ReadOnly);
    try {
        labeler.LoadFromStream(stream);
    } catch (const Exception&) {
        return 0;  // not a label sheet
    }
    for (const double mm : {double(labeler.PaperWidth), double(labeler.PaperHeight), double(labeler.LabelWidth()),
                            double(labeler.LabelHeight()), labeler.DistanceLeft, labeler.DistanceTop,
                            labeler.DistanceHorizontal, labeler.DistanceVertical})
        Require(Bounded(mm), "a loaded sheet's sizes fit a sheet");
    if (!(labeler.LabelWidth() + labeler.DistanceHorizontal > 0))
        Require(labeler.Columns() == 0, "a step of zero or less fits no column");
    if (!(labeler.LabelHeight() + labeler.DistanceVertical > 0))
        Require(labeler.Rows() == 0, "a step of zero or less fits no row");
    Require(labeler.Columns() >= 0 && labeler.Rows() >= 0, "no sheet holds fewer than no labels");
    labeler.OnLabelCount = [](TCustomLabeler*, int& count) { count = kMostLabels; };
    TfrmLabelerPreview preview;
    try {
        labeler.FillPreview(preview, 0, -1);
    } catch (const ELabelerException&) {
        return 0;  // no label fits
    }
    ReadPageList(list, preview.PageCount());
    return 0;
}
