// Rich text from outside (notes, the clipboard, .rtf files of a store): any
// bytes read into a document. What must hold is checked, so that a wrong
// answer stops the run as a crash does: the document written reads back to
// the same text, and what is written is seven-bit RTF.
#include "base/richtext/RichText.h"

#include <QGuiApplication>
#include <QTextDocument>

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

QGuiApplication& Application()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return application;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Application();
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    RtfToDocument(bytes, document);
    if (!IsRtf(bytes))
        return 0;
    const QByteArray written = DocumentToRtf(document);
    Require(IsRtf(written), "what is written is RTF");
    for (const char c : written)
        Require(uchar(c) < 0x80, "RTF is written in seven bits");
    QTextDocument back;
    RtfToDocument(written, back);
    Require(back.toRawText() == document.toRawText(), "the document written reads back to the same text");
    return 0;
}
