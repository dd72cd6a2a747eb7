// A worker run under its modal progress form, returning only once the
// worker has ended: a worker stopped by "&Pardon" may still be finishing
// its step and hand its end to the window thread, which keeps serving it.
#pragma once

class TXThread;
class TfrmThread;

namespace costofgoods {

// True when the worker ended normally.
bool RunWorker(TfrmThread& progress, TXThread* worker);

} // namespace costofgoods
