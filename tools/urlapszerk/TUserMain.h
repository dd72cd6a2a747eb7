// "Urlap szerkeszto": the user-form editor's main window. It holds one page
// control (UfEdit) and edits the form of one table of the company's
// FIELDEF.BDT, or a text form; every command is a slot the menu and the
// toolbar share.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QPointer>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class TManagerForm;
class TSuperIO;
class TUserForm;

namespace urlapszerk {

class TMezoProp;

class TUserMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TUserMain(QWidget* parent = nullptr);
    ~TUserMain() override;

    TUserForm* UfEdit;
    TMezoProp* MezoProp;

    // "CTORZS", "UGYFEL", "BIZFEJ" or empty (a text form or nothing).
    const QString& Table() const { return table_; }
    bool Modified() const { return modified_; }
    QAction* Action(const char* name) const;

    // The commands.
    void LoadForm();
    void SaveForm();
    void NewTextForm();
    void ImportText();
    void ImportTextFile(const QString& fileName);
    void ExportText();
    void ExportTextFile(const QString& fileName);
    void NewPage();
    void RenamePage();
    void DeletePage();
    void NewField();
    void CopyField();
    void DeleteField();
    void ShowProperties();
    void FieldOrder();
    void SnapFields();
    void MoveField();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The drag shape while Ctrl is held: pressing a field drags it then.
    void ShowDragCursor(bool value);
    void TakeControlKey(const QKeyEvent* event);
    void SetModified(bool value);
    void EnableFormCommands(bool value);
    // Makes every field editable and draggable, the first one focused.
    void PrepareFields();
    void Watch(TSuperIO* field);
    // The page name of "Új lap" and "Átnevezés"; false when cancelled.
    bool AskPageName(QString& name);
    void ShowError(const QString& text);

    TManagerForm* manager_;
    QString table_;
    bool modified_ = false;
    QLabel* panels_[3];
    QPointer<TSuperIO> dragged_;
    QPoint dragStart_;
    bool dragMoved_ = false;
    bool dragCursor_ = false;
};

}  // namespace urlapszerk
