// The label preview of 10 000 labels of five fields with a bar code: the
// sheets filled through OnLabelValue and every sheet painted, beside the
// same bar codes and texts painted straight into one picture.
#include "base/labels/TfrmLabelerPreview.h"
#include "base/labels/TllLabeler.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Times two ways of drawing the same labels. LabelerPreview builds a labeler and a preview anew in
// each iteration; SetUpLayout gives the labeler its fields and the callbacks that supply the label
// count and values, and this must happen before FillPreview. PaintedDirectly draws the texts and
// bar codes with no layout at all. Both take their codes from Ean, so the bars are the same.
constexpr int kLabels = 10000;

// Pads the label to nine digits after 599 and appends the check digit, 13 digits in all: label 42
// gives 599000000042 and its check digit. A negative label would put a minus sign among the
// digits.
QString Ean(int label)
{
    const QString digits = QStringLiteral("599%1").arg(label, 9, 10, QChar(u'0'));
    return digits + QString::number(TllBarcode::CheckDigit(digits));
}

void SetUpLayout(TllLabeler& labeler)
{
    TllWSPage& layout = labeler.Layout();
    // Returns the new field so the caller can go on to set its text or bar code. The id given here
    // is the one OnLabelValue compares.
    const auto add = [&](TllWSFieldStyle style, const char* id, double left, double top, double width) {
        TllWSField* field = layout.Fields().Add(style);
        field->Id = QLatin1String(id);
        field->SetLeft(left);
        field->SetTop(top);
        field->SetWidth(width);
        return field;
    };
    add(TllWSFieldStyle::wsfsLabel, "cim", 2, 1, 40)->SetText(QStringLiteral("Cikk"));
    add(TllWSFieldStyle::wsfsInputCalculated, "nev", 2, 7, 60);
    add(TllWSFieldStyle::wsfsInputCalculated, "ar", 65, 7, 30);
    add(TllWSFieldStyle::wsfsInputCalculated, "hely", 65, 1, 30);
    TllWSField* ean = add(TllWSFieldStyle::wsfsBarcode, "ean", 2, 14, 50);
    ean->SetBarcodeType(TBarcodeType::bcCodeEAN13);
    ean->SetBarcodeSize(2);
    labeler.OnLabelCount = [](TCustomLabeler*, int& count) { count = kLabels; };
    // The lambda keeps its own copy as a running counter. It starts at -1 so that the first
    // ieNewLabel makes it 0; a label has to be announced before its values are asked for.
    int label = -1;
    labeler.OnLabelValue = [label](TCustomLabeler*, TLabelerIEvents events, TLabelerOEvents&, const QString& id,
                                   QString& value) mutable {
        if (events & ieNewLabel)
            ++label;
        else if (id == u"ean")
            value = Ean(label);
        else
            value = id + QString::number(label);
    };
}

void LabelerPreview(benchmark::State& state)
{
    for (auto _ : state) {
        TllLabeler labeler;
        SetUpLayout(labeler);
        TfrmLabelerPreview preview;
        labeler.FillPreview(preview, -1, -1);
        QImage sheet(800, 1130, QImage::Format_RGB32);
        for (int i = 0; i < preview.PageCount(); ++i) {
            // The painter ends with each pass of the loop, as an image takes only one active
            // painter at a time. All the sheets are painted over each other in the same image.
            QPainter painter(&sheet);
            preview.Page(i)->Fields().DrawAll(painter, true);
        }
        benchmark::DoNotOptimize(sheet.bits());
    }
}

void PaintedDirectly(benchmark::State& state)
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(9);
    for (auto _ : state) {
        QImage sheet(800, 1130, QImage::Format_RGB32);
        QPainter painter(&sheet);
        painter.setFont(font);
        for (int label = 0; label < kLabels; ++label) {
            // Fourteen places, two across and seven down, used again and again: label 13 goes to x
            // = 400, y = 900, and label 14 is back at 0, 0.
            const int x = (label % 2) * 400, y = (label / 2 % 7) * 150;
            for (const QString& text : {QStringLiteral("Cikk"), QStringLiteral("nev%1").arg(label),
                                        QStringLiteral("ar%1").arg(label), QStringLiteral("hely%1").arg(label)})
                painter.drawText(QRect(x, y, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
            TllBarcode barcode;
            barcode.SetTyp(TBarcodeType::bcCodeEAN13);
            barcode.SetText(Ean(label));
            barcode.SetModul(2);
            barcode.SetHeight(57);
            barcode.SetLeft(x);
            barcode.SetTop(y + 60);
            barcode.PaintTo(painter);
            painter.drawText(QRect(x, y + 100, 200, 17), Qt::AlignHCenter | Qt::AlignBottom, barcode.Text());
        }
        benchmark::DoNotOptimize(sheet.bits());
    }
}

BENCHMARK(LabelerPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintedDirectly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is made, so this has to come first; the
    // run then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
