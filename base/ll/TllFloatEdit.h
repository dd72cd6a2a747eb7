// One-line edit of a decimal number within a range with a fixed number of
// decimals: typing never makes the text an invalid or too large number, and
// leaving it with a number out of range keeps the focus in it.
// TllSpinFloatEdit adds up and down buttons and arrow-key steps.
#pragma once

#include "base/core/Exceptions.h"

#include <QLineEdit>

#include <functional>

class QToolButton;

class EllFloatEdit : public Exception {
public:
    using Exception::Exception;
};

class TllCustomFloatEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TllCustomFloatEdit(QWidget* parent = nullptr);

    // The text as a number in Min..Max: "-", the separator alone, "E" and
    // an empty text are 0, a text that is no number is Min.
    double Value() const;
    // Out of range shows ErrorMessage and takes the nearer bound.
    void SetValue(double value);
    double Min() const { return min_; }
    void SetMin(double value);
    double Max() const { return max_; }
    void SetMax(double value);
    int Digits() const { return digits_; }
    // Stored as at most 18; the text keeps its format until the next value.
    void SetDigits(int value) { digits_ = qMin(value, 18); }
    QString ErrorMessage;
    // A second key that types the decimal separator; none when null.
    QChar AdditionalDecimalSeparator;
    QChar DecimalSeparator() const { return separator_; }
    std::function<void(TllCustomFloatEdit* sender)> OnEnterPress;

    // While a form is loaded its values are held back and the range checks
    // wait; Loaded puts Min before Max and applies the value.
    void BeginLoading() { loading_ = true; }
    void Loaded();
    // Pastes the clipboard; a result that is no number gives back the text
    // before it, one above Max becomes Max.
    virtual void Paste();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Escape: the value of when the focus came, all of it selected.
    void RestoreRemembered();
    void ShowError() const;
    QString Formatted(double value) const;
    // The text as a number; false when it is none.
    bool ToNumber(const QString& text, double& number) const;

    double remembered_ = 0;

private:
    // False when the key is swallowed.
    bool FilterCharacter(QChar key);

    double min_ = 0;
    double max_ = 100;
    int digits_ = 1;
    QChar separator_;
    bool loading_ = false;
    double heldValue_ = 0;
    bool checkingExit_ = false;
};

class TllFloatEdit : public TllCustomFloatEdit {
    Q_OBJECT
public:
    using TllCustomFloatEdit::TllCustomFloatEdit;
};

class TllSpinFloatEdit : public TllCustomFloatEdit {
    Q_OBJECT
public:
    explicit TllSpinFloatEdit(QWidget* parent = nullptr);

    double Increment = 1;
    // Off: typing, cutting, pasting and the arrow keys are ignored; the
    // buttons still step.
    bool EditorEnabled = true;
    // Replaces the step when set: true for up, the value left to it.
    std::function<void(TllSpinFloatEdit* sender, bool up)> OnComputedIncrement;

    void StepUp() { Step(true); }
    void StepDown() { Step(false); }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

protected:
    void Paste() override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(bool up);

    QToolButton* up_;
    QToolButton* down_;
};
