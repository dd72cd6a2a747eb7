// "Segédlista": the command file's commands (by their templates) and the
// built-in functions, sorted by caption, with their knowledge-base topics.
// An item is inserted by double click, Enter or "Beilleszt"; the two buttons
// work while the list has the focus and an item is selected.
#pragma once

#include <QGroupBox>
#include <QString>

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class TKxrSideList : public QGroupBox {
    Q_OBJECT
public:
    explicit TKxrSideList(QWidget* parent);

    // Focuses the list on the item whose caption is the word (letter case
    // not regarded), or on the first item when none is.
    void SelectWord(const QString& word);
    // The topic of the selected item; of the item captioned word when
    // given. Empty when there is none.
    QString SelectedTopic() const;
    QString TopicOf(const QString& word) const;
    // What the selected item inserts: "%NAME()%" for a function, the template for a command.
    QString SelectedText() const;

    QTreeWidget* Lista;
    QToolButton* SbtnPaste;
    QToolButton* SbtnHelp;

signals:
    void InsertRequested(const QString& text);
    void HelpRequested(const QString& topic);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    QTreeWidgetItem* ItemOf(const QString& word) const;
    void UpdateButtons();
    void InsertSelected();
};
