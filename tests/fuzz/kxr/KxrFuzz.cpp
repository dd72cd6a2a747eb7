// Command files (".kxr", which a user may be handed damaged or hostile): the
// input is the file's bytes, run whole by the interpreter with nobody logged
// in, so that no window, company, program or key reaches further than the
// statements' own checks. A step limit ends endless loops as a script error;
// a dialog a statement shows is cancelled as soon as it runs, and every
// window the run left is closed before the next input.
#include "app/kxr/TKxr.h"
#include "base/core/Exceptions.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QDialog>
#include <QFile>
#include <QTimer>

#include <cstddef>
#include <cstdint>

namespace {

constexpr int kStepLimit = 2000;

struct TFuzzWorld {
    TFuzzWorld()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TestApplication();
        installation = new TTestInstallation;
        boxes = new TMessageBoxAnswerer;
        // A statement's own dialog runs its own loop: this answers it.
        auto* canceller = new QTimer(qApp);
        canceller->setInterval(1);
        QObject::connect(canceller, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        canceller->start();
        script = installation->ProgramDir() + QStringLiteral("fuzz.kxr");
    }
    TTestInstallation* installation;
    TMessageBoxAnswerer* boxes;
    QString script;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzWorld world;
    {
        QFile file(world.script);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    {
        TKxr kxr;
        kxr.StepLimit = kStepLimit;
        try {
            kxr.Run(world.script, QString(), nullptr, false);
        } catch (const Exception&) {
            // A script error is the answer to a bad file.
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->close();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
