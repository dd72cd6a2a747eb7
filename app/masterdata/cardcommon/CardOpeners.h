// How other windows reach the article card and the partner card: the card
// libraries register their openers at the program's start, as the menu
// factories are registered, so that a window of a lower folder (voucher
// entry) opens a card it cannot link.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace cards {

// Opens a card modally on code (blank-padded to the record's code width)
// with the start action (TStartAction), the caption when not empty; true when
// it stored the record, and code is then the stored record's code.
using TCardOpener = std::function<bool(QWidget* owner, QByteArray& code, int startAction, const QString& caption)>;

void RegisterArticleCardOpener(TCardOpener opener);
void RegisterPartnerCardOpener(TCardOpener opener);

} // namespace cards

// The article card in new-record mode with the code preset: true and the
// saved article's code when one was saved, else a blank code. False without
// a registered card.
bool NewArticleDialog(QWidget* owner, const QByteArray& code, const QString& caption, QByteArray& newCode);
// The article card in choice mode, opened modally on code (the first
// article from it on) under caption when given; the card has no choice mode
// yet, so the article pick list stands in for it. True and the chosen
// article's code (8) when one was chosen, else false and a blank code.
bool PickArticle(QWidget* owner, const QByteArray& code, const QString& caption, QByteArray& chosen);
// The partner card with start action 1 (new) or 2 (modify) on code: the
// card's code when it saved, else the code given.
QByteArray ShowPartnerEditor(QWidget* owner, const QByteArray& code, const QString& caption, bool modify = false,
                             bool* saved = nullptr);
