#include "app/menu/TCustomFomenu.h"

#include "app/menu/TOfferedEntries.h"
#include "base/containers/TBorvikaSugo.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/LastOpenedWindow.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/CodeFiles.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"

#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>

namespace {

constexpr int MenuCodeWidth = 8;

// Esc that no control of the window took closes it, as in the system's own
// windows; a dialog handles its Esc itself.
class TEscapeCloses : public QObject {
public:
    explicit TEscapeCloses(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
            && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            window_->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};

// The least size of a function window that placed itself nowhere: room for
// its caption and its contents.
constexpr QSize DefaultWindowSize(480, 320);

// A window without a stored placement or a size of its own opens at a size
// that fits its contents, on the screen it would open on, over its owner.
void GiveDefaultPlacement(QWidget* window)
{
    if (!window->testAttribute(Qt::WA_Resized)) {
        QSize size = window->sizeHint().expandedTo(DefaultWindowSize);
        if (const QScreen* screen = window->screen())
            size = size.boundedTo(screen->availableGeometry().size());
        window->resize(size);
    }
    if (!window->testAttribute(Qt::WA_Moved))
        CentreForm(window);
}

} // namespace

QString& LastFunctionCode()
{
    return LastOpenedWindow().MenuCode;
}

QString& LastFunctionIcon()
{
    return LastOpenedWindow().MenuIcon;
}

QString& LastFunctionHelp()
{
    return LastOpenedWindow().MenuHelp;
}

TCustomFomenu::TCustomFomenu(QWidget* ownerForm) : ownerForm_(ownerForm) {}

TCustomFomenu::~TCustomFomenu() = default;

bool TCustomFomenu::AdaptForm(QWidget*, const TFunctionDef&)
{
    return true;
}

void TCustomFomenu::AfterOpen(QWidget*&, const TFunctionDef&) {}

void TCustomFomenu::KovaLabelClick(int) {}

bool TCustomFomenu::NotAvailable(const QString& code) const
{
    return FindFunction(BaseFunctions(), code) && code != QLatin1String("HELP") && !FunctionFactory(code);
}

QWidget* TCustomFomenu::CreateFunctionForm(const QString& code, const QString& iconName, const QString& helpTopic)
{
    Code = code;
    IconName = iconName;
    HelpTopic = helpTopic;
    const TFunctionDef* def = FindFunction(BaseFunctions(), code);
    if (!def)
        return nullptr;
    if (code == QLatin1String("HELP")) {
        TBorvikaSugo help;
        help.BuildHelpMenu(false);
        help.Ismer();
        return ownerForm_;
    }
    return OpenDefined(*def, FunctionFactory(code));
}

QWidget* TCustomFomenu::RunFunction(const QString& code, const QString& iconName, const QString& helpTopic)
{
    const QString shortCode = code.left(MenuCodeWidth);
    if (NotAvailable(shortCode))
        throw EBorvikaException(Tr(QStringLiteral("rsNemElerheto=Ez a funkció nem érhető el")));
    const TOfferedEntry* entry = OfferedEntries ? OfferedEntries->FindCode(shortCode) : nullptr;
    if (!entry)
        throw EBorvikaException(Tr(QStringLiteral("rsNincsJoga=Önnek nincs joga ezt a funkció elindítani")));
    ProgramTitle = entry->Caption;
    WindowTitle = entry->GroupCaption;
    QWidget* result = CreateFunctionForm(shortCode, iconName, helpTopic);
    if (!result)
        throw EBorvikaException(Tr(QStringLiteral("rsNincsMenu=Nem létező funkció")));
    return result;
}

QWidget* TCustomFomenu::OpenDefined(const TFunctionDef& def, const TFunctionFactory& factory)
{
    if (!factory)
        return nullptr;
    // AdaptForm learns the definition of the window being opened; a window
    // opened directly through OpenFunctionForm has none.
    struct TOpening {
        const TFunctionDef*& Current;
        ~TOpening() { Current = nullptr; }
    } opening{opening_ = &def};
    return OpenFunctionForm(factory, Instance(def.SlotName()), def.Reuse, def.HelpMenu, def.Modal);
}

QWidget* TCustomFomenu::OpenFunctionForm(const TFunctionFactory& factory, QPointer<QWidget>& instance, bool reuse,
                                         bool helpMenu, bool modal)
{
    if (reuse && instance) {
        instance->show();
        instance->raise();
        instance->activateWindow();
        return instance;
    }
    QWidget* window = factory(ownerForm_);
    // A code that runs a job answers with the owner: there is no window to open.
    if (!window || window == ownerForm_)
        return window;
    if (!window->isWindow())
        window->setWindowFlag(Qt::Window, true);
    window->setAttribute(Qt::WA_DeleteOnClose);
    static const TFunctionDef NoDefinition{"", "", nullptr};
    const TFunctionDef& def = opening_ ? *opening_ : NoDefinition;
    if (!AdaptForm(window, def))
        return window;
    // Before the help menu, which makes room for itself.
    GiveDefaultPlacement(window);
    if (helpMenu && !qobject_cast<QDialog*>(window)) {
        auto* help = new TBorvikaSugo(window);
        help->Form = window;
        help->TopicId = HelpTopic;
        help->BuildHelpMenu(true);
    }
    SetFormIcon(window, IconName);
    if (!qobject_cast<QDialog*>(window))
        new TEscapeCloses(window);
    instance = window;
    QPointer<QWidget> guard(window);
    if (modal)
        ShowModalScripted(window);
    else
        window->show();
    TLastOpenedWindow& last = LastOpenedWindow();
    last.MenuCode = Code;
    last.MenuIcon = IconName;
    last.MenuHelp = HelpTopic;
    if (guard) {
        last.FormName = guard->objectName();
        last.Caption = guard->windowTitle();
    }
    RunStartScript(guard);
    QWidget* result = guard;
    AfterOpen(result, def);
    // A modal window freed on closing leaves no window: the code still ran.
    return result ? result : ownerForm_;
}

void TCustomFomenu::RunStartScript(QWidget* window)
{
    if (PrgIni().UserNumber == 0 || !ScriptRunner)
        return;
    const QString file = FindFileNoCase(PrgIni().ProgramDir, QStringLiteral("AUTOEXEC.INI"));
    if (!QFileInfo::exists(file))
        return;
    // Its sections run under every user's account.
    if (const QString refusal = CodeFileRefusal(file); !refusal.isEmpty())
        return PrfStd().Alert(refusal);
    ScriptRunner(file, Code, QString(), window);
}
