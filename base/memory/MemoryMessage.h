// The message box of the in-memory tables. It stands in for the standard
// message box of the standard procedures until that layer exists; the sink
// lets tests read what would have been shown.
#pragma once

#include <QString>

#include <functional>

using TMemoryMessageSink = std::function<void(const QString& text)>;

// Shows a plain message; without a sink it goes to the warning log.
void ShowMemoryMessage(const QString& text);

// Replaces the sink; an empty sink restores the warning log.
void SetMemoryMessageSink(TMemoryMessageSink sink);
