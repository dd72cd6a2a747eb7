// The program's main window. Made by the program body before the manager
// window; it checks the installation, registers the running program in
// USERS.DAT and keeps that record alive with a 60-second heartbeat, runs the
// login, lets the user choose a company and a business year and opens them
// (the program settings are loaded again for them), shows the menu of the
// logged-in user, and switches company and year, logs in as someone else,
// changes the password and marks the user out of office. Closing it deletes
// its USERS.DAT record, keeps its placement and ends the program.
//
// What it needs of the users store, the menu and the other windows it gets
// through TFoFormServices.
#pragma once

#include "app/mainform/FoFormServices.h"
#include "schema/records/USERSNAM.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include <exception>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class TSuperIO;
class TTopUsersNam;
class TUsersSession;
class TXLabel;
class TXSpeedButton;

// The product's title texts: the window's caption and its subtitle.
QString ProductTitle();
QString ProductSubtitle();

class TFoForm : public QMainWindow {
    Q_OBJECT
public:
    // Creation checks; a failure is shown through HandleException and
    // leaves StartFailed set, and so does a cancelled first start.
    explicit TFoForm(TFoFormServices services, QWidget* parent = nullptr);
    ~TFoForm() override;

    bool StartFailed() const { return startFailed_; }
    bool LoggedIn() const { return loggedIn_; }
    TUsersSession* Session() const { return session_.get(); }
    QWidget* MenuPanel() const { return menuPanel_; }
    // The logged-in user's record of the users store.
    const schema::USERSNAM_Record& LoggedInUser() const { return user_; }

    // Runs once, when the window is first shown: placement, registration,
    // module flags, the login and then the command line, then the heartbeat.
    void FormShow();
    void AfterLogin();
    // Opens the company and the year of the two fields; false after the
    // message that says why not, the menu then stays closed.
    bool OpenCompanyYear();
    // The manager window's "&Váltás": its company and year are opened and
    // the function open before opens again.
    void SwitchCompanyYear();
    void LoginAgain();
    void ChangePassword();
    void ToggleOutOfOffice();
    void Heartbeat();
    // The handler of exceptions that reach the event loop: logged with the
    // last function's code, then shown (in service mode the program ends).
    void HandleException(const std::exception& error);

    TXLabel* XLabel1;
    TXLabel* rendszer;
    TSuperIO* CegNev;
    TSuperIO* ev;
    TSuperIO* Felhasznalo;
    TSuperIO* SioDatum;
    TXSpeedButton* SBRendben;
    QLabel* Image1;
    QWidget* PFeladat;
    QWidget* PEsemeny;
    QAction* LoginAgainItem;
    QAction* PasswordItem;
    QAction* OutOfOfficeItem;
    QAction* ExitItem;
    QMenu* Kedvencek;
    QTimer* Timer;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWindow();
    QWidget* BuildHeader();
    struct TCounterLabel {
        QString Caption;
        QString Name;
        int Tag;
    };
    QWidget* BuildCounterPanel(const QString& title, const QList<TCounterLabel>& counters);
    // The event counters' numbers while the menu is open; the panel stays
    // hidden when the services give none.
    void ShowEventCounts();
    void FormCreate();
    void FillCompanyList();
    void RunFirstStart();
    bool RegisterWorkstation();
    void ApplyPlacement();
    // Without a stored placement: room for the header whole and for the menu.
    QSize DefaultSize() const;
    void StorePlacement();
    void RunCommandLine();
    void FieldEntered(bool companyField);
    void CloseMenu();
    bool ReadUser(TTopUsersNam& users, schema::USERSNAM_Record& record);
    void ShowError(const QString& text);

    TFoFormServices services_;
    std::unique_ptr<TUsersSession> session_;
    QElapsedTimer clock_;
    QWidget* menuPanel_ = nullptr;
    schema::USERSNAM_Record user_{};
    QStringList companies_;
    int menuFileStatus_ = 0;
    bool startFailed_ = false;
    bool shown_ = false;
    bool loggedIn_ = false;
    bool menuOpen_ = false;
    bool closing_ = false;
    bool switching_ = false;
};
