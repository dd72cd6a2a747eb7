// A command file drives the progress window as a user would: the line after
// the one that started the job presses "&Mégse" by its name.
#include "app/kxr/TKxr.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/helpers/ShowModalScripted.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tools/kova/controls/TXThread.h"
#include "tools/kova/controls/TfrmKovaThread.h"

#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Runs until it is stopped.
class TKovaEndlessJob : public kova::TXThread {
public:
    TKovaEndlessJob(kova::TfrmKovaThread* form, std::atomic<bool>& stopped)
        : kova::TXThread(form), stopped_(stopped)
    {
    }

protected:
    // Runs on the job's own thread, and a stop is the one way out of the loop. The flag is atomic
    // because the test's thread reads it.
    void Work() override
    {
        while (!Terminated())
            QThread::msleep(2);
        stopped_ = Cancelled();
    }

private:
    std::atomic<bool>& stopped_;
};

TEST(KovaThreadScriptedTest, ACommandFileStopsTheJobByTheWindowsCancelButton)
{
    TestApplication();
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    TKxr kxr;
    kxr.Services.LoggedIn = [] { return true; };
    QWidget window;
    window.setObjectName(QStringLiteral("Proba"));
    auto* start = new TXButton(&window);
    start->setObjectName(QStringLiteral("Inditas"));
    kova::TfrmKovaThread form(&window);
    std::atomic<bool> stopped{false};
    int answer = -1;
    // The click does not return before Execute does, so the script's second command must run while
    // the first is still inside its click. An answer still at -1 would mean that the button was
    // not clicked at all.
    QObject::connect(start, &QPushButton::clicked, [&] {
        answer = form.Execute(new TKovaEndlessJob(&form, stopped)) ? 1 : 0;
    });
    const QString file = installation.WriteFile(installation.ProgramDir() + QStringLiteral("kova.kxr"),
                                                ToCp1250(QStringLiteral("Inditas.click\r\nfrmKovaThread.btnCancel.click")));
    SetScriptStepper(&kxr);
    QString error;
    // Catching the exception lets the stepper be cleared before kxr, a local, is destroyed; the
    // kept text then fails the comparison with the empty string.
    try {
        kxr.Run(file, QString(), &window, false);
    } catch (const Exception& e) {
        error = e.Message();
    }
    SetScriptStepper(nullptr);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(stopped);
}

} // namespace
