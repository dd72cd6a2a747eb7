// "Szerkesztő": the larger editor of an event's, an action's or a work
// sheet's formatted text, and the window printouts are written into. Only an
// edit through EditRich takes its text back ("Mentés és bezárás"); files it
// opens or saves never touch the given text.
#pragma once

#include <QDialog>
#include <QPointer>

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QPrinter;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;
class QToolBar;

namespace kova::common {
class TKovaCom;
}

namespace kova::text {

// The file filters of the editor's open and save dialogs.
QString PadOpenFilter();
QString PadSaveFilter();

class TfrmPad : public QDialog {
    Q_OBJECT
public:
    TfrmPad(common::TKovaCom& com, QWidget* owner);
    ~TfrmPad() override;

    // A copy of the text edited modally; true, the text replaced by the
    // edited one, when it closed by "Mentés és bezárás".
    static bool EditRich(common::TKovaCom& com, QTextDocument& text);

    QTextEdit* Editor() const { return edit_; }

    // The file's content in place of the editor's; a file that does not
    // exist does nothing. RTF by its first bytes, else plain text.
    void LoadFile(const QString& fileName);
    // RTF, or plain text for a ".txt" name; a failure is shown with the
    // file's name.
    void SaveFile(const QString& fileName);
    // The clipboard's text, HTML or picture, as chosen.
    void PasteSpecial();

protected:
    // A click on a link of the text goes to the module's link handler.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildActions();
    void ShowFormatting();
    void ApplyFontBoxes();
    void MergeFormat(const QTextCharFormat& format);
    void Print();
    void PrinterSetup();
    void ChooseFont();

    common::TKovaCom& com_;
    QTextEdit* edit_;
    QAction* saveClose_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* bold_ = nullptr;
    QAction* italic_ = nullptr;
    QAction* underline_ = nullptr;
    QAction* strike_ = nullptr;
    QAction* left_ = nullptr;
    QAction* center_ = nullptr;
    QAction* right_ = nullptr;
    QAction* bullet_ = nullptr;
    QFontComboBox* fontName_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace kova::text
