// The article card in choice mode for the windows that let the user choose
// an article by its card. The card has no choice mode yet, so the article
// pick list stands in for it; it lies after the frames, so the choice stays
// here rather than among the openers of app/frames/functions.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// The choice opened modally on code (the first article from it on) under
// caption when given: true and the chosen article's code (8) when one was
// chosen, else false and a blank code.
bool PickArticle(QWidget* owner, const QByteArray& code, const QString& caption, QByteArray& chosen);
