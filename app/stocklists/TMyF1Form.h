// The stock diagnosis's sheet window: the listing viewer, in the
// stock-change layout with the requisition button right of the zoom box.
#pragma once

#include "base/sheetform/TF1Form.h"

class QPushButton;

namespace stocklists {

class TMyF1Form : public TF1Form {
    Q_OBJECT
public:
    // caption: the button's text; without requisitionButton none is added.
    TMyF1Form(QWidget* owner, bool requisitionButton, const QString& caption = QString());

    QPushButton* BtnIgenyles = nullptr;
};

} // namespace stocklists
