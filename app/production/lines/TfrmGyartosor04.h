// "Gyártósor tétel": one step of a production line, a sub-line ("Gyártósor",
// kind 0) or a machine ("Gép", kind 1), with its delay and duration. It
// offers only what makes a component of the line's article variant and
// proposes the duration and the delay by the line rules.
#pragma once

#include "app/production/lines/LineStore.h"

#include <QByteArray>
#include <QDialog>

#include <memory>
#include <vector>

class QButtonGroup;
class QComboBox;
class QRadioButton;
class TSuperIO;
class TTopMan;
class TXButton;

class TfrmGyartosor04 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGyartosor04(QWidget* owner);
    ~TfrmGyartosor04() override;

    // The caller's table manager; without one the dialog makes its own.
    void UseTableManager(TTopMan* man);
    void SetLine(const QByteArray& article, int variant, int32_t composedLine);
    // Kinds outside 0 and 1 are ignored.
    void SetKind(int kind);
    bool Execute();

    int Kind() const;
    QString ChoiceText() const;
    int Delay() const;
    int Duration() const;
    int32_t SubLine() const;
    QByteArray Machine() const;  // trimmed
    QByteArray Product() const;  // trimmed
    const std::vector<lines::TStepChoice>& Choices() const { return choices_; }

    QRadioButton* rbGyartosor = nullptr;
    QRadioButton* rbGep = nullptr;
    QComboBox* cbGepGyartosor = nullptr;
    TSuperIO* ioKeslelt = nullptr;
    TSuperIO* ioIdotart = nullptr;
    TXButton* btnRendben = nullptr;
    TXButton* btnPardon = nullptr;

private:
    void KindClicked();
    void FillChoices();
    void ChoiceChanged();
    void UpdateOk();
    const lines::TStepChoice* Choice() const;
    lines::TLineFiles Files();

    QButtonGroup* kinds_ = nullptr;
    TTopMan* man_ = nullptr;
    std::unique_ptr<TTopMan> ownMan_;
    QByteArray article_;
    int variant_ = 0;
    int32_t composedLine_ = 0;
    std::vector<lines::TStepChoice> choices_;
};
