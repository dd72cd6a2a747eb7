// The command-file editor: one ".kxr" file in a coloured text pane, the
// "Segédlista" of commands and functions beside it with their help, find,
// the identifier jump, "Sorok jobbra", open, save and print, and "Futtat",
// which saves the file and runs it in a new instance of the program.
// Opened modally from the command line ("file.kxr /edit") and modeless from
// the settings-file window.
#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;
class TBorvikaSugo;
class TKxrSideList;

class TFindDialog;
class TKxrEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TKxrEditForm(QWidget* owner);

    // The file becomes the current one (and the caption) and is loaded.
    void OpenFile(const QString& path);
    QString FileName() const { return path_; }
    // Writes the lines whole in the program's code page with CR LF; the
    // status bar names the lines the interpreter does not read to their
    // end. False after the message "Állomány írás/olvasás hiba!".
    bool SaveFile();

    // "Uj": after the save question an empty "UJ.KXR" of the program folder.
    void NewFile();
    // "Futtat": saves, then starts the program's own executable with the file.
    void RunFile();
    // "Segédlista": the list on the word before the caret.
    void ShowSideList();
    // "Sorok jobbra".
    void ShiftRight();
    // The identifier at the caret searched downwards or upwards, letter case not regarded.
    void JumpToIdentifier(bool down);
    // "Súgó" on the topic; without one, on the topic of the word at the caret
    // (unless the list has the focus). No topic: "Ehhez a funkcióhoz nincs leírás!".
    void Help(const QString& topic);
    // The search of the find dialog and of "Kö&vetkező keresés": forward
    // from the search start; a hit is selected, no hit beeps. True on a hit.
    bool FindNext(const QString& text, bool matchCase);

    QPlainTextEdit* Memo;
    QSplitter* Splitter1;
    TKxrSideList* HbLista;
    QStatusBar* StatusBar;
    QLabel* CaretPanel;    // line:column of the caret
    QLabel* MessagePanel;  // what the last save found
    QAction* MnuUj;
    QAction* MnuFuttat;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void LoadFile();
    // The save question; false when the file was to be saved and could not be.
    bool SavedOrDiscarded();
    void OpenOther();
    void SaveAs();
    void Print();
    void Escape();
    void ShowFindDialog();
    void InsertText(const QString& text);
    void ShowCaret();
    QString FileFolder() const;

    QString path_;
    int searchStart_ = 0;
    bool placed_ = false;
    TBorvikaSugo* sugo_;
    TFindDialog* findDialog_ = nullptr;
};
