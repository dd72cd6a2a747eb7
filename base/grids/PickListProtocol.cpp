#include "base/grids/PickListProtocol.h"

#include "base/controls/ResourceBitmaps.h"
#include "base/controls/TSuperIO.h"

#include <QEvent>
#include <QIcon>
#include <QWidget>

bool TakePickListChoice(uint8_t& exitCode)
{
    if (exitCode != plChosen && exitCode != plChosenByClick)
        return false;
    exitCode = plNone;
    return true;
}

TPickListProtocol::TPickListProtocol(QWidget* form, std::function<uint8_t&()> exitCode, QWidget* focusTarget,
                                     bool keepEditingFlag)
    : QObject(form), form_(form), exitCode_(std::move(exitCode)), focusTarget_(focusTarget),
      keepEditingFlag_(keepEditingFlag), formClass_(form->metaObject())
{
    if (HasResourceBitmap(QStringLiteral("SLISTA")))
        form->setWindowIcon(QIcon(ResourceBitmap(QStringLiteral("SLISTA"))));
    form->installEventFilter(this);
}

TPickListProtocol::~TPickListProtocol()
{
    if (keepEditingFlag_ && active_)
        SIOEditing() = savedEditing_;
}

bool TPickListProtocol::eventFilter(QObject* watched, QEvent* event)
{
    // Once the form's own destructor has run (QWidget's still sends it hide
    // and deactivation events) the exit code is gone with it.
    if (watched != form_ || !form_->metaObject()->inherits(formClass_))
        return false;
    uint8_t& code = exitCode_();
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The window system may deliver an activation after the form was
        // already chosen from and hidden; that one must not wipe the choice.
        if (!form_->isVisible())
            break;
        code = plNone;
        if (keepEditingFlag_ && !active_) {
            savedEditing_ = SIOEditing();
            SIOEditing() = false;
        }
        active_ = true;
        if (focusTarget_ && focusTarget_->isVisible())
            focusTarget_->setFocus(Qt::ActiveWindowFocusReason);
        break;
    case QEvent::WindowDeactivate:
        if (code == plNone)
            code = plLeft;
        if (keepEditingFlag_ && active_)
            SIOEditing() = savedEditing_;
        active_ = false;
        break;
    case QEvent::Close:
        if (code == plNone)
            code = plClosed;
        break;
    default:
        break;
    }
    return false;
}
