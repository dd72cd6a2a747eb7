#include "app/masterdata/cardcommon/CardFields.h"

#include "base/controls/TSuperIO.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Takes Enter from the boxes of a chain, which have no next control of their own.
class TEnterChain : public QObject {
public:
    TEnterChain(const std::vector<QWidget*>& chain, QObject* parent) : QObject(parent)
    {
        for (QWidget* control : chain)
            chain_ << control;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        const auto at = chain_.indexOf(static_cast<QWidget*>(watched));
        for (qsizetype step = 1; at >= 0 && step < chain_.size(); ++step) {
            QWidget* next = chain_[(at + step) % chain_.size()];
            if (next != nullptr && next->isEnabled() && next->isVisible()) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> chain_;
};

} // namespace

void FitCardFields(QWidget* card)
{
    for (TSuperIO* field : card->findChildren<TSuperIO*>()) {
        const int beside = field->PostScriptEnabled() ? field->PostScriptWidth() + 6 : 0;
        const int caption = field->CaptionEnabled() ? field->CaptionWidth() : 0;
        field->setMinimumWidth(caption + field->EditWidth() + beside + 8);
    }
}

void ChainCardControls(const std::vector<QWidget*>& chain)
{
    if (chain.empty())
        return;
    TEnterChain* boxes = nullptr;
    for (size_t i = 0; i < chain.size(); ++i) {
        if (auto* field = qobject_cast<TCustomSuperIO*>(chain[i])) {
            if (i + 1 < chain.size())
                field->NextControl = chain[i + 1];
            continue;
        }
        if (boxes == nullptr)
            boxes = new TEnterChain(chain, chain.front());
        chain[i]->installEventFilter(boxes);
    }
}
