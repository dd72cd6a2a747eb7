// The topic text of the main window: read-only until "Csak olvasható" is
// unticked (taking the topic over) or "Korrekció" (not taking it over),
// the formatting commands with their enabling, the ruler, find, print,
// open and save, and the text's save when the topic is left.
#pragma once

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/editor/KbaTextSave.h"
#include "tools/kbas/editor/TKbaRuler.h"

#include <QObject>

#include <functional>

class QAction;
class QComboBox;
class QFontComboBox;
class QMainWindow;
class QMenu;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace kbas {

// What the main window showed.
struct TShownText {
    QByteArray Id;        // the node's own id
    QString Caption;
    bool Alias = false;
    bool Plain = false;
    bool Highlighted = false;  // search terms shown in the text
    TTextStamp Stamp;     // of the record the text was read from
};

// Searches the editor's text from the end of the selection onward and
// selects the match; false when there is none.
bool FindOnward(QTextEdit* edit, const QString& text, bool wholeWord, bool matchCase);

class TKbaEditor : public QObject {
    Q_OBJECT
public:
    // The commands are the window's actions by their names; the font list,
    // size list and colour button go on the font toolbar.
    TKbaEditor(QMainWindow* window, QTextEdit* edit, TKbaRuler* ruler, QToolBar* fontBar, TKbaFiles& files,
               std::function<uint32_t()> rights, std::function<QByteArray()> user);

    // After the window has put the topic's text into the editor.
    void Shown(const TShownText& shown);
    // No topic shown.
    void Cleared();
    // What "Újraolvas" and the reload before editing run: the window shows
    // the selected topic again without saving.
    std::function<void()> Reshow;

    bool Editable() const;
    bool Plain() const { return plain_; }
    // The text written when it is editable and changed; the boxes for a
    // conflict ("A témát közben másik felhasználó módosította.") and a
    // text too large ("Túl nagy szöveg!") are shown here.
    TEditSave Save();

    // "Csak olvasható" (Ctrl+O) and "Korrekció".
    void ToggleReadOnly();
    void Correction();
    void SetPlain();
    void SetRich();
    void ToggleStyle(int tag);    // 1 bold, 2 italic, 3 underline
    void Align(int value);        // 0 left, 1 right, 2 centre
    void ChangeIndent(int step);  // first line, 10 points a step
    void ToggleBullets();
    void SetIndents(const TIndents& indents);
    TIndents CurrentIndents() const;
    void DefaultStyle();
    void OpenFile(const QString& chosen = QString());
    void SaveFile(const QString& chosen = QString());
    void Print();
    void FindText();
    // The markers and buttons follow the paragraph at the cursor.
    void FollowSelection();
    void UpdateCommands();

    QFontComboBox* cbFontName;
    QComboBox* cbFontSize;
    QToolButton* btnColour;
    QMenu* pmText;

signals:
    // The topic was taken over: its owner and date changed.
    void TakenOver();
    void EditableChanged(bool editable);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* Action(const char* name) const;
    void Connect(const char* name, const std::function<void()>& run);
    void MakeEditable(bool takeOver);
    void SetReadOnly(bool readOnly);
    void ApplyDefaultFont();
    void SetMargins();
    void MergeFormat(const QTextCharFormat& format);

    QMainWindow* window_;
    QTextEdit* edit_;
    TKbaRuler* ruler_;
    TKbaFiles& files_;
    std::function<uint32_t()> rights_;
    std::function<QByteArray()> user_;
    TShownText shown_;
    bool plain_ = false;
    bool following_ = false;  // the buttons are being set from the selection
    bool saving_ = false;
};

} // namespace kbas
