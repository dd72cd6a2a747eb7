// The stepping window of command files. While a script is debugged the
// interpreter shows it modally before each line; the button pressed is the
// modal result that tells the interpreter what to do: "Léptet" (mrOk) runs
// the line, "Ugrás" (mrRetry) runs on unseen to the line selected in the
// script list, "Kihagy" (mrIgnore) skips the line, "Futtat" (mrYes) ends
// debugging, "Kilép" (mrAbort) stops the script. It also lists the
// script's variables, the watched ones and the call stack, and a variable's
// value as a hint while the mouse rests on its name in the script. The menu
// "Funkciók" does the buttons' work by keys (Space, F8, F4, F9, Ctrl+F2).
// The placement is kept in the registry store under the window's name.
#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class QLabel;
class QListWidget;
class QMenu;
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
    ~TFrmKxrDebug() override;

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
    // The hint for the character at column of the script's line: the
    // variable's name and value when the character lies between two "%" of
    // a known variable's name; empty otherwise.
    QString HintAt(int line, int column) const;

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
    QMenu* MnuFunkciok;
    QLabel* Hint;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The current line selected and, on the variable tabs, the first
    // variable it names.
    void SelectCurrent();
    void ShowHint(const QPoint& position);
    void RestorePlacement();
    const TVariable* FindVariable(const QString& name) const;

    std::vector<TVariable> variables_;
    std::vector<int> callStack_;
    int currentLine_ = 0;
};
