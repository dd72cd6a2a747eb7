// The members of the service object's window table that the KOVA main
// window answers.
#pragma once

namespace kova::common {
class TKovaCom;
}

namespace kova::mainwindow {

// A deleted project leaves the highlighted projects of the main window that
// owns the module's windows.
void InstallMainWindows(common::TKovaCom& com);

}  // namespace kova::mainwindow
