/*
 * Lists the variants of one article and returns the chosen number, with 0 standing for the plain
 * article. The constructor does all the reading: it looks up the article, then walks the headers
 * that share its code, and each list item carries its variant number as user data. SelectedVariant
 * reads that number back, so the shown text is free to be a name. PickBomVariant wraps
 * construction, display and result.
 */
#include "app/production/bom/TfrmAnyagnormaValtozatok.h"

#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

TfrmAnyagnormaValtozatok::TfrmAnyagnormaValtozatok(TTopMan& man, const QByteArray& code, int currentVariant,
                                                   QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAnyagnormaValtozatok"));
    setWindowTitle(QStringLiteral("Változatok"));
    auto* layout = new QVBoxLayout(this);
    lvValtozatok = new QTreeWidget(this);
    lvValtozatok->setObjectName(QStringLiteral("lvValtozatok"));
    lvValtozatok->setRootIsDecorated(false);
    lvValtozatok->setHeaderLabels({QStringLiteral("Megnevezés")});
    lvValtozatok->setColumnWidth(0, 180);
    layout->addWidget(lvValtozatok, 1);
    auto* buttons = new QHBoxLayout;
    btnRendben = new TBtnRendben(this);
    btnPardon = new TBtnPardon(this);
    btnRendben->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(btnRendben);
    buttons->addWidget(btnPardon);
    layout->addLayout(buttons);
    auto* rendben = new QAction(this);
    rendben->setShortcut(Qt::Key_F10);
    addAction(rendben);
    connect(rendben, &QAction::triggered, this, &QDialog::accept);
    connect(btnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // A double click accepts the entry it has just made current.
    connect(lvValtozatok, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back both at the normal end of the constructor and when the
    // missing article throws; otherwise the wait cursor would stay on.
    struct TRestoreCursor {
        ~TRestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    const QByteArray fixed = code.leftJustified(8, ' ', true);
    uint8_t key[255] = {};
    std::memcpy(key, fixed.constData(), 8);
    schema::CTORZS_Record article;
    man.Ctorzs()->DataLen = sizeof article;
    if (!man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key))
        throw EBorvikaException(QStringLiteral("Nem található cikk (%1)").arg(FromCp1250(fixed).trimmed()));
    const QString articleName = FromCp1250(QByteArrayView(article.cnev, 40)).trimmed();
    const auto add = [this](const QString& text, int variant) {
        auto* item = new QTreeWidgetItem(lvValtozatok, {text});
        item->setData(0, Qt::UserRole, variant);
        return item;
    };
    // Selected first, so it remains the choice when the current variant is 0 or no longer listed.
    lvValtozatok->setCurrentItem(add(QStringLiteral("<nincs>"), 0));
    schema::STRFEJ_Record header;
    TTopFile* headers = man.Strfej();
    headers->DataLen = sizeof header;
    // The key begins with the code, so the headers of an article lie together: the walk starts at
    // the first and ends at the first foreign code or failed read. An article without headers
    // leaves just "<nincs>".
    for (bool ok = headers->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
         ok && std::memcmp(header.kod, fixed.constData(), 8) == 0;
         ok = headers->btrv(engine::op::kGetNext, &header, 0, key)) {
        const QString name = FromCp1250(QByteArrayView(header.nev, 20)).trimmed();
        // A header without a name is shown by article and number, as in "Asztal - 2".
        auto* item = add(name.isEmpty() ? QStringLiteral("%1 - %2").arg(articleName).arg(header.varia) : name,
                         header.varia);
        if (currentVariant > 0 && header.varia == currentVariant)
            lvValtozatok->setCurrentItem(item);
        // The engine returns the length it read in the same field, so the full size is set again
        // before the next read.
        headers->DataLen = sizeof header;
    }
}

int TfrmAnyagnormaValtozatok::SelectedVariant() const
{
    const QTreeWidgetItem* item = lvValtozatok->currentItem();
    // With nothing selected the result is 0, the same as for "<nincs>".
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

int PickBomVariant(TTopMan& man, QWidget* owner, const QByteArray& code, int currentVariant)
{
    // For a missing article the exception leaves from here, before any window is shown.
    TfrmAnyagnormaValtozatok dialog(man, code, currentVariant, owner);
    return ShowModalScripted(&dialog) == QDialog::Accepted ? dialog.SelectedVariant() : currentVariant;
}
