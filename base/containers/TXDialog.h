// A one-field input dialog: a data-entry control with an optional list and
// the "&Rendben" and "&Pardon" buttons, made when Execute runs.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QDialog;
class TCustomSuperIO;
class TXDialog;

class TXDialog : public QObject {
    Q_OBJECT
public:
    using TExecuteEvent = std::function<bool(TXDialog* sender, TCustomSuperIO* sio)>;

    explicit TXDialog(QObject* parent = nullptr);

    QString FormCaption;
    QString Caption;
    int EditWidth = 0;
    QString Text;
    QChar PasswordChar;
    QString PostScript;
    int MaxLength = 0;
    QChar ValueType = u's';
    std::optional<QStringList> EditItems;
    int EditItemindex = -1;
    bool DateYearEnabled = false;
    bool DateCenturyEnabled = false;
    TExecuteEvent OnExecute;
    TExecuteEvent OnExecuted;

    // True when the user confirmed and OnExecuted (if any) agreed.
    bool Execute();
    // The edit width the dialog gives its field.
    int EffectiveEditWidth() const;
    // While Execute runs: the dialog window (for tests and scripts).
    QDialog* Form() const { return form_; }

private:
    QDialog* form_ = nullptr;
};
