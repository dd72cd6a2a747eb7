// KOVA's notes as its panes read them: 2 000 notes of RTF (a few paragraphs
// each in Windows-1250 with ő and ű, bold, italic, a colour, two sizes, a
// centred heading, an indented paragraph, a tab, a line break and a link to
// an event), each read into a document of its own, beside Qt's HTML reader
// given the same notes as the document writes them in HTML.
// - BM_RtfToDocument: RtfToDocument of every note;
// - BM_SetHtml: QTextDocument::setHtml of every note.
// The ratio by process CPU time at the end (target at most 3). Run by hand
// (-DUGYV_BENCH=ON, Release).
#include "base/richtext/RichText.h"
#include "bench/ProcessCpu.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kNotes = 2000;

struct TNotes {
    std::vector<QByteArray> Rtf;
    std::vector<QString> Html;
};

// Note n: its text differs from note to note, its shape does not.
void WriteNote(QTextDocument& document, int n)
{
    QTextCursor cursor(&document);
    QTextBlockFormat heading;
    heading.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(heading);
    QTextCharFormat title;
    title.setFontWeight(QFont::Bold);
    title.setFontPointSize(14);
    cursor.insertText(QStringLiteral("Hibajegy #%1 – őrző űrlap").arg(n), title);
    QTextCharFormat plain;
    plain.setFontPointSize(10);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    QTextCharFormat red = plain;
    red.setForeground(QColor(200, 0, 0));
    QTextCharFormat link = plain;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("#%1").arg(n + 1));
    link.setFontUnderline(true);
    for (int paragraph = 0; paragraph < 4; ++paragraph) {
        QTextBlockFormat body;
        body.setAlignment(paragraph == 3 ? Qt::AlignJustify : Qt::AlignLeft);
        if (paragraph == 2)
            body.setLeftMargin(30);
        cursor.insertBlock(body);
        cursor.insertText(QStringLiteral("A felhasználó jelezte, hogy a %1. számú számla nyomtatásakor ").arg(n * 7 + paragraph),
                          plain);
        cursor.insertText(QStringLiteral("hibaüzenet"), italic);
        cursor.insertText(QStringLiteral(" jelenik meg:\t"), plain);
        cursor.insertText(QStringLiteral("Érvénytelen dátum"), red);
        cursor.insertText(QChar::LineSeparator + QStringLiteral("Lásd még: "), plain);
        cursor.insertText(QStringLiteral("#%1").arg(n + 1), link);
        cursor.insertText(QStringLiteral(". Őszintén: a tűzfal nem zárja."), plain);
    }
}

const TNotes& Notes()
{
    static const TNotes notes = [] {
        TNotes made;
        for (int n = 0; n < kNotes; ++n) {
            QTextDocument document;
            WriteNote(document, n);
            made.Rtf.push_back(DocumentToRtf(document));
            made.Html.push_back(document.toHtml());
            // Both readers must get the same text, or the race compares nothing.
            QTextDocument fromRtf, fromHtml;
            RtfToDocument(made.Rtf.back(), fromRtf);
            fromHtml.setHtml(made.Html.back());
            if (fromRtf.toPlainText() != fromHtml.toPlainText())
                std::fprintf(stderr, "note %d reads differently from RTF and HTML\n", n);
        }
        return made;
    }();
    return notes;
}

void BM_RtfToDocument(benchmark::State& state)
{
    const TNotes& notes = Notes();
    const TProcessCpu cpu(state, "RtfToDocument");
    for (auto _ : state) {
        for (const QByteArray& note : notes.Rtf) {
            QTextDocument document;
            RtfToDocument(note, document);
            benchmark::DoNotOptimize(document.characterCount());
        }
    }
}
BENCHMARK(BM_RtfToDocument)->Unit(benchmark::kMillisecond);

void BM_SetHtml(benchmark::State& state)
{
    const TNotes& notes = Notes();
    const TProcessCpu cpu(state, "SetHtml");
    for (auto _ : state) {
        for (const QString& note : notes.Html) {
            QTextDocument document;
            document.setHtml(note);
            benchmark::DoNotOptimize(document.characterCount());
        }
    }
}
BENCHMARK(BM_SetHtml)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    if (m.count("RtfToDocument") && m.count("SetHtml"))
        std::printf("RtfToDocument of 2 000 notes / QTextDocument::setHtml of the same, by process CPU time: "
                    "%.2f (target at most 3)\n",
                    m.at("RtfToDocument") / m.at("SetHtml"));
    return 0;
}
