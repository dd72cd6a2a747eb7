// "Tulajdonságok": the parameters of the open template (mode 0) or of the
// current cells with their general text (mode 1). "&Lista" opens the date
// picker on a date field, else the pick list of the focused code field.
#pragma once

#include "app/designedlists/DesignFields.h"

#include <QDialog>

class TXButton;

namespace designedlists {

class TDesignPickLists;

class TfrmDesProp : public QDialog {
    Q_OBJECT
public:
    enum TMode { ListProperties = 0, CellProperties = 1 };

    // The dates start as the first and last day of this month.
    TfrmDesProp(QWidget* owner, TDM& dm, TDesignPickLists& pickLists);

    void SetMode(TMode mode);
    TMode Mode() const { return mode_; }
    // The fields from the values; the general text only counts in mode 1.
    void Fill(const TDesignParams& params, const QString& general);
    // What the fields hold; codes blank-filled to their widths when padded.
    TCellData Values(bool padded) const { return fields_.Values(padded); }
    // Shown as the command files drive it; true on "&Rendben".
    bool Execute();

    TParamFields& Fields() { return fields_; }
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    TXButton* BtnLista = nullptr;

    void BtnListaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    TDM& dm_;
    TDesignPickLists& pickLists_;
    TParamFields fields_;
    TMode mode_ = ListProperties;
};

} // namespace designedlists
