/*
 * Passes message texts to one replaceable sink shared by the whole program, or to Qt's warning log
 * without one.
 */
#include "base/memory/MemoryMessage.h"

#include <QDebug>

namespace {
TMemoryMessageSink& Sink()
{
    static TMemoryMessageSink sink;
    return sink;
}
}

void ShowMemoryMessage(const QString& text)
{
    if (Sink())
        Sink()(text);
    else
        qWarning().noquote() << text;
}

void SetMemoryMessageSink(TMemoryMessageSink sink)
{
    Sink() = std::move(sink);
}
