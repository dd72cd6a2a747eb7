/*
 * Shows a list of keywords and lets the user pick one. The caller fills Keywords before opening
 * the dialog, because showEvent sorts them and loads them into the model at that moment; later
 * changes to the list do not appear until the next show. After acceptance the caller asks
 * Selected() for the choice.
 */
#include "tools/kbas/search/TfrmKeys.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace kbas {

TfrmKeys::TfrmKeys(QWidget* parent) : QDialog(parent), model_(new QStringListModel(this))
{
    setObjectName(QStringLiteral("frmKeys"));
    setWindowTitle(QStringLiteral("Kulcsszó lista"));
    lvKeys = new QListView;
    lvKeys->setObjectName(QStringLiteral("lvKeys"));
    lvKeys->setModel(model_);
    lvKeys->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvKeys->setUniformItemSizes(true);  // rows drawn on demand
    Button1 = new QPushButton(QStringLiteral("&Rendben"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Pardon"));
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvKeys);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // Without a selected row the button does nothing and the dialog stays open, so acceptance
        // means there is a keyword.
        if (!Selected().isEmpty())
            accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes through the button, so it meets the same check.
    connect(lvKeys, &QListView::doubleClicked, Button1, &QPushButton::click);
    resize(300, 400);
}

QString TfrmKeys::Selected() const
{
    const QModelIndex current = lvKeys->currentIndex();
    // A row can be current without being selected, for instance after Ctrl and a click took the
    // selection away, so both are tested.
    return current.isValid() && lvKeys->selectionModel()->isSelected(current) ? current.data().toString() : QString();
}

void TfrmKeys::showEvent(QShowEvent* event)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(Keywords.begin(), Keywords.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    model_->setStringList(Keywords);
    QDialog::showEvent(event);
    lvKeys->setFocus();
    // Loading the model clears the selection; taking the first row lets "&Rendben" work at once.
    // An empty list has no row to take.
    if (model_->rowCount() > 0)
        lvKeys->setCurrentIndex(model_->index(0));
}

} // namespace kbas
