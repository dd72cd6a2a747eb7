// The find dialog of the text editors: "Keresett szöveg:", the case switch,
// "&Keresés" asks the owner for the next hit and "&Bezár" hides it, so the
// owner's find-next keeps its text and switch.
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;

class TFindDialog : public QDialog {
public:
    using TFindNext = std::function<void(const QString& text, bool matchCase)>;
    TFindDialog(QWidget* owner, TFindNext findNext);

    QString Text() const;
    bool MatchCase() const;
    // Shown over the owner with the text selected for typing over.
    void Open();

private:
    QLineEdit* text_;
    QCheckBox* matchCase_;
};
