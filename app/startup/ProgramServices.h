// The main window's seam bound to the program: the login and password
// dialogs and the company rights of the users store, the menu panel and the
// menu-code dispatcher, the first-start window. One object lives as long as
// the main window; the services it hands out refer to it.
#pragma once

#include "app/mainform/FoFormServices.h"

#include <QPointer>

#include <memory>

class TFoForm;
class TFomenuUv01;
class TKxrRunner;
struct TKxrServices;
class TMainMenuPanel;
class TfrmLoginForm;

class TProgramServices {
public:
    TProgramServices();
    ~TProgramServices();
    TProgramServices(const TProgramServices&) = delete;
    TProgramServices& operator=(const TProgramServices&) = delete;

    TFoFormServices Services();

private:
    bool Login(QWidget* owner);
    // The command file of the command line: run, or with edit opened modally in the editor.
    void RunCommandFile(const QString& file, const QString& parameters, bool edit);
    // What the command files' statements reach of the program.
    TKxrServices ScriptServices(TFoForm* form);
    QWidget* CreateMenuPanel(QWidget* parent);
    void ShowMenu(bool open);

    // Made with the panel: both need the main window as their owner. The
    // panel (a child of the window) refers to the dispatcher to its end.
    std::unique_ptr<TFomenuUv01> dispatcher_;
    QPointer<TMainMenuPanel> panel_;
    // Made with the dispatcher, whose script runner it is.
    std::unique_ptr<TKxrRunner> scripts_;
    // The login dialog is made once; the window it was first shown over
    // owns it and frees it with itself.
    QPointer<TfrmLoginForm> login_;
};

// Registers the windows of the areas built so far with the dispatcher, the
// pick lists built so far with the pick-list components, and the openers of
// the cards and of the windows that take an argument, the command-file
// editor among them (app/frames/functions/Openers.h).
void RegisterProgramFunctions();
