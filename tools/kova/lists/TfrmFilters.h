// The list generator's "Szűrő" dialogs (name, set, number and date) and
// "Űrlapmező", each run by one routine: the stored text is loaded and
// checked first (a text the filter language refuses raises its message and
// shows nothing), OK hands the new text back.
#pragma once

#include <QDialog>
#include <QStringList>

#include "base/helpers/ListHelpers.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::lists {

// ---- The texts the dialogs build and read ----

// `Név <relation> "<value>"`, after the operator when one joins it on.
QString NameClause(const QString& relation, const QString& value, const QString& op);
// The line without its trailing " és" or " vagy" (and the blank before).
QString DropTrailingOperator(const QString& line);
// A set filter's clauses, one a line: a cut only where "vagy " begins a
// clause after one of the values (or its "NEM " form) ends, so a value that
// holds the letters stays whole.
QStringList SplitSetFilter(const QString& filter, const QStringList& items);

// ---- The dialogs ----

class TfrmFilterStr : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFilterStr(QWidget* owner);
    void SetFilter(const QString& filter);
    QString GetFilter() const;
    void AddClause();
    void DeleteClause();
    void ClearAll();
    void LineClicked();

    QComboBox* cbRelation;
    QLineEdit* edValue;
    QComboBox* cbOperator;
    QListWidget* lbFilter;
    QPushButton* btnNew;
    QPushButton* btnDelete;
    QPushButton* btnClear;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void UpdateButtons();
};

class TfrmFilterSet : public QDialog {
    Q_OBJECT
public:
    TfrmFilterSet(QWidget* owner, const QStringList& values, bool singleChoice);
    void SetFilter(const QString& filter);
    QString GetFilter() const;
    void AddClause();
    void DeleteClause();
    void ItemChecked(QListWidgetItem* item);

    QLabel* lbSelected;
    QListWidget* clValues;
    QListWidget* lbFilter;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* btnClear;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void UpdateButtons();
    QStringList items_;
    bool single_;
};

class TfrmFilterInt : public QDialog {
    Q_OBJECT
public:
    TfrmFilterInt(QWidget* owner, bool hours);
    void SetFilter(const QString& filter);
    QString GetFilter() const;
    // "Érvénytelen szám (%s)" for a value that is no integer.
    void CheckValues();

    QComboBox* cbRelation;
    QLineEdit* edFirst;
    QLineEdit* edSecond;
    QLabel* lbHours;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void RelationChanged();
    bool hours_;
};

class TfrmFilterDate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFilterDate(QWidget* owner);
    void SetFilter(const QString& filter);
    QString GetFilter() const;

    QComboBox* cbRelation;
    QLineEdit* edFirst;
    QLineEdit* edSecond;
    QLineEdit* edDays;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void RelationChanged();
};

// "Űrlapmező": the value fields of the forms, each caption also once under
// "(Minden mező)"; a caption checked or unchecked anywhere is so everywhere.
class TfrmFormField : public QDialog {
    Q_OBJECT
public:
    TfrmFormField(common::TKovaCom& com, QWidget* owner);
    void LoadFields();
    void CheckChosen(const TStringObjects& chosen);
    // The chosen captions with their field IDs.
    const TStringObjects& Result() const { return result_; }

    QTreeWidget* Tree;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void ItemChanged(QTreeWidgetItem* item, int column);
    common::TKovaCom& com_;
    TStringObjects result_;
    bool changing_ = false;
};

// ---- The routines ----

bool EditNameFilter(QString& filter);
bool EditSetFilter(const QStringList& values, QString& filter, bool singleChoice);
bool EditUserFilter(common::TKovaCom& com, QString& filter, bool singleChoice);
bool EditAreaTypeFilter(common::TKovaCom& com, QString& filter);
bool EditIntFilter(QString& filter, bool hours);
bool EditDateFilter(QString& filter);
bool SelectFormFields(common::TKovaCom& com, TStringObjects& chosen);

}  // namespace kova::lists
