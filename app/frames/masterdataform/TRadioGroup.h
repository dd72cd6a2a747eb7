// The radio group of the master-data windows: a titled box of exclusive
// choices with an item index (-1 when none is chosen).
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent, bool vertical = true);

    int ItemIndex() const;
    void SetItemIndex(int index);

signals:
    void Clicked(int index);

private:
    QButtonGroup* buttons_ = nullptr;
};
