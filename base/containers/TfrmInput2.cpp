#include "base/containers/TfrmInput2.h"

#include "base/containers/ButtonRow.h"

#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmInput2::TfrmInput2(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmInput2"));
    auto* layout = new QVBoxLayout(this);
    io = new TSuperIO(this);
    io->setObjectName(QStringLiteral("io"));
    io->SetEditEnabled(true);
    io->SetCaptionEnabled(true);
    io->SetEditWidth(170);
    io->setFixedHeight(22);
    layout->addWidget(io);
    btnOk = new TBtnRendben(this);
    btnCancel = new TBtnPardon(this);
    NameObjects({{btnOk, "btnOk"}, {btnCancel, "btnCancel"}});
    btnOk->ModalResult = mrOk;
    btnCancel->ModalResult = mrCancel;
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    // The field is the only one: Return in it (which a field takes for the
    // step to the next) is "Rendben", the field left first as a click on
    // the button leaves it, so that what was typed is taken.
    io->OnKeyDown = [this](TCustomSuperIO*, int& key, Qt::KeyboardModifiers modifiers) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(modifiers & ~Qt::KeypadModifier)) {
            key = 0;
            btnOk->setFocus(Qt::OtherFocusReason);
            if (btnOk->hasFocus() || !isActiveWindow())
                btnOk->click();
        }
    };
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmInput2::~TfrmInput2()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

bool AskText(const QString& caption, const QString& prompt, QString& text)
{
    TfrmInput2 form;
    form.setWindowTitle(caption);
    QString shown = prompt;
    if (!shown.isEmpty() && !shown.endsWith(u':'))
        shown += u':';
    form.io->SetCaption(shown);
    const int width = form.fontMetrics().horizontalAdvance(shown);
    form.io->SetCaptionWidth(width + 12);
    form.io->SetEditWidth(170);
    // As tall as its field and buttons: a dialog not yet shown has no height of its own.
    form.resize(width + 225, form.sizeHint().height());
    form.io->SetText(text);
    if (ShowModalScripted(&form) != QDialog::Accepted || form.io->GetAsString().isEmpty())
        return false;
    text = form.io->GetAsString();
    return true;
}
