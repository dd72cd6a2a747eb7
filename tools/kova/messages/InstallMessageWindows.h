// The message windows answering the service object: the message frame, the
// action dialog, new and open message, and the message list.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::messages {

void InstallMessageWindows(common::TKovaCom& com);

}  // namespace kova::messages
