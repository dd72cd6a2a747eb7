// The source viewer of the generated topics: a text with its tool bar
// (open, save, print, copy, cut, paste, and "Stay on top", on at the
// start). It never waits: the main window keeps working beside it.
#pragma once

#include <QWidget>

class QAction;
class QPlainTextEdit;
class QToolBar;

namespace kbas {

class TfrmPas : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPas(QWidget* parent = nullptr);

    // Loads the file when it exists (the caption is its name, else
    // "Untitled"), selects the first occurrence of text without regard to
    // case when one is given, and shows the window.
    void ShowSource(const QString& file, const QString& text);
    QString FileName() const { return file_; }

    void OpenFile(const QString& chosen = QString());
    void SaveFile(const QString& chosen = QString());
    void Print();
    void SetStayOnTop(bool on);
    bool StaysOnTop() const;

    QToolBar* tbSource;
    QPlainTextEdit* mmSource;
    QAction* tbOpen;
    QAction* tbSave;
    QAction* tbPrint;
    QAction* tbCopy;
    QAction* tbCut;
    QAction* tbPaste;
    QAction* tbStayOnTop;

private:
    void Load(const QString& file);

    QString file_;
};

} // namespace kbas
