/*
 * Gives a card its keyboard movement and its minimum field widths. Two event filters do the key
 * work: one sits on the boxes of an Enter chain and moves the focus, the other sits on the card
 * itself and sees the key presses its children left unhandled. Fields need no filter, as they
 * carry their own next control. FitCardFields covers just the fields present when it is called,
 * while the page keys look at the pages anew at each press.
 */
#include "app/masterdata/cardcommon/CardFields.h"

#include "base/controls/TSuperIO.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTabWidget>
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
        // In a chain of 4 the box at index 2 tries 3, 0 and then 1, but not itself. A control
        // destroyed meanwhile reads as null through its QPointer and is passed over. When no
        // control qualifies, the key goes on to the box.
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

// Takes the Alt keys that reach the card unanswered: those of the groups of
// the pages not shown.
class TPageAccessKeys : public QObject {
public:
    TPageAccessKeys(QTabWidget* pages, QObject* parent) : QObject(parent), pages_(pages) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || pages_ == nullptr)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Alt is left alone because Windows reports AltGr that way; a press without text,
        // such as Alt alone, names no group.
        if (!(key->modifiers() & Qt::AltModifier) || (key->modifiers() & Qt::ControlModifier)
            || key->text().isEmpty())
            return false;
        const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
        for (int page = 0; page < pages_->count(); ++page) {
            if (page == pages_->currentIndex() || !pages_->isTabEnabled(page) || !pages_->isTabVisible(page))
                continue;
            for (QGroupBox* group : pages_->widget(page)->findChildren<QGroupBox*>()) {
                if (QKeySequence::mnemonic(group->title()) != pressed)
                    continue;
                // The page is shown before the field is sought, because isVisible() is false for
                // everything on a hidden page.
                pages_->setCurrentIndex(page);
                FocusFirstField(group);
                return true;
            }
        }
        return true;
    }

private:
    static void FocusFirstField(QWidget* group)
    {
        for (QWidget* control : group->findChildren<QWidget*>()) {
            if (auto* field = qobject_cast<TCustomSuperIO*>(control); field && field->isEnabled()
                && field->isVisible()) {
                field->Activate();
                return;
            }
        }
    }

    QPointer<QTabWidget> pages_;
};

} // namespace

void SetUpCardPages(QWidget* card, QTabWidget* pages)
{
    const auto step = [pages](int by) {
        for (int i = 1; i < pages->count(); ++i) {
            // The remainder of a negative number is negative in C++, hence the second addition: on
            // page 0 of 3 a step of -1 gives (-1 + 3) % 3 = 2. Disabled and hidden pages are
            // passed over by growing i, and the current page stays when no other qualifies.
            const int page = ((pages->currentIndex() + by * i) % pages->count() + pages->count()) % pages->count();
            if (pages->isTabEnabled(page) && pages->isTabVisible(page)) {
                pages->setCurrentIndex(page);
                return;
            }
        }
    };
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), card);
    next->setContext(Qt::WindowShortcut);
    // With pages as the context object the connection ends when pages is destroyed, so the raw
    // pointer held by the lambda is not used after that.
    QObject::connect(next, &QShortcut::activated, pages, [step] { step(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), card);
    previous->setContext(Qt::WindowShortcut);
    QObject::connect(previous, &QShortcut::activated, pages, [step] { step(-1); });
    card->installEventFilter(new TPageAccessKeys(pages, card));
}

void FitCardFields(QWidget* card)
{
    for (TSuperIO* field : card->findChildren<TSuperIO*>()) {
        const int beside = field->PostScriptEnabled() ? field->PostScriptWidth() + 6 : 0;
        const int caption = field->CaptionEnabled() ? field->CaptionWidth() : 0;
        // A caption of 80, an edit of 100 and a text beside of 20 give 80 + 100 + 26 + 8 = 214.
        // The widths are read once, so a later change of caption or edit needs another call.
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
            // The last field of a chain keeps whatever next control it already had; the wrap to
            // the start is done for boxes only.
            if (i + 1 < chain.size())
                field->NextControl = chain[i + 1];
            continue;
        }
        // One filter serves all boxes of the chain and is made only when there is a box. The
        // chain's first control owns it.
        if (boxes == nullptr)
            boxes = new TEnterChain(chain, chain.front());
        chain[i]->installEventFilter(boxes);
    }
}
