// "Színek beállítása" (SZINBEAL): the fonts and colours of the printed lists.
// A sample sheet laid out like a list; the part clicked is edited in the
// tool bar, the change goes into the program's list palette at once, and
// "&Mentés" writes the palette's 28 keys to the PALWIN file.
#pragma once

#include "base/report/ListPalette.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class QComboBox;
class QFrame;
class QPushButton;
class QSpinBox;
class QWidget;
class TF1Book6;
class TSheetView;

// The part of a list a cell of the sample shows.
enum class TListElement { None, Head, Title, Info, ColumnHeader, Data, Highlight, Total, GrandTotal };
// By the sample's 1-based row and column.
TListElement ListElementAt(int row, int col);

// The 28 lines of the palette as the file keeps them.
QStringList PaletteLines(const TListPalette& palette);

class TSzinBealForm : public QDialog {
    Q_OBJECT
public:
    explicit TSzinBealForm(QWidget* owner);
    ~TSzinBealForm() override;

    QWidget* AGroupTools;
    QComboBox* FontNames;
    QSpinBox* FontSize;
    QPushButton* BtnBetu;
    QPushButton* BtnHatter;
    QFrame* ShapeBetu;
    QFrame* ShapeHatter;
    TSheetView* TesztView;

    TF1Book6& TesztBook() { return *book_; }
    // The cell of the sample whose part the tool bar edits.
    void SelectCell(int row, int col);
    TListElement Element() const { return element_; }
    // The colours "&Betű" and "&Háttér" store, as the colour dialog gives them.
    void SetFontColor(int32_t color);
    void SetBackColor(int32_t color);
    // Writes the PALWIN file whole, its other lines kept, and reloads the
    // palette from it; false after the message of a failed write.
    bool Save();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildSample();
    void ShowElement();
    void FontChosen();
    void ChooseColor(bool background);
    void Changed();

    std::unique_ptr<TF1Book6> book_;
    TListElement element_ = TListElement::None;
    int row_ = 1;
    int col_ = 1;
    bool filling_ = false;
    // The palette as the window found it: unsaved changes are taken back to it.
    TListPalette opened_;
};

void RegisterSzinBealFunction();
