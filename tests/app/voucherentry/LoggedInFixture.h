// Voucher entry the way the program binds it: the demo user logged in on the
// main window with the program's own services, the demo company of this
// year opened, and "FKV32" run through the menu dispatcher.
#pragma once

#include "tests/app/voucherentry/EntryFixture.h"

#include "app/mainform/TFoForm.h"
#include "app/startup/ProgramServices.h"
#include "base/settings/StartupFolders.h"

#include <memory>

namespace entrytest {

class LoggedInTest : public EntryTest {
protected:
    // The demo's users get this password when the demo is made.
    static constexpr const char* kPassword = "titok123";

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    LoggedInTest();
    ~LoggedInTest() override;

    // The demo user logged in on the main window and the demo company of
    // this year opened.
    bool LoggedIn();
    // "FKV32" through the program's dispatcher, the type chosen in its first
    // choice; the visible voucher window, or null.
    TBizfejForm* RunFkv32(int type);
    // "FKV32" of the type, stepped on by its arrow from the type's first
    // voucher to the one numbered; the window, or null when it is not found.
    TBizfejForm* RunFkv32On(int type, const QString& number);

    TStartupEnvironment savedEnvironment_;
    TProgramServices services_;
    std::unique_ptr<TFoForm> main_;
};

} // namespace entrytest
