// Posting the cost of goods sold (ELKONYV): a book the listing (KESZ05)
// wrote and the user saved is loaded, completed with what is posted
// already up to the posting day (rules/ElabeBook), may be saved again, and
// "&Feldolgozás" posts the value left of the rows as "EL" vouchers; the
// selection must be column 11. Posting is possible once per opening.
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class TF1Book6;
class TProcessBar;
class TSheetView;
class TSuperIO;
class TXButton;

namespace costofgoods {

class TElabeKonyvel : public QDialog {
    Q_OBJECT
public:
    explicit TElabeKonyvel(QWidget* owner);
    ~TElabeKonyvel() override;

    TSuperIO* Kdatum;
    TSheetView* WB;
    TXButton* BtnLoad;
    TXButton* BtnSave;
    TXButton* BtnFeldolg;
    TXButton* BtnPardon;
    TProcessBar* ProcessBar;

    TF1Book6& Book() { return *book_; }
    // Reads the book and completes it; false when it cannot be read.
    bool LoadBook(const QString& path);
    // Writes the book in the file type of the save filter's index (1 to 8).
    bool SaveBook(const QString& path, int filterIndex);
    // "&Feldolgozás" (F10).
    void BtnFeldolgClick();

private:
    void BtnLoadClick();
    void BtnSaveClick();

    std::unique_ptr<TF1Book6> book_;
    // The second sheet's issue vouchers not posted yet when the book was loaded.
    QStringList issueVouchers_;
    QString fileName_;
    int filterIndex_ = 1;
};

QWidget* CreateElabeKonyvel(QWidget* owner);

} // namespace costofgoods
