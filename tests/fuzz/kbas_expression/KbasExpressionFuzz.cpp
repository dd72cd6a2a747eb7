// Search words as a reader types them, over a topic's text: the text before
// the first line feed, the word after it (UTF-8). The evaluation ends with an
// answer or the one syntax message, never a crash, a hang or another error.
#include "base/core/Exceptions.h"
#include "tools/kbas/expression/KbaExpression.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype feed = bytes.indexOf('\n');
    const QString text = QString::fromUtf8(feed < 0 ? QByteArray() : bytes.left(feed));
    const QString word = QString::fromUtf8(feed < 0 ? bytes : bytes.mid(feed + 1));
    QStringList terms;
    kbas::BuildHighlightTerms(word, terms);
    for (const QString& term : terms)
        if (term.isEmpty() || term != term.trimmed())
            std::abort();
    try {
        kbas::EvaluateExpression(text, word);
    } catch (const Exception& error) {
        if (error.Message() != QStringLiteral("Invalid formula syntax+: ") + word.toLower())
            std::abort();
    }
    return 0;
}
