// The stepping window of command files. While a script is debugged the
// interpreter shows it modally before each line; the button pressed is the
// modal result that tells the interpreter what to do: "Léptet" (mrOk) runs
// the line, "Ugrás" (mrRetry) runs on unseen to the line selected in the
// script list, "Kihagy" (mrIgnore) skips the line, "Futtat" (mrYes) ends
// debugging, "Kilép" (mrAbort) stops the script. It also lists the
// script's variables, the watched ones and the call stack.
#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class QLabel;
class QListWidget;
class QTabBar;
class TXButton;

class TFrmKxrDebug : public QDialog {
    Q_OBJECT
public:
    struct TVariable {
        QString Name;  // as first written, with its percent signs
        QString Value;
        bool Watched = false;
    };

    explicit TFrmKxrDebug(QWidget* parent = nullptr);

    void SetScript(const QString& fileName, const QStringList& lines);
    // The line about to run (from 0), selected; after "Ugrás" the selected one.
    void SetCurrentLine(int line);
    int CurrentLine() const { return currentLine_; }
    // The note on the statement (the expanded line) in the status bar.
    void SetNote(const QString& text);
    // What the variable tabs list, in key order, and the calls' line indexes.
    void SetState(std::vector<TVariable> variables, std::vector<int> callStack);
    // Refills the list for the selected tab.
    void FillVariables();
    // The variables with the watch marks the user set.
    const std::vector<TVariable>& Variables() const { return variables_; }

    QListWidget* LbScript;
    QListWidget* LbVars;
    QTabBar* TabControl;
    QLabel* LineNumber;
    QLabel* Note;
    TXButton* SbLeptet;
    TXButton* SbUgras;
    TXButton* SbKihagy;
    TXButton* SbFuttat;
    TXButton* SbKilep;

private:
    std::vector<TVariable> variables_;
    std::vector<int> callStack_;
    int currentLine_ = 0;
};
