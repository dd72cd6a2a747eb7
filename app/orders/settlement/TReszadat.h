// "Részösszegek": a one-column sheet of n rows whose sum goes into the
// value cell of a row gathered from n delivery-note lines; only those n
// cells take typing.
#pragma once

#include <QDialog>

#include <memory>

class TF1Book6;
class TSheetView;

namespace settlement {

class TReszadat : public QDialog {
    Q_OBJECT
public:
    TReszadat(int rows, QWidget* parent = nullptr);
    ~TReszadat() override;

    TF1Book6& Book() const { return *book_; }
    // The sum of rows 1..n of column 1 ("&Rendben").
    double Sum() const;

private:
    std::unique_ptr<TF1Book6> book_;
    TSheetView* view_;
    int rows_;
};

// The sum the user gives; false when the dialog was left with "&Pardon",
// which leaves the cell as it was.
bool AskPartialSums(QWidget* parent, int rows, double& sum);

} // namespace settlement
