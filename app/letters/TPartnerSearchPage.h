// The free-search page of the letter window: the words typed are looked up
// in the partners' word index (every word must match), each hit listed with
// a tick that tells and changes whether it is in the letter selection.
#pragma once

#include <QWidget>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TPartnerIndex;
class TTopMan;
class TXButton;
class TlmCom;

class TPartnerSearchPage : public QWidget {
    Q_OBJECT
public:
    TPartnerSearchPage(TTopMan& tables, TlmCom& letters, QWidget* parent);

    QLineEdit* edSzoveg;
    TXButton* BtnKereses;
    QTreeWidget* lvKeres;

    TPartnerIndex& PartnerIndex();
    // "rsNoKeresSzoveg" without a word.
    void Search();
    // The ticks set again from the selection.
    void RefreshTicks();
    // The highlighted hit's code; empty without one.
    QString CurrentCode() const;
    bool RowsHighlighted() const;
    // Every hit, or the highlighted ones, into or out of the selection.
    void TickRows(bool all, bool checked);

signals:
    void CurrentChanged();

private:
    void Ticked(QTreeWidgetItem* item);

    TTopMan& tables_;
    TlmCom& letters_;
    TPartnerIndex* index_ = nullptr;
};
