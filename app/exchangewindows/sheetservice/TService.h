// The sheet exchange window: a workbook edited on a copy in a modal window,
// taken back only by the caller. The least form of the service: the sheet,
// its edit bar and "&Rendben"/"&Pardon".
#pragma once

#include <QDialog>

#include <memory>

class TF1Book6;
class TSheetView;
class TXButton;

class TService : public QDialog {
    Q_OBJECT
public:
    explicit TService(QWidget* owner);
    ~TService() override;

    TSheetView* Sheet = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // The window's own workbook.
    TF1Book6& WorkBook() { return *book_; }
    // Takes a copy of the workbook as a whole.
    void SetWorkBook(const TF1Book6& book);
    // Copies the window's workbook as a whole into book.
    void CopyWorkBookTo(TF1Book6& book) const;

private:
    std::unique_ptr<TF1Book6> book_;
};
