// The two scratch objects KOVA's windows share: the stream that note blobs
// pass through and a string list for filter parsing, template menus and the
// keyword and image lists. They have no lock: each use lasts one call on the
// window thread. A worker thread makes its own; asking for these off the
// window thread raises EKovaAssertion, a fault of the caller.
#pragma once

#include "base/core/TXStream.h"

#include <QStringList>

namespace kova::helpers {

// Callers rewind and size it themselves.
TXStream& SharedXStream();
// Callers clear it before use.
QStringList& SharedStringList();

}  // namespace kova::helpers
