/*
 * Builds a small modal form around one entry field, runs it and carries the text and list choice
 * back into the object's members. The caller sets the members first; OnExecute can then adjust the
 * field or call the dialog off, and OnExecuted has the last word after confirmation. The form
 * lives on Execute's stack, so its controls are gone when Execute returns and results must be read
 * from the members.
 */
#include "base/containers/TXDialog.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace {
constexpr int FieldTop = 12;
constexpr int ButtonTop = 44;
constexpr int FormHeight = 100;
}

TXDialog::TXDialog(QObject* parent)
    : QObject(parent)
{
}

int TXDialog::EffectiveEditWidth() const
{
    // An explicit width wins. Otherwise MaxLength decides: 2 gives 20, 10 gives 80, and 60 would
    // give 480 but is held at 400.
    if (EditWidth > 0)
        return EditWidth;
    if (MaxLength < 3)
        return 20;
    return qMin(400, 8 * MaxLength);
}

bool TXDialog::Execute()
{
    // Saved here and put back at the end, so running the dialog leaves the shared last name as it
    // was.
    const QString savedLastName = SIOLastName();
    bool result = false;
    QDialog form(qobject_cast<QWidget*>(parent()), Qt::Tool);
    form_ = &form;
    form.setWindowTitle(FormCaption);
    auto* sio = new TSuperIO(&form);
    sio->setObjectName(QStringLiteral("SIO"));
    sio->SetEditEnabled(true);
    sio->SetMaxLength(MaxLength);
    sio->SetValueType(ValueType);
    sio->SetDateYearEnabled(DateYearEnabled);
    sio->SetDateCenturyEnabled(DateCenturyEnabled);
    sio->SetPasswordChar(PasswordChar);
    if (EditItems) {
        sio->SetItems(*EditItems);
        sio->SetDropDownEnabled(true);
    }
    const QFontMetrics metrics = form.fontMetrics();
    const int captionWidth = Caption.isEmpty() ? 0 : metrics.horizontalAdvance(Caption) + 5;
    const int postWidth = PostScript.isEmpty() ? 0 : metrics.horizontalAdvance(PostScript) + 5;
    sio->SetCaption(Caption);
    sio->SetCaptionWidth(captionWidth);
    sio->SetCaptionEnabled(!Caption.isEmpty());
    sio->SetEditWidth(EffectiveEditWidth());
    sio->SetPostScript(PostScript);
    sio->SetPostScriptWidth(postWidth);
    sio->SetPostScriptEnabled(!PostScript.isEmpty());
    sio->setFixedHeight(22);
    auto* ok = new TBtnRendben(&form);
    auto* cancel = new TBtnPardon(&form);
    ok->ModalResult = mrOk;
    cancel->ModalResult = mrCancel;
    // The names a command file addresses them by.
    form.setObjectName(QStringLiteral("XDialog"));
    ok->setObjectName(QStringLiteral("BtnRendben"));
    cancel->setObjectName(QStringLiteral("BtnPardon"));

    // form_ is already set, so the handler can reach the window through Form(). If it returns
    // false, nothing is shown, Text stays as it was and Execute returns false.
    if (!OnExecute || OnExecute(this, sio)) {
        sio->SetText(Text);
        const int fieldWidth = captionWidth + EffectiveEditWidth() + (PostScript.isEmpty() ? 0 : postWidth + 5);
        // Wide enough for the field or the two buttons, whichever needs more, plus a margin; a
        // list adds another 20.
        int formWidth = qMax(fieldWidth, ok->width() + cancel->width() + 20) + 20;
        if (EditItems)
            formWidth += 20;
        form.resize(formWidth, FormHeight);
        sio->move((formWidth - sio->width()) / 2, FieldTop);
        const int okLeft = (formWidth - ok->width() - cancel->width() - 20) / 2;
        ok->move(okLeft, ButtonTop);
        cancel->move(okLeft + ok->width() + 16, ButtonTop);
        if (EditItems && EditItemindex >= 0 && EditItemindex < EditItems->size())
            sio->SetItemIndex(EditItemindex);
        if (QScreen* screen = form.screen())
            form.move(screen->availableGeometry().center() - form.rect().center());
        const bool confirmed = ShowModalScripted(&form) == QDialog::Accepted;
        // Text and the list index are taken over even after a cancel, so callers must go by the
        // return value.
        Text = sio->Text();
        if (EditItems)
            EditItemindex = sio->GetItemIndex();
        result = confirmed && (!OnExecuted || OnExecuted(this, sio));
    }
    // Cleared before the local form is destroyed, so Form() doesn't keep a dangling pointer.
    form_ = nullptr;
    SIOLastName() = savedLastName;
    return result;
}
