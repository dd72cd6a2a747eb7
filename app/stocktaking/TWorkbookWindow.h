// The stock-taking windows built round one workbook: the sheet view, the
// "Beolvasás" read, the "Kiírás" write and "&Pardon". A window makes its own
// controls above the sheet before AddWorkbook and its buttons after it; the
// focus follows the order they are made in.
#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QVBoxLayout;
class TF1Book6;
class TSheetView;
class TTopMan;
class TXButton;

namespace stocktaking {

class TWorkbookWindow : public QDialog {
    Q_OBJECT
public:
    ~TWorkbookWindow() override;

    TSheetView* LBook = nullptr;
    TXButton* BtnFeldolg = nullptr;
    TXButton* BtnPardon1 = nullptr;

    TF1Book6& Book() { return *book_; }
    // The file behind "Beolvasás" and "Kiírás"; false with the message shown
    // (a damaged file leaves the open workbook as it was).
    bool ReadWorkbook(const QString& path);
    bool WriteWorkbook(const QString& path, int fileType);

    void BtnFeldolgClick();

protected:
    TWorkbookWindow(QWidget* owner, const char* name, const QString& title);

    QVBoxLayout* Layout() const { return layout_; }
    // The sheet view and "Beolvasás", after the window's controls above it.
    void AddWorkbook();
    // "&Pardon", which closes the window.
    void AddPardon();
    // "Kiírás": the save dialog at the last file, then the write.
    void SaveWorkbookAs();
    // A workbook just read; false refuses it.
    virtual bool WorkbookRead() { return true; }

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TF1Book6> book_;

private:
    QVBoxLayout* layout_;
    QString path_;
};

TXButton* NewButton(QWidget* parent, const char* name, const QString& text);

// "Ármezô kiválasztás" with the price fields of the articles, none chosen;
// the online cost price is last where the window offers it.
QGroupBox* NewPriceFieldBox(QWidget* parent, QComboBox*& field, bool withOnlineCost);

} // namespace stocktaking
