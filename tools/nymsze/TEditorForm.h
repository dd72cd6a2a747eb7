// The print-mask editor's main window: the forms of one mask file as tabs
// along the bottom, the chosen form's three pages as scrolled canvases with
// the background picture and the field boxes over it, the menu, tool bar
// and status bar. The file is open only during one operation.
#pragma once

#include "base/masks/TMaskFile.h"
#include "tools/nymsze/TMaskPanel.h"

#include <QByteArray>
#include <QMainWindow>

#include <array>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QScrollArea;
class QTabBar;
class QTabWidget;

namespace nymsze {

class TMezoAdatForm;
class TUjMezoForm;

// One of the eight small squares on the current field's edges.
class TSizeHandle : public QWidget {
    Q_OBJECT
public:
    TSizeHandle(int side, QWidget* parent);
    const int Side;  // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right, 6 bottom, 7 left

signals:
    void Dragged(int side, QPoint globalFrom, QPoint globalTo, bool finished);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint from_;
};

// Where the handles of a box of this size sit, in the box's coordinates, in
// the order of TSizeHandle::Side.
std::array<QPoint, 8> HandlePositions(QSize box);

class TEditorForm : public QMainWindow {
    Q_OBJECT
public:
    // presetFile: what the first open dialog starts with.
    explicit TEditorForm(const QString& presetFile = {}, QWidget* parent = nullptr);
    ~TEditorForm() override;

    // The commands, by the names their actions carry.
    QAction* Action(const char* name) const;

    // The state the dialogs work on.
    int CurrentPage() const;
    TPageCanvas* Canvas(int page) const;
    TMaskPage& PageSettings(int page) { return settings_[size_t(page)]; }
    std::vector<TMaskPanel*> Panels(int page) const;
    TMaskPanel* Current() const { return current_; }
    // The current field and every bordered field of the page shown.
    std::vector<TMaskPanel*> Selection() const;
    bool Modified() const { return modified_; }
    void Modos(bool modified);
    int Grid() const { return grid_; }
    QString FileName() const { return fileName_; }
    QStringList FormNames() const;
    QString CurrentFormName() const;
    const QStringList& FieldList() const { return fieldList_; }

    // Snaps the current field to the grid and shows its box.
    void koord();
    // Redraws a page's picture: the background beside the mask file and
    // the item rows below the first.
    void UpdateWMF(int page);
    TMaskPanel* UjPanel(const TMaskField& field);
    void SelectPanel(TMaskPanel* panel, bool growing);
    void Deselect();
    // Opens the file (no dialog); false after the message when it cannot be.
    bool OpenFile(const QString& path);

signals:
    // The first mask file is open: a command file may start.
    void Opened();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildPages();
    QAction* AddAction(QMenu* menu, const QString& text, const char* name, const QKeySequence& key = {},
                       const QString& hint = {});
    void EnableFieldCommands(bool enabled);
    void EnableFormCommands();
    void PlaceHandles();

    bool Open(bool first);
    void LoadForm(const QString& form);
    void ClearPage(int page);
    std::array<TMaskPage, 3> Collect() const;
    bool SaveForm(const QString& form);
    void FormTabChanged(int index);
    void NewForm();
    void DeleteForm();
    void RenameForm();
    bool NameTaken(const QString& name, int except) const;
    void PlaceField(bool fromList);
    void DeleteFields();
    void SelectAll();
    void CopyFields();
    void PasteFields();
    void ChooseFont();
    void ChooseBackground();
    void CopyFormat();
    void ApplyFormat();
    void AskGrid();
    void ApplyToSelection(const std::function<void(TMaskPanel*)>& change);
    void SpecRows();
    void PageData();
    void ShowStatus();
    void PanelPressed(TMaskPanel* panel, bool growing);
    void PanelReleased(TMaskPanel* panel, bool moved);
    void HandleDragged(int side, QPoint from, QPoint to, bool finished);
    void PageChanged(int index);

    QTabBar* forms_ = nullptr;
    QTabWidget* pages_ = nullptr;
    std::array<QScrollArea*, 3> scrolls_{};
    std::array<TPageCanvas*, 3> canvases_{};
    std::array<TMaskPage, 3> settings_{};
    std::array<TSizeHandle*, 8> handles_{};
    TFieldEdit* fieldEdit_ = nullptr;
    QLabel* statusBox_ = nullptr;
    QLabel* statusName_ = nullptr;
    QLabel* statusModified_ = nullptr;
    QComboBox* fontName_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    QMenu* fieldMenu_ = nullptr;
    QMenu* popup_ = nullptr;
    TUjMezoForm* newField_ = nullptr;
    TMezoAdatForm* fieldSheet_ = nullptr;

    QString presetFile_;
    QString fileName_;
    QStringList fieldList_;
    TMaskPanel* current_ = nullptr;
    TMaskField format_;
    bool hasFormat_ = false;
    QByteArray copyBuffer_;
    int grid_ = 4;
    int shownForm_ = -1;
    bool modified_ = false;
    bool loading_ = false;
    bool activated_ = false;
    QRect sizeBox_;
};

// The built-in field names: header fields ("*") and item fields ("+").
const QStringList& BuiltInFieldNames();
// The field list of the new-field dialog: the built-in names and the
// entries of "Mask.ini" in folder, sorted for Hungarian.
QStringList MaskFieldList(const QString& folder);

} // namespace nymsze
