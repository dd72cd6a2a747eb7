// The free-search pages of the partner and voucher lists: a row with the
// search text, "&Keresés", "&Rendben" and "Súgó" above a virtual list view
// of the search index's results.
#pragma once

#include "base/grids/TXListView.h"

#include <QString>

#include <initializer_list>
#include <utility>

class QLineEdit;
class QVBoxLayout;
class QWidget;
class TXButton;

struct TSearchPage {
    QWidget* page;
    QVBoxLayout* layout;  // the results' view is in it; a page may add more below
    QLineEdit* edit;
    TXButton* find;
    TXButton* ok;
    TXButton* help;
    TXListView* results;
};

// Lays the page out; caption, when not empty, labels the search text.
TSearchPage MakeSearchPage(const QString& caption,
                           std::initializer_list<std::pair<const char*, int>> columns);

// The results' view shows the rows of the index that index points to, once
// it is made (null until the first search); index lives as long as the view.
template <typename Index>
void ShowIndexResults(TXListView* results, Index* const& index)
{
    results->OnData = [&index](int row, TXListDataItem& item) {
        if (index != nullptr)
            index->GetListItem(row, item);
    };
    results->OnDataFind = [&index](const QString& text, int start) {
        return index != nullptr ? index->FindResult(text, start) : -1;
    };
}
