// TF1Form: the window in which listings show their sheet, with a tool bar
// and menus to zoom, save, print, preview, copy, paste, find, sort and freeze
// panes. It owns its workbook F1Book (column widths in twips); the workbook's tag is the first row
// that sorting may move (0 means 1). Position, size, zoom and the widths of
// columns 1 to 255 are kept in the user's registry key under RName, read at
// creation and written at close.
//
// A worker thread may fill F1Book until the window is first shown; the view
// takes the workbook only then, and from then on only the window thread
// touches it.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QPushButton;
class QToolBar;
class TF1Book6;
class TSheetView;

class TF1Form : public QMainWindow {
    Q_OBJECT
public:
    // Create (restoreColumnWidths true) and CreateWithWidths: listings whose
    // column set varies pass false.
    explicit TF1Form(QWidget* owner, bool restoreColumnWidths = true);
    ~TF1Form() override;

    TF1Book6& F1Book() const { return *book_; }
    TSheetView& SheetView() const { return *view_; }

    QString RegName;
    bool RestoreColumnWidths;
    bool PlacementLoaded = false;
    bool FreeOnClose = true;
    bool OverwriteWithoutPrompt = false;
    int ZoomPercent = 100;
    QString FileName; // at most 100 characters; empty asks
    int FileType = 11;

    // Sets RegName and reads the placement again under the new name.
    void SetRegName(const QString& name);
    // RegName (or the window's name) cut before its first "_", "/", the
    // owner's name, the whole again cut before its first "_".
    QString RName() const;

    // The file dialog of Save as (tests put their own in its place).
    using SaveDialog = std::function<bool(QWidget* parent, const QString& title, QString& path, int& fileType)>;
    static void SetSaveDialog(SaveDialog dialog);
    // That dialog run for the window: false when cancelled.
    bool AskSaveFile(const QString& title, QString& path, int& fileType);
    // "&Táblázat testreszabás" hands the window to the spreadsheet-exchange
    // form through this hook; without one the item does nothing.
    static void SetCustomiseHook(std::function<void(TF1Form&)> hook);

    // A descendant's own button on the tool bar, right of the zoom box and of
    // the buttons added before it.
    QPushButton* AddToolButton(const QString& objectName, const QString& caption);

public slots:
    void SBtnSaveClick();
    void SaveAs();
    void Print();
    void PrintPreview();
    void CopySelection();
    void PasteClipboard();
    void Find();
    void Sort();
    void Freeze();
    void Unfreeze();
    void Customise();
    // Applies a zoom text ("75" or "75%").
    void ApplyZoomText(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Initialise();
    void WriteFile();
    void UpdateCaption();
    void FitToColumns();

    std::unique_ptr<TF1Book6> book_;
    TSheetView* view_;
    QToolBar* bar_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QAction* freezeAction_ = nullptr;
    QAction* unfreezeAction_ = nullptr;
    bool fitted_ = false;
};
