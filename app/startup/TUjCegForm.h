// The new-company window in its first-start mode: an installation without
// any company asks for the first one (its folder name and its name) and
// makes it with the business year of today. Cancel ends the program.
#pragma once

#include <QDialog>

class TBtnPardon;
class TBtnRendben;
class TSuperIO;

class TUjCegForm : public QDialog {
    Q_OBJECT
public:
    explicit TUjCegForm(QWidget* owner);

    TSuperIO* CegMappa;
    TSuperIO* CegNev;
    TBtnRendben* btnOk;
    TBtnPardon* btnCancel;

    void accept() override;
};

// Makes the company below PrgIni().RootDir with the business year of
// today; false after the message that says what was wrong. The folder name
// is 1 to 8 letters and digits, so that it names one folder of the root.
bool MakeFirstCompany(const QString& folder, const QString& name);

// The modal window; false when it was cancelled.
bool RunFirstStart(QWidget* owner);
