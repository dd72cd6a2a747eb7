/*
 * Adds one fixed-width button to the sheet viewer on request; otherwise BtnIgenyles stays null and
 * callers must test it.
 */
#include "app/stocklists/TMyF1Form.h"

#include <QPushButton>

namespace stocklists {

constexpr int kButtonWidth = 90;

TMyF1Form::TMyF1Form(QWidget* owner, bool requisitionButton, const QString& caption) : TF1Form(owner, false)
{
    if (!requisitionButton)
        return;
    BtnIgenyles = AddToolButton(QStringLiteral("BtnIgenyles"), caption);
    BtnIgenyles->setFixedWidth(kButtonWidth);
}

} // namespace stocklists
