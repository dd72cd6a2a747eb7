/*
 * Lays out one free-search page and returns raw pointers to its widgets, connecting no signals.
 * The page is made without a parent, so the caller must take it over, as the partner list does by
 * adding it as a tab.
 */
#include "app/picklists/partners/SearchPage.h"

#include "base/controls/TXButton.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

TSearchPage MakeSearchPage(const QString& caption, std::initializer_list<std::pair<const char*, int>> columns)
{
    TSearchPage page{};
    page.page = new QWidget;
    page.layout = new QVBoxLayout(page.page);
    auto* row = new QHBoxLayout;
    page.edit = new QLineEdit(page.page);
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, page.page);
        label->setBuddy(page.edit);
        row->addWidget(label);
    }
    page.find = new TXButton(page.page);
    page.find->setText(QStringLiteral("&Keresés"));
    page.ok = new TBtnRendben(page.page);
    page.help = new TXButton(page.page);
    page.help->setText(QStringLiteral("Súgó"));
    row->addWidget(page.edit, 1);
    row->addWidget(page.find);
    row->addWidget(page.ok);
    row->addWidget(page.help);
    page.layout->addLayout(row);
    page.results = new TXListView(page.page);
    // With owner data on, the view asks for each row through OnData, so results stays empty until
    // ShowIndexResults or the like has set that callback.
    page.results->SetOwnerData(true);
    for (const auto& [title, width] : columns)
        page.results->AddColumn(QString::fromUtf8(title), width);
    page.layout->addWidget(page.results, 1);
    return page;
}
