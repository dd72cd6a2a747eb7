/*
 * Runs command files on one of two interpreters, each made when first needed and picked by the
 * file's name, and shows an exception of the run as an error box. For a run on the global
 * interpreter two scoped objects swap in a message presenter and a script stepper, and put the
 * former ones back when the run ends or throws. RunScript and the RunOnGlobal callback both end in
 * Run, which turns a start away before touching the interpreter if that one is busy.
 */
#include "app/kxr/KxrRunner.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

#include <QFileInfo>

namespace {

// While the global interpreter runs, the program's message boxes become the
// script's errors; the boxes of the script's own statements reach the user.
class TScriptMessages : public TMessagePresenter {
public:
    explicit TScriptMessages(TKxr& kxr)
        : kxr_(kxr), previous_(MessagePresenter())
    {
        SetMessagePresenter(this);
    }
    // Puts back the presenter found at construction, so nested replacements have to end in reverse
    // order.
    ~TScriptMessages() override { SetMessagePresenter(&previous_); }
    TScriptMessages(const TScriptMessages&) = delete;
    TScriptMessages& operator=(const TScriptMessages&) = delete;

    int Show(const TMessageBoxRequest& request) override
    {
        if (!kxr_.TakesMessages())
            return previous_.Show(request);
        if (request.Type == mtInformation)
            kxr_.PostInformation(request.Text);
        else
            kxr_.PostMessageText(request.Text);
        // The answer that changes nothing: the script fails at this message.
        for (const TMsgDlgBtn button : {mbCancel, mbNo, mbOK})
            if (request.Buttons & button)
                return ModalResultOf(button);
        // Reached when the box offers none of Cancel, No and OK.
        return mrCancel;
    }
    bool SelectFolder(const QString& caption, const QString& root, QString& folder) override
    {
        return previous_.SelectFolder(caption, root, folder);
    }
    void Beep() override { previous_.Beep(); }

private:
    TKxr& kxr_;
    TMessagePresenter& previous_;
};

// Keeps a stepper installed for the life of the object; the destructor restores the former
// pointer, also when the run throws.
class TStepperInstalled {
public:
    explicit TStepperInstalled(TScriptStepper* stepper) : previous_(ScriptStepper()) { SetScriptStepper(stepper); }
    ~TStepperInstalled() { SetScriptStepper(previous_); }
    TStepperInstalled(const TStepperInstalled&) = delete;
    TStepperInstalled& operator=(const TStepperInstalled&) = delete;

private:
    TScriptStepper* previous_;
};

// A bare menu code becomes a section header: FKV4 gives [FKV4]. An empty text, one already in
// brackets and one beginning with "procedure" in any case pass unchanged.
QString SectionOf(const QString& code)
{
    if (code.isEmpty() || code.startsWith(u'[') || code.toLower().startsWith(QLatin1String("procedure")))
        return code;
    return u'[' + code + u']';
}

} // namespace

TKxrRunner::TKxrRunner(TKxrServices services, QObject* owner)
    : services_(std::move(services)), owner_(owner)
{
    // Set before the first interpreter receives its Services, so both carry the callback. It
    // captures this and must not be called once the runner is gone. An error in a file started
    // this way leaves the main window open.
    services_.RunOnGlobal = [this](const QString& file, const QString& section, const QString& parameters,
                                   QWidget* context) { Run(Global(), false, file, section, parameters, context, false); };
}

TKxrRunner::~TKxrRunner()
{
    // If the owner has already deleted an interpreter, its QPointer is null and the delete does
    // nothing.
    delete global_.data();
    delete autoexec_.data();
}

TKxr& TKxrRunner::Interpreter(QPointer<TKxr>& slot)
{
    if (!slot) {
        slot = new TKxr(owner_);
        slot->Services = services_;
    }
    return *slot;
}

TKxr& TKxrRunner::Global()
{
    return Interpreter(global_);
}

void TKxrRunner::ReleaseFiles()
{
    for (TKxr* kxr : {global_.data(), autoexec_.data()})
        if (kxr)
            kxr->ReleaseFiles();
}

void TKxrRunner::RunScript(const QString& file, const QString& section, const QString& parameters,
                           QWidget* context, bool closeMainWhenStopped)
{
    const bool autoexec = QFileInfo(file).fileName().toUpper() == QLatin1String("AUTOEXEC.INI");
    Run(Interpreter(autoexec ? autoexec_ : global_), autoexec, file, section, parameters, context,
        closeMainWhenStopped);
}

void TKxrRunner::Run(TKxr& kxr, bool autoexec, const QString& file, const QString& section,
                     const QString& parameters, QWidget* context, bool closeMainWhenStopped)
{
    // The test is per interpreter, so a section of AUTOEXEC.INI can start a file on the global one
    // while it runs itself. A second AUTOEXEC.INI start is dropped silently.
    if (kxr.IsRunning()) {
        // A running script is neither re-entered nor freed by another start.
        if (!autoexec)
            PrfStd().MessageBox(Tr(QStringLiteral("rsKxrRunning=Egy parancsállomány már fut, amíg tart, "
                                                  "másik nem indítható")),
                                mtWarning, mbOK, 0);
        return;
    }
    kxr.ParamText = parameters;
    QString error;
    {
        // Both live in this inner block so that the former presenter is back before the error box
        // below; otherwise that box would be offered to the script that has just failed.
        std::unique_ptr<TScriptMessages> messages;
        std::unique_ptr<TStepperInstalled> stepper;
        if (!autoexec) {
            messages = std::make_unique<TScriptMessages>(kxr);
            stepper = std::make_unique<TStepperInstalled>(&kxr);
        }
        try {
            kxr.Run(file, SectionOf(section), context, closeMainWhenStopped);
        } catch (const Exception& failure) {
            error = failure.Message();
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
    }
    if (error.isEmpty())
        return;
    PrfStd().MessageBox(error, mtError, mbOK, 0);
    if (closeMainWhenStopped)
        services_.CloseMainWindow();
}
