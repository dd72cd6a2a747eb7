// The plain text editor of settings files kept in the DOS code page: one
// file in a memo, with open, save, save as, print, the clipboard commands,
// search and a font of its own. In view mode it only shows what it is given.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QAction;
class TFindDialog;
class TXMemo;

class TIniEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TIniEditForm(QWidget* owner);

    // The file to edit; it is loaded when the window is shown.
    void SetFileName(const QString& path);
    QString FileName() const { return path_; }
    // Read-only memo, no "&Mentés", nothing loaded on show.
    void SetViewMode();

    // Clears the memo and reads the file: each line at most as long as it
    // is, converted from the DOS code page. An unreadable file leaves the
    // memo empty.
    void LoadFile();
    // Writes the memo back whole or not at all; false after the message
    // "Állomány írás/olvasás hiba!". An unedited memo writes the bytes read.
    bool SaveFile();

    // The search of "Ke&resés" and "Kö&vetkező keresés": forward from the
    // search position; a hit is selected, no hit beeps. True on a hit.
    bool FindNext(const QString& text, bool matchCase);
    void NewSearch() { searchPosition_ = 0; }

    TXMemo* Memo;
    QAction* MnuSave;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OpenOther();
    void SaveAs();
    void ShowFindDialog();
    void ChooseFont();
    void Print();
    QString FileFolder() const;

    QString path_;
    // The file as read, so that an unedited save changes no byte of it.
    QByteArray loaded_;
    QByteArray lineBreak_ = "\r\n";
    bool endsWithBreak_ = true;
    int searchPosition_ = 0;
    bool loadOnShow_ = true;
    TFindDialog* findDialog_ = nullptr;
};
