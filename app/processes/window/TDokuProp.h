// "Dokumentum tulajdonságok": the properties of the document item selected
// in the process manager, with its memo, history and references.
#pragma once

#include "app/processes/window/TBizProp.h"

class QRadioButton;
class QButtonGroup;
class QGroupBox;

namespace processes {

class TDokuProp : public TItemPropWindow {
public:
    TDokuProp(QWidget* parent, TPrmHost& host);
    ~TDokuProp() override;

    // Fills the window from the row's item and enables it.
    void Friss(TItemBlock& block);
    // Stores the fields into the selected row's item and writes it.
    void SaveItem();

    TSuperIO* kitol;
    TSuperIO* kinek;
    TSuperIO* tema;
    TSuperIO* filenev;
    TSuperIO* beerk;
    TSuperIO* telj;
    QGroupBox* RgTipus;
    QButtonGroup* RgTipusButtons;
    TXButton* BtnUj1;

private:
    void FormShow() override;
    // The fields into the block's item and the item into its file.
    void WriteItem(TItemBlock& block);
    // "Kitől:" and "Kinek:": a partner or a person of the firm, by the box.
    void kitolKinekDropDownClick(TSuperIO* field);
    void filenevDropDownClick();
};

} // namespace processes
