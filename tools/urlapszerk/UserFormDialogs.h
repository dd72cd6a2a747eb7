// The small windows of the user-form editor: the form chooser, the field
// order, the one-value dialog of page names and moves, and the field types
// of the properties window.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace urlapszerk {

// The type list of the properties window: index to letter and back. A
// letter the list does not hold is index 0 ("Numerikus"); an index outside
// it gives a blank.
inline constexpr int FieldTypeCount = 13;
char FieldTypeLetter(int index);
int FieldTypeIndex(char letter);
QString FieldTypeCaption(int index);

// "Űrlap betöltés": which form to load.
class TUserFormOpen : public QDialog {
    Q_OBJECT
public:
    explicit TUserFormOpen(QWidget* parent = nullptr);
    // 0 articles, 1 partners, 2 voucher headers, 3 the text form.
    int Choice() const;
    QListWidget* lbForms;
};

// The table of a chooser entry; empty for the text form.
QString TableOfChoice(int choice);

// "Mező sorrend": the captions of a page's fields in their tab order.
class TUserFormSor : public QDialog {
    Q_OBJECT
public:
    explicit TUserFormSor(QWidget* parent = nullptr);
    void SetItems(const QStringList& captions);
    // The entries' original positions in the order shown.
    QList<int> Order() const;
    void MoveUp();
    void MoveDown();
    QListWidget* lbFields;

private:
    void Move(int by);
};

// A one-value dialog: a caption and an entry of at most maxLength
// characters; with choices a drop-down of them.
class TOneValueDialog : public QDialog {
    Q_OBJECT
public:
    TOneValueDialog(const QString& title, const QString& label, int maxLength, const QStringList& choices,
                    QWidget* parent = nullptr);
    QString Value() const;
    void SetValue(const QString& value);
    QLineEdit* edValue = nullptr;
    QComboBox* cbValue = nullptr;
};

}  // namespace urlapszerk
