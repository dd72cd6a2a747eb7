// "Szétbontás": one line's quantity split into parts, each part then going
// to a box of its own. The dialog only collects and checks the parts; the
// caller changes its lines.
#pragma once

#include <QDialog>

#include <vector>

class TBtnPardon;
class TBtnRendben;
class TCustomSuperGrid;
class TSuperIO;

namespace stock {

class TfrmLokExpand : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLokExpand(QWidget* owner);

    void SetArticle(const QString& code);
    void SetArticleName(const QString& name);
    // The total, and the grid laid out for one part.
    void SetAmount(double quantity);
    bool Execute();
    int PartCount() const;
    // The parts, in grid order, after an OK.
    const std::vector<double>& Parts() const { return parts_; }

    // "Bontás:" changed: rows for the parts, the quantities typed kept.
    void ioPieceChange();
    // Leaving a part: the next, still empty part takes the rest.
    void GridCellExit(int col, int row);
    // Checks the parts; a refusal is shown and the dialog stays.
    void btnOkClick();

    TSuperIO* ioCikk;
    TSuperIO* ioNev;
    TSuperIO* ioMenny;
    TSuperIO* ioPiece;
    TCustomSuperGrid* Grid;
    TBtnRendben* btnOk;
    TBtnPardon* btnCancel;

private:
    std::vector<double> TypedParts() const;

    double total_ = 0;
    std::vector<double> parts_;
};

} // namespace stock
