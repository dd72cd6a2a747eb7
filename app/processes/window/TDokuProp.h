// "Dokumentum tulajdonságok": the properties of the document item selected
// in the process manager, with its memo, history and references.
#pragma once

#include <QDialog>

namespace processes {

class TPrmHost;
struct TItemBlock;

class TDokuProp : public QDialog {
public:
    TDokuProp(QWidget* parent, TPrmHost& host);
    ~TDokuProp() override;

    // Fills the window from the row's item and enables it.
    void Friss(TItemBlock& block);
    // Stores the fields into the selected row's item and writes it.
    void SaveItem();

private:
    TPrmHost& host_;
};

} // namespace processes
