// The login dialog: a logon name and a password checked against the users
// table. It lives from the program's start to its end and is shown at start
// and by "Bejelentkezés másnéven". exec() == Accepted means that
// PrgIni().UserNumber holds the user who logged in. The last logon name
// typed is remembered in the user's registry value "frmLoginForm".
#pragma once

#include <QDialog>

class TBtnPardon;
class TBtnRendben;
class TSuperIO;

class TfrmLoginForm : public QDialog {
    Q_OBJECT
public:
    // The knowledge-base topic that the wrong-password question opens.
    static inline const QString HelpTopic = QStringLiteral("A0001044");

    explicit TfrmLoginForm(QWidget* parent = nullptr);
    // productTitle: the title and subtitle that the main form shows.
    explicit TfrmLoginForm(const QString& productTitle, QWidget* parent = nullptr);

    // The caption: the product's title, " -" and " Bejelentkezés".
    void SetProductTitle(const QString& productTitle);

    // Stores the logon name, however the dialog closes.
    void done(int result) override;

    TSuperIO* SioLogonName;
    TSuperIO* SioPasw;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnRendbenClick();
    void AskForHelp();
};
