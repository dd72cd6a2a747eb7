// How the menu and other windows open a card: from the menu one card, a
// second call bringing the open one forward; for a caller a modal card on a
// code, handing back the code it stored.
#pragma once

#include "app/masterdata/cardcommon/CardStore.h"
#include "base/helpers/ShowModalScripted.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QWidget>

#include <cstring>

namespace cards {

template <class TCard>
QWidget* MenuCard(QWidget* owner)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* card = qobject_cast<TCard*>(window); card && !card->Caller.OpenedByCaller) {
            card->raise();
            return card;
        }
    return new TCard(owner ? owner->window() : nullptr);
}

// codeOf gives the card's record code field (a fixed char array).
template <class TCard, class TCodeOf>
bool CardForCaller(QWidget* owner, QByteArray& code, int startAction, const QString& caption, TCodeOf codeOf)
{
    TCard card(owner ? owner->window() : nullptr);
    card.setAttribute(Qt::WA_DeleteOnClose, false);
    auto& field = codeOf(card);
    std::memcpy(field, code.leftJustified(sizeof field, ' ', true).constData(), sizeof field);
    card.Caller.OpenedByCaller = true;
    card.Caller.StartAction = uint8_t(startAction);
    if (!caption.isEmpty())
        card.setWindowTitle(caption);
    ShowModalScripted(&card);
    if (card.Caller.CallerResult != crSaved)
        return false;
    code = QByteArray(field, sizeof field);
    return true;
}

} // namespace cards
