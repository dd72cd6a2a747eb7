// "Szűrők": the part of the product's article name and the user-field
// conditions the tree of the bills of materials is loaded with. Made once
// with the window and kept, so its entries stay from one use to the next.
#pragma once

#include "app/production/bom/BomTree.h"

#include <QDialog>

class TCustomSuperGrid;
class TSuperIO;
class TXButton;

class TfrmAnyagnormaSzuro : public QDialog {
    Q_OBJECT
public:
    // The captions of the article user fields are read from the company.
    explicit TfrmAnyagnormaSzuro(QWidget* owner = nullptr);

    // Shown modal; true when closed with "&Rendben" (F10 or Esc).
    bool Execute();
    // The name part and every row whose both cells are filled.
    TBomFilter Filter() const;

    TSuperIO* sioCikkNev = nullptr;
    TCustomSuperGrid* csgFMezok = nullptr;
    TXButton* btnRendben = nullptr;
};
