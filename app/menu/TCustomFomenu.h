// The menu-code dispatcher: RunFunction turns a menu code into an open
// window. It checks the code against the user's offered entries, asks the
// dispatcher for the window of the code and opens it through one opener
// that handles window reuse, modality, the help menu, the icon, per-code
// adjustments and the code's start script of AUTOEXEC.INI. The main form
// owns one dispatcher for its lifetime; buttons, favourites, recent
// functions, the company switch and the script command all start codes
// through RunFunction.
#pragma once

#include "app/frames/functions/FunctionTable.h"
#include "app/frames/functions/Openers.h"
#include "app/menu/MenuRights.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>

class TOfferedEntries;

// Runs a command file, or one section of it, with a window as the script's
// context (the main form's script runner). Until the script interpreter is
// part of the program nobody sets it, and nothing runs.
using TScriptRunner =
    std::function<void(const QString& file, const QString& section, const QString& parameters, QWidget* context)>;

// Code, icon name and help topic of the window opened last; the error log
// records the code and the company switch opens it again.
QString& LastFunctionCode();
QString& LastFunctionIcon();
QString& LastFunctionHelp();

class TCustomFomenu {
public:
    explicit TCustomFomenu(QWidget* ownerForm);
    virtual ~TCustomFomenu();
    TCustomFomenu(const TCustomFomenu&) = delete;
    TCustomFomenu& operator=(const TCustomFomenu&) = delete;

    // The table whose per-year file proves that a business year is open.
    virtual QString VoucherFileName() const { return QStringLiteral("BIZFEJ"); }
    virtual QString MenuFileName() const { return QStringLiteral("MENUW.DAT"); }
    // Per-code adjustment of a new window before it is shown; false drops
    // the window without showing it.
    virtual bool AdaptForm(QWidget* window, const TFunctionDef& def);
    virtual void AfterOpen(QWidget*& window, const TFunctionDef& def);
    // The window of the code, the owner form for a code that ran without a
    // window of its own, or null for a code this dispatcher does not know.
    virtual QWidget* CreateFunctionForm(const QString& code, const QString& iconName, const QString& helpTopic);
    virtual void KovaLabelClick(int tag);
    // True for a code of the dispatcher's table whose window or job is not
    // built yet.
    virtual bool NotAvailable(const QString& code) const;

    // The single entry for starting a code. Raises EBorvikaException "Ez a
    // funkció nem érhető el" for a code whose window is not built yet,
    // "Önnek nincs joga ezt a funkció elindítani" when the code (cut to 8
    // characters) is not among the offered entries, and "Nem létező funkció"
    // when no dispatcher knows it. The shared titles become the caption of
    // the code's menu entry and of its group, empty without one (the window's
    // header then titles it by its own caption).
    QWidget* RunFunction(const QString& code, const QString& iconName, const QString& helpTopic);

    // Opens a window made by the factory: with reuse the window the instance
    // variable holds is shown again; modal returns when the window closes.
    QWidget* OpenFunctionForm(const TFunctionFactory& factory, QPointer<QWidget>& instance, bool reuse,
                              bool helpMenu, bool modal);
    // The instance variable of a window class (or slot) of the table.
    QPointer<QWidget>& Instance(const QString& slotName) { return instances_[slotName]; }

    QWidget* OwnerForm() const { return ownerForm_; }
    // Code, icon name and help topic being dispatched.
    QString Code;
    QString IconName;
    QString HelpTopic;

    // The rights table: set by the menu panel when it builds the menu; with
    // none every code is refused.
    const TOfferedEntries* OfferedEntries = nullptr;
    TModuleFlags ModuleFlags{};
    TScriptRunner ScriptRunner;

protected:
    // Opens the code's window as its definition says.
    QWidget* OpenDefined(const TFunctionDef& def, const TFunctionFactory& factory);

private:
    void RunStartScript(QWidget* window);

    QWidget* ownerForm_;
    const TFunctionDef* opening_ = nullptr;
    std::map<QString, QPointer<QWidget>> instances_;
};
