// A group box of check boxes, one per line of its items, in columns.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QStringList>

class TGroupButton : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
};

class TXCheckGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TXCheckGroup(QWidget* parent = nullptr);

    QStringList Items() const { return items_; }
    void SetItems(const QStringList& lines);
    int Columns() const { return columns_; }
    // Clipped to 1..16.
    void SetColumns(int value);
    // An index beyond the last reads the last box; one below 0 reads false.
    bool GetChecked(int index) const;
    void SetChecked(int index, bool value);
    bool GetItemEnabled(int index) const;
    void SetItemEnabled(int index, bool value);
    TGroupButton* Button(int index) const { return buttons_.value(index); }
    bool Modified() const { return modified_; }

signals:
    void OnClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Arrange();

    QStringList items_;
    int columns_ = 1;
    QList<TGroupButton*> buttons_;
    bool modified_ = false;
};
