// "Feljegyzések": the notes page of a record. The user writes free text and
// marks key words red; the load and the save are TNotePage's, so the page
// stays a thin window over them. Mode 4 stores nothing: the caller reads
// Text() after the page closed.
#pragma once

#include "app/records/notes/NotePage.h"

#include <QDialog>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QStatusBar;
class QTextEdit;
class QToolButton;
class TTopMan;

class Tnoteszlap : public QDialog {
    Q_OBJECT
public:
    Tnoteszlap(QWidget* owner, TTopMan& man, int mode);

    notes::TNotePage Page;
    // The template file of the data folder (the parameter-file rule).
    QString TemplateName;

    QToolButton* rendben = nullptr;
    QToolButton* normal = nullptr;
    QToolButton* index = nullptr;
    QToolButton* pardon = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* EditCut = nullptr;
    QToolButton* EditCopy = nullptr;
    QToolButton* EditPaste = nullptr;
    QToolButton* undo = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusPanel = nullptr;
    QMenu* PopupMenu = nullptr;
    // The template picker, made on first use.
    QDialog* TemplatePicker = nullptr;
    QListWidget* TemplateLines = nullptr;

    void indexClick();
    void normalClick();
    void rendbenClick();
    void pardonClick();
    void ListaClick();
    // Adds the template line: the word between its two "@" red, the caret
    // after the last ":".
    void InsertTemplateLine(const QString& line);

    // The editor's text with its red runs, line by line.
    notes::TNoteText Text() const;
    void SetText(const notes::TNoteText& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Colour(const QColor& colour);
    QStringList TemplateFileLines() const;
};
