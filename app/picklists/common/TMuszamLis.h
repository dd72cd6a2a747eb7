// The job-number pick list over MUSZAM: three orders, search, and, with the
// "státusz" system parameter on, only the job numbers marked valid.
#pragma once

#include "base/lists/TBlstd.h"

#include <QDialog>

class QComboBox;
class TPickListProtocol;
class TXButton;

class TMuszamLis : public QDialog {
    Q_OBJECT
public:
    explicit TMuszamLis(QWidget* parent = nullptr);
    ~TMuszamLis() override;

    TBlstd* lista = nullptr;
    QComboBox* sorrend = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnKeres = nullptr;
    TXButton* BtnPardon = nullptr;

    bool listaLsFilter(TLstd* sender, uint8_t lsFun);

private:
    // Taken at creation, as the list's rows must not change while it is open.
    bool statusz_ = false;
    TPickListProtocol* protocol_ = nullptr;
};
